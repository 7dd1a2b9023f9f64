import QtQuick 2.15
import "private" as Private

// A round image slot: the small picture of an object, enlarged on a click, or, when editable,
// asked for or deleted with a long press.
Private.UploadableSlot {
    circular: true
    imageSize: 100
}
