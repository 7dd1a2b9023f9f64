import QtQuick 2.12
import OmbrelCommon 1.0

Rectangle {
    id: _self
    color: Theme.fgBorder
    implicitHeight: Theme.lineSoft
    ExtraAnchors.horizontalFill: parent
}
