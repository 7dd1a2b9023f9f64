import QtQuick 2.15

// The pop-up a box opens on its window, one at a time. The pop-up writes what it picks into the
// box, so it must not outlive the box's right to that value: it closes with the box, when the box
// stops being editable, when the box shows the value of another column or record (`source`), and
// when the value it was opened on (`value`) changes from outside, as when another record is loaded
// into the same object: a pick made for one must never be written into the other. A box that is
// not editable opens none, even when asked from code.
QtObject {
    property bool editable: true
    property var source: null
    // The value the pop-up edits, as the box shows it; a plain value (text or number), compared
    // with the one the pop-up was opened on.
    property var value
    property Item popup: null

    property var _openedOn
    property bool _writing: false

    function open(window, component, properties) {
        close();
        if (!window || !editable)
            return null;
        _openedOn = value;
        popup = component.createObject(window.contentItem, properties || {});
        return popup;
    }

    function close() {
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

    onEditableChanged: {
        if (!editable)
            close();
    }
    onSourceChanged: close()
    onValueChanged: {
        if (popup && !_writing && value !== _openedOn)
            close();
    }
    Component.onDestruction: close()
}
