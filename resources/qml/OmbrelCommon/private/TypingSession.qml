import QtQml 2.15

// Tells a column that its box is typing in it, key by key (its `setTyping`), from the first typed
// value until the box loses the keys, turns to another column or goes: the lists that show the
// row then keep it under the box until the typing ends, instead of moving it at each key.
// A value written while the box does not have the keys (a bound that changes) is a whole value:
// begin() then ends the typing, and lists place the row by the value at once.
QtObject {
    id: _self

    // The column the box writes (a value wrapper), or null.
    property QtObject column: null
    // Whether the box has the keys (its input's active focus).
    property bool typing: false

    // The column told, kept apart from `column`: the box may turn to another one while it types.
    property QtObject _told: null

    // Call before writing a value in `column`.
    function begin() {
        if (_told !== column || !typing)
            end();
        if (column && typing) {
            column.setTyping(true);
            _told = column;
        }
    }

    function end() {
        var told = _told;
        _told = null;
        if (told)
            told.setTyping(false);
    }

    // Left or turned to another column: ended once the event at hand is handled. The change may
    // come from inside a list's own notification (the row under the box moved or went), and ending
    // the typing announces the row to that list again.
    function _endIfLeft() {
        if (!typing || _told !== column)
            end();
    }

    // Goes with the session: nothing is left to run on a box that is gone.
    property Timer _later: Timer {
        interval: 0
        onTriggered: _self._endIfLeft()
    }

    onTypingChanged: {
        if (!typing)
            _later.restart();
    }
    onColumnChanged: _later.restart()
    Component.onDestruction: end()
}
