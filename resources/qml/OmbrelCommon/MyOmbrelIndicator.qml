import QtQuick 2.15
import OmbrelCommon 1.0

// Marks something as coming from the customer portal.
Label {
    text: qsTr("myOmbrel")
    color: Theme.bgPrimary
    font.bold: true
    font.pixelSize: Theme.fontS
    topPadding: Theme.spaceXS
    bottomPadding: Theme.spaceXS
    leftPadding: Theme.spaceS
    rightPadding: Theme.spaceS

    Rectangle {
        z: -1
        color: Theme.fgMyOmbrel
        radius: Theme.spaceXS
        anchors.fill: parent
    }
}
