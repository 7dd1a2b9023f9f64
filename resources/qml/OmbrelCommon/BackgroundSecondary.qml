import QtQuick 2.12
import OmbrelCommon 1.0

Rectangle {
    id: _self
    color: Theme.bgSecondary
    anchors.fill: parent
    Container.ignored: true
}
