import QtQuick 2.15
import OmbrelCommon 1.0

FocusScope {
    id: _self
    activeFocusOnTab: true
    visible: editable || value !== ""
    implicitWidth: Math.max(_edit.implicitWidth, _placeholder.implicitWidth) + 2 * padding
    implicitHeight: Math.max(_edit.implicitHeight, _placeholder.implicitHeight) + 2 * padding

    property alias value: _edit.text
    property string placeholder: ""
    property alias font: _edit.font
    property color foreground: editable ? Theme.fgText : Theme.fgSoft
    property color background: Theme.bgPrimary
    property bool mandatory: false
    property bool editable: true
    property int padding: editable ? Theme.spaceS : 0
    readonly property bool isEmpty: value.trim() === ""

    signal edited(string newValue)

    // Blanks and line breaks alone do not fill a mandatory field.
    readonly property bool _danger: mandatory && isEmpty

    onEditableChanged: {
        if (!editable) {
            _edit.focus = false;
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
        id: _placeholder
        objectName: "placeholder"
        anchors {
            fill: parent
            margins: _self.padding
        }
        visible: _self.value === "" && _self.editable && !_edit.activeFocus
        text: _self.placeholder
        font: _edit.font
        color: Theme.fgNormal
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }
    TextEdit {
        id: _edit
        objectName: "editor"
        anchors {
            fill: parent
            margins: _self.padding
        }
        focus: true
        opacity: _self.enabled ? 1.0 : 0.35
        readOnly: !_self.editable
        color: _self.foreground
        font {
            family: Theme.fontName
            pixelSize: Theme.fontM
        }
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        activeFocusOnPress: true
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        selectionColor: Theme.bgHighlight
        selectedTextColor: Theme.fgSelected
        onTextChanged: {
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
        color: _self._danger ? Theme.fgDanger : (_edit.activeFocus ? Theme.fgSelected : Theme.fgNormal)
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
