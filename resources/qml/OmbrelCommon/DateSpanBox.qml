import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/daterules.js" as DateRules

// A field showing a period "du … au …" that opens a calendar to pick its first and its last day.
FocusScope {
    id: _self
    implicitWidth: _row.implicitWidth
    implicitHeight: _row.implicitHeight
    opacity: enabled ? 1.0 : 0.35

    property string valueBegin: ""
    property string valueEnd: ""
    property string limitBegin: ""
    property string limitEnd: ""
    property string labelFrom: qsTr("du")
    property string labelTo: qsTr("au")
    property string titleFrom: labelFrom
    property string titleTo: labelTo
    property var blockedDays: []
    property bool async: false
    property bool editable: true
    property bool mandatory: false
    property alias background: _background.color
    property color foreground: _complete ? (editable ? Theme.fgText : Theme.fgSoft)
                                         : (mandatory ? Theme.fgDanger : Theme.fgNormal)
    property int padding: Theme.spaceS
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false

    readonly property bool _complete: valueBegin !== "" && valueEnd !== ""
    readonly property bool _missing: mandatory && !_complete

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null

    signal edited(string newValueBegin, string newValueEnd)

    function edit() {
        return _popupSlot.open(_self.Window.window, _popupComponent, {
            "pickedBegin": _self.valueBegin,
            "pickedEnd": _self.valueEnd
        });
    }

    // The popup lives on the window, not inside the field; the slot closes it with the field.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.valueBegin + " " + _self.valueEnd
    }

    TextMetrics {
        id: _dateMetrics
        font.pixelSize: Theme.fontM
        text: "00/00/0000"
    }
    Rectangle {
        id: _background
        objectName: "background"
        anchors.fill: parent
        visible: _self.enabled && _self.editable
        color: Theme.bgPrimary
    }
    RowContainer {
        id: _row
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "labelFrom"
            text: _self.labelFrom
            color: Theme.fgSoft
            padding: _self.padding
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "displayBegin"
            width: Math.ceil(_dateMetrics.advanceWidth) + 2 * _self.padding
            padding: _self.padding
            text: Theme.isoDateToCustomDate(_self.valueBegin, "dd/MM/yyyy", "--/--/----")
            font.pixelSize: Theme.fontM
            color: _self.foreground
            horizontalAlignment: Text.AlignHCenter
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "labelTo"
            text: _self.labelTo
            color: Theme.fgSoft
            padding: _self.padding
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "displayEnd"
            width: Math.ceil(_dateMetrics.advanceWidth) + 2 * _self.padding
            padding: _self.padding
            text: Theme.isoDateToCustomDate(_self.valueEnd, "dd/MM/yyyy", "--/--/----")
            font.pixelSize: Theme.fontM
            color: _self.foreground
            horizontalAlignment: Text.AlignHCenter
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            implicitWidth: _warning.visible ? _warning.width + _self.padding : 0
            Container.horizontalStretch: 1
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: _self.editable
        onClicked: _self.edit()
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
        color: _self._missing ? Theme.fgDanger : (_self.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        id: _warning
        objectName: "warning"
        visible: _self.editable && _self._missing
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

    Component {
        id: _popupComponent

        AbstractPopup {
            id: _spanPopup
            objectName: "spanPicker"
            title: qsTr("Choisir une plage de dates")
            contentPadding: Theme.spaceM

            // The popup edits these copies; the field changes only on "Valider".
            property string pickedBegin: ""
            property string pickedEnd: ""
            readonly property string message: DateRules.spanMessage(pickedBegin, pickedEnd)

            // The calendar writes its own values when clicked, which would end bindings to the copies.
            onPickedBeginChanged: _calendar.valueBegin = pickedBegin
            onPickedEndChanged: _calendar.valueEnd = pickedEnd

            function showEnd(which) {
                _calendar.mode = which;
                _calendar.select(which === Calendar.SelectSpanBegin ? pickedBegin : pickedEnd);
            }

            headerItems: [
                Item { Container.horizontalStretch: 1 },
                AbstractPopup.Tab {
                    objectName: "tabBegin"
                    text: "%1 %2".arg(_self.titleFrom)
                                 .arg(Theme.isoDateToCustomDate(_spanPopup.pickedBegin, "dd/MM/yyyy", "-- / -- / ----"))
                    selected: _calendar.mode === Calendar.SelectSpanBegin
                    onTriggered: _spanPopup.showEnd(Calendar.SelectSpanBegin)
                },
                AbstractPopup.Tab {
                    objectName: "tabEnd"
                    text: "%1 %2".arg(_self.titleTo)
                                 .arg(Theme.isoDateToCustomDate(_spanPopup.pickedEnd, "dd/MM/yyyy", "-- / -- / ----"))
                    selected: _calendar.mode === Calendar.SelectSpanEnd
                    onTriggered: _spanPopup.showEnd(Calendar.SelectSpanEnd)
                },
                Item { Container.horizontalStretch: 1 }
            ]

            Calendar {
                id: _calendar
                objectName: "calendar"
                mode: Calendar.SelectSpanBegin
                valueBegin: _spanPopup.pickedBegin
                valueEnd: _spanPopup.pickedEnd
                limitBegin: _self.limitBegin
                limitEnd: _self.limitEnd
                blockedDays: _self.blockedDays
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: {
                    // a first click picks the beginning, the next one the end
                    if (mode === Calendar.SelectSpanBegin) {
                        _spanPopup.pickedBegin = newValue;
                        mode = Calendar.SelectSpanEnd;
                    } else {
                        _spanPopup.pickedEnd = newValue;
                    }
                }
            }
            Label {
                objectName: "message"
                visible: text !== ""
                text: _spanPopup.message
                color: Theme.bgDanger
                horizontalAlignment: Text.AlignHCenter
                padding: Theme.spaceS
                ExtraAnchors.horizontalFill: parent
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _spanPopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "restoreButton"
                    flat: true
                    icon: "qrc:///img/clear.svg"
                    value: qsTr("Rétablir")
                    enabled: _spanPopup.pickedBegin !== _self.valueBegin || _spanPopup.pickedEnd !== _self.valueEnd
                    onClicked: {
                        _spanPopup.pickedBegin = _self.valueBegin;
                        _spanPopup.pickedEnd = _self.valueEnd;
                    }
                },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/round-done.svg"
                    value: qsTr("Valider")
                    enabled: DateRules.isSpanComplete(_spanPopup.pickedBegin, _spanPopup.pickedEnd)
                    onClicked: {
                        var begin = _spanPopup.pickedBegin;
                        var end = _spanPopup.pickedEnd;
                        _popupSlot.write(function() {
                            if (!_self.async) {
                                _self.valueBegin = begin;
                                _self.valueEnd = end;
                            }
                            _self.edited(begin, end);
                        });
                        _spanPopup.hide();
                    }
                }
            ]
        }
    }
}
