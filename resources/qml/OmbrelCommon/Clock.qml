import QtQuick 2.15
import OmbrelCommon 1.0
import "private/timerules.js" as TimeRules

// A dial that picks a time of day: first the hour, on a morning or an afternoon dial, then the
// minutes in steps of five. The value is an "hh:mm" text, "--" standing for a part not picked yet.
Item {
    id: _self
    implicitWidth: clockSize
    implicitHeight: clockSize

    enum Modes {
        UNKNOWN = 0,
        SELECT_HOURS_AM = 1,
        SELECT_HOURS_PM = 2,
        SELECT_MINUTES = 3
    }

    property string value: ""
    property string label: ""
    property bool error: !valid
    property int mode: TimeRules.SELECT_HOURS_AM
    property int clockSize: Math.round((mobile ? 315 : 485) * Theme.zoomRatio)
    property int fontSizeInfo: Math.round(Theme.fontL * (mobile ? 1.2 : 1.5))
    property int fontSizeCurrent: Math.round(Theme.fontL * (mobile ? 2.6 : 3.5))
    property int fontSizeNumbers: Math.round(Theme.fontL * (mobile ? 1.2 : 1.6))
    readonly property int hh: TimeRules.hoursOf(value)
    readonly property int mm: TimeRules.minutesOf(value)
    readonly property bool valid: TimeRules.isValidTime(value)
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false

    signal edited(string newValue)

    function _followHalfDay() {
        mode = TimeRules.halfDayMode(mode, hh);
    }

    function _write(newValue) {
        value = newValue;
        edited(newValue);
    }

    function _pick(position) {
        var hourMode = TimeRules.isHourMode(mode);
        _write(TimeRules.valueAfterClick(mode, position, hh, mm));
        if (hourMode)
            mode = TimeRules.SELECT_MINUTES;
    }

    onHhChanged: _followHalfDay()
    onModeChanged: _fadeIn.restart()
    Component.onCompleted: _followHalfDay()

    Rectangle {
        id: _dial
        objectName: "dial"
        anchors.fill: parent
        radius: width / 2
        color: Theme.bgSecondary
        border {
            width: Theme.lineSoft
            color: Theme.fgBorder
        }

        NumberAnimation {
            id: _fadeIn
            target: _dial
            property: "opacity"
            from: 0.15
            to: 1.0
            duration: 1250
            easing.type: Easing.OutCirc
        }

        Repeater {
            model: 12

            TextIconButton {
                id: _button
                objectName: "button" + index

                readonly property real angle: index * Math.PI / 6
                readonly property real orbit: (_dial.width - Math.max(width, height)) / 2 - Theme.spaceS

                x: _dial.width / 2 + orbit * Math.sin(angle) - width / 2
                y: _dial.height / 2 - orbit * Math.cos(angle) - height / 2
                minWidth: implicitHeight
                flat: !TimeRules.isButtonCurrent(_self.mode, index, _self.hh, _self.mm)
                value: String(TimeRules.buttonValue(_self.mode, index))
                font.pixelSize: _self.fontSizeNumbers
                onClicked: _self._pick(index)
            }
        }
    }
    ColumnContainer {
        id: _centre
        anchors.centerIn: parent
        spacing: Theme.spaceS

        Label {
            objectName: "caption"
            visible: _self.label !== ""
            text: _self.label
            color: Theme.fgSoft
            font.pixelSize: _self.fontSizeInfo
            horizontalAlignment: Text.AlignHCenter
            ExtraAnchors.horizontalFill: parent
        }
        RowContainer {
            id: _figures
            spacing: 0
            anchors.horizontalCenter: parent.horizontalCenter

            TextMetrics {
                id: _figureMetrics
                text: "00"
                font.pixelSize: _self.fontSizeCurrent
            }
            Label {
                objectName: "hoursLabel"
                text: TimeRules.twoDigits(_self.hh)
                width: Math.ceil(_figureMetrics.advanceWidth)
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: _self.fontSizeCurrent
                color: TimeRules.isHourMode(_self.mode) ? Theme.fgSelected : Theme.fgText

                MouseArea {
                    anchors.fill: parent
                    onClicked: _self.mode = TimeRules.hourModeFor(_self.hh)
                }
            }
            Label {
                text: ":"
                font.pixelSize: _self.fontSizeCurrent
                color: Theme.fgText
            }
            Label {
                objectName: "minutesLabel"
                text: TimeRules.twoDigits(_self.mm)
                width: Math.ceil(_figureMetrics.advanceWidth)
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: _self.fontSizeCurrent
                color: _self.mode === TimeRules.SELECT_MINUTES ? Theme.fgSelected : Theme.fgText

                MouseArea {
                    anchors.fill: parent
                    onClicked: _self.mode = TimeRules.SELECT_MINUTES
                }
            }
        }
        Rectangle {
            objectName: "underline"
            implicitHeight: Theme.lineStrong
            color: _self.error ? Theme.bgDanger : Theme.fgSoft
            ExtraAnchors.horizontalFill: parent
        }
        TextIconButton {
            objectName: "clearButton"
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            icon: "qrc:///img/clear.svg"
            size: 20
            enabled: _self.value !== ""
            onClicked: _self._write("")
        }
    }
}
