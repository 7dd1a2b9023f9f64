import QtQml 2.15
import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// A picker's pop-up writes its pick into its box on "Valider": it closes, writing nothing, as soon
// as the box turns read-only, shows another column (another record), or the value it was opened on
// changes from outside (another record loaded into the same data object), and a read-only box
// opens none, even when asked from code, for every kind of picker.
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
    // The bare boxes as a form binds them to a column of its data object: the owner writes the
    // pick, and the column's value comes back to the box.
    Component {
        id: _timeColumnComponent
        TimePicker {
            property QtObject column: null
            x: 10
            y: 10
            async: true
            value: column ? column.newValue : ""
            valueSource: column
            onEdited: column.newValue = newValue
        }
    }
    Component {
        id: _dateTimeColumnComponent
        DateTimeBox {
            property QtObject column: null
            x: 10
            y: 10
            async: true
            value: column ? column.newValue : ""
            valueSource: column
            onEdited: column.newValue = newValue
        }
    }
    // A day's time spans, edited in place over the time-span column of a schedule.
    Component {
        id: _scheduleComponent
        Column {
            id: _scheduleBox
            property QtObject schedule: null
            readonly property alias spans: _spans
            x: 10
            y: 10
            width: 700

            TimespanList {
                id: _spans
                timespansField: _scheduleBox.schedule ? _scheduleBox.schedule.timespans : null
            }
            Repeater {
                model: _spans.timespans
                TimespanBlock {
                    width: 700
                    editable: true
                    timespan: modelData
                }
            }
        }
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

    // ---- another record loaded into the same data object ----------------------------------------

    // The rows a form loads: record A, which the pop-up opens on, then record B of the same table.
    readonly property var petA: ({ "pet_guid": "pet-A", "pet_type": "DOG", "pet_vax_rage": "2024-03-05",
                                   "pet_veto_country": "FRANCE", "pet_veto_phone": "0612345678" })
    readonly property var petB: ({ "pet_guid": "pet-B", "pet_type": "CAT", "pet_vax_rage": "2024-04-01",
                                   "pet_veto_country": "BELGIUM", "pet_veto_phone": "0698765432" })
    readonly property var resaA: ({ "resa_guid": "resa-A", "resa_start": "2024-03-05", "resa_end": "2024-03-10",
                                    "resa_start_time": "09:00", "resa_checkin": "2024-03-05 14:30:00" })
    readonly property var resaB: ({ "resa_guid": "resa-B", "resa_start": "2024-04-01", "resa_end": "2024-04-03",
                                    "resa_start_time": "18:00", "resa_checkin": "2024-04-01 08:00:00" })
    readonly property var scheduleA: ({ "sched_guid": "sched-A", "sched_timespans": [["08:00", "12:00"]] })
    readonly property var scheduleB: ({ "sched_guid": "sched-B", "sched_timespans": [["14:00", "18:00"]] })

    Component {
        id: _owner
        QtObject {}
    }

    // A data object of the class named holding the row given, owned by the test.
    function dataObject(className, row) {
        var owner = createTemporaryObject(_owner, _case);
        verify(owner !== null);
        var created = fixtures.record(className, owner);
        verify(created !== null, "record " + className);
        created.updateFromJson(row);
        return created;
    }

    // A copy of `row` with the members named left out, or with its key given to another record.
    function without(row, names) {
        var copy = {};
        for (var name in row) {
            if (names.indexOf(name) < 0)
                copy[name] = row[name];
        }
        return copy;
    }

    function keyedAs(row, keyName, key) {
        var copy = without(row, []);
        copy[keyName] = key;
        return copy;
    }

    // How record B comes into the data object that holds record A, the pop-up open on A:
    // - "another record": B holds other values, loaded in change form (a key of its own);
    // - "same values, full load": B holds A's values, loaded in full (updateFromJson(json, true));
    // - "default, change form": neither holds a value in the column, B loaded in change form.
    // Returns the rows of A and B and whether B loads in full.
    function records(how, keyName, rowA, rowB, columns) {
        switch (how) {
        case "another record":
            return { a: rowA, b: rowB, full: false };
        case "same values, full load":
            return { a: rowA, b: keyedAs(rowA, keyName, rowB[keyName]), full: true };
        case "default, change form":
            return { a: without(rowA, columns), b: without(rowB, columns), full: false };
        case "same record reloaded":
            return { a: rowA, b: rowA, full: false };
        }
        fail("no way " + how);
        return null;
    }

    // One kind of picker on a column of a data object holding record A (`how` says which rows A
    // and B hold): how its pop-up opens and takes a pick, the pick as the record holds it, and the
    // column as the record holds it. A pick that differs from what B could hold in every way: the
    // pop-up's own ("own"), or the one the user made before B came ("other": a rabies date of
    // 2024-02-20, a cat, Switzerland as the vet's country, Belgium as the address's, +32).
    function pickerOnRecord(kind, how, which) {
        var own = which === "own";
        var pet, resa, box, r;
        switch (kind) {
        case "date":
            r = records(how, "pet_guid", petA, petB, ["pet_vax_rage"]);
            pet = dataObject("PetModeldataFull", r.a);
            box = make(_dateComponent, { "fieldData": pet.vaxRage });
            return {
                record: pet, className: "PetModeldataFull", rows: r,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) { p.picked = own ? "2024-03-15" : "2024-02-20"; },
                picked: { "pet_vax_rage": "2024-03-15" },
                held: function(rec) { return rec.vaxRage.newValue; }
            };
        case "period":
            r = records(how, "resa_guid", resaA, resaB, ["resa_start", "resa_end"]);
            resa = dataObject("ResaModeldataLite", r.a);
            box = make(_spanComponent, { "fieldDataBegin": resa.dateBegin, "fieldDataEnd": resa.dateEnd });
            return {
                record: resa, className: "ResaModeldataLite", rows: r,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) {
                    p.pickedBegin = own ? "2024-03-06" : "2024-02-20";
                    p.pickedEnd = own ? "2024-03-20" : "2024-02-25";
                },
                picked: { "resa_start": "2024-03-06", "resa_end": "2024-03-20" },
                held: function(rec) { return rec.dateBegin.newValue + " " + rec.dateEnd.newValue; }
            };
        case "time":
            r = records(how, "resa_guid", resaA, resaB, ["resa_start_time"]);
            resa = dataObject("ResaModeldataLite", r.a);
            box = make(_timeColumnComponent, { "column": resa.hourBegin });
            return {
                record: resa, className: "ResaModeldataLite", rows: r,
                open: function() { return box.edit(); },
                pick: function(p) { p.picked = own ? "10:15" : "07:45"; },
                picked: { "resa_start_time": "10:15" },
                held: function(rec) { return rec.hourBegin.newValue; }
            };
        case "time span":
            r = records(how, "sched_guid", scheduleA, scheduleB, ["sched_timespans"]);
            var schedule = dataObject("ScheduleModeldataLite", r.a);
            box = make(_scheduleComponent, { "schedule": schedule });
            return {
                record: schedule, className: "ScheduleModeldataLite", rows: r,
                open: function() {
                    // a record without spans: the user adds one, then picks its times
                    if (box.spans.timespans.length === 0)
                        box.spans.createNew();
                    return named(box, "picker").edit();
                },
                pick: function(p) { p.valueBegin = own ? "09:00" : "07:45"; },
                // the editor's spans reach the column when the form commits them
                commit: function() { box.spans.commitToFieldata(); },
                picked: { "sched_timespans": [["09:00", "12:00", ""]] },
                held: function(rec) { return JSON.stringify(rec.timespans.newValue); }
            };
        case "date-time":
            r = records(how, "resa_guid", resaA, resaB, ["resa_checkin"]);
            resa = dataObject("ResaModeldataLite", r.a);
            box = make(_dateTimeColumnComponent, { "column": resa.dateCheckin });
            return {
                record: resa, className: "ResaModeldataLite", rows: r,
                open: function() { return box.edit(); },
                pick: function(p) { p.pickedDate = own ? "2024-03-15" : "2024-02-20"; },
                picked: { "resa_checkin": "2024-03-15 14:30:00" },
                held: function(rec) { return rec.dateCheckin.newValue; }
            };
        case "drop-down":
            r = records(how, "pet_guid", petA, petB, ["pet_type"]);
            pet = dataObject("PetModeldataFull", r.a);
            box = make(_enumComponent, { "fieldData": pet.type });
            return {
                record: pet, className: "PetModeldataFull", rows: r,
                open: function() { return box.edit(); },
                pick: function(p) { p.picked = own ? 2 : 1; },
                picked: { "pet_type": "HORSE" },
                held: function(rec) { return rec.type.newValue; }
            };
        case "country":
            r = records(how, "pet_guid", petA, petB, ["pet_veto_country"]);
            pet = dataObject("PetModeldataFull", r.a);
            box = make(_countryComponent, { "fieldData": pet.vetoCountry });
            return {
                record: pet, className: "PetModeldataFull", rows: r,
                open: function() { return named(box, "editor").edit(); },
                pick: function(p) { p.picked = own ? Country.SPAIN : Country.SWITZERLAND; },
                picked: { "pet_veto_country": "SPAIN" },
                held: function(rec) { return rec.vetoCountry.newValue; }
            };
        case "address country":
            r = records(how, "pet_guid", petA, petB, ["pet_veto_country"]);
            pet = dataObject("PetModeldataFull", r.a);
            box = make(_locationComponent, { "editable": true, "fieldCountry": pet.vetoCountry });
            return {
                record: pet, className: "PetModeldataFull", rows: r,
                open: function() { return box.inputCountry.edit(); },
                pick: function(p) { p.picked = own ? Country.SPAIN : Country.BELGIUM; },
                picked: { "pet_veto_country": "SPAIN" },
                held: function(rec) { return rec.vetoCountry.newValue; }
            };
        case "phone prefix":
            r = records(how, "pet_guid", petA, petB, ["pet_veto_phone"]);
            pet = dataObject("PetModeldataFull", r.a);
            box = make(_phoneComponent, { "editable": true, "fieldPhone": pet.vetoPhone });
            return {
                record: pet, className: "PetModeldataFull", rows: r,
                open: function() {
                    mouseClick(named(box, "flag"));
                    return findChild(_case.Window.window.contentItem, "dropdownPicker");
                },
                pick: function(p) { p.picked = Country.BELGIUM; },
                picked: { "pet_veto_phone": "+32 612345678" },
                held: function(rec) { return rec.vetoPhone.newValue; }
            };
        }
        fail("no picker " + kind);
        return null;
    }

    // What the record would save (its key, its edited columns and those it always sends), in name
    // order.
    function saved(record) {
        return sortedText(record.toJson());
    }

    // What a data object that loaded only the row given would save, with the changes given.
    function savedFresh(className, row, changes, full) {
        var fresh = dataObject(className, {});
        fresh.updateFromJson(row, full === true);
        var expected = fresh.toJson();
        for (var column in changes)
            expected[column] = changes[column];
        return sortedText(expected);
    }

    function sortedText(object) {
        var sorted = {};
        Object.keys(object).sort().forEach(function(name) { sorted[name] = object[name]; });
        return JSON.stringify(sorted);
    }

    // Whatever B holds, the pop-up opened on A closes when B comes, writing nothing: not when B
    // holds other values only, but also when B holds A's values (a full load) or, like A, none
    // (the column's default). The user's "Valider", had it stayed open, would have written A's
    // pick into B. A reloaded as it was (someone else's reload) closes it too: the pick was made
    // for what A held before.
    function test_pop_up_closes_when_another_record_loads_data() {
        var kinds = ["date", "period", "time", "time span", "date-time", "drop-down", "country",
                     "address country", "phone prefix"];
        var rows = [];
        for (var i = 0; i < kinds.length; ++i) {
            rows.push({ tag: kinds[i] + ", its own pick validated", kind: kinds[i], how: "another record", load: false });
            rows.push({ tag: kinds[i] + ", another record loaded", kind: kinds[i], how: "another record", load: true });
            rows.push({ tag: kinds[i] + ", another record with the same values, loaded in full", kind: kinds[i],
                        how: "same values, full load", load: true });
            rows.push({ tag: kinds[i] + ", another record, both without a value", kind: kinds[i],
                        how: "default, change form", load: true });
            rows.push({ tag: kinds[i] + ", its own record reloaded as it was", kind: kinds[i],
                        how: "same record reloaded", load: true });
        }
        return rows;
    }

    function test_pop_up_closes_when_another_record_loads(data) {
        var p = pickerOnRecord(data.kind, data.how, data.load ? "other" : "own");
        var heldB = p.held(dataObject(p.className, p.rows.b));
        popup = p.open();
        verify(popup !== null, "pop-up opened");
        waitForRendering(popup);
        p.pick(popup);
        if (!data.load) {
            // the pop-up's own write is no change from outside: it reaches record A
            mouseClick(named(popup, "validateButton"));
            tryCompare(_case, "popup", null);
            if (p.commit)
                p.commit();
            compare(saved(p.record), savedFresh(p.className, p.rows.a, p.picked));
            return;
        }
        p.record.updateFromJson(p.rows.b, p.rows.full);
        // as the user would, had it stayed open
        wait(50);
        var stayedOpen = popup !== null;
        if (stayedOpen) {
            mouseClick(named(popup, "validateButton"));
            tryCompare(_case, "popup", null);
            if (p.commit)
                p.commit();
        }
        // record B shows and keeps its own values: nothing of A's pick was written into it
        compare(p.held(p.record), heldB);
        compare(saved(p.record), savedFresh(p.className, p.rows.b, {}, p.rows.full));
        verify(!stayedOpen, "the pop-up stayed open on record B");
        verify(findChild(_case.Window.window.contentItem, "validateButton") === null);
    }
}
