.pragma library

// Geometry shared by the components, kept free of items so that every rule can be checked with
// plain numbers. Every division is guarded: a zero or non-finite divisor gives the neutral result
// instead of NaN or Infinity reaching a binding.

function finiteOr(value, fallback) {
    return (typeof value === "number" && isFinite(value)) ? value : fallback;
}

function clamp(value, low, high) {
    return Math.max(low, Math.min(high, value));
}

// Bottom margin that keeps a pop-up frame above the on-screen keyboard. A keyboard whose top sits
// at 0 is taken for a bogus rectangle (some platforms report one before the first layout).
function popupKeyboardMargin(keyboardVisible, keyboardTop, windowHeight) {
    if (!keyboardVisible || !isFinite(keyboardTop) || !isFinite(windowHeight))
        return 0;
    return (keyboardTop > 0 && keyboardTop < windowHeight) ? windowHeight - keyboardTop : 0;
}

// The floating dialog trusts a keyboard top of 0 as well; a negative top is read as 0 so the
// margin never exceeds the window.
function dialogKeyboardMargin(keyboardVisible, keyboardTop, windowHeight) {
    if (!keyboardVisible || !isFinite(keyboardTop) || !isFinite(windowHeight))
        return 0;
    return keyboardTop < windowHeight ? windowHeight - Math.max(0, keyboardTop) : 0;
}

// ---- image preview: zoom and pan ----------------------------------------------------------------

// Zoom at which the whole image fits the area; 1 while either size is still unknown.
function imageFitZoom(areaWidth, areaHeight, imageWidth, imageHeight) {
    if (!(imageWidth > 0) || !(imageHeight > 0) || !(areaWidth > 0) || !(areaHeight > 0))
        return 1.0;
    return Math.min(areaWidth / imageWidth, areaHeight / imageHeight);
}

function imageMinZoom(fitZoom) {
    return Math.min(1.0, fitZoom);
}

function imageMaxZoom(fitZoom) {
    return Math.max(3.0, fitZoom);
}

function imageClampZoom(zoom, fitZoom) {
    return clamp(finiteOr(zoom, fitZoom), imageMinZoom(fitZoom), imageMaxZoom(fitZoom));
}

// How far the centre of the zoomed image may move from the centre of the area along one axis.
function imageOffsetLimit(imageSize, zoom, areaSize) {
    return (imageSize * zoom) / 2 - areaSize / 2;
}

// An offset is only possible along an axis where the zoomed image is larger than the area.
function imageClampOffset(offset, imageSize, zoom, areaSize) {
    if (!(imageSize * zoom > areaSize))
        return 0;
    var limit = imageOffsetLimit(imageSize, zoom, areaSize);
    return Math.round(clamp(finiteOr(offset, 0), -limit, limit));
}

// Zooms to `targetZoom` about the area point (px, py) so that the image point under it stays put
// (as far as the offset bounds allow). `state` holds areaWidth, areaHeight, imageWidth,
// imageHeight, zoom, offsetX and offsetY; the result holds zoom, offsetX and offsetY.
function imageZoomAt(state, px, py, targetZoom) {
    var fit = imageFitZoom(state.areaWidth, state.areaHeight, state.imageWidth, state.imageHeight);
    var oldZoom = state.zoom > 0 ? state.zoom : fit;
    var newZoom = imageClampZoom(targetZoom, fit);
    // image coordinates (from the image centre) of the point, before and after the zoom change
    var beforeX = (px - state.areaWidth / 2 - state.offsetX) / oldZoom;
    var beforeY = (py - state.areaHeight / 2 - state.offsetY) / oldZoom;
    var afterX = (px - state.areaWidth / 2 - state.offsetX) / newZoom;
    var afterY = (py - state.areaHeight / 2 - state.offsetY) / newZoom;
    return {
        "zoom": newZoom,
        "offsetX": imageClampOffset(state.offsetX + (afterX - beforeX) * newZoom, state.imageWidth, newZoom, state.areaWidth),
        "offsetY": imageClampOffset(state.offsetY + (afterY - beforeY) * newZoom, state.imageHeight, newZoom, state.areaHeight)
    };
}

// One standard wheel notch (120) changes the zoom by a tenth of itself.
function imageWheelZoom(zoom, angleDelta) {
    return zoom + zoom * (finiteOr(angleDelta, 0) / 1200);
}

// Position bar of one axis: { shown, length, position }.
function imagePositionBar(areaSize, imageSize, zoom, offset, minLength) {
    var zoomed = imageSize * zoom;
    var length = zoomed > 0 ? Math.max(areaSize * areaSize / zoomed, minLength) : areaSize;
    var shown = length < areaSize;
    var limit = imageOffsetLimit(imageSize, zoom, areaSize);
    var room = areaSize - length;
    var position = (shown && limit > 0) ? room - room * (offset + limit) / (2 * limit) : 0;
    return { "shown": shown, "length": length, "position": position };
}

// ---- scrolling ----------------------------------------------------------------------------------

// Handle length of a scroll bar: proportional to the visible share, never below 64 px at zoom 1.
function scrollHandleLength(barLength, viewLength, contentLength, zoomRatio) {
    var minimum = 64 * finiteOr(zoomRatio, 1);
    if (!(contentLength > 0))
        return Math.max(minimum, barLength);
    return Math.max(minimum, barLength * viewLength / contentLength);
}

// Handle position for a scroll position measured from the start of the content.
function scrollHandlePosition(barLength, handleLength, contentPosition, contentLength, viewLength) {
    var range = contentLength - viewLength;
    if (!(range > 0))
        return 0;
    var room = barLength - handleLength;
    return clamp(room * finiteOr(contentPosition, 0) / range, Math.min(0, room), Math.max(0, room));
}

// contentY that brings the middle of an item (top at itemY in content coordinates) to the middle
// of the view, within the scroll range.
function centeredContentY(itemY, itemHeight, viewHeight, contentHeight) {
    var range = contentHeight - viewHeight;
    if (!(range > 0))
        return 0;
    var mid = itemY + itemHeight / 2;
    return clamp(finiteOr(mid - viewHeight / 2, 0), 0, range);
}

// Edge of the watermark icon shown over an empty scrolling area.
function watermarkSize(viewWidth, viewHeight, spaceL, spaceS, placeholderHeight, placeholderShown, zoomRatio) {
    var ideal = Math.min(viewWidth - 2 * spaceL,
                         viewHeight - 2 * spaceL - (placeholderShown ? placeholderHeight - spaceS : 0));
    return Math.min(Math.max(Math.floor(finiteOr(ideal, 0) * 0.65), spaceL), finiteOr(zoomRatio, 1) * 135);
}

// ---- gauge and number box -----------------------------------------------------------------------

// Width of the filled part of a gauge; nothing below the minimum, full at and above the maximum.
function jaugeFillWidth(width, value, valueMin, valueMax) {
    if (valueMin === valueMax || !isFinite(valueMax - valueMin))
        return 0;
    var fill = width * (value - valueMin) / (valueMax - valueMin);
    return clamp(finiteOr(fill, 0), 0, width);
}

// Digits kept when a number box shows a number; toFixed throws outside 0..100.
function boundedDecimals(decimals) {
    return clamp(Math.floor(finiteOr(decimals, 0)), 0, 20);
}

// The text of a number when the box is not being edited.
function fixedText(value, decimals) {
    return finiteOr(value, 0).toFixed(boundedDecimals(decimals));
}

// The sample whose width a number box asks for: "-00000.00" with the defaults.
function numberSample(signed, digits, decimals) {
    var sample = signed ? "-" : "";
    var whole = Math.max(0, Math.floor(finiteOr(digits, 0)));
    var fraction = boundedDecimals(decimals);
    for (var i = 0; i < whole; ++i)
        sample += "0";
    if (fraction !== 0) {
        sample += ".";
        for (var j = 0; j < fraction; ++j)
            sample += "0";
    }
    return sample;
}

// The range of an integer column: beyond it a number would wrap around when stored.
var intLowest = -2147483648;
var intHighest = 2147483647;

// The value a tab or segment stands for: its "value", or 0 when the entry has none.
function entryValue(entry) {
    return (entry && entry.value !== undefined && entry.value !== null) ? entry.value : 0;
}
