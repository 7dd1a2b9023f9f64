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
    // The record the form's save (Ctrl+S) is answered for, its typed value loaded back.
    property string saving: ""
    property int saves: 0

    Shortcut {
        sequence: "Ctrl+S"
        onActivated: {
            _case.saves += 1;
            if (_case.saving !== "")
                _case.answer(_case.saving);
        }
    }

    // Another program's window, to leave the test's window for: made without a parent, since a
    // window made inside the test's would be its child, and keep it active.
    Component {
        id: _elsewhereComponent
        Window {
            width: 100
            height: 100
        }
    }
    property Window elsewhere: null

    Component {
        id: _messageComponent
        PopupMessage { message: "Enregistré" }
    }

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

    function init() {
        rows.takeWarnings();
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
        saving = "";
        comeBack();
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

    // ---- a key, a click or a pick changes only the record the user gave it to ---------------------

    readonly property var _scenes: ({
        "fees": { itemClass: "FeeModeldataLite", proxy: "FeeModelProxy", box: "DecoratedDecimalBox",
                  column: "weight", json: "fee_weight", key: "fee_guid", numbers: true,
                  rows: [ { "fee_guid": "f1kg", "fee_animal": "DOG", "fee_weight": 1 },
                          { "fee_guid": "f2kg", "fee_animal": "DOG", "fee_weight": 2 },
                          { "fee_guid": "f5kg", "fee_animal": "DOG", "fee_weight": 5 } ] },
        "options": { itemClass: "ResaOptionModeldata", proxy: "ResaOptModelProxy", box: "DecoratedTextBox",
                     column: "optTitle", json: "resaopt_title", key: "resaopt_guid", numbers: false,
                     rows: [ { "resaopt_guid": "dressage", "resaopt_title": "Dressage" },
                             { "resaopt_guid": "coupe", "resaopt_title": "Coupe" },
                             { "resaopt_guid": "bain", "resaopt_title": "Bain" } ] },
        "discounts": { itemClass: "DiscountModeldataLite", proxy: "DiscountModelProxy", box: "DecoratedIntBox",
                       column: "count", json: "discount_number", key: "discount_guid", numbers: true,
                       rows: [ { "discount_guid": "d2", "discount_number": 2 },
                               { "discount_guid": "d3", "discount_number": 3 },
                               { "discount_guid": "d6", "discount_number": 6 } ] }
    })
    property bool _numbers: false
    property string _keyJson: ""

    function showScene(name) {
        var setting = _scenes[name];
        _column = setting.column;
        _json = setting.json;
        _keyJson = setting.key;
        _numbers = setting.numbers;
        load(setting.itemClass, setting.rows);
        show(setting.proxy, setting.box, setting.column);
    }

    function keys(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    // The test's window left for another one, and taken back.
    function leave() {
        elsewhere = _elsewhereComponent.createObject(null);
        elsewhere.show();
        elsewhere.requestActivate();
        tryVerify(function() { return !_case.Window.window.active; }, 5000, "another window is active");
    }

    function comeBack() {
        if (elsewhere)
            elsewhere.destroy();
        _case.Window.window.requestActivate();
        tryVerify(function() { return _case.Window.window.active; }, 5000, "the test's window is active again");
    }

    // One step of a row: "type <key> <text>" (clicked, all selected, typed), "click <key>",
    // "keys <text>", "undo" (Ctrl+Z), "tab", "save <key>" (Ctrl+S, answered with the record's typed value while the
    // keys stay), "commit" (every record answered), "reload <key> <value>" (someone else's),
    // "another <key> <new key> <value>" (another record loaded in full into the object of <key>),
    // "reset <key>" ("Annuler"), "hide <key>", "readonly <key>", "plus <key> <times>" (the box's
    // "+" clicked, the pointer staying where it is), "drop" (the list taken off the view, every box
    // going with it), "disable" and "enable" (the whole list, as a form
    // while it saves); "popup" (a message's "OK" clicked) and
    // "leave" (the window left and taken back) run the rest of the step, if any, meanwhile.
    function play(step) {
        var words = step.split(" ");
        var key = words[1];
        switch (words[0]) {
        case "type":
            typeIn(key, words.slice(2).join(" "));
            break;
        case "click":
            mouseClick(named(boxOf(key), "input"));
            break;
        case "keys":
            keys(step.substring("keys ".length));
            break;
        case "tab":
            keyClick(Qt.Key_Tab);
            break;
        case "undo":
            keyClick(Qt.Key_Z, Qt.ControlModifier);
            break;
        case "save":
            saving = key;
            var saved = saves;
            keyClick(Qt.Key_S, Qt.ControlModifier);
            compare(saves, saved + 1, "saved by Ctrl+S");
            saving = "";
            break;
        case "commit":
            commit();
            break;
        case "reload":
            var json = {};
            json[_json] = _numbers ? Number(words[2]) : words.slice(2).join(" ");
            list.find(key).updateFromJson(json, false);
            break;
        case "another":
            var other = {};
            other[_keyJson] = words[2];
            other[_json] = _numbers ? Number(words[3]) : words.slice(3).join(" ");
            list.find(key).updateFromJson(other, true);
            break;
        case "reset":
            list.find(key).reset();
            break;
        case "hide":
            boxOf(key).visible = false;
            break;
        case "drop":
            scene.proxy.model = null;
            break;
        case "disable":
            scene.enabled = false;
            break;
        case "enable":
            scene.enabled = true;
            break;
        case "readonly":
            boxOf(key).editable = false;
            break;
        case "plus":
            var plus = named(boxOf(key), "plusButton");
            for (var i = 0; i < Number(words[2]); ++i)
                mouseClick(plus);
            break;
        case "popup":
            popup = _messageComponent.createObject(_case.Window.window.contentItem);
            waitForRendering(popup);
            compare(keysHolder(), "", "the message has the keys");
            if (words.length > 1)
                play(words.slice(1).join(" "));
            mouseClick(named(popup, "okButton"));
            tryCompare(_case, "popup", null);
            break;
        case "leave":
            leave();
            if (words.length > 1)
                play(words.slice(1).join(" "));
            comeBack();
            break;
        default:
            verify(false, "step " + step);
        }
    }

    function test_keys_stay_with_their_record_data() {
        return [
            { tag: "weight typed, Tab to the next row, a key", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7" ],
              values: "f1kg=90 f2kg=7 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f2kg" },
            { tag: "weight typed, a click in the next row, a key", scene: "fees",
              steps: [ "type f1kg 90", "click f2kg", "keys 7" ],
              values: "f1kg=90 f2kg=7 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f2kg" },
            // f1kg's answer moves the rows under the boxes: the box typed in last gives up the keys
            { tag: "weight typed, Tab, a key, all saved", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "commit" ],
              values: "f1kg=90 f2kg=7 f5kg=5", shown: "f5kg f2kg f1kg", keys: "" },
            { tag: "title retyped, Tab to the next row, a key", scene: "options",
              steps: [ "type dressage Aaa", "tab", "keys s" ],
              values: "dressage=Aaa coupe=Coupes bain=Bain", shown: "dressage coupe bain", keys: "coupe" },
            // the number box selects its whole text when it gets the keys back: the key replaces it
            { tag: "weight typed, a message's OK, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup", "keys 5" ],
              values: "f1kg=5 f2kg=2 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f1kg" },
            { tag: "title typed, a message's OK, more keys", scene: "options",
              steps: [ "type bain Zen", "popup", "keys  spa" ],
              values: "dressage=Dressage coupe=Coupe bain=Zen spa", shown: "dressage coupe bain", keys: "bain" },
            { tag: "weight typed, the window left and taken back, a key", scene: "fees",
              steps: [ "type f1kg 90", "leave", "keys 5" ],
              values: "f1kg=5 f2kg=2 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f1kg" },
            { tag: "title typed, the window left and taken back, more keys", scene: "options",
              steps: [ "type bain Zen", "leave", "keys  spa" ],
              values: "dressage=Dressage coupe=Coupe bain=Zen spa", shown: "dressage coupe bain", keys: "bain" },
            { tag: "weight typed, saved and answered while the keys stay, a key", scene: "fees",
              steps: [ "type f1kg 90", "save f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "title typed, another row reloaded across it, a key", scene: "options",
              steps: [ "type bain Zen", "reload dressage Aaa", "keys s" ],
              values: "dressage=Aaa coupe=Coupe bain=Zen", shown: "coupe bain dressage", keys: "" },
            { tag: "weight typed, the box hidden, a key", scene: "fees",
              steps: [ "type f1kg 90", "hide f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "weight typed, the box turned read-only, a key", scene: "fees",
              steps: [ "type f1kg 90", "readonly f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "\"+\" clicked four times", scene: "discounts",
              steps: [ "plus d2 4" ],
              values: "d2=6 d3=3 d6=6", shown: "d2 d3 d6", keys: "d2" },
            { tag: "\"+\" clicked four times, saved", scene: "discounts",
              steps: [ "plus d2 4", "commit" ],
              values: "d2=6 d3=3 d6=6", shown: "d3 d6 d2", keys: "" },
            // orders of events around the keys
            { tag: "weight typed, another row reloaded across it under a message, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup reload f5kg 0.5", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=0.5", shown: "f5kg f1kg f2kg", keys: "" },
            { tag: "weight typed, another row reloaded across it while the window is left, a key", scene: "fees",
              steps: [ "type f1kg 90", "leave reload f5kg 0.5", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=0.5", shown: "f5kg f1kg f2kg", keys: "" },
            { tag: "weight typed, its own row reloaded under a message, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup reload f1kg 3", "keys 4" ],
              values: "f1kg=3 f2kg=2 f5kg=5", shown: "f2kg f1kg f5kg", keys: "" },
            { tag: "weight typed, a row reloaded under a message without moving it, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup reload f2kg 3", "keys 4" ],
              values: "f1kg=4 f2kg=3 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f1kg" },
            { tag: "weight typed, the box hidden under a message, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup hide f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "weight typed, the box turned read-only while the window is left, a key", scene: "fees",
              steps: [ "type f1kg 90", "leave readonly f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "weight typed, answered while the list is disabled, enabled again, a key", scene: "fees",
              steps: [ "type f1kg 90", "disable", "commit", "enable", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "weight typed, the list disabled and enabled again, a key", scene: "fees",
              steps: [ "type f1kg 90", "disable", "enable", "keys 3" ],
              values: "f1kg=3 f2kg=2 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f1kg" },
            { tag: "weight typed, answered under a message, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup commit", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            { tag: "weight typed, Tab, a key, the first one's Annuler", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "reset f1kg", "keys 5" ],
              values: "f1kg=1 f2kg=75 f5kg=5", shown: "f1kg f2kg f5kg", keys: "f2kg" },
            { tag: "\"+\" clicked twice, another row reloaded across it, clicked again", scene: "discounts",
              steps: [ "plus d2 2", "reload d6 1", "plus d2 1" ],
              values: "d2=5 d3=3 d6=1", shown: "d6 d2 d3", keys: "d2" },
            { tag: "weight typed, a click in the next row, the first row reloaded across it, a key", scene: "fees",
              steps: [ "type f1kg 90", "click f2kg", "reload f1kg 3", "keys 7" ],
              values: "f1kg=3 f2kg=2 f5kg=5", shown: "f2kg f1kg f5kg", keys: "" },
            { tag: "weight typed, Tab, a key, another row reloaded across both, a key", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "reload f5kg 0.5", "keys 3" ],
              values: "f1kg=90 f2kg=7 f5kg=0.5", shown: "f5kg f1kg f2kg", keys: "" },
            { tag: "weights typed in every row, never answered", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "tab", "keys 4" ],
              values: "f1kg=90 f2kg=7 f5kg=4", shown: "f1kg f2kg f5kg", keys: "f5kg" },
            { tag: "weights typed in every row, all answered, a key", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "tab", "keys 4", "commit", "keys 3" ],
              values: "f1kg=90 f2kg=7 f5kg=4", shown: "f5kg f2kg f1kg", keys: "" },
            { tag: "weight typed, saved and answered twice, a key", scene: "fees",
              steps: [ "type f1kg 90", "save f1kg", "save f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            // the text a box showed for one record is not undone into the next one
            { tag: "weight typed, another row reloaded across it, that row's box clicked, undo", scene: "fees",
              steps: [ "type f1kg 90", "reload f5kg 0.5", "click f5kg", "undo" ],
              values: "f1kg=90 f2kg=2 f5kg=0.5", shown: "f5kg f1kg f2kg", keys: "f5kg" },
            { tag: "title typed, another row reloaded across it, that row's box clicked, undo", scene: "options",
              steps: [ "type bain Zen", "reload dressage Aaa", "click dressage", "undo" ],
              values: "dressage=Aaa coupe=Coupe bain=Zen", shown: "coupe bain dressage", keys: "dressage" },
            { tag: "number typed, a click in the next row, another row reloaded across both, a key", scene: "discounts",
              steps: [ "type d2 4", "click d3", "reload d6 1", "keys 7" ],
              values: "d2=4 d3=3 d6=1", shown: "d6 d2 d3", keys: "" },
            { tag: "\"+\" clicked twice, another row reloaded across it under a message, a key", scene: "discounts",
              steps: [ "plus d2 2", "popup reload d6 1", "keys 7" ],
              values: "d2=4 d3=3 d6=1", shown: "d6 d2 d3", keys: "" },
            { tag: "weight typed, another row reloaded across it under a message while the window is left, a key",
              scene: "fees", steps: [ "type f1kg 90", "popup leave reload f5kg 0.5", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=0.5", shown: "f5kg f1kg f2kg", keys: "" },
            { tag: "title typed, another record loaded into its object in the same place, a key", scene: "options",
              steps: [ "type bain Zen", "another bain abc Abc", "keys s" ],
              values: "dressage=Dressage coupe=Coupe abc=Abc", shown: "dressage coupe abc", keys: "" },
            { tag: "weight typed, another record loaded into its object in the same place, a key", scene: "fees",
              steps: [ "type f1kg 90", "another f1kg f0kg 0.5", "keys 3" ],
              values: "f0kg=0.5 f2kg=2 f5kg=5", shown: "f0kg f2kg f5kg", keys: "" },
            { tag: "title typed, another record loaded into its object under a message, a key", scene: "options",
              steps: [ "type bain Zen", "popup another bain abc Abc", "keys s" ],
              values: "dressage=Dressage coupe=Coupe abc=Abc", shown: "dressage coupe abc", keys: "" },
            { tag: "weight typed, another record loaded into its object while the window is left, a key",
              scene: "fees", steps: [ "type f1kg 90", "leave another f1kg f0kg 0.5", "keys 3" ],
              values: "f0kg=0.5 f2kg=2 f5kg=5", shown: "f0kg f2kg f5kg", keys: "" },
            { tag: "title typed, a click in another row, another record loaded into the first one, a key",
              scene: "options", steps: [ "type bain Zen", "click coupe", "another bain abc Abc", "keys s" ],
              values: "dressage=Dressage coupe=Coupes abc=Abc", shown: "dressage coupe abc", keys: "coupe" },
            { tag: "weight typed, Tab, a key, the first one saved, a key", scene: "fees",
              steps: [ "type f1kg 90", "tab", "keys 7", "save f1kg", "keys 3" ],
              values: "f1kg=90 f2kg=7 f5kg=5", shown: "f2kg f5kg f1kg", keys: "" },
            // a box that goes with the keys takes them with it, and logs nothing
            { tag: "weight typed, the list taken off the view, a key", scene: "fees",
              steps: [ "type f1kg 90", "drop", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "", keys: "" },
            { tag: "weight typed, the list taken off the view under a message, a key", scene: "fees",
              steps: [ "type f1kg 90", "popup drop", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "", keys: "" },
            { tag: "weight typed, the list taken off the view while the window is left, a key", scene: "fees",
              steps: [ "type f1kg 90", "leave drop", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "", keys: "" },
            { tag: "weight typed, the box hidden and the list taken off the view at once, a key", scene: "fees",
              steps: [ "type f1kg 90", "hide f1kg", "drop", "keys 3" ],
              values: "f1kg=90 f2kg=2 f5kg=5", shown: "", keys: "" }
        ];
    }

    function test_keys_stay_with_their_record(data) {
        showScene(data.scene);
        for (var i = 0; i < data.steps.length; ++i)
            play(data.steps[i]);
        // whatever ends after the event at hand has ended
        wait(20);
        compare(values(), data.values);
        compare(shown(), data.shown);
        compare(keysHolder(), data.keys);
        checkBoxesFollowTheRows();
        compare(rows.takeWarnings(), []);
    }

    // ---- a form of one record, turned by its page to another record ------------------------------

    // The animals a form shows: Rex, Mia, and a new animal never saved (no key).
    readonly property var _animals: [ { "pet_guid": "a", "pet_name": "Rex", "pet_race": "Beagle" },
                                      { "pet_guid": "b", "pet_name": "Mia", "pet_race": "Persan" },
                                      { "pet_race": "" } ]
    // The ticket of the new animal's creation, once sent.
    property int _ticket: 0

    // A page: a FilterBox above a form of `record` (its name and race), in one of the library's
    // layouts, each a focus scope that the filter is outside of.
    function showForm(layout) {
        _column = "name";
        _ticket = 0;
        load("PetModeldataLite", _animals);
        var boxes = "Column { width: 400\n"
            + "DecoratedTextBox { objectName: 'nameBox'; width: 400; height: 40; editable: true;"
            + " fieldData: _page.record ? _page.record.name : null }\n"
            + "DecoratedTextBox { objectName: 'raceBox'; width: 400; height: 40; editable: true;"
            + " fieldData: _page.record ? _page.record.race : null } }";
        var forms = {
            "ScrollableArea": "ScrollableArea { width: 400; height: 200\n" + boxes + " }",
            "ScrollableListView": "ScrollableListView { width: 400; height: 200; model: 1\n"
                                  + "delegate: " + boxes + " }",
            "ListView": "ListView { width: 400; height: 200; model: 1\ndelegate: " + boxes + " }",
            "Loader": "Loader { width: 400; height: 200\nsourceComponent: " + boxes + " }"
        };
        scene = Qt.createQmlObject(
            "import QtQuick 2.15; import OmbrelCommon 1.0\n"
            + "Column { id: _page; width: 400; property QtObject record: null\n"
            + "FilterBox { width: 400; height: 40 }\n" + forms[layout] + " }",
            _case.Window.window.contentItem, "form");
        waitForRendering(scene);
    }

    // The new animal, or the animal of `key`.
    function animal(key) {
        if (key === "new")
            return list.at(2);
        for (var i = 0; i < list.length; ++i) {
            if (rows.keyOf(list.at(i)) === key)
                return list.at(i);
        }
        verify(false, "an animal " + key);
    }

    function formInput(box) {
        return named(named(scene, box === "filter" ? "filterText" : box + "Box"), "input");
    }

    // "name", "race" or "filter": the box that has the keys, or "".
    function formKeysHolder() {
        var boxes = [ "name", "race", "filter" ];
        for (var i = 0; i < boxes.length; ++i) {
            if (formInput(boxes[i]).activeFocus)
                return boxes[i];
        }
        return "";
    }

    // "key=name" of every animal, in the list's order (the new one's key is empty).
    function names() {
        var result = [];
        for (var i = 0; i < list.length; ++i)
            result.push(rows.keyOf(list.at(i)) + "=" + list.at(i).name.newValue);
        return result.join(" ");
    }

    // One step of a form: "show <key|new>" (the page shows that animal), "click <name|race|filter>",
    // "type <box> <text>" (clicked, all selected, typed), "keys <text>", "turn <key>" (the page
    // shows another animal object), "full <key> <name>" and "change <key> <name>" (another animal
    // loaded into the form's object, in full or in change form), "reload <key> <name>" (someone
    // else's change of that animal), "key <key>" (set by code), "send" (the form's creation sent),
    // "answer <key|->" (the answer to it, "-" without a key), "focus race" (given by the page, the
    // keys staying where they are); "leave" (the window left and taken back) and "popup" (a
    // message's "OK") run the rest of the step meanwhile, steps parted by ";"; "opens <key> <name>"
    // (the page loads that animal into the form in full once the form's animal gets a key).
    function playFormSteps(steps) {
        var each = steps.split("; ");
        for (var i = 0; i < each.length; ++i) {
            if (each[i] !== "")
                playForm(each[i]);
        }
    }

    function playForm(step) {
        var words = step.split(" ");
        var form = scene.record;
        switch (words[0]) {
        case "show":
        case "turn":
            scene.record = animal(words[1]);
            break;
        case "click":
            mouseClick(formInput(words[1]));
            break;
        case "type":
            mouseClick(formInput(words[1]));
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keys(words.slice(2).join(" "));
            break;
        case "keys":
            keys(step.substring("keys ".length));
            break;
        case "full":
        case "change":
            form.updateFromJson({ "pet_guid": words[1], "pet_name": words[2] }, words[0] === "full");
            break;
        case "reload":
            animal(words[1]).updateFromJson({ "pet_guid": words[1], "pet_name": words[2] }, false);
            break;
        case "key":
            form.setGuid(words[1]);
            break;
        case "send":
            _ticket = form.markCreation();
            verify(_ticket > 0);
            break;
        case "answer":
            form.applyCreationReply(words[1] === "-" ? {} : { "pet_guid": words[1] }, _ticket);
            break;
        case "opens":
            // the page, hearing the form's animal keyed, loads another one into it in full
            var opened = false;
            form.guid.newValueChanged.connect(function() {
                if (!opened && form.guid.newValue !== "") {
                    opened = true;
                    form.updateFromJson({ "pet_guid": words[1], "pet_name": words[2] }, true);
                }
            });
            break;
        case "focus":
            named(named(scene, words[1] + "Box"), "editor").focus = true;
            break;
        case "leave":
            leave();
            playFormSteps(words.slice(1).join(" "));
            comeBack();
            break;
        case "popup":
            popup = _messageComponent.createObject(_case.Window.window.contentItem);
            waitForRendering(popup);
            compare(formKeysHolder(), "", "the message has the keys");
            playFormSteps(words.slice(1).join(" "));
            mouseClick(named(popup, "okButton"));
            tryCompare(_case, "popup", null);
            break;
        default:
            verify(false, "step " + step);
        }
    }

    // The keys a box of a form holds are the record's it showed when it took them: a page that
    // turns the form to another animal, or loads another one into its object, takes them away, a
    // new animal's form too. A click of the user into a box gives it the keys for the animal it
    // shows then, wherever the keys went before (the page's filter outside the form's focus scope,
    // another box of the form).
    function test_form_keys_data() {
        var table = [];
        var layouts = [ "ScrollableArea", "ScrollableListView", "ListView", "Loader" ];
        for (var i = 0; i < layouts.length; ++i) {
            var layout = layouts[i];
            table.push({ tag: layout + ": the filter, race clicked, turned to Mia, name clicked, a key",
                        layout: layout,
                        steps: [ "show a", "click name", "click filter", "click race", "turn b", "click name", "keys s" ],
                        names: "a=Rex b=Mias =", keys: "name" });
            table.push({ tag: layout + ": the filter, race clicked, Mia loaded into the form, name clicked, a key",
                        layout: layout,
                        steps: [ "show a", "click name", "click filter", "click race", "full b Mia", "click name", "keys s" ],
                        names: "b=Mias b=Mia =", keys: "name" });
            table.push({ tag: layout + ": race clicked, turned to Mia, name clicked, a key", layout: layout,
                        steps: [ "show a", "click name", "click race", "turn b", "click name", "keys s" ],
                        names: "a=Rex b=Mias =", keys: "name" });
        }
        return table.concat([
            { tag: "the filter, turned to Mia, name clicked, a key", layout: "ScrollableArea",
              steps: [ "show a", "click name", "click filter", "turn b", "click name", "keys s" ],
              names: "a=Rex b=Mias =", keys: "name" },
            { tag: "the filter, race clicked, name clicked, a key", layout: "ScrollableArea",
              steps: [ "show a", "click name", "click filter", "click race", "click name", "keys s" ],
              names: "a=Rexs b=Mia =", keys: "name" },
            { tag: "the filter, race clicked, name clicked, turned to Mia, a key", layout: "ScrollableArea",
              steps: [ "show a", "click name", "click filter", "click race", "click name", "turn b", "keys s" ],
              names: "a=Rex b=Mia =", keys: "" },
            { tag: "the filter, the window left and taken back, race clicked, turned to Mia, name clicked, a key",
              layout: "ScrollableArea",
              steps: [ "show a", "click name", "click filter", "leave", "click race", "turn b", "click name", "keys s" ],
              names: "a=Rex b=Mias =", keys: "name" },
            { tag: "the filter, race clicked, its animal renamed by someone else, name clicked, a key",
              layout: "ScrollableArea",
              steps: [ "show a", "click name", "click filter", "click race", "reload a Rox", "click name", "keys s" ],
              names: "a=Roxs b=Mia =", keys: "name" },
            // the message hands the keys back to the name box, which cannot take them for Mia
            { tag: "a message, Mia loaded into the form under it, a key", layout: "ScrollableArea",
              steps: [ "show a", "click name", "popup full b Mia", "keys s" ],
              names: "b=Mia b=Mia =", keys: "" },
            { tag: "a message, the form turned to Mia under it, a key", layout: "Loader",
              steps: [ "show a", "click name", "popup turn b", "keys s" ],
              names: "a=Rex b=Mia =", keys: "" },
            { tag: "a message, race given the focus and the form turned to Mia under it, a key",
              layout: "ScrollableArea", steps: [ "show a", "click name", "popup focus race; turn b", "keys s" ],
              names: "a=Rex b=Mia =", keys: "" },
            // a new animal: what was typed is for no animal a key names
            { tag: "a new animal, Zen typed, Abc loaded in full, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "full c Abc", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, Zen typed, Abc loaded in change form, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "change c Abc", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, name clicked, Abc loaded, a key", layout: "ScrollableArea",
              steps: [ "show new", "click name", "change c Abc", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, Zen typed, its key set by code, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "key c", "keys s" ],
              names: "a=Rex b=Mia c=Zen", keys: "", sent: { "pet_guid": "c", "pet_name": "Zen" } },
            { tag: "a new animal, Zen typed, Abc loaded under a message, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "popup full c Abc", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, Zen typed, the filter, Abc loaded, name clicked, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "click filter", "full c Abc", "click name", "keys s" ],
              names: "a=Rex b=Mia c=Abcs", keys: "name", sent: { "pet_guid": "c", "pet_name": "Abcs" } },
            { tag: "a new animal, Zen typed, sent, answered, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "send", "answer n1", "keys s" ],
              names: "a=Rex b=Mia n1=Zens", keys: "name", sent: { "pet_guid": "n1", "pet_name": "Zens" } },
            { tag: "a new animal, Zen typed, sent, answered twice, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "send", "answer n1", "answer n1", "keys s" ],
              names: "a=Rex b=Mia n1=Zens", keys: "name", sent: { "pet_guid": "n1", "pet_name": "Zens" } },
            { tag: "a new animal, Zen typed, sent, answered without a key, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "send", "answer -", "keys s" ],
              names: "a=Rex b=Mia =Zens", keys: "name", sent: { "pet_guid": "", "pet_name": "Zens" } },
            { tag: "a new animal, Zen typed, sent, Abc loaded before the answer, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "send", "change c Abc", "answer n1", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, Zen typed, sent, never answered, Abc loaded in full, a key", layout: "ScrollableArea",
              steps: [ "show new", "type name Zen", "send", "full c Abc", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            // another animal opened by the page in the middle of the answer is another record
            { tag: "a new animal, Zen typed, sent, answered, Abc opened by the page on the answer, a key",
              layout: "ScrollableArea", steps: [ "show new", "type name Zen", "send", "opens c Abc", "answer n1", "keys s" ],
              names: "a=Rex b=Mia c=Abc", keys: "", sent: { "pet_guid": "c" } },
            { tag: "a new animal, Zen typed, sent, the filter, answered, Abc opened by the page on the answer, name clicked, a key",
              layout: "Loader",
              steps: [ "show new", "type name Zen", "send", "click filter", "opens c Abc", "answer n1", "click name", "keys s" ],
              names: "a=Rex b=Mia c=Abcs", keys: "name", sent: { "pet_guid": "c", "pet_name": "Abcs" } }
        ]);
    }

    function test_form_keys(data) {
        showForm(data.layout);
        for (var i = 0; i < data.steps.length; ++i)
            playForm(data.steps[i]);
        wait(20);
        compare(names(), data.names);
        compare(formKeysHolder(), data.keys);
        if (data.sent)
            compare(JSON.stringify(scene.record.toJson()), JSON.stringify(data.sent));
        compare(rows.takeWarnings(), []);
    }
}
