.pragma library

// Rules of the charts and the figures table, kept free of items so that each can be checked with
// plain values. Cells are addressed as in the table of figures: x the column, y the row, data rows
// and value columns from 1; (-1, -1) is no cell.

var LIST = 0;
var BARS = 1;
var PIES = 2;

// The colour of a bar series: the first two are the theme's, any further one is plain magenta.
function seriesColor(series, first, second) {
    if (series === 0)
        return first;
    if (series === 1)
        return second;
    return "magenta";
}

// Hue, saturation and lightness of a slice among `count`; the lightness alternates so that
// neighbours stay apart.
function sliceHsl(index, count) {
    var hue = count > 0 ? index / count : 0;
    return [hue, 1.0, (index % 2 === 1) ? 0.65 : 0.35];
}

// The dot of data row `row` in a table of `rowCount` rows (header included) has its slice's colour.
function rowDotHsl(row, rowCount) {
    return sliceHsl(row - 1, rowCount - 1);
}

// Where a ring sits in its cell: two rings or more meet in the middle, a single one is centred.
var RING_CENTRE = 0;
var RING_RIGHT = 1;
var RING_LEFT = 2;

function ringPlacement(index, charts) {
    if (charts <= 1)
        return RING_CENTRE;
    return index === 0 ? RING_RIGHT : RING_LEFT;
}

// The side of a ring's square in a cell: the smaller side less a margin on both sides, never
// negative.
function ringSide(width, height, margin) {
    return Math.max(0, Math.min(width, height) - 2 * margin);
}

// A bar's height: the line at least, then its share of the chart area as it grows in.
function barHeight(value, areaHeight, lineWidth, factor) {
    var share = Number(value);
    if (!isFinite(share))
        share = 0;
    return lineWidth + Math.max(0, areaHeight) * share * factor;
}

function _number(value) {
    return typeof value === "number";
}

// At most twenty decimals, none below zero: a rule the formatter can always follow.
function _decimals(resolution) {
    var decimals = Math.floor(Number(resolution));
    if (!isFinite(decimals) || decimals < 0)
        return 0;
    return Math.min(decimals, 20);
}

// The text of a cell: numbers of the two value columns with their decimals and unit, other
// numbers not shown, texts unchanged, yes/no in words.
function cellText(value, column, resolution1, unit1, resolution2, unit2) {
    if (_number(value)) {
        if (column === 1)
            return (value.toFixed(_decimals(resolution1)) + " " + (unit1 || "")).trim();
        if (column === 2)
            return (value.toFixed(_decimals(resolution2)) + " " + (unit2 || "")).trim();
        return "";
    }
    if (typeof value === "boolean")
        return value ? "oui" : "non";
    if (value === undefined || value === null)
        return "";
    return String(value);
}

// Numbers are aligned on the right, everything else on the left.
function isRightAligned(value) {
    return _number(value);
}

// "1." before the label of the first data row when the rows are numbered.
function rowNumber(column, row, numbered, tableLength) {
    return (numbered && column === 0 && isDataRow(row, tableLength)) ? row + "." : "";
}

// The rows shown: the table, then its total row when there is one.
function shownRows(csvModel, totalize, sumsModel) {
    var rows = [];
    var table = csvModel || [];
    for (var i = 0; i < table.length; ++i)
        rows.push(table[i] || []);
    if (totalize)
        rows.push(sumsModel || []);
    return rows;
}

// Only data rows answer the mouse: neither the header (row 0) nor the total row after them.
function isDataRow(row, tableLength) {
    return row >= 1 && row < tableLength;
}

function samePoint(a, x, y) {
    return !!a && a.x === x && a.y === y;
}

// A cell is highlighted while hovered, when designated, and a label cell also for its row.
function isCellHighlighted(column, row, hovered, highlighted) {
    if (samePoint(hovered, column, row) || samePoint(highlighted, column, row))
        return true;
    return column === 0 && !!highlighted && highlighted.y === row && row >= 1;
}

// The dot before a cell: for pies, the slice colour on the labels of the data rows; for bars, the
// series colours on the header of the two value columns; no dot otherwise.
var DOT_NONE = 0;
var DOT_SLICE = 1;
var DOT_SERIES = 2;

function dotKind(graphType, column, row, tableLength) {
    if (graphType === PIES && column === 0 && isDataRow(row, tableLength))
        return DOT_SLICE;
    if (graphType === BARS && row === 0 && (column === 1 || column === 2))
        return DOT_SERIES;
    return DOT_NONE;
}
