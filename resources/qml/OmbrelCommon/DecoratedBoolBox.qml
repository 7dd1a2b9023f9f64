import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// A yes/no column as a caption and a switch. `inverted` serves the columns whose stored meaning is
// the opposite of the caption's: the switch then shows and edits the negation.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || (fieldData !== null && fieldData.newValue === true) || persistent

    property alias value: _switch.value
    property alias icon: _icon.icon
    property alias iconSize: _icon.size
    property alias font: _caption.font
    property alias async: _switch.async
    property alias editable: _switch.editable
    property alias showBarLeft: _bar.visible
    property alias placeholder: _caption.text
    property bool persistent: false
    property bool inverted: false
    property BooleanWrapper fieldData: null

    signal edited(bool newValue)

    readonly property bool _shown: fieldData ? (inverted ? !fieldData.newValue : !!fieldData.newValue) : false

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
    Label {
        id: _caption
        objectName: "caption"
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: _self.height
        Container.horizontalStretch: _self.editable ? 1 : 0
    }
    Item {
        objectName: "switchSlot"
        implicitWidth: _switch.implicitWidth
        implicitHeight: _switch.implicitHeight
        height: _self.height

        OnOffSwitcher {
            id: _switch
            objectName: "switch"
            // Whenever the box shows, its switch says what the column holds, even when that is
            // "off" (an inverted column that holds true).
            visible: true
            persistent: _self.persistent
            anchors.centerIn: parent
            onEdited: {
                var stored = _self.inverted ? !newValue : newValue;
                // With `async` the owner decides what the column takes.
                if (_self.fieldData && !_self.async && _typing.begin(_self.fieldData))
                    _self.fieldData.newValue = stored;
                _self.edited(stored);
            }
        }
    }
    // A toggle assigns the switch's own value; the column's value must keep reaching it afterwards.
    Binding {
        target: _switch
        property: "value"
        value: _self._shown
    }
    // A flip is the box's edit: a list sorted or filtered by the column places the row once the
    // record's edit is committed.
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _switch
    }
}
