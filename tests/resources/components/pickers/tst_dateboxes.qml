import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The two date boxes of a record form, with their real editors: where a picked date goes (the
// column's edited value while there is a column), the clear button, and when a read-only box
// hides itself.
TestCase {
    id: _case
    name: "DateBoxes"
    when: windowShown
    width: 1200
    height: 1000

    Component {
        id: _dateComponent
        DecoratedDateBox { x: 10; y: 10; width: 400 }
    }
    Component {
        id: _spanComponent
        DecoratedDatespanBox { x: 10; y: 10; width: 500 }
    }
    SignalSpy { id: _spy }

    property Item popup: null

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

    function dateWrapper(value) {
        var wrapper = fixtures.wrapper("DateWrapper");
        verify(wrapper !== null);
        if (value !== undefined)
            wrapper.newValue = value;
        return wrapper;
    }

    function opened(item) {
        popup = item;
        verify(popup !== null, "popup opened");
        waitForRendering(popup);
        return popup;
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
    }

    // ---- one date ---------------------------------------------------------------------------

    function test_clear_button_data() {
        return [
            { tag: "editing a set date", editable: true, value: "2024-03-05", shown: true },
            { tag: "editing no date", editable: true, value: "", shown: false },
            { tag: "read-only with a date", editable: false, value: "2024-03-05", shown: false }
        ];
    }

    function test_clear_button(data) {
        var wrapper = dateWrapper(data.value);
        var box = make(_dateComponent, { "editable": data.editable, "fieldData": wrapper });
        compare(box.value, data.value);
        compare(box.button, named(box, "clearButton"));
        compare(box.button.visible, data.shown);
        compare(box.button.icon, "qrc:///img/clear.svg");
        if (!data.shown)
            return;
        mouseClick(box.button);
        compare(wrapper.newValue, "");
        compare(box.value, "");
        verify(!box.button.visible);
    }

    function test_date_box_writes_the_column() {
        var wrapper = dateWrapper("2024-03-05");
        var box = make(_dateComponent, { "editable": true, "fieldData": wrapper, "prefix": "Né le" });
        var editor = named(box, "editor");
        compare(editor.horizontalAlignment, Text.AlignLeft);
        compare(named(editor, "display").text, "05/03/2024");
        compare(named(box, "prefix").text, "Né le");
        verify(!named(box, "suffix").visible);
        opened(editor.edit());
        mouseClick(named(named(popup, "calendar"), "day_2024-03-18"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(wrapper.newValue, "2024-03-18");
        compare(box.value, "2024-03-18");

        // the column changed elsewhere still reaches the box after a pick
        wrapper.newValue = "2024-04-01";
        compare(box.value, "2024-04-01");
        mouseClick(box.button);
        compare(wrapper.newValue, "");
        wrapper.newValue = "2024-05-02";
        compare(box.value, "2024-05-02");
    }

    function test_date_box_without_a_column() {
        var box = make(_dateComponent, { "editable": true, "value": "2024-03-05" });
        verify(box.button.visible);
        opened(named(box, "editor").edit());
        mouseClick(named(named(popup, "calendar"), "day_2024-03-19"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(box.value, "2024-03-19");
        mouseClick(box.button);
        compare(box.value, "");
        verify(!box.button.visible);
    }

    function test_date_box_visibility_data() {
        return [
            { tag: "editable", editable: true, value: "", persistent: false, visible: true },
            { tag: "read-only with a date", editable: false, value: "2024-03-05", persistent: false, visible: true },
            { tag: "read-only empty", editable: false, value: "", persistent: false, visible: false },
            { tag: "read-only empty, persistent", editable: false, value: "", persistent: true, visible: true }
        ];
    }

    function test_date_box_visibility(data) {
        var box = make(_dateComponent, {
            "editable": data.editable, "persistent": data.persistent, "fieldData": dateWrapper(data.value)
        });
        compare(box.visible, data.visible);
    }

    // ---- a period ---------------------------------------------------------------------------

    function test_span_box_visibility_data() {
        return [
            { tag: "editable", editable: true, begin: "", end: "", visible: true },
            { tag: "read-only, both dates", editable: false, begin: "2024-03-05", end: "2024-03-09", visible: true },
            { tag: "read-only, only the start", editable: false, begin: "2024-03-05", end: "", visible: false },
            { tag: "read-only, only the end", editable: false, begin: "", end: "2024-03-09", visible: false }
        ];
    }

    function test_span_box_visibility(data) {
        var box = make(_spanComponent, {
            "editable": data.editable,
            "fieldDataBegin": dateWrapper(data.begin),
            "fieldDataEnd": dateWrapper(data.end)
        });
        compare(box.visible, data.visible);
        compare(box.valueBegin, data.begin);
        compare(box.valueEnd, data.end);
    }

    function test_span_box_read_only_without_columns_is_invisible() {
        var box = make(_spanComponent, { "editable": false });
        verify(!box.visible);
    }

    function test_span_box_writes_both_columns() {
        var begin = dateWrapper("2024-03-05");
        var end = dateWrapper("2024-03-09");
        var box = make(_spanComponent, {
            "editable": true, "fieldDataBegin": begin, "fieldDataEnd": end, "prefix": "Séjour"
        });
        compare(named(box, "prefix").text, "Séjour");
        var editor = named(box, "editor");
        compare(named(editor, "displayBegin").text, "05/03/2024");
        _spy.target = null;
        _spy.signalName = "edited";
        _spy.target = box;
        _spy.clear();
        opened(editor.edit());
        var calendar = named(popup, "calendar");
        mouseClick(named(calendar, "day_2024-03-10"));
        mouseClick(named(calendar, "day_2024-03-14"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(begin.newValue, "2024-03-10");
        compare(end.newValue, "2024-03-14");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "2024-03-10");
        compare(_spy.signalArguments[0][1], "2024-03-14");
        compare(box.valueBegin, "2024-03-10");
        // the columns still reach the box afterwards
        end.newValue = "2024-03-20";
        compare(box.valueEnd, "2024-03-20");
    }

    function test_span_box_without_columns_still_signals() {
        var box = make(_spanComponent, { "editable": true });
        _spy.target = null;
        _spy.signalName = "edited";
        _spy.target = box;
        _spy.clear();
        opened(named(box, "editor").edit());
        var calendar = named(popup, "calendar");
        var shown = calendar.firstDay.substring(0, 8);
        mouseClick(named(calendar, "day_" + shown + "03"));
        mouseClick(named(calendar, "day_" + shown + "04"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], shown + "03");
        compare(box.valueBegin, shown + "03");
        compare(box.valueEnd, shown + "04");
    }
}
