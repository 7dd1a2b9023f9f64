import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/daterules.js" as DateRules
import "private/timerules.js" as TimeRules

// A field showing a day and a time of day that opens a calendar and a clock to change them. The
// value is a "yyyy-MM-dd hh:mm:ss" text.
FocusScope {
    id: _self
    implicitWidth: _metrics.width + 2 * padding
    implicitHeight: _metrics.height + 2 * padding

    property string value: ""
    property string limitBegin: ""
    property string limitEnd: ""
    property int size: Theme.fontM
    property var blockedDays: []
    property bool async: false
    property bool editable: true
    property bool mandatory: false
    property int padding: Theme.spaceS
    property string format: "dd/MM/yyyy"
    property string placeholder: "--/--/---- --:--"
    property string metrics: "00/00/0000"
    property string selectorTitle: qsTr("Choisir une date & heure")
    property alias foreground: _label.color
    property alias background: _background.color
    property alias horizontalAlignment: _label.horizontalAlignment

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null

    signal edited(string newValue)

    function edit() {
        return _popupSlot.open(_self.Window.window, _popupComponent, {
            "pickedDate": DateRules.datePart(_self.value),
            "pickedTime": DateRules.timePart(_self.value)
        });
    }

    // The popup lives on the window, not inside the field; the slot closes it with the field.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.value
    }

    TextMetrics {
        id: _textMetrics
        font: _label.font
        // Room for the time as well as the day.
        text: _self.metrics !== "" ? "00/00/0000 00:00" : _label.text
    }
    Item {
        id: _metrics
        width: Math.ceil(_textMetrics.advanceWidth)
        height: Math.ceil(_textMetrics.height)
    }
    Rectangle {
        id: _background
        objectName: "background"
        anchors.fill: parent
        visible: _self.enabled && _self.editable
        color: Theme.bgPrimary
    }
    Label {
        id: _label
        objectName: "display"
        anchors.fill: parent
        anchors.margins: _self.padding
        opacity: _self.enabled ? 1.0 : 0.35
        text: _self.value !== ""
              ? Theme.isoDateToCustomDate(DateRules.datePart(_self.value), _self.format, "") + " " + DateRules.timePart(_self.value)
              : _self.placeholder
        font.pixelSize: _self.size
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: _self.value !== "" ? (_self.editable ? Theme.fgText : Theme.fgSoft) : Theme.fgNormal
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
        color: (_self.mandatory && _self.value === "")
               ? Theme.fgDanger
               : (_self.activeFocus ? Theme.fgSelected : Theme.fgNormal)
    }
    BlinkingColoredIcon {
        objectName: "warning"
        visible: _self.editable && _self.mandatory && _self.value === ""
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
            id: _dateTimePopup
            objectName: "dateTimePicker"
            title: _self.selectorTitle
            contentPadding: Theme.spaceM

            // The popup edits these copies; the field changes only on "Valider".
            property string pickedDate: ""
            property string pickedTime: ""
            property bool showingTime: false
            // Only a time with both parts picked makes a date-time: "09:--" leaves it empty.
            readonly property string picked: DateRules.composeDateTime(pickedDate, pickedTime,
                                                                       TimeRules.isValidTime(pickedTime))

            // The calendar and the clock write their own values when clicked, which would end
            // bindings to the copies.
            onPickedDateChanged: _calendar.value = pickedDate
            onPickedTimeChanged: _clock.value = pickedTime

            headerItems: [
                Item { Container.horizontalStretch: 1 },
                AbstractPopup.Tab {
                    objectName: "tabDate"
                    text: qsTr("Date %1").arg(Theme.isoDateToCustomDate(_dateTimePopup.pickedDate, "dd/MM/yyyy", "--/--/----"))
                    selected: !_dateTimePopup.showingTime
                    onTriggered: _dateTimePopup.showingTime = false
                },
                AbstractPopup.Tab {
                    objectName: "tabTime"
                    text: qsTr("Heure %1").arg(_dateTimePopup.pickedTime !== "" ? _dateTimePopup.pickedTime : "--:--")
                    selected: _dateTimePopup.showingTime
                    onTriggered: _dateTimePopup.showingTime = true
                },
                Item { Container.horizontalStretch: 1 }
            ]

            // Both panes keep their place: the popup does not change size between them.
            StackContainer {
                ExtraAnchors.horizontalFill: parent

                Calendar {
                    id: _calendar
                    objectName: "calendar"
                    mode: Calendar.SelectSingle
                    value: _dateTimePopup.pickedDate
                    limitBegin: _self.limitBegin
                    limitEnd: _self.limitEnd
                    blockedDays: _self.blockedDays
                    enabled: !_dateTimePopup.showingTime
                    opacity: enabled ? 1.0 : 0.0
                    anchors.horizontalCenter: parent.horizontalCenter
                    onEdited: _dateTimePopup.pickedDate = newValue
                }
                ColumnContainer {
                    objectName: "timePane"
                    spacing: Theme.spaceM
                    enabled: _dateTimePopup.showingTime
                    opacity: enabled ? 1.0 : 0.0
                    anchors.horizontalCenter: parent.horizontalCenter

                    MultiChoiceButton {
                        objectName: "halfDayChoice"
                        enabled: TimeRules.isHourMode(_clock.mode)
                        anchors.horizontalCenter: parent.horizontalCenter
                        model: [
                            { "value": Clock.SELECT_HOURS_AM, "label": qsTr("Matin") },
                            { "value": Clock.SELECT_HOURS_PM, "label": qsTr("Après-midi") }
                        ]
                        // The clock holds the mode: the choice only shows it and asks for changes.
                        async: true
                        value: _clock.mode
                        onEdited: _clock.mode = newValue
                    }
                    Clock {
                        id: _clock
                        objectName: "clock"
                        value: _dateTimePopup.pickedTime
                        anchors.horizontalCenter: parent.horizontalCenter
                        onEdited: _dateTimePopup.pickedTime = newValue
                    }
                }
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _dateTimePopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "restoreButton"
                    flat: true
                    icon: "qrc:///img/clear.svg"
                    value: qsTr("Rétablir")
                    enabled: _dateTimePopup.picked !== _self.value
                    onClicked: {
                        _dateTimePopup.pickedDate = DateRules.datePart(_self.value);
                        _dateTimePopup.pickedTime = DateRules.timePart(_self.value);
                        _calendar.select(_dateTimePopup.pickedDate);
                    }
                },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/round-done.svg"
                    value: qsTr("Valider")
                    enabled: _dateTimePopup.picked !== ""
                    onClicked: {
                        var picked = _dateTimePopup.picked;
                        _popupSlot.write(function() {
                            if (!_self.async)
                                _self.value = picked;
                            _self.edited(picked);
                        });
                        _dateTimePopup.hide();
                    }
                }
            ]
        }
    }
}
