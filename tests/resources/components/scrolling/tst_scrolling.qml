import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/componentmath.js" as ComponentMath

// Scrolling areas and lists: centring on an item within the scroll range, the empty state, the
// scroll bars' handle and the alternating rows.
TestCase {
    id: _case
    name: "Scrolling"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: _areaComponent
        ScrollableArea {
            property alias repeater: _repeater
            width: 300
            height: 400
            placeholder: "Rien à afficher"
            watermark: "qrc:///img/baseline-pets.svg"

            Repeater {
                id: _repeater
                model: 0
                Rectangle {
                    objectName: "row" + index
                    implicitWidth: 100
                    implicitHeight: 50
                    color: index % 2 ? "#dddddd" : "#bbbbbb"
                }
            }
        }
    }
    Component {
        id: _listComponent
        ScrollableListView {
            width: 300
            height: 400
            placeholder: "Aucun client"
            model: ListModel {}
            delegate: AbstractDelegate {
                position: index
                Label { text: model.name }
            }
        }
    }
    Component {
        id: _delegateComponent
        Column {
            width: 300
            Repeater {
                model: 4
                AbstractDelegate {
                    objectName: "delegate" + index
                    position: index - 1
                    Label { text: "Ligne " + index }
                }
            }
        }
    }
    Component {
        id: _wideComponent
        Item {
            property alias flickable: _flick
            property alias bar: _bar
            width: 300
            height: 200
            Flickable {
                id: _flick
                anchors.fill: parent
                contentWidth: 1200
                contentHeight: 200
            }
            ScrollbarH {
                id: _bar
                flickable: _flick
                width: parent.width
                anchors.bottom: parent.bottom
            }
        }
    }

    function make(component, properties) {
        var item = createTemporaryObject(component, _case.Window.window.contentItem, properties || {});
        verify(item !== null);
        waitForRendering(item);
        return item;
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    // ---- pure rules ---------------------------------------------------------------------------

    function test_handle_length_data() {
        return [
            { tag: "proportional", bar: 400, view: 400, content: 800, zoom: 1, length: 200 },
            { tag: "never below 64", bar: 400, view: 400, content: 10000, zoom: 1, length: 64 },
            { tag: "minimum follows the zoom", bar: 400, view: 400, content: 10000, zoom: 1.5, length: 96 },
            { tag: "no content", bar: 400, view: 400, content: 0, zoom: 1, length: 400 }
        ];
    }

    function test_handle_length(data) {
        compare(ComponentMath.scrollHandleLength(data.bar, data.view, data.content, data.zoom), data.length);
    }

    function test_handle_position_data() {
        return [
            { tag: "top", bar: 400, handle: 200, position: 0, content: 800, view: 400, result: 0 },
            { tag: "middle", bar: 400, handle: 200, position: 200, content: 800, view: 400, result: 100 },
            { tag: "end", bar: 400, handle: 200, position: 400, content: 800, view: 400, result: 200 },
            { tag: "overshoot", bar: 400, handle: 200, position: 500, content: 800, view: 400, result: 200 },
            { tag: "content fits", bar: 400, handle: 400, position: 0, content: 300, view: 400, result: 0 },
            { tag: "equal sizes", bar: 400, handle: 400, position: 10, content: 400, view: 400, result: 0 }
        ];
    }

    function test_handle_position(data) {
        compare(ComponentMath.scrollHandlePosition(data.bar, data.handle, data.position, data.content, data.view), data.result);
    }

    function test_centered_content_y_data() {
        return [
            { tag: "middle item", y: 500, h: 50, view: 400, content: 1000, result: 325 },
            { tag: "first item", y: 0, h: 50, view: 400, content: 1000, result: 0 },
            { tag: "last item", y: 950, h: 50, view: 400, content: 1000, result: 600 },
            { tag: "content fits", y: 100, h: 50, view: 400, content: 300, result: 0 },
            { tag: "exact fit", y: 100, h: 50, view: 400, content: 400, result: 0 }
        ];
    }

    function test_centered_content_y(data) {
        compare(ComponentMath.centeredContentY(data.y, data.h, data.view, data.content), data.result);
    }

    function test_watermark_size_data() {
        return [
            { tag: "large view capped", w: 1000, h: 1000, ph: 20, shown: true, zoom: 1, size: 135 },
            { tag: "narrow view", w: 132, h: 1000, ph: 20, shown: true, zoom: 1, size: 65 },
            { tag: "placeholder takes height", w: 1000, h: 152, ph: 24, shown: true, zoom: 1, size: 65 },
            { tag: "placeholder hidden", w: 1000, h: 152, ph: 24, shown: false, zoom: 1, size: 78 },
            { tag: "tiny view", w: 20, h: 20, ph: 20, shown: false, zoom: 1, size: 16 }
        ];
    }

    function test_watermark_size(data) {
        compare(ComponentMath.watermarkSize(data.w, data.h, 16, 4, data.ph, data.shown, data.zoom), data.size);
    }

    // ---- scrollable area ----------------------------------------------------------------------

    function test_area_content_fits() {
        var area = make(_areaComponent);
        area.repeater.model = 3;
        waitForRendering(area);
        var scrollbar = findChild(area, "handle").parent;
        verify(!scrollbar.visible);
        area.contentY = 0;
        area.centerOnItem(named(area, "row2"));
        compare(area.contentY, 0);
        verify(!named(area, "emptyState").visible);
    }

    function test_area_centre_on_items() {
        var area = make(_areaComponent);
        area.repeater.model = 20;
        tryCompare(area, "contentHeight", 1000);
        var flick = area.flickableItem;
        compare(flick.width, 300 - Theme.spaceS);
        area.centerOnItem(named(area, "row10"));
        compare(area.contentY, 500 + 25 - 200);
        area.centerOnItem(named(area, "row19"));
        compare(area.contentY, 1000 - 400);
        area.centerOnItem(named(area, "row0"));
        compare(area.contentY, 0);

        var handle = named(area, "handle");
        verify(handle.parent.visible);
        compare(handle.height, 400 * 400 / 1000);
        area.contentY = 600;
        compare(handle.y, 400 - handle.height);
    }

    function test_area_padding_and_spacing() {
        var area = make(_areaComponent, { "padding": 10, "spacing": 5 });
        area.repeater.model = 2;
        tryCompare(area, "contentHeight", 50 + 5 + 50 + 2 * 10);
        compare(area.contentItem.x, 10);
        compare(named(area, "row1").y, 55);
    }

    function test_area_empty_state() {
        var area = make(_areaComponent);
        var empty = named(area, "emptyState");
        verify(empty.visible);
        var message = named(empty, "placeholder");
        compare(message.text, "Rien à afficher");
        compare(message.color, Theme.fgNormal);
        var watermark = named(empty, "watermark");
        verify(watermark.visible);
        compare(watermark.opacity, 0.15);
        compare(watermark.size, ComponentMath.watermarkSize(area.flickableItem.width, area.flickableItem.height,
                                                            Theme.spaceL, Theme.spaceS, message.implicitHeight,
                                                            true, Theme.zoomRatio));
        area.repeater.model = 1;
        tryCompare(empty, "visible", false);
    }

    function test_area_border() {
        var area = make(_areaComponent);
        var frame = named(area, "frame");
        compare(frame.border.width, Theme.lineNone);
        area.showBorder = true;
        compare(frame.border.width, Theme.lineSoft);
        compare(frame.color, Theme.bgPrimary);
    }

    // ---- list view ----------------------------------------------------------------------------

    function test_list_empty_state() {
        var list = make(_listComponent);
        var empty = named(list, "emptyState");
        compare(list.count, 0);
        verify(empty.visible);
        compare(named(empty, "placeholder").text, "Aucun client");
        // no watermark set: only the message
        verify(!named(empty, "watermark").visible);
        list.model.append({ "name": "Durand" });
        // the view announces its new count when it lays its rows out
        tryCompare(empty, "visible", false);
        compare(list.count, 1);
        list.model.clear();
        tryCompare(empty, "visible", true);
    }

    function test_list_padding_and_bar() {
        var list = make(_listComponent, { "contentPadding": 12 });
        for (var i = 0; i < 40; ++i)
            list.model.append({ "name": "Client " + i });
        waitForRendering(list);
        var view = list.listviewItem;
        compare(view.x, 12);
        compare(view.width, 300 - 2 * 12 - Theme.spaceS);
        var handle = named(list, "handle");
        verify(handle.parent.visible);
        verify(handle.height >= 64);
        compare(handle.y, 0);
        view.positionViewAtEnd();
        tryCompare(handle, "y", handle.parent.height - handle.height);
    }

    // ---- rows and horizontal bar --------------------------------------------------------------

    function test_delegate_alternates_data() {
        return [
            { tag: "no position", index: 0, position: -1, even: false },
            { tag: "position 0", index: 1, position: 0, even: true },
            { tag: "position 1", index: 2, position: 1, even: false },
            { tag: "position 2", index: 3, position: 2, even: true }
        ];
    }

    function test_delegate_alternates(data) {
        var column = make(_delegateComponent);
        var row = named(column, "delegate" + data.index);
        compare(row.position, data.position);
        compare(named(row, "background").color, data.even ? Theme.bgSecondary : Theme.bgPrimary);
        // both layers reach under the list's scroll bar
        compare(named(row, "background").width, row.width + Theme.spaceS);
        compare(row.width, column.width);
        verify(!named(row, "highlight").visible);
        row.selected = true;
        compare(named(row, "highlight").opacity, 1.0);
        compare(row.implicitHeight, named(row, "background").height - 0);
    }

    function test_horizontal_bar() {
        var holder = make(_wideComponent);
        var bar = holder.bar;
        verify(bar.visible);
        compare(bar.implicitHeight, Theme.spaceS);
        var handle = named(bar, "handle");
        compare(handle.width, Math.max(64, 300 * 300 / 1200));
        holder.flickable.contentX = 900;
        compare(handle.x, 300 - handle.width);
        holder.flickable.contentWidth = 300;
        verify(!bar.visible);
    }
}
