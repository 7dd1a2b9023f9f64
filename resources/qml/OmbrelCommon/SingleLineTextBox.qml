import QtQuick 2.15
import OmbrelCommon 1.0

FocusScope {
    id: _self
    activeFocusOnTab: true
    visible: editable || value !== ""
    opacity: enabled ? 1.0 : 0.35
    implicitWidth: editable ? Math.max(_input.implicitWidth, _placeholder.implicitWidth, _formatSample.implicitWidth) + 2 * padding
                            : _input.implicitWidth
    implicitHeight: editable ? Math.max(_input.implicitHeight, _placeholder.implicitHeight, _formatSample.implicitHeight) + 2 * padding
                             : _input.implicitHeight

    property alias value: _input.text
    property alias text: _input.text
    property string placeholder: ""
    property alias echoMode: _input.echoMode
    property alias validator: _input.validator
    property alias limit: _input.maximumLength
    property alias inputMethodHints: _input.inputMethodHints
    property string format: ""
    property color foreground: editable ? Theme.fgText : Theme.fgSoft
    property color background: Theme.bgPrimary
    property alias font: _input.font
    property bool mandatory: false
    property bool editable: true
    property bool error: false
    property int padding: editable ? Theme.spaceS : 0
    readonly property bool isEmpty: value.trim() === ""

    signal edited(string newValue)

    function select() {
        _input.forceActiveFocus();
        _input.selectAll();
    }

    function focusAtEnd() {
        _input.forceActiveFocus();
        _input.cursorPosition = _input.length;
    }

    // Blanks alone do not fill a mandatory field.
    readonly property bool _danger: (mandatory && isEmpty) || error

    onEditableChanged: {
        if (!editable) {
            _input.focus = false;
            _self.focus = false;
        }
    }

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
        visible: _self.value === "" && _self.editable && !_input.activeFocus
        text: _self.placeholder
        font: _input.font
        color: Theme.fgNormal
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
        color: _self.foreground
        font {
            family: Theme.fontName
            pixelSize: Theme.fontM
        }
        passwordCharacter: "\u25CF"
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
        wrapMode: TextInput.Wrap
        selectByMouse: true
        activeFocusOnPress: true
        selectionColor: Theme.bgHighlight
        selectedTextColor: Theme.fgSelected
        // The user's changes only: a value set by code while the box has the focus (its record
        // switched under it) is not an edit of that record.
        onTextEdited: {
            if (activeFocus)
                _self.edited(text);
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
        color: _self._danger ? Theme.fgDanger : (_input.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && _self._danger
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
