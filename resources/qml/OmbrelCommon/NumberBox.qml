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
    property color foreground: !acceptableInput ? Theme.fgDanger : (editable ? Theme.fgText : Theme.fgSoft)
    property real min: -Infinity
    property real max: Infinity
    property string placeholder: ""
    property alias horizontalAlignment: _input.horizontalAlignment
    property alias font: _input.font
    // Whether the text is a number the box may hold (within `min` and `max`, with at most
    // `decimals` decimals) and the value holds it: a refused entry that new bounds accept is not,
    // until the box takes it. A form refuses to save while a box says no.
    readonly property bool acceptableInput: _input.acceptableInput && !_refusedEntry

    signal edited(real newValue)

    function force(newValue) {
        value = newValue;
        _showValue();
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

    // The value when the user started typing: what the box goes back to while the typed text is
    // refused, so that a half-typed number (the "1" of "12" in a box up to 10) never stays.
    property real _valueBeforeEntry: 0.0
    // Set while the box itself changes `value` from the typed text, and while it writes the text
    // from `value`: neither is a change the other side must follow.
    property bool _typing: false
    property bool _showing: false
    // The text is a refused entry of the user: it stays on screen, in red, until the user
    // corrects it, the value changes from outside or is forced (the owner turned the box to
    // another record, or the record was loaded or reset), or the bounds or decimals come to
    // accept it.
    property bool _refusedEntry: false
    // Set when the box goes, or the page that holds it (which takes the names of this file with
    // it before the box is deleted): an entry still waiting to be taken goes with it.
    property bool _gone: false

    function _showValue() {
        _refusedEntry = false;
        _valueBeforeEntry = value;
        _showing = true;
        _input.text = ComponentMath.fixedText(value, decimals);
        _showing = false;
    }

    // While the user types, the text stays as typed; otherwise it shows the value with the fixed
    // number of decimals, unless it is a refused entry, which is left for the user to see.
    function _refresh() {
        if (!editable || (!_input.activeFocus && !_refusedEntry))
            _showValue();
    }

    function _takeTypedText() {
        _refusedEntry = !_input.acceptableInput;
        var typed = _refusedEntry ? _valueBeforeEntry : _validator.number(_input.text);
        // a refused text changes nothing, unless an accepted part of it was written before
        if (_refusedEntry && typed === value)
            return;
        _typing = true;
        value = typed;
        edited(value);
        _typing = false;
        // an owner that answered the edit with another value has the last word on the text
        if (value !== typed)
            _showValue();
    }

    // A refused entry that new bounds or decimals accept is written as when it was typed, so that
    // the box never shows one number while its value holds another; an accepted text that they
    // refuse turns red and leaves the value alone. (A keystroke's new verdict comes after its
    // text change, which has taken the entry already.)
    // The entry belongs to the record it was typed over: it is taken once the change at hand has
    // run its course, and only if nothing dropped it meanwhile. A page that turns the box to
    // another record re-evaluates the bounds and the record the box holds in no set order, and a
    // record loaded into the same object may move the bounds before its value column: taken at
    // once, the entry would land in a record the user never typed it for.
    function _verdictChanged() {
        if (_refusedEntry && _input.acceptableInput)
            Qt.callLater(_self._takeAcceptedEntry);
    }

    function _takeAcceptedEntry() {
        if (_gone || !_refusedEntry || !_input.acceptableInput)
            return;
        _takeTypedText();
        _refresh();
    }

    readonly property bool _placeholderShown: value === 0.0 && editable && placeholder !== "" && !_input.activeFocus && !_refusedEntry

    // A change from outside (a reset, a reload, another record) shows at once, focus or not: the
    // next keystroke must not write stale text into the column.
    onValueChanged: {
        if (!_typing)
            _showValue();
    }
    onDecimalsChanged: _refresh()
    onEditableChanged: {
        if (!editable)
            _input.deselect();
        _refresh();
    }
    onActiveFocusChanged: _refresh()
    Component.onCompleted: _showValue()
    Component.onDestruction: _gone = true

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
            id: _validator
            bottom: _self.min
            top: _self.max
            decimals: ComponentMath.boundedDecimals(_self.decimals)
        }
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhFormattedNumbersOnly
        wrapMode: TextInput.Wrap
        selectByMouse: true
        selectionColor: Theme.bgHighlight
        selectedTextColor: Theme.fgSelected
        onTextChanged: {
            if (activeFocus && _self.editable && !_self._showing)
                _self._takeTypedText();
        }
        onAcceptableInputChanged: _self._verdictChanged()
        onActiveFocusChanged: {
            _self._refresh();
            if (activeFocus) {
                _self._valueBeforeEntry = _self.value;
                selectAll();
            }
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
        color: !_self.acceptableInput ? Theme.fgDanger : (_input.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && !_self.acceptableInput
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
