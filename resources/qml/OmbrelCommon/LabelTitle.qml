import QtQuick 2.12
import OmbrelCommon 1.0

Label {
    id: _self
    color: Theme.fgSelected
    padding: Theme.spaceM
    horizontalAlignment: Text.AlignHCenter
    font.pixelSize: Theme.fontL
    ExtraAnchors.horizontalFill: parent
}
