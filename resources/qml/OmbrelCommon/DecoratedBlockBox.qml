import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// A long text (notes, instructions) over the full width, between an optional prefix and suffix.
// Without a column it still edits: the owner takes the text from `edited`.
DecoratedBoxV {
    id: _self
    editable: true
    spacing: Theme.spaceM
    contentSpacing: Theme.spaceXS
    visible: editable || (fieldData !== null && fieldData.newValue !== "")

    property alias font: _input.font
    property alias value: _input.value
    property alias prefix: _prefix.text
    property alias suffix: _suffix.text
    property alias placeholder: _input.placeholder
    property alias mandatory: _input.mandatory
    property alias foreground: _input.foreground
    property StringWrapper fieldData: null

    signal edited(string newValue)

    Label {
        id: _prefix
        objectName: "prefix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        wrapMode: Text.WordWrap
        ExtraAnchors.horizontalFill: parent
    }
    MultiLineTextBox {
        id: _input
        objectName: "editor"
        editable: _self.editable
        value: _self.fieldData ? _self.fieldData.newValue : ""
        ExtraAnchors.horizontalFill: parent
        onEdited: {
            if (_self.fieldData) {
                if (_typing.begin(_self.fieldData))
                    _self.fieldData.newValue = newValue;
            } else {
                _self.edited(newValue);
            }
        }
    }
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _input
    }
    Label {
        id: _suffix
        objectName: "suffix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        wrapMode: Text.WordWrap
        ExtraAnchors.horizontalFill: parent
    }
}
