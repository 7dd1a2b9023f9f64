import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// The single-value form boxes bound to column wrappers: what each shows in edit and read-only
// mode, where an edit goes (the wrapper's new value, and only when there is a wrapper), the
// signals they give their owner, the SMS counter and the rules for alternative values.
TestCase {
    id: _case
    name: "FormBoxes"
    when: windowShown
    width: 800
    height: 600

    property Item picker: null

    Component {
        id: _textComponent
        DecoratedTextBox { width: 400 }
    }
    Component {
        id: _blockComponent
        DecoratedBlockBox { width: 400 }
    }
    Component {
        id: _boolComponent
        DecoratedBoolBox { width: 400; placeholder: "Vacciné" }
    }
    Component {
        id: _choiceComponent
        DecoratedChoiceBox {
            width: 400
            model: [
                { "value": 0, "label": "Mâle" },
                { "value": 1, "label": "Femelle" }
            ]
        }
    }
    Component {
        id: _enumComponent
        DecoratedEnumBox {
            width: 400
            placeholder: "Espèce"
            model: [
                { "value": 0, "label": "Chien" },
                { "value": 1, "label": "Chat" },
                { "value": 2, "label": "Cheval" },
                { "value": -1, "label": "N/C" }
            ]
        }
    }
    Component {
        id: _countryComponent
        DecoratedCountryBox { width: 400; placeholder: "Pays" }
    }
    Component {
        id: _dateComponent
        DecoratedDateBox { width: 400 }
    }
    Component {
        id: _decimalComponent
        DecoratedDecimalBox { width: 400 }
    }
    Component {
        id: _intComponent
        DecoratedIntBox { width: 400 }
    }
    Component {
        id: _smsComponent
        DecoratedSmsBox { width: 400 }
    }
    Component {
        id: _formComponent
        AbstractForm { width: 400 }
    }
    Component {
        id: _frameComponent
        DecoratedBoxH {
            width: 400
            property int clicks: 0
            button.onClicked: ++clicks
            Label { text: "contenu" }
        }
    }
    SignalSpy { id: _spy }
    SignalSpy { id: _spyAfter }
    // Where the focus goes when the user leaves a box (as Tab would).
    TextInput { id: _elsewhere; width: 50; height: 20; text: "ailleurs" }

    function make(component, properties) {
        var item = createTemporaryObject(component, _case.Window.window.contentItem, properties || {});
        verify(item !== null);
        waitForRendering(item);
        return item;
    }

    function spyOn(spy, target, signalName) {
        spy.target = null;
        spy.signalName = signalName;
        spy.target = target;
        spy.clear();
    }

    function named(root, name) {
        var found = findChild(root, name);
        verify(found !== null, "found " + name);
        return found;
    }

    // Types into a text or number box as the user would: focus, then one key per character.
    function typeInto(editor, text) {
        var input = findChild(editor, "input") || findChild(editor, "editor");
        verify(input !== null, "an input inside the editor");
        input.forceActiveFocus();
        verify(input.activeFocus);
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    // Selects the whole text of a number box and types over it, one key per character ("\b" is
    // Backspace).
    function typeOver(box, keys) {
        box.select();
        verify(named(box, "input").activeFocus);
        for (var i = 0; i < keys.length; ++i)
            keyClick(keys.charAt(i) === "\b" ? Qt.Key_Backspace : keys.charAt(i));
    }

    function cleanup() {
        if (picker)
            picker.hide();
        tryCompare(_case, "picker", null);
    }

    // ---- frame --------------------------------------------------------------------------------------

    function test_frame_action_data() {
        return [
            { tag: "read-only with an icon", editable: false, icon: "qrc:///img/round-send.svg", enabled: true, shown: true },
            { tag: "edit mode", editable: true, icon: "qrc:///img/round-send.svg", enabled: true, shown: false },
            { tag: "no icon", editable: false, icon: "", enabled: true, shown: false },
            { tag: "disabled action", editable: false, icon: "qrc:///img/round-send.svg", enabled: false, shown: false }
        ];
    }

    function test_frame_action(data) {
        var frame = make(_frameComponent, { "editable": data.editable });
        frame.button.icon = data.icon;
        frame.button.enabled = data.enabled;
        compare(frame.button.visible, data.shown);
        compare(named(frame, "barRight").visible, data.shown);
        frame.button.click();
        compare(frame.clicks, data.shown ? 1 : 0);
    }

    function test_frame_icon_and_bar() {
        var frame = make(_frameComponent);
        verify(!named(frame, "icon").visible);
        verify(!frame.showBarLeft);
        frame.icon = "qrc:///img/baseline-phone.svg";
        verify(named(frame, "icon").visible);
        verify(frame.showBarLeft);
        compare(frame.iconColor, Theme.fgSoft);
        frame.enabled = false;
        compare(frame.opacity, 0.35);
    }

    // ---- text box -----------------------------------------------------------------------------------

    function test_text_visibility_data() {
        return [
            { tag: "edit mode, empty", editable: true, stored: "", persistent: false, visible: true },
            { tag: "read-only, empty", editable: false, stored: "", persistent: false, visible: false },
            { tag: "read-only, empty, persistent", editable: false, stored: "", persistent: true, visible: true },
            { tag: "read-only, filled", editable: false, stored: "Médor", persistent: false, visible: true }
        ];
    }

    function test_text_visibility(data) {
        var column = fixtures.wrapper("StringWrapper");
        column.newValue = data.stored;
        var box = make(_textComponent, { "editable": data.editable, "persistent": data.persistent, "fieldData": column });
        compare(box.visible, data.visible);
        compare(box.value, data.stored);
    }

    function test_text_without_wrapper_is_hidden_when_read_only() {
        var box = make(_textComponent, { "editable": false });
        verify(!box.visible);
        box.persistent = true;
        verify(box.visible);
        compare(box.value, "");
    }

    function test_text_edit_reaches_the_wrapper() {
        var column = fixtures.loadedWrapper("StringWrapper", "Rex");
        var box = make(_textComponent, { "fieldData": column });
        compare(box.value, "Rex");
        typeInto(named(box, "editor"), "y");
        compare(column.newValue, "Rexy");
        compare(column.oldValue, "Rex");
        verify(column.hasChanged());
        // and the wrapper keeps reaching the box
        column.newValue = "Brutus";
        compare(box.value, "Brutus");
        column.reset();
        compare(box.value, "Rex");
    }

    // A box that writes its column tells the column its edit (lists sorted by the column keep the
    // row under the box): from the first key until the record's edit is committed (a load), the
    // box left meanwhile or not, or until the box is turned read-only or hidden.
    function test_typing_is_told_to_the_column_data() {
        return [
            { tag: "text", component: _textComponent, className: "StringWrapper", loaded: "Rex", keys: "y" },
            { tag: "long text", component: _blockComponent, className: "StringWrapper", loaded: "Rex", keys: "y" },
            { tag: "decimal", component: _decimalComponent, className: "DecimalWrapper", loaded: 1, keys: "9" },
            { tag: "whole number", component: _intComponent, className: "IntegerWrapper", loaded: 1, keys: "9" }
        ];
    }

    function test_typing_is_told_to_the_column(data) {
        var column = fixtures.loadedWrapper(data.className, data.loaded);
        var box = make(data.component, { "fieldData": column, "editable": true });
        var elsewhere = make(_textComponent, { "y": 300 });
        named(box, "editor").forceActiveFocus();
        verify(!column.isTyping(), "focus alone types nothing");
        typeInto(named(box, "editor"), data.keys);
        verify(column.isTyping());
        verify(column.hasChanged());
        named(elsewhere, "input").forceActiveFocus();
        wait(20);
        verify(column.isTyping(), "kept once left");
        verify(column.hasChanged());
        column.update({ "value": data.loaded });
        verify(!column.isTyping(), "a load ends it");

        typeInto(named(box, "editor"), data.keys);
        verify(column.isTyping());
        box.editable = false;
        tryVerify(function() { return !column.isTyping(); }, 5000, "ended once read-only");
        box.editable = true;

        typeInto(named(box, "editor"), data.keys);
        verify(column.isTyping());
        box.visible = false;
        tryVerify(function() { return !column.isTyping(); }, 5000, "ended once hidden");
    }

    // A pick or a flip is the box's edit too: told to the column, held until the record's edit is
    // committed, ended when the box is hidden.
    function test_pick_is_told_to_the_column_data() {
        return [
            { tag: "switch", component: _boolComponent, editor: "switch", className: "BooleanWrapper",
              loaded: false, picked: true, pickedJson: true },
            { tag: "drop-down", component: _enumComponent, editor: "editor", className: "AnimalWrapper",
              loaded: "DOG", picked: 1, pickedJson: "CAT" },
            { tag: "country", component: _countryComponent, editor: "editor", className: "CountryWrapper",
              loaded: "BELGIUM", picked: Country.FRANCE, pickedJson: "FRANCE" },
            { tag: "day", component: _dateComponent, editor: "editor", className: "DateWrapper",
              loaded: "2024-05-10", picked: "2024-05-25", pickedJson: "2024-05-25" }
        ];
    }

    function test_pick_is_told_to_the_column(data) {
        var column = fixtures.loadedWrapper(data.className, data.loaded);
        var box = make(data.component, { "fieldData": column, "editable": true });
        var editor = named(box, data.editor);
        editor.edited(data.picked);
        compare(column.newValue, data.picked);
        verify(column.isTyping(), "held until committed");
        column.update({ "value": data.pickedJson });
        verify(!column.isTyping(), "a load ends it");

        column.reset();
        editor.edited(data.picked);
        verify(column.isTyping());
        box.visible = false;
        tryVerify(function() { return !column.isTyping(); }, 5000, "ended once hidden");
    }

    // The clear button of a date box is a click on the box's record: part of its edit.
    function test_date_cleared_is_told_to_the_column() {
        var column = fixtures.loadedWrapper("DateWrapper", "2024-05-10");
        var box = make(_dateComponent, { "fieldData": column, "editable": true });
        mouseClick(named(box, "clearButton"));
        compare(column.newValue, "");
        verify(column.isTyping());
        box.editable = false;
        tryVerify(function() { return !column.isTyping(); }, 5000, "ended once read-only");
    }

    function test_text_edit_without_wrapper_stores_nothing() {
        var box = make(_textComponent);
        typeInto(named(box, "editor"), "ab");
        compare(box.value, "ab");
        var column = fixtures.wrapper("StringWrapper");
        box.fieldData = column;
        // the column's value wins as soon as there is one
        compare(box.value, "");
        compare(column.newValue, "");
    }

    function test_text_editor_stretch() {
        var box = make(_textComponent, { "editable": false, "suffix": "kg" });
        compare(named(box, "editorSlot").Container.horizontalStretch, 0);
        box.suffix = "";
        compare(named(box, "editorSlot").Container.horizontalStretch, 1);
        box.suffix = "kg";
        box.editable = true;
        compare(named(box, "editorSlot").Container.horizontalStretch, 1);
    }

    function test_text_select() {
        var column = fixtures.loadedWrapper("StringWrapper", "Rex");
        var box = make(_textComponent, { "fieldData": column });
        box.select();
        compare(named(box, "input").selectedText, "Rex");
    }

    // In every box the suffix shows exactly when its text is set, whatever the prefix.
    function test_suffix_follows_its_text_data() {
        var rows = [];
        var boxes = [
            { name: "text", component: _textComponent },
            { name: "block", component: _blockComponent },
            { name: "choice", component: _choiceComponent },
            { name: "enum", component: _enumComponent },
            { name: "country", component: _countryComponent },
            { name: "decimal", component: _decimalComponent },
            { name: "int", component: _intComponent }
        ];
        for (var i = 0; i < boxes.length; ++i) {
            rows.push({ tag: boxes[i].name + ", no prefix", component: boxes[i].component, prefix: "", suffix: "kg" });
            rows.push({ tag: boxes[i].name + ", prefix only", component: boxes[i].component, prefix: "Poids", suffix: "" });
            rows.push({ tag: boxes[i].name + ", both", component: boxes[i].component, prefix: "Poids", suffix: "kg" });
        }
        return rows;
    }

    function test_suffix_follows_its_text(data) {
        var box = make(data.component, { "editable": true, "prefix": data.prefix, "suffix": data.suffix });
        compare(named(box, "suffix").visible, data.suffix !== "");
        compare(named(box, "prefix").visible, data.prefix !== "");
        compare(named(box, "suffix").text, data.suffix);
    }

    // ---- block box ----------------------------------------------------------------------------------

    function test_block_edit_with_and_without_wrapper() {
        var box = make(_blockComponent);
        verify(box.editable);
        spyOn(_spy, box, "edited");
        typeInto(named(box, "editor"), "ok");
        compare(_spy.count, 2);
        compare(_spy.signalArguments[1][0], "ok");

        var column = fixtures.wrapper("TextBlkWrapper");
        box.fieldData = column;
        _spy.clear();
        typeInto(named(box, "editor"), "!");
        compare(column.newValue, "!");
        compare(_spy.count, 0);
    }

    function test_block_visibility_data() {
        return [
            { tag: "edit mode", editable: true, stored: "", visible: true },
            { tag: "read-only, empty", editable: false, stored: "", visible: false },
            { tag: "read-only, filled", editable: false, stored: "Allergique", visible: true }
        ];
    }

    function test_block_visibility(data) {
        var column = fixtures.wrapper("StringWrapper");
        column.newValue = data.stored;
        var box = make(_blockComponent, { "editable": data.editable, "fieldData": column });
        compare(box.visible, data.visible);
        compare(named(box, "editor").editable, data.editable);
    }

    // ---- boolean box --------------------------------------------------------------------------------

    function test_bool_visibility_data() {
        return [
            { tag: "edit mode", editable: true, stored: false, inverted: false, persistent: false, visible: true, on: false },
            { tag: "read-only false", editable: false, stored: false, inverted: false, persistent: false, visible: false, on: false },
            { tag: "read-only true", editable: false, stored: true, inverted: false, persistent: false, visible: true, on: true },
            { tag: "read-only false, persistent", editable: false, stored: false, inverted: false, persistent: true, visible: true, on: false },
            { tag: "inverted, false", editable: false, stored: false, inverted: true, persistent: false, visible: false, on: true },
            { tag: "inverted, true", editable: false, stored: true, inverted: true, persistent: false, visible: true, on: false }
        ];
    }

    function test_bool_visibility(data) {
        var column = fixtures.booleanWrapper();
        column.newValue = data.stored;
        var box = make(_boolComponent, { "editable": data.editable, "inverted": data.inverted,
                                         "persistent": data.persistent, "fieldData": column });
        compare(box.visible, data.visible);
        compare(box.value, data.on);
        compare(named(box, "switch").value, data.on);
        compare(named(box, "switch").persistent, data.persistent);
        if (box.visible)
            verify(named(box, "switch").visible);
    }

    function test_bool_toggle_data() {
        return [
            { tag: "plain, off", inverted: false, initial: false },
            { tag: "plain, on", inverted: false, initial: true },
            { tag: "inverted, stored false", inverted: true, initial: false },
            { tag: "inverted, stored true", inverted: true, initial: true }
        ];
    }

    function test_bool_toggle(data) {
        var column = fixtures.loadedWrapper("BooleanWrapper", data.initial);
        var box = make(_boolComponent, { "inverted": data.inverted, "fieldData": column });
        spyOn(_spy, box, "edited");
        var shown = data.inverted ? !data.initial : data.initial;
        compare(box.value, shown);
        mouseClick(named(box, "switch"));
        // the switch flips, and the column takes what the flipped switch means
        compare(box.value, !shown);
        compare(column.newValue, !data.initial);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], !data.initial);
        // the column keeps reaching the switch after the toggle
        column.reset();
        compare(box.value, shown);
        mouseClick(named(box, "switch"));
        compare(column.newValue, !data.initial);
        compare(_spy.count, 2);
    }

    function test_bool_toggle_without_wrapper() {
        var box = make(_boolComponent);
        spyOn(_spy, box, "edited");
        mouseClick(named(box, "switch"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], true);
        compare(box.value, true);
    }

    function test_bool_async_leaves_the_column_to_the_owner() {
        var column = fixtures.booleanWrapper();
        var box = make(_boolComponent, { "async": true, "fieldData": column });
        spyOn(_spy, box, "edited");
        mouseClick(named(box, "switch"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], true);
        compare(column.newValue, false);
        compare(box.value, false);
        column.newValue = true;
        compare(box.value, true);
    }

    function test_bool_caption() {
        var box = make(_boolComponent);
        var caption = named(box, "caption");
        compare(caption.text, "Vacciné");
        compare(caption.color, Theme.fgSoft);
        compare(caption.font.pixelSize, Theme.fontS);
        compare(caption.Container.horizontalStretch, 1);
        box.editable = false;
        compare(caption.Container.horizontalStretch, 0);
    }

    // ---- choice box ---------------------------------------------------------------------------------

    function test_choice_data() {
        return [
            { tag: "taken", async: false, after: 1 },
            { tag: "announced only", async: true, after: -1 }
        ];
    }

    function test_choice(data) {
        var box = make(_choiceComponent, { "editable": true, "async": data.async });
        spyOn(_spy, box, "edited");
        mouseClick(named(box, "segment1"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 1);
        compare(box.value, data.after);
    }

    function test_choice_visibility_data() {
        return [
            { tag: "edit mode", editable: true, value: -1, persistent: false, visible: true },
            { tag: "read-only, nothing chosen", editable: false, value: -1, persistent: false, visible: false },
            { tag: "read-only, nothing chosen, persistent", editable: false, value: -1, persistent: true, visible: true },
            { tag: "read-only, chosen", editable: false, value: 0, persistent: false, visible: true }
        ];
    }

    function test_choice_visibility(data) {
        var box = make(_choiceComponent, { "editable": data.editable, "value": data.value, "persistent": data.persistent });
        compare(box.visible, data.visible);
        box.fallback = data.value;
        compare(box.visible, data.editable || data.persistent);
    }

    // ---- enumeration and country boxes --------------------------------------------------------------

    function test_enum_visibility_data() {
        return [
            { tag: "edit mode", editable: true, key: "UNKNOWN", persistent: false, visible: true },
            { tag: "read-only, unknown", editable: false, key: "UNKNOWN", persistent: false, visible: false },
            { tag: "read-only, unknown, persistent", editable: false, key: "UNKNOWN", persistent: true, visible: true },
            { tag: "read-only, known", editable: false, key: "CAT", persistent: false, visible: true }
        ];
    }

    function test_enum_visibility(data) {
        var column = fixtures.loadedWrapper("AnimalWrapper", data.key);
        var box = make(_enumComponent, { "editable": data.editable, "persistent": data.persistent, "fieldData": column });
        compare(box.visible, data.visible);
        compare(box.value, data.key === "CAT" ? 1 : -1);
    }

    function test_enum_pick_reaches_the_wrapper() {
        var column = fixtures.loadedWrapper("AnimalWrapper", "DOG");
        var box = make(_enumComponent, { "fieldData": column });
        compare(box.value, 0);
        picker = box.edit();
        verify(picker !== null);
        waitForRendering(picker);
        mouseClick(named(picker, "tile2"));
        mouseClick(named(picker, "validateButton"));
        compare(column.newValue, 2);
        compare(column.oldValue, 0);
        compare(box.value, 2);
        // the wrapper keeps reaching the list after the pick
        column.reset();
        compare(box.value, 0);
    }

    function test_enum_without_wrapper() {
        var box = make(_enumComponent, { "fallback": -1 });
        compare(box.value, -1);
        picker = box.edit();
        waitForRendering(picker);
        mouseClick(named(picker, "tile1"));
        mouseClick(named(picker, "validateButton"));
        compare(box.value, 1);
        box.editable = false;
        verify(box.visible);
    }

    function test_country_visibility_data() {
        return [
            { tag: "edit mode, no wrapper", editable: true, key: null, visible: true },
            { tag: "read-only, no wrapper", editable: false, key: null, visible: false },
            { tag: "read-only, unknown", editable: false, key: "UNKNOWN", visible: false },
            { tag: "read-only, known", editable: false, key: "BELGIUM", visible: true }
        ];
    }

    function test_country_visibility(data) {
        var properties = { "editable": data.editable };
        if (data.key !== null)
            properties.fieldData = fixtures.loadedWrapper("CountryWrapper", data.key);
        var box = make(_countryComponent, properties);
        compare(box.visible, data.visible);
        compare(box.value, data.key === "BELGIUM" ? Country.BELGIUM : Country.UNKNOWN);
    }

    function test_country_pick_reaches_the_wrapper() {
        var column = fixtures.wrapper("CountryWrapper");
        var box = make(_countryComponent, { "fieldData": column });
        picker = named(box, "editor").edit();
        verify(picker !== null);
        waitForRendering(picker);
        var chosen = Theme.countryNamesModel[2].value;
        verify(chosen !== Country.UNKNOWN);
        mouseClick(named(picker, "tile2"));
        mouseClick(named(picker, "validateButton"));
        compare(column.newValue, chosen);
        compare(box.value, chosen);
        column.newValue = Country.FRANCE;
        compare(box.value, Country.FRANCE);
    }

    // ---- decimal box --------------------------------------------------------------------------------

    function test_decimal_visibility_data() {
        return [
            { tag: "edit mode", editable: true, stored: 0, persistent: false, visible: true },
            { tag: "read-only zero", editable: false, stored: 0, persistent: false, visible: false },
            { tag: "read-only zero, persistent", editable: false, stored: 0, persistent: true, visible: true },
            { tag: "read-only amount", editable: false, stored: 12.5, persistent: false, visible: true }
        ];
    }

    function test_decimal_visibility(data) {
        var column = fixtures.wrapper("PriceWrapper");
        column.newValue = data.stored;
        var box = make(_decimalComponent, { "editable": data.editable, "persistent": data.persistent, "fieldData": column });
        compare(box.visible, data.visible);
        compare(box.value, data.stored);
    }

    function test_decimal_edit_signals() {
        var column = fixtures.loadedWrapper("DecimalWrapper", 2.5);
        var box = make(_decimalComponent, { "fieldData": column });
        spyOn(_spy, box, "beforeEdited");
        spyOn(_spyAfter, box, "afterEdited");
        compare(box.value, 2.5);
        var input = named(box, "input");
        input.forceActiveFocus();
        input.selectAll();
        keyClick("4");
        compare(column.newValue, 4);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 2.5);
        compare(_spyAfter.count, 1);
        compare(_spyAfter.signalArguments[0][0], 4);
        keyClick(",");
        keyClick("5");
        compare(column.newValue, 4.5);
        compare(_spyAfter.count, 3);
        compare(_spy.signalArguments[2][0], 4);
        // the wrapper keeps reaching the box once the typing is done
        input.focus = false;
        column.reset();
        compare(box.value, 2.5);
    }

    // Typed under the French locale, then the focus leaves: the column holds what the box shows,
    // and a number the box refuses never reaches it.
    function test_decimal_what_is_typed_is_saved_data() {
        return [
            { tag: "19,999 in a price of 2 decimals", decimals: 2, max: Infinity, keys: "19,999", typed: "19,999", shown: "19,999", saved: 20, acceptable: false },
            { tag: "12,5", decimals: 2, max: Infinity, keys: "12,5", typed: "12,5", shown: "12.50", saved: 12.5, acceptable: true },
            { tag: "150 above a max of 100", decimals: 2, max: 100, keys: "150", typed: "150", shown: "150", saved: 20, acceptable: false },
            { tag: "cleared", decimals: 2, max: 100, keys: "\b", typed: "", shown: "0.00", saved: 0, acceptable: true },
            { tag: "1.000,50 in a price", decimals: 2, max: Infinity, keys: "1.000,50", typed: "1.000,50", shown: "1.000,50", saved: 20, acceptable: false },
            { tag: "12,5 in a discount of 0 decimals", decimals: 0, max: 100, keys: "12,5", typed: "12,5", shown: "12,5", saved: 20, acceptable: false },
            { tag: "12 in a discount of 0 decimals", decimals: 0, max: 100, keys: "12", typed: "12", shown: "12", saved: 12, acceptable: true }
        ];
    }

    function test_decimal_what_is_typed_is_saved(data) {
        var column = fixtures.loadedWrapper("PriceWrapper", 20);
        var box = make(_decimalComponent, { "decimals": data.decimals, "max": data.max, "fieldData": column });
        var input = named(box, "input");
        typeOver(named(box, "editor"), data.keys);
        compare(input.text, data.typed);
        compare(column.newValue, data.saved);
        _elsewhere.forceActiveFocus();
        compare(input.text, data.shown);
        compare(column.newValue, data.saved);
        compare(box.value, data.saved);
        compare(box.acceptableInput, data.acceptable);
        compare(named(box, "warning").visible, !data.acceptable);
    }

    // Pasted over the whole text (Ctrl+V) as French writes amounts or a spreadsheet copies a cell,
    // then the focus leaves. Blanks around the number and between groups of three digits are
    // read; anything else stays in sight, red, and the column keeps 10.
    function test_decimal_pasted_data() {
        return [
            { tag: "1 234,56", text: "1 234,56", saved: 1234.56, shown: "1234.56", acceptable: true },
            { tag: "1 234,56 with a no-break space", text: "1\u00A0234,56", saved: 1234.56, shown: "1234.56", acceptable: true },
            { tag: "12,5 and a line feed", text: "12,5\n", saved: 12.5, shown: "12.50", acceptable: true },
            { tag: "12,5 between blanks", text: " 12,5 ", saved: 12.5, shown: "12.50", acceptable: true },
            { tag: "typographic minus", text: "\u221212,5", saved: -12.5, shown: "-12.50", acceptable: true },
            { tag: "12,50 €", text: "12,50 \u20AC", saved: 10, shown: "12,50 \u20AC", acceptable: false },
            { tag: "groups of two", text: "12 34,5", saved: 10, shown: "12 34,5", acceptable: false },
            { tag: "en dash", text: "\u201312,5", saved: 10, shown: "\u201312,5", acceptable: false }
        ];
    }

    function test_decimal_pasted(data) {
        var column = fixtures.loadedWrapper("PriceWrapper", 10);
        var box = make(_decimalComponent, { "decimals": 2, "fieldData": column });
        var input = named(box, "input");
        fixtures.setClipboardText(data.text);
        named(box, "editor").select();
        keyClick("v", Qt.ControlModifier);
        compare(input.text, data.text);
        compare(column.newValue, data.saved);
        _elsewhere.forceActiveFocus();
        compare(input.text, data.shown);
        compare(column.newValue, data.saved);
        compare(box.acceptableInput, data.acceptable);
        compare(input.color, data.acceptable ? Theme.fgText : Theme.fgDanger);
        compare(named(box, "warning").visible, !data.acceptable);
    }

    function test_decimal_edit_without_wrapper_is_silent() {
        var box = make(_decimalComponent);
        spyOn(_spy, box, "beforeEdited");
        spyOn(_spyAfter, box, "afterEdited");
        typeInto(named(box, "editor"), "7");
        compare(_spy.count, 0);
        compare(_spyAfter.count, 0);
    }

    function test_decimal_read_only_text_keeps_one_line() {
        var box = make(_decimalComponent, { "editable": false, "prefix": "Poids", "suffix": "kg",
                                            "fieldData": fixtures.loadedWrapper("WeightWrapper", 4.2) });
        var input = named(box, "input");
        compare(input.text, "4.20");
        verify(input.contentHeight < 2 * input.font.pixelSize, "one line, not " + input.contentHeight);
        verify(input.width >= input.contentWidth);
    }

    function test_decimal_sizes() {
        var box = make(_decimalComponent, { "prefix": "Prix", "suffix": "€" });
        compare(named(box, "prefix").font.pixelSize, Theme.fontS);
        compare(named(box, "suffix").font.pixelSize, Theme.fontS);
        compare(box.valueFont.pixelSize, Theme.fontM);
        box.valueSize = 30;
        compare(box.valueFont.pixelSize, 30);
    }

    // ---- integer box --------------------------------------------------------------------------------

    function test_int_visibility_data() {
        return [
            { tag: "edit mode", editable: true, stored: 0, persistent: false, visible: true },
            { tag: "read-only zero", editable: false, stored: 0, persistent: false, visible: false },
            { tag: "read-only zero, persistent", editable: false, stored: 0, persistent: true, visible: true },
            { tag: "read-only count", editable: false, stored: 3, persistent: false, visible: true }
        ];
    }

    function test_int_visibility(data) {
        var column = fixtures.wrapper("IntegerWrapper");
        column.newValue = data.stored;
        var box = make(_intComponent, { "editable": data.editable, "persistent": data.persistent, "fieldData": column });
        compare(box.visible, data.visible);
        compare(named(box, "minusButton").visible, data.editable);
        compare(named(box, "plusButton").visible, data.editable);
    }

    function test_int_steps() {
        var column = fixtures.loadedWrapper("IntegerWrapper", 5);
        var box = make(_intComponent, { "editable": true, "min": 0, "max": 5, "fieldData": column });
        var plus = named(box, "plusButton");
        var minus = named(box, "minusButton");
        verify(!plus.enabled);
        verify(minus.enabled);
        spyOn(_spy, box, "edited");
        mouseClick(minus);
        compare(column.newValue, 4);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 4);
        verify(plus.enabled);
        compare(named(box, "input").selectedText, "4");
        mouseClick(plus);
        mouseClick(plus);
        compare(column.newValue, 5);
        compare(_spy.count, 2);
        compare(column.oldValue, 5);
    }

    function test_int_steps_at_the_lower_bound() {
        var column = fixtures.loadedWrapper("IntegerWrapper", 1);
        var box = make(_intComponent, { "editable": true, "min": 0, "max": 9, "fieldData": column });
        mouseClick(named(box, "minusButton"));
        compare(column.newValue, 0);
        verify(!named(box, "minusButton").enabled);
        mouseClick(named(box, "minusButton"));
        compare(column.newValue, 0);
    }

    function test_int_without_wrapper() {
        var box = make(_intComponent, { "editable": true, "max": 10 });
        spyOn(_spy, box, "edited");
        mouseClick(named(box, "plusButton"));
        compare(box.value, 1);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 1);
        typeInto(named(box, "editor"), "7");
        compare(_spy.count, 2);
    }

    function test_int_typing_reaches_the_wrapper() {
        var column = fixtures.loadedWrapper("IntegerWrapper", 2);
        var box = make(_intComponent, { "editable": true, "fieldData": column });
        spyOn(_spy, box, "edited");
        box.select();
        keyClick("8");
        compare(column.newValue, 8);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 8);
        box.deselect();
        column.reset();
        compare(box.value, 2);
    }

    // Typed under the French locale, then the focus leaves: an integer box takes no decimal
    // separator; one typed stays in sight, red, and the column keeps its number.
    function test_int_what_is_typed_is_saved_data() {
        return [
            { tag: "1,5", min: -Infinity, max: Infinity, keys: "1,5", shown: "1,5", saved: 3, acceptable: false },
            { tag: "2.5", min: -Infinity, max: Infinity, keys: "2.5", shown: "2.5", saved: 3, acceptable: false },
            { tag: "0,7", min: -Infinity, max: Infinity, keys: "0,7", shown: "0,7", saved: 3, acceptable: false },
            { tag: "12,0", min: -Infinity, max: Infinity, keys: "12,0", shown: "12,0", saved: 3, acceptable: false },
            { tag: "1,5 with bounds", min: 0, max: 30, keys: "1,5", shown: "1,5", saved: 3, acceptable: false },
            { tag: "12 above a max of 10", min: 1, max: 10, keys: "12", shown: "12", saved: 3, acceptable: false },
            { tag: "cleared with a min of 1", min: 1, max: 10, keys: "\b", shown: "", saved: 3, acceptable: false },
            { tag: "cleared without bounds", min: -Infinity, max: Infinity, keys: "\b", shown: "0", saved: 0, acceptable: true },
            { tag: "2500000000 with a min of 0", min: 0, max: Infinity, keys: "2500000000", shown: "2500000000", saved: 3, acceptable: false },
            { tag: "2500000000 unbounded", min: -Infinity, max: Infinity, keys: "2500000000", shown: "2500000000", saved: 3, acceptable: false },
            { tag: "-2500000000 unbounded", min: -Infinity, max: Infinity, keys: "-2500000000", shown: "-2500000000", saved: 3, acceptable: false },
            { tag: "2147483647", min: 0, max: Infinity, keys: "2147483647", shown: "2147483647", saved: 2147483647, acceptable: true }
        ];
    }

    function test_int_what_is_typed_is_saved(data) {
        var column = fixtures.loadedWrapper("IntegerWrapper", 3);
        var box = make(_intComponent, { "editable": true, "min": data.min, "max": data.max, "fieldData": column });
        spyOn(_spy, box, "edited");
        typeOver(box, data.keys);
        _elsewhere.forceActiveFocus();
        var input = named(box, "input");
        compare(input.text, data.shown);
        compare(column.newValue, data.saved);
        compare(box.value, data.saved);
        compare(box.acceptableInput, data.acceptable);
        compare(input.color, data.acceptable ? Theme.fgText : Theme.fgDanger);
        // every edit announced carries the column's value
        if (_spy.count > 0)
            compare(_spy.signalArguments[_spy.count - 1][0], data.saved);
    }

    function test_int_steps_stop_at_the_int_range() {
        var column = fixtures.loadedWrapper("IntegerWrapper", 2147483646);
        var box = make(_intComponent, { "editable": true, "min": 0, "fieldData": column });
        var plus = named(box, "plusButton");
        verify(plus.enabled);
        mouseClick(plus);
        compare(column.newValue, 2147483647);
        verify(!plus.enabled);
        mouseClick(plus);
        compare(column.newValue, 2147483647);
    }

    // A reset or a reload while the user types: the box shows the column's value at once, and the
    // next keystroke edits that value, in that column. Another record while the user types: the
    // box shows it and gives up the keys, so the next keystroke edits no record. A lone minus sign
    // is an entry the box refuses: the column keeps 10, and another record holding 10 must replace
    // it too.
    function test_number_boxes_follow_the_column_while_focused_data() {
        var rows = [];
        var changes = [
            { change: "reset", first: "42" },
            { change: "reload", first: "42" },
            { change: "other record", first: "42" },
            { change: "other record", first: "-" }
        ];
        for (var i = 0; i < changes.length; ++i) {
            var c = changes[i];
            var tag = c.change + ", typed " + c.first;
            rows.push({ tag: "int, " + tag, change: c.change, first: c.first, component: _intComponent,
                        className: "IntegerWrapper", shown: "10", key: "5", then: "105", saved: 105 });
            rows.push({ tag: "decimal, " + tag, change: c.change, first: c.first, component: _decimalComponent,
                        className: "DecimalWrapper", shown: "10.00", key: "\b", then: "10.0", saved: 10 });
        }
        return rows;
    }

    function test_number_boxes_follow_the_column_while_focused(data) {
        var column = fixtures.loadedWrapper(data.className, 10);
        var box = make(data.component, { "editable": true, "fieldData": column });
        var input = named(box, "input");
        typeOver(named(box, "editor"), data.first);
        compare(input.text, data.first);
        var typedValue = data.first === "-" ? 10 : 42;
        compare(column.newValue, typedValue);
        var current = column;
        if (data.change === "reset") {
            column.reset();
        } else if (data.change === "reload") {
            column.update({ "value": 10 });
        } else {
            current = fixtures.loadedWrapper(data.className, 10);
            box.fieldData = current;
        }
        var switched = current !== column;
        compare(input.activeFocus, !switched);
        compare(input.text, data.shown);
        keyClick(data.key === "\b" ? Qt.Key_Backspace : data.key);
        compare(input.text, switched ? data.shown : data.then);
        compare(current.newValue, switched ? 10 : data.saved);
        // the record left behind keeps what was typed into it
        if (current !== column)
            compare(column.newValue, typedValue);
    }

    function test_int_focus_goes_to_the_number() {
        var box = make(_intComponent, { "editable": true });
        box.forceActiveFocus();
        verify(named(box, "input").activeFocus);
    }

    // ---- SMS box ------------------------------------------------------------------------------------

    function repeated(count) {
        var text = "";
        for (var i = 0; i < count; ++i)
            text += "a";
        return text;
    }

    function test_sms_counter_data() {
        return [
            { tag: "empty", length: 0, stop: false, text: "0 caractères / 160 (1 SMS)" },
            { tag: "one short of two", length: 159, stop: false, text: "159 caractères / 160 (1 SMS)" },
            { tag: "exactly 160 is two", length: 160, stop: false, text: "160 caractères / 306 (2 SMS)" },
            { tag: "two full parts", length: 306, stop: false, text: "306 caractères / 306 (2 SMS)" },
            { tag: "three parts", length: 307, stop: false, text: "307 caractères / 459 (3 SMS)" },
            { tag: "stop mention on empty", length: 0, stop: true, text: "11 caractères (avec mention STOP) / 160 (1 SMS)" },
            { tag: "stop mention makes 160", length: 149, stop: true, text: "160 caractères (avec mention STOP) / 306 (2 SMS)" }
        ];
    }

    function test_sms_counter(data) {
        var box = make(_smsComponent, { "stopNotice": data.stop });
        box.value = repeated(data.length);
        compare(named(box, "counter").text, data.text);
    }

    function test_sms_edits_and_look() {
        var box = make(_smsComponent);
        compare(box.placeholder, "Saisir un message à envoyer");
        spyOn(_spy, box, "edited");
        typeInto(named(box, "editor"), "Hi");
        compare(_spy.count, 2);
        compare(_spy.signalArguments[1][0], "Hi");
        compare(named(box, "counter").text, "2 caractères / 160 (1 SMS)");
        box.enabled = false;
        compare(named(box, "counter").opacity, 0.35);
        compare(box.opacity, 1.0);
        compare(named(box, "counterLine").color, Theme.fgBorder);
    }

    function test_sms_visibility() {
        var box = make(_smsComponent, { "editable": false });
        verify(!box.visible);
        box.value = "Bonjour";
        verify(box.visible);
    }

    // ---- alternative values -------------------------------------------------------------------------

    function test_alt_str_data() {
        return [
            { tag: "case only, read-only", main: "Dupont", alt: "DUPONT", editable: false, shown: false },
            { tag: "case only, edit mode", main: "Dupont", alt: "DUPONT", editable: true, shown: true },
            { tag: "different, read-only", main: "Dupont", alt: "Durand", editable: false, shown: true },
            { tag: "blanks only", main: "Dupont", alt: "   ", editable: true, shown: false },
            { tag: "empty", main: "Dupont", alt: "", editable: true, shown: false },
            { tag: "no main value", main: "", alt: "Durand", editable: false, shown: true },
            { tag: "trailing blank counts outside edit mode", main: "Dupont", alt: "Dupont ", editable: false, shown: true }
        ];
    }

    function test_alt_str(data) {
        var form = make(_formComponent, { "editable": data.editable });
        var main = fixtures.loadedWrapper("StringWrapper", data.main);
        var alt = fixtures.loadedWrapper("StringWrapper", data.alt);
        compare(form.mustShowAltStr(main, alt), data.shown);
        // edited values never decide
        alt.newValue = "";
        main.newValue = data.alt;
        compare(form.mustShowAltStr(main, alt), data.shown);
    }

    function test_alt_enum_data() {
        return [
            { tag: "unset alternative in edit mode", main: "DOG", alt: "UNKNOWN", editable: true, shown: false },
            { tag: "same, read-only", main: "DOG", alt: "DOG", editable: false, shown: false },
            { tag: "same, edit mode", main: "DOG", alt: "DOG", editable: true, shown: true },
            { tag: "different, read-only", main: "DOG", alt: "CAT", editable: false, shown: true }
        ];
    }

    function test_alt_enum(data) {
        var form = make(_formComponent, { "editable": data.editable });
        var main = fixtures.loadedWrapper("AnimalWrapper", data.main);
        var alt = fixtures.loadedWrapper("AnimalWrapper", data.alt);
        compare(form.mustShowAltEnum(main, alt), data.shown);
    }

    function test_alt_val_data() {
        return [
            { tag: "zero alternative in edit mode", main: 3, alt: 0, editable: true, shown: false },
            { tag: "same, read-only", main: 3, alt: 3, editable: false, shown: false },
            { tag: "same, edit mode", main: 3, alt: 3, editable: true, shown: true },
            { tag: "different, read-only", main: 3, alt: 4, editable: false, shown: true }
        ];
    }

    function test_alt_val(data) {
        var form = make(_formComponent, { "editable": data.editable });
        var main = fixtures.loadedWrapper("IntegerWrapper", data.main);
        var alt = fixtures.loadedWrapper("IntegerWrapper", data.alt);
        compare(form.mustShowAltVal(main, alt), data.shown);
        compare(form.error, false);
    }

    function test_alt_without_wrappers() {
        var form = make(_formComponent, { "editable": true });
        compare(form.mustShowAltStr(null, null), false);
        compare(form.mustShowAltEnum(null, null), false);
        compare(form.mustShowAltVal(null, null), false);
        compare(form.mustShowAltStr(null, fixtures.loadedWrapper("StringWrapper", "x")), true);
    }
}
