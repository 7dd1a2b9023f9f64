import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/daterules.js" as DateRules

// The calendar and the date boxes: what a click selects in each mode, limits and blocked days,
// the month shown and its navigation, today's mark, and what each box's popup hands back to its
// owner.
TestCase {
    id: _case
    name: "DatePickers"
    when: windowShown
    width: 1400
    height: 1200

    Component {
        id: _calendarComponent
        Calendar { x: 10; y: 10 }
    }
    Component {
        id: _singleComponent
        DateSingleBox { x: 10; y: 10 }
    }
    Component {
        id: _spanComponent
        DateSpanBox { x: 10; y: 10 }
    }
    Component {
        id: _dateTimeComponent
        DateTimeBox { x: 10; y: 10 }
    }
    Component {
        id: _ymdComponent
        YearMonthDayBox { x: 10; y: 10 }
    }
    SignalSpy { id: _spy }

    // Reads null once the popup it points to is gone.
    property Item popup: null

    function make(component, properties) {
        var item = createTemporaryObject(component, _case.Window.window.contentItem, properties || {});
        verify(item !== null);
        waitForRendering(item);
        return item;
    }

    function spyOn(target, signalName) {
        _spy.target = null;
        _spy.signalName = signalName;
        _spy.target = target;
        _spy.clear();
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    // A new month replaces the cells: the old ones linger until deferred deletions run, and the
    // new ones take their places at the grid's next layout.
    function day(calendar, date) {
        wait(0);
        named(calendar, "days").forceLayout();
        return named(calendar, "day_" + date);
    }

    // The year list creates the tiles around the shown year once it has scrolled there.
    function yearTile(year) {
        tryVerify(function () { return findChild(popup, "year" + year) !== null; }, 10000, "year " + year);
        var tile = findChild(popup, "year" + year);
        // in view, where a click lands on it
        var list = named(popup, "listView");
        var place = tile.mapToItem(list, 0, 0);
        verify(place.y >= 0 && place.y + tile.height <= list.height, "year " + year + " in view");
        return tile;
    }

    function opened(item) {
        popup = item;
        verify(popup !== null, "popup opened");
        waitForRendering(popup);
        return popup;
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
        fixtures.clearClient();
    }

    // ---- the calendar's selection ------------------------------------------------------------

    function test_click_per_mode_data() {
        var rows = [
            { tag: "single", mode: Calendar.SelectSingle, property: "value",
              start: "2024-03-05", click: "2024-03-12", result: "2024-03-12" },
            { tag: "multiple adds", mode: Calendar.SelectMultiple, property: "values",
              start: ["2024-03-05", "2024-03-12"], click: "2024-03-20",
              result: ["2024-03-05", "2024-03-12", "2024-03-20"] },
            { tag: "multiple removes", mode: Calendar.SelectMultiple, property: "values",
              start: ["2024-03-05", "2024-03-12"], click: "2024-03-05", result: ["2024-03-12"] },
            { tag: "span begin", mode: Calendar.SelectSpanBegin, property: "valueBegin",
              start: "2024-03-05", click: "2024-03-10", result: "2024-03-10" },
            { tag: "span end", mode: Calendar.SelectSpanEnd, property: "valueEnd",
              start: "2024-03-20", click: "2024-03-25", result: "2024-03-25" }
        ];
        var both = [];
        for (var i = 0; i < rows.length; ++i) {
            for (var async = 0; async < 2; ++async) {
                var row = Object.assign({}, rows[i]);
                row.async = async === 1;
                row.tag = rows[i].tag + (row.async ? ", async" : "");
                both.push(row);
            }
        }
        return both;
    }

    function test_click_per_mode(data) {
        var properties = { "mode": data.mode, "async": data.async };
        properties[data.property] = data.start;
        var calendar = make(_calendarComponent, properties);
        compare(calendar.year, 2024);
        compare(calendar.month, 3);
        spyOn(calendar, "edited");
        mouseClick(day(calendar, data.click));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], data.result);
        compare(calendar[data.property], data.async ? data.start : data.result);
    }

    function test_marks_per_mode_data() {
        // [date, selected, highlighted]
        return [
            { tag: "single", mode: Calendar.SelectSingle,
              cells: [["2024-03-05", true, true], ["2024-03-12", false, false]] },
            { tag: "multiple", mode: Calendar.SelectMultiple,
              cells: [["2024-03-05", true, true], ["2024-03-12", true, true], ["2024-03-13", false, false]] },
            { tag: "span begin", mode: Calendar.SelectSpanBegin,
              cells: [["2024-03-05", true, true], ["2024-03-10", false, true], ["2024-03-20", false, true],
                      ["2024-03-21", false, false], ["2024-03-04", false, false]] },
            { tag: "span end", mode: Calendar.SelectSpanEnd,
              cells: [["2024-03-05", false, true], ["2024-03-10", false, true], ["2024-03-20", true, true],
                      ["2024-03-21", false, false]] }
        ];
    }

    function test_marks_per_mode(data) {
        var calendar = make(_calendarComponent, {
            "mode": data.mode, "value": "2024-03-05", "values": ["2024-03-05", "2024-03-12"],
            "valueBegin": "2024-03-05", "valueEnd": "2024-03-20"
        });
        for (var i = 0; i < data.cells.length; ++i) {
            var cell = day(calendar, data.cells[i][0]);
            compare(cell.selected, data.cells[i][1], data.cells[i][0] + " selected");
            compare(cell.highlighted, data.cells[i][2], data.cells[i][0] + " highlighted");
            compare(named(cell, "selection").visible, data.cells[i][1]);
            compare(named(cell, "highlight").visible, data.cells[i][2]);
            compare(named(cell, "dayText").color, data.cells[i][2] ? Theme.fgSelected : Theme.fgText);
            verify(!cell.error);
        }
    }

    function test_end_before_begin_is_drawn_in_danger() {
        var calendar = make(_calendarComponent, {
            "mode": Calendar.SelectSpanEnd, "valueBegin": "2024-03-20", "valueEnd": "2024-03-05"
        });
        var begin = day(calendar, "2024-03-20");
        var end = day(calendar, "2024-03-05");
        verify(begin.error && end.error);
        verify(named(begin, "highlight").visible);
        compare(named(begin, "highlight").color, Theme.bgDanger);
        verify(named(end, "selection").visible);
        compare(named(end, "selection").color, Theme.bgDanger);
        calendar.valueEnd = "2024-03-25";
        compare(named(begin, "highlight").color, Theme.bgHighlight);
    }

    function test_limits_and_blocked_days_data() {
        return [
            { tag: "before the first day", date: "2024-03-09", bounded: false },
            { tag: "first day", date: "2024-03-10", bounded: true },
            { tag: "blocked", date: "2024-03-15", bounded: false },
            { tag: "last day", date: "2024-03-25", bounded: true },
            { tag: "after the last day", date: "2024-03-26", bounded: false }
        ];
    }

    function test_limits_and_blocked_days(data) {
        var calendar = make(_calendarComponent, {
            "value": "2024-03-12", "limitBegin": "2024-03-10", "limitEnd": "2024-03-25",
            "blockedDays": ["2024-03-15"]
        });
        compare(calendar.isDateIntoLimits(data.date), data.bounded);
        var cell = day(calendar, data.date);
        compare(cell.bounded, data.bounded);
        compare(cell.enabled, data.bounded);
        compare(cell.opacity, data.bounded ? 1.0 : 0.35);
        compare(named(cell, "dayText").color, data.bounded ? Theme.fgText : Theme.fgDanger);
        spyOn(calendar, "edited");
        mouseClick(cell);
        compare(_spy.count, data.bounded ? 1 : 0);
        compare(calendar.value, data.bounded ? data.date : "2024-03-12");
    }

    function test_no_limit_when_empty() {
        compare(DateRules.isDateIntoLimits("1900-01-01", "", "", []), true);
        compare(DateRules.isDateIntoLimits("2100-12-31", "", "2100-12-31", null), true);
    }

    function test_filler_days_keep_their_cells_data() {
        return [
            { tag: "shown", showExtraDays: true, opacity: 0.35 },
            { tag: "hidden", showExtraDays: false, opacity: 0.0 }
        ];
    }

    function test_filler_days_keep_their_cells(data) {
        // March 2024 starts on a Friday: four days of February come first
        var calendar = make(_calendarComponent, { "value": "2024-03-05", "showExtraDays": data.showExtraDays });
        var filler = day(calendar, "2024-02-26");
        verify(!filler.enabled);
        compare(filler.opacity, data.opacity);
        compare(filler.width, calendar._cellSize);
        var first = day(calendar, "2024-03-01");
        compare(first.opacity, 1.0);
        compare(first.x, 4 * calendar._cellSize);
        spyOn(calendar, "edited");
        mouseClick(filler);
        compare(_spy.count, 0);
    }

    function test_six_weeks_reserved_unless_dynamic_data() {
        return [
            { tag: "reserved", dynamicSize: false, weeks: 6 },
            { tag: "dynamic", dynamicSize: true, weeks: 4 }
        ];
    }

    function test_six_weeks_reserved_unless_dynamic(data) {
        // February 2021 runs from a Monday to a Sunday: four weeks
        var calendar = make(_calendarComponent, { "value": "2021-02-10", "dynamicSize": data.dynamicSize });
        compare(named(calendar, "days").children.length - 1, 28);
        compare(named(calendar, "dayArea").height, data.weeks * calendar._cellSize);
    }

    // ---- the month shown ------------------------------------------------------------------------

    function test_shows_the_month_of_its_selection_data() {
        return [
            { tag: "single", mode: Calendar.SelectSingle, year: 2024, month: 3 },
            { tag: "multiple, first of the list", mode: Calendar.SelectMultiple, year: 2023, month: 7 },
            { tag: "span begin", mode: Calendar.SelectSpanBegin, year: 2022, month: 11 },
            { tag: "span end", mode: Calendar.SelectSpanEnd, year: 2025, month: 1 }
        ];
    }

    function test_shows_the_month_of_its_selection(data) {
        var calendar = make(_calendarComponent, {
            "mode": data.mode, "value": "2024-03-05", "values": ["2023-07-14", "2024-08-01"],
            "valueBegin": "2022-11-30", "valueEnd": "2025-01-02"
        });
        compare(calendar.year, data.year);
        compare(calendar.month, data.month);
        compare(calendar.firstDay, DateRules.isoDate(data.year, data.month, 1));
    }

    function test_arrows_cross_the_year_data() {
        return [
            { tag: "left on January", start: "2024-01-15", button: "previousMonthButton", year: 2023, month: 12,
              firstDay: "2023-12-01" },
            { tag: "right on December", start: "2023-12-15", button: "nextMonthButton", year: 2024, month: 1,
              firstDay: "2024-01-01" },
            { tag: "left on the year", start: "2024-02-15", button: "previousYearButton", year: 2023, month: 2,
              firstDay: "2023-02-01" },
            { tag: "right on the year", start: "2024-02-15", button: "nextYearButton", year: 2025, month: 2,
              firstDay: "2025-02-01" }
        ];
    }

    function test_arrows_cross_the_year(data) {
        var calendar = make(_calendarComponent, { "value": data.start });
        mouseClick(named(calendar, data.button));
        compare(calendar.year, data.year);
        compare(calendar.month, data.month);
        compare(calendar.firstDay, data.firstDay);
        compare(named(calendar, "yearLabel").text, String(data.year));
        compare(named(calendar, "monthLabel" + data.month).opacity, 1.0);
        verify(findChild(calendar, "day_" + data.firstDay) !== null);
    }

    function test_french_names() {
        var calendar = make(_calendarComponent, { "value": "2024-03-05" });
        compare(named(calendar, "monthLabel3").text, "mars");
        compare(named(calendar, "monthLabel3").opacity, 1.0);
        compare(named(calendar, "monthLabel2").opacity, 0.0);
        var weekdays = ["LUN", "MAR", "MER", "JEU", "VEN", "SAM", "DIM"];
        for (var i = 0; i < 7; ++i)
            compare(named(calendar, "weekday" + i).text, weekdays[i]);
        verify(named(calendar, "weekday0").font.bold);
        verify(!named(calendar, "monthAndYear").visible);
        calendar.showMonthAndYearButtons = false;
        compare(named(calendar, "monthAndYear").text, "mars 2024");
        verify(named(calendar, "monthAndYear").visible);
        verify(!named(calendar, "previousMonthButton").visible);
        calendar.showWeekdays = false;
        verify(!named(calendar, "weekdays").visible);
    }

    function test_month_and_year_lists() {
        var calendar = make(_calendarComponent, { "value": "2024-03-05" });
        mouseClick(named(calendar, "monthName"));
        opened(findChild(_case.Window.window.contentItem, "monthList"));
        compare(popup.title, "Choix du mois");
        verify(named(popup, "month3").selected);
        mouseClick(named(popup, "month7"));
        tryCompare(_case, "popup", null);
        compare(calendar.month, 7);
        compare(calendar.firstDay, "2024-07-01");

        mouseClick(named(calendar, "yearNum"));
        opened(findChild(_case.Window.window.contentItem, "yearList"));
        compare(popup.title, "Choix de l'année");
        compare(named(popup, "years").count, 201);
        var shown = yearTile(2024);
        verify(shown.selected);
        mouseClick(shown);
        tryCompare(_case, "popup", null);
        calendar.editYear();
        opened(findChild(_case.Window.window.contentItem, "yearList"));
        mouseClick(yearTile(2025));
        tryCompare(_case, "popup", null);
        compare(calendar.year, 2025);
        compare(calendar.firstDay, "2025-07-01");
    }

    // The year list centres the shown year once its list has laid out, a little later. Its box
    // may go first (the page closed right after the click), taking the list with it: that later
    // step then finds nothing to do, and logs nothing, however soon the box goes.
    function test_year_list_gone_with_its_box_right_after_opening_data() {
        return [
            { tag: "at once", delay: 0 },
            { tag: "after 10 ms", delay: 10 },
            { tag: "after 30 ms", delay: 30 },
            { tag: "after 50 ms", delay: 50 }
        ];
    }

    function test_year_list_gone_with_its_box_right_after_opening(data) {
        fixtures.startLogCapture();
        for (var round = 0; round < 6; ++round) {
            var calendar = make(_calendarComponent, { "value": "2024-03-05" });
            calendar.editYear();
            popup = findChild(_case.Window.window.contentItem, "yearList");
            verify(popup !== null, "year list opened");
            wait(data.delay);
            calendar.destroy();
            tryCompare(_case, "popup", null);
            // whatever the list had left for later has run by now
            wait(50);
        }
        compare(fixtures.stopLogCapture().join("\n"), "");
    }

    function test_today_is_underlined() {
        fixtures.useClient(false);
        var today = Theme.clientBase.currentDate;
        verify(today !== "");
        var calendar = make(_calendarComponent, { "value": today });
        compare(calendar.today, today);
        verify(named(day(calendar, today), "dayText").font.underline);
        var other = DateRules.dayOf(today) === 15 ? 16 : 15;
        var shown = DateRules.yearMonthOf(today);
        verify(!named(day(calendar, DateRules.isoDate(shown.year, shown.month, other)), "dayText").font.underline);
        fixtures.clearClient();
        verify(!named(day(calendar, today), "dayText").font.underline);
    }

    function test_mode_change_fades_in() {
        var calendar = make(_calendarComponent, { "value": "2024-03-05" });
        calendar.opacity = 0.5;
        calendar.mode = Calendar.SelectMultiple;
        var days = named(calendar, "dayArea");
        verify(days.opacity < 1.0);
        tryCompare(days, "opacity", 1.0, 10000);
        compare(named(calendar, "header").opacity, 1.0);
        // the calendar's own opacity is left to its user
        compare(calendar.opacity, 0.5);
    }

    // ---- one date ---------------------------------------------------------------------------

    function test_single_box_display() {
        var box = make(_singleComponent, { "mandatory": true });
        var display = named(box, "display");
        compare(display.text, "--/--/----");
        compare(display.color, Theme.fgNormal);
        compare(named(box, "underline").color, Theme.fgDanger);
        verify(named(box, "warning").visible);
        box.value = "2024-03-05";
        compare(display.text, "05/03/2024");
        compare(display.color, Theme.fgText);
        verify(!named(box, "warning").visible);
        box.format = "d MMMM yyyy";
        compare(display.text, "5 mars 2024");
        box.editable = false;
        compare(display.color, Theme.fgSoft);
        verify(!named(box, "underline").visible);
    }

    function test_single_box_popup() {
        var box = make(_singleComponent, { "value": "2024-03-05", "limitEnd": "2024-03-20" });
        spyOn(box, "edited");
        mouseClick(box);
        opened(findChild(_case.Window.window.contentItem, "datePicker"));
        compare(popup.title, "Choisir une date");
        var calendar = named(popup, "calendar");
        compare(calendar.mode, Calendar.SelectSingle);
        compare(calendar.limitEnd, "2024-03-20");
        compare(named(popup, "selection").text, "Sélection : 05/03/2024");
        var restore = named(popup, "restoreButton");
        verify(!restore.enabled);
        mouseClick(day(calendar, "2024-03-21"));
        compare(popup.picked, "2024-03-05");
        mouseClick(day(calendar, "2024-03-12"));
        compare(popup.picked, "2024-03-12");
        compare(named(popup, "selection").text, "Sélection : 12/03/2024");
        verify(restore.enabled);
        mouseClick(restore);
        compare(popup.picked, "2024-03-05");
        compare(calendar.value, "2024-03-05");
        mouseClick(day(calendar, "2024-03-14"));
        compare(box.value, "2024-03-05");
        compare(_spy.count, 0);
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(box.value, "2024-03-14");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-03-14");
    }

    function test_single_box_async_and_cancel() {
        var box = make(_singleComponent, { "value": "2024-03-05", "async": true });
        spyOn(box, "edited");
        opened(box.edit());
        var validate = named(popup, "validateButton");
        mouseClick(day(named(popup, "calendar"), "2024-03-08"));
        mouseClick(validate);
        tryCompare(_case, "popup", null);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-03-08");
        compare(box.value, "2024-03-05");

        box.value = "";
        opened(box.edit());
        compare(named(popup, "selection").text, "Sélection : --/--/----");
        verify(!named(popup, "validateButton").enabled);
        mouseClick(named(popup, "cancelButton"));
        tryCompare(_case, "popup", null);
        compare(_spy.count, 1);
    }

    // ---- a period ---------------------------------------------------------------------------

    function test_span_messages_data() {
        return [
            { tag: "nothing", begin: "", end: "", message: "Date de début non sélectionnée !" },
            { tag: "no end", begin: "2024-03-05", end: "", message: "Date de fin non sélectionnée !" },
            { tag: "no beginning", begin: "", end: "2024-03-05", message: "Date de début non sélectionnée !" },
            { tag: "end first", begin: "2024-03-20", end: "2024-03-05", message: "Date de début après la date de fin !" },
            { tag: "one day", begin: "2024-03-05", end: "2024-03-05", message: "" },
            { tag: "in order", begin: "2024-03-05", end: "2024-03-20", message: "" }
        ];
    }

    function test_span_messages(data) {
        var box = make(_spanComponent, { "valueBegin": data.begin, "valueEnd": data.end });
        opened(box.edit());
        var message = named(popup, "message");
        compare(message.text, data.message);
        compare(message.visible, data.message !== "");
        compare(message.color, Theme.bgDanger);
        compare(named(popup, "validateButton").enabled, data.message === "");
    }

    function test_span_box_display() {
        var box = make(_spanComponent, { "mandatory": true, "valueBegin": "2024-03-05" });
        compare(named(box, "labelFrom").text, "du");
        compare(named(box, "labelTo").text, "au");
        compare(named(box, "displayBegin").text, "05/03/2024");
        compare(named(box, "displayEnd").text, "--/--/----");
        compare(named(box, "displayBegin").color, Theme.fgDanger);
        compare(named(box, "underline").color, Theme.fgDanger);
        verify(named(box, "warning").visible);
        box.valueEnd = "2024-03-09";
        compare(named(box, "displayEnd").text, "09/03/2024");
        compare(named(box, "displayBegin").color, Theme.fgText);
        verify(!named(box, "warning").visible);
        box.mandatory = false;
        box.valueEnd = "";
        compare(named(box, "displayBegin").color, Theme.fgNormal);
        box.enabled = false;
        compare(box.opacity, 0.35);
    }

    function test_span_first_click_begins_second_ends() {
        var box = make(_spanComponent, { "valueBegin": "2024-03-05", "valueEnd": "2024-03-09", "titleFrom": "Arrivée" });
        spyOn(box, "edited");
        opened(box.edit());
        compare(popup.title, "Choisir une plage de dates");
        var calendar = named(popup, "calendar");
        var tabBegin = named(popup, "tabBegin");
        var tabEnd = named(popup, "tabEnd");
        compare(tabBegin.text, "Arrivée 05/03/2024");
        compare(tabEnd.text, "au 09/03/2024");
        compare(calendar.mode, Calendar.SelectSpanBegin);
        verify(tabBegin.selected);

        mouseClick(day(calendar, "2024-03-20"));
        compare(popup.pickedBegin, "2024-03-20");
        compare(calendar.mode, Calendar.SelectSpanEnd);
        verify(tabEnd.selected);
        // the end now comes before the beginning
        var validate = named(popup, "validateButton");
        verify(!validate.enabled);
        compare(named(popup, "message").text, "Date de début après la date de fin !");
        verify(day(calendar, "2024-03-20").error);

        mouseClick(day(calendar, "2024-03-12"));
        compare(popup.pickedEnd, "2024-03-12");
        compare(calendar.mode, Calendar.SelectSpanEnd);
        // still before the beginning
        verify(!validate.enabled);
        mouseClick(day(calendar, "2024-03-25"));
        compare(popup.pickedEnd, "2024-03-25");
        verify(validate.enabled);
        compare(tabEnd.text, "au 25/03/2024");
        compare(box.valueBegin, "2024-03-05");
        compare(_spy.count, 0);

        mouseClick(validate);
        tryCompare(_case, "popup", null);
        compare(box.valueBegin, "2024-03-20");
        compare(box.valueEnd, "2024-03-25");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-03-20");
        compare(_spy.signalArguments[0][1], "2024-03-25");
    }

    function test_span_tabs_restore_and_async() {
        var box = make(_spanComponent, { "valueBegin": "2024-01-05", "valueEnd": "2024-04-09", "async": true });
        spyOn(box, "edited");
        opened(box.edit());
        var calendar = named(popup, "calendar");
        compare(calendar.month, 1);
        mouseClick(named(popup, "tabEnd"));
        compare(calendar.mode, Calendar.SelectSpanEnd);
        compare(calendar.month, 4);
        mouseClick(day(calendar, "2024-04-12"));
        var restore = named(popup, "restoreButton");
        verify(restore.enabled);
        mouseClick(restore);
        compare(popup.pickedEnd, "2024-04-09");
        verify(!restore.enabled);
        mouseClick(named(popup, "tabBegin"));
        compare(calendar.mode, Calendar.SelectSpanBegin);
        compare(calendar.month, 1);
        mouseClick(day(calendar, "2024-01-08"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-01-08");
        compare(_spy.signalArguments[0][1], "2024-04-09");
        compare(box.valueBegin, "2024-01-05");
    }

    // ---- a date and a time ------------------------------------------------------------------

    function test_date_time_round_trip() {
        var box = make(_dateTimeComponent, { "value": "2024-03-05 14:30:00" });
        compare(named(box, "display").text, "05/03/2024 14:30");
        spyOn(box, "edited");
        mouseClick(box);
        opened(findChild(_case.Window.window.contentItem, "dateTimePicker"));
        compare(popup.title, "Choisir une date & heure");
        compare(popup.pickedDate, "2024-03-05");
        compare(popup.pickedTime, "14:30");
        compare(popup.picked, "2024-03-05 14:30:00");
        compare(named(popup, "tabDate").text, "Date 05/03/2024");
        compare(named(popup, "tabTime").text, "Heure 14:30");
        verify(!named(popup, "restoreButton").enabled);
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(box.value, "2024-03-05 14:30:00");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-03-05 14:30:00");
    }

    function test_date_time_display() {
        var box = make(_dateTimeComponent);
        compare(named(box, "display").text, "--/--/---- --:--");
        compare(named(box, "display").color, Theme.fgNormal);
        box.mandatory = true;
        verify(named(box, "warning").visible);
        compare(named(box, "underline").color, Theme.fgDanger);
    }

    function test_date_time_panes() {
        var box = make(_dateTimeComponent, { "value": "2024-03-05 14:30:00" });
        opened(box.edit());
        var calendar = named(popup, "calendar");
        var timePane = named(popup, "timePane");
        verify(calendar.enabled);
        compare(timePane.opacity, 0.0);
        verify(!timePane.enabled);
        mouseClick(named(popup, "tabTime"));
        verify(!calendar.enabled);
        compare(calendar.opacity, 0.0);
        calendar.mode = Calendar.SelectMultiple;
        wait(100);
        compare(calendar.opacity, 0.0);
        calendar.mode = Calendar.SelectSingle;
        verify(timePane.enabled);
        var clock = named(popup, "clock");
        compare(clock.mode, Clock.SELECT_HOURS_PM);
        compare(named(popup, "halfDayChoice").value, Clock.SELECT_HOURS_PM);
        mouseClick(named(named(popup, "halfDayChoice"), "segment0"));
        compare(clock.mode, Clock.SELECT_HOURS_AM);
        mouseClick(named(clock, "button8"));
        compare(popup.pickedTime, "08:30");
        compare(named(popup, "tabTime").text, "Heure 08:30");
        verify(!named(popup, "halfDayChoice").enabled);
        mouseClick(named(popup, "tabDate"));
        mouseClick(day(calendar, "2024-03-07"));
        compare(popup.picked, "2024-03-07 08:30:00");
        verify(named(popup, "restoreButton").enabled);
        mouseClick(named(popup, "restoreButton"));
        compare(popup.picked, "2024-03-05 14:30:00");
        compare(clock.value, "14:30");
        compare(calendar.value, "2024-03-05");
    }

    // A time with its minutes not picked yet is no time: nothing can be confirmed, so the
    // unreadable "2024-03-05 09:--:00" is never written.
    function test_date_time_needs_a_whole_time() {
        var box = make(_dateTimeComponent);
        spyOn(box, "edited");
        opened(box.edit());
        var validate = named(popup, "validateButton");
        verify(!validate.enabled);
        mouseClick(day(named(popup, "calendar"), DateRules.isoDate(named(popup, "calendar").year,
                                                                   named(popup, "calendar").month, 5)));
        verify(!validate.enabled);
        mouseClick(named(popup, "tabTime"));
        var clock = named(popup, "clock");
        mouseClick(named(clock, "button9"));
        compare(popup.pickedTime, "09:--");
        compare(popup.picked, "");
        verify(!validate.enabled);
        mouseClick(named(clock, "button3"));
        compare(popup.pickedTime, "09:15");
        verify(validate.enabled);
        mouseClick(validate);
        tryCompare(_case, "popup", null);
        compare(box.value.substring(10), " 09:15:00");
        compare(_spy.count, 1);
    }

    function test_compose_date_time_data() {
        return [
            { tag: "both", date: "2024-03-05", time: "14:30", result: "2024-03-05 14:30:00" },
            { tag: "no minutes", date: "2024-03-05", time: "09:--", result: "" },
            { tag: "no hours", date: "2024-03-05", time: "--:30", result: "" },
            { tag: "no time", date: "2024-03-05", time: "", result: "" },
            { tag: "no date", date: "", time: "14:30", result: "" }
        ];
    }

    function test_compose_date_time(data) {
        compare(DateRules.composeDateTime(data.date, data.time,
                                          data.time !== "" && data.time.indexOf("-") < 0), data.result);
    }

    // ---- year, month, day -------------------------------------------------------------------

    function test_period_of_the_choice_data() {
        return [
            { tag: "nothing", year: 0, month: 0, day: 0, begin: "", end: "" },
            { tag: "a year", year: 2024, month: 0, day: 0, begin: "2024-01-01", end: "2024-12-31" },
            { tag: "a leap February", year: 2024, month: 2, day: 0, begin: "2024-02-01", end: "2024-02-29" },
            { tag: "February", year: 2023, month: 2, day: 0, begin: "2023-02-01", end: "2023-02-28" },
            { tag: "a day", year: 2024, month: 2, day: 10, begin: "2024-02-10", end: "2024-02-10" }
        ];
    }

    function test_period_of_the_choice(data) {
        var period = DateRules.periodOf(data.year, data.month, data.day);
        compare(period.begin, data.begin);
        compare(period.end, data.end);
    }

    function test_year_then_month_then_day() {
        var box = make(_ymdComponent);
        compare(named(named(box, "yearChoice"), "text").text, "année");
        verify(!named(box, "monthChoice").enabled);
        verify(!named(box, "dayChoice").enabled);
        verify(!named(box, "clearButton").enabled);

        mouseClick(named(box, "yearChoice"));
        opened(findChild(_case.Window.window.contentItem, "yearList"));
        mouseClick(yearTile(2024));
        tryCompare(_case, "popup", null);
        compare(box.valueBegin, "2024-01-01");
        compare(box.valueEnd, "2024-12-31");
        verify(named(box, "monthChoice").enabled);
        verify(!named(box, "dayChoice").enabled);

        mouseClick(named(box, "monthChoice"));
        opened(findChild(_case.Window.window.contentItem, "monthList"));
        mouseClick(named(popup, "month2"));
        tryCompare(_case, "popup", null);
        compare(box.valueBegin, "2024-02-01");
        compare(box.valueEnd, "2024-02-29");
        compare(named(named(box, "monthChoice"), "text").text, "février");

        mouseClick(named(box, "dayChoice"));
        opened(findChild(_case.Window.window.contentItem, "dayPicker"));
        var calendar = named(popup, "calendar");
        compare(calendar.year, 2024);
        compare(calendar.month, 2);
        verify(!named(calendar, "previousMonthButton").visible);
        compare(named(calendar, "monthAndYear").text, "février 2024");
        verify(!named(popup, "validateButton").enabled);
        mouseClick(day(calendar, "2024-02-10"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(box.day, 10);
        compare(box.valueBegin, "2024-02-10");
        compare(box.valueEnd, "2024-02-10");
        compare(named(named(box, "dayChoice"), "text").text, "samedi 10");

        // another year starts the month and the day again
        box.editYear();
        opened(findChild(_case.Window.window.contentItem, "yearList"));
        mouseClick(yearTile(2025));
        tryCompare(_case, "popup", null);
        compare(box.month, 0);
        compare(box.day, 0);
        compare(box.valueBegin, "2025-01-01");
        compare(box.valueEnd, "2025-12-31");

        mouseClick(named(box, "clearButton"));
        compare(box.year, 0);
        compare(box.valueBegin, "");
        compare(box.valueEnd, "");
    }
}
