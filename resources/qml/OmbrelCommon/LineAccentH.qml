import QtQuick 2.12
import OmbrelCommon 1.0

Rectangle {
    id: _self
    color: Theme.fgSelected
    implicitHeight: Theme.lineSoft
    ExtraAnchors.horizontalFill: parent
}
