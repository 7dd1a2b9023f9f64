/*
 * Tests the column, row, stack and grid containers of the common module by building small QML
 * scenes, waiting until no item has a polish pass pending and then comparing geometry and property
 * values. The four layout tests are data driven: each row gives the scene body, the window size
 * and the list of expected facts, and all four test functions run the same fetch, build and check
 * steps. The remaining tests drive a container by hand and use a signal recorder to check which
 * notifications a pass emits and when a polish is scheduled.
 */
#include "layoutscene.h"

#include "qml/layouts/containerattached.h"
#include "qml/layouts/gridcontainer.h"
#include "qml/layouts/linearcontainers.h"

#include "support/signalrecorder.h"

// QTest runs each private slot as one test function; a slot with the _data suffix fills the table
// that the slot of the same name fetches from.
class TestContainers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void column_data();
    void column();
    void row_data();
    void row();
    void stack_data();
    void stack();
    void grid_data();
    void grid();

    void emptyContainerStillFinishesItsPass();
    void invisibleContainerWaitsUntilShown();
    void countNotifiesOnlyOnChange();
    void hiddenChildDropsOutAndKeepsGeometry();
    void removedChildIsNoLongerWatched();
    void lookupNeverCreatesAttachedObject();
    void attachedSetters_data();
    void attachedSetters();
    void spacingAliases_data();
    void spacingAliases();
    void gridDerivedValueSettles();
};

namespace {

// The values must follow the column order set by addColumns: body, size, expected.
void addRow(const char *name, const QString &body, QSize size, const QStringList &expected)
{
    QTest::newRow(name) << body << size << expected;
}

// Every layout _data function calls this first, so column(), row(), stack() and grid() can all
// fetch the same three columns.
void addColumns()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("expected");
}

} // namespace

// Scene registers too, but the static flag in registerOnce turns that second call into a no-op;
// registering here makes the module available before the first row builds its scene.
void TestContainers::initTestCase()
{
    LayoutTest::registerOnce();
}

void TestContainers::column_data()
{
    addColumns();
    // Main-axis sizes are rounded up while cross-axis sizes stay fractional: b is 12.5 high and
    // gets 13, but keeps its width of 41.2. c starts at 20+5+13+5 = 43, and the implicit height is
    // the same sum, 43. The implicit width is the widest child rounded up, 42, and c's x of 17 is
    // reset to 0.
    addRow("content sized, rounded up",
           "ColumnContainer { objectName: 'box'; width: 200; height: 300; spacing: 5\n"
           "  Item { objectName: 'a'; implicitWidth: 30; implicitHeight: 20 }\n"
           "  Item { objectName: 'b'; implicitWidth: 41.2; implicitHeight: 12.5 }\n"
           "  Item { objectName: 'c'; implicitWidth: 10; x: 17 } }",
           QSize(400, 400),
           {"a=0,0,30,20", "b=0,25,41.2,13", "c=0,43,10,0", "box.implicitHeight=43", "box.implicitWidth=42",
            "box.layoutItemsCount=3"});
    // A stretch of s counts as s units with s-1 spacings inside it. Here there are four units and
    // three gaps: free height 100-20-30 = 50, floored per unit 50/3 = 16. b gets 16 at y 30, c
    // gets 2*16+10 = 42 at y 56, and the implicit height counts only a and the gaps, 50.
    addRow("stretch shares free height",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; verticalSpacing: 10\n"
           "  Item { objectName: 'a'; implicitHeight: 20 }\n"
           "  Item { objectName: 'b'; Container.verticalStretch: 1 }\n"
           "  Item { objectName: 'c'; Container.verticalStretch: 2 } }",
           QSize(400, 400),
           {"a=0,0,0,20", "b=0,30,0,16", "c=0,56,0,42", "box.implicitHeight=50", "box.layoutItemsCount=3"});
    // b's implicit height joins the sum even though b stretches: 20+10+7.5 = 37.5, rounded up to
    // 38. Its actual height is all the free space, 100-20-10 = 70.
    addRow("stretched implicit heights add to the implicit height",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; verticalSpacing: 10\n"
           "  Item { objectName: 'a'; implicitHeight: 20 }\n"
           "  Item { objectName: 'b'; implicitHeight: 7.5; Container.verticalStretch: 1 } }",
           QSize(400, 400), {"a=0,0,0,20", "b=0,30,0,70", "box.implicitHeight=38"});
    // With a forced height, the stretch of 2 is ignored and a is one fixed unit of 30, so b gets
    // 100-30-10 = 60 at y 40.
    addRow("forced height counts as fixed",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; spacing: 10\n"
           "  Item { objectName: 'a'; implicitHeight: 5; Container.forcedHeight: 30; Container.verticalStretch: 2 }\n"
           "  Item { objectName: 'b'; Container.verticalStretch: 1 } }",
           QSize(400, 400), {"a=0,0,0,30", "b=0,40,0,60", "box.implicitHeight=40"});
    // Two spacings fall inside the stretch of 3: the unit is floor((100-20)/3) = 26, the height
    // 3*26+20 = 98, and the implicit height is just those spacings, 20.
    addRow("single stretch of 3 spans its own gaps",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; spacing: 10\n"
           "  Item { objectName: 'a'; Container.verticalStretch: 3 } }",
           QSize(400, 400), {"a=0,0,0,98", "box.implicitHeight=20"});
    // b has zero height but still takes a spacing on each side, so c starts at 20+10+0+10 = 40.
    addRow("empty child still counts as a gap unit",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; spacing: 10\n"
           "  Item { objectName: 'a'; implicitHeight: 20 }\n"
           "  Item { objectName: 'b' }\n"
           "  Item { objectName: 'c'; implicitHeight: 20 } }",
           QSize(400, 400), {"a=0,0,0,20", "b=0,30,0,0", "c=0,40,0,20", "box.implicitHeight=60"});
    // The height of 100.6 is floored to 100 before placing from the bottom: a at 100-20 = 80, b at
    // 80-10-30 = 40.
    addRow("bottom to top from the floored height",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100.6; spacing: 10\n"
           "  verticalDirection: VerticalDirections.BOTTOM_TO_TOP\n"
           "  Item { objectName: 'a'; implicitHeight: 20 }\n"
           "  Item { objectName: 'b'; implicitHeight: 30 } }",
           QSize(400, 400), {"a=0,80,0,20", "b=0,40,0,30"});
    // Direction 7 matches no enum value: a still gets its height and an x of 0, but keeps its y of
    // 33.
    addRow("unknown direction sizes but leaves y",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; verticalDirection: 7\n"
           "  Item { objectName: 'a'; implicitHeight: 20; x: 9; y: 33 } }",
           QSize(400, 400), {"a=0,33,0,20", "box.layoutItemsCount=1"});
    // The Repeater is not counted, only its two delegates plus a; ign and hid keep the geometry
    // they were given. The implicit height is 10+4+15+4+15 = 48.
    addRow("repeater, ignored and invisible children are skipped",
           "ColumnContainer { objectName: 'box'; width: 100; height: 100; spacing: 4\n"
           "  Item { objectName: 'a'; implicitHeight: 10 }\n"
           "  Item { objectName: 'ign'; implicitHeight: 50; x: 3; y: 333; height: 7; Container.ignored: true }\n"
           "  Repeater { objectName: 'rep'; model: 2; Item { objectName: 'd' + index; implicitHeight: 15 } }\n"
           "  Item { objectName: 'hid'; implicitHeight: 50; y: 222; visible: false } }",
           QSize(400, 400),
           {"a=0,0,0,10", "d0=0,14,0,15", "d1=0,33,0,15", "ign=3,333,0,7", "hid=0,222,0,50",
            "box.layoutItemsCount=3", "box.implicitHeight=48"});
    // Free height is 20-30 = -10 for one stretch unit, so b is given a height of -10, with no
    // clamp at zero.
    addRow("stretch unit may go below zero when fixed parts overflow",
           "ColumnContainer { objectName: 'box'; width: 100; height: 20\n"
           "  Item { objectName: 'a'; implicitHeight: 30 }\n"
           "  Item { objectName: 'b'; Container.verticalStretch: 1 } }",
           QSize(400, 400), {"a=0,0,0,30", "b=0,30,0,-10"});
}

// Shared by row(), stack() and grid(): QFETCH reads the current row of whichever _data function
// QTest ran, so the same steps check all four containers.
void TestContainers::column()
{
    QFETCH(QString, body);
    QFETCH(QSize, size);
    QFETCH(QStringList, expected);
    LAYOUT_SCENE(scene, body, size);
    LAYOUT_CHECK(scene, expected);
}

void TestContainers::row_data()
{
    addColumns();
    // Same arithmetic as the column, on the other axis: free width 100-20-30 = 50, unit 16.
    // Cross-axis heights stay fractional, so a keeps 12.2, while the implicit height rounds it up
    // to 13.
    addRow("stretch shares free width",
           "RowContainer { objectName: 'box'; width: 100; height: 50; horizontalSpacing: 10\n"
           "  Item { objectName: 'a'; implicitWidth: 20; implicitHeight: 12.2 }\n"
           "  Item { objectName: 'b'; Container.horizontalStretch: 1 }\n"
           "  Item { objectName: 'c'; Container.horizontalStretch: 2; implicitHeight: 8 } }",
           QSize(400, 400),
           {"a=0,0,20,12.2", "b=30,0,16,0", "c=56,0,42,8", "box.implicitWidth=50", "box.implicitHeight=13"});
    // A forced width makes a fixed at 30 and ignores its stretch, leaving 100-30-10 = 60 for b at
    // x 40.
    addRow("forced width counts as fixed",
           "RowContainer { objectName: 'box'; width: 100; height: 50; spacing: 10\n"
           "  Item { objectName: 'a'; Container.forcedWidth: 30; Container.horizontalStretch: 2 }\n"
           "  Item { objectName: 'b'; Container.horizontalStretch: 1 } }",
           QSize(400, 400), {"a=0,0,30,0", "b=40,0,60,0"});
    // Children are placed from the right edge: a at 100-20 = 80, b at 80-10-30 = 40; a's y of 5 is
    // reset to 0.
    addRow("right to left",
           "RowContainer { objectName: 'box'; width: 100; height: 50; spacing: 10\n"
           "  horizontalDirection: HorizontalDirections.RIGHT_TO_LEFT\n"
           "  Item { objectName: 'a'; implicitWidth: 20; y: 5 }\n"
           "  Item { objectName: 'b'; implicitWidth: 30 } }",
           QSize(400, 400), {"a=80,0,20,0", "b=40,0,30,0", "box.implicitWidth=60"});
}

// The row table has the same three columns, so column()'s fetch and check apply unchanged.
void TestContainers::row()
{
    column();
}

void TestContainers::stack_data()
{
    addColumns();
    // The stack takes the largest implicit width, 30, and height, 40, of the counted children; c
    // is ignored, so its 90 is left out. Children keep their positions and sizes, and with no
    // width given the stack's width follows its implicit width.
    addRow("largest implicit size, nobody moved",
           "StackContainer { objectName: 'box'\n"
           "  Item { objectName: 'a'; implicitWidth: 10; implicitHeight: 40; x: 3; y: 4 }\n"
           "  Item { objectName: 'b'; implicitWidth: 30; implicitHeight: 20; x: 5; y: 6 }\n"
           "  Item { objectName: 'c'; implicitWidth: 90; implicitHeight: 90; Container.ignored: true } }",
           QSize(400, 400),
           {"a=3,4,10,40", "b=5,6,30,20", "box.implicitWidth=30", "box.implicitHeight=40", "box.width=30",
            "box.layoutItemsCount=2"});
    // Implicit sizes are rounded up: 10.1 becomes 11 and 4.9 becomes 5.
    addRow("fractions rounded up",
           "StackContainer { objectName: 'box'\n"
           "  Item { implicitWidth: 10.1; implicitHeight: 4.9 } }",
           QSize(400, 400), {"box.implicitWidth=11", "box.implicitHeight=5"});
}

// Same fetch, build and check steps as column().
void TestContainers::stack()
{
    column();
}

void TestContainers::grid_data()
{
    addColumns();
    // Five children, of which the last sets the largest implicit size, 33.5 by 12; the string also
    // closes the container's brace.
    const QString five = QStringLiteral(
            "  Item { objectName: 'i0' } Item { objectName: 'i1' } Item { objectName: 'i2' }\n"
            "  Item { objectName: 'i3' } Item { objectName: 'i4'; implicitWidth: 33.5; implicitHeight: 12 } }");
    // With neither rows nor cols set, the grid uses one column and one row per child. Cell height
    // is (100-2*5)/3 = 30; the implicit height is three empty rows plus two spacings, 10, and the
    // implicit width is i0's 10.
    addRow("default grid stacks its children",
           "GridContainer { objectName: 'box'; width: 300; height: 100; rowSpacing: 5\n"
           "  Item { objectName: 'i0'; implicitWidth: 10 } Item { objectName: 'i1' } Item { objectName: 'i2' } }",
           QSize(400, 400),
           {"box.rows=3", "box.cols=1", "i0=0,0,300,30", "i1=0,35,300,30", "i2=0,70,300,30",
            "box.implicitWidth=10", "box.implicitHeight=10", "box.layoutItemsCount=3"});
    // Rows come from ceil(5/3) = 2, giving cells of 300/3 by 200/2. The implicit width is three
    // columns of the widest child rounded up, 3*34 = 102, and the implicit height is 2*12 = 24.
    addRow("horizontal flow with three columns",
           "GridContainer { objectName: 'box'; width: 300; height: 200; cols: 3\n" + five, QSize(400, 400),
           {"box.rows=2", "i0=0,0,100,100", "i1=100,0,100,100", "i2=200,0,100,100", "i3=0,100,100,100",
            "i4=100,100,100,100", "box.implicitWidth=102", "box.implicitHeight=24"});
    // Vertical flow fills each column first, so cols = ceil(5/2) = 3. Cells are (300-2*15)/3 = 90
    // wide and (200-10)/2 = 95 high; the implicit width is 3*34+2*15 = 132 and the implicit height
    // 2*12+10 = 34.
    addRow("vertical flow with two rows",
           "GridContainer { objectName: 'box'; width: 300; height: 200; rows: 2; colSpacing: 15; rowSpacing: 10\n"
           "  flowDirection: FlowDirections.VERTICAL\n" + five, QSize(400, 400),
           {"box.cols=3", "i0=0,0,90,95", "i1=0,105,90,95", "i2=105,0,90,95", "i3=105,105,90,95",
            "i4=210,0,90,95", "box.implicitWidth=132", "box.implicitHeight=34"});
    // Rows are derived from the capacity, 6/3 = 2, not from the two children present.
    addRow("capacity plans the cells",
           "GridContainer { objectName: 'box'; width: 300; height: 200; cols: 3; capacity: 6\n"
           "  Item { objectName: 'i0' } Item { objectName: 'i1' } }",
           QSize(400, 400), {"box.rows=2", "i0=0,0,100,100", "i1=100,0,100,100", "box.layoutItemsCount=2"});
    // The seventh child still gets a cell, in a third row at y 200 below the 200-high grid, while
    // rows stays 2 and all seven children are counted.
    addRow("children beyond capacity fall below",
           "GridContainer { objectName: 'box'; width: 300; height: 200; cols: 3; capacity: 6\n"
           "  Repeater { model: 7; Item { objectName: 'i' + index } } }",
           QSize(400, 400), {"box.rows=2", "i5=200,100,100,100", "i6=0,200,100,100", "box.layoutItemsCount=7"});
    // With no children, rows becomes 0 and the spacing term still applies, so the implicit height
    // is (0-1)*6 = -6.
    addRow("empty horizontal grid",
           "GridContainer { objectName: 'box'; width: 300; height: 200; rowSpacing: 6; colSpacing: 4 }",
           QSize(400, 400),
           {"box.rows=0", "box.cols=1", "box.implicitHeight=-6", "box.implicitWidth=0", "box.layoutItemsCount=0"});
    // The vertical case mirrors it: cols 0 and an implicit width of (0-1)*4 = -4.
    addRow("empty vertical grid",
           "GridContainer { objectName: 'box'; width: 300; height: 200; rows: 2; colSpacing: 4\n"
           "  flowDirection: FlowDirections.VERTICAL }",
           QSize(400, 400), {"box.cols=0", "box.rows=2", "box.implicitWidth=-4"});
    // With fillEmpty off, the hidden i1 is still counted and still receives the second cell, so i2
    // stays in the third.
    addRow("fillEmpty false keeps the cell of an invisible child",
           "GridContainer { objectName: 'box'; width: 300; height: 100; cols: 3; fillEmpty: false\n"
           "  Item { objectName: 'i0' } Item { objectName: 'i1'; visible: false } Item { objectName: 'i2' } }",
           QSize(400, 400), {"i1=100,0,100,100", "i2=200,0,100,100", "box.layoutItemsCount=3", "box.rows=1"});
    // By default the hidden i1 is skipped and left untouched at x 7, and i2 takes the cell i1
    // would have had.
    addRow("fillEmpty gives the cell to the next child",
           "GridContainer { objectName: 'box'; width: 300; height: 100; cols: 3\n"
           "  Item { objectName: 'i0' } Item { objectName: 'i1'; visible: false; x: 7 } Item { objectName: 'i2' } }",
           QSize(400, 400), {"i1=7,0,0,0", "i2=100,0,100,100", "box.layoutItemsCount=2"});
    // Cells are (300-10)/2 = 145 wide and (210-10)/2 = 100 high; the first cell is at the right
    // and bottom, at 145+10 = 155 and 100+10 = 110.
    addRow("right to left and bottom to top",
           "GridContainer { objectName: 'box'; width: 300; height: 210; cols: 2; colSpacing: 10; rowSpacing: 10\n"
           "  horizontalDirection: HorizontalDirections.RIGHT_TO_LEFT\n"
           "  verticalDirection: VerticalDirections.BOTTOM_TO_TOP\n"
           "  Item { objectName: 'i0' } Item { objectName: 'i1' } Item { objectName: 'i2' } }",
           QSize(400, 400), {"i0=155,110,145,100", "i1=0,110,145,100", "i2=155,0,145,100"});
    // With zero columns nothing is placed: i0 keeps its x and width, yet rows reports 1 and the
    // child is counted.
    addRow("no columns in horizontal flow places nothing",
           "GridContainer { objectName: 'box'; width: 300; height: 100; cols: 0\n"
           "  Item { objectName: 'i0'; x: 4; implicitWidth: 8 } }",
           QSize(400, 400), {"box.rows=1", "i0=4,0,8,0", "box.layoutItemsCount=1", "box.implicitWidth=0"});
    // Flow value 5 matches no enum value, and both indexes step together modulo their counts, so
    // i1 lands in cell (1,1) and i2 wraps back to (0,0).
    addRow("unknown flow cycles both indexes",
           "GridContainer { objectName: 'box'; width: 200; height: 200; cols: 2; rows: 2; flowDirection: 5\n"
           "  Item { objectName: 'i0' } Item { objectName: 'i1' } Item { objectName: 'i2' } }",
           QSize(400, 400), {"i0=0,0,100,100", "i1=100,100,100,100", "i2=0,0,100,100", "box.rows=2"});
}

// Same fetch, build and check steps as column().
void TestContainers::grid()
{
    column();
}

// A pass on a container with no children still emits layoutDone, and since the count stays 0, no
// count change is emitted.
void TestContainers::emptyContainerStillFinishesItsPass()
{
    LayoutTest::Scene scene("ColumnContainer { objectName: 'box'; width: 50; height: 50 }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    auto *box = qobject_cast<QQuickColumnContainer *>(scene.item("box"));
    SignalRecorder recorder;
    recorder.watch(box, "layoutDone");
    recorder.watch(box, "layoutItemsCountChanged");
    // Requests another pass after the first has settled; settle() then runs it.
    box->doLayout();
    QVERIFY(scene.settle());
    QCOMPARE(recorder.names(), QStringList{"layoutDone"});
    QCOMPARE(box->layoutItemsCount(), 0);
}

// A hidden container runs no pass at all: neither the explicit request nor the child's implicit
// height change produces layoutDone, and a keeps its y of 44.
void TestContainers::invisibleContainerWaitsUntilShown()
{
    LayoutTest::Scene scene("ColumnContainer { objectName: 'box'; width: 50; height: 50; visible: false\n"
                            "  Item { objectName: 'a'; implicitHeight: 10; y: 44 } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    auto *box = qobject_cast<QQuickColumnContainer *>(scene.item("box"));
    SignalRecorder recorder;
    recorder.watch(box, "layoutDone");
    box->doLayout();
    scene.item("a")->setImplicitHeight(12);
    QVERIFY(scene.settle());
    QVERIFY(recorder.names().isEmpty());
    // a's height follows its new implicit height of 12 on its own, and the count is still 0
    // because no pass has run.
    LAYOUT_CHECK(scene, (QStringList{"a=0,44,0,12", "box.layoutItemsCount=0"}));

    // Showing the container runs exactly one pass that covers both pending changes, and a moves to
    // y 0.
    box->setVisible(true);
    QVERIFY(scene.settle());
    QCOMPARE(recorder.names(), QStringList{"layoutDone"});
    LAYOUT_CHECK(scene, (QStringList{"a=0,0,0,12", "box.layoutItemsCount=1"}));
}

// The count signal is emitted only when the number of laid out children changes, and it comes
// before layoutDone.
void TestContainers::countNotifiesOnlyOnChange()
{
    LayoutTest::Scene scene("RowContainer { objectName: 'box'; width: 50; height: 50\n"
                            "  Item { objectName: 'a' } Item { objectName: 'b' } Item { objectName: 'c' } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    auto *box = qobject_cast<QQuickRowContainer *>(scene.item("box"));
    QCOMPARE(box->layoutItemsCount(), 3);
    SignalRecorder recorder;
    recorder.watch(box, "layoutItemsCountChanged");
    recorder.watch(box, "layoutDone");

    box->doLayout();
    QVERIFY(scene.settle());
    QCOMPARE(recorder.names(), QStringList{"layoutDone"});

    recorder.clear();
    // Hiding one child drops the count from 3 to 2, so the count signal is recorded first and its
    // recorded arguments are {2}.
    scene.item("b")->setVisible(false);
    QVERIFY(scene.settle());
    QCOMPARE(recorder.names(), (QStringList{"layoutItemsCountChanged", "layoutDone"}));
    QCOMPARE(recorder.arguments().first(), QVariantList{2});
}

// A hidden child leaves the layout but keeps its last geometry; c moves up to y 15 and the
// implicit height becomes 10+5+30 = 45.
void TestContainers::hiddenChildDropsOutAndKeepsGeometry()
{
    LayoutTest::Scene scene("ColumnContainer { objectName: 'box'; width: 50; height: 100; spacing: 5\n"
                            "  Item { objectName: 'a'; implicitHeight: 10 }\n"
                            "  Item { objectName: 'b'; implicitHeight: 20 }\n"
                            "  Item { objectName: 'c'; implicitHeight: 30 } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    LAYOUT_CHECK(scene, (QStringList{"b=0,15,0,20", "c=0,40,0,30"}));
    scene.item("b")->setVisible(false);
    QVERIFY(scene.settle());
    LAYOUT_CHECK(scene, (QStringList{"b=0,15,0,20", "c=0,15,0,30", "box.implicitHeight=45"}));
}

// Reparenting a out of the box must schedule a pass on the box and stop the box from reacting to
// a's later changes.
void TestContainers::removedChildIsNoLongerWatched()
{
    LayoutTest::Scene scene("ColumnContainer { objectName: 'box'; width: 50; height: 100\n"
                            "  Item { objectName: 'a'; implicitHeight: 10; Container.forcedHeight: 12 }\n"
                            "  Item { objectName: 'b'; implicitHeight: 20 } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    QQuickItem *box = scene.item("box");
    QQuickItem *a = scene.item("a");
    a->setParentItem(scene.root());
    QVERIFY(QQuickTest::qIsPolishScheduled(box));
    QVERIFY(scene.settle());
    LAYOUT_CHECK(scene, (QStringList{"b=0,0,0,20", "box.implicitHeight=20", "box.layoutItemsCount=1"}));

    // None of these changes to a, including its attached forced height going from 12 to 3, may
    // schedule a polish on the box.
    a->setImplicitHeight(40);
    a->setVisible(false);
    // Passing false only looks up the attached object; it exists because the QML sets
    // Container.forcedHeight.
    auto *attached = qobject_cast<QQuickContainerAttachedObject *>(
            qmlAttachedPropertiesObject<QQuickContainerAttachedObject>(a, false));
    QVERIFY(attached);
    QVERIFY(attached->set_forcedHeight(3));
    QVERIFY(!QQuickTest::qIsPolishScheduled(box));
}

// After a full pass over a child that sets no Container property, no attached object exists,
// either by lookup or as a child of the item.
void TestContainers::lookupNeverCreatesAttachedObject()
{
    LayoutTest::Scene scene("RowContainer { objectName: 'box'; width: 50; height: 50\n"
                            "  Item { objectName: 'a'; implicitWidth: 5 } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    QVERIFY(!qmlAttachedPropertiesObject<QQuickContainerAttachedObject>(scene.item("a"), false));
    QVERIFY(!scene.item("a")->findChild<QQuickContainerAttachedObject *>());
}

// Each row names an attached property and a value that differs from its initial one.
void TestContainers::attachedSetters_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("forcedWidth") << "forcedWidth" << QVariant(12);
    QTest::newRow("forcedHeight") << "forcedHeight" << QVariant(13);
    QTest::newRow("verticalStretch") << "verticalStretch" << QVariant(2);
    QTest::newRow("horizontalStretch") << "horizontalStretch" << QVariant(3);
    QTest::newRow("ignored") << "ignored" << QVariant(true);
}

void TestContainers::attachedSetters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    // Setting Container.forcedWidth to 0 creates the attached object, so the lookup with false
    // below finds it.
    LayoutTest::Scene scene("ColumnContainer { objectName: 'box'; width: 50; height: 50\n"
                            "  Item { objectName: 'a'; Container.forcedWidth: 0 } }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    QObject *attached = qmlAttachedPropertiesObject<QQuickContainerAttachedObject>(scene.item("a"), false);
    QVERIFY(attached);
    SignalRecorder recorder;
    recorder.watch(attached);
    const QByteArray slot = "set_" + property.toLatin1();
    // Writing the current value back through the setter must count as no change.
    const QVariant initial = attached->property(property.toLatin1());

    // The setter returns whether the value changed; starting from true proves that the call
    // actually wrote false. The QGenericArgument carries the variant's type name and data, so each
    // value keeps its own type.
    bool changed = true;
    QVERIFY(QMetaObject::invokeMethod(attached, slot, Q_RETURN_ARG(bool, changed),
                                      QGenericArgument(initial.typeName(), initial.constData())));
    QVERIFY(!changed);
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(!QQuickTest::qIsPolishScheduled(scene.item("box")));

    // A new value returns true, emits one change signal carrying that value and schedules a polish
    // on the box.
    QVERIFY(QMetaObject::invokeMethod(attached, slot, Q_RETURN_ARG(bool, changed),
                                      QGenericArgument(value.typeName(), value.constData())));
    QVERIFY(changed);
    QCOMPARE(recorder.names(), QStringList{property + "Changed"});
    QCOMPARE(recorder.arguments().first(), QVariantList{value});
    QVERIFY(QQuickTest::qIsPolishScheduled(scene.item("box")));

    // A QML write follows the same rule.
    recorder.clear();
    // Writing through QML the value the property already holds emits nothing.
    QVERIFY(QQmlProperty::write(attached, property, value));
    QVERIFY(recorder.names().isEmpty());
}

// Each row pairs a container type with a spacing alias and the property that alias writes.
void TestContainers::spacingAliases_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("property");
    QTest::newRow("column spacing") << "ColumnContainer" << "spacing" << "verticalSpacing";
    QTest::newRow("row spacing") << "RowContainer" << "spacing" << "horizontalSpacing";
    QTest::newRow("grid colSpacing") << "GridContainer" << "colSpacing" << "horizontalSpacing";
    QTest::newRow("grid rowSpacing") << "GridContainer" << "rowSpacing" << "verticalSpacing";
}

// No settle is needed, because only property writes and their signals are checked.
void TestContainers::spacingAliases()
{
    QFETCH(QString, type);
    QFETCH(QString, alias);
    QFETCH(QString, property);
    LayoutTest::Scene scene(type + " { objectName: 'box' }");
    QVERIFY(scene.ready());
    QObject *box = scene.object("box");
    SignalRecorder recorder;
    recorder.watch(box, QByteArray(property.toLatin1() + "Changed").constData());
    // Writing 7 through the alias sets the real property and emits its change signal once,
    // carrying 7.
    QVERIFY(box->setProperty(alias.toLatin1(), 7));
    QCOMPARE(box->property(property.toLatin1()).toInt(), 7);
    QCOMPARE(recorder.names(), QStringList{property + "Changed"});
    QCOMPARE(recorder.arguments().first(), QVariantList{7});
    // A second write of the same value succeeds but emits nothing more.
    QVERIFY(box->setProperty(alias.toLatin1(), 7));
    QCOMPARE(recorder.names().size(), 1);
}

// Clearing rows must lead to a state that settles again: three children in two columns give rows
// 2.
void TestContainers::gridDerivedValueSettles()
{
    LayoutTest::Scene scene("GridContainer { objectName: 'box'; width: 300; height: 100; cols: 2\n"
                            "  Item {} Item {} Item {} }");
    QVERIFY(scene.ready());
    QVERIFY(scene.settle());
    auto *box = qobject_cast<QQuickGridContainer *>(scene.item("box"));
    SignalRecorder recorder;
    recorder.watch(box, "rowsChanged");
    recorder.watch(box, "layoutDone");
    box->set_rows(0); // recomputed from the children at the next pass
    QVERIFY(scene.settle());
    // rowsChanged comes once for the write of 0 and once for the recomputed 2, and two passes
    // finish, each emitting layoutDone.
    QCOMPARE(recorder.names(), (QStringList{"rowsChanged", "rowsChanged", "layoutDone", "layoutDone"}));
    QCOMPARE(box->rows(), 2);
}

QTEST_MAIN(TestContainers)
#include "tst_containers.moc"
