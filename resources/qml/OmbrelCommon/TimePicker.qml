import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/timerules.js" as TimeRules

// A field showing a time of day that opens a clock to change it, checking the time against the
// periods it may fall in.
FocusScope {
    id: _self
    implicitWidth: _metrics.width + 2 * padding
    implicitHeight: _metrics.height + 2 * padding

    property string value: ""
    property int size: Theme.fontM
    property bool async: false
    property bool mandatory: false
    property bool editable: true
    property int padding: Theme.spaceS
    property string placeholder: "--:--"
    property string metrics: "00:00"
    property var availableTimeSpans: [["00:00", "23:59"]]
    property alias foreground: _label.color
    property alias background: _background.color
    property alias horizontalAlignment: _label.horizontalAlignment
    readonly property int fontSizeSpans: Math.round(Theme.fontM * (mobile ? 1.0 : 1.2))
    readonly property bool error: !validateTimeSpans(value, availableTimeSpans)
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false

    // What the shown value belongs to (a column, a record): when it becomes another one, an open
    // pop-up closes without writing.
    property var valueSource: null

    signal edited(string newValue)

    function validateTimeSpans(value, timespans) {
        return TimeRules.validateTimeSpans(value, timespans, _self.mandatory);
    }

    function edit() {
        return _popupSlot.open(_self.Window.window, _popupComponent, { "picked": _self.value });
    }

    // The popup lives on the window, not inside the box; the slot closes it with the box.
    Private.PopupSlot {
        id: _popupSlot
        editable: _self.editable
        source: _self.valueSource
        value: _self.value
    }

    TextMetrics {
        id: _textMetrics
        font: _label.font
        text: _self.metrics !== "" ? _self.metrics : _label.text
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
        text: _self.value !== "" ? _self.value : _self.placeholder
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
        color: ((_self.mandatory && _self.value === "") || _self.error)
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
            id: _timePopup
            objectName: "timePicker"
            title: qsTr("Choisir une heure")

            // The popup edits this copy; the field changes only on "Valider".
            property string picked: ""
            readonly property bool clockInError: !_clock.valid
                                                 || !_self.validateTimeSpans(picked, _self.availableTimeSpans)

            // The clock writes its own value when clicked, which would end a binding to the copy.
            onPickedChanged: _clock.value = picked

            headerItems: [
                Item { Container.horizontalStretch: 1 },
                MultiChoiceButton {
                    objectName: "halfDayChoice"
                    enabled: TimeRules.isHourMode(_clock.mode)
                    model: [
                        { "value": TimeRules.SELECT_HOURS_AM, "label": qsTr("Matin") },
                        { "value": TimeRules.SELECT_HOURS_PM, "label": qsTr("Après-midi") }
                    ]
                    // The clock holds the mode: the choice only shows it and asks for changes.
                    async: true
                    value: _clock.mode
                    onEdited: _clock.mode = newValue
                },
                Item { Container.horizontalStretch: 1 }
            ]

            Clock {
                id: _clock
                objectName: "clock"
                value: _timePopup.picked
                error: _timePopup.clockInError
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: {
                    var inMinutes = (mode === TimeRules.SELECT_MINUTES);
                    _timePopup.picked = newValue;
                    if (inMinutes && _timePopup.clockInError)
                        _flash.restart();
                }
            }
            Label {
                id: _spans
                objectName: "timeSpans"
                text: TimeRules.timeSpansText(_self.availableTimeSpans)
                color: _timePopup.clockInError ? Theme.fgDanger : Theme.fgSuccess
                font.pixelSize: _self.fontSizeSpans
                horizontalAlignment: Text.AlignHCenter
                padding: Theme.spaceM
                ExtraAnchors.horizontalFill: parent

                SequentialAnimation {
                    id: _flash
                    loops: 3

                    NumberAnimation {
                        target: _spans
                        property: "opacity"
                        from: 0.15
                        to: 1.0
                        duration: 350
                    }
                }
            }

            footerItems: [
                TextIconButton {
                    objectName: "cancelButton"
                    flat: true
                    icon: "qrc:///img/baseline-clear.svg"
                    value: qsTr("Annuler")
                    onClicked: _timePopup.hide()
                },
                Item { Container.horizontalStretch: 1 },
                TextIconButton {
                    objectName: "restoreButton"
                    flat: true
                    icon: "qrc:///img/clear.svg"
                    value: qsTr("Rétablir")
                    enabled: _timePopup.picked !== _self.value
                    onClicked: _timePopup.picked = _self.value
                },
                TextIconButton {
                    objectName: "validateButton"
                    icon: "qrc:///img/round-done.svg"
                    value: qsTr("Valider")
                    enabled: !_timePopup.clockInError
                    onClicked: {
                        var picked = _timePopup.picked;
                        _popupSlot.write(function() {
                            if (!_self.async)
                                _self.value = picked;
                            _self.edited(picked);
                        });
                        _timePopup.hide();
                    }
                }
            ]
        }
    }
}
