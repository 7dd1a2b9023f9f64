import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0

// Buttons, switches, the labelled toggle bound to a yes/no column, the segmented choice and the
// tab bar: sizes, what a click emits, and what only the owner may change.
TestCase {
    id: _case
    name: "Buttons"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: _buttonComponent
        TextIconButton {}
    }
    Component {
        id: _switchComponent
        OnOffSwitcher {}
    }
    Component {
        id: _toggleComponent
        Item {
            property alias toggle: _toggle
            width: 600
            height: 100
            LabeledToggle {
                id: _toggle
                title: "Stérilisé"
                desc: "L’animal est stérilisé"
            }
        }
    }
    Component {
        id: _choiceComponent
        MultiChoiceButton {
            model: [
                { "value": 0, "label": "Chien" },
                { "value": 1, "label": "Chat" },
                { "value": 2, "icon": "qrc:///img/horse-face.svg" }
            ]
        }
    }
    Component {
        id: _tabsComponent
        TabBar {
            width: 600
            model: [
                { "value": 10, "label": "Séjours" },
                { "value": 20, "label": "Factures", "counter": 3 },
                { "label": "Notes", "indicator": true },
                { "value": 40, "label": "Archives", "blocked": true }
            ]
        }
    }
    SignalSpy { id: _spy }

    // The test case itself is not shown: components live on the window's content.
    function make(component, properties) {
        var item = createTemporaryObject(component, _case.Window.window.contentItem, properties || {});
        verify(item !== null);
        waitForRendering(item);
        return item;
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

    // ---- push button --------------------------------------------------------------------------

    function test_round_without_label() {
        var button = make(_buttonComponent, { "icon": "qrc:///img/baseline-add.svg" });
        compare(button.implicitWidth, button.implicitHeight);
        compare(button.implicitHeight, button.size + 2 * Theme.spaceM);
        compare(button.size, Math.floor(20 * Theme.zoomRatio));
    }

    function test_label_and_min_width_data() {
        return [
            { tag: "short label, wide minimum", label: "OK", minWidth: 200, width: 200 },
            { tag: "minimum below the content", label: "Enregistrer la fiche", minWidth: 10, width: -1 }
        ];
    }

    function test_label_and_min_width(data) {
        var button = make(_buttonComponent, { "icon": "qrc:///img/baseline-check.svg", "value": data.label, "minWidth": data.minWidth });
        if (data.width > 0)
            compare(button.implicitWidth, data.width);
        else
            verify(button.implicitWidth > button.implicitHeight);
        verify(button.implicitWidth >= button.minWidth);
        compare(button.label, data.label);
    }

    function test_default_minimum_is_the_height() {
        var button = make(_buttonComponent, { "value": "A" });
        compare(button.minWidth, button.implicitHeight);
        verify(button.implicitWidth >= button.implicitHeight);
    }

    function test_colours() {
        var button = make(_buttonComponent, { "value": "Valider" });
        // The resting colours: wherever an earlier test left the pointer, it is now off the button.
        mouseMove(button, button.width + 20, button.height + 20);
        tryVerify(function() { return !button.containsMouse; });
        compare(button.background, Theme.bgClickable);
        compare(button.color, Theme.bgClickable);
        compare(button.foreground, Theme.contrasted(Theme.bgClickable));
        compare(button.baseColor, Theme.bgClickable);
        compare(button.areaColor, button.baseColor);
        compare(button.shadowColor, Qt.darker(button.areaColor, 1.15));
        button.color = "#336699";
        compare(button.background, "#336699");
        button.editable = false;
        verify(!button.enabled);
        compare(button.opacity, 0.85);
        compare(button.baseColor, Theme.fgNormal);
        verify(!named(button, "shadow").visible);
    }

    function test_click_function_data() {
        return [
            { tag: "shown and enabled", visible: true, editable: true, enabled: true, clicks: 1 },
            { tag: "hidden", visible: false, editable: true, enabled: true, clicks: 0 },
            { tag: "not editable", visible: true, editable: false, enabled: true, clicks: 0 },
            { tag: "disabled", visible: true, editable: true, enabled: false, clicks: 0 }
        ];
    }

    function test_click_function(data) {
        var button = make(_buttonComponent, { "value": "Go" });
        button.editable = data.editable;
        button.visible = data.visible;
        if (!data.enabled)
            button.enabled = false;
        spyOn(button, "clicked");
        button.click();
        compare(_spy.count, data.clicks);
    }

    function test_mouse_click() {
        var button = make(_buttonComponent, { "value": "Go", "x": 20, "y": 20 });
        spyOn(button, "clicked");
        mouseClick(button);
        compare(_spy.count, 1);
        button.editable = false;
        mouseClick(button);
        compare(_spy.count, 1);
    }

    function test_flat_button() {
        var button = make(_buttonComponent, { "value": "Annuler", "flat": true });
        verify(named(button, "outline").visible);
        verify(!named(button, "face").visible);
        verify(!named(button, "shadow").visible);
        // at rest the label takes the button colour
        compare(named(button, "label").color, button.baseColor);
    }

    // ---- on/off switch ------------------------------------------------------------------------

    function test_switch_size() {
        var toggle = make(_switchComponent);
        compare(toggle.implicitWidth, 6 * Theme.spaceM);
        compare(toggle.implicitHeight, 3 * Theme.spaceM);
    }

    function test_switch_click_data() {
        return [
            { tag: "synchronous", async: false, start: false, emitted: true, after: true },
            { tag: "synchronous, on", async: false, start: true, emitted: false, after: false },
            { tag: "asynchronous", async: true, start: false, emitted: true, after: false }
        ];
    }

    function test_switch_click(data) {
        var toggle = make(_switchComponent, { "async": data.async, "value": data.start });
        spyOn(toggle, "edited");
        mouseClick(toggle);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], data.emitted);
        compare(toggle.value, data.after);
    }

    function test_switch_set_by_code() {
        var toggle = make(_switchComponent);
        spyOn(toggle, "edited");
        toggle.value = true;
        compare(_spy.count, 0);
    }

    function test_switch_read_only_data() {
        return [
            { tag: "false", value: false, persistent: false, visible: false },
            { tag: "false, persistent", value: false, persistent: true, visible: true },
            { tag: "true", value: true, persistent: false, visible: true }
        ];
    }

    function test_switch_read_only(data) {
        var toggle = make(_switchComponent, { "editable": false, "value": data.value, "persistent": data.persistent });
        compare(toggle.visible, data.visible);
        verify(!named(toggle, "track").visible);
        var handle = named(toggle, "handle");
        compare(handle.x, (toggle.width - handle.width) / 2);
        compare(handle.color, data.value ? Theme.bgClickable : Theme.fgNormal);
        spyOn(toggle, "edited");
        toggle.persistent = true;
        mouseClick(toggle);
        compare(_spy.count, 0);
        compare(toggle.value, data.value);
    }

    function test_switch_handle_ends() {
        var toggle = make(_switchComponent);
        var handle = named(toggle, "handle");
        compare(handle.x, Theme.lineStrong);
        toggle.value = true;
        tryCompare(handle, "x", toggle.width - handle.width - Theme.lineStrong);
    }

    // ---- labelled toggle ----------------------------------------------------------------------

    function test_toggle_edits_the_column() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        var column = fixtures.booleanWrapper();
        toggle.fieldData = column;
        compare(toggle.value, false);
        column.newValue = true;
        compare(toggle.value, true);
        column.newValue = false;

        var seen = [];
        toggle.edited.connect(function(newValue) { seen.push([newValue, column.newValue]); });
        mouseClick(named(toggle, "switch"));
        // written to the column first, then announced
        compare(seen, [[true, true]]);
        compare(toggle.value, true);
        compare(column.oldValue, false);
        mouseClick(named(toggle, "switch"));
        compare(seen[1], [false, false]);
        compare(toggle.value, false);
    }

    function test_toggle_without_column() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        spyOn(toggle, "edited");
        mouseClick(named(toggle, "switch"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], true);
        compare(toggle.value, true);
        compare(toggle.width, holder.width);
    }

    // A flip while no column is attached keeps the switch bound: it shows each column attached
    // afterwards, and edits reach the column.
    function test_toggle_follows_a_column_attached_after_a_flip() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        var toggleSwitch = named(toggle, "switch");
        mouseClick(toggleSwitch);
        compare(toggle.value, true);

        var holdingTrue = fixtures.booleanWrapper();
        holdingTrue.newValue = true;
        toggle.fieldData = holdingTrue;
        compare(toggle.value, true);
        compare(toggleSwitch.value, true);
        var holdingFalse = fixtures.booleanWrapper();
        toggle.fieldData = holdingFalse;
        compare(toggle.value, false);
        compare(toggleSwitch.value, false);

        spyOn(toggle, "edited");
        mouseClick(toggleSwitch);
        compare(holdingFalse.newValue, true);
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], true);
        compare(toggleSwitch.value, true);
        holdingFalse.newValue = false;
        compare(toggleSwitch.value, false);
        // Without a column the switch is off again.
        holdingTrue.newValue = true;
        toggle.fieldData = holdingTrue;
        toggle.fieldData = null;
        compare(toggle.value, false);
    }

    // A value given by the owner, without a column, is the switch's starting state; clicks still
    // turn it over.
    function test_toggle_value_set_by_owner() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        toggle.value = true;
        compare(named(toggle, "switch").value, true);
        spyOn(toggle, "edited");
        mouseClick(named(toggle, "switch"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], false);
        compare(toggle.value, false);
        mouseClick(named(toggle, "switch"));
        compare(_spy.signalArguments[1][0], true);
        compare(toggle.value, true);
    }

    function test_toggle_mandatory_warning() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        var warning = named(toggle, "warning");
        verify(!warning.visible);
        toggle.mandatory = true;
        verify(warning.visible);
        compare(warning.icon, "qrc:///img/round-warning.svg");
        var toggleSwitch = named(toggle, "switch");
        compare(warning.y, toggleSwitch.height + Theme.spaceS);
        mouseClick(toggleSwitch);
        verify(!warning.visible);
    }

    function test_toggle_read_only_visibility() {
        var holder = make(_toggleComponent);
        var toggle = holder.toggle;
        toggle.editable = false;
        verify(!toggle.visible);
        toggle.persistent = true;
        verify(toggle.visible);
        toggle.persistent = false;
        var column = fixtures.booleanWrapper();
        column.newValue = true;
        toggle.fieldData = column;
        verify(toggle.visible);
    }

    // ---- segmented choice ---------------------------------------------------------------------

    function test_choice_click_data() {
        return [
            { tag: "synchronous", async: false, after: 1 },
            { tag: "asynchronous", async: true, after: -1 }
        ];
    }

    function test_choice_click(data) {
        var choice = make(_choiceComponent, { "async": data.async });
        spyOn(choice, "edited");
        mouseClick(named(choice, "segment1"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 1);
        compare(choice.value, data.after);
    }

    function test_choice_mandatory_border() {
        var choice = make(_choiceComponent, { "mandatory": true });
        var background = named(choice, "background");
        compare(background.border.color, Theme.fgDanger);
        compare(background.border.width, Theme.lineStrong);
        mouseClick(named(choice, "segment2"));
        compare(choice.value, 2);
        compare(background.border.color, Qt.darker(Theme.bgClickable, 1.15));
        compare(background.border.width, Theme.lineSoft);
    }

    function test_choice_segments_square_at_least() {
        var choice = make(_choiceComponent);
        var icon = named(choice, "segment2");
        verify(icon.implicitWidth >= icon.implicitHeight);
        // every segment takes one equal cell of the row
        var label = named(choice, "segment0");
        compare(label.height, icon.height);
        compare(label.width, icon.width);
        compare(choice.implicitHeight, Math.max(label.implicitHeight, icon.implicitHeight));
    }

    function test_choice_read_only() {
        var choice = make(_choiceComponent, { "editable": false, "value": 1 });
        verify(!named(choice, "background").visible);
        verify(!named(choice, "segment0").visible);
        verify(named(choice, "segment1").visible);
        verify(!named(choice, "segment2").visible);
        spyOn(choice, "edited");
        mouseClick(named(choice, "segment1"));
        compare(_spy.count, 0);
    }

    // ---- tab bar ------------------------------------------------------------------------------

    function test_tab_triggers_without_selecting() {
        var bar = make(_tabsComponent, { "value": 10 });
        spyOn(bar, "triggered");
        mouseClick(named(bar, "tab1"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 20);
        compare(bar.value, 10);
        verify(named(named(bar, "tab0"), "accent").visible);
        verify(!named(named(bar, "tab1"), "accent").visible);
    }

    function test_tab_without_value() {
        var bar = make(_tabsComponent);
        spyOn(bar, "triggered");
        mouseClick(named(bar, "tab2"));
        compare(_spy.count, 1);
        compare(_spy.signalArguments[0][0], 0);
    }

    function test_blocked_tab() {
        var bar = make(_tabsComponent);
        var blocked = named(bar, "tab3");
        verify(!blocked.enabled);
        compare(blocked.opacity, 0.35);
        spyOn(bar, "triggered");
        mouseClick(blocked);
        compare(_spy.count, 0);
    }

    function test_tab_decorations() {
        var bar = make(_tabsComponent);
        var counted = named(bar, "tab1");
        verify(named(counted, "counter").visible);
        verify(!named(named(bar, "tab0"), "counter").visible);
        verify(named(named(bar, "tab2"), "indicator").visible);
        verify(!named(counted, "indicator").visible);
        compare(named(counted, "label").text, "Factures");
        // the tabs share the bar's width
        compare(counted.width, named(bar, "tab0").width);
        fuzzyCompare(named(bar, "tab3").x + named(bar, "tab3").width, bar.width, 0.5);
    }

    function test_seamless() {
        var bar = make(_tabsComponent);
        verify(named(bar, "rule").visible);
        var withGap = bar.implicitHeight;
        bar.seamless = true;
        verify(!named(bar, "rule").visible);
        verify(!named(bar, "gap").visible);
        tryCompare(bar, "implicitHeight", withGap - Theme.spaceM - Theme.lineSoft - 0);
    }
}
