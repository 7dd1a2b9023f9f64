import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// A list sorted by a column that its proxy reads as edited, shown by a Repeater with one box per
// row, edited in place with real keys and clicks: the row being edited stays under its box until
// the record's edit is committed (the answer to its save, "Annuler", a load), wherever the keys go
// meanwhile, so that every key and click reaches the record the user gave it to; then the list is
// sorted again, every box shows the record of its row, and a box whose record was switched under
// it has given up the keys.
TestCase {
    id: _case
    name: "EditedRows"
    when: windowShown
    width: 600
    height: 600

    property Item scene: null
    property QtObject list: null
    property Item popup: null

    // A column of boxes of type `box` bound to `column` of each row of a `proxy` over `list`.
    function show(proxy, box, column) {
        scene = Qt.createQmlObject(
            "import QtQuick 2.15; import OmbrelCommon 1.0\n"
            + "Column { width: 400; property alias proxy: _proxy; property alias boxes: _boxes\n"
            + proxy + " { id: _proxy }\n"
            + "Repeater { id: _boxes; model: _proxy\n"
            + "    delegate: " + box + " { width: 400; height: 40; editable: true;"
            + " fieldData: modelData ? modelData." + column + " : null } } }",
            _case.Window.window.contentItem, "scene");
        scene.proxy.model = list;
        waitForRendering(scene);
        return scene;
    }

    function load(itemClass, rowsJson) {
        list = rows.list(itemClass, rowsJson);
        verify(list !== null, itemClass);
        return list;
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
        if (scene) {
            scene.destroy();
            wait(0);
        }
        scene = null;
        list = null;
        rows.clear();
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    // The keys of the rows the proxy shows, in order.
    function shown() {
        var keys = [];
        for (var i = 0; i < scene.proxy.length; ++i)
            keys.push(rows.keyOf(scene.proxy.get(i)));
        return keys.join(" ");
    }

    function boxOf(key) {
        for (var i = 0; i < scene.boxes.count; ++i) {
            var box = scene.boxes.itemAt(i);
            if (box.fieldData === list.find(key)[_column])
                return box;
        }
        verify(false, "a box shows " + key);
    }

    property string _column: ""

    // Every box shows the record of its row.
    function checkBoxesFollowTheRows() {
        compare(scene.boxes.count, scene.proxy.length);
        for (var i = 0; i < scene.boxes.count; ++i)
            verify(scene.boxes.itemAt(i).fieldData === scene.proxy.get(i)[_column], "box " + i);
    }

    // Focus by a click, everything selected, then the text key by key.
    function typeIn(key, text) {
        var input = named(boxOf(key), "input");
        mouseClick(input);
        verify(input.activeFocus);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
        return input;
    }

    // "key=value" of every record, in the list's order.
    function values() {
        var result = [];
        for (var i = 0; i < list.length; ++i) {
            var record = list.at(i);
            result.push(rows.keyOf(record) + "=" + record[_column].newValue);
        }
        return result.join(" ");
    }

    // The key of the record whose box has the keys, or "".
    function keysHolder() {
        for (var i = 0; i < scene.boxes.count; ++i) {
            var box = scene.boxes.itemAt(i);
            if (!named(box, "input").activeFocus)
                continue;
            for (var j = 0; j < list.length; ++j) {
                if (list.at(j)[_column] === box.fieldData)
                    return rows.keyOf(list.at(j));
            }
            return "?";
        }
        return "";
    }

    // The answer to the save of `key`: the record loads what it holds as edited.
    function answer(key) {
        var record = list.find(key);
        var json = {};
        json[_json] = record[_column].newValue;
        record.updateFromJson(json, false);
    }

    // The answer to the save of every record of the list.
    function commit() {
        for (var i = 0; i < list.length; ++i)
            answer(rows.keyOf(list.at(i)));
    }

    property string _json: ""

    function test_typing_data() {
        return [
            { tag: "weight of a supplement", itemClass: "FeeModeldataLite", proxy: "FeeModelProxy",
              box: "DecoratedDecimalBox", column: "weight",
              rows: [ { "fee_guid": "f1kg", "fee_animal": "DOG", "fee_weight": 1 },
                      { "fee_guid": "f2kg", "fee_animal": "DOG", "fee_weight": 2 },
                      { "fee_guid": "f5kg", "fee_animal": "DOG", "fee_weight": 5 } ],
              json: "fee_weight", target: "f1kg", typed: "90", values: "f1kg=90 f2kg=2 f5kg=5",
              before: "f1kg f2kg f5kg", after: "f2kg f5kg f1kg" },
            { tag: "number of animals of a discount", itemClass: "DiscountModeldataLite",
              proxy: "DiscountModelProxy", box: "DecoratedIntBox", column: "count",
              rows: [ { "discount_guid": "d2", "discount_number": 2 },
                      { "discount_guid": "d3", "discount_number": 3 },
                      { "discount_guid": "d5", "discount_number": 5 } ],
              json: "discount_number", target: "d2", typed: "60", values: "d2=60 d3=3 d5=5",
              before: "d2 d3 d5", after: "d3 d5 d2" },
            { tag: "title of a stay's option, highest first", itemClass: "ResaOptionModeldata",
              proxy: "ResaOptModelProxy", box: "DecoratedTextBox", column: "optTitle",
              rows: [ { "resaopt_guid": "bain", "resaopt_title": "Bain" },
                      { "resaopt_guid": "coupe", "resaopt_title": "Coupe" } ],
              json: "resaopt_title", target: "bain", typed: "Zen", values: "bain=Zen coupe=Coupe",
              before: "coupe bain", after: "bain coupe" }
        ];
    }

    function test_typing(data) {
        _column = data.column;
        load(data.itemClass, data.rows);
        show(data.proxy, data.box, data.column);
        compare(shown(), data.before);
        var input = typeIn(data.target, data.typed);
        // every key went to the record the box shows, which did not move
        compare(values(), data.values);
        compare(shown(), data.before);
        verify(input.activeFocus);
        checkBoxesFollowTheRows();

        keyClick(Qt.Key_Tab);
        verify(!input.activeFocus);
        // the focus moving on commits nothing: the row stays where it is
        wait(20);
        compare(shown(), data.before);
        checkBoxesFollowTheRows();

        // placed by the answer to the save
        _json = data.json;
        answer(data.target);
        compare(shown(), data.after);
        compare(values(), data.values);
        checkBoxesFollowTheRows();
    }

    function feeScene() {
        _column = "weight";
        _json = "fee_weight";
        load("FeeModeldataLite", [ { "fee_guid": "f1kg", "fee_animal": "DOG", "fee_weight": 1 },
                                   { "fee_guid": "f2kg", "fee_animal": "DOG", "fee_weight": 2 },
                                   { "fee_guid": "f5kg", "fee_animal": "DOG", "fee_weight": 5 } ]);
        show("FeeModelProxy", "DecoratedDecimalBox", "weight");
    }

    // The server's row under the box (a reload, the answer to the form's save) or the form's
    // "Annuler" commits the record's edit: the row is placed by what the record now holds, at
    // once. Another row reloaded across it commits nothing of it: the typed row keeps its place
    // among the others, and the box, which now shows another record, gives up the keys.
    function test_record_changed_while_typed_in_data() {
        return [
            { tag: "reloaded", record: "f1kg", change: { "fee_weight": 3 }, weight: 3, held: false,
              shown: "f2kg f1kg f5kg" },
            { tag: "saved", record: "f1kg", change: { "fee_weight": 90 }, weight: 90, held: false,
              shown: "f2kg f5kg f1kg" },
            { tag: "Annuler", record: "f1kg", change: null, weight: 1, held: false, shown: "f1kg f2kg f5kg" },
            { tag: "another row reloaded across it", record: "f5kg", change: { "fee_weight": 0.5 }, weight: 90,
              held: true, shown: "f5kg f1kg f2kg" }
        ];
    }

    function test_record_changed_while_typed_in(data) {
        feeScene();
        typeIn("f1kg", "90");
        compare(shown(), "f1kg f2kg f5kg");
        var record = list.find(data.record);
        if (data.change)
            record.updateFromJson(data.change, false);
        else
            record.reset();
        var fee = list.find("f1kg");
        wait(20);
        compare(fee.weight.isTyping(), data.held);
        compare(fee.weight.newValue, data.weight);
        compare(shown(), data.shown);
        compare(keysHolder(), data.shown.split(" ")[0] === "f1kg" ? "f1kg" : "");
        compare(list.find("f2kg").weight.newValue, 2);
        checkBoxesFollowTheRows();
        scene.proxy.invalidate();
        compare(shown(), data.shown);
    }

    // A step of the number box is part of its edit, as the typed number: held with it, and placed
    // with it by the answer to the save.
    function test_step_is_part_of_the_edit() {
        _column = "count";
        _json = "discount_number";
        load("DiscountModeldataLite", [ { "discount_guid": "d2", "discount_number": 2 },
                                        { "discount_guid": "d3", "discount_number": 3 },
                                        { "discount_guid": "d6", "discount_number": 6 } ]);
        show("DiscountModelProxy", "DecoratedIntBox", "count");
        typeIn("d2", "4");
        compare(shown(), "d2 d3 d6");
        mouseClick(named(boxOf("d2"), "plusButton"));
        compare(list.find("d2").count.newValue, 5);
        compare(shown(), "d2 d3 d6");
        checkBoxesFollowTheRows();
        answer("d2");
        compare(shown(), "d3 d2 d6");
        checkBoxesFollowTheRows();
    }

    // The first days picked in a date box's calendar: the whole day at once; the row stays until
    // the answer to the save places it.
    function test_picked_day_data() {
        return [
            { tag: "exceptional schedule", itemClass: "ExtraScheduleModeldataLite",
              proxy: "ExtraScheduleModelProxy", column: "dateBegin", json: "extrasched_first_day",
              rows: [ { "extrasched_guid": "a", "extrasched_first_day": "2024-05-10" },
                      { "extrasched_guid": "b", "extrasched_first_day": "2024-05-20" } ] },
            { tag: "room closing", itemClass: "CalendarRoomModeldataLite", proxy: "CalendarRoomModelProxy",
              column: "start", json: "roomcal_start",
              rows: [ { "roomcal_guid": "a", "roomcal_start": "2024-05-10" },
                      { "roomcal_guid": "b", "roomcal_start": "2024-05-20" } ] },
            { tag: "class closing", itemClass: "CalendarClassModeldataLite", proxy: "CalendarClassModelProxy",
              column: "start", json: "classcal_start",
              rows: [ { "classcal_guid": "a", "classcal_start": "2024-05-10" },
                      { "classcal_guid": "b", "classcal_start": "2024-05-20" } ] },
            { tag: "sitter's exceptional schedule", itemClass: "ServiceExtraScheduleModeldataLite",
              proxy: "ServiceExtraScheduleModelProxy", column: "firstDay", json: "servextrasched_first_day",
              rows: [ { "servextrasched_guid": "a", "servextrasched_first_day": "2024-05-10" },
                      { "servextrasched_guid": "b", "servextrasched_first_day": "2024-05-20" } ] }
        ];
    }

    function test_picked_day(data) {
        _column = data.column;
        load(data.itemClass, data.rows);
        show(data.proxy, "DecoratedDateBox", data.column);
        compare(shown(), "a b");
        popup = named(boxOf("a"), "editor").edit();
        verify(popup !== null);
        waitForRendering(popup);
        mouseClick(named(named(popup, "calendar"), "day_2024-05-25"));
        mouseClick(named(popup, "validateButton"));
        tryCompare(_case, "popup", null);
        compare(list.find("a")[data.column].newValue, "2024-05-25");
        wait(20);
        compare(shown(), "a b");
        checkBoxesFollowTheRows();
        _json = data.json;
        answer("a");
        compare(shown(), "b a");
        checkBoxesFollowTheRows();
    }

}
