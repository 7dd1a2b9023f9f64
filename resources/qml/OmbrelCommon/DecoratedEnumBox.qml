import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// An enumeration column picked from a drop-down list; `fallback` is the "nothing chosen" entry.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || value !== fallback || persistent

    property alias icon: _icon.icon
    property alias font: _input.font
    property alias value: _input.value
    property alias prefix: _prefix.text
    property alias suffix: _suffix.text
    property alias model: _input.model
    property alias fallback: _input.fallback
    property alias editable: _input.editable
    property alias mandatory: _input.mandatory
    property alias placeholder: _input.placeholder
    property alias persistent: _input.persistent
    property alias foreground: _input.foreground
    // any enumeration column
    property WrapperDef fieldData: null

    function edit() {
        return _input.edit();
    }

    ColoredIcon {
        id: _icon
        objectName: "icon"
        visible: icon !== ""
        color: Theme.fgSoft
        height: _self.height
    }
    LineSoftV {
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
        Container.horizontalStretch: _self.editable ? 1 : 0

        DropdownBox {
            id: _input
            objectName: "editor"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            valueSource: _self.fieldData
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
    // A pick assigns the list's own value; the column's value must keep reaching it afterwards.
    Binding {
        target: _input
        property: "value"
        value: _self.fieldData ? _self.fieldData.newValue : _self.fallback
    }
    // A pick is the box's edit: a list sorted or filtered by the column places the row once the
    // record's edit is committed.
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _input
    }
}
