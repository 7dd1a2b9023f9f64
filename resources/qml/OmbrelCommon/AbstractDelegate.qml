import QtQuick 2.15
import OmbrelCommon 1.0

MouseArea {
    id: _self
    hoverEnabled: true
    ExtraAnchors.horizontalFill: parent
    implicitWidth: _column.implicitWidth + 2 * padding
    implicitHeight: _column.implicitHeight + 2 * padding

    property alias spacing: _column.spacing
    property int padding: Theme.spaceM
    property int position: -1
    property bool selected: false
    default property alias contentItems: _column.data

    // both reach under the list's scroll bar
    Rectangle {
        objectName: "background"
        anchors {
            fill: parent
            rightMargin: -Theme.spaceS
        }
        color: (_self.position % 2 === 0) ? Theme.bgSecondary : Theme.bgPrimary
    }
    Rectangle {
        objectName: "highlight"
        anchors {
            fill: parent
            rightMargin: -Theme.spaceS
        }
        color: Theme.bgHighlight
        visible: opacity > 0
        opacity: (_self.selected || _self.pressed) ? 1.0 : (_self.containsMouse ? 0.35 : 0.0)
    }
    ColumnContainer {
        id: _column
        spacing: 0
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: _self.padding
        }
    }
}
