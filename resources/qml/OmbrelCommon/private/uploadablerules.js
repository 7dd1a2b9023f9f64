.pragma library

// Rules of the image slots, kept free of items so that each can be checked with plain values.

// A slot belongs to an object: without its slug there is nothing to show or to send. With one,
// it shows when it can offer something: an upload, its own picture or the fallback.
function slotVisible(slug, editable, miniData, fallback) {
    return slug !== "" && (editable || miniData !== "" || fallback !== "");
}

// The cached small picture, else the fallback image.
function slotSource(miniData, fallback) {
    return (miniData !== "" ? miniData : fallback);
}

// What the pointer offers over the slot: "add" a picture, "delete" it, "zoom" on the large one,
// or "" for nothing.
function slotAction(editable, miniData, fullData) {
    if (editable)
        return (miniData !== "" ? "delete" : "add");
    return (fullData !== "" ? "zoom" : "");
}

// The opacity of the highlight behind the add icon.
function highlightOpacity(pressed) {
    return (pressed ? 0.65 : 0.35);
}

// The growing shape of a long press, from `progress` 0 to 1: the disc scales from half to full
// size, the bar widens from the left edge across the whole width.
function holdDiscScale(progress) {
    return 0.5 + 0.5 * progress;
}

function holdBarWidth(progress, width) {
    return Math.max(0, Math.min(1, progress)) * width;
}
