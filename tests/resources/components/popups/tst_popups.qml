import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/componentmath.js" as ComponentMath

// Pop-ups and dialogs: frame geometry, input blocking, their signals and self-destruction, the
// confirmation's safety switch, and the image preview's zoom and pan.
TestCase {
    id: _case
    name: "Popups"
    when: windowShown
    width: 1000
    height: 1000

    // Counts what reaches the page behind a pop-up.
    property int clicksBehind: 0
    property int wheelsBehind: 0
    // Reads null once the pop-up it points to is destroyed.
    property Item tracked: null
    property Item trackedOver: null

    // The page behind the pop-ups (the test case itself is not shown).
    Component {
        id: _behindComponent
        MouseArea {
            anchors.fill: parent
            onClicked: _case.clicksBehind += 1
            onWheel: _case.wheelsBehind += 1
        }
    }

    Component {
        id: _abstractComponent
        AbstractPopup {
            title: "Cadre"
            Rectangle {
                objectName: "block"
                implicitWidth: 300
                implicitHeight: 200
                color: "red"
            }
        }
    }
    Component {
        id: _tabsComponent
        AbstractPopup {
            title: "Onglets"
            headerItems: [
                AbstractPopup.Tab { objectName: "tabA"; text: "A"; selected: true },
                AbstractPopup.Tab { objectName: "tabB"; text: "B" }
            ]
            Item { implicitWidth: 200; implicitHeight: 100 }
        }
    }
    Component {
        id: _messageComponent
        PopupMessage { message: "Enregistré" }
    }
    Component {
        id: _confirmComponent
        PopupConfirm { message: "Supprimer ?" }
    }
    Component {
        id: _confirmExtraComponent
        PopupConfirm {
            message: "Supprimer ?"
            Rectangle { objectName: "extra"; implicitWidth: 50; implicitHeight: 20 }
        }
    }
    Component {
        id: _editComponent
        PopupEditBlock {}
    }
    Component {
        id: _previewComponent
        PopupImagePreview {}
    }
    Component {
        id: _dialogComponent
        ModalDialog {
            Rectangle { objectName: "dialogBlock"; implicitWidth: 120; implicitHeight: 80 }
        }
    }
    Component {
        id: _twoInputsComponent
        AbstractPopup {
            title: "Deux champs"
            SingleLineTextBox { objectName: "first"; implicitWidth: 200 }
            SingleLineTextBox { objectName: "second"; implicitWidth: 200 }
        }
    }
    // Records the keys that come up to it from a pop-up inside it.
    Component {
        id: _keysCatcherComponent
        Item {
            property var keys: []
            anchors.fill: parent
            Keys.onPressed: keys = keys.concat([event.key])
        }
    }
    // A record form behind the pop-ups: a nights count, a name and a date, each on its column.
    Component {
        id: _formComponent
        Column {
            property alias count: _count
            property alias name: _name
            property alias date: _date
            x: 10
            y: 10
            width: 400
            spacing: 10

            DecoratedIntBox { id: _count; width: 400; editable: true }
            DecoratedTextBox { id: _name; width: 400; editable: true }
            DecoratedDateBox { id: _date; width: 400; editable: true }
        }
    }
    SignalSpy { id: _spyA }
    SignalSpy { id: _spyB }

    function open(component, properties) {
        var popup = component.createObject(_case.Window.window.contentItem, properties || {});
        verify(popup !== null, "pop-up created");
        tracked = popup;
        // the containers lay out in the next polish pass
        waitForRendering(popup);
        return popup;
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

    function init() {
        clicksBehind = 0;
        wheelsBehind = 0;
        spyOn(_spyA, null, "");
        spyOn(_spyB, null, "");
    }

    function cleanup() {
        if (tracked)
            tracked.destroy();
        tryCompare(_case, "tracked", null);
    }

    // ---- pure arithmetic -------------------------------------------------------------------

    function test_keyboard_margin_data() {
        return [
            { tag: "hidden keyboard", visible: false, y: 500, h: 800, popup: 0, dialog: 0 },
            { tag: "keyboard at 500", visible: true, y: 500, h: 800, popup: 300, dialog: 300 },
            { tag: "top at 0", visible: true, y: 0, h: 800, popup: 0, dialog: 800 },
            { tag: "below the window", visible: true, y: 800, h: 800, popup: 0, dialog: 0 },
            { tag: "negative top", visible: true, y: -20, h: 800, popup: 0, dialog: 800 },
            { tag: "unknown top", visible: true, y: NaN, h: 800, popup: 0, dialog: 0 }
        ];
    }

    function test_keyboard_margin(data) {
        compare(ComponentMath.popupKeyboardMargin(data.visible, data.y, data.h), data.popup);
        compare(ComponentMath.dialogKeyboardMargin(data.visible, data.y, data.h), data.dialog);
    }

    function test_fit_zoom_data() {
        return [
            { tag: "smaller image", W: 800, H: 600, w: 200, h: 100, fit: 4, min: 1, max: 4 },
            { tag: "larger image", W: 800, H: 600, w: 1600, h: 600, fit: 0.5, min: 0.5, max: 3 },
            { tag: "tall image", W: 800, H: 600, w: 300, h: 1200, fit: 0.5, min: 0.5, max: 3 },
            { tag: "exact fit", W: 800, H: 600, w: 800, h: 600, fit: 1, min: 1, max: 3 },
            { tag: "unloaded image", W: 800, H: 600, w: 0, h: 0, fit: 1, min: 1, max: 3 },
            { tag: "empty area", W: 0, H: 0, w: 200, h: 100, fit: 1, min: 1, max: 3 }
        ];
    }

    function test_fit_zoom(data) {
        var fit = ComponentMath.imageFitZoom(data.W, data.H, data.w, data.h);
        compare(fit, data.fit);
        compare(ComponentMath.imageMinZoom(fit), data.min);
        compare(ComponentMath.imageMaxZoom(fit), data.max);
    }

    function test_clamp_zoom_data() {
        return [
            { tag: "inside", zoom: 2, fit: 0.5, result: 2 },
            { tag: "below the minimum", zoom: 0.1, fit: 0.5, result: 0.5 },
            { tag: "above the maximum", zoom: 7, fit: 0.5, result: 3 },
            { tag: "natural size of a small image", zoom: 0.2, fit: 4, result: 1 },
            { tag: "fit above three", zoom: 9, fit: 4, result: 4 },
            { tag: "not a number", zoom: NaN, fit: 0.5, result: 0.5 }
        ];
    }

    function test_clamp_zoom(data) {
        compare(ComponentMath.imageClampZoom(data.zoom, data.fit), data.result);
    }

    function test_clamp_offset_data() {
        // image 1000 wide in an area 800 wide: at zoom 1 the limit is 100
        return [
            { tag: "inside", offset: 40.4, size: 1000, zoom: 1, area: 800, result: 40 },
            { tag: "beyond the limit", offset: 250, size: 1000, zoom: 1, area: 800, result: 100 },
            { tag: "beyond the other limit", offset: -250, size: 1000, zoom: 1, area: 800, result: -100 },
            { tag: "zoomed in", offset: 500, size: 1000, zoom: 2, area: 800, result: 500 },
            { tag: "same size as the area", offset: 30, size: 800, zoom: 1, area: 800, result: 0 },
            { tag: "smaller than the area", offset: 30, size: 400, zoom: 1.5, area: 800, result: 0 }
        ];
    }

    function test_clamp_offset(data) {
        compare(ComponentMath.imageClampOffset(data.offset, data.size, data.zoom, data.area), data.result);
    }

    function test_zoom_at_data() {
        // area 800 × 600, image 1600 × 1200 (fit 0.5, bounds 0.5 to 3)
        return [
            { tag: "centre keeps offsets", px: 400, py: 300, zoom: 1, ox: 0, oy: 0, target: 2, rz: 2, rox: 0, roy: 0 },
            { tag: "right of centre", px: 600, py: 300, zoom: 1, ox: 0, oy: 0, target: 2, rz: 2, rox: -200, roy: 0 },
            { tag: "corner", px: 0, py: 0, zoom: 1, ox: 0, oy: 0, target: 1.5, rz: 1.5, rox: 200, roy: 150 },
            { tag: "with an offset", px: 500, py: 300, zoom: 1, ox: 100, oy: 0, target: 2, rz: 2, rox: 100, roy: 0 },
            { tag: "clamped zoom", px: 600, py: 300, zoom: 2, ox: 0, oy: 0, target: 5, rz: 3, rox: -100, roy: 0 },
            { tag: "corner at the limit", px: 800, py: 600, zoom: 0.5, ox: 0, oy: 0, target: 0.6, rz: 0.6, rox: -80, roy: -60 },
            { tag: "clamped offsets", px: 400, py: 300, zoom: 0.6, ox: 80, oy: 60, target: 0.55, rz: 0.55, rox: 40, roy: 30 },
            { tag: "zoom out to fit", px: 700, py: 100, zoom: 1, ox: 300, oy: 200, target: 0.4, rz: 0.5, rox: 0, roy: 0 }
        ];
    }

    function test_zoom_at(data) {
        var result = ComponentMath.imageZoomAt({
                                                   "areaWidth": 800, "areaHeight": 600,
                                                   "imageWidth": 1600, "imageHeight": 1200,
                                                   "zoom": data.zoom, "offsetX": data.ox, "offsetY": data.oy
                                               }, data.px, data.py, data.target);
        compare(result.zoom, data.rz);
        compare(result.offsetX, data.rox);
        compare(result.offsetY, data.roy);
    }

    function test_wheel_zoom_data() {
        return [
            { tag: "one notch in", zoom: 1, delta: 120, result: 1.1 },
            { tag: "one notch out", zoom: 2, delta: -120, result: 1.8 },
            { tag: "half notch", zoom: 1, delta: 60, result: 1.05 },
            { tag: "no delta", zoom: 1.5, delta: 0, result: 1.5 }
        ];
    }

    function test_wheel_zoom(data) {
        fuzzyCompare(ComponentMath.imageWheelZoom(data.zoom, data.delta), data.result, 1e-9);
    }

    function test_position_bar_data() {
        // area 600, image 1200 at zoom 1: limit 300, bar 300 long, room 300
        return [
            { tag: "centred", area: 600, size: 1200, zoom: 1, offset: 0, shown: true, length: 300, position: 150 },
            { tag: "top of the image", area: 600, size: 1200, zoom: 1, offset: 300, shown: true, length: 300, position: 0 },
            { tag: "bottom of the image", area: 600, size: 1200, zoom: 1, offset: -300, shown: true, length: 300, position: 300 },
            { tag: "minimum length", area: 600, size: 1200, zoom: 20, offset: 0, shown: true, length: 32, position: 284 },
            { tag: "image fits", area: 600, size: 500, zoom: 1, offset: 0, shown: false, length: 720, position: 0 }
        ];
    }

    function test_position_bar(data) {
        var bar = ComponentMath.imagePositionBar(data.area, data.size, data.zoom, data.offset, 32);
        compare(bar.shown, data.shown);
        compare(bar.length, data.length);
        compare(bar.position, data.position);
    }

    // ---- the frame --------------------------------------------------------------------------

    function test_frame_on_the_window() {
        var popup = open(_abstractComponent);
        var window = _case.Window.window;
        compare(popup.parent, window.contentItem);
        compare(popup.width, window.width);
        compare(popup.height, window.height);
        compare(popup.windowPadding, 4 * Theme.spaceL);
        compare(popup.contentMargin, popup.windowPadding);
        compare(popup.availableWidth, Math.floor(window.width - 2 * popup.windowPadding));
        compare(popup.availableHeight, Math.floor(window.height - 2 * popup.windowPadding));
        compare(popup.mobile, false);
        compare(popup.headerSpacing, Theme.spaceL);
        compare(popup.footerSpacing, Theme.spaceL);

        var frame = named(popup, "frame");
        var block = named(popup, "block");
        verify(!named(popup, "headerArea").visible);
        compare(frame.width, 300);
        compare(popup.contentWidth, frame.width);
        tryCompare(block, "height", 200);
        // centred
        compare(frame.x, (popup.width - frame.width) / 2);
        fuzzyCompare(frame.y, (popup.height - frame.height) / 2, 0.5);
        // the content area takes what title and footer leave
        var area = named(popup, "contentArea");
        compare(area.height, 200);
        verify(frame.height > 200);
    }

    function test_frame_limited_by_the_window() {
        var popup = open(_abstractComponent);
        var block = named(popup, "block");
        block.implicitWidth = 5000;
        block.implicitHeight = 5000;
        var frame = named(popup, "frame");
        tryCompare(frame, "width", popup.availableWidth);
        tryCompare(frame, "height", popup.availableHeight);
    }

    function test_header_with_tabs() {
        var popup = open(_tabsComponent);
        verify(named(popup, "headerArea").visible);
        var tabA = named(popup, "tabA");
        var tabB = named(popup, "tabB");
        spyOn(_spyA, tabB, "triggered");
        mouseClick(tabB);
        compare(_spyA.count, 1);
        // the tab only announces; its owner selects
        verify(tabA.selected);
        verify(!tabB.selected);
        compare(tabB.font.pixelSize, Theme.fontL);
    }

    function pageBehind() {
        createTemporaryObject(_behindComponent, _case.Window.window.contentItem);
        mouseClick(_case, 20, 20);
        compare(clicksBehind, 1);
        clicksBehind = 0;
    }

    function test_blocks_input_behind() {
        pageBehind();
        var popup = open(_abstractComponent);
        mouseClick(_case, 5, 5);
        mouseClick(_case, _case.width / 2, _case.height / 2);
        mouseWheel(_case, 5, 5, 0, 120);
        compare(clicksBehind, 0);
        compare(wheelsBehind, 0);
        popup.hide();
        tryCompare(_case, "tracked", null);
        mouseClick(_case, 300, 40);
        compare(clicksBehind, 1);
    }

    function test_hide_destroys() {
        var popup = open(_abstractComponent);
        popup.hide();
        tryCompare(_case, "tracked", null);
    }

    // ---- the keyboard ---------------------------------------------------------------------------

    function makeForm() {
        var form = createTemporaryObject(_formComponent, _case.Window.window.contentItem);
        verify(form !== null);
        form.count.fieldData = fixtures.loadedWrapper("IntegerWrapper", 4);
        form.name.fieldData = fixtures.loadedWrapper("StringWrapper", "Médor");
        form.date.fieldData = fixtures.loadedWrapper("DateWrapper", "2024-03-05");
        waitForRendering(form);
        return form;
    }

    // A key is a character, or { key, modifiers }.
    function press(keys) {
        for (var i = 0; i < keys.length; ++i) {
            if (typeof keys[i] === "string")
                keyClick(keys[i]);
            else
                keyClick(keys[i].key, keys[i].modifiers);
        }
    }

    function owns(root, item) {
        for (var it = item; it; it = it.parent) {
            if (it === root)
                return true;
        }
        return false;
    }

    readonly property var tab: ({ "key": Qt.Key_Tab, "modifiers": Qt.NoModifier })
    readonly property var shiftTab: ({ "key": Qt.Key_Tab, "modifiers": Qt.ShiftModifier })
    readonly property var backtab: ({ "key": Qt.Key_Backtab, "modifiers": Qt.ShiftModifier })

    // Nights count 4, name "Médor": whatever is typed while a pop-up is open stays in the pop-up,
    // and the box that had the keyboard has it back once the pop-up is closed, hidden or destroyed.
    function test_keys_stay_in_the_pop_up_data() {
        return [
            { tag: "date pop-up, count focused, 15032024", focus: "count", popup: "date", keys: "15032024" },
            { tag: "date pop-up, name focused, 15/03", focus: "name", popup: "date", keys: "15/03" },
            { tag: "date pop-up, Tab then 7", focus: "count", popup: "date", keys: [tab, "7"] },
            { tag: "date pop-up, Shift+Tab then 7", focus: "count", popup: "date", keys: [shiftTab, "7"] },
            { tag: "date pop-up, Backtab then 7", focus: "name", popup: "date", keys: [backtab, "7"] },
            { tag: "date pop-up, Tab twice then 7", focus: "name", popup: "date", keys: [tab, tab, "7"] },
            { tag: "message, count focused, 15", focus: "count", popup: "message", keys: "15" },
            { tag: "message, Tab then 7", focus: "count", popup: "message", keys: [tab, "7"] },
            { tag: "text pop-up, Tab then 7", focus: "count", popup: "text", keys: [tab, "7"] },
            { tag: "dialog, name focused, 15/03", focus: "name", popup: "dialog", keys: "15/03" },
            { tag: "dialog, Shift+Tab then 7", focus: "name", popup: "dialog", keys: [shiftTab, "7"] },
            { tag: "date pop-up destroyed, count focused, 15", focus: "count", popup: "date", keys: "15", destroyed: true },
            { tag: "message destroyed, name focused, 15/03", focus: "name", popup: "message", keys: "15/03", destroyed: true },
            { tag: "dialog destroyed, Tab then 7", focus: "count", popup: "dialog", keys: [tab, "7"], destroyed: true }
        ];
    }

    function test_keys_stay_in_the_pop_up(data) {
        var form = makeForm();
        var focused = named(data.focus === "count" ? form.count : form.name, "input");
        focused.forceActiveFocus();
        verify(focused.activeFocus);
        var popup = null;
        if (data.popup === "date") {
            popup = named(form.date, "editor").edit();
            tracked = popup;
            waitForRendering(popup);
        } else {
            popup = open({ "message": _messageComponent, "text": _twoInputsComponent, "dialog": _dialogComponent }[data.popup]);
        }
        verify(popup.activeFocus, "the pop-up took the keyboard");
        verify(!focused.activeFocus);
        press(data.keys);
        verify(popup.activeFocus, "the keyboard stayed in the pop-up");
        verify(owns(popup, _case.Window.window.activeFocusItem));
        compare(form.count.fieldData.newValue, 4);
        compare(named(form.count, "input").text, "4");
        compare(form.name.fieldData.newValue, "Médor");
        compare(named(form.name, "input").text, "Médor");
        if (data.destroyed) {
            popup.destroy();
            tryCompare(_case, "tracked", null);
        } else {
            popup.hide();
        }
        verify(focused.activeFocus, "the keyboard went back to the " + data.focus);
        tryCompare(_case, "tracked", null);
        // and the keys reach the box again
        keyClick("7");
        if (data.focus === "count")
            compare(form.count.fieldData.newValue, 7);
        else
            verify(form.name.fieldData.newValue !== "Médor");
    }

    // Tab and Backtab go round the pop-up's own inputs, and what is typed goes into the one that
    // has the keyboard.
    function test_tab_goes_round_the_pop_up_inputs_data() {
        return [
            { tag: "Tab", keys: [tab], focused: "first" },
            { tag: "Tab twice", keys: [tab, tab], focused: "second" },
            { tag: "Tab wraps round", keys: [tab, tab, tab], focused: "first" },
            { tag: "Shift+Tab wraps round", keys: [tab, shiftTab], focused: "second" },
            { tag: "Backtab wraps round", keys: [tab, backtab], focused: "second" },
            { tag: "Backtab after Tab twice", keys: [tab, tab, backtab], focused: "first" }
        ];
    }

    function test_tab_goes_round_the_pop_up_inputs(data) {
        var form = makeForm();
        named(form.count, "input").forceActiveFocus();
        var popup = open(_twoInputsComponent);
        press(data.keys);
        var box = named(popup, data.focused);
        verify(named(box, "input").activeFocus, data.focused + " has the keyboard");
        press("ab");
        compare(box.value, "ab");
        compare(named(popup, data.focused === "first" ? "second" : "first").value, "");
        compare(form.count.fieldData.newValue, 4);
        compare(form.name.fieldData.newValue, "Médor");
    }

    // Only the platform's Back key goes on up from a pop-up, to whatever the window does with it.
    function test_back_key_goes_on_up() {
        var catcher = createTemporaryObject(_keysCatcherComponent, _case.Window.window.contentItem);
        verify(catcher !== null);
        var popup = _messageComponent.createObject(catcher);
        tracked = popup;
        waitForRendering(popup);
        verify(popup.activeFocus);
        press(["1", tab, { "key": Qt.Key_Escape, "modifiers": Qt.NoModifier },
               { "key": Qt.Key_Back, "modifiers": Qt.NoModifier }]);
        compare(catcher.keys, [Qt.Key_Back]);
    }

    // A list opened over a pop-up takes the keyboard, and gives it back to the pop-up below.
    function test_keyboard_through_stacked_pop_ups() {
        var form = makeForm();
        var count = named(form.count, "input");
        count.forceActiveFocus();
        var popup = named(form.date, "editor").edit();
        tracked = popup;
        waitForRendering(popup);
        var list = named(popup, "calendar").editMonth();
        verify(list !== null);
        trackedOver = list;
        waitForRendering(list);
        verify(list.activeFocus);
        verify(!popup.activeFocus);
        press(["1", "2", tab, "3"]);
        compare(form.count.fieldData.newValue, 4);
        list.hide();
        verify(popup.activeFocus, "the date pop-up has the keyboard back");
        tryCompare(_case, "trackedOver", null);
        press(["5"]);
        compare(form.count.fieldData.newValue, 4);
        mouseClick(named(popup, "cancelButton"));
        verify(count.activeFocus, "the count has the keyboard back");
        tryCompare(_case, "tracked", null);
        keyClick("7");
        compare(form.count.fieldData.newValue, 7);
    }

    // ---- message and confirmation -------------------------------------------------------------

    function test_message() {
        var popup = open(_messageComponent);
        compare(popup.title, "Information");
        compare(popup.contentPadding, Theme.spaceL);
        compare(named(popup, "message").text, "Enregistré");
        var ok = named(popup, "okButton");
        compare(ok.value, "OK");
        compare(ok.icon, "qrc:///img/baseline-check.svg");
        verify(ok.width >= 7 * Theme.spaceL);
        var log = [];
        popup.validated.connect(function() { log.push(_case.tracked !== null); });
        mouseClick(ok);
        // the signal comes first, while the pop-up still exists
        compare(log, [true]);
        tryCompare(_case, "tracked", null);
    }

    function test_confirm_answers_data() {
        return [
            { tag: "Non", button: "noButton", signal: "canceled", other: "confirmed" },
            { tag: "Oui", button: "yesButton", signal: "confirmed", other: "canceled" }
        ];
    }

    function test_confirm_answers(data) {
        var popup = open(_confirmComponent);
        compare(popup.title, "Confirmation nécessaire");
        compare(named(popup, "noButton").value, "Non");
        compare(named(popup, "yesButton").value, "Oui");
        verify(named(popup, "noButton").flat);
        verify(!named(popup, "doubleCheckRow").visible);
        verify(!named(popup, "extraColumn").visible);
        spyOn(_spyA, popup, data.signal);
        spyOn(_spyB, popup, data.other);
        mouseClick(named(popup, data.button));
        compare(_spyA.count, 1);
        compare(_spyB.count, 0);
        tryCompare(_case, "tracked", null);
    }

    function test_confirm_double_check() {
        var popup = open(_confirmComponent, { "doubleCheck": "Je confirme" });
        var yes = named(popup, "yesButton");
        var toggle = named(popup, "doubleCheckSwitch");
        verify(named(popup, "doubleCheckRow").visible);
        verify(!toggle.value);
        verify(!yes.enabled);
        spyOn(_spyA, popup, "confirmed");
        mouseClick(yes);
        compare(_spyA.count, 0);
        verify(_case.tracked !== null);

        mouseClick(toggle);
        verify(toggle.value);
        verify(yes.enabled);
        mouseClick(toggle);
        verify(!yes.enabled);
        mouseClick(toggle);
        mouseClick(yes);
        compare(_spyA.count, 1);
        tryCompare(_case, "tracked", null);
    }

    function test_confirm_extra_content() {
        var popup = open(_confirmExtraComponent);
        var extra = named(popup, "extra");
        compare(extra.parent, named(popup, "extraColumn"));
        verify(named(popup, "extraColumn").visible);
    }

    // ---- text editor --------------------------------------------------------------------------

    function test_edit_block() {
        var popup = open(_editComponent, { "value": "Bonjour" });
        compare(popup.title, "Saisir un texte");
        compare(popup.placeholder, "Saisir un texte...");
        compare(popup.contentWidth, Math.round(Theme.zoomRatio * 615));
        compare(popup.validateButton.value, "Valider");
        compare(popup.cancelButton.value, "Annuler");
        spyOn(_spyA, popup, "validated");
        popup.value = "Bonjour à tous";
        mouseClick(popup.validateButton);
        compare(_spyA.count, 1);
        compare(_spyA.signalArguments[0][0], "Bonjour à tous");
        tryCompare(_case, "tracked", null);
    }

    function test_edit_block_cancel() {
        var popup = open(_editComponent);
        spyOn(_spyA, popup, "canceled");
        spyOn(_spyB, popup, "validated");
        mouseClick(popup.cancelButton);
        compare(_spyA.count, 1);
        compare(_spyB.count, 0);
        tryCompare(_case, "tracked", null);
    }

    // ---- image preview ------------------------------------------------------------------------

    function openPreview(file) {
        var popup = open(_previewComponent, { "source": Qt.resolvedUrl(file) });
        var image = named(popup, "image");
        tryCompare(image, "status", Image.Ready);
        return popup;
    }

    function test_preview_small_image() {
        var popup = openPreview("wide.svg");
        var view = named(popup, "view");
        compare(popup.contentWidth, Math.round(Theme.zoomRatio * 785));
        compare(popup.title, "");
        var fit = Math.min(view.width / 200, view.height / 100);
        verify(fit > 1);
        compare(popup.zoom, fit);
        popup.setZoom(0.2);
        compare(popup.zoom, 1.0);
        popup.setZoom(50);
        compare(popup.zoom, Math.max(3, fit));
        // never larger than the area in width at fit: no panning either way
        popup.setZoom(fit);
        mouseDrag(named(popup, "mouseArea"), 300, 200, 80, 60);
        compare(popup.offsetX, 0);
        compare(popup.offsetY, 0);
        verify(!named(popup, "verticalBar").visible);
        verify(!named(popup, "horizontalBar").visible);
    }

    function test_preview_wheel_keeps_the_point() {
        var popup = openPreview("large.svg");
        var view = named(popup, "view");
        var fit = Math.min(view.width / 1000, view.height / 500);
        compare(popup.zoom, fit);
        var px = view.width / 2 + 100;
        var py = view.height / 2;
        var before = (px - view.width / 2 - popup.offsetX) / popup.zoom;
        mouseWheel(named(popup, "mouseArea"), px, py, 0, 120);
        fuzzyCompare(popup.zoom, fit * 1.1, 1e-9);
        var after = (px - view.width / 2 - popup.offsetX) / popup.zoom;
        // offsets are whole pixels
        verify(Math.abs((after - before) * popup.zoom) <= 0.5, "point stays under the cursor");
        verify(popup.offsetX < 0);
        compare(popup.offsetY, 0);
    }

    function test_preview_drag_and_bars() {
        var popup = openPreview("large.svg");
        var view = named(popup, "view");
        popup.setZoom(3);
        compare(popup.zoom, 3);
        mouseDrag(named(popup, "mouseArea"), 300, 300, -50, -30);
        // the drag threshold may eat a few pixels of the first move
        verify(popup.offsetX < 0 && popup.offsetX >= -50);
        verify(popup.offsetY < 0 && popup.offsetY >= -30);
        popup.setOffsetX(100000);
        popup.setOffsetY(-100000);
        var limitX = 1000 * 3 / 2 - view.width / 2;
        var limitY = 500 * 3 / 2 - view.height / 2;
        compare(popup.offsetX, Math.round(limitX));
        compare(popup.offsetY, Math.round(-limitY));
        var vertical = named(popup, "verticalBar");
        var horizontal = named(popup, "horizontalBar");
        verify(vertical.visible);
        verify(horizontal.visible);
        compare(vertical.width, Theme.spaceS);
        compare(vertical.height, Math.max(view.height * view.height / 1500, 2 * Theme.spaceL));
        // image moved up as far as it goes: the bar sits at the bottom
        fuzzyCompare(vertical.y, view.height - vertical.height, 1);
        fuzzyCompare(horizontal.x, 0, 1);
        mouseClick(named(popup, "closeButton"));
        tryCompare(_case, "tracked", null);
    }

    // ---- floating dialog ----------------------------------------------------------------------

    function test_dialog_positions() {
        var dialog = open(_dialogComponent);
        var card = named(dialog, "card");
        tryCompare(card, "scale", 1.0);
        compare(card.opacity, 1.0);
        compare(dialog.contentPosition, Item.Center);
        compare(card.width, 120 + 2 * Theme.spaceL);
        compare(card.height, 80 + 2 * Theme.spaceL);
        var window = _case.Window.window;
        var centre = card.mapToItem(window.contentItem, 0, 0);
        compare(centre.x, (window.width - card.width) / 2);
        compare(centre.y, (window.height - card.height) / 2);

        verify(named(dialog, "positionPicker").visible);
        mouseClick(named(dialog, "position0"));
        compare(dialog.contentPosition, Item.TopLeft);
        var topLeft = card.mapToItem(window.contentItem, 0, 0);
        compare(topLeft.x, 4 * Theme.spaceL);
        compare(topLeft.y, 4 * Theme.spaceL);

        mouseClick(named(dialog, "position8"));
        compare(dialog.contentPosition, Item.BottomRight);
        var bottomRight = card.mapToItem(window.contentItem, card.width, card.height);
        compare(bottomRight.x, window.width - 4 * Theme.spaceL);
        compare(bottomRight.y, window.height - 4 * Theme.spaceL);

        dialog.contentPosition = 42;
        var fallback = card.mapToItem(window.contentItem, 0, 0);
        compare(fallback.x, (window.width - card.width) / 2);
    }

    function test_dialog_blocks_and_hides() {
        pageBehind();
        var dialog = open(_dialogComponent);
        mouseClick(_case, 5, 5);
        compare(clicksBehind, 0);
        dialog.hide();
        tryCompare(_case, "tracked", null);
    }
}
