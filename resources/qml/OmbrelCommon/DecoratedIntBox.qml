import QtQuick 2.15
import QtQml 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private
import "private/componentmath.js" as ComponentMath

// A whole number (a count, a quantity) typed or stepped by one with the minus and plus buttons.
DecoratedBoxH {
    id: _self
    contentSpacing: Theme.spaceS
    visible: editable || (fieldData !== null && fieldData.newValue !== 0) || persistent

    // What may be typed or stepped to; the number box never goes beyond the int range anyway.
    property real min: -Infinity
    property real max: Infinity
    property alias font: _input.font
    property alias value: _input.value
    property alias signed: _input.signed
    property alias prefix: _prefix.text
    property alias suffix: _suffix.text
    property alias digits: _input.digits
    property alias background: _input.background
    property alias foreground: _input.foreground
    property alias placeholder: _input.placeholder
    property alias horizontalAlignment: _input.horizontalAlignment
    property bool persistent: false
    property int prefixSize: Theme.fontS
    property int suffixSize: Theme.fontS
    property int valueSize: Theme.fontM
    property IntegerWrapper fieldData: null
    // Whether the typed text is a number the column may hold (see NumberBox).
    readonly property alias acceptableInput: _input.acceptableInput

    signal edited(int newValue)

    function force(arg) {
        _input.force(arg);
    }

    function select() {
        _input.select();
    }

    function deselect() {
        _input.deselect();
    }

    // A step is part of the box's edit, as a typed number is: a list sorted by the column keeps
    // the row under the button until the record's edit is committed.
    function _step(delta) {
        _input.deselect();
        var column = fieldData;
        var stepped = (column ? column.newValue : _input.value) + delta;
        if (column) {
            _typing.begin(column);
            column.newValue = stepped;
        } else {
            _input.value = stepped;
        }
        _input.select();
        edited(stepped);
    }

    onActiveFocusChanged: {
        if (activeFocus)
            _input.forceActiveFocus();
    }
    // Another record may hold the same number: its text must still replace whatever was typed.
    // Without a column the box keeps its number, and drops a refused entry all the same.
    onFieldDataChanged: _input.force(fieldData ? fieldData.newValue : _input.value)

    Label {
        id: _prefix
        objectName: "prefix"
        visible: text !== ""
        color: _self.foreground
        font.pixelSize: _self.prefixSize
        verticalAlignment: Text.AlignVCenter
        height: parent.height
    }
    Item {
        objectName: "minusSlot"
        visible: _self.editable
        implicitWidth: _minus.implicitWidth
        implicitHeight: _minus.implicitHeight
        height: parent.height

        TextIconButton {
            id: _minus
            objectName: "minusButton"
            flat: true
            icon: "qrc:///img/baseline-remove.svg"
            padding: Theme.spaceS
            enabled: _self.value > _input.min
            anchors.centerIn: parent
            onClicked: _self._step(-1)
        }
    }
    Item {
        objectName: "editorSlot"
        implicitWidth: _input.implicitWidth
        implicitHeight: _input.implicitHeight
        height: parent.height
        Container.horizontalStretch: _self.editable ? 1 : 0

        NumberBox {
            id: _input
            objectName: "editor"
            editable: _self.editable
            decimals: 0
            min: Math.max(_self.min, ComponentMath.intLowest)
            max: Math.min(_self.max, ComponentMath.intHighest)
            horizontalAlignment: TextInput.AlignHCenter
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: _self.valueSize
            // Read-only, the number is sized to its text alone: no inner margin may squeeze it.
            padding: editable ? Theme.spaceS : 0
            onEdited: {
                if (_self.fieldData) {
                    // keys over another record than the one they were taken on write nothing
                    if (!_typing.begin(_self.fieldData)) {
                        _input.force(_self.fieldData.newValue);
                        return;
                    }
                    _self.fieldData.newValue = newValue;
                }
                _self.edited(_self.value);
            }
        }
    }
    Item {
        objectName: "plusSlot"
        visible: _self.editable
        implicitWidth: _plus.implicitWidth
        implicitHeight: _plus.implicitHeight
        height: parent.height

        TextIconButton {
            id: _plus
            objectName: "plusButton"
            flat: true
            icon: "qrc:///img/baseline-add.svg"
            padding: Theme.spaceS
            enabled: _self.value < _input.max
            anchors.centerIn: parent
            onClicked: _self._step(1)
        }
    }
    Label {
        id: _suffix
        objectName: "suffix"
        visible: text !== ""
        color: _self.foreground
        font.pixelSize: _self.suffixSize
        verticalAlignment: Text.AlignVCenter
        height: parent.height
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
    // Typing and stepping assign the number box's own value; the column's value, while there is a
    // column, must keep reaching it afterwards.
    Binding {
        target: _input
        property: "value"
        value: _self.fieldData ? _self.fieldData.newValue : 0
        when: _self.fieldData !== null
        restoreMode: Binding.RestoreNone
    }
}
