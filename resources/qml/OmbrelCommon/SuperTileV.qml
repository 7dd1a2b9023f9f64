import QtQuick 2.15
import OmbrelCommon 1.0

Item {
    id: _self
    implicitWidth: _column.implicitWidth + 4 * Theme.spaceL
    implicitHeight: _column.implicitHeight + 4 * Theme.spaceL

    required property string icon
    required property string title
    required property string subtitle

    signal clicked()

    RoundedTile {
        id: _tile
        objectName: "tile"
        anchors.fill: parent
        visible: _self.enabled
        selected: pressed
        onClicked: _self.clicked()
    }
    Rectangle {
        objectName: "disabledFace"
        anchors.fill: parent
        visible: !_self.enabled
        color: Theme.bgSecondary
        radius: _tile.radius
        border {
            width: Theme.lineSoft
            color: Theme.fgBorder
        }
    }
    ColumnContainer {
        id: _column
        spacing: 2 * Theme.spaceL
        anchors.centerIn: parent
        opacity: _self.enabled ? 1.0 : 0.35

        Item {
            implicitWidth: _icon.implicitWidth
            implicitHeight: _icon.implicitHeight
            ExtraAnchors.horizontalFill: parent

            ColoredIcon {
                id: _icon
                anchors.horizontalCenter: parent.horizontalCenter
                icon: _self.icon
                size: 77 * Theme.zoomRatio
                color: Theme.fgText
            }
        }
        ColumnContainer {
            spacing: Theme.spaceM
            ExtraAnchors.horizontalFill: parent

            Label {
                objectName: "title"
                text: _self.title
                font.bold: true
                font.pixelSize: Theme.fontL
                horizontalAlignment: Text.AlignHCenter
                ExtraAnchors.horizontalFill: parent
            }
            Label {
                objectName: "subtitle"
                text: _self.subtitle
                font.pixelSize: Theme.fontM
                horizontalAlignment: Text.AlignHCenter
                ExtraAnchors.horizontalFill: parent
            }
        }
    }
}
