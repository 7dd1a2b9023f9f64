import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/formrules.js" as FormRules

// The compound form boxes: e-mail, phone, postal address and taxes. Every address they open goes
// to the runner's URL capture, so the tests read exactly what would have been launched.
TestCase {
    id: _case
    name: "CompoundBoxes"
    when: windowShown
    width: 800
    height: 600

    property Item picker: null

    Component {
        id: _emailComponent
        DecoratedEmailBox { width: 400 }
    }
    Component {
        id: _phoneComponent
        DecoratedPhoneBox { width: 400 }
    }
    Component {
        id: _locationComponent
        DecoratedLocationBox { width: 500 }
    }
    Component {
        id: _taxesComponent
        DecoratedTaxesListBox { width: 600 }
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

    function typeInto(box, text) {
        var input = named(box, "input");
        input.forceActiveFocus();
        verify(input.activeFocus);
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    function text(className, oldValue, newValue) {
        var wrapper = fixtures.loadedWrapper(className, oldValue);
        if (newValue !== undefined)
            wrapper.newValue = newValue;
        return wrapper;
    }

    function init() {
        fixtures.clearOpenedUrls();
    }

    function cleanup() {
        if (picker)
            picker.hide();
        tryCompare(_case, "picker", null);
        fixtures.clearOpenedUrls();
    }

    // ---- e-mail -------------------------------------------------------------------------------------

    // The boxes that write a column key by key tell it their edit, from the first key until the
    // record's edit is committed, whatever part the keys move to, or until the box is hidden.
    function test_typing_is_told_to_the_column_data() {
        return [
            { tag: "e-mail", component: _emailComponent, input: "inputEmail", column: "fieldEmail",
              className: "EmailWrapper", loaded: "rex@exemple.fr", next: "" },
            { tag: "phone", component: _phoneComponent, input: "inputPhone", column: "fieldPhone",
              className: "PhoneWrapper", loaded: "06 12", next: "" },
            { tag: "address, then city", component: _locationComponent, input: "inputAddr", column: "fieldAddr",
              className: "StringWrapper", loaded: "1 rue Haute", next: "inputCity", nextColumn: "fieldCity" }
        ];
    }

    function test_typing_is_told_to_the_column(data) {
        var properties = { "editable": true };
        properties[data.column] = text(data.className, data.loaded);
        if (data.next !== "")
            properties[data.nextColumn] = text("StringWrapper", "Lyon");
        var box = make(data.component, properties);
        var column = properties[data.column];
        typeInto(named(box, data.input), "4");
        verify(column.isTyping());
        verify(column.hasChanged());
        if (data.next !== "") {
            var next = properties[data.nextColumn];
            typeInto(named(box, data.next), "s");
            verify(next.isTyping());
            compare(next.newValue, "Lyons");
            wait(20);
            verify(column.isTyping(), "the part left keeps its edit");
            next.update({ "value": "Lyons" });
            verify(!next.isTyping(), "a load ends it");
        }
        box.forceActiveFocus();
        wait(20);
        verify(column.isTyping(), "kept once left");
        box.visible = false;
        tryVerify(function() { return !column.isTyping(); }, 5000, "ended once hidden");
    }

    function test_email_read_only_data() {
        return [
            { tag: "saved address, nothing edited", saved: "marie@exemple.fr", edited: "", visible: true, action: true },
            { tag: "nothing saved, address edited", saved: "", edited: "marie@exemple.fr", visible: false, action: false },
            { tag: "saved text is no address", saved: "marie@exemple", edited: "marie@exemple", visible: true, action: false }
        ];
    }

    function test_email_read_only(data) {
        var box = make(_emailComponent, { "editable": false, "fieldEmail": text("EmailWrapper", data.saved, data.edited) });
        compare(box.visible, data.visible);
        compare(box.button.enabled, data.action);
        compare(box.button.icon, "qrc:///img/round-send.svg");
        // the input shows what is being edited
        compare(box.inputEmail.value, data.edited);
        box.button.click();
        compare(fixtures.openedUrls, data.action ? ["mailto:" + data.saved] : []);
    }

    function test_email_mail_goes_to_the_saved_address() {
        var column = text("EmailWrapper", "ancien@exemple.fr", "nouveau@exemple.fr");
        var box = make(_emailComponent, { "editable": false, "fieldEmail": column });
        mouseClick(box.button);
        compare(fixtures.openedUrls, ["mailto:ancien@exemple.fr"]);
    }

    function test_email_no_action_in_edit_mode() {
        var box = make(_emailComponent, { "editable": true, "fieldEmail": text("EmailWrapper", "marie@exemple.fr") });
        verify(box.visible);
        verify(!box.button.visible);
        box.button.click();
        compare(fixtures.openedUrls, []);
    }

    function test_email_typing() {
        var column = text("EmailWrapper", "");
        var box = make(_emailComponent, { "editable": true, "fieldEmail": column });
        // an empty input is not in error
        verify(!box.inputEmail.error);
        typeInto(box.inputEmail, "a b,c");
        // nothing typed is dropped: the blank and the comma stay, and the error says why
        compare(column.newValue, "a b,c");
        verify(box.inputEmail.error);
        typeInto(box.inputEmail, "@d.fr");
        compare(column.newValue, "a b,c@d.fr");
        verify(box.inputEmail.error);
        box.inputEmail.value = "";
        typeInto(box.inputEmail, "abc@d.fr");
        compare(column.newValue, "abc@d.fr");
        verify(!box.inputEmail.error);
    }

    // Every printable character typed is kept; the error flag shows while the text is no address.
    function test_email_keeps_what_is_typed_data() {
        return [
            { tag: "apostrophe", typed: "jeanne.d'arc@exemple.fr", error: false },
            { tag: "accented letters", typed: "rené.dupré@exemple.fr", error: true },
            { tag: "blank", typed: "jean dupont@exemple.fr", error: true },
            { tag: "plus and hyphen", typed: "jean.dupont+chiens@pension-du-parc.fr", error: false }
        ];
    }

    function test_email_keeps_what_is_typed(data) {
        var column = text("EmailWrapper", "");
        var box = make(_emailComponent, { "editable": true, "fieldEmail": column });
        var input = named(box.inputEmail, "input");
        input.forceActiveFocus();
        for (var i = 0; i < data.typed.length; ++i) {
            var c = data.typed.charAt(i);
            if (c.charCodeAt(0) < 0x80)
                keyClick(c);
            else // no key of the test keyboard types it: inserted as an input method would
                input.insert(input.cursorPosition, c);
        }
        compare(column.newValue, data.typed);
        compare(box.inputEmail.value, data.typed);
        compare(box.inputEmail.error, data.error);
        compare(named(box.inputEmail, "warning").visible, data.error);
    }

    function test_email_refuses_control_characters() {
        var box = make(_emailComponent, { "editable": true, "fieldEmail": text("EmailWrapper", "") });
        typeInto(box.inputEmail, "r");
        var input = named(box.inputEmail, "input");
        input.insert(input.length, "\t");
        input.insert(input.length, "\n");
        compare(box.inputEmail.value, "r");
        compare(box.fieldEmail.newValue, "r");
    }

    function test_email_saved_with_an_apostrophe_can_be_sent() {
        var box = make(_emailComponent, { "editable": false, "fieldEmail": text("EmailWrapper", "marie.o'neil@exemple.fr") });
        verify(box.visible);
        verify(box.button.enabled);
        box.button.click();
        compare(fixtures.openedUrls, ["mailto:marie.o'neil@exemple.fr"]);
    }

    function test_email_input_hints() {
        var box = make(_emailComponent, { "editable": true });
        var hints = box.inputEmail.inputMethodHints;
        verify(hints & Qt.ImhEmailCharactersOnly);
        verify(hints & Qt.ImhNoPredictiveText);
        verify(hints & Qt.ImhSensitiveData);
        verify(hints & Qt.ImhNoAutoUppercase);
        compare(box.inputEmail.Container.horizontalStretch, 1);
    }

    // ---- phone --------------------------------------------------------------------------------------

    function test_phone_canonized_data() {
        return [
            { tag: "blanks", number: "+33 6 12 34 56 78", canonized: "+33612345678" },
            { tag: "dots and dashes", number: "06.12-34.56 78", canonized: "0612345678" },
            { tag: "empty", number: "", canonized: "" }
        ];
    }

    function test_phone_canonized(data) {
        var box = make(_phoneComponent, { "editable": false, "fieldPhone": text("PhoneWrapper", data.number) });
        compare(box.value, data.number);
        compare(box.canonized, data.canonized);
        compare(box.visible, data.number !== "");
        compare(box.button.enabled, data.canonized !== "");
        compare(box.button.icon, "qrc:///img/baseline-phone.svg");
        box.button.click();
        compare(fixtures.openedUrls, data.canonized !== "" ? ["tel:" + data.canonized] : []);
    }

    function test_phone_country_and_flag_data() {
        return [
            { tag: "France", number: "+33 6 12 34 56 78", country: Country.FRANCE, indicator: "+33", flag: "qrc:///flags/FR.svg" },
            { tag: "Belgium", number: "+32470123456", country: Country.BELGIUM, indicator: "+32", flag: "qrc:///flags/BE.svg" },
            { tag: "national", number: "0612345678", country: Country.UNKNOWN, indicator: "", flag: "qrc:///flags/UNKNOWN.svg" }
        ];
    }

    function test_phone_country_and_flag(data) {
        var box = make(_phoneComponent, { "editable": false, "fieldPhone": text("PhoneWrapper", data.number) });
        compare(box.country, data.country);
        compare(box.indicator, data.indicator);
        var flag = named(box, "flag");
        compare(String(flag.source), data.flag);
        compare(named(box, "flagSlot").visible, data.country !== Country.UNKNOWN);
        compare(flag.width, Theme.zoomRatio * 24);
        box.editable = true;
        verify(named(box, "flagSlot").visible);
    }

    function test_phone_visibility_data() {
        return [
            { tag: "edit mode, empty", editable: true, number: "", visible: true },
            { tag: "read-only, empty", editable: false, number: "", visible: false },
            { tag: "read-only, number", editable: false, number: "0612345678", visible: true }
        ];
    }

    function test_phone_visibility(data) {
        var box = make(_phoneComponent, { "editable": data.editable, "fieldPhone": text("PhoneWrapper", data.number) });
        compare(box.visible, data.visible);
        compare(box.button.visible, !data.editable && data.number !== "");
    }

    function test_phone_country_change_data() {
        return [
            { tag: "empty number takes the prefix", number: "", picked: Country.BELGIUM, result: "+32" },
            { tag: "blank number takes the prefix", number: "   ", picked: Country.SWITZERLAND, result: "+41" },
            { tag: "national number drops its 0", number: "0612345678", picked: Country.FRANCE, result: "+33 612345678" },
            { tag: "national number without 0", number: "612345678", picked: Country.FRANCE, result: "+33 612345678" },
            { tag: "known prefix with a blank is replaced", number: "+33 6 12 34 56 78", picked: Country.BELGIUM, result: "+32 6 12 34 56 78" },
            { tag: "known prefix without a blank is replaced", number: "+32470123456", picked: Country.LUXEMBOURG, result: "+352 470123456" },
            { tag: "longest prefix is the one replaced", number: "+352 621 123 456", picked: Country.FRANCE, result: "+33 621 123 456" },
            { tag: "surrounding blanks are trimmed", number: "  +33 612345678 ", picked: Country.SPAIN, result: "+34 612345678" },
            { tag: "no country can be guessed", number: "+0 612345678", picked: Country.FRANCE, result: "+0 612345678" },
            { tag: "unknown prefix set apart is kept", number: "+999 612345678", picked: Country.BELGIUM, result: "+999 612345678" },
            { tag: "unknown prefix starting like a known one is kept", number: "+3312 345678", picked: Country.BELGIUM, result: "+3312 345678" },
            { tag: "national number, unknown country picked", number: "0612345678", picked: Country.UNKNOWN, result: "0612345678" },
            { tag: "00 is read as +", number: "0033612345678", picked: Country.FRANCE, result: "+33 612345678" },
            { tag: "00 and another country", number: "0033612345678", picked: Country.BELGIUM, result: "+32 612345678" },
            { tag: "00 with blanks", number: " 0033 6 12 34 56 78", picked: Country.SPAIN, result: "+34 6 12 34 56 78" },
            { tag: "00, no country can be guessed", number: "00612345678", picked: Country.FRANCE, result: "00612345678" },
            { tag: "French national number", number: "0612345678", picked: Country.FRANCE, result: "+33 612345678" },
            { tag: "international number, unknown country picked", number: "+33 612345678", picked: Country.UNKNOWN, result: "612345678" }
        ];
    }

    function test_phone_country_change(data) {
        var column = text("PhoneWrapper", data.number);
        var box = make(_phoneComponent, { "editable": true, "fieldPhone": column });
        named(box, "countryPicker").edited(data.picked);
        compare(column.newValue, data.result);
        compare(box.value, data.result);
        compare(box.inputPhone.value, data.result);
        // the cursor is put after the last character
        compare(named(box, "input").cursorPosition, data.result.length);
    }

    function test_phone_country_change_without_wrapper() {
        var box = make(_phoneComponent, { "editable": true });
        named(box, "countryPicker").edited(Country.FRANCE);
        compare(box.value, "");
    }

    function test_phone_country_picked_in_the_list() {
        var column = text("PhoneWrapper", "0612345678");
        var box = make(_phoneComponent, { "editable": true, "fieldPhone": column });
        var list = named(box, "countryPicker");
        compare(list.columns, 3);
        verify(list.async);
        compare(list.fallback, Country.UNKNOWN);
        compare(list.model, Theme.countryIndicatorsModel);
        verify(!list.enabled);
        compare(list.opacity, 0);
        mouseClick(named(box, "flag"));
        picker = findChild(_case.Window.window.contentItem, "dropdownPicker");
        verify(picker !== null, "the country list opened");
        waitForRendering(picker);
        var index = -1;
        for (var i = 0; i < Theme.countryIndicatorsModel.length; ++i) {
            if (Theme.countryIndicatorsModel[i].value === Country.BELGIUM)
                index = i;
        }
        verify(index >= 0);
        mouseClick(named(picker, "tile" + index));
        mouseClick(named(picker, "validateButton"));
        compare(column.newValue, "+32 612345678");
        compare(box.country, Country.BELGIUM);
        // the list follows the number, not the pick
        compare(list.value, Country.BELGIUM);
    }

    function test_phone_flag_opens_nothing_when_read_only() {
        var box = make(_phoneComponent, { "editable": false, "fieldPhone": text("PhoneWrapper", "+33612345678") });
        mouseClick(named(box, "flag"));
        compare(findChild(_case.Window.window.contentItem, "dropdownPicker"), null);
    }

    function test_phone_typing_and_error() {
        var column = text("PhoneWrapper", "");
        var box = make(_phoneComponent, { "editable": true, "fieldPhone": column });
        var input = box.inputPhone;
        verify(!input.error);
        input.mandatory = true;
        verify(input.error);
        typeInto(input, "06a12,3");
        compare(column.newValue, "06123");
        // too short for a number
        verify(input.error);
        typeInto(input, "45678");
        compare(column.newValue, "0612345678");
        verify(!input.error);
        verify(input.inputMethodHints & Qt.ImhDialableCharactersOnly);
        // leaving edit mode takes the focus away
        verify(named(box, "input").activeFocus);
        box.editable = false;
        verify(!named(box, "input").activeFocus);
    }

    // ---- postal address -----------------------------------------------------------------------------

    function location(values, editable) {
        var properties = { "editable": editable };
        var names = ["fieldAddr", "fieldCompl", "fieldZip", "fieldCity"];
        for (var i = 0; i < names.length; ++i) {
            if (values[i] !== null)
                properties[names[i]] = text("StringWrapper", values[i]);
        }
        if (values[4] !== null)
            properties.fieldCountry = fixtures.loadedWrapper("CountryWrapper", values[4]);
        return make(_locationComponent, properties);
    }

    function decodedQuery(url) {
        var prefix = FormRules.mapSearchAddress + "?query=";
        verify(url.indexOf(prefix) === 0, url);
        var value = url.substring(prefix.length);
        // one query value and nothing after it: no other parameter, no fragment
        verify(value.indexOf("&") < 0 && value.indexOf("#") < 0 && value.indexOf("?") < 0 && value.indexOf("=") < 0, value);
        return decodeURIComponent(value);
    }

    function openedQuery() {
        compare(fixtures.openedUrls.length, 1);
        return decodedQuery(fixtures.openedUrls[0]);
    }

    function test_location_city_only() {
        var box = location(["", "", "", "Lyon", "UNKNOWN"], false);
        verify(box.visible);
        verify(box.valid);
        verify(box.inputCity.visible);
        compare(box.inputCity.value, "Lyon");
        verify(named(box, "zipCityRow").visible);
        verify(!box.inputAddr.visible);
        verify(!box.inputCompl.visible);
        verify(!box.inputZip.visible);
        verify(!box.inputCountry.visible);
        verify(box.button.visible);
        compare(box.button.icon, "qrc:///img/map.svg");
        box.button.click();
        compare(openedQuery(), "Lyon");
    }

    function test_location_query_data() {
        return [
            { tag: "everything", values: ["12 rue des Lilas", "Bâtiment B", "69003", "Lyon", "FRANCE"],
              query: "12 rue des Lilas Bâtiment B 69003 Lyon France" },
            { tag: "no complement", values: ["12 rue des Lilas", "", "69003", "Lyon", "FRANCE"],
              query: "12 rue des Lilas 69003 Lyon France" },
            { tag: "no country", values: ["12 rue des Lilas", "", "69003", "Lyon", "UNKNOWN"],
              query: "12 rue des Lilas 69003 Lyon" },
            { tag: "country only", values: ["", "", "", "", "BELGIUM"], query: "Belgique" },
            { tag: "missing wrappers", values: [null, null, "1000", "Bruxelles", null], query: "1000 Bruxelles" },
            { tag: "address text stays one value", values: ["1 & 2 rue #3?x=y/z", "", "", "Paris", "UNKNOWN"],
              query: "1 & 2 rue #3?x=y/z Paris" }
        ];
    }

    function test_location_query(data) {
        var box = location(data.values, false);
        verify(box.visible);
        box.button.click();
        var query = openedQuery();
        compare(query, data.query);
        verify(query.indexOf("  ") < 0);
    }

    function test_location_visibility_data() {
        return [
            { tag: "edit mode, empty", editable: true, values: ["", "", "", "", "UNKNOWN"], visible: true },
            { tag: "read-only, empty", editable: false, values: ["", "", "", "", "UNKNOWN"], visible: false },
            { tag: "read-only, no wrappers", editable: false, values: [null, null, null, null, null], visible: false },
            { tag: "read-only, country", editable: false, values: ["", "", "", "", "FRANCE"], visible: true }
        ];
    }

    function test_location_visibility(data) {
        var box = location(data.values, data.editable);
        compare(box.visible, data.visible);
        compare(box.valid, data.values[4] === "FRANCE");
        compare(box.button.visible, data.visible && !data.editable);
    }

    function test_location_edit_mode_layout() {
        var box = location(["", "", "", "", "UNKNOWN"], true);
        verify(box.inputAddr.visible && box.inputCompl.visible && box.inputZip.visible && box.inputCity.visible);
        verify(box.inputCountry.visible);
        compare(box.inputAddr.placeholder, "Adresse");
        compare(box.inputCompl.placeholder, "Complément d'adresse");
        compare(box.inputZip.placeholder, "Code postal");
        compare(box.inputCity.placeholder, "Ville");
        compare(box.inputCountry.placeholder, "Pays");
        compare(box.inputZip.Container.horizontalStretch, 1);
        compare(box.inputCity.Container.horizontalStretch, 3);
        compare(box.contentSpacing, Theme.spaceM);
        compare(box.inputAddr.font.pixelSize, Theme.fontM);
        box.fontSize = 20;
        compare(box.inputCountry.font.pixelSize, 20);
        box.editable = false;
        compare(box.contentSpacing, Theme.spaceXS);
        compare(box.inputZip.Container.horizontalStretch, 0);
    }

    function test_location_edits_reach_each_wrapper() {
        var box = location(["", "", "", "", "UNKNOWN"], true);
        typeInto(box.inputZip, "75001");
        typeInto(box.inputCity, "Paris");
        compare(box.fieldZip.newValue, "75001");
        compare(box.fieldCity.newValue, "Paris");
        compare(box.fieldAddr.newValue, "");
        picker = box.inputCountry.edit();
        waitForRendering(picker);
        mouseClick(named(picker, "tile0"));
        mouseClick(named(picker, "validateButton"));
        compare(box.fieldCountry.newValue, Theme.countryNamesModel[0].value);
        box.fieldCountry.reset();
        compare(box.inputCountry.value, Country.UNKNOWN);
    }

    function test_location_edit_of_a_missing_part_is_not_stored() {
        var box = location([null, "", "", "", "UNKNOWN"], true);
        typeInto(box.inputAddr, "x");
        compare(box.inputAddr.value, "x");
        compare(box.fieldCompl.newValue, "");
    }

    // ---- taxes --------------------------------------------------------------------------------------

    function setTax(tax, label, num, labelAlt, numAlt) {
        tax.fieldTaxLabel = label === null ? null : text("StringWrapper", label);
        tax.fieldTaxNum = num === null ? null : text("StringWrapper", num);
        tax.fieldTaxLabelAlt = labelAlt === undefined || labelAlt === null ? null : text("StringWrapper", labelAlt);
        tax.fieldTaxNumAlt = numAlt === undefined || numAlt === null ? null : text("StringWrapper", numAlt);
    }

    function test_tax_states_data() {
        return [
            { tag: "complete", label: "TVA", num: "FR123", valid: true, error: false },
            { tag: "label alone", label: "TVA", num: "", valid: false, error: true },
            { tag: "number alone", label: "", num: "FR123", valid: false, error: true },
            { tag: "neither", label: "", num: "", valid: false, error: false },
            { tag: "no wrappers", label: null, num: null, valid: false, error: false },
            { tag: "label without number wrapper", label: "TVA", num: null, valid: false, error: true }
        ];
    }

    function test_tax_states(data) {
        var box = make(_taxesComponent, { "editable": true });
        setTax(box.tax2, data.label, data.num);
        compare(box.tax2.valid, data.valid);
        compare(box.tax2.error, data.error);
        compare(box.tax2.validAlt, false);
        compare(box.tax2.errorAlt, false);
        compare(box.hasInvalidTax, data.error);
        // mandatory marks point at the missing half
        compare(named(box, "taxLabelCell1").children[0].mandatory, data.num !== null && data.num !== "");
        compare(named(box, "taxNumCell1").children[0].mandatory, data.label !== null && data.label !== "");
    }

    function test_tax_valid_looks_at_saved_values_error_at_edited_ones() {
        var box = make(_taxesComponent, { "editable": true });
        setTax(box.tax1, "TVA", "FR123");
        verify(box.tax1.valid);
        box.tax1.fieldTaxNum.newValue = "";
        verify(box.tax1.valid);
        verify(box.tax1.error);
        verify(box.hasInvalidTax);
        box.tax1.fieldTaxNum.reset();
        verify(!box.hasInvalidTax);
    }

    function test_tax_alternative_error() {
        var box = make(_taxesComponent, { "editable": true });
        setTax(box.tax3, "", "", "SIRET", "");
        verify(box.tax3.errorAlt);
        verify(!box.tax3.error);
        verify(box.hasInvalidTax);
        box.tax3.fieldTaxNumAlt.newValue = "123";
        verify(!box.hasInvalidTax);
        verify(!box.tax3.validAlt);
        box.tax3.fieldTaxNumAlt.update({ "value": "123" });
        verify(box.tax3.validAlt);
    }

    function test_taxes_typing() {
        var box = make(_taxesComponent, { "editable": true });
        setTax(box.tax1, "", "");
        var labelBox = named(box, "taxLabelCell0").children[0];
        compare(labelBox.placeholder, "Libellé");
        compare(named(box, "taxNumCell0").children[0].placeholder, "Numéro d'immat.");
        typeInto(labelBox, "TVA");
        compare(box.tax1.fieldTaxLabel.newValue, "TVA");
        verify(box.tax1.error);
        verify(named(box, "taxNumCell0").children[0].mandatory);
    }

    function test_taxes_edit_mode_shows_every_tax() {
        var box = make(_taxesComponent, { "editable": true });
        verify(box.visible);
        for (var i = 0; i < 3; ++i) {
            var title = named(box, "taxTitle" + i);
            verify(title.visible);
            compare(title.text, "Taxe #" + (i + 1) + " :");
            compare(title.TableCell.row, i);
        }
        compare(named(box, "table").rows.length, 3);
    }

    function test_taxes_read_only_visibility_data() {
        return [
            { tag: "nothing", taxes: [["", ""], ["", ""], ["", ""]], visible: false, shown: [false, false, false] },
            { tag: "first complete", taxes: [["TVA", "FR1"], ["", ""], ["", ""]], visible: true, shown: [true, false, false] },
            { tag: "label alone", taxes: [["TVA", ""], ["", ""], ["", ""]], visible: false, shown: [false, false, false] },
            { tag: "number alone, complete alternative", taxes: [["", "FR1", "TVA", "FR1"], ["", ""], ["", ""]], visible: true, shown: [true, false, false] },
            { tag: "second complete", taxes: [["", ""], ["SIRET", "123"], ["", ""]], visible: true, shown: [false, true, false] },
            { tag: "first and third", taxes: [["TVA", "FR1"], ["", ""], ["SIRET", "123"]], visible: true, shown: [true, false, true] }
        ];
    }

    function test_taxes_read_only_visibility(data) {
        var box = make(_taxesComponent, { "editable": false });
        var taxes = [box.tax1, box.tax2, box.tax3];
        for (var i = 0; i < 3; ++i)
            setTax(taxes[i], data.taxes[i][0], data.taxes[i][1], data.taxes[i][2], data.taxes[i][3]);
        compare(box.visible, data.visible);
        var row = 0;
        for (var j = 0; j < 3; ++j) {
            compare(named(box, "taxTitle" + j).visible, data.shown[j] && data.visible);
            compare(named(box, "taxLabelCell" + j).visible, data.shown[j] && data.visible);
            compare(named(box, "taxNumCell" + j).visible, data.shown[j] && data.visible);
            if (data.shown[j]) {
                // each shown tax has a row of its own among the shown ones
                compare(named(box, "taxTitle" + j).TableCell.row, row);
                ++row;
            }
        }
        compare(named(box, "table").rows.length, row);
    }

    function test_taxes_second_tax_is_placed_when_the_first_is_hidden() {
        var box = make(_taxesComponent, { "editable": false });
        setTax(box.tax1, "", "");
        setTax(box.tax2, "SIRET", "123");
        setTax(box.tax3, "TVA", "FR1");
        verify(box.visible);
        var second = named(box, "taxNumCell1");
        var third = named(box, "taxNumCell2");
        var table = named(box, "table");
        tryVerify(function() { return second.height > 0 && third.height > 0; });
        compare(table.rows.length, 2);
        // laid out one under the other, from the top, with a visible text each
        verify(second.y < third.y);
        compare(table.rows[0].beginPos, 0);
        verify(second.width > 0);
        compare(second.children[0].value, "123");
        verify(second.children[0].visible);
    }

    function test_taxes_alternatives_data() {
        return [
            { tag: "same text, read-only", editable: false, main: "TVA", alt: "TVA", shown: false },
            { tag: "same text, edit mode", editable: true, main: "TVA", alt: "TVA", shown: true },
            { tag: "differs by blanks only", editable: false, main: "TVA", alt: " TVA ", shown: false },
            { tag: "differs by case", editable: false, main: "TVA", alt: "tva", shown: true },
            { tag: "no alternative", editable: true, main: "TVA", alt: "", shown: false }
        ];
    }

    function test_taxes_alternatives(data) {
        var box = make(_taxesComponent, { "editable": data.editable });
        setTax(box.tax1, data.main, "FR1", data.alt, "FR1");
        var cell = named(box, "taxLabelCell0");
        verify(cell.visible);
        var alt = cell.children[1];
        compare(alt.visible, data.shown);
        compare(alt.editable, false);
        compare(alt.foreground, Theme.fgMyOmbrel);
        // the number's alternative is the same as the number: shown only in edit mode
        compare(named(box, "taxNumCell0").children[1].visible, data.editable);
    }

    // ---- plain rules --------------------------------------------------------------------------------

    function test_rules_phone_own_prefix_data() {
        return [
            { tag: "known, blank after", number: "+33 612", guessed: "+33", own: "+33" },
            { tag: "known, no blank", number: "+33612", guessed: "+33", own: "+33" },
            { tag: "fallback guess for an unknown prefix", number: "+999 612", guessed: "+33", own: "" },
            { tag: "guess not at the start", number: "0033 612", guessed: "+33", own: "" },
            { tag: "no guess", number: "+0 612", guessed: "", own: "" }
        ];
    }

    function test_rules_phone_own_prefix(data) {
        compare(FormRules.phoneOwnPrefix(data.number, data.guessed), data.own);
    }

    function test_rules_map_url_is_fixed() {
        var url = FormRules.mapUrl("a b/c");
        compare(url, FormRules.mapSearchAddress + "?query=a%20b%2Fc");
        verify(FormRules.mapSearchAddress.indexOf("https://") === 0);
    }
}
