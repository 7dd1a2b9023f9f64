import QtQuick 2.15
import QtQml 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// A period of a record held in two date columns: the span box shows both edited values and
// writes a confirmed period back to them.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || (fieldDataBegin !== null && fieldDataEnd !== null
                          && fieldDataBegin.newValue !== "" && fieldDataEnd.newValue !== "")

    property alias icon: _icon.icon
    property alias valueBegin: _input.valueBegin
    property alias valueEnd: _input.valueEnd
    property alias editable: _input.editable
    property alias mandatory: _input.mandatory
    property alias limitEnd: _input.limitEnd
    property alias limitBegin: _input.limitBegin
    property alias blockedDays: _input.blockedDays
    property alias suffix: _suffix.text
    property alias prefix: _prefix.text
    property DateWrapper fieldDataBegin: null
    property DateWrapper fieldDataEnd: null

    signal edited(string newValueBegin, string newValueEnd)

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
    ColumnContainer {
        objectName: "editorSlot"
        spacing: Theme.spaceXS
        Container.horizontalStretch: _self.editable ? 1 : 0

        Label {
            id: _prefix
            objectName: "prefix"
            visible: text !== ""
            color: Theme.fgSoft
            font.pixelSize: Theme.fontS
            ExtraAnchors.horizontalFill: parent
        }
        DateSpanBox {
            id: _input
            objectName: "editor"
            ExtraAnchors.horizontalFill: parent
            valueSource: [_self.fieldDataBegin, _self.fieldDataEnd]
            onEdited: {
                if (_self.fieldDataBegin && _beginEdit.begin(_self.fieldDataBegin))
                    _self.fieldDataBegin.newValue = newValueBegin;
                if (_self.fieldDataEnd && _endEdit.begin(_self.fieldDataEnd))
                    _self.fieldDataEnd.newValue = newValueEnd;
                _self.edited(newValueBegin, newValueEnd);
            }
        }
        Label {
            id: _suffix
            objectName: "suffix"
            visible: text !== ""
            color: Theme.fgSoft
            font.pixelSize: Theme.fontS
            ExtraAnchors.horizontalFill: parent
        }
    }
    // The span box assigns its own values on "Valider"; each column's value, while there is that
    // column, must keep reaching it afterwards.
    Binding {
        target: _input
        property: "valueBegin"
        value: _self.fieldDataBegin ? _self.fieldDataBegin.newValue : ""
        when: _self.fieldDataBegin !== null
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: _input
        property: "valueEnd"
        value: _self.fieldDataEnd ? _self.fieldDataEnd.newValue : ""
        when: _self.fieldDataEnd !== null
        restoreMode: Binding.RestoreNone
    }
    // A picked span is the box's edit: a list sorted by either end places the row once the
    // record's edit is committed.
    Private.TypingSession {
        id: _beginEdit
        column: _self.fieldDataBegin
        input: _input
    }
    Private.TypingSession {
        id: _endEdit
        column: _self.fieldDataEnd
        input: _input
    }
}
