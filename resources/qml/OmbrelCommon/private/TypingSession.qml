import QtQml 2.15
import QtQuick 2.15
import QtQuick.Window 2.15

// The user's edit of one column through a box, and the keys that make it.
//
// What the box writes (typed key by key, stepped, picked) is held by the column (its `setTyping`)
// until the record's edit is committed: a load, reset or clear of the column (the answer to the
// form's save, "Annuler", a reload) ends it by itself. Until then the lists that show the row keep
// it where it was, so that no row moves from under a box or a pointer in use, wherever the focus
// goes: as in Qt's views, an open editor never moves to another record. A box hidden or turned
// read-only ends the edit of the column it shows, and the row is placed by it. A box that goes
// leaves the edit to the record: a view that makes its delegates again (a filter changed, a
// delegate scrolled out) must not move the rows under the others.
//
// The keys stay with the record the box showed when it took them, also while they are away and
// come back by themselves (the window left for another one, the box disabled, its focus scope
// left while it keeps its focus there) or with a pop-up that hands them back: a box whose column
// is switched under it (the row it shows now lists another record, or the column's record watch
// tells `switched`: another record loaded into its object, a new record given a key but by its
// creation's answer, a key set by code) gives the keys up, at once or when the pop-up hands them
// back, and a write into another column than that one is refused, so that a key never reaches a
// record the user did not pick. Keys away whose editor loses its focus within its scope are held
// no more: the next click or Tab gives them for the record shown then.
QtObject {
    id: _self

    // The column the box shows (a value wrapper), or null.
    property QtObject column: null
    // The box's editor: the item that takes the keys, and takes edits while shown and editable.
    property Item input: null

    // Whether the box takes edits.
    readonly property bool open: input !== null && input.visible && input.editable

    // The box holds the keys: it has them, or they are away (`_keysAway`) and come back to it by
    // themselves (the window taken back, the box enabled again) or with a pop-up that hands them
    // back.
    property bool _keysHeld: false
    property bool _keysAway: false
    // The column shown when the box took the keys.
    property QtObject _keysColumn: null

    // Call before the box writes `written` (the column it is about to write, as the box reads it
    // at that moment): false when the write must not happen, the keys being another record's.
    function begin(written) {
        // keys the box had before it was told (it was made with them)
        if (_hasKeys() && !_keysHeld)
            _keysCame();
        if (_hasKeys() && written !== _keysColumn) {
            _giveUpKeys();
            return false;
        }
        // a box that takes no edits writes a whole value: placed at once
        if (written)
            written.setTyping(open);
        return true;
    }

    function _hasKeys() {
        return input !== null && input.activeFocus;
    }

    // The keys leave the box: its editor loses the focus within its scope, the editor's own
    // inner focus kept, so that a click or Tab gives it the keys again as before.
    function _giveUpKeys() {
        _releaseKeys();
        if (input)
            input.focus = false;
    }

    function _releaseKeys() {
        _keysHeld = false;
        _keysAway = false;
        _keysColumn = null;
    }

    // Keys that leave while the editor keeps its focus (the window left for another, the box
    // disabled, its focus scope left) come back to it by themselves; keys taken by a pop-up that
    // hands them back to this box when it goes are the box's too. Anywhere else, the user took
    // them elsewhere.
    function _keysLeft() {
        _keysAway = input.focus;
        for (var item = input.Window.activeFocusItem; item && !_keysAway; item = item.parent)
            _keysAway = typeof item.givesKeysBackTo === "function" && item.givesKeysBackTo(input);
        if (!_keysAway)
            _releaseKeys();
    }

    // Keys back from another window or a pop-up find the record they left, or are given up. (Keys
    // that such a pop-up handed elsewhere meet the same rule when the user takes them back.)
    function _keysCame() {
        var back = _keysHeld && _keysAway;
        _keysAway = false;
        // a hidden box takes no keys
        if (!input.visible || (back && _keysColumn !== column)) {
            _giveUpKeys();
            return;
        }
        _keysHeld = true;
        _keysColumn = column;
    }

    // Hidden or turned read-only: the edit of the column shown then is ended once the event at
    // hand is handled, since the change may come from inside a list's own notification, and
    // ending the edit announces the row to it.
    property QtObject _closedOn: null
    property Timer _later: Timer {
        interval: 0
        onTriggered: {
            if (!_self.open && _self._closedOn)
                _self._closedOn.setTyping(false);
            _self._closedOn = null;
        }
    }

    // Watched by a handler rather than a binding: the box may give the keys up while it is told
    // that it has them.
    property Connections _keys: Connections {
        target: _self.input
        function onActiveFocusChanged() {
            if (_self._hasKeys())
                _self._keysCame();
            else if (_self._keysHeld)
                _self._keysLeft();
        }
        // Keys away whose editor loses its focus within its scope (another box of the form
        // clicked, the focus given elsewhere) no longer come back to it by themselves: the next
        // click or Tab gives it the keys afresh. A pop-up that holds them may still hand them back.
        function onFocusChanged() {
            if (_self._keysAway && !_self.input.focus)
                _self._keysLeft();
        }
    }
    // Keys that would come back by themselves are given up at once (the editor's focus goes);
    // a pop-up's, when it hands them back, the editor included.
    onColumnChanged: _columnSwitched()
    function _columnSwitched() {
        if (_hasKeys()) {
            _giveUpKeys();
            return;
        }
        _keysColumn = null;
        if (_keysAway && input.focus)
            input.focus = false;
    }
    // Another record loaded into the column's own object (a form turned to another record, a key
    // set by code) switches the column as much as another object would.
    property Connections _record: Connections {
        target: _self._keysHeld && _self.column && typeof _self.column.recordWatch === "function"
                ? _self.column.recordWatch() : null
        function onSwitched() { _self._columnSwitched(); }
    }
    onOpenChanged: {
        if (open)
            return;
        if (_hasKeys() || _keysHeld)
            _giveUpKeys();
        _closedOn = column;
        _later.restart();
    }
}
