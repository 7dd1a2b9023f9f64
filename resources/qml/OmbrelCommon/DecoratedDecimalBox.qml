import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// A decimal column (amount, weight, percentage) typed in a number box between a prefix and a
// suffix. Only an edit that reaches the column is announced, framed by the value before and after.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || _stored !== 0.0 || persistent

    property alias min: _input.min
    property alias max: _input.max
    property alias icon: _icon.icon
    property alias iconSize: _icon.size
    property alias signed: _input.signed
    property alias value: _input.value
    property alias prefix: _prefix.text
    property alias suffix: _suffix.text
    property alias valueFont: _input.font
    property alias prefixFont: _prefix.font
    property alias suffixFont: _suffix.font
    property alias digits: _input.digits
    property alias decimals: _input.decimals
    property alias editable: _input.editable
    property alias placeholder: _input.placeholder
    property alias background: _input.background
    property alias foreground: _input.foreground
    property alias horizontalAlignment: _input.horizontalAlignment
    property bool persistent: false
    property int prefixSize: Theme.fontS
    property int suffixSize: Theme.fontS
    property int valueSize: Theme.fontM
    // also a price, weight or percentage column
    property DecimalWrapper fieldData: null
    // Whether the typed text is a number the column may hold (see NumberBox).
    readonly property alias acceptableInput: _input.acceptableInput

    signal beforeEdited(real oldValue)
    signal afterEdited(real newValue)

    readonly property real _stored: fieldData ? fieldData.newValue : 0.0

    // Another record may hold the same number: its text must still replace whatever was typed.
    onFieldDataChanged: _input.force(fieldData ? fieldData.newValue : 0.0)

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
        font.pixelSize: _self.prefixSize
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Item {
        objectName: "editorSlot"
        implicitWidth: _input.implicitWidth
        implicitHeight: _input.implicitHeight
        height: _self.height
        Container.horizontalStretch: _self.editable ? 1 : 0

        NumberBox {
            id: _input
            objectName: "editor"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: _self.valueSize
            // Read-only, the number is sized to its text alone: no inner margin may squeeze it.
            padding: editable ? Theme.spaceS : 0
            onEdited: {
                if (!_self.fieldData)
                    return;
                // keys over another record than the one they were taken on write nothing
                if (!_typing.begin(_self.fieldData)) {
                    _input.force(_self.fieldData.newValue);
                    return;
                }
                _self.beforeEdited(_self.fieldData.newValue);
                _self.fieldData.newValue = newValue;
                _self.afterEdited(_self.fieldData.newValue);
            }
        }
    }
    Label {
        id: _suffix
        objectName: "suffix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: _self.suffixSize
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _input
    }
    // A refused entry belongs to the record it was typed over: a load or a reset of that record
    // shows the column's value in its place, even when the value stays the same.
    Connections {
        target: !_input.acceptableInput && _self.fieldData ? _self.fieldData.recordWatch() : null
        function onReloaded() { _input.force(_self.fieldData.newValue); }
    }
    // Typing assigns the number box's own value; the column's value must keep reaching it.
    Binding {
        target: _input
        property: "value"
        value: _self._stored
    }
}
