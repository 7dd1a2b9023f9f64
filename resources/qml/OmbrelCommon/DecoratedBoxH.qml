import QtQuick 2.15
import OmbrelCommon 1.0

// Frame of the form boxes that hold more than one editor: leading icon, the content laid out in a
// row, and an action on the shown value (send, call, open a map) that is only offered outside edit
// mode, where the value shown is the saved one.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35

    property alias icon: _icon.icon
    property alias iconSize: _icon.size
    property alias iconColor: _icon.color
    property alias showBarLeft: _barLeft.visible
    property alias showBarRight: _barRight.visible
    property alias contentSpacing: _content.spacing
    property bool editable: false
    readonly property alias button: _button
    default property alias content: _content.data

    // The row only places its children side by side, each at the top: every child below is as high
    // as the row and centres what it shows.
    ColoredIcon {
        id: _icon
        objectName: "icon"
        visible: icon !== ""
        color: Theme.fgSoft
        height: _self.height
    }
    LineSoftV {
        id: _barLeft
        objectName: "barLeft"
        visible: _icon.visible
    }
    Item {
        objectName: "contentSlot"
        implicitWidth: _content.implicitWidth
        implicitHeight: _content.implicitHeight
        height: _self.height
        Container.horizontalStretch: 1

        RowContainer {
            id: _content
            objectName: "content"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    LineSoftV {
        id: _barRight
        objectName: "barRight"
        visible: _buttonSlot.visible
    }
    Item {
        id: _buttonSlot
        objectName: "buttonSlot"
        visible: !_self.editable && _button.icon !== "" && _button.enabled
        implicitWidth: _button.implicitWidth
        implicitHeight: _button.implicitHeight
        height: _self.height

        TextIconButton {
            id: _button
            objectName: "actionButton"
            anchors.centerIn: parent
        }
    }
}
