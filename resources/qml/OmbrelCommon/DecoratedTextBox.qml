import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// One text column of a record: the input shows the column's edited value and writes the user's
// changes back to it.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || _stored !== "" || persistent

    property alias value: _input.value
    property alias icon: _icon.icon
    property alias iconSize: _icon.size
    property alias editable: _input.editable
    property alias placeholder: _input.placeholder
    property alias mandatory: _input.mandatory
    property alias error: _input.error
    property alias suffix: _suffix.text
    property alias prefix: _prefix.text
    property alias font: _input.font
    property alias background: _input.background
    property alias foreground: _input.foreground
    property alias showBarLeft: _bar.visible
    property bool persistent: false
    property StringWrapper fieldData: null

    function select() {
        _input.select();
    }

    readonly property string _stored: (fieldData && fieldData.newValue) ? fieldData.newValue : ""

    ColoredIcon {
        id: _icon
        objectName: "icon"
        visible: icon !== ""
        color: Theme.fgSoft
        height: _self.height
    }
    LineSoftV {
        id: _bar
        objectName: "barLeft"
        visible: _icon.visible
    }
    Label {
        id: _prefix
        objectName: "prefix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Item {
        objectName: "editorSlot"
        implicitWidth: _input.implicitWidth
        implicitHeight: _input.implicitHeight
        height: _self.height
        Container.horizontalStretch: (_self.editable || _self.suffix === "") ? 1 : 0

        SingleLineTextBox {
            id: _input
            objectName: "editor"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            value: _self.fieldData ? _self.fieldData.newValue : ""
            onEdited: {
                if (_self.fieldData && _typing.begin(_self.fieldData))
                    _self.fieldData.newValue = newValue;
            }
        }
    }
    Label {
        id: _suffix
        objectName: "suffix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _input
    }
}
