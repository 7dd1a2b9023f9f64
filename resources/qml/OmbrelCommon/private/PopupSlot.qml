import QtQuick 2.15

// The pop-up a box opens on its window, one at a time. The pop-up writes what it picks into the
// box, so it must not outlive the box's right to that value: it closes with the box, when the box
// stops being editable, and when the box shows the value of another column or record (`source`),
// lest a pick made for one be written into the other. A box that is not editable opens none, even
// when asked from code.
QtObject {
    property bool editable: true
    property var source: null
    property Item popup: null

    function open(window, component, properties) {
        close();
        if (!window || !editable)
            return null;
        popup = component.createObject(window.contentItem, properties || {});
        return popup;
    }

    function close() {
        if (popup)
            popup.hide();
        popup = null;
    }

    onEditableChanged: {
        if (!editable)
            close();
    }
    onSourceChanged: close()
    Component.onDestruction: close()
}
