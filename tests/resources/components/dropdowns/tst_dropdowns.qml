import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// Drop-down and country boxes: the display stack, the picker on the window, and what validating
// or cancelling announces.
TestCase {
    id: _case
    name: "Dropdowns"
    when: windowShown
    width: 1000
    height: 1000

    Component {
        id: _dropdownComponent
        DropdownBox {
            x: 20
            y: 20
            placeholder: "Espèce"
            model: [
                { "value": 0, "label": "Chien", "icon": "qrc:///img/dog.svg" },
                { "value": 1, "label": "Chat avec un long nom" },
                { "value": -1, "label": "Aucune" }
            ]
        }
    }
    Component {
        id: _countryComponent
        CountryBox {
            x: 20
            y: 20
            placeholder: "Pays"
        }
    }
    SignalSpy { id: _spy }

    // Reads null once the picker it points to is gone.
    property Item picker: null

    function make(component, properties) {
        var box = createTemporaryObject(component, _case.Window.window.contentItem, properties || {});
        verify(box !== null);
        waitForRendering(box);
        return box;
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

    function openByClick(box) {
        mouseClick(box);
        picker = findChild(_case.Window.window.contentItem, "dropdownPicker");
        verify(picker !== null, "picker opened");
        waitForRendering(picker);
        return picker;
    }

    function cleanup() {
        if (picker)
            picker.hide();
        tryCompare(_case, "picker", null);
    }

    function test_display_keeps_its_size() {
        var box = make(_dropdownComponent);
        var placeholder = named(box, "placeholderLabel");
        var chat = named(box, "choiceLabel1");
        compare(box.value, -1);
        verify(box.isEmpty);
        compare(placeholder.opacity, 1);
        compare(chat.opacity, 0);
        // the fallback entry never shows in the display
        verify(!named(box, "choiceLabel2").visible);
        var width = box.width;
        compare(box.implicitWidth, Math.ceil(chat.implicitWidth) + 2 * Theme.spaceS);
        box.value = 0;
        compare(placeholder.opacity, 0);
        compare(named(box, "choiceLabel0").opacity, 1);
        compare(box.width, width);
    }

    function test_read_only_visibility_data() {
        return [
            { tag: "empty", value: -1, persistent: false, visible: true, placeholder: false },
            { tag: "empty, persistent", value: -1, persistent: true, visible: true, placeholder: true },
            { tag: "chosen", value: 0, persistent: false, visible: true, placeholder: false }
        ];
    }

    function test_read_only_visibility(data) {
        var box = make(_dropdownComponent, { "editable": false, "value": data.value, "persistent": data.persistent });
        compare(box.visible, data.value !== -1 || data.persistent);
        compare(named(box, "placeholderLabel").visible, data.placeholder);
        compare(box.padding, 0);
        compare(box.foreground, Theme.fgSoft);
        verify(!named(box, "underline").visible);
        // only the current choice is present, so the box fits it
        compare(named(box, "choiceLabel1").visible, data.persistent);
        mouseClick(box, 2, 2);
        compare(findChild(_case.Window.window.contentItem, "dropdownPicker"), null);
    }

    function test_mandatory_look() {
        var box = make(_dropdownComponent, { "mandatory": true });
        compare(named(box, "underline").color, Theme.fgDanger);
        verify(named(box, "warning").visible);
        box.value = 1;
        verify(!named(box, "warning").visible);
        compare(named(box, "underline").color, Theme.fgNormal);
    }

    function test_picker_on_the_window() {
        var box = make(_dropdownComponent, { "value": 1 });
        var popup = openByClick(box);
        compare(popup.parent, _case.Window.window.contentItem);
        compare(popup.title, "Choisir une valeur");
        compare(popup.picked, 1);
        verify(named(popup, "tile1").selected);
        verify(!named(popup, "tile0").selected);
        // the fallback entry is offered as a tile too
        compare(named(popup, "tile2").visible, true);
        compare(named(named(popup, "tile2"), "tileLabel").text, "Aucune");
        compare(named(popup, "cancelButton").value, "Annuler");
        compare(named(popup, "validateButton").value, "Valider");
        compare(named(popup, "validateButton").icon, "qrc:///img/round-done.svg");
    }

    function test_validate_data() {
        return [
            { tag: "synchronous", async: false, tile: "tile0", emitted: 0, after: 0 },
            { tag: "asynchronous", async: true, tile: "tile0", emitted: 0, after: 1 },
            { tag: "back to nothing", async: false, tile: "tile2", emitted: -1, after: -1 }
        ];
    }

    function test_validate(data) {
        var box = make(_dropdownComponent, { "value": 1, "async": data.async });
        spyOn(box, "edited");
        var popup = openByClick(box);
        mouseClick(named(popup, data.tile));
        // a tile only changes the picked value
        compare(_spy.count, 0);
        compare(box.value, 1);
        compare(popup.picked, data.emitted);
        mouseClick(named(popup, "validateButton"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], data.emitted);
        compare(box.value, data.after);
        tryCompare(_case, "picker", null);
    }

    function test_validate_untouched() {
        var box = make(_dropdownComponent, { "value": 1 });
        spyOn(box, "edited");
        var popup = openByClick(box);
        mouseClick(named(popup, "validateButton"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 1);
        compare(box.value, 1);
    }

    function test_cancel() {
        var box = make(_dropdownComponent, { "value": 1 });
        spyOn(box, "edited");
        var popup = openByClick(box);
        mouseClick(named(popup, "tile0"));
        mouseClick(named(popup, "cancelButton"));
        tryCompare(_case, "picker", null);
        compare(_spy.count, 0);
        compare(box.value, 1);
    }

    function test_picker_goes_with_its_box() {
        var box = make(_dropdownComponent);
        openByClick(box);
        box.destroy();
        tryCompare(_case, "picker", null);
    }

    function test_country_box() {
        var box = make(_countryComponent);
        compare(box.fallback, -1);
        compare(box.value, Country.UNKNOWN);
        compare(box.columns, 3);
        compare(box.model.length, 38);
        spyOn(box, "edited");
        var popup = openByClick(box);
        var grid = named(popup, "pickerGrid");
        compare(grid.cols, 3);
        compare(grid.layoutItemsCount, 38);
        var last = named(popup, "tile37");
        compare(named(last, "tileLabel").text, "N/C");
        compare(named(named(popup, "tile0"), "tileLabel").text, "France");
        // three tiles side by side
        compare(named(popup, "tile1").y, named(popup, "tile0").y);
        verify(named(popup, "tile3").y > named(popup, "tile0").y);

        mouseClick(named(popup, "tile0"));
        mouseClick(named(popup, "validateButton"));
        compare(box.value, 0);
        compare(named(box, "placeholderLabel").opacity, 0);
        tryCompare(_case, "picker", null);

        popup = openByClick(box);
        compare(popup.picked, 0);
        named(popup, "pickerArea").centerOnItem(named(popup, "tile37"));
        mouseClick(named(popup, "tile37"));
        mouseClick(named(popup, "validateButton"));
        compare(_spy.count, 2);
        compare(_spy.signalArguments[1][0], -1);
        compare(box.value, -1);
        compare(named(box, "placeholderLabel").opacity, 1);
    }

    function test_country_box_read_only() {
        var box = make(_countryComponent, { "editable": false });
        verify(!box.visible);
        box.persistent = true;
        // a country box shows only when a country is chosen
        verify(!box.visible);
        box.value = 0;
        verify(box.visible);
    }
}
