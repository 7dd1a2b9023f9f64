import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/componentmath.js" as ComponentMath

// Text and number boxes: what typing does to the value, what code does (never `edited`), the
// danger look of empty mandatory fields, and the search key of the filter box.
TestCase {
    id: _case
    name: "Inputs"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: _formComponent
        Column {
            property alias number: _number
            property alias line: _line
            property alias lines: _lines
            property alias filter: _filter
            property alias other: _other
            width: 400
            spacing: 10

            NumberBox { id: _number }
            SingleLineTextBox { id: _line; width: 300 }
            MultiLineTextBox { id: _lines; width: 300 }
            FilterBox { id: _filter; width: 300 }
            TextInput { id: _other; width: 100; height: 20; text: "ailleurs" }
        }
    }
    // A reservation's rebate, bounded by its total for an amount (else by 100), on the page of the
    // reservation `resa`; the page declares the bound and the column in either order.
    Component {
        id: _rebateBoundFirst
        Column {
            property QtObject resa: null
            property alias box: _rebate
            property alias other: _other
            width: 400
            DecoratedDecimalBox {
                id: _rebate
                width: 300
                max: resa ? (resa.rebateUnit.newValue === Unit.AMOUNT ? resa.totalPrice.newValue : 100) : Infinity
                fieldData: resa ? resa.rebateValue : null
            }
            TextInput { id: _other; width: 100; height: 20; text: "ailleurs"; activeFocusOnTab: true }
        }
    }
    Component {
        id: _rebateColumnFirst
        Column {
            property QtObject resa: null
            property alias box: _rebate
            property alias other: _other
            width: 400
            DecoratedDecimalBox {
                id: _rebate
                width: 300
                fieldData: resa ? resa.rebateValue : null
                max: resa ? (resa.rebateUnit.newValue === Unit.AMOUNT ? resa.totalPrice.newValue : 100) : Infinity
            }
            TextInput { id: _other; width: 100; height: 20; text: "ailleurs"; activeFocusOnTab: true }
        }
    }
    // Discounts ordered by their number of animals, a row per discount: the number, and the value,
    // up to 100 for a percentage.
    Component {
        id: _discountList
        Column {
            property alias proxy: _proxy
            property alias rows: _rows
            width: 500
            DiscountModelProxy { id: _proxy }
            Repeater {
                id: _rows
                model: _proxy
                delegate: Row {
                    property alias count: _count
                    property alias value: _value
                    DecoratedIntBox {
                        id: _count
                        width: 200
                        height: 40
                        fieldData: modelData ? modelData.count : null
                    }
                    DecoratedDecimalBox {
                        id: _value
                        width: 200
                        height: 40
                        max: modelData && modelData.unit.newValue === Unit.PERCENT ? 100 : Infinity
                        fieldData: modelData ? modelData.value : null
                    }
                }
            }
        }
    }
    Component {
        id: _owner
        QtObject {}
    }
    SignalSpy { id: _spy }
    NumberValidator { id: _validator }

    function make(properties) {
        var form = createTemporaryObject(_formComponent, _case.Window.window.contentItem, properties || {});
        verify(form !== null);
        waitForRendering(form);
        return form;
    }

    function spyOn(target, signalName) {
        _spy.target = null;
        _spy.signalName = signalName;
        _spy.target = target;
        _spy.clear();
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    function type(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    // ---- pure helpers -------------------------------------------------------------------------

    function test_number_sample_data() {
        return [
            { tag: "defaults", signed: true, digits: 5, decimals: 2, sample: "-00000.00" },
            { tag: "unsigned integer", signed: false, digits: 3, decimals: 0, sample: "000" },
            { tag: "one decimal", signed: false, digits: 2, decimals: 1, sample: "00.0" },
            { tag: "negative counts", signed: true, digits: -4, decimals: -1, sample: "-" }
        ];
    }

    function test_number_sample(data) {
        compare(ComponentMath.numberSample(data.signed, data.digits, data.decimals), data.sample);
    }

    function test_fixed_text_data() {
        return [
            { tag: "two decimals", value: 3, decimals: 2, text: "3.00" },
            { tag: "rounded", value: 3.456, decimals: 2, text: "3.46" },
            { tag: "no decimals", value: 12.5, decimals: 0, text: "13" },
            { tag: "negative decimals", value: 1.25, decimals: -3, text: "1" },
            { tag: "huge decimals", value: 1, decimals: 500, text: "1.00000000000000000000" },
            { tag: "not a number", value: NaN, decimals: 2, text: "0.00" }
        ];
    }

    function test_fixed_text(data) {
        compare(ComponentMath.fixedText(data.value, data.decimals), data.text);
    }

    // What a number box writes for its text: the validator's reading of it.
    function test_parse_typed_data() {
        return [
            { tag: "comma", text: "3,5", value: 3.5 },
            { tag: "point", text: "3.5", value: 3.5 },
            { tag: "lone minus", text: "-", value: 0 },
            { tag: "empty", text: "", value: 0 },
            { tag: "negative", text: "-12,25", value: -12.25 },
            { tag: "typographic minus", text: "\u221212,5", value: -12.5 },
            { tag: "grouped", text: "1\u00A0234,56", value: 1234.56 },
            { tag: "copied cell", text: "12,5\n", value: 12.5 }
        ];
    }

    function test_parse_typed(data) {
        compare(_validator.number(data.text), data.value);
    }

    // ---- number box ---------------------------------------------------------------------------

    function test_number_typing_keeps_the_comma() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.value = 3;
        compare(input.text, "3.00");
        compare(box.format, "-00000.00");
        spyOn(box, "edited");
        box.select();
        verify(input.activeFocus);
        compare(input.selectedText, "3.00");
        type("3,5");
        compare(input.text, "3,5");
        compare(box.value, 3.5);
        compare(_spy.count, 3);
        compare(_spy.signalArguments[2][0], 3.5);
        form.other.forceActiveFocus();
        compare(input.text, "3.50");
        compare(box.value, 3.5);
        compare(_spy.count, 3);
    }

    function test_number_lone_minus() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.value = 7;
        spyOn(box, "edited");
        box.select();
        keyClick("-");
        compare(input.text, "-");
        // not a number yet: the value keeps what it held
        compare(box.value, 7);
        compare(_spy.count, 0);
        verify(!input.acceptableInput);
        verify(!box.acceptableInput);
        compare(input.color, Theme.fgDanger);
        compare(named(box, "underline").color, Theme.fgDanger);
        verify(named(box, "warning").visible);
        keyClick("2");
        verify(input.acceptableInput);
        compare(box.value, -2);
        // the keystroke that turns the entry acceptable is taken once
        compare(_spy.count, 1);
        verify(!named(box, "warning").visible);
        compare(named(box, "underline").color, Theme.fgSelected);
    }

    // A second separator stays in sight, red, and the value goes back to what it was before the
    // typing; taking it away gives the number back.
    function test_number_second_separator_refused() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.value = 4;
        box.select();
        type("1,5,");
        compare(input.text, "1,5,");
        compare(box.value, 4);
        verify(!box.acceptableInput);
        keyClick(".");
        compare(input.text, "1,5,.");
        compare(box.value, 4);
        keyClick(Qt.Key_Backspace);
        keyClick(Qt.Key_Backspace);
        compare(input.text, "1,5");
        verify(box.acceptableInput);
        compare(box.value, 1.5);
    }

    function test_number_cleared_shows_placeholder() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.placeholder = "Montant";
        box.value = 4;
        verify(!named(box, "placeholder").visible);
        spyOn(box, "edited");
        box.select();
        keyClick(Qt.Key_Backspace);
        compare(input.text, "");
        compare(box.value, 0);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 0);
        verify(!named(box, "placeholder").visible);
        form.other.forceActiveFocus();
        verify(named(box, "placeholder").visible);
        compare(input.opacity, 0);
        compare(input.text, "0.00");
    }

    function test_number_code_changes() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        spyOn(box, "edited");
        box.value = 12.345;
        compare(input.text, "12.35");
        box.decimals = 1;
        compare(input.text, "12.3");
        box.force(8);
        compare(input.text, "8.0");
        compare(_spy.count, 0);
        box.editable = false;
        compare(input.color, Theme.fgSoft);
        verify(!named(box, "underline").visible);
        verify(!named(box, "background").visible);
    }

    function test_number_bounds() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.min = 0;
        box.select();
        keyClick("-");
        // a sign below a bottom of 0 stays in sight, refused
        compare(input.text, "-");
        verify(!box.acceptableInput);
        compare(box.value, 0);
        box.select();
        box.max = 10;
        spyOn(box, "edited");
        type("25");
        verify(!input.acceptableInput);
        verify(!box.acceptableInput);
        // the "2" was taken, then given back when "25" went beyond the top
        compare(box.value, 0);
        compare(_spy.count, 2);
        compare(_spy.signalArguments[0][0], 2);
        compare(_spy.signalArguments[1][0], 0);
    }

    // Typed as a French user types (the test runs under the French locale), then Tab.
    function test_number_what_is_typed_is_the_value_data() {
        return [
            { tag: "price, two decimals", decimals: 2, min: -Infinity, max: Infinity, before: 20, keys: "19,999",
              typed: "19,999", value: 20, shown: "19,999", acceptable: false },
            { tag: "price, point", decimals: 2, min: -Infinity, max: Infinity, before: 20, keys: "12.5",
              typed: "12.5", value: 12.5, shown: "12.50", acceptable: true },
            { tag: "integer, comma refused", decimals: 0, min: -Infinity, max: Infinity, before: 3, keys: "1,5",
              typed: "1,5", value: 3, shown: "1,5", acceptable: false },
            { tag: "integer, point refused", decimals: 0, min: -Infinity, max: Infinity, before: 3, keys: "2.5",
              typed: "2.5", value: 3, shown: "2.5", acceptable: false },
            { tag: "integer, leading zero", decimals: 0, min: -Infinity, max: Infinity, before: 3, keys: "0,7",
              typed: "0,7", value: 3, shown: "0,7", acceptable: false },
            { tag: "integer, 12,0", decimals: 0, min: -Infinity, max: Infinity, before: 3, keys: "12,0",
              typed: "12,0", value: 3, shown: "12,0", acceptable: false },
            { tag: "discount without decimals, 12,5", decimals: 0, min: 0, max: 100, before: 10, keys: "12,5",
              typed: "12,5", value: 10, shown: "12,5", acceptable: false },
            { tag: "price, point for thousands", decimals: 2, min: -Infinity, max: Infinity, before: 10, keys: "1.000,50",
              typed: "1.000,50", value: 10, shown: "1.000,50", acceptable: false },
            { tag: "price, second separator", decimals: 2, min: -Infinity, max: Infinity, before: 10, keys: "1,5,0",
              typed: "1,5,0", value: 10, shown: "1,5,0", acceptable: false },
            { tag: "grouped by three", decimals: 2, min: -Infinity, max: Infinity, before: 10, keys: "1 234,5",
              typed: "1 234,5", value: 1234.5, shown: "1234.50", acceptable: true },
            { tag: "above the top stays red", decimals: 0, min: 1, max: 10, before: 5, keys: "12",
              typed: "12", value: 5, shown: "12", acceptable: false },
            { tag: "price above the top", decimals: 2, min: -Infinity, max: 100, before: 20, keys: "150",
              typed: "150", value: 20, shown: "150", acceptable: false },
            { tag: "below the bottom", decimals: 0, min: 10, max: 99, before: 50, keys: "4",
              typed: "4", value: 50, shown: "4", acceptable: false },
            { tag: "cleared, 0 out of bounds", decimals: 0, min: 1, max: 10, before: 5, keys: "\b",
              typed: "", value: 5, shown: "", acceptable: false },
            { tag: "cleared, 0 within bounds", decimals: 2, min: 0, max: 100, before: 5, keys: "\b",
              typed: "", value: 0, shown: "0.00", acceptable: true }
        ];
    }

    function test_number_what_is_typed_is_the_value(data) {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.decimals = data.decimals;
        box.min = data.min;
        box.max = data.max;
        box.value = data.before;
        box.select();
        for (var i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i] === "\b" ? Qt.Key_Backspace : data.keys[i]);
        compare(input.text, data.typed);
        compare(box.value, data.value);
        compare(box.acceptableInput, data.acceptable);
        form.other.forceActiveFocus();
        compare(input.text, data.shown);
        compare(box.value, data.value);
        compare(box.acceptableInput, data.acceptable);
        // a refused entry stays in sight, flagged
        compare(input.color, data.acceptable ? Theme.fgText : Theme.fgDanger);
        compare(named(box, "warning").visible, !data.acceptable);
    }

    // The bounds or the decimals move after the typing (a payment capped by the amount due, a count
    // bound to the room's capacity): a refused entry they come to accept is written to the column
    // as if typed again; an accepted one they come to refuse turns red and the column keeps it.
    function test_number_verdict_changes_after_typing_data() {
        return [
            { tag: "payment, amount due raised", column: "PriceWrapper", decimals: 2, min: 0, max: 100,
              before: 10, keys: "150", leave: true, change: { max: 200 },
              was: false, value: 150, acceptable: true, shown: "150.00", edits: 1 },
            { tag: "payment, amount due raised while typing", column: "PriceWrapper", decimals: 2, min: 0, max: 100,
              before: 10, keys: "150", leave: false, change: { max: 200 },
              was: false, value: 150, acceptable: true, shown: "150", edits: 1 },
            { tag: "animals, capacity raised", column: "IntegerWrapper", decimals: 0, min: 1, max: 4,
              before: 3, keys: "5", leave: true, change: { max: 6 },
              was: false, value: 5, acceptable: true, shown: "5", edits: 1 },
            { tag: "discount, a decimal allowed", column: "PercentWrapper", decimals: 0, min: 0, max: 100,
              before: 10, keys: "12,5", leave: true, change: { decimals: 1 },
              was: false, value: 12.5, acceptable: true, shown: "12.5", edits: 1 },
            { tag: "discount, a decimal allowed while typing", column: "PercentWrapper", decimals: 0, min: 0, max: 100,
              before: 10, keys: "12,5", leave: false, change: { decimals: 1 },
              was: false, value: 12.5, acceptable: true, shown: "12,5", edits: 1 },
            { tag: "nights, minimum lowered", column: "IntegerWrapper", decimals: 0, min: 5, max: 30,
              before: 8, keys: "3", leave: true, change: { min: 1 },
              was: false, value: 3, acceptable: true, shown: "3", edits: 1 },
            { tag: "payment, amount due raised but still below", column: "PriceWrapper", decimals: 2, min: 0, max: 100,
              before: 10, keys: "150", leave: true, change: { max: 120 },
              was: false, value: 10, acceptable: false, shown: "150", edits: 0 },
            { tag: "payment, amount due lowered under it", column: "PriceWrapper", decimals: 2, min: 0, max: 200,
              before: 10, keys: "150", leave: true, change: { max: 100 },
              was: true, value: 150, acceptable: false, shown: "150.00", edits: 0 },
            { tag: "animals, capacity lowered under them", column: "IntegerWrapper", decimals: 0, min: 1, max: 6,
              before: 3, keys: "5", leave: false, change: { max: 4 },
              was: true, value: 5, acceptable: false, shown: "5", edits: 0 },
            { tag: "discount, decimals taken away while typing", column: "PercentWrapper", decimals: 1, min: 0, max: 100,
              before: 10, keys: "12,5", leave: false, change: { decimals: 0 },
              was: true, value: 12.5, acceptable: false, shown: "12,5", edits: 0 },
            { tag: "nights, minimum raised over them", column: "IntegerWrapper", decimals: 0, min: 1, max: Infinity,
              before: 8, keys: "3", leave: true, change: { min: 5 },
              was: true, value: 3, acceptable: false, shown: "3", edits: 0 },
            // A refused entry belongs to the record it was typed over: whatever moves the bounds
            // while the box turns to another record, or the record is loaded or reset, never takes
            // it into a record.
            { tag: "rebate, the page turned to another reservation, bound declared first", page: _rebateBoundFirst,
              records: [ resaAmount("resa-A", 100), resaAmount("resa-B", 300) ], keys: "150", change: "turn to B",
              acceptable: true, shown: "0.00",
              saved: [ {}, {} ] },
            { tag: "rebate, the page turned to another reservation, column declared first", page: _rebateColumnFirst,
              records: [ resaAmount("resa-A", 100), resaAmount("resa-B", 300) ], keys: "150", change: "turn to B",
              acceptable: true, shown: "0.00",
              saved: [ {}, {} ] },
            { tag: "rebate, an amount loaded into the form of a percentage", page: _rebateBoundFirst,
              records: [ resaPercent("resa-A", 100), resaAmount("resa-B", 300) ], keys: "150", change: "load B",
              acceptable: true, shown: "0.00",
              saved: [ {} ] },
            { tag: "rebate, an amount loaded in full into the form of a percentage", page: _rebateBoundFirst,
              records: [ resaPercent("resa-A", 100), resaAmount("resa-B", 300) ], keys: "150", change: "load B in full",
              acceptable: true, shown: "0.00",
              saved: [ {} ] },
            { tag: "rebate, \"Annuler\" then the total raised", page: _rebateBoundFirst,
              records: [ resaAmount("resa-A", 100) ], keys: "150", change: "cancel, total 200",
              acceptable: true, shown: "0.00",
              saved: [ { "resa_total": 200 } ] },
            { tag: "discount list re-sorted under a refused value", page: _discountList,
              records: [ discount("d2", 2, 10, "PERCENT"), discount("d3", 3, 5, "AMOUNT"), discount("d6", 6, 20, "PERCENT") ],
              keys: "150", change: "d3 counts 1",
              acceptable: true, shown: "5.00",
              saved: [ {}, {}, {} ] },
            { tag: "rebate, someone else's reload raising the total", page: _rebateBoundFirst,
              records: [ resaAmount("resa-A", 100) ], keys: "150", change: "A reloaded, total 200",
              acceptable: true, shown: "0.00",
              saved: [ {} ] },
            { tag: "rebate, the page turned to another reservation and back", page: _rebateBoundFirst,
              records: [ resaAmount("resa-A", 100), resaAmount("resa-B", 300) ], keys: "150", change: "turn to B and back",
              acceptable: true, shown: "0.00",
              saved: [ {}, {} ] },
            // the value's own record turned to an amount in the step that moves another row over it
            { tag: "discount list, the refused value's record turned to an amount as another row moves over it",
              page: _discountList,
              records: [ discount("d2", 2, 10, "PERCENT"), discount("d3", 3, 5, "AMOUNT"), discount("d6", 6, 20, "PERCENT") ],
              keys: "150", change: "d2 an amount, d6 counts 1",
              acceptable: true, shown: "20.00",
              saved: [ { "discount_unit": "AMOUNT" }, {}, {} ] },
            // the count stepped holds the row; its answer, naming the record, drops the refused value
            { tag: "discount list, the refused value's count stepped down and answered", page: _discountList,
              records: [ discount("d2", 2, 10, "PERCENT"), discount("d3", 3, 5, "AMOUNT"), discount("d6", 6, 20, "PERCENT") ],
              keys: "150", change: "d2 stepped to 1, answered",
              acceptable: true, shown: "10.00",
              saved: [ {}, {}, {} ] }
        ];
    }

    function resaAmount(key, total) {
        return { "resa_guid": key, "resa_total": total, "resa_rebate_value": 0, "resa_rebate_unit": "AMOUNT" };
    }

    function resaPercent(key, total) {
        return { "resa_guid": key, "resa_total": total, "resa_rebate_value": 0, "resa_rebate_unit": "PERCENT" };
    }

    function discount(key, count, value, unit) {
        return { "discount_guid": key, "discount_number": count, "discount_value": value, "discount_unit": unit };
    }

    function test_number_verdict_changes_after_typing(data) {
        if (data.page) {
            verdictOnRecords(data);
            return;
        }
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.decimals = data.decimals;
        box.min = data.min;
        box.max = data.max;
        box.value = data.before;
        // the column a form box writes on each edit
        var column = fixtures.loadedWrapper(data.column, data.before);
        verify(column !== null);
        box.edited.connect(function(newValue) { column.newValue = newValue; });
        box.select();
        type(data.keys);
        compare(input.text, data.keys);
        compare(box.acceptableInput, data.was);
        compare(column.newValue, data.was ? data.value : data.before);
        if (data.leave)
            form.other.forceActiveFocus();
        spyOn(box, "edited");
        for (var name in data.change)
            box[name] = data.change[name];
        // an entry the change accepts is taken once the change at hand has run its course
        wait(0);
        compare(box.acceptableInput, data.acceptable);
        compare(box.value, data.value);
        compare(column.newValue, data.value);
        compare(input.text, data.shown);
        compare(input.color, data.acceptable ? Theme.fgText : Theme.fgDanger);
        compare(named(box, "warning").visible, !data.acceptable);
        compare(_spy.count, data.edits);
        if (data.edits > 0)
            compare(_spy.signalArguments[0][0], data.value);
    }

    // Sorted JSON of an object, to compare saves whatever the order of their members.
    function sortedText(object) {
        var sorted = {};
        Object.keys(object).sort().forEach(function(name) { sorted[name] = object[name]; });
        return JSON.stringify(sorted);
    }

    // What a data object of the class named that loaded only `row` would save, with `changes`.
    function savedFresh(className, row, changes) {
        var owner = createTemporaryObject(_owner, _case);
        var fresh = className === "DiscountModeldataLite"
                ? fixtures.list(className, [row], owner).at(0) : fixtures.record(className, owner);
        fresh.updateFromJson(row);
        var expected = fresh.toJson();
        for (var column in changes)
            expected[column] = changes[column];
        return sortedText(expected);
    }

    // The rows of the verdict table that type a refused entry into a form over records (`page`,
    // `records`), then change what the box holds (`change`): the entry never reaches a record,
    // and each record saves what it would had it only loaded its row, with the changes `saved`
    // gives.
    function verdictOnRecords(data) {
        var owner = createTemporaryObject(_owner, _case);
        var page = createTemporaryObject(data.page, _case.Window.window.contentItem);
        verify(page !== null);
        var records = [];
        var rows = data.records;
        var className = data.page === _discountList ? "DiscountModeldataLite" : "ResaModeldataFull";
        var box;
        if (data.page === _discountList) {
            var list = fixtures.list("DiscountModeldataLite", data.records, owner);
            verify(list !== null);
            for (var i = 0; i < list.length; ++i)
                records.push(list.at(i));
            page.proxy.model = list;
            waitForRendering(page);
            box = page.rows.itemAt(0).value;
            compare(box.fieldData, records[0].value);
        } else {
            for (var j = 0; j < data.records.length; ++j) {
                var record = fixtures.record("ResaModeldataFull", owner);
                verify(record !== null);
                record.updateFromJson(data.records[j]);
                records.push(record);
            }
            page.resa = records[0];
            waitForRendering(page);
            box = page.box;
        }
        var input = named(box, "input");
        mouseClick(input);
        verify(input.activeFocus);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        type(data.keys);
        keyClick(Qt.Key_Tab);
        verify(!input.activeFocus);
        compare(input.text, data.keys);
        verify(!box.acceptableInput);
        switch (data.change) {
        case "turn to B":
            page.resa = records[1];
            break;
        case "load B":
        case "load B in full":
            records[0].updateFromJson(data.records[1], data.change === "load B in full");
            records = [records[0]];
            rows = [data.records[1]];
            break;
        case "cancel, total 200":
            records[0].reset();
            records[0].totalPrice.newValue = 200;
            break;
        case "A reloaded, total 200":
            records[0].updateFromJson({ "resa_guid": "resa-A", "resa_total": 200 });
            rows = [ { "resa_guid": "resa-A", "resa_total": 200, "resa_rebate_value": 0, "resa_rebate_unit": "AMOUNT" } ];
            break;
        case "turn to B and back":
            page.resa = records[1];
            page.resa = records[0];
            break;
        case "d2 an amount, d6 counts 1":
            records[0].unit.newValue = Unit.AMOUNT;
            records[2].updateFromJson({ "discount_guid": "d6", "discount_number": 1 });
            // what d6 loaded is what it saves
            rows = [ data.records[0], data.records[1], discount("d6", 1, 20, "PERCENT") ];
            tryCompare(box, "fieldData", records[2].value);
            break;
        case "d2 stepped to 1, answered":
            page.rows.itemAt(0).count.editable = true;
            waitForRendering(page);
            mouseClick(named(page.rows.itemAt(0).count, "minusButton"));
            compare(records[0].count.newValue, 1);
            compare(box.fieldData, records[0].value);
            records[0].updateFromJson({ "discount_guid": "d2", "discount_number": 1 });
            rows = [ discount("d2", 1, 10, "PERCENT"), data.records[1], data.records[2] ];
            compare(box.fieldData, records[0].value);
            break;
        case "d3 counts 1":
            // d3's number retyped, then its save answered: d3 goes first, and the row that showed
            // d2's refused value now shows d3, an amount without a top
            var count = named(page.rows.itemAt(1).count, "input");
            mouseClick(count);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            type("1");
            keyClick(Qt.Key_Tab);
            records[1].updateFromJson({ "discount_guid": "d3", "discount_number": 1 });
            tryCompare(box, "fieldData", records[1].value);
            break;
        default:
            fail("no change " + data.change);
        }
        wait(0);
        compare(input.text, data.shown);
        compare(box.acceptableInput, data.acceptable);
        compare(input.color, data.acceptable ? Theme.fgText : Theme.fgDanger);
        for (var k = 0; k < records.length; ++k)
            compare(sortedText(records[k].toJson()), savedFresh(className, rows[k], data.saved[k]), "record " + k);
    }

    // An entry the bounds come to accept waits for the change at hand to run its course: a row
    // taken off the list in the same step takes its box, and the entry, away unwritten, and
    // nothing is logged.
    function test_number_waiting_entry_goes_with_its_row() {
        var owner = createTemporaryObject(_owner, _case);
        var list = fixtures.list("DiscountModeldataLite", [ discount("d2", 2, 10, "PERCENT") ], owner);
        var page = createTemporaryObject(_discountList, _case.Window.window.contentItem);
        page.proxy.model = list;
        waitForRendering(page);
        var d2 = list.at(0);
        var input = named(page.rows.itemAt(0).value, "input");
        mouseClick(input);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        type("150");
        keyClick(Qt.Key_Tab);
        verify(!page.rows.itemAt(0).value.acceptableInput);
        fixtures.startLogCapture();
        // an amount now, with no top: the entry would be taken, but the list goes
        d2.unit.newValue = Unit.AMOUNT;
        page.proxy.model = null;
        compare(page.rows.count, 0);
        // the record's next load reaches no box that is on its way out
        d2.updateFromJson(discount("d2", 2, 10, "PERCENT"));
        d2.unit.newValue = Unit.AMOUNT;
        wait(50);
        compare(fixtures.stopLogCapture().join("\n"), "");
        compare(sortedText(d2.toJson()),
                savedFresh("DiscountModeldataLite", discount("d2", 2, 10, "PERCENT"), { "discount_unit": "AMOUNT" }));
    }

    function test_number_refused_entry_gives_way_to_a_new_value() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.placeholder = "Montant";
        box.max = 10;
        box.select();
        type("12");
        form.other.forceActiveFocus();
        compare(box.value, 0);
        // the typed text is not hidden under the placeholder of a zero value
        compare(input.text, "12");
        verify(!named(box, "placeholder").visible);
        compare(input.opacity, 1);
        box.value = 8;
        compare(input.text, "8.00");
        verify(box.acceptableInput);
        box.select();
        type("123");
        box.editable = false;
        compare(input.text, "8.00");
    }

    // A change from outside shows at once, even while the user types: the next keystroke edits
    // the number the box now holds, not a stale one.
    function test_number_follows_a_change_while_focused() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.decimals = 0;
        box.value = 10;
        spyOn(box, "edited");
        box.select();
        type("42");
        compare(box.value, 42);
        compare(_spy.count, 2);
        box.value = 10;
        verify(input.activeFocus);
        compare(input.text, "10");
        compare(_spy.count, 2);
        type("5");
        compare(input.text, "105");
        compare(box.value, 105);
        compare(_spy.count, 3);
        // also when the typed text was refused
        box.max = 200;
        type("0");
        verify(!box.acceptableInput);
        box.force(7);
        compare(input.text, "7");
        verify(box.acceptableInput);
    }

    function test_number_deselect() {
        var form = make();
        var box = form.number;
        var input = named(box, "input");
        box.select();
        verify(input.activeFocus);
        box.deselect();
        verify(!input.activeFocus);
        compare(input.selectedText, "");
    }

    function test_number_implicit_size() {
        var form = make();
        var box = form.number;
        var sample = Qt.createQmlObject('import OmbrelCommon 1.0; Label { text: "-00000.00" }', _case);
        compare(box.implicitWidth, sample.implicitWidth + 2 * Theme.spaceS + 2);
        sample.destroy();
    }

    // ---- single-line box ----------------------------------------------------------------------

    function test_line_edited_only_when_typing() {
        var form = make();
        var line = form.line;
        spyOn(line, "edited");
        line.value = "par le code";
        compare(_spy.count, 0);
        line.focusAtEnd();
        compare(named(line, "input").cursorPosition, 11);
        type("!");
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], "par le code!");
        compare(line.text, "par le code!");
    }

    function test_line_mandatory() {
        var form = make();
        var line = form.line;
        line.mandatory = true;
        var warning = named(line, "warning");
        compare(named(line, "underline").color, Theme.fgDanger);
        verify(warning.visible);
        line.select();
        keyClick("a");
        verify(!warning.visible);
        compare(named(line, "underline").color, Theme.fgSelected);
        form.other.forceActiveFocus();
        compare(named(line, "underline").color, Theme.fgNormal);
        line.error = true;
        compare(named(line, "underline").color, Theme.fgDanger);
        verify(warning.visible);
    }

    function test_line_password_mask() {
        var form = make();
        var line = form.line;
        line.echoMode = TextInput.Password;
        line.value = "abc";
        compare(named(line, "input").displayText, "\u25CF\u25CF\u25CF");
        compare(line.value, "abc");
    }

    function test_line_placeholder_and_read_only() {
        var form = make();
        var line = form.line;
        line.placeholder = "Nom";
        verify(named(line, "placeholder").visible);
        line.select();
        verify(!named(line, "placeholder").visible);
        line.editable = false;
        verify(!named(line, "input").activeFocus);
        verify(!line.visible);
        line.value = "Durand";
        verify(line.visible);
        compare(line.padding, 0);
        compare(line.foreground, Theme.fgSoft);
        verify(!named(line, "underline").visible);
        verify(!named(line, "background").visible);
    }

    function test_blank_mandatory_data() {
        return [
            { tag: "empty", value: "", danger: true },
            { tag: "one space", value: " ", danger: true },
            { tag: "blanks and a tab", value: "  \t ", danger: true },
            { tag: "a letter among blanks", value: " x ", danger: false }
        ];
    }

    // A mandatory field is filled only by something other than blanks, as `isEmpty` says.
    function test_blank_mandatory(data) {
        var form = make();
        var boxes = [form.line, form.lines];
        for (var i = 0; i < boxes.length; ++i) {
            var box = boxes[i];
            box.mandatory = true;
            box.value = data.value;
            compare(named(box, "warning").visible, data.danger, box.objectName);
            compare(named(box, "underline").color, data.danger ? Theme.fgDanger : Theme.fgNormal);
            compare(box.isEmpty, data.danger);
        }
    }

    function test_blank_typed_into_mandatory_line() {
        var form = make();
        var line = form.line;
        line.mandatory = true;
        line.select();
        keyClick(Qt.Key_Space);
        compare(line.value, " ");
        verify(named(line, "warning").visible);
        keyClick("a");
        verify(!named(line, "warning").visible);
    }

    function test_line_is_empty() {
        var form = make();
        var line = form.line;
        verify(line.isEmpty);
        line.value = "   ";
        verify(line.isEmpty);
        line.value = " x ";
        verify(!line.isEmpty);
    }

    function test_line_format_width() {
        var form = make();
        var line = form.line;
        var before = line.implicitWidth;
        line.format = "00000000000000000000000000000000";
        verify(line.implicitWidth > before);
    }

    // ---- multi-line box -----------------------------------------------------------------------

    function test_lines_edited_only_when_typing() {
        var form = make();
        var lines = form.lines;
        spyOn(lines, "edited");
        lines.value = "Première ligne";
        compare(_spy.count, 0);
        lines.placeholder = "Notes";
        verify(!named(lines, "placeholder").visible);
        lines.value = "";
        verify(named(lines, "placeholder").visible);
        mouseClick(named(lines, "editor"));
        verify(named(lines, "editor").activeFocus);
        verify(!named(lines, "placeholder").visible);
        type("ok");
        compare(_spy.count, 2);
        compare(lines.value, "ok");
    }

    function test_lines_mandatory_and_disabled() {
        var form = make();
        var lines = form.lines;
        lines.mandatory = true;
        compare(named(lines, "underline").color, Theme.fgDanger);
        verify(named(lines, "warning").visible);
        lines.value = "x";
        verify(!named(lines, "warning").visible);
        lines.enabled = false;
        compare(named(lines, "editor").opacity, 0.35);
    }

    // ---- filter box ---------------------------------------------------------------------------

    function test_filter_value_is_the_search_key() {
        var form = make();
        var filter = form.filter;
        var field = named(filter, "filterText");
        compare(field.placeholder, "Filtrer...");
        field.value = "Éléphant";
        compare(filter.value, Theme.canonized("Éléphant"));
        compare(filter.value, "elephant");
    }

    function test_filter_clear() {
        var form = make();
        var filter = form.filter;
        var field = named(filter, "filterText");
        var clearButton = named(filter, "clearButton");
        verify(!clearButton.visible);
        field.select();
        type("Rex");
        verify(clearButton.visible);
        compare(clearButton.icon, "qrc:///img/clear.svg");
        waitForRendering(filter);
        mouseClick(clearButton);
        compare(field.value, "");
        compare(filter.value, "");
        verify(!named(field, "input").activeFocus);
        verify(!clearButton.visible);
        field.value = "Milou";
        filter.clear();
        compare(filter.value, "");
    }
}
