import QtQuick 2.15
import QtQuick.Window 2.15
import OmbrelCommon 1.0
import "private" as Private
import "private/daterules.js" as DateRules

// A month of days, Monday first, to pick one day, several days or the two ends of a period, within
// limits and around blocked days.
ColumnContainer {
    id: _self
    spacing: Theme.spaceS

    enum Modes {
        SelectSingle = 1,
        SelectMultiple = 2,
        SelectSpanBegin = 3,
        SelectSpanEnd = 4
    }

    property int mode: DateRules.SelectSingle
    property bool async: false
    property bool dynamicSize: false
    property string value: ""
    property var values: []
    property string valueBegin: ""
    property string valueEnd: ""
    property string limitBegin: ""
    property string limitEnd: ""
    property var blockedDays: []
    property bool showWeekdays: true
    property bool showExtraDays: true
    property bool showMonthName: true
    property bool showYearNum: true
    property bool showMonthAndYearButtons: true
    property alias year: _helper.year
    property alias month: _helper.month
    readonly property alias firstDay: _helper.firstDay
    readonly property alias lastDay: _helper.lastDay
    property int padding: Math.round(Theme.spaceL * (mobile ? 0.4 : 1.0))
    property int fontSizeDays: Math.round(Theme.fontL * (mobile ? 1.0 : 1.6))
    property int fontSizeWeekdays: Math.round(Theme.fontS * (mobile ? 0.7 : 1.2))
    property int fontSizeMonthAndYear: Math.round(Theme.fontL * (mobile ? 0.9 : 1.4))
    readonly property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false
    // Every mode draws the same cell: what it marks follows `mode`.
    property Component delegate: _dayDelegate

    readonly property string today: (Theme.clientBase && Theme.clientBase.currentDate) ? Theme.clientBase.currentDate : ""
    readonly property var _selection: ({
        "mode": mode,
        "value": value,
        "values": values,
        "valueBegin": valueBegin,
        "valueEnd": valueEnd
    })
    // The parts fade in on a change of mode; the calendar's own opacity stays its user's.
    property real _fade: 1.0
    readonly property bool _spanInError: DateRules.isSpanInError(mode, valueBegin, valueEnd)
    readonly property int _cellSize: Math.ceil(Math.max(_dayMetrics.advanceWidth, _dayMetrics.height)) + 2 * padding

    signal edited(var newValue)

    function populate() {
        _helper.populate();
    }

    function select(date) {
        var shown = DateRules.yearMonthOf(date);
        if (shown) {
            _helper.year = shown.year;
            _helper.month = shown.month;
        }
        _helper.populate();
    }

    function isDateIntoLimits(date) {
        return DateRules.isDateIntoLimits(date, limitBegin, limitEnd, blockedDays);
    }

    function _show(shown) {
        _helper.year = shown.year;
        _helper.month = shown.month;
        _helper.populate();
    }

    function showPreviousMonth() {
        _show(DateRules.previousMonth(_helper.year, _helper.month));
    }

    function showNextMonth() {
        _show(DateRules.nextMonth(_helper.year, _helper.month));
    }

    function showPreviousYear() {
        _show({ "year": _helper.year - 1, "month": _helper.month });
    }

    function showNextYear() {
        _show({ "year": _helper.year + 1, "month": _helper.month });
    }

    function _open(component, properties) {
        return _popupSlot.open(_self.Window.window, component, properties);
    }

    function editMonth() {
        var popup = _open(_monthListComponent, { "month": _helper.month });
        if (popup)
            popup.picked.connect(function (month) { _show({ "year": _helper.year, "month": month }); });
        return popup;
    }

    function editYear() {
        var popup = _open(_yearListComponent, { "year": _helper.year });
        if (popup)
            popup.picked.connect(function (year) { _show({ "year": year, "month": _helper.month }); });
        return popup;
    }

    function _click(date) {
        var result = DateRules.clickResult(mode, date, values);
        if (!async) {
            switch (mode) {
            case DateRules.SelectSingle: value = result; break;
            case DateRules.SelectMultiple: values = result; break;
            case DateRules.SelectSpanBegin: valueBegin = result; break;
            case DateRules.SelectSpanEnd: valueEnd = result; break;
            }
        }
        edited(result);
    }

    onModeChanged: _fadeIn.restart()
    // The month and year lists live on the window; a calendar that goes away takes its open list
    // with it.
    Private.PopupSlot {
        id: _popupSlot
    }

    CalendarHelper {
        id: _helper

        function isDateIntoLimits(date) {
            return _self.isDateIntoLimits(date);
        }

        Component.onCompleted: _self.select(DateRules.shownDay(_self._selection))
    }
    NumberAnimation {
        id: _fadeIn
        target: _self
        property: "_fade"
        from: 0.0
        to: 1.0
        duration: 1500
        easing.type: Easing.OutCirc
    }
    TextMetrics {
        id: _dayMetrics
        text: "00"
        font.pixelSize: _self.fontSizeDays
    }
    Component {
        id: _monthListComponent

        Private.MonthListPopup {}
    }
    Component {
        id: _yearListComponent

        Private.YearListPopup {}
    }

    // ---- month and year ---------------------------------------------------------------------

    RowContainer {
        objectName: "header"
        visible: _self.showMonthName || _self.showYearNum
        opacity: _self._fade
        spacing: Theme.spaceS
        ExtraAnchors.horizontalFill: parent

        readonly property bool buttons: _self.showMonthAndYearButtons

        TextIconButton {
            objectName: "previousMonthButton"
            visible: parent.buttons && _self.showMonthName
            flat: true
            icon: "qrc:///img/baseline-keyboard_arrow_left.svg"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.showPreviousMonth()
        }
        MouseArea {
            objectName: "monthName"
            visible: parent.buttons && _self.showMonthName
            implicitWidth: _monthNames.implicitWidth
            implicitHeight: _monthNames.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.editMonth()

            // All twelve names are laid out, one shown: the header keeps the longest one's width.
            StackContainer {
                id: _monthNames
                anchors.fill: parent

                Repeater {
                    model: 12

                    Label {
                        objectName: "monthLabel" + (index + 1)
                        opacity: index + 1 === _self.month ? 1.0 : 0.0
                        text: Theme.isoDateToCustomDate(DateRules.monthNameDay(index + 1), "MMMM", "----")
                        font.pixelSize: _self.fontSizeMonthAndYear
                        color: Theme.fgText
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
                Label {
                    opacity: (_self.month >= 1 && _self.month <= 12) ? 0.0 : 1.0
                    text: "----"
                    font.pixelSize: _self.fontSizeMonthAndYear
                    color: Theme.fgText
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        TextIconButton {
            objectName: "nextMonthButton"
            visible: parent.buttons && _self.showMonthName
            flat: true
            icon: "qrc:///img/baseline-keyboard_arrow_right.svg"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.showNextMonth()
        }
        Item {
            visible: parent.buttons
            Container.horizontalStretch: 1
        }
        TextIconButton {
            objectName: "previousYearButton"
            visible: parent.buttons && _self.showYearNum
            flat: true
            icon: "qrc:///img/baseline-keyboard_arrow_left.svg"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.showPreviousYear()
        }
        MouseArea {
            objectName: "yearNum"
            visible: parent.buttons && _self.showYearNum
            implicitWidth: _yearLabel.implicitWidth
            implicitHeight: _yearLabel.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.editYear()

            Label {
                id: _yearLabel
                objectName: "yearLabel"
                anchors.fill: parent
                text: String(_self.year)
                font.pixelSize: _self.fontSizeMonthAndYear
                color: Theme.fgText
                horizontalAlignment: Text.AlignHCenter
            }
        }
        TextIconButton {
            objectName: "nextYearButton"
            visible: parent.buttons && _self.showYearNum
            flat: true
            icon: "qrc:///img/baseline-keyboard_arrow_right.svg"
            anchors.verticalCenter: parent.verticalCenter
            onClicked: _self.showNextYear()
        }
        Label {
            objectName: "monthAndYear"
            visible: !parent.buttons
            text: Theme.isoDateToCustomDate(DateRules.isoDate(_self.year, _self.month, 15), "MMMM yyyy", "-------- ----")
            font.pixelSize: _self.fontSizeMonthAndYear
            color: Theme.fgText
            horizontalAlignment: Text.AlignHCenter
            Container.horizontalStretch: 1
        }
    }

    // ---- weekdays and days ------------------------------------------------------------------

    Row {
        objectName: "weekdays"
        visible: _self.showWeekdays
        opacity: _self._fade
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            model: 7

            Label {
                objectName: "weekday" + index
                width: _self._cellSize
                text: DateRules.weekdayLabel(Theme.isoDateToCustomDate(DateRules.weekdayDay(index), "ddd", ""))
                font.pixelSize: _self.fontSizeWeekdays
                font.bold: true
                color: Theme.fgSoft
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
    Item {
        objectName: "dayArea"
        opacity: _self._fade
        implicitWidth: 7 * _self._cellSize
        // Six weeks reserved, so that the calendar keeps its height from month to month.
        implicitHeight: _self.dynamicSize ? _days.implicitHeight : 6 * _self._cellSize
        anchors.horizontalCenter: parent.horizontalCenter

        Grid {
            id: _days
            objectName: "days"
            columns: 7

            Repeater {
                model: _helper.days
                delegate: _self.delegate
            }
        }
    }

    // ---- a day --------------------------------------------------------------------------------

    // The day cell, over one row of the month.
    Component {
        id: _dayDelegate

        MouseArea {
            id: _day
            objectName: "day_" + date
            width: _self._cellSize
            height: _self._cellSize
            hoverEnabled: true
            enabled: row !== null && row.usable && bounded
            opacity: DateRules.dayOpacity(enabled, _self.showExtraDays, row !== null && row.usable)

            readonly property QtObject row: modelData
            readonly property string date: row ? row.date : ""
            readonly property bool bounded: _self.isDateIntoLimits(date)
            readonly property bool selected: DateRules.isSelected(_self._selection, date)
            readonly property bool highlighted: DateRules.isHighlighted(_self._selection, date)
            readonly property bool error: _self._spanInError
            readonly property color markColor: error ? Theme.bgDanger : Theme.bgHighlight

            onClicked: _self._click(date)

            Rectangle {
                objectName: "highlight"
                anchors.fill: parent
                visible: _day.highlighted
                opacity: 0.35
                color: _day.markColor
            }
            Rectangle {
                objectName: "selection"
                anchors {
                    fill: parent
                    margins: Theme.lineStrong
                }
                visible: _day.selected
                opacity: 0.65
                radius: Theme.spaceS
                color: _day.markColor
                border {
                    width: Theme.lineStrong
                    color: Theme.fgSelected
                }
            }
            Rectangle {
                objectName: "hover"
                anchors {
                    fill: parent
                    margins: Theme.lineStrong
                }
                visible: _day.containsMouse
                radius: Theme.spaceS
                color: "transparent"
                border {
                    width: Theme.lineSoft
                    color: Theme.fgSelected
                }
            }
            Label {
                objectName: "dayText"
                anchors.fill: parent
                text: _day.row ? String(_day.row.value) : ""
                font.pixelSize: _self.fontSizeDays
                font.underline: _day.date !== "" && _day.date === _self.today
                color: !_day.bounded ? Theme.fgDanger : (_day.highlighted ? Theme.fgSelected : Theme.fgText)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
