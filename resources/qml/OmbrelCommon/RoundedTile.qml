import QtQuick 2.15
import OmbrelCommon 1.0

MouseArea {
    id: _self
    implicitWidth: _row.implicitWidth + 2 * padding
    implicitHeight: _row.implicitHeight + 2 * padding
    opacity: enabled ? 1.0 : 0.35

    property int radius: Theme.spaceM
    property int padding: Theme.spaceM
    property alias spacing: _row.spacing
    property bool selected: false
    property color selectionColor: Theme.fgSelected
    default property alias contentItems: _row.data

    Item {
        id: _drawing
        anchors.centerIn: parent
        width: Math.floor(_self.width)
        height: Math.floor(_self.height)

        // a soft shadow under the bottom edge, one layer per pixel
        Item {
            objectName: "shadow"
            anchors.fill: parent
            visible: _self.enabled && !_self.selected

            Repeater {
                model: Math.round(Theme.lineStrong * 2)

                Rectangle {
                    anchors {
                        fill: parent
                        bottomMargin: -(index + 1)
                    }
                    color: "black"
                    opacity: 0.05
                    radius: _self.radius + index + 1
                }
            }
        }
        Rectangle {
            objectName: "face"
            anchors.fill: parent
            color: Theme.bgPrimary
            radius: _self.radius
            border {
                width: !_self.enabled ? 0 : (_self.selected ? Theme.lineStrong : Theme.lineSoft)
                color: _self.selected ? _self.selectionColor : Theme.fgBorder
            }
        }
        Rectangle {
            objectName: "selection"
            anchors.fill: parent
            visible: _self.selected
            radius: _self.radius
            color: Qt.rgba(Theme.bgHighlight.r, Theme.bgHighlight.g, Theme.bgHighlight.b, 0.35)
            border {
                width: _self.enabled ? Theme.lineStrong : 0
                color: _self.selectionColor
            }
        }
    }
    RowContainer {
        id: _row
        spacing: Theme.spaceM
        anchors {
            fill: parent
            margins: _self.padding
        }
    }
}
