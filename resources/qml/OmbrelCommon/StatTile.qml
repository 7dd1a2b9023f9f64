import QtQuick 2.15
import OmbrelCommon 1.0

MouseArea {
    id: _self
    hoverEnabled: true
    opacity: enabled ? 1.0 : 0.35
    implicitWidth: _column.implicitWidth + 2 * Theme.spaceL
    implicitHeight: _column.implicitHeight + 2 * Theme.spaceL

    property string title: ""
    default property alias contentItems: _content.data

    Rectangle {
        anchors.fill: parent
        color: Theme.bgSecondary
        radius: Theme.spaceM
        border {
            width: _self.containsMouse ? Theme.lineStrong : Theme.lineSoft
            color: _self.containsMouse ? Theme.fgSelected : Theme.fgBorder
        }
    }
    Rectangle {
        objectName: "overlay"
        anchors.fill: parent
        radius: Theme.spaceM
        color: Theme.bgHighlight
        visible: opacity > 0
        opacity: _self.pressed ? 0.65 : (_self.containsMouse ? 0.35 : 0.0)
    }
    ColumnContainer {
        id: _column
        spacing: Theme.spaceL
        anchors {
            fill: parent
            margins: Theme.spaceL
        }

        Label {
            objectName: "title"
            text: _self.title
            font.bold: true
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            ExtraAnchors.horizontalFill: parent
        }
        Item {
            id: _content
            objectName: "content"
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            Container.verticalStretch: 1
            ExtraAnchors.horizontalFill: parent
        }
    }
}
