import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/timerules.js" as TimeRules

// The clock and the time picker: how a time text is read and written, the half-day dials, what a
// click on the dial does, the periods a picked time must fall in, and what the picker's popup
// announces to its owner.
TestCase {
    id: _case
    name: "TimePickers"
    when: windowShown
    width: 1200
    height: 1000

    Component {
        id: _clockComponent
        Clock { x: 10; y: 10 }
    }
    Component {
        id: _pickerComponent
        TimePicker {
            x: 10
            y: 10
            availableTimeSpans: [["08:00", "12:00"], ["14:00", "18:00"]]
        }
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

    function open(picker) {
        popup = picker.edit();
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

    // ---- the clock's text rules --------------------------------------------------------------

    function test_clock_reads_five_characters_data() {
        return [
            { tag: "14:05", value: "14:05", hh: 14, mm: 5, valid: true },
            { tag: "9:05 is too short", value: "9:05", hh: -1, mm: -1, valid: false },
            { tag: "09:-- has no minutes", value: "09:--", hh: 9, mm: -1, valid: false },
            { tag: "--:30 has no hours", value: "--:30", hh: -1, mm: 30, valid: false },
            { tag: "empty", value: "", hh: -1, mm: -1, valid: true },
            { tag: "24:00", value: "24:00", hh: 24, mm: 0, valid: false },
            { tag: "09:60", value: "09:60", hh: 9, mm: 60, valid: false },
            { tag: "with seconds", value: "09:05:00", hh: -1, mm: -1, valid: false },
            { tag: "letters", value: "ab:cd", hh: -1, mm: -1, valid: false }
        ];
    }

    function test_clock_reads_five_characters(data) {
        var clock = make(_clockComponent, { "value": data.value });
        compare(clock.hh, data.hh);
        compare(clock.mm, data.mm);
        compare(clock.valid, data.valid);
        compare(clock.error, !data.valid);
        compare(named(clock, "underline").color, data.valid ? Theme.fgSoft : Theme.bgDanger);
    }

    function test_two_digits_data() {
        return [
            { tag: "missing", hours: -1, minutes: -1, text: "--:--" },
            { tag: "hour only", hours: 9, minutes: -1, text: "09:--" },
            { tag: "leading zero", hours: 7, minutes: 5, text: "07:05" },
            { tag: "as they are", hours: 14, minutes: 30, text: "14:30" }
        ];
    }

    function test_two_digits(data) {
        compare(TimeRules.composeTime(data.hours, data.minutes), data.text);
    }

    // ---- the dials -----------------------------------------------------------------------------

    function test_afternoon_dial_follows_the_hours() {
        var clock = make(_clockComponent, { "value": "14:05" });
        compare(clock.mode, Clock.SELECT_HOURS_PM);
        var two = named(clock, "button2");
        compare(two.value, "14");
        verify(!two.flat);
        for (var i = 0; i < 12; ++i) {
            if (i !== 2)
                verify(named(clock, "button" + i).flat, "button " + i + " flat");
        }
        clock.value = "09:05";
        compare(clock.mode, Clock.SELECT_HOURS_AM);
        compare(named(clock, "button9").value, "9");
        verify(!named(clock, "button9").flat);
    }

    function test_minutes_dial_keeps_its_mode() {
        var clock = make(_clockComponent, { "value": "09:15", "mode": Clock.SELECT_MINUTES });
        clock.value = "15:15";
        compare(clock.mode, Clock.SELECT_MINUTES);
        compare(named(clock, "button3").value, "15");
        verify(!named(clock, "button3").flat);
        verify(named(clock, "button2").flat);
    }

    function test_hour_click_moves_to_the_minutes() {
        var clock = make(_clockComponent);
        spyOn(clock, "edited");
        compare(clock.mode, Clock.SELECT_HOURS_AM);
        mouseClick(named(clock, "button9"));
        compare(clock.value, "09:--");
        compare(clock.hh, 9);
        compare(clock.mm, -1);
        verify(!clock.valid);
        compare(named(clock, "underline").color, Theme.bgDanger);
        compare(clock.mode, Clock.SELECT_MINUTES);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "09:--");
        compare(named(clock, "minutesLabel").color, Theme.fgSelected);
        compare(named(clock, "hoursLabel").color, Theme.fgText);

        mouseClick(named(clock, "button6"));
        compare(clock.value, "09:30");
        verify(clock.valid);
        compare(named(clock, "underline").color, Theme.fgSoft);
        compare(clock.mode, Clock.SELECT_MINUTES);
        compare(_spy.count, 2);
        compare(_spy.signalArguments[1][0], "09:30");
    }

    function test_afternoon_hour_keeps_the_minutes() {
        var clock = make(_clockComponent, { "value": "09:30" });
        clock.mode = Clock.SELECT_HOURS_PM;
        mouseClick(named(clock, "button3"));
        compare(clock.value, "15:30");
        compare(clock.mode, Clock.SELECT_MINUTES);
    }

    function test_centre_figures_switch_the_dial() {
        var clock = make(_clockComponent, { "value": "16:20", "mode": Clock.SELECT_MINUTES });
        mouseClick(named(clock, "hoursLabel"));
        compare(clock.mode, Clock.SELECT_HOURS_PM);
        mouseClick(named(clock, "minutesLabel"));
        compare(clock.mode, Clock.SELECT_MINUTES);
        clock.value = "08:20";
        mouseClick(named(clock, "hoursLabel"));
        compare(clock.mode, Clock.SELECT_HOURS_AM);
    }

    function test_clear_button() {
        var clock = make(_clockComponent, { "value": "10:45", "label": "Arrivée" });
        compare(named(clock, "caption").text, "Arrivée");
        var clear = named(clock, "clearButton");
        verify(clear.enabled);
        spyOn(clock, "edited");
        mouseClick(clear);
        compare(clock.value, "");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "");
        verify(!clear.enabled);
        compare(named(clock, "hoursLabel").text, "--");
    }

    function test_sizes_follow_the_kind_of_application_data() {
        return [
            { tag: "no client", client: "none", size: 485, numbers: 1.6 },
            { tag: "desktop", client: "desktop", size: 485, numbers: 1.6 },
            { tag: "phone", client: "phone", size: 315, numbers: 1.2 }
        ];
    }

    function test_sizes_follow_the_kind_of_application(data) {
        if (data.client !== "none")
            fixtures.useClient(data.client === "phone");
        var clock = make(_clockComponent);
        compare(clock.mobile, data.client === "phone");
        compare(clock.clockSize, Math.round(data.size * Theme.zoomRatio));
        compare(clock.width, clock.clockSize);
        compare(clock.fontSizeNumbers, Math.round(Theme.fontL * data.numbers));
    }

    // ---- the time picker -----------------------------------------------------------------------

    function test_periods_data() {
        return [
            { tag: "13:00 between the periods", value: "13:00", mandatory: false, valid: false },
            { tag: "14:00 opens the afternoon", value: "14:00", mandatory: false, valid: true },
            { tag: "12:00 closes the morning", value: "12:00", mandatory: false, valid: true },
            { tag: "12:01 after the morning", value: "12:01", mandatory: false, valid: false },
            { tag: "7:30 is no time", value: "7:30", mandatory: false, valid: false },
            { tag: "empty", value: "", mandatory: false, valid: true },
            { tag: "empty and mandatory", value: "", mandatory: true, valid: false }
        ];
    }

    function test_periods(data) {
        var picker = make(_pickerComponent, { "value": data.value, "mandatory": data.mandatory });
        compare(picker.validateTimeSpans(data.value, picker.availableTimeSpans), data.valid);
        compare(picker.error, !data.valid);
        compare(named(picker, "underline").color, data.valid ? Theme.fgNormal : Theme.fgDanger);
        compare(named(picker, "warning").visible, data.mandatory && data.value === "");
    }

    function test_display() {
        var picker = make(_pickerComponent);
        var display = named(picker, "display");
        compare(display.text, "--:--");
        compare(display.color, Theme.fgNormal);
        picker.value = "09:15";
        compare(display.text, "09:15");
        compare(display.color, Theme.fgText);
        picker.editable = false;
        compare(display.color, Theme.fgSoft);
        verify(!named(picker, "underline").visible);
        mouseClick(picker);
        compare(findChild(_case.Window.window.contentItem, "timePicker"), null);
    }

    function test_popup_refuses_a_time_between_the_periods() {
        var picker = make(_pickerComponent, { "value": "09:00" });
        spyOn(picker, "edited");
        mouseClick(picker);
        popup = findChild(_case.Window.window.contentItem, "timePicker");
        verify(popup !== null);
        waitForRendering(popup);
        compare(popup.title, "Choisir une heure");
        var clock = named(popup, "clock");
        var spans = named(popup, "timeSpans");
        var validate = named(popup, "validateButton");
        compare(spans.text, "de 08:00 à 12:00\nde 14:00 à 18:00");
        compare(clock.value, "09:00");
        verify(validate.enabled);
        compare(spans.color, Theme.fgSuccess);

        // the afternoon dial, then 1 pm: 13:00
        var halfDay = named(popup, "halfDayChoice");
        verify(halfDay.enabled);
        compare(halfDay.value, Clock.SELECT_HOURS_AM);
        mouseClick(named(halfDay, "segment1"));
        compare(clock.mode, Clock.SELECT_HOURS_PM);
        compare(halfDay.value, Clock.SELECT_HOURS_PM);
        mouseClick(named(clock, "button1"));
        compare(clock.value, "13:00");
        compare(popup.picked, "13:00");
        verify(!halfDay.enabled);
        verify(clock.error);
        verify(!validate.enabled);
        compare(spans.color, Theme.fgDanger);
        verify(named(popup, "restoreButton").enabled);

        // back to the afternoon dial: 2 pm
        mouseClick(named(clock, "hoursLabel"));
        compare(clock.mode, Clock.SELECT_HOURS_PM);
        verify(halfDay.enabled);
        mouseClick(named(clock, "button2"));
        compare(popup.picked, "14:00");
        verify(!clock.error);
        verify(validate.enabled);
        compare(spans.color, Theme.fgSuccess);
        compare(picker.value, "09:00");
        compare(_spy.count, 0);

        mouseClick(validate);
        compare(picker.value, "14:00");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "14:00");
        tryCompare(_case, "popup", null);
    }

    function test_restore_and_cancel() {
        var picker = make(_pickerComponent, { "value": "10:00" });
        spyOn(picker, "edited");
        open(picker);
        var clock = named(popup, "clock");
        var restore = named(popup, "restoreButton");
        verify(!restore.enabled);
        mouseClick(named(clock, "button11"));
        compare(popup.picked, "11:00");
        verify(restore.enabled);
        mouseClick(restore);
        compare(popup.picked, "10:00");
        compare(clock.value, "10:00");
        verify(!restore.enabled);
        mouseClick(named(clock, "button8"));
        mouseClick(named(popup, "cancelButton"));
        tryCompare(_case, "popup", null);
        compare(picker.value, "10:00");
        compare(_spy.count, 0);
    }

    function test_async_only_announces() {
        var picker = make(_pickerComponent, { "value": "10:00", "async": true });
        spyOn(picker, "edited");
        open(picker);
        mouseClick(named(named(popup, "clock"), "button9"));
        mouseClick(named(named(popup, "clock"), "button3"));
        compare(popup.picked, "09:15");
        mouseClick(named(popup, "validateButton"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "09:15");
        compare(picker.value, "10:00");
    }

    function test_mandatory_popup_refuses_empty() {
        var picker = make(_pickerComponent, { "mandatory": true });
        open(picker);
        var validate = named(popup, "validateButton");
        verify(!validate.enabled);
        mouseClick(named(named(popup, "clock"), "button9"));
        // 09:-- is not a time yet
        verify(!validate.enabled);
        mouseClick(named(named(popup, "clock"), "button0"));
        verify(validate.enabled);
        mouseClick(named(named(popup, "clock"), "clearButton"));
        verify(!validate.enabled);
    }

    function test_minutes_out_of_the_periods_flash() {
        var picker = make(_pickerComponent, { "value": "12:00" });
        open(picker);
        var clock = named(popup, "clock");
        var spans = named(popup, "timeSpans");
        clock.mode = Clock.SELECT_MINUTES;
        mouseClick(named(clock, "button1"));
        compare(popup.picked, "12:05");
        verify(spans.opacity < 1.0, "flashing");
        tryCompare(spans, "opacity", 1.0, 10000);
    }

    function test_span_font_follows_the_kind_of_application() {
        fixtures.useClient(true);
        var picker = make(_pickerComponent);
        compare(picker.fontSizeSpans, Math.round(Theme.fontM * 1.0));
        fixtures.clearClient();
        compare(picker.fontSizeSpans, Math.round(Theme.fontM * 1.2));
    }
}
