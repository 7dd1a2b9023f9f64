import QtQuick 2.15

// The pop-up a box opens on its window, one at a time. The pop-up writes what it picks into the
// box, so it must not outlive the box's right to that value, which belongs to one record: it
// closes with the box, when the box stops being editable, when the box shows the value of another
// column or record (`source`), when the value it was opened on (`value`) changes from outside, and
// when the record behind a column of `source` is loaded, reset or switched, whatever the values
// (another record loaded into the same object may hold the same value, or both the default): a
// pick made for one record must never be written into another. A box that is not editable opens
// none, even when asked from code.
QtObject {
    id: _self

    property bool editable: true
    // What the shown value belongs to: a column (a value wrapper), the columns of a period in an
    // array, or an object of the box's owner. Of the columns, the slot also follows the record.
    property var source: null
    // The value the pop-up edits, as the box shows it; a plain value (text or number), compared
    // with the one the pop-up was opened on.
    property var value
    property Item popup: null

    property var _openedOn
    property bool _writing: false
    // The record watches of the columns of `source` (WrapperDef.recordWatch), heard while a
    // pop-up is open.
    property var _watches: []

    function open(window, component, properties) {
        close();
        if (!window || !editable)
            return null;
        _openedOn = value;
        popup = component.createObject(window.contentItem, properties || {});
        if (popup)
            _watchRecords();
        return popup;
    }

    function close() {
        _forgetRecords();
        if (popup)
            popup.hide();
        popup = null;
    }

    // Runs the pop-up's own write into the box, and whatever the box's owner does in answer to
    // it: the value it changes is the pick, not a change from outside.
    function write(writer) {
        _writing = true;
        try {
            writer();
        } finally {
            _writing = false;
        }
        _openedOn = value;
    }

    function _watchRecords() {
        var columns = Array.isArray(source) ? source : [source];
        var watches = [];
        for (var i = 0; i < columns.length; ++i) {
            var column = columns[i];
            if (!column || typeof column.recordWatch !== "function")
                continue;
            var watch = column.recordWatch();
            watch.reloaded.connect(_self._recordReloaded);
            watches.push(watch);
        }
        _watches = watches;
    }

    function _forgetRecords() {
        var watches = _watches;
        _watches = [];
        for (var i = 0; i < watches.length; ++i) {
            // a watch goes with its column, which may be gone already
            if (watches[i] && watches[i].reloaded)
                watches[i].reloaded.disconnect(_self._recordReloaded);
        }
    }

    function _recordReloaded() {
        if (popup && !_writing)
            close();
    }

    onEditableChanged: {
        if (!editable)
            close();
    }
    onSourceChanged: close()
    // gone by its own buttons
    onPopupChanged: {
        if (!popup)
            _forgetRecords();
    }
    onValueChanged: {
        if (popup && !_writing && value !== _openedOn)
            close();
    }
    Component.onDestruction: close()
}
