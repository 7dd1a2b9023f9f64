import QtQuick 2.15
import QtQml 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

// One date column of a record: the date box shows the column's edited value and writes the
// picked day back to it; a clear button empties it.
RowContainer {
    id: _self
    spacing: Theme.spaceM
    opacity: enabled ? 1.0 : 0.35
    visible: editable || _stored !== "" || persistent

    property alias font: _input.font
    property alias icon: _icon.icon
    property alias iconSize: _icon.size
    property alias value: _input.value
    property alias editable: _input.editable
    property alias mandatory: _input.mandatory
    property alias placeholder: _input.placeholder
    property alias foreground: _input.foreground
    property alias limitEnd: _input.limitEnd
    property alias limitBegin: _input.limitBegin
    property alias blockedDays: _input.blockedDays
    property alias suffix: _suffix.text
    property alias sufColor: _suffix.color
    property alias sufPixelSize: _suffix.font.pixelSize
    property alias sufPadding: _suffix.padding
    property alias prefix: _prefix.text
    property alias preColor: _prefix.color
    property alias prePixelSize: _prefix.font.pixelSize
    property alias prePadding: _prefix.padding
    property bool persistent: false
    property DateWrapper fieldData: null
    readonly property alias button: _clear

    readonly property string _stored: (fieldData && fieldData.newValue) ? fieldData.newValue : ""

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
        id: _prefix
        objectName: "prefix"
        visible: text !== ""
        color: Theme.fgSoft
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Item {
        objectName: "editorSlot"
        implicitWidth: _input.implicitWidth
        implicitHeight: _input.implicitHeight
        height: _self.height
        Container.horizontalStretch: _self.editable ? 1 : 0

        DateSingleBox {
            id: _input
            objectName: "editor"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            valueSource: _self.fieldData
            onEdited: {
                if (_self.fieldData && _typing.begin(_self.fieldData))
                    _self.fieldData.newValue = newValue;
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
        height: _self.height
    }
    TextIconButton {
        id: _clear
        objectName: "clearButton"
        visible: _self.editable && _self.value !== ""
        flat: true
        icon: "qrc:///img/clear.svg"
        size: Math.round(Theme.zoomRatio * 20)
        padding: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        onClicked: {
            if (_self.fieldData) {
                if (_typing.begin(_self.fieldData))
                    _self.fieldData.newValue = "";
            } else {
                _input.value = "";
            }
        }
    }
    // The date box assigns its own value on a pick; the column's value, while there is a column,
    // must keep reaching it afterwards. Without a column the value belongs to the box's user.
    Binding {
        target: _input
        property: "value"
        value: _self.fieldData ? _self.fieldData.newValue : ""
        when: _self.fieldData !== null
        restoreMode: Binding.RestoreNone
    }
    // A picked or cleared day is the box's edit: a list sorted by the column places the row once
    // the record's edit is committed.
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _input
    }
}
