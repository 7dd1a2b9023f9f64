import QtQuick 2.15
import QtQuick.Window 2.15

// What the pop-ups and dialogs share. While one is open nothing behind it can be reached: it
// swallows every pointer event and every key its own inputs leave but Back, and Tab and Backtab go
// round its own inputs only (the window's tab chain would lead to a box behind the veil). It takes
// the keyboard when it opens, since its `focus: true` is dropped when the window already has a
// focus item, and hands it back when it goes (hidden or destroyed) to whatever held it before.
FocusScope {
    id: _self
    anchors.fill: parent
    focus: true

    property alias veilColor: _veil.color

    // What had the keyboard when the surface opened; reads null once that item is gone.
    property Item _focusBefore: null

    function hide() {
        _giveFocusBack();
        _self.destroy();
    }

    // Whether the keyboard goes back to `item` (or an item inside it) when the surface goes: a box
    // whose keys are here keeps them for the record it showed (private/TypingSession.qml).
    function givesKeysBackTo(item) {
        for (var it = _focusBefore; it; it = it.parent) {
            if (it === item)
                return true;
        }
        return false;
    }

    function _owns(item) {
        for (var it = item; it; it = it.parent) {
            if (it === _self)
                return true;
        }
        return false;
    }

    function _giveFocusBack() {
        var current = _self.Window.activeFocusItem;
        // the keyboard may have been handed elsewhere meanwhile (a box focused by a handler, a
        // surface opened on top): it stays there
        if (_focusBefore && (!current || current === _self.Window.contentItem || _owns(current)))
            _focusBefore.forceActiveFocus();
        _focusBefore = null;
    }

    function _moveFocus(forward) {
        // Qt moves on from the item that takes the focus by Tab, not from the editor inside it
        var from = _self.Window.activeFocusItem;
        while (from && from !== _self && !from.activeFocusOnTab)
            from = from.parent;
        if (!from || !_owns(from))
            from = _self;
        // follow the window's chain until it comes back inside, or round to where it started
        var first = null;
        for (var next = from.nextItemInFocusChain(forward);
             next && next !== from && next !== first;
             next = next.nextItemInFocusChain(forward)) {
            if (_owns(next)) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                return;
            }
            if (!first)
                first = next;
        }
    }

    Component.onCompleted: {
        Qt.inputMethod.hide();
        var current = _self.Window.activeFocusItem;
        if (current && current !== _self.Window.contentItem && !_owns(current))
            _focusBefore = current;
        _self.forceActiveFocus();
    }
    Component.onDestruction: {
        Qt.inputMethod.hide();
        // off its window, the whole scene is being torn down: there is nobody to hand it to
        if (_self.Window.window)
            _giveFocusBack();
    }

    // The platform's Back key is the window's to handle.
    Keys.onPressed: event.accepted = event.key !== Qt.Key_Back
    Keys.onReleased: event.accepted = event.key !== Qt.Key_Back

    Shortcut {
        sequences: ["Tab"]
        enabled: _self.activeFocus
        onActivated: _self._moveFocus(true)
    }
    Shortcut {
        sequences: ["Backtab", "Shift+Tab", "Shift+Backtab"]
        enabled: _self.activeFocus
        onActivated: _self._moveFocus(false)
    }
    // Swallows every pointer event so that nothing behind the surface can be reached.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: wheel.accepted = true
    }
    Rectangle {
        id: _veil
        anchors.fill: parent
        opacity: 0.35
    }
}
