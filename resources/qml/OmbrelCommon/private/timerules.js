.pragma library

// Rules of the clock and the time picker, kept free of items so that each can be checked with plain
// values. Times of day cross the components as "hh:mm" texts and compare as texts.

// The clock's modes, as `Clock.Modes` numbers them.
var UNKNOWN = 0;
var SELECT_HOURS_AM = 1;
var SELECT_HOURS_PM = 2;
var SELECT_MINUTES = 3;

function _text(value) {
    return (value === undefined || value === null) ? "" : String(value);
}

// Two digits, or -1 for anything else ("--" of a part not picked yet, "9:" of a short text).
function _twoDigitsNumber(part) {
    return /^[0-9][0-9]$/.test(part) ? parseInt(part, 10) : -1;
}

// Only a five-character text holds the two parts; any other length gives -1 for both.
function hoursOf(value) {
    var text = _text(value);
    return text.length === 5 ? _twoDigitsNumber(text.substring(0, 2)) : -1;
}

function minutesOf(value) {
    var text = _text(value);
    return text.length === 5 ? _twoDigitsNumber(text.substring(3, 5)) : -1;
}

// "--" for a part not picked, a leading zero under 10.
function twoDigits(number) {
    if (number < 0)
        return "--";
    return number < 10 ? "0" + number : String(number);
}

function composeTime(hours, minutes) {
    return twoDigits(hours) + ":" + twoDigits(minutes);
}

// Empty, or both parts picked and within a day.
function isValidTime(value) {
    var text = _text(value);
    if (text === "")
        return true;
    var hours = hoursOf(text);
    var minutes = minutesOf(text);
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

// The hour dial that matches the hours: an hour mode follows the half-day of `hours`; the
// minutes mode is left alone.
function halfDayMode(mode, hours) {
    if (mode === SELECT_HOURS_AM && hours >= 12)
        return SELECT_HOURS_PM;
    if (mode === SELECT_HOURS_PM && hours < 12)
        return SELECT_HOURS_AM;
    return mode;
}

// The hour dial for clicking on the hours in the centre.
function hourModeFor(hours) {
    return hours < 12 ? SELECT_HOURS_AM : SELECT_HOURS_PM;
}

function isHourMode(mode) {
    return mode === SELECT_HOURS_AM || mode === SELECT_HOURS_PM;
}

// What the dial's button at `position` (0 at the top, then clockwise) stands for in `mode`.
function buttonValue(mode, position) {
    if (mode === SELECT_HOURS_PM)
        return position + 12;
    if (mode === SELECT_MINUTES)
        return position * 5;
    return position;
}

// The button showing the current choice of the dial.
function isButtonCurrent(mode, position, hours, minutes) {
    if (isHourMode(mode))
        return buttonValue(mode, position) === hours;
    if (mode === SELECT_MINUTES)
        return buttonValue(mode, position) === minutes;
    return false;
}

// The new value after a click on the dial's button at `position`: an hour keeps the minutes, a
// minute keeps the hours.
function valueAfterClick(mode, position, hours, minutes) {
    if (isHourMode(mode))
        return composeTime(buttonValue(mode, position), minutes);
    return composeTime(hours, buttonValue(mode, position));
}

// A value within one of the [from, to] periods, ends included; an empty value is valid unless the
// field is mandatory.
function validateTimeSpans(value, timespans, mandatory) {
    var text = _text(value);
    if (text === "")
        return !mandatory;
    var spans = timespans || [];
    for (var i = 0; i < spans.length; ++i) {
        var span = spans[i];
        if (span && span.length >= 2 && String(span[0]) <= text && text <= String(span[1]))
            return true;
    }
    return false;
}

// One "de 08:00 à 12:00" line per period.
function timeSpansText(timespans) {
    var spans = timespans || [];
    var lines = [];
    for (var i = 0; i < spans.length; ++i) {
        var span = spans[i];
        if (span && span.length >= 2)
            lines.push("de %1 à %2".replace("%1", String(span[0])).replace("%2", String(span[1])));
    }
    return lines.join("\n");
}

// ---- time spans: a begin and an end picked on two clocks ------------------------------------------

// The span popup's two clocks.
var SPAN_BEGIN = 1;
var SPAN_END = 2;

// A clock of the span popup is in error when its text is no time or falls outside its periods.
function isClockInError(value, timespans, mandatory) {
    return !isValidTime(value) || !validateTimeSpans(value, timespans, mandatory);
}

// What the span popup does after a clock edit: only an edit of the minutes ends a pick. A wrong
// time flashes the periods; a right begin time moves on to the end clock.
var STEP_STAY = 0;
var STEP_FLASH = 1;
var STEP_TO_END = 2;

function stepAfterEdit(spanMode, editedMinutes, inError) {
    if (!editedMinutes)
        return STEP_STAY;
    if (inError)
        return STEP_FLASH;
    return spanMode === SPAN_BEGIN ? STEP_TO_END : STEP_STAY;
}

// A tab of the span popup: its title and its time, or the placeholder while there is none.
function spanTabText(title, value, placeholder) {
    var text = _text(value);
    return _text(title) + " " + (text !== "" ? text : _text(placeholder));
}

// A read-only span: "08:00 ➜ 12:00".
function spanText(begin, end) {
    return _text(begin) + " \u279C " + _text(end);
}
