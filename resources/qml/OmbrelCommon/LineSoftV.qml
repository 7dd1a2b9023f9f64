import QtQuick 2.12
import OmbrelCommon 1.0

Rectangle {
    id: _self
    color: Theme.fgBorder
    implicitWidth: Theme.lineSoft
    ExtraAnchors.verticalFill: parent
}
