import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import OmbrelCommon 1.0
import "qrc:/qml/OmbrelCommon/private/chartrules.js" as ChartRules

// The charts and the table of a statistics dataset: series and slice colours, where the rings sit,
// the texts of the cells, which rows answer the mouse, and the cell each component announces.
TestCase {
    id: _case
    name: "Charts"
    when: windowShown
    width: 1200
    height: 1000

    Component {
        id: _histogramComponent
        Histogram { x: 10; y: 10; width: 600; height: 300 }
    }
    Component {
        id: _pieComponent
        PieChart { x: 10; y: 10; width: 800; height: 300 }
    }
    Component {
        id: _tableComponent
        CsvTable { x: 10; y: 10; width: 800 }
    }
    SignalSpy { id: _spy }

    readonly property var nights: [["Espèce", "Nuits", "Chiffre"], ["Chiens", 2, 150.5], ["Chats", 4, 80], ["Chevaux", 6, 20]]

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

    function dataset(graphType, totalize, table) {
        var made = fixtures.statsDataset(graphType, totalize, table);
        verify(made !== null);
        return made;
    }

    function hsla(hsl) {
        return Qt.hsla(hsl[0], hsl[1], hsl[2], 1.0);
    }

    function comparePoint(actual, x, y) {
        compare(actual.x, x, "x");
        compare(actual.y, y, "y");
    }

    // ---- the rules ------------------------------------------------------------------------------

    function test_series_colour_data() {
        return [
            { tag: "first", series: 0, colour: "first" },
            { tag: "second", series: 1, colour: "second" },
            { tag: "third", series: 2, colour: "magenta" },
            { tag: "fourth", series: 3, colour: "magenta" }
        ];
    }

    function test_series_colour(data) {
        compare(ChartRules.seriesColor(data.series, "first", "second"), data.colour);
    }

    function test_slice_colour_data() {
        return [
            { tag: "first of four", index: 0, count: 4, hue: 0, lightness: 0.35 },
            { tag: "second of four", index: 1, count: 4, hue: 0.25, lightness: 0.65 },
            { tag: "third of four", index: 2, count: 4, hue: 0.5, lightness: 0.35 },
            { tag: "fourth of four", index: 3, count: 4, hue: 0.75, lightness: 0.65 },
            { tag: "no slices", index: 0, count: 0, hue: 0, lightness: 0.35 }
        ];
    }

    function test_slice_colour(data) {
        var hsl = ChartRules.sliceHsl(data.index, data.count);
        compare(hsl[0], data.hue);
        compare(hsl[1], 1.0);
        compare(hsl[2], data.lightness);
    }

    function test_row_dot_matches_its_slice() {
        // a table of a header and three rows: the rows' dots are the three slices' colours
        for (var row = 1; row <= 3; ++row)
            compare(ChartRules.rowDotHsl(row, 4), ChartRules.sliceHsl(row - 1, 3));
        // a header alone never divides by zero
        compare(ChartRules.rowDotHsl(1, 1)[0], 0);
    }

    function test_ring_placement_data() {
        return [
            { tag: "one chart", index: 0, charts: 1, placement: ChartRules.RING_CENTRE },
            { tag: "first of two", index: 0, charts: 2, placement: ChartRules.RING_RIGHT },
            { tag: "second of two", index: 1, charts: 2, placement: ChartRules.RING_LEFT }
        ];
    }

    function test_ring_placement(data) {
        compare(ChartRules.ringPlacement(data.index, data.charts), data.placement);
    }

    function test_cell_text_data() {
        return [
            { tag: "column 1 with a unit", value: 2, column: 1, text: "2.0 nuits" },
            { tag: "column 2 with a unit", value: 150.5, column: 2, text: "150.50 €" },
            { tag: "column 3 not shown", value: 7, column: 3, text: "" },
            { tag: "label column number not shown", value: 7, column: 0, text: "" },
            { tag: "a text unchanged", value: "Chiens", column: 0, text: "Chiens" },
            { tag: "a text in a value column", value: "n/a", column: 1, text: "n/a" },
            { tag: "yes", value: true, column: 1, text: "oui" },
            { tag: "no", value: false, column: 2, text: "non" },
            { tag: "missing", value: undefined, column: 1, text: "" }
        ];
    }

    function test_cell_text(data) {
        compare(ChartRules.cellText(data.value, data.column, 1, "nuits", 2, "€"), data.text);
    }

    function test_cell_text_without_unit_is_trimmed() {
        compare(ChartRules.cellText(3, 1, 0, "", 2, ""), "3");
        // a resolution the formatter cannot follow gives whole numbers or twenty decimals at most
        compare(ChartRules.cellText(3.5, 1, -2, "", 0, ""), "4");
        compare(ChartRules.cellText(1, 2, 0, "", 99, "").length, "1.".length + 20);
    }

    function test_highlight_data() {
        return [
            { tag: "hovered cell", column: 1, row: 2, hovered: Qt.point(1, 2), highlighted: Qt.point(-1, -1), shown: true },
            { tag: "designated cell", column: 2, row: 1, hovered: Qt.point(-1, -1), highlighted: Qt.point(2, 1), shown: true },
            { tag: "label of the designated row", column: 0, row: 1, hovered: Qt.point(-1, -1), highlighted: Qt.point(2, 1), shown: true },
            { tag: "another value of that row", column: 1, row: 1, hovered: Qt.point(-1, -1), highlighted: Qt.point(2, 1), shown: false },
            { tag: "nothing", column: 0, row: 1, hovered: Qt.point(-1, -1), highlighted: Qt.point(-1, -1), shown: false }
        ];
    }

    function test_highlight(data) {
        compare(ChartRules.isCellHighlighted(data.column, data.row, data.hovered, data.highlighted), data.shown);
    }

    function test_dots_data() {
        return [
            { tag: "pie label", type: ChartRules.PIES, column: 0, row: 1, dot: ChartRules.DOT_SLICE },
            { tag: "pie header", type: ChartRules.PIES, column: 0, row: 0, dot: ChartRules.DOT_NONE },
            { tag: "pie total", type: ChartRules.PIES, column: 0, row: 4, dot: ChartRules.DOT_NONE },
            { tag: "pie value", type: ChartRules.PIES, column: 1, row: 1, dot: ChartRules.DOT_NONE },
            { tag: "bars header 1", type: ChartRules.BARS, column: 1, row: 0, dot: ChartRules.DOT_SERIES },
            { tag: "bars header 2", type: ChartRules.BARS, column: 2, row: 0, dot: ChartRules.DOT_SERIES },
            { tag: "bars header label", type: ChartRules.BARS, column: 0, row: 0, dot: ChartRules.DOT_NONE },
            { tag: "bars data", type: ChartRules.BARS, column: 1, row: 1, dot: ChartRules.DOT_NONE },
            { tag: "list", type: ChartRules.LIST, column: 0, row: 1, dot: ChartRules.DOT_NONE }
        ];
    }

    function test_dots(data) {
        compare(ChartRules.dotKind(data.type, data.column, data.row, 4), data.dot);
    }

    // ---- the histogram ---------------------------------------------------------------------------

    function test_histogram_bars() {
        var table = [["Mois", "Chiens", "Chats", "Autres"], ["Janvier", 4, 2, 1], ["Février", 2, 1, 0]];
        var histogram = make(_histogramComponent, { "dataset": dataset(ChartRules.BARS, false, table), "legend": true });
        var group = named(histogram, "group0");
        compare(named(group, "bar0").color, Theme.bgHighlight);
        compare(named(group, "bar1").color, Theme.fgSelected);
        compare(String(named(group, "bar2").color), "#ff00ff");
        compare(named(named(histogram, "group1"), "legend").text, "Février");
        compare(named(group, "legend").font.pixelSize, Theme.fontS);
        // the tallest bar grows to the whole area in 650 ms
        var area = named(group, "area");
        tryCompare(named(group, "bar0"), "height", Theme.lineSoft + area.height, 10000);
        compare(named(group, "bar2").height, Theme.lineSoft + area.height * 0.25);
        compare(named(named(histogram, "group1"), "bar2").height, Theme.lineSoft);
        // equal groups, bars side by side
        compare(named(histogram, "group1").width, group.width);
        compare(named(group, "bar1").x, named(group, "bar0").width);
        compare(named(histogram, "baseline").color, Theme.fgText);
        histogram.legend = false;
        compare(area.height, group.height);
    }

    function test_histogram_mouse_data() {
        return [
            { tag: "interactive", interactive: true },
            { tag: "not interactive", interactive: false }
        ];
    }

    function test_histogram_mouse(data) {
        var histogram = make(_histogramComponent, { "dataset": dataset(ChartRules.BARS, false, _case.nights),
                                                    "interactive": data.interactive });
        spyOn(histogram, "clicked");
        // the largest value of the table: Chiffre of Chiens
        var bar = named(named(histogram, "group0"), "bar1");
        tryCompare(bar, "height", named(named(histogram, "group0"), "area").height + Theme.lineSoft, 10000);
        mouseMove(bar, bar.width / 2, bar.height - 2);
        if (data.interactive)
            comparePoint(histogram.hovered, 2, 1);
        else
            comparePoint(histogram.hovered, -1, -1);
        mouseClick(bar, bar.width / 2, bar.height - 2);
        compare(_spy.count, data.interactive ? 1 : 0);
        if (data.interactive)
            comparePoint(_spy.signalArguments[0][0], 2, 1);
        mouseMove(histogram, 1, 1);
        comparePoint(histogram.hovered, -1, -1);
    }

    // ---- the pie chart ----------------------------------------------------------------------------

    function test_pie_slices() {
        var pie = make(_pieComponent, { "dataset": dataset(ChartRules.PIES, false, _case.nights) });
        var chart = named(pie, "chart0");
        for (var i = 0; i < 3; ++i)
            compare(named(chart, "slice" + i).background, hsla(ChartRules.sliceHsl(i, 3)));
        // lightness alternates: 0.35 for the first slice, 0.65 for the second
        compare(named(chart, "slice0").background, Qt.hsla(0, 1.0, 0.35, 1.0));
        compare(named(chart, "slice1").background, Qt.hsla(1 / 3, 1.0, 0.65, 1.0));
        // angles grow to the dataset's in 650 ms: 2, 4 and 6 nights of 12
        tryCompare(named(chart, "slice2"), "angleEnd", 360, 10000);
        compare(named(chart, "slice0").angleEnd, 60);
        compare(named(chart, "slice1").angleBegin, 60);
        compare(named(chart, "backgroundRing").background, Theme.fgBorder);
        compare(named(chart, "legend").text, "Nuits");
        compare(named(named(pie, "chart1"), "legend").text, "Chiffre");
    }

    function test_pie_placement_data() {
        return [
            { tag: "one chart centred", charts: 1 },
            { tag: "two charts meet in the middle", charts: 2 }
        ];
    }

    function test_pie_placement(data) {
        var single = [["Espèce", "Nuits"], ["Chiens", 2], ["Chats", 4]];
        var pie = make(_pieComponent, { "dataset": dataset(ChartRules.PIES, false, single), "charts": data.charts });
        var first = named(pie, "chart0");
        var ring = named(first, "ring");
        var side = Math.min(first.width, first.height - Theme.spaceL) - 2 * Theme.spaceM;
        compare(ring.width, side);
        compare(named(ring, "slice0").radiusIn, side * 0.25);
        compare(named(ring, "slice0").radiusOut, side * 0.5);
        if (data.charts === 1) {
            compare(ring.x, (first.width - side) / 2);
            return;
        }
        compare(ring.x, first.width - side);
        var second = named(pie, "chart1");
        compare(named(second, "ring").x, 0);
        // a dataset of one series leaves the second ring bare
        verify(findChild(second, "backgroundRing") !== null);
        compare(findChild(second, "slice0"), null);
    }

    function test_pie_without_dataset() {
        var pie = make(_pieComponent);
        compare(findChild(pie, "chart0"), null);
    }

    function test_pie_mouse() {
        var pie = make(_pieComponent, { "dataset": dataset(ChartRules.PIES, false, _case.nights), "interactive": true });
        spyOn(pie, "clicked");
        var chart = named(pie, "chart1");
        var slice = named(chart, "slice0");
        tryCompare(named(chart, "slice2"), "angleEnd", 360, 10000);
        // the first slice of the second series starts at 3 o'clock and goes clockwise
        var ring = named(chart, "ring");
        var radius = ring.width * 0.375;
        var angle = (slice.angleBegin + slice.angleEnd) / 2 * Math.PI / 180;
        var x = ring.width / 2 + radius * Math.cos(angle);
        var y = ring.height / 2 + radius * Math.sin(angle);
        mouseMove(ring, x, y);
        comparePoint(pie.hovered, 2, 1);
        mouseClick(ring, x, y);
        compare(_spy.count, 1);
        comparePoint(_spy.signalArguments[0][0], 2, 1);
        // the hole of the ring is no slice
        mouseMove(ring, ring.width / 2, ring.height / 2);
        comparePoint(pie.hovered, -1, -1);
        mouseClick(ring, ring.width / 2, ring.height / 2);
        compare(_spy.count, 1);
    }

    // ---- the table ------------------------------------------------------------------------------

    function cell(table, column, row) {
        return named(table, "cell_" + column + "_" + row);
    }

    function valueText(table, column, row) {
        return named(cell(table, column, row), "value").text;
    }

    function test_table_texts() {
        var table = make(_tableComponent, { "dataset": dataset(ChartRules.PIES, true, _case.nights), "numbered": true,
                                            "unit1": "nuits", "unit2": "€", "resolution1": 0, "resolution2": 2,
                                            "title": "Séjours" });
        compare(named(table, "title").text, "Séjours");
        compare(named(table, "title").font.pixelSize, Theme.fontL);
        compare(valueText(table, 0, 0), "Espèce");
        compare(valueText(table, 1, 1), "2 nuits");
        compare(valueText(table, 2, 1), "150.50 €");
        compare(named(cell(table, 0, 1), "number").text, "1.");
        compare(named(cell(table, 0, 2), "number").text, "2.");
        verify(!named(cell(table, 0, 0), "number").visible);
        // the total row, in bold, with the units
        compare(valueText(table, 0, 4), "Total");
        compare(valueText(table, 1, 4), "12 nuits");
        compare(valueText(table, 2, 4), "250.50 €");
        verify(!named(cell(table, 0, 4), "number").visible);
        verify(named(cell(table, 1, 4), "value").font.bold);
        verify(named(cell(table, 1, 0), "value").font.bold);
        verify(!named(cell(table, 1, 1), "value").font.bold);
        // numbers on the right of their column, texts on the left
        verify(cell(table, 1, 1).x + cell(table, 1, 1).width >= cell(table, 1, 0).x + cell(table, 1, 0).width - 1);
        // the dots of a pie table are the slices' colours
        compare(named(cell(table, 0, 2), "dot").color, hsla(ChartRules.sliceHsl(1, 3)));
        verify(!named(cell(table, 0, 0), "dot").visible);
    }

    function test_table_rows_follow_the_dataset() {
        var data = dataset(ChartRules.LIST, false, [["Nom", "Vacciné", "Stérilisé"], ["Rex", true, false]]);
        var table = make(_tableComponent, { "dataset": data });
        compare(valueText(table, 1, 1), "oui");
        compare(valueText(table, 2, 1), "non");
        compare(findChild(table, "cell_0_2"), null);
        verify(!named(cell(table, 1, 0), "dot").visible);
        data.csvModel = [["Nom", "Vacciné", "Stérilisé"], ["Rex", true, false], ["Mia", false, true]];
        tryVerify(function () { return findChild(table, "cell_0_2") !== null; });
        waitForRendering(table);
        compare(valueText(table, 0, 2), "Mia");
        verify(cell(table, 0, 2).y > cell(table, 0, 1).y);
    }

    function test_table_bar_dots() {
        var table = make(_tableComponent, { "dataset": dataset(ChartRules.BARS, false, _case.nights) });
        compare(named(cell(table, 1, 0), "dot").color, Theme.bgHighlight);
        compare(named(cell(table, 2, 0), "dot").color, Theme.fgSelected);
        verify(!named(cell(table, 0, 1), "dot").visible);
    }

    function test_table_mouse_data() {
        return [
            { tag: "data cell", column: 1, row: 2, answers: true },
            { tag: "label cell", column: 0, row: 1, answers: true },
            { tag: "header", column: 1, row: 0, answers: false },
            { tag: "total", column: 1, row: 4, answers: false }
        ];
    }

    function test_table_mouse(data) {
        var table = make(_tableComponent, { "dataset": dataset(ChartRules.PIES, true, _case.nights) });
        spyOn(table, "clicked");
        var target = cell(table, data.column, data.row);
        var highlight = named(target, "highlight");
        verify(!highlight.visible);
        mouseMove(target, target.width / 2, target.height / 2);
        if (data.answers) {
            comparePoint(table.hovered, data.column, data.row);
            verify(highlight.visible);
        } else {
            comparePoint(table.hovered, -1, -1);
            verify(!highlight.visible);
        }
        mouseClick(target, target.width / 2, target.height / 2);
        compare(_spy.count, data.answers ? 1 : 0);
        if (data.answers)
            comparePoint(_spy.signalArguments[0][0], data.column, data.row);
        mouseMove(table, 0, 0);
        comparePoint(table.hovered, -1, -1);
    }

    function test_table_highlighted_cell() {
        var table = make(_tableComponent, { "dataset": dataset(ChartRules.PIES, true, _case.nights),
                                            "highlighted": Qt.point(2, 3) });
        var value = named(cell(table, 2, 3), "highlight");
        var label = named(cell(table, 0, 3), "highlight");
        verify(value.visible);
        compare(value.opacity, 1.0);
        compare(value.border.width, Theme.lineSoft);
        compare(value.border.color, Theme.fgSelected);
        compare(value.color, Theme.bgHighlight);
        verify(label.visible);
        compare(label.opacity, 0.5);
        compare(label.border.width, 0);
        verify(!named(cell(table, 1, 3), "highlight").visible);
    }
}
