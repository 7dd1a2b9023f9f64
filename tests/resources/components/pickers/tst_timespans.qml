import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/timerules.js" as TimeRules

// The time-span components: the periods a begin and an end must fall in, the popup with its two
// clocks (moving on to the end, flashing the periods), the field that opens it, a span shown or
// edited in place, and a day's spans under their availability word.
TestCase {
    id: _case
    name: "TimeSpans"
    when: windowShown
    width: 1200
    height: 1000

    Component {
        id: _pickerComponent
        TimeSpanPicker {
            x: 10
            y: 10
            availableTimeSpansBegin: [["08:00", "12:00"]]
            availableTimeSpansEnd: [["08:00", "12:00"]]
        }
    }
    Component {
        id: _popupComponent
        PopupTimeSpan {
            availableTimeSpansBegin: [["08:00", "12:00"]]
            availableTimeSpansEnd: [["08:00", "12:00"]]
        }
    }
    Component {
        id: _timespanComponent
        Timespan {}
    }
    Component {
        id: _blockComponent
        TimespanBlock { x: 10; y: 10; width: 700 }
    }
    Component {
        id: _dayComponent
        DayTimespanBlocks { x: 10; y: 10; width: 400 }
    }
    Component {
        id: _listComponent
        TimespanList {}
    }
    Component {
        id: _extraComponent
        Rectangle { objectName: "extra"; implicitWidth: 40; implicitHeight: 20 }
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

    function openPopup(properties) {
        popup = _popupComponent.createObject(_case.Window.window.contentItem, properties || {});
        verify(popup !== null);
        waitForRendering(popup);
        return popup;
    }

    function span(begin, end, title) {
        var created = createTemporaryObject(_timespanComponent, _case,
                                            { "beginTime": begin, "endTime": end, "title": title || "" });
        verify(created !== null);
        return created;
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
        fixtures.clearClient();
    }

    // ---- the rules --------------------------------------------------------------------------

    function test_periods_data() {
        return [
            { tag: "noon is the last minute", value: "12:00", mandatory: false, accepted: true },
            { tag: "one minute past noon", value: "12:01", mandatory: false, accepted: false },
            { tag: "eight o'clock", value: "08:00", mandatory: false, accepted: true },
            { tag: "7:30 compares as text", value: "7:30", mandatory: false, accepted: false },
            { tag: "empty", value: "", mandatory: false, accepted: true },
            { tag: "empty and mandatory", value: "", mandatory: true, accepted: false }
        ];
    }

    function test_periods(data) {
        var picker = make(_pickerComponent, { "mandatory": data.mandatory, "valueBegin": data.value });
        compare(picker.validateTimeSpans(data.value, [["08:00", "12:00"]]), data.accepted);
        compare(picker.errorBegin, !data.accepted);
        compare(picker.errorEnd, data.mandatory);
        compare(picker.error, !data.accepted || data.mandatory);
        compare(named(picker, "warningBegin").visible, !data.accepted);
        compare(named(picker, "underline").color, picker.error ? Theme.fgDanger : Theme.fgNormal);
        var popupHere = make(_popupComponent, { "mandatory": data.mandatory, "valueBegin": data.value });
        compare(popupHere.validateTimeSpans(data.value, [["08:00", "12:00"]]), data.accepted);
        compare(popupHere.errorBegin, !data.accepted);
    }

    function test_step_after_edit_data() {
        return [
            { tag: "hours of the begin", mode: TimeRules.SPAN_BEGIN, minutes: false, error: false, step: TimeRules.STEP_STAY },
            { tag: "minutes of a right begin", mode: TimeRules.SPAN_BEGIN, minutes: true, error: false, step: TimeRules.STEP_TO_END },
            { tag: "minutes of a wrong begin", mode: TimeRules.SPAN_BEGIN, minutes: true, error: true, step: TimeRules.STEP_FLASH },
            { tag: "minutes of a right end", mode: TimeRules.SPAN_END, minutes: true, error: false, step: TimeRules.STEP_STAY },
            { tag: "minutes of a wrong end", mode: TimeRules.SPAN_END, minutes: true, error: true, step: TimeRules.STEP_FLASH },
            { tag: "hours of a wrong end", mode: TimeRules.SPAN_END, minutes: false, error: true, step: TimeRules.STEP_STAY }
        ];
    }

    function test_step_after_edit(data) {
        compare(TimeRules.stepAfterEdit(data.mode, data.minutes, data.error), data.step);
    }

    function test_texts() {
        compare(TimeRules.spanTabText("Début", "08:00", "--:--"), "Début 08:00");
        compare(TimeRules.spanTabText("Fin", "", "--:--"), "Fin --:--");
        compare(TimeRules.spanText("08:00", "12:00"), "08:00 \u279C 12:00");
        verify(TimeRules.isClockInError("09:--", [["00:00", "23:59"]], false));
        verify(!TimeRules.isClockInError("", [["00:00", "23:59"]], false));
    }

    // ---- the field ----------------------------------------------------------------------------

    function test_display() {
        var picker = make(_pickerComponent, { "valueBegin": "08:30" });
        compare(named(picker, "prefixBegin").text, "de");
        compare(named(picker, "prefixEnd").text, "à");
        compare(named(picker, "displayBegin").text, "08:30");
        compare(named(picker, "displayBegin").color, Theme.fgText);
        compare(named(picker, "displayEnd").text, "--:--");
        compare(named(picker, "displayEnd").color, Theme.fgNormal);
        verify(named(picker, "gap").visible);
        compare(picker.titleBegin, "de");
        compare(picker.titleEnd, "à");
        picker.prefixEnd = "";
        verify(!named(picker, "gap").visible);
        verify(!named(picker, "prefixEnd").visible);
        picker.editable = false;
        compare(named(picker, "displayBegin").color, Theme.fgSoft);
        verify(!named(picker, "underline").visible);
        verify(!named(picker, "background").visible);
        mouseClick(picker);
        compare(findChild(_case.Window.window.contentItem, "timeSpanPicker"), null);
        picker.enabled = false;
        compare(picker.opacity, 0.35);
    }

    function test_field_opens_the_popup_data() {
        return [
            { tag: "takes the values", async: false },
            { tag: "async only announces", async: true }
        ];
    }

    function test_field_opens_the_popup(data) {
        var picker = make(_pickerComponent, { "valueBegin": "08:00", "valueEnd": "10:00", "async": data.async,
                                              "titleBegin": "Début", "titleEnd": "Fin" });
        spyOn(picker, "edited");
        mouseClick(picker);
        popup = findChild(_case.Window.window.contentItem, "timeSpanPicker");
        verify(popup !== null);
        waitForRendering(popup);
        compare(popup.title, "Choisir une plage horaire");
        compare(popup.mode, popup.modeSelectBegin);
        compare(popup.valueBegin, "08:00");
        compare(popup.valueEnd, "10:00");
        compare(named(popup, "tabBegin").text, "Début 08:00");
        compare(named(popup, "tabEnd").text, "Fin 10:00");
        compare(named(popup, "spansBegin").text, "de 08:00 à 12:00");

        // 09:15 for the begin, then 11:30 for the end
        var clockBegin = named(popup, "clockBegin");
        mouseClick(named(clockBegin, "button9"));
        compare(popup.mode, popup.modeSelectBegin);
        mouseClick(named(clockBegin, "button3"));
        compare(popup.valueBegin, "09:15");
        compare(popup.mode, popup.modeSelectEnd);
        var clockEnd = named(popup, "clockEnd");
        mouseClick(named(clockEnd, "button11"));
        mouseClick(named(clockEnd, "button6"));
        compare(popup.valueEnd, "11:30");
        compare(popup.mode, popup.modeSelectEnd);
        compare(picker.valueBegin, "08:00");

        mouseClick(named(popup, "validateButton"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "09:15");
        compare(_spy.signalArguments[0][1], "11:30");
        compare(picker.valueBegin, data.async ? "08:00" : "09:15");
        compare(picker.valueEnd, data.async ? "10:00" : "11:30");
        tryCompare(_case, "popup", null);
    }

    function test_cancel_changes_nothing() {
        var picker = make(_pickerComponent, { "valueBegin": "08:00", "valueEnd": "10:00" });
        spyOn(picker, "edited");
        popup = picker.edit();
        waitForRendering(popup);
        mouseClick(named(named(popup, "clockBegin"), "button9"));
        mouseClick(named(popup, "cancelButton"));
        tryCompare(_case, "popup", null);
        compare(picker.valueBegin, "08:00");
        compare(_spy.count, 0);
    }

    // ---- the popup ----------------------------------------------------------------------------

    function test_wrong_begin_flashes_and_stays() {
        openPopup({ "valueBegin": "", "valueEnd": "" });
        var clock = named(popup, "clockBegin");
        var spans = named(popup, "spansBegin");
        compare(spans.color, Theme.bgSuccess);
        mouseClick(named(clock, "button1"));
        compare(popup.valueBegin, "01:--");
        compare(spans.opacity, 1.0);
        mouseClick(named(clock, "button0"));
        compare(popup.valueBegin, "01:00");
        verify(popup.errorBegin);
        compare(spans.color, Theme.bgDanger);
        verify(spans.opacity < 1.0, "flashing");
        compare(popup.mode, popup.modeSelectBegin);
        verify(named(popup, "warningBegin").visible);
        verify(!named(popup, "validateButton").enabled);
        // three flashes of 350 ms, run to their end
        tryCompare(spans, "opacity", 1.0, 10000);
        compare(popup.mode, popup.modeSelectBegin);
    }

    function test_wrong_end_flashes() {
        openPopup({ "valueBegin": "09:00", "valueEnd": "", "mode": 2 });
        compare(popup.mode, popup.modeSelectEnd);
        var clock = named(popup, "clockEnd");
        clock.mode = Clock.SELECT_MINUTES;
        mouseClick(named(clock, "button1"));
        compare(popup.valueEnd, "--:05");
        verify(named(popup, "spansEnd").opacity < 1.0, "flashing");
        compare(popup.mode, popup.modeSelectEnd);
    }

    function test_only_the_current_clock_shows() {
        openPopup({ "valueBegin": "09:00", "valueEnd": "15:00" });
        var begin = named(popup, "columnBegin");
        var end = named(popup, "columnEnd");
        verify(begin.enabled);
        compare(begin.opacity, 1.0);
        verify(!end.enabled);
        compare(end.opacity, 0.0);
        verify(named(named(popup, "tabBegin"), "warningBegin") !== null);
        verify(named(popup, "tabBegin").selected);

        // the end tab shows the end clock on the dial of its own half-day
        var clockEnd = named(popup, "clockEnd");
        clockEnd.mode = Clock.SELECT_MINUTES;
        mouseClick(named(popup, "tabEnd"));
        compare(popup.mode, popup.modeSelectEnd);
        compare(clockEnd.mode, Clock.SELECT_HOURS_PM);
        verify(end.enabled);
        compare(end.opacity, 1.0);
        compare(begin.opacity, 0.0);
        verify(named(popup, "halfDayEnd").enabled);
        verify(named(popup, "tabEnd").selected);
        mouseClick(named(popup, "tabBegin"));
        compare(named(popup, "clockBegin").mode, Clock.SELECT_HOURS_AM);
    }

    function test_extra_column_shows_with_children() {
        openPopup();
        var extra = named(popup, "extraColumn");
        verify(!extra.visible);
        var child = _extraComponent.createObject(extra);
        verify(child !== null);
        verify(extra.visible);
        child.destroy();
    }

    function test_span_font_follows_the_kind_of_application() {
        fixtures.useClient(true);
        openPopup();
        compare(popup.fontSizeSpans, Math.round(Theme.fontM * 1.0));
        fixtures.clearClient();
        compare(popup.fontSizeSpans, Math.round(Theme.fontM * 1.2));
    }

    // ---- one span -------------------------------------------------------------------------------

    function test_block_read_only_data() {
        return [
            { tag: "without title", showTitle: false, size: Theme.fontM },
            { tag: "with title", showTitle: true, size: Theme.fontS }
        ];
    }

    function test_block_read_only(data) {
        var block = make(_blockComponent, { "timespan": span("08:00", "12:00", "Matinée"), "showTitle": data.showTitle });
        var label = named(block, "spanLabel");
        compare(label.text, "08:00 \u279C 12:00");
        verify(label.font.bold);
        compare(label.font.pixelSize, data.size);
        compare(named(block, "titleLabel").visible, data.showTitle);
        compare(named(block, "titleLabel").text, "(Matinée)");
        compare(named(block, "titleLabel").font.pixelSize, Theme.fontXS);
        verify(!named(block, "editor").visible);
    }

    function test_block_edits_its_span() {
        var timespan = span("08:00", "12:00", "Matinée");
        var block = make(_blockComponent, { "timespan": timespan, "editable": true, "showTitle": true });
        var picker = named(block, "picker");
        verify(named(block, "editor").visible);
        compare(picker.valueBegin, "08:00");
        compare(picker.valueEnd, "12:00");
        compare(picker.prefixBegin, "entre");
        compare(picker.prefixEnd, "et");
        compare(picker.titleBegin, "Début");
        compare(picker.titleEnd, "Fin");
        compare(picker.background, Qt.rgba(0, 0, 0, 0));

        // a pick goes into the span, and the span's later changes reach the picker
        popup = picker.edit();
        waitForRendering(popup);
        mouseClick(named(named(popup, "clockBegin"), "button9"));
        mouseClick(named(named(popup, "clockBegin"), "button0"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(timespan.beginTime, "09:00");
        compare(timespan.endTime, "12:00");
        timespan.endTime = "11:00";
        compare(picker.valueEnd, "11:00");
        timespan.beginTime = "10:00";
        compare(picker.valueBegin, "10:00");

        var titleBox = named(block, "titleBox");
        compare(titleBox.value, "Matinée");
        compare(titleBox.limit, 20);
        compare(titleBox.placeholder, "Libellé (ex: 'Matinée')");
        verify(titleBox.font.bold);
        titleBox.forceActiveFocus();
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_S);
        compare(timespan.title, "Matinées");

        spyOn(block, "deleteClicked");
        mouseClick(named(block, "deleteButton"));
        compare(_spy.count, 1);
    }

    function test_block_focuses_an_empty_title_data() {
        return [
            { tag: "empty title", title: "", focused: true },
            { tag: "a title", title: "Soir", focused: false }
        ];
    }

    function test_block_focuses_an_empty_title(data) {
        var block = make(_blockComponent, { "timespan": span("18:00", "20:00", data.title), "editable": true,
                                            "showTitle": true });
        compare(named(block, "titleBox").activeFocus, data.focused);
    }

    // ---- a day ----------------------------------------------------------------------------------

    function test_empty_day_is_unavailable() {
        var day = make(_dayComponent);
        compare(day.labelStatus.text, "indisponible");
        compare(day.labelStatus.color, Theme.fgDanger);
        verify(day.labelStatus.font.bold);
        verify(!day.labelStatus.available);
    }

    function test_day_with_spans() {
        var wrapper = fixtures.loadedWrapper("ArrayWrapper", [["14:00", "18:00", "Après-midi"], ["08:00", "12:00", "Matin"]]);
        verify(wrapper !== null);
        var list = createTemporaryObject(_listComponent, _case, { "timespansField": wrapper });
        verify(list !== null);
        compare(list.timespans.length, 2);
        var day = make(_dayComponent, { "timespans": list.timespans, "showTitles": true });
        compare(day.labelStatus.text, "disponible");
        compare(day.labelStatus.color, Theme.fgSuccess);
        // the list puts its spans in order on the next turn of the event loop
        tryCompare(named(day, "block0").timespan, "beginTime", "08:00");
        verify(named(day, "block0").showTitle);
        compare(named(named(day, "block1"), "spanLabel").text, "14:00 \u279C 18:00");
    }
}
