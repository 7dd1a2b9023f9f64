.pragma library

// Rules of the calendar and the date boxes, kept free of items so that each can be checked with
// plain values. Days cross the components as "yyyy-MM-dd" texts and compare as texts; date-times
// as "yyyy-MM-dd hh:mm:ss".

// The calendar's selection modes, as `Calendar.Modes` numbers them.
var SelectSingle = 1;
var SelectMultiple = 2;
var SelectSpanBegin = 3;
var SelectSpanEnd = 4;

function _text(value) {
    return (value === undefined || value === null) ? "" : String(value);
}

function _pad(number, width) {
    var text = String(number);
    while (text.length < width)
        text = "0" + text;
    return text;
}

function isoDate(year, month, day) {
    return _pad(year, 4) + "-" + _pad(month, 2) + "-" + _pad(day, 2);
}

function _contains(list, date) {
    if (!list)
        return false;
    for (var i = 0; i < list.length; ++i) {
        if (_text(list[i]) === date)
            return true;
    }
    return false;
}

// Within the limits (an empty limit is none) and not blocked.
function isDateIntoLimits(date, limitBegin, limitEnd, blockedDays) {
    var day = _text(date);
    var begin = _text(limitBegin);
    var end = _text(limitEnd);
    return (begin === "" || day >= begin) && (end === "" || day <= end) && !_contains(blockedDays, day);
}

function _inSpan(day, begin, end) {
    return day === end || (begin !== "" && end !== "" && begin <= day && day <= end);
}

// The selection of a calendar as one object: { mode, value, values, valueBegin, valueEnd }.
function isSelected(selection, date) {
    var day = _text(date);
    switch (selection.mode) {
    case SelectSingle: return day === _text(selection.value);
    case SelectMultiple: return _contains(selection.values, day);
    case SelectSpanBegin: return day === _text(selection.valueBegin);
    case SelectSpanEnd: return day === _text(selection.valueEnd);
    }
    return false;
}

function isHighlighted(selection, date) {
    var day = _text(date);
    var begin = _text(selection.valueBegin);
    var end = _text(selection.valueEnd);
    switch (selection.mode) {
    case SelectSingle: return day === _text(selection.value);
    case SelectMultiple: return _contains(selection.values, day);
    case SelectSpanBegin: return _inSpan(day, begin, end);
    case SelectSpanEnd: return day === begin || (begin !== "" && end !== "" && begin <= day && day <= end);
    }
    return false;
}

// A period whose end comes before its beginning.
function isSpanInError(mode, valueBegin, valueEnd) {
    if (mode !== SelectSpanBegin && mode !== SelectSpanEnd)
        return false;
    var begin = _text(valueBegin);
    var end = _text(valueEnd);
    return begin !== "" && end !== "" && end < begin;
}

// What a click on `date` selects: the day, or in SelectMultiple the list with the day taken out
// when present, else added at the end.
function clickResult(mode, date, values) {
    var day = _text(date);
    if (mode !== SelectMultiple)
        return day;
    var list = [];
    var found = false;
    var current = values || [];
    for (var i = 0; i < current.length; ++i) {
        if (_text(current[i]) === day)
            found = true;
        else
            list.push(current[i]);
    }
    if (!found)
        list.push(day);
    return list;
}

// The day whose month a calendar shows first in `mode`.
function shownDay(selection) {
    switch (selection.mode) {
    case SelectSingle: return _text(selection.value);
    case SelectMultiple: return (selection.values && selection.values.length > 0) ? _text(selection.values[0]) : "";
    case SelectSpanBegin: return _text(selection.valueBegin);
    case SelectSpanEnd: return _text(selection.valueEnd);
    }
    return "";
}

// { year, month } of a "yyyy-MM-dd" text; null when it holds none.
function yearMonthOf(date) {
    var match = /^([0-9]{4})-([0-9]{2})-[0-9]{2}/.exec(_text(date));
    if (!match)
        return null;
    var month = parseInt(match[2], 10);
    if (month < 1 || month > 12)
        return null;
    return { "year": parseInt(match[1], 10), "month": month };
}

function dayOf(date) {
    var match = /^[0-9]{4}-[0-9]{2}-([0-9]{2})/.exec(_text(date));
    return match ? parseInt(match[1], 10) : 0;
}

function previousMonth(year, month) {
    return month <= 1 ? { "year": year - 1, "month": 12 } : { "year": year, "month": month - 1 };
}

function nextMonth(year, month) {
    return month >= 12 ? { "year": year + 1, "month": 1 } : { "year": year, "month": month + 1 };
}

function daysInMonth(year, month) {
    // Day 0 of the next month is the last day of this one.
    return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

// The day that gives a month its name: the 15th of that month in 2000.
function monthNameDay(month) {
    return isoDate(2000, month, 15);
}

// Monday to Sunday, for the weekday names.
function weekdayDay(index) {
    return isoDate(2020, 6, index + 1);
}

// The first three characters of a weekday's name, upper case.
function weekdayLabel(name) {
    var text = _text(name);
    return text === "" ? "---" : text.substring(0, 3).toUpperCase();
}

// The period of a year, a month of it, or one day of that month; 0 is "not chosen".
function periodOf(year, month, day) {
    if (!(year > 0))
        return { "begin": "", "end": "" };
    if (!(month >= 1 && month <= 12))
        return { "begin": isoDate(year, 1, 1), "end": isoDate(year, 12, 31) };
    if (!(day >= 1))
        return { "begin": isoDate(year, month, 1), "end": isoDate(year, month, daysInMonth(year, month)) };
    var single = isoDate(year, month, day);
    return { "begin": single, "end": single };
}

// ---- periods and date-times of the boxes ---------------------------------------------------------

// What keeps a period from being confirmed, or "" when it can be.
function spanMessage(valueBegin, valueEnd) {
    var begin = _text(valueBegin);
    var end = _text(valueEnd);
    if (begin === "")
        return "Date de début non sélectionnée !";
    if (end === "")
        return "Date de fin non sélectionnée !";
    if (begin > end)
        return "Date de début après la date de fin !";
    return "";
}

function isSpanComplete(valueBegin, valueEnd) {
    return spanMessage(valueBegin, valueEnd) === "";
}

function datePart(dateTime) {
    return _text(dateTime).substring(0, 10);
}

// The "hh:mm" of a date-time: its characters 11 to 15.
function timePart(dateTime) {
    return _text(dateTime).substring(11, 16);
}

// "yyyy-MM-dd hh:mm:00" of a day and a time, or "" while either is missing. A time counts only
// with both its parts picked ("09:--" is none yet), so no unreadable date-time is ever written.
function composeDateTime(date, time, timeValid) {
    var day = _text(date);
    var hours = _text(time);
    if (day === "" || hours === "" || !timeValid)
        return "";
    return day + " " + hours + ":00";
}

// A day cell's opacity: the month's own days fade when they cannot be picked; the filler days of
// the neighbouring months vanish altogether when they are not to be shown, keeping their cells.
function dayOpacity(enabled, showExtraDays, usable) {
    if (enabled)
        return 1.0;
    return (showExtraDays || usable) ? 0.35 : 0.0;
}

// The years a year list offers, and where the list starts so that `year` sits in its middle.
var firstListedYear = 1900;
var lastListedYear = 2100;
