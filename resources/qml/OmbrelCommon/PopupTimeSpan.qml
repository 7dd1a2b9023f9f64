import QtQuick 2.15
import OmbrelCommon 1.0
import "private/timerules.js" as TimeRules

// Two clocks, one for the begin and one for the end of a time span, each with the periods its
// time must fall in. A right begin time moves on to the end clock; a wrong time flashes its
// periods.
AbstractPopup {
    id: _self
    title: qsTr("Choisir une plage horaire")
    contentPadding: Theme.spaceL

    property string valueBegin: ""
    property string valueEnd: ""
    property string placeholder: "--:--"
    property string titleBegin: ""
    property string titleEnd: ""
    property bool mandatory: false
    property int mode: modeSelectBegin
    property var availableTimeSpansBegin: [["00:00", "23:59"]]
    property var availableTimeSpansEnd: [["00:00", "23:59"]]
    property alias extraContentItems: _extraColumn.data
    readonly property int modeSelectBegin: TimeRules.SPAN_BEGIN
    readonly property int modeSelectEnd: TimeRules.SPAN_END
    readonly property int fontSizeSpans: Math.round(Theme.fontM * (mobile ? 1.0 : 1.2))

    readonly property bool errorBegin: TimeRules.isClockInError(valueBegin, availableTimeSpansBegin, mandatory)
    readonly property bool errorEnd: TimeRules.isClockInError(valueEnd, availableTimeSpansEnd, mandatory)

    signal validated(string newValueBegin, string newValueEnd)

    function validateTimeSpans(value, timespans) {
        return TimeRules.validateTimeSpans(value, timespans, _self.mandatory);
    }

    // A tab shows its clock on the hour dial of the clock's own half-day.
    function selectMode(which) {
        var clock = (which === modeSelectBegin) ? _clockBegin : _clockEnd;
        clock.mode = TimeRules.hourModeFor(clock.hh);
        mode = which;
    }

    function _afterEdit(which, editedMinutes) {
        var inError = (which === modeSelectBegin) ? errorBegin : errorEnd;
        var step = TimeRules.stepAfterEdit(which, editedMinutes, inError);
        if (step === TimeRules.STEP_FLASH)
            ((which === modeSelectBegin) ? _flashBegin : _flashEnd).restart();
        else if (step === TimeRules.STEP_TO_END)
            mode = modeSelectEnd;
    }

    // The clocks write their own values when clicked, which would end bindings to the popup's.
    onValueBeginChanged: _clockBegin.value = valueBegin
    onValueEndChanged: _clockEnd.value = valueEnd

    headerItems: [
        Item { Container.horizontalStretch: 1 },
        AbstractPopup.Tab {
            objectName: "tabBegin"
            text: TimeRules.spanTabText(_self.titleBegin, _self.valueBegin, _self.placeholder)
            selected: _self.mode === _self.modeSelectBegin
            onTriggered: _self.selectMode(_self.modeSelectBegin)

            BlinkingColoredIcon {
                objectName: "warningBegin"
                visible: _self.errorBegin
                running: visible
                icon: "qrc:///img/round-warning.svg"
                size: Theme.fontM
                color: Theme.fgDanger
                duration: 850
                anchors {
                    top: parent.top
                    right: parent.right
                    topMargin: -0.8 * Theme.spaceM
                    rightMargin: -1.5 * Theme.spaceM
                }
            }
        },
        AbstractPopup.Tab {
            objectName: "tabEnd"
            text: TimeRules.spanTabText(_self.titleEnd, _self.valueEnd, _self.placeholder)
            selected: _self.mode === _self.modeSelectEnd
            onTriggered: _self.selectMode(_self.modeSelectEnd)

            BlinkingColoredIcon {
                objectName: "warningEnd"
                visible: _self.errorEnd
                running: visible
                icon: "qrc:///img/round-warning.svg"
                size: Theme.fontM
                color: Theme.fgDanger
                duration: 850
                anchors {
                    top: parent.top
                    right: parent.right
                    topMargin: -0.8 * Theme.spaceM
                    rightMargin: -1.5 * Theme.spaceM
                }
            }
        },
        Item { Container.horizontalStretch: 1 }
    ]

    Item {
        objectName: "clocks"
        implicitWidth: Math.max(_columnBegin.implicitWidth, _columnEnd.implicitWidth)
        implicitHeight: Math.max(_columnBegin.implicitHeight, _columnEnd.implicitHeight)
        ExtraAnchors.horizontalFill: parent

        ColumnContainer {
            id: _columnBegin
            objectName: "columnBegin"
            spacing: Theme.spaceL
            enabled: _self.mode === _self.modeSelectBegin
            opacity: enabled ? 1.0 : 0.0
            ExtraAnchors.horizontalFill: parent

            MultiChoiceButton {
                objectName: "halfDayBegin"
                enabled: TimeRules.isHourMode(_clockBegin.mode)
                anchors.horizontalCenter: parent.horizontalCenter
                model: [
                    { "value": TimeRules.SELECT_HOURS_AM, "label": qsTr("Matin") },
                    { "value": TimeRules.SELECT_HOURS_PM, "label": qsTr("Après-midi") }
                ]
                // The clock holds the mode: the choice only shows it and asks for changes.
                async: true
                value: _clockBegin.mode
                onEdited: _clockBegin.mode = newValue
            }
            Clock {
                id: _clockBegin
                objectName: "clockBegin"
                label: _self.titleBegin
                value: _self.valueBegin
                error: _self.errorBegin
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: {
                    var inMinutes = (mode === TimeRules.SELECT_MINUTES);
                    _self.valueBegin = newValue;
                    _self._afterEdit(_self.modeSelectBegin, inMinutes);
                }
            }
            Label {
                id: _spansBegin
                objectName: "spansBegin"
                text: TimeRules.timeSpansText(_self.availableTimeSpansBegin)
                color: _self.errorBegin ? Theme.bgDanger : Theme.bgSuccess
                font.pixelSize: _self.fontSizeSpans
                horizontalAlignment: Text.AlignHCenter
                ExtraAnchors.horizontalFill: parent

                NumberAnimation {
                    id: _flashBegin
                    target: _spansBegin
                    property: "opacity"
                    from: 0.15
                    to: 1.0
                    duration: 350
                    loops: 3
                    alwaysRunToEnd: true
                }
            }
        }
        ColumnContainer {
            id: _columnEnd
            objectName: "columnEnd"
            spacing: Theme.spaceL
            enabled: _self.mode === _self.modeSelectEnd
            opacity: enabled ? 1.0 : 0.0
            ExtraAnchors.horizontalFill: parent

            MultiChoiceButton {
                objectName: "halfDayEnd"
                enabled: TimeRules.isHourMode(_clockEnd.mode)
                anchors.horizontalCenter: parent.horizontalCenter
                model: [
                    { "value": TimeRules.SELECT_HOURS_AM, "label": qsTr("Matin") },
                    { "value": TimeRules.SELECT_HOURS_PM, "label": qsTr("Après-midi") }
                ]
                async: true
                value: _clockEnd.mode
                onEdited: _clockEnd.mode = newValue
            }
            Clock {
                id: _clockEnd
                objectName: "clockEnd"
                label: _self.titleEnd
                value: _self.valueEnd
                error: _self.errorEnd
                anchors.horizontalCenter: parent.horizontalCenter
                onEdited: {
                    var inMinutes = (mode === TimeRules.SELECT_MINUTES);
                    _self.valueEnd = newValue;
                    _self._afterEdit(_self.modeSelectEnd, inMinutes);
                }
            }
            Label {
                id: _spansEnd
                objectName: "spansEnd"
                text: TimeRules.timeSpansText(_self.availableTimeSpansEnd)
                color: _self.errorEnd ? Theme.bgDanger : Theme.bgSuccess
                font.pixelSize: _self.fontSizeSpans
                horizontalAlignment: Text.AlignHCenter
                ExtraAnchors.horizontalFill: parent

                NumberAnimation {
                    id: _flashEnd
                    target: _spansEnd
                    property: "opacity"
                    from: 0.15
                    to: 1.0
                    duration: 350
                    loops: 3
                    alwaysRunToEnd: true
                }
            }
        }
    }
    ColumnContainer {
        id: _extraColumn
        objectName: "extraColumn"
        visible: children.length > 0
        spacing: Theme.spaceM
        ExtraAnchors.horizontalFill: parent
    }

    footerItems: [
        TextIconButton {
            objectName: "cancelButton"
            flat: true
            icon: "qrc:///img/baseline-clear.svg"
            value: qsTr("Annuler")
            onClicked: _self.hide()
        },
        Item { Container.horizontalStretch: 1 },
        TextIconButton {
            objectName: "validateButton"
            icon: "qrc:///img/round-done.svg"
            value: qsTr("Valider")
            enabled: !_self.errorBegin && !_self.errorEnd
            onClicked: {
                _self.validated(_self.valueBegin, _self.valueEnd);
                _self.hide();
            }
        }
    ]
}
