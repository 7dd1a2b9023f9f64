import QtQuick 2.15
import "private" as Private

// A square image slot whose picture keeps its aspect ratio: enlarged on a click, or, when
// editable, asked for or deleted with a long press.
Private.UploadableSlot {
    circular: false
    imageSize: 500
}
