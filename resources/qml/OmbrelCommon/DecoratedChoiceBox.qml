import QtQuick 2.15
import OmbrelCommon 1.0

// A choice among a few values shown side by side. It edits no column: the owner reads `value` or
// takes the choice from `edited` (with `async`, the owner alone sets `value`).
DecoratedBoxH {
    id: _self
    contentSpacing: Theme.spaceM
    visible: editable || value !== fallback || persistent

    property alias mandatory: _choice.mandatory
    property alias model: _choice.model
    property alias prefix: _prefix.text
    property alias suffix: _suffix.text
    property alias value: _choice.value
    property bool async: false
    property bool persistent: false
    property int fallback: -1

    signal edited(int newValue)

    Label {
        id: _prefix
        objectName: "prefix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: parent.height
    }
    Item {
        objectName: "editorSlot"
        implicitWidth: _choice.implicitWidth
        implicitHeight: _choice.implicitHeight
        height: parent.height

        MultiChoiceButton {
            id: _choice
            objectName: "editor"
            editable: _self.editable
            // The box, not the buttons, decides whether a choice is taken.
            async: true
            anchors.verticalCenter: parent.verticalCenter
            onEdited: {
                if (!_self.async)
                    _self.value = newValue;
                _self.edited(newValue);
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
        height: parent.height
    }
}
