import QtQuick 2.15
import OmbrelCommon 1.0

Item {
    id: _self
    implicitWidth: _row.implicitWidth + 2 * padding
    implicitHeight: _row.implicitHeight + 2 * padding

    required property string icon
    required property string title
    required property string subtitle
    property string extra: ""
    property int padding: 2 * Theme.spaceL
    property int spacing: 2 * Theme.spaceL
    property int iconSize: 77 * Theme.zoomRatio
    property color iconColor: Theme.fgText
    property bool selected: _tile.pressed
    property color selectionColor: Theme.fgSelected

    signal clicked()

    RoundedTile {
        id: _tile
        objectName: "tile"
        anchors.fill: parent
        visible: _self.enabled
        selected: _self.selected
        selectionColor: _self.selectionColor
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
    RowContainer {
        id: _row
        spacing: _self.spacing
        opacity: _self.enabled ? 1.0 : 0.35
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: _self.padding
        }

        ColoredIcon {
            icon: _self.icon
            size: _self.iconSize
            color: _self.iconColor
        }
        ColumnContainer {
            spacing: Theme.spaceS
            Container.horizontalStretch: 1

            Label {
                objectName: "title"
                text: _self.title
                font.bold: true
                font.pixelSize: Theme.fontL
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                ExtraAnchors.horizontalFill: parent
            }
            Label {
                objectName: "subtitle"
                text: _self.subtitle
                font.pixelSize: Theme.fontM
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 3
                ExtraAnchors.horizontalFill: parent
            }
            Label {
                objectName: "extra"
                visible: _self.extra !== ""
                text: _self.extra
                textFormat: Text.StyledText
                font.pixelSize: Theme.fontS
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                maximumLineCount: 3
                ExtraAnchors.horizontalFill: parent
            }
        }
    }
}
