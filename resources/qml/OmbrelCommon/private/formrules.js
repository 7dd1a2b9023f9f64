.pragma library

// Rules of the form field boxes, kept free of items so that each can be checked with plain values.

// ---- alternative values ---------------------------------------------------------------------------

function _oldText(wrapper) {
    return (wrapper && wrapper.oldValue !== undefined && wrapper.oldValue !== null) ? String(wrapper.oldValue) : "";
}

// The saved values decide, never the ones being edited. A missing wrapper reads as the neutral value.
function mustShowAltStr(editable, wrapper, wrapperAlt) {
    var alt = _oldText(wrapperAlt);
    if (alt.trim() === "")
        return false;
    return editable || alt.toLowerCase() !== _oldText(wrapper).toLowerCase();
}

function _oldNumber(wrapper, neutral) {
    return (wrapper && typeof wrapper.oldValue === "number") ? wrapper.oldValue : neutral;
}

function mustShowAltEnum(editable, wrapper, wrapperAlt) {
    var alt = _oldNumber(wrapperAlt, -1);
    if (alt === -1)
        return false;
    return editable || alt !== _oldNumber(wrapper, -1);
}

function mustShowAltVal(editable, wrapper, wrapperAlt) {
    var alt = _oldNumber(wrapperAlt, 0);
    if (alt === 0)
        return false;
    return editable || alt !== _oldNumber(wrapper, 0);
}

// ---- SMS counter ----------------------------------------------------------------------------------

// Length of the stop mention that the sending side appends to the message.
var smsStopNoticeLength = 11;

// { count, limit, parts } of a message: a single message holds up to 159 characters, and from
// 160 on the text is cut into parts of 153.
function smsCount(text, stopNotice) {
    var count = String(text === undefined || text === null ? "" : text).length + (stopNotice ? smsStopNoticeLength : 0);
    var parts = count < 160 ? 1 : Math.ceil(count / 153);
    return { "count": count, "limit": parts === 1 ? 160 : parts * 153, "parts": parts };
}

// ---- phone numbers --------------------------------------------------------------------------------

// What can be dialled: the digits and plus signs, in order.
function phoneCanonized(text) {
    return String(text === undefined || text === null ? "" : text).replace(/[^0-9+]/g, "");
}

// The number as stored, trimmed, with a leading international "00" written "+": "0033 6…" names
// France just as "+33 6…" does, and must not be taken for a national number starting with 0.
function phoneInternational(number) {
    var text = String(number === undefined || number === null ? "" : number).trim();
    return text.indexOf("00") === 0 ? "+" + text.substring(2) : text;
}

// The dialling prefix that `number` really begins with, given the prefix of the country guessed
// for it; "" when the guess is not the number's own prefix. A prefix set apart by a blank near the
// start is the number's prefix as a whole: when it is not the guessed one (an unknown prefix, for
// which the guess falls back to a default country), nothing may be cut.
function phoneOwnPrefix(number, guessedPrefix) {
    if (!guessedPrefix || number.indexOf(guessedPrefix) !== 0)
        return "";
    var blank = number.indexOf(" ");
    if (blank >= 2 && blank <= 5 && blank !== guessedPrefix.length)
        return "";
    return guessedPrefix;
}

// The number once the user picked the country whose prefix is `prefix`. `current` is the number as
// stored, `ownPrefix` the prefix its international form (phoneInternational) really begins with
// ("" when none is known). Returns null when the number must stay as it is.
function phoneWithCountry(current, prefix, ownPrefix) {
    var text = phoneInternational(current);
    if (text === "")
        return prefix;
    if (text.charAt(0) === "+") {
        if (!ownPrefix)
            return null;
        var rest = text.substring(ownPrefix.length).trim();
        return prefix === "" ? rest : prefix + " " + rest;
    }
    if (prefix === "")
        return null;
    return prefix + " " + (text.charAt(0) === "0" ? text.substring(1) : text);
}

// ---- map ------------------------------------------------------------------------------------------

var mapSearchAddress = "https://www.openstreetmap.org/search";

// The parts of an address joined by single blanks, empty parts left out.
function mapQuery(parts) {
    var kept = [];
    for (var i = 0; i < parts.length; ++i) {
        var part = String(parts[i] === undefined || parts[i] === null ? "" : parts[i]).trim();
        if (part !== "")
            kept.push(part);
    }
    return kept.join(" ");
}

// One fixed address of the map service; the address text only ever becomes one encoded query value.
function mapUrl(query) {
    return mapSearchAddress + "?query=" + encodeURIComponent(query);
}

// The label of the entry whose value is `value` in a list of { value, label } entries; "" when
// none has it.
function entryLabel(model, value) {
    if (!model)
        return "";
    for (var i = 0; i < model.length; ++i) {
        var entry = model[i];
        if (entry && entry.value === value)
            return entry.label ? String(entry.label) : "";
    }
    return "";
}

// ---- taxes ----------------------------------------------------------------------------------------

// The row of the entry at `index` among the entries shown: hidden ones before it take no row.
function shownRow(shownFlags, index) {
    var row = 0;
    for (var i = 0; i < index && i < shownFlags.length; ++i) {
        if (shownFlags[i])
            ++row;
    }
    return row;
}

function shownCount(shownFlags) {
    return shownRow(shownFlags, shownFlags.length);
}
