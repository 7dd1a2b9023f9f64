import QtQuick 2.15
import OmbrelCommon 1.0
import "private/componentmath.js" as ComponentMath

FocusScope {
    id: _self
    activeFocusOnTab: true
    opacity: enabled ? 1.0 : 0.35
    implicitWidth: editable ? _formatSample.implicitWidth + 2 * padding + 2 : _input.implicitWidth
    implicitHeight: editable ? _formatSample.implicitHeight + 2 * padding + 2 : _input.implicitHeight

    property real value: 0.0
    property int digits: 5
    property int decimals: 2
    property bool signed: true
    property bool editable: true
    property string format: ComponentMath.numberSample(signed, digits, decimals)
    property int padding: Theme.spaceS
    property color background: Theme.bgPrimary
    property color foreground: !_input.acceptableInput ? Theme.fgDanger : (editable ? Theme.fgText : Theme.fgSoft)
    property real min: -Infinity
    property real max: Infinity
    property string placeholder: ""
    property alias horizontalAlignment: _input.horizontalAlignment
    property alias font: _input.font

    signal edited(real newValue)

    function force(newValue) {
        value = newValue;
        _refresh();
    }

    function select() {
        _input.forceActiveFocus();
        _input.selectAll();
    }

    function deselect() {
        _input.deselect();
        _input.focus = false;
        _self.focus = false;
    }

    // While the user types, the text stays as typed; otherwise it shows the value with the fixed
    // number of decimals.
    function _refresh() {
        if (!_input.activeFocus || !editable)
            _input.text = ComponentMath.fixedText(value, decimals);
    }

    readonly property bool _placeholderShown: value === 0.0 && editable && placeholder !== "" && !_input.activeFocus

    onValueChanged: _refresh()
    onDecimalsChanged: _refresh()
    onEditableChanged: {
        if (!editable)
            _input.deselect();
        _refresh();
    }
    onActiveFocusChanged: _refresh()
    Component.onCompleted: _refresh()

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        visible: _self.enabled && _self.editable
        color: _self.background
    }
    Label {
        id: _formatSample
        visible: false
        text: _self.format
        font: _input.font
    }
    Label {
        id: _placeholder
        objectName: "placeholder"
        anchors {
            fill: parent
            margins: _self.padding
        }
        visible: _self._placeholderShown
        text: _self.placeholder
        font: _input.font
        color: Theme.fgNormal
        horizontalAlignment: _input.horizontalAlignment
        elide: Text.ElideRight
    }
    TextInput {
        id: _input
        objectName: "input"
        anchors {
            fill: parent
            margins: _self.padding
        }
        focus: true
        readOnly: !_self.editable
        opacity: _self._placeholderShown ? 0.0 : 1.0
        color: _self.foreground
        font {
            family: Theme.fontName
            pixelSize: Theme.fontM
        }
        validator: NumberValidator {
            bottom: _self.min
            top: _self.max
        }
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhFormattedNumbersOnly
        wrapMode: TextInput.Wrap
        selectByMouse: true
        selectionColor: Theme.bgHighlight
        selectedTextColor: Theme.fgSelected
        onTextChanged: {
            if (activeFocus && _self.editable) {
                _self.value = ComponentMath.parseTypedNumber(text);
                _self.edited(_self.value);
            }
        }
        onActiveFocusChanged: {
            _self._refresh();
            if (activeFocus)
                selectAll();
        }
    }
    Rectangle {
        objectName: "underline"
        visible: _self.editable
        height: Theme.lineStrong
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        color: !_input.acceptableInput ? Theme.fgDanger : (_input.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && !_input.acceptableInput
        running: visible
        icon: "qrc:///img/round-warning.svg"
        size: Theme.fontM
        color: Theme.fgDanger
        duration: 850
        anchors {
            right: parent.right
            rightMargin: _self.padding
            verticalCenter: parent.verticalCenter
        }
    }
}
