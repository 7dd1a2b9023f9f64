import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/componentmath.js" as ComponentMath

// Tiles, the gauge and the accordion block: shadows and borders by state, the gauge's filled
// width, the accordion's header, and which tiles answer clicks.
TestCase {
    id: _case
    name: "Tiles"
    when: windowShown
    width: 800
    height: 600

    Component {
        id: _tileComponent
        RoundedTile {
            x: 10
            y: 10
            Label { text: "Tuile" }
        }
    }
    Component {
        id: _jaugeComponent
        Jauge {
            width: 200
            height: 10
        }
    }
    Component {
        id: _accordionComponent
        Item {
            property alias block: _block
            width: 400
            height: 300
            ColumnContainer {
                anchors.fill: parent
                AccordionBlock {
                    id: _block
                    Rectangle { objectName: "inside"; implicitWidth: 50; implicitHeight: 40 }
                }
            }
        }
    }
    Component {
        id: _superHComponent
        SuperTileH {
            x: 10
            y: 10
            icon: "qrc:///img/agenda.svg"
            title: "Agenda"
            subtitle: "Les séjours du jour"
        }
    }
    Component {
        id: _superVComponent
        SuperTileV {
            x: 10
            y: 10
            icon: "qrc:///img/basket.svg"
            title: "Boutique"
            subtitle: "Ventes et stock"
        }
    }
    Component {
        id: _statComponent
        StatTile {
            x: 10
            y: 10
            title: "Occupation"
            Rectangle { objectName: "chart"; implicitWidth: 120; implicitHeight: 60 }
        }
    }
    SignalSpy { id: _spy }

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

    // ---- gauge --------------------------------------------------------------------------------

    function test_jauge_fill_data() {
        return [
            { tag: "empty", value: 0, min: 0, max: 100, fill: 0 },
            { tag: "quarter", value: 25, min: 0, max: 100, fill: 50 },
            { tag: "at the maximum", value: 100, min: 0, max: 100, fill: 200 },
            { tag: "above the maximum", value: 150, min: 0, max: 100, fill: 200 },
            { tag: "below the minimum", value: -10, min: 0, max: 100, fill: 0 },
            { tag: "shifted range", value: 15, min: 10, max: 20, fill: 100 },
            { tag: "equal bounds", value: 5, min: 5, max: 5, fill: 0 },
            { tag: "reversed range", value: 25, min: 100, max: 0, fill: 150 },
            { tag: "not a number", value: NaN, min: 0, max: 100, fill: 0 }
        ];
    }

    function test_jauge_fill(data) {
        compare(ComponentMath.jaugeFillWidth(200, data.value, data.min, data.max), data.fill);
    }

    function test_jauge_item() {
        var jauge = make(_jaugeComponent);
        var fill = named(jauge, "fill");
        compare(jauge.implicitWidth, Theme.spaceM);
        compare(fill.width, 0);
        verify(fill.clip);
        jauge.value = 100;
        compare(fill.width, 200);
        jauge.value = 180;
        compare(fill.width, 200);
        jauge.value = 40;
        compare(fill.width, 80);
        // the pill inside keeps the gauge's full width: only its left end is round
        compare(fill.children[0].width, 200);
        jauge.valueMax = 0;
        jauge.valueMin = 0;
        verify(!fill.visible);
        verify(named(jauge, "groove").visible);
        compare(named(jauge, "groove").color, Theme.fgBorder);
    }

    // ---- rounded tile -------------------------------------------------------------------------

    function test_tile_states_data() {
        return [
            { tag: "at rest", selected: false, enabled: true, shadow: true, border: Theme.lineSoft, overlay: false },
            { tag: "selected", selected: true, enabled: true, shadow: false, border: Theme.lineStrong, overlay: true },
            { tag: "disabled", selected: false, enabled: false, shadow: false, border: 0, overlay: false },
            { tag: "selected and disabled", selected: true, enabled: false, shadow: false, border: 0, overlay: true }
        ];
    }

    function test_tile_states(data) {
        var tile = make(_tileComponent, { "selected": data.selected, "enabled": data.enabled });
        compare(named(tile, "shadow").visible, data.shadow);
        compare(named(tile, "face").border.width, data.border);
        compare(named(tile, "selection").visible, data.overlay);
        if (data.overlay)
            compare(named(tile, "selection").border.width, data.enabled ? Theme.lineStrong : 0);
        // one shadow layer per pixel of two strong lines
        compare(named(tile, "shadow").children.length, Math.round(2 * Theme.lineStrong) + 1);
    }

    function test_tile_size_and_click() {
        var tile = make(_tileComponent);
        verify(tile.implicitWidth > 2 * Theme.spaceM);
        compare(tile.radius, Theme.spaceM);
        spyOn(tile, "clicked");
        mouseClick(tile);
        compare(_spy.count, 1);
        tile.enabled = false;
        mouseClick(tile);
        compare(_spy.count, 1);
    }

    // ---- menu tiles ---------------------------------------------------------------------------

    function test_super_tile_v_clicks() {
        var tile = make(_superVComponent);
        spyOn(tile, "clicked");
        mouseClick(tile);
        compare(_spy.count, 1);
        tile.enabled = false;
        verify(named(tile, "disabledFace").visible);
        verify(!named(tile, "tile").visible);
        mouseClick(tile);
        compare(_spy.count, 1);
    }

    function test_super_tile_h() {
        var tile = make(_superHComponent);
        compare(tile.iconSize, 77 * Theme.zoomRatio);
        compare(tile.padding, 2 * Theme.spaceL);
        verify(!named(tile, "extra").visible);
        tile.extra = "<b>3</b> arrivées";
        verify(named(tile, "extra").visible);
        compare(named(tile, "title").font.pixelSize, Theme.fontL);
        verify(!tile.selected);
        var inner = named(tile, "tile");
        mousePress(tile);
        verify(tile.selected);
        verify(inner.selected);
        spyOn(tile, "clicked");
        mouseRelease(tile);
        compare(_spy.count, 1);
        verify(!tile.selected);
        tile.enabled = false;
        mouseClick(tile);
        compare(_spy.count, 1);
    }

    function test_stat_tile() {
        var tile = make(_statComponent);
        compare(named(tile, "title").text, "Occupation");
        verify(named(tile, "title").font.bold);
        compare(named(tile, "chart").parent, named(tile, "content"));
        var overlay = named(tile, "overlay");
        verify(!overlay.visible);
        mousePress(tile);
        compare(overlay.opacity, 0.65);
        mouseRelease(tile);
    }

    // ---- accordion block ----------------------------------------------------------------------

    function test_accordion_title_data() {
        return [
            { tag: "title and subtitle", title: "Client", subtitle: "Durand", text: "Client : Durand" },
            { tag: "title only", title: "Client", subtitle: "", text: "Client" },
            { tag: "subtitle only", title: "", subtitle: "Durand", text: "" },
            { tag: "markers in the title", title: "Remise %1 / %2", subtitle: "Durand", text: "Remise %1 / %2 : Durand" },
            { tag: "markers in both", title: "50 %2", subtitle: "x%1", text: "50 %2 : x%1" }
        ];
    }

    function test_accordion_title(data) {
        var holder = make(_accordionComponent);
        var block = holder.block;
        block.title = data.title;
        block.subtitle = data.subtitle;
        compare(named(block, "title").text, data.text);
        compare(named(block, "title").color, Theme.fgSelected);
        block.enabled = false;
        compare(named(block, "title").color, Theme.fgNormal);
    }

    function test_accordion_badge() {
        var holder = make(_accordionComponent);
        var block = holder.block;
        verify(!named(block, "badge").visible);
        block.number = 2;
        verify(named(block, "badge").visible);
        verify(!block.highlight);
        block.expanded = true;
        verify(block.highlight);
        block.enabled = false;
        verify(!block.highlight);
    }

    function test_accordion_is_driven_by_its_owner() {
        var holder = make(_accordionComponent);
        var block = holder.block;
        block.title = "Étape";
        waitForRendering(holder);
        var inside = named(block, "inside");
        verify(!named(block, "content").visible);
        compare(block.Container.verticalStretch, 0);
        spyOn(block, "triggered");
        mouseClick(named(block, "header"));
        compare(_spy.count, 1);
        verify(!block.expanded);
        block.expanded = true;
        verify(named(block, "content").visible);
        compare(block.Container.verticalStretch, 1);
        compare(named(block, "arrow").rotation, 90);
        // expanded, it takes the free height of its column
        tryCompare(block, "height", 300);
        block.enabled = false;
        compare(named(block, "content").opacity, 0.65);
    }

    function test_accordion_blinking() {
        var holder = make(_accordionComponent);
        var block = holder.block;
        var blink = named(block, "blink");
        compare(blink.opacity, 0);
        block.blinking = true;
        tryVerify(function() { return blink.opacity > 0.1; }, 10000);
        block.blinking = false;
        // the running cycle ends at rest
        tryCompare(blink, "opacity", 0, 10000);
    }
}
