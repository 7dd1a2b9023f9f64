import QtQuick 2.12
import OmbrelCommon 1.0

Label {
    id: _self
    color: Theme.fgSelected
    padding: Theme.spaceM

    Rectangle {
        id: _rule
        color: Theme.fgSelected
        implicitHeight: Theme.lineSoft
        ExtraAnchors.bottomDock: parent
    }
}
