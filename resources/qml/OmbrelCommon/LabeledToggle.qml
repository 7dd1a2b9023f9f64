import QtQuick 2.15
import OmbrelCommon 1.0
import OmbrelTypes 1.0
import "private" as Private

RowContainer {
    id: _self
    spacing: Theme.spaceL
    ExtraAnchors.horizontalFill: parent
    visible: editable || value || persistent

    property string title: ""
    property string desc: ""
    property bool value: fieldData ? !!fieldData.newValue : _valueWithoutColumn
    property alias editable: _switch.editable
    property alias persistent: _switch.persistent
    property bool mandatory: false
    // the boolean column of a data object whose new value the switch edits
    property BooleanWrapper fieldData: null

    signal edited(bool newValue)

    // Where a flip lands while no column is attached, so that `value` keeps its binding and follows
    // a column attached later; a newly attached or detached column starts it over.
    property bool _valueWithoutColumn: false
    onFieldDataChanged: _valueWithoutColumn = false

    Label {
        objectName: "title"
        text: _self.title
        font.pixelSize: Theme.fontS
        verticalAlignment: Text.AlignVCenter
        height: _self.height
    }
    Label {
        objectName: "desc"
        text: _self.desc
        color: Theme.fgNormal
        font.pixelSize: Theme.fontS
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        height: _self.height
        Container.horizontalStretch: 1
    }
    OnOffSwitcher {
        id: _switch
        objectName: "switch"
        async: true
        value: _self.value
        onEdited: {
            if (_self.fieldData) {
                if (!_typing.begin(_self.fieldData))
                    return;
                _self.fieldData.newValue = newValue;
            } else {
                _self._valueWithoutColumn = newValue;
            }
            // Only an owner that set `value` itself has replaced the binding; follow the flip there.
            if (_self.value !== newValue)
                _self.value = newValue;
            _self.edited(newValue);
        }

        BlinkingColoredIcon {
            objectName: "warning"
            visible: _self.mandatory && _self.editable && !_self.value
            icon: "qrc:///img/round-warning.svg"
            size: Theme.fontM
            color: Theme.fgDanger
            duration: 850
            anchors {
                top: parent.bottom
                topMargin: Theme.spaceS
                horizontalCenter: parent.horizontalCenter
            }
        }
    }
    // A flip is the box's edit: a list sorted or filtered by the column places the row once the
    // record's edit is committed.
    Private.TypingSession {
        id: _typing
        column: _self.fieldData
        input: _switch
    }
}
