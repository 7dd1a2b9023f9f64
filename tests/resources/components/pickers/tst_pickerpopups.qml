import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// A picker's pop-up writes its pick into its box on "Valider": it closes, writing nothing, as soon
// as the box turns read-only or shows another column (another record), and a read-only box opens
// none, even when asked from code, for every kind of picker.
TestCase {
    id: _case
    name: "PickerPopups"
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
    Component {
        id: _timeComponent
        TimePicker { x: 10; y: 10 }
    }
    Component {
        id: _timeSpanComponent
        TimespanBlock { x: 10; y: 10; width: 700; editable: true }
    }
    Component {
        id: _dateTimeComponent
        DateTimeBox { x: 10; y: 10 }
    }
    Component {
        id: _enumComponent
        DecoratedEnumBox {
            x: 10
            y: 10
            width: 400
            model: [
                { "value": 0, "label": "Chien" },
                { "value": 1, "label": "Chat" },
                { "value": 2, "label": "Cheval" }
            ]
        }
    }
    Component {
        id: _countryComponent
        DecoratedCountryBox { x: 10; y: 10; width: 400 }
    }
    Component {
        id: _phoneComponent
        DecoratedPhoneBox { x: 10; y: 10; width: 400 }
    }
    Component {
        id: _locationComponent
        DecoratedLocationBox { x: 10; y: 10; width: 400 }
    }
    Component {
        id: _timespanRecord
        Timespan {}
    }
    // A record of the box's owner, for the boxes that have no column of their own.
    Component {
        id: _ownerRecord
        QtObject { property string value: "" }
    }

    // Reads null once the pop-up it points to is gone.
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

    function loaded(className, value) {
        var wrapper = fixtures.loadedWrapper(className, value);
        verify(wrapper !== null);
        return wrapper;
    }

    function span(begin, end) {
        var created = createTemporaryObject(_timespanRecord, _case, { "beginTime": begin, "endTime": end });
        verify(created !== null);
        return created;
    }

    function record(value) {
        var created = createTemporaryObject(_ownerRecord, _case, { "value": value });
        verify(created !== null);
        return created;
    }

    function cleanup() {
        if (popup)
            popup.hide();
        tryCompare(_case, "popup", null);
    }

    // One kind of picker: its box on record A, how its pop-up opens and takes a pick, how the box
    // turns to record B, and what each record holds.
    function picker(kind) {
        var a, b, box;
        switch (kind) {
        case "date":
            a = loaded("DateWrapper", "2024-03-05");
            b = loaded("DateWrapper", "2024-04-01");
            box = make(_dateComponent, { "fieldData": a });
            return {
                box: box,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) { p.picked = "2024-03-15"; },
                picked: function(r) { return r.newValue === "2024-03-15"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldData = b; },
                a: a, b: b,
                held: function(r) { return r.newValue; }
            };
        case "period":
            a = { begin: loaded("DateWrapper", "2024-03-05"), end: loaded("DateWrapper", "2024-03-10") };
            b = { begin: loaded("DateWrapper", "2024-04-01"), end: loaded("DateWrapper", "2024-04-03") };
            box = make(_spanComponent, { "fieldDataBegin": a.begin, "fieldDataEnd": a.end });
            return {
                box: box,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) { p.pickedBegin = "2024-03-06"; p.pickedEnd = "2024-03-20"; },
                picked: function(r) { return r.begin.newValue === "2024-03-06" && r.end.newValue === "2024-03-20"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldDataBegin = b.begin; box.fieldDataEnd = b.end; },
                a: a, b: b,
                held: function(r) { return r.begin.newValue + " " + r.end.newValue; }
            };
        case "time":
            a = record("09:00");
            b = record("18:00");
            box = make(_timeComponent, { "value": a.value, "valueSource": a });
            box.edited.connect(function(value) { box.valueSource.value = value; });
            return {
                box: box,
                open: function() { return box.edit(); },
                pick: function(p) { p.picked = "10:15"; },
                picked: function(r) { return r.value === "10:15"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.valueSource = b; box.value = b.value; },
                a: a, b: b,
                held: function(r) { return r.value; }
            };
        case "time span":
            a = span("08:00", "12:00");
            b = span("14:00", "18:00");
            box = make(_timeSpanComponent, { "timespan": a });
            return {
                box: box,
                open: function() { return named(box, "picker").edit(); },
                pick: function(p) { p.valueBegin = "09:00"; },
                picked: function(r) { return r.beginTime === "09:00"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.timespan = b; },
                a: a, b: b,
                held: function(r) { return r.beginTime + " " + r.endTime; }
            };
        case "date-time":
            a = record("2024-03-05 14:30:00");
            b = record("2024-04-01 08:00:00");
            box = make(_dateTimeComponent, { "value": a.value, "valueSource": a });
            box.edited.connect(function(value) { box.valueSource.value = value; });
            return {
                box: box,
                open: function() { return box.edit(); },
                pick: function(p) { p.pickedDate = "2024-03-15"; },
                picked: function(r) { return r.value === "2024-03-15 14:30:00"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.valueSource = b; box.value = b.value; },
                a: a, b: b,
                held: function(r) { return r.value; }
            };
        case "drop-down":
            a = loaded("AnimalWrapper", "DOG");
            b = loaded("AnimalWrapper", "CAT");
            box = make(_enumComponent, { "fieldData": a });
            return {
                box: box,
                open: function() { return box.edit(); },
                pick: function(p) { p.picked = 2; },
                picked: function(r) { return r.newValue === 2; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldData = b; },
                a: a, b: b,
                held: function(r) { return r.newValue; }
            };
        case "country":
            a = loaded("CountryWrapper", "BELGIUM");
            b = loaded("CountryWrapper", "FRANCE");
            box = make(_countryComponent, { "fieldData": a });
            return {
                box: box,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) { p.picked = Country.SPAIN; },
                picked: function(r) { return r.newValue === Country.SPAIN; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldData = b; },
                a: a, b: b,
                held: function(r) { return r.newValue; }
            };
        case "address country":
            a = loaded("CountryWrapper", "BELGIUM");
            b = loaded("CountryWrapper", "FRANCE");
            box = make(_locationComponent, { "editable": true, "fieldCountry": a });
            return {
                box: box,
                open: function() { return box.inputCountry.edit(); },
                pick: function(p) { p.picked = Country.SPAIN; },
                picked: function(r) { return r.newValue === Country.SPAIN; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldCountry = b; },
                a: a, b: b,
                held: function(r) { return r.newValue; }
            };
        case "phone prefix":
            a = loaded("PhoneWrapper", "0612345678");
            b = loaded("PhoneWrapper", "0698765432");
            box = make(_phoneComponent, { "editable": true, "fieldPhone": a });
            return {
                box: box,
                open: function() {
                    mouseClick(named(box, "flag"));
                    return findChild(_case.Window.window.contentItem, "dropdownPicker");
                },
                pick: function(p) { p.picked = Country.BELGIUM; },
                picked: function(r) { return r.newValue === "+32 612345678"; },
                readOnly: function() { box.editable = false; },
                turn: function() { box.fieldPhone = b; },
                a: a, b: b,
                held: function(r) { return r.newValue; }
            };
        }
        fail("no picker " + kind);
        return null;
    }

    function test_pop_up_closes_with_its_box_data() {
        var kinds = ["date", "period", "time", "time span", "date-time", "drop-down", "country",
                     "address country", "phone prefix"];
        var rows = [];
        for (var i = 0; i < kinds.length; ++i) {
            rows.push({ tag: kinds[i] + ", left alone", kind: kinds[i], change: "none" });
            rows.push({ tag: kinds[i] + ", box turned read-only", kind: kinds[i], change: "read-only" });
            rows.push({ tag: kinds[i] + ", box turned to another record", kind: kinds[i], change: "other record" });
            rows.push({ tag: kinds[i] + ", asked to open while read-only", kind: kinds[i], change: "read-only first" });
        }
        return rows;
    }

    function test_pop_up_closes_with_its_box(data) {
        var p = picker(data.kind);
        var heldA = p.held(p.a);
        var heldB = p.held(p.b);
        if (data.change === "read-only first") {
            p.readOnly();
            popup = p.open();
            verify(popup === null, "a read-only box opened its pop-up");
            verify(findChild(_case.Window.window.contentItem, "validateButton") === null);
            compare(p.held(p.a), heldA);
            return;
        }
        popup = p.open();
        verify(popup !== null, "pop-up opened");
        waitForRendering(popup);
        p.pick(popup);
        if (data.change === "none") {
            // the pick is what "Valider" writes into the record the box shows
            verify(popup.visible);
            mouseClick(named(popup, "validateButton"));
            tryCompare(_case, "popup", null);
            verify(p.picked(p.a), "record A took the pick: " + p.held(p.a));
            compare(p.held(p.b), heldB);
            return;
        }
        if (data.change === "read-only")
            p.readOnly();
        else
            p.turn();
        tryCompare(_case, "popup", null);
        compare(p.held(p.a), heldA);
        compare(p.held(p.b), heldB);
    }
}
