import QtQuick 2.12
import OmbrelCommon 1.0

// The row only places its children horizontally (each at the top); every child below is a
// full-height slot whose content is centred in it, so the whole line stays vertically centred.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    ExtraAnchors.horizontalFill: parent

    property string num: ""
    property string icon: ""
    property string label: ""
    property color foreground: Theme.fgSelected

    Item {
        id: _badgeSlot
        visible: (_self.num !== "")
        implicitWidth: _badge.width
        implicitHeight: _badge.height
        height: _self.height

        Rectangle {
            id: _badge
            width: _number.implicitHeight
            height: _number.implicitHeight
            radius: _number.implicitHeight
            color: (_self.enabled ? Theme.bgHighlight : Theme.fgBorder)
            border.width: (_self.enabled ? Theme.lineStrong : Theme.lineSoft)
            border.color: (_self.enabled ? _self.foreground : Theme.fgSoft)
            anchors.centerIn: parent

            Label {
                id: _number
                text: _self.num
                padding: Theme.spaceS
                font.pixelSize: Theme.fontM
                color: (_self.enabled ? _self.foreground : Theme.fgSoft)
                anchors.centerIn: parent
            }
        }
    }
    Item {
        id: _ruleBefore
        implicitHeight: 1
        height: _self.height
        Container.horizontalStretch: 1

        Rectangle {
            height: 1
            color: (_self.enabled ? _self.foreground : Theme.fgBorder)
            anchors.verticalCenter: parent.verticalCenter
            ExtraAnchors.horizontalFill: parent
        }
    }
    Item {
        id: _iconSlot
        visible: (_self.icon !== "")
        implicitWidth: _icon.implicitWidth
        implicitHeight: _icon.implicitHeight
        height: _self.height

        ColoredIcon {
            id: _icon
            icon: _self.icon
            color: (_self.enabled ? _self.foreground : Theme.fgBorder)
            anchors.centerIn: parent
        }
    }
    Item {
        id: _labelSlot
        visible: (_self.label !== "")
        implicitWidth: _label.implicitWidth
        implicitHeight: _label.implicitHeight
        height: _self.height

        Label {
            id: _label
            text: _self.label
            color: (_self.enabled ? _self.foreground : Theme.fgBorder)
            anchors.centerIn: parent
        }
    }
    Item {
        id: _ruleAfter
        implicitHeight: 1
        height: _self.height
        Container.horizontalStretch: 1

        Rectangle {
            height: 1
            color: (_self.enabled ? _self.foreground : Theme.fgBorder)
            anchors.verticalCenter: parent.verticalCenter
            ExtraAnchors.horizontalFill: parent
        }
    }
}
