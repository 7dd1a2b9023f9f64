/*
 * Checks TableContainer layout: each column and row is a TableDiv whose sizes and begin and end
 * positions come from the cells placed in it through TableCell.col and row, plus spacing, fixed
 * sizes and stretch factors. Data-driven tests build a QML table from the string helpers and
 * compare division properties, the table's implicit size and cell geometry. The other tests change
 * cells, divisions or the division lists from C++, run the scheduled pass with scene.settle(),
 * then check geometry, signals and whether a polish is pending.
 */
#include "layoutscene.h"

#include "qml/layouts/tablecontainer.h"

#include "support/signalrecorder.h"

#include <QQmlListReference>

class TestTableContainer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void divisions_data();
    void divisions();
    void alignment_data();
    void alignment();

    void invisibleCellsKeepLastSizes();
    void passWithoutChangeIsSilent();
    void divisionSettersFollowTheRule();
    void cellSettingsTriggerAPass();
    void destroyedDivisionReadsAsNull();
    void divisionAddedLaterIsWatched();
};

namespace {

// A table of `cols` columns and `rows` rows (QML division lists) and the given cells.
QString table(const QString &properties, const QString &cols, const QString &rows, const QString &cells)
{
    return QStringLiteral("TableContainer { objectName: 'table'; %1\n cols: [%2]\n rows: [%3]\n%4 }")
            .arg(properties, cols, rows, cells);
}

QString cell(const char *name, int col, int row, qreal width, qreal height, const QString &extra = QString())
{
    // Each cell is an Item carrying TableCell.col and row and an implicit size for its division to
    // measure; extra is appended inside the same Item.
    return QStringLiteral("  Item { objectName: '%1'; TableCell.col: %2; TableCell.row: %3; implicitWidth: %4; "
                          "implicitHeight: %5; %6 }\n")
            .arg(QLatin1String(name)).arg(col).arg(row).arg(LayoutTest::number(width), LayoutTest::number(height), extra);
}

QString division(const char *name, const QString &extra = QString())
{
    return QStringLiteral("TableDiv { objectName: '%1'; %2 }").arg(QLatin1String(name), extra);
}

QStringList span(const char *name, int begin, int end)
{
    // Three expected values for one division: begin, end and actual size as end - begin, so
    // span("c1", 50, 110) also checks a size of 60.
    const QString prefix = QLatin1String(name);
    return {prefix + ".beginPos=" + QString::number(begin), prefix + ".endPos=" + QString::number(end),
            prefix + ".actualSize=" + QString::number(end - begin)};
}

} // namespace

void TestTableContainer::initTestCase()
{
    LayoutTest::registerOnce();
}

void TestTableContainer::divisions_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("expected");

    const QString twoCols = division("c0") + "," + division("c1");
    // c0 is 40, the width of a; c1 starts after the 10 spacing at 50 and is 60 for b's 59.5, while
    // b keeps 59.5; with nothing stretched the implicit width is 40 + 10 + 60 = 110 and the rest
    // of the 300 stays unused.
    QTest::newRow("content sized columns")
            << table("width: 300; height: 100; colSpacing: 10", twoCols, division("r0"),
                     cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 59.5, 10))
            << (span("c0", 0, 40) + span("c1", 50, 110) + span("r0", 0, 20)
                + QStringList{"c0.implicitSize=40", "c1.optimalSize=60", "table.implicitWidth=110",
                              "table.implicitHeight=20", "a=0,0,40,20", "b=50,0,59.5,10"});

    // c2 starts at 110 + 10 = 120 and its stretch factor gives it the rest of the width, 300 - 120
    // = 180, which the H_FILL cell fills; the implicit width counts c2 at its content, 110 + 10 +
    // 5 = 125.
    QTest::newRow("stretched third column takes the rest")
            << table("width: 300; height: 100; colSpacing: 10",
                     twoCols + "," + division("c2", "stretchFactor: 1"), division("r0"),
                     cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10) + cell("c", 2, 0, 5, 5, "TableCell.colPos: TableCellPosH.H_FILL"))
            << (span("c0", 0, 40) + span("c1", 50, 110) + span("c2", 120, 300)
                + QStringList{"table.implicitWidth=125", "c=120,0,180,5"});

    // With no width set the table takes its implicit width; the values fit equal factors giving
    // each column half, the larger content 50 making it 2 x 50 = 100, so c1 gets 50 though its
    // content is 10.
    QTest::newRow("stretched columns grow to their optimal size")
            << table("height: 100", division("c0", "stretchFactor: 1") + "," + division("c1", "stretchFactor: 1"),
                     division("r0"), cell("a", 0, 0, 50, 20) + cell("b", 1, 0, 10, 10))
            << (span("c0", 0, 50) + span("c1", 50, 100) + QStringList{"table.implicitWidth=100"});

    // r0 ends at its content 20, r1 starts after the 5 spacing at 25 and stretches to 200, while
    // the implicit height counts r1 at its optimal size, 20 + 5 + 15 = 40.
    QTest::newRow("stretched rows count with their optimal size")
            << table("width: 100; height: 200; rowSpacing: 5", division("c0"),
                     division("r0") + "," + division("r1", "stretchFactor: 1"),
                     cell("a", 0, 0, 10, 20) + cell("b", 0, 1, 10, 15))
            << (span("r0", 0, 20) + span("r1", 25, 200) + QStringList{"table.implicitHeight=40", "r1.optimalSize=15"});

    // A row of -1, a column past the last division and an Item without TableCell settings all stay
    // where their own x and y put them, at their implicit sizes, and add nothing to c1, which
    // stays empty at 10..10.
    QTest::newRow("cells outside the divisions are ignored")
            << table("width: 100; height: 100", twoCols, division("r0"),
                     cell("a", 0, 0, 10, 10) + cell("noRow", 1, -1, 70, 70, "x: 3; y: 4")
                             + cell("farCol", 5, 0, 80, 80, "x: 5; y: 6") + "  Item { objectName: 'plain'; implicitWidth: 90; x: 7 }\n")
            << (span("c0", 0, 10) + span("c1", 10, 10)
                + QStringList{"noRow=3,4,70,70", "farCol=5,6,80,80", "plain=7,0,90,0", "c1.implicitSize=0",
                              "table.implicitWidth=10"});

    // The empty c0 puts no spacing before c1 in placement, so c1 and b start at 0, yet the
    // implicit width still counts one spacing, 0 + 10 + 30 = 40.
    QTest::newRow("empty first column puts no gap before the next")
            << table("width: 100; height: 100; colSpacing: 10", twoCols, division("r0"), cell("b", 1, 0, 30, 10))
            << (span("c0", 0, 0) + span("c1", 0, 30) + QStringList{"table.implicitWidth=40", "b=0,0,30,10"});

    // The fixed size overrides content in placement and in the optimal size, 25 instead of 60,
    // while implicitSize still reports the content; the implicit width is 25 + 15 = 40 and the
    // fixed row makes the implicit height 30.
    QTest::newRow("fixed size wins over content")
            << table("width: 200; height: 100", division("c0", "fixedSize: 25") + "," + division("c1"),
                     division("r0", "fixedSize: 30"), cell("a", 0, 0, 60, 10) + cell("b", 1, 0, 15, 10))
            << (span("c0", 0, 25) + span("c1", 25, 40) + span("r0", 0, 30)
                + QStringList{"c0.implicitSize=60", "c0.optimalSize=25", "table.implicitWidth=40", "table.implicitHeight=30"});

    // A division both fixed and stretched is fixed in every step: it keeps its size, adds no factor
    // to the share of the others, and nothing is divided by a zero total.
    QTest::newRow("fixed and stretched beside a stretched column")
            << table("width: 200; height: 100; colSpacing: 10",
                     division("c0", "fixedSize: 30; stretchFactor: 2") + "," + division("c1", "stretchFactor: 1") + ","
                             + division("c2"),
                     division("r0"), cell("a", 0, 0, 5, 5) + cell("b", 1, 0, 10, 5) + cell("c", 2, 0, 40, 5))
            << (span("c0", 0, 30) + span("c1", 40, 150) + span("c2", 160, 200) + QStringList{"table.implicitWidth=100"});
    // With no other stretched column the fixed one keeps 30, and nothing takes the width left
    // after c1 ends at 30 + 10 + 40 = 80.
    QTest::newRow("fixed and stretched alone")
            << table("width: 200; height: 100; colSpacing: 10",
                     division("c0", "fixedSize: 30; stretchFactor: 2") + "," + division("c1"), division("r0"),
                     cell("a", 0, 0, 5, 5) + cell("c", 1, 0, 40, 5))
            << (span("c0", 0, 30) + span("c1", 40, 80) + QStringList{"table.implicitWidth=80"});
    // The fixed and stretched r0 stays 50 high in a height of 300, and r1 follows at its content,
    // 50..70.
    QTest::newRow("fixed and stretched rows")
            << table("width: 100; height: 300", division("c0"),
                     division("r0", "fixedSize: 50; stretchFactor: 1") + "," + division("r1"),
                     cell("a", 0, 0, 5, 5) + cell("b", 0, 1, 5, 20))
            << (span("r0", 0, 50) + span("r1", 50, 70) + QStringList{"table.implicitHeight=70"});

    // The first column's whole share of the stretched length, floor(1 * 1 / 6), is 0; the exact
    // share keeps the implicit width finite and still gives the column its optimal size.
    QTest::newRow("share rounding down to nothing")
            << table("height: 100", division("c0", "stretchFactor: 1") + "," + division("c1", "stretchFactor: 5"),
                     division("r0"), cell("a", 0, 0, 1, 5) + cell("b", 1, 0, 0, 5))
            << (span("c0", 0, 1) + span("c1", 1, 6) + QStringList{"table.implicitWidth=6", "table.width=6"});
    // Stretched columns with no content both stay at 0, and so does the implicit width.
    QTest::newRow("stretched columns without content")
            << table("height: 100", division("c0", "stretchFactor: 1") + "," + division("c1", "stretchFactor: 2"),
                     division("r0"), cell("a", 0, 0, 0, 5))
            << (span("c0", 0, 0) + span("c1", 0, 0) + QStringList{"table.implicitWidth=0"});
}

void TestTableContainer::divisions()
{
    QFETCH(QString, body);
    QFETCH(QStringList, expected);
    LAYOUT_SCENE(scene, body, QSize(400, 400));
    // Expected entries read "name=x,y,width,height" for items and "name.property=value" for the
    // table and its divisions.
    LAYOUT_CHECK(scene, expected);
}

void TestTableContainer::alignment_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("geometry");
    // Column 100 wide from x 20, row 50 high from y 10; the cell's implicit size is 20 x 10.
    QTest::newRow("left top") << "" << "20,10,20,10";
    // RIGHT and BOTTOM put the cell's far edges on the division's: x = 120 - 20 = 100 and y = 60 -
    // 10 = 50; H_CENTER below gives 20 + (100 - 20) / 2 = 60.
    QTest::newRow("right bottom") << "TableCell.colPos: TableCellPosH.RIGHT; TableCell.rowPos: TableCellPosV.BOTTOM"
                                  << "100,50,20,10";
    QTest::newRow("fill") << "TableCell.colPos: TableCellPosH.H_FILL; TableCell.rowPos: TableCellPosV.V_FILL"
                          << "20,10,100,50";
    QTest::newRow("center") << "TableCell.colPos: TableCellPosH.H_CENTER; TableCell.rowPos: TableCellPosV.V_CENTER"
                            << "60,30,20,10";
    // Values that name no known position leave the cell's own geometry untouched.
    QTest::newRow("unknown values leave the cell") << "TableCell.colPos: 7; TableCell.rowPos: -1; x: 3; y: 4; width: 5; height: 6"
                                                   << "3,4,5,6";
    QTest::newRow("fill across, centre down") << "TableCell.colPos: TableCellPosH.H_FILL; TableCell.rowPos: TableCellPosV.V_CENTER"
                                              << "20,30,100,10";
}

void TestTableContainer::alignment()
{
    QFETCH(QString, position);
    QFETCH(QString, geometry);
    const QString body = table("width: 300; height: 300; colSpacing: 10; rowSpacing: 5",
                               division("c0", "fixedSize: 10") + "," + division("c1", "fixedSize: 100"),
                               division("r0", "fixedSize: 5") + "," + division("r1", "fixedSize: 50"),
                               cell("cell", 1, 1, 20, 10, position));
    LAYOUT_SCENE(scene, body, QSize(400, 400));
    LAYOUT_CHECK(scene, QStringList{"cell=" + geometry});
}

void TestTableContainer::invisibleCellsKeepLastSizes()
{
    LAYOUT_SCENE(scene,
                 table("width: 300; height: 100; colSpacing: 10", division("c0") + "," + division("c1"), division("r0"),
                       cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10)),
                 QSize(400, 400));
    // With b hidden, c1 measures 0 but keeps its 10 spacing after c0, so it is 50..50 and the
    // implicit width is 40 + 10 = 50.
    scene.item("b")->setVisible(false);
    QVERIFY(scene.settle());
    LAYOUT_CHECK(scene, (span("c0", 0, 40) + span("c1", 50, 50) + QStringList{"c1.implicitSize=0", "table.implicitWidth=50"}));

    // b is still hidden, so its new implicit width of 99 does not reach it: b keeps the width 60
    // its last pass gave it.
    scene.item("b")->setImplicitWidth(99);
    scene.item("a")->setVisible(false);
    QVERIFY(scene.settle());
    LAYOUT_CHECK(scene, (span("c0", 0, 40) + QStringList{"c0.implicitSize=40", "table.implicitWidth=50", "b=50,0,60,10"}));
}

void TestTableContainer::passWithoutChangeIsSilent()
{
    LAYOUT_SCENE(scene,
                 table("width: 300; height: 100", division("c0") + "," + division("c1", "stretchFactor: 1"), division("r0"),
                       cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10)),
                 QSize(400, 400));
    SignalRecorder recorder;
    recorder.watch(scene.object("c0"), QStringLiteral("c0."));
    recorder.watch(scene.object("c1"), QStringLiteral("c1."));
    // A polish that finds nothing changed must emit no division signal.
    scene.item("table")->polish();
    QVERIFY(scene.settle());
    QVERIFY(recorder.names().isEmpty());

    scene.item("table")->setWidth(350);
    QVERIFY(scene.settle());
    // Widening to 350 moves only the stretched c1's end: from its begin at 40 it gets 350 - 40 =
    // 310, and the unchanged beginPos emits nothing.
    QCOMPARE(recorder.names(), (QStringList{"c1.actualSizeChanged", "c1.endPosChanged"}));
    QCOMPARE(recorder.arguments(), (QList<QVariantList>{{310}, {350}}));
}

void TestTableContainer::divisionSettersFollowTheRule()
{
    QQmlTableDivision division;
    SignalRecorder recorder;
    recorder.watch(&division);
    // These two values are refused without a signal; the values accepted next emit one change
    // signal each, carrying the new value.
    QVERIFY(!division.set_fixedSize(-1));
    QVERIFY(!division.set_stretchFactor(0));
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(division.set_fixedSize(12));
    QVERIFY(division.set_stretchFactor(3));
    QCOMPARE(recorder.names(), (QStringList{"fixedSizeChanged", "stretchFactorChanged"}));
    QCOMPARE(recorder.arguments(), (QList<QVariantList>{{12}, {3}}));
    for (const char *readOnly : {"implicitSize", "optimalSize", "actualSize", "beginPos", "endPos"})
        QVERIFY2(!division.metaObject()->property(division.metaObject()->indexOfProperty(readOnly)).isWritable(), readOnly);

    QQmlTableAttachedObject cellSettings;
    // A fresh cell setting reports row and column -1, which the table treats as outside its
    // divisions, as the noRow cell shows.
    QCOMPARE(cellSettings.row(), -1);
    QCOMPARE(cellSettings.col(), -1);
    QVERIFY(!cellSettings.set_rowPos(QQmlTableCellPosV::TOP));
    QVERIFY(cellSettings.set_colPos(QQmlTableCellPosH::H_CENTER));
}

void TestTableContainer::cellSettingsTriggerAPass()
{
    LAYOUT_SCENE(scene,
                 table("width: 300; height: 100; colSpacing: 10", division("c0") + "," + division("c1"), division("r0"),
                       cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10)),
                 QSize(400, 400));
    // With false, this only looks up the attached object the QML already created for b and makes
    // none.
    auto *settings = qobject_cast<QQmlTableAttachedObject *>(
            qmlAttachedPropertiesObject<QQmlTableAttachedObject>(scene.item("b"), false));
    QVERIFY(settings);
    QVERIFY(settings->set_col(0));
    QVERIFY(scene.settle());
    // Moving b to column 0 makes c0 as wide as its wider cell, 60, and leaves c1 empty.
    LAYOUT_CHECK(scene, (span("c0", 0, 60) + QStringList{"c1.implicitSize=0", "b=0,0,60,10"}));

    auto *c0 = qobject_cast<QQmlTableDivision *>(scene.object("c0"));
    QVERIFY(c0->set_fixedSize(80));
    QVERIFY(scene.settle());
    // The fixed 80 overrides both cells; the implicit width still adds the spacing and the empty
    // c1, 80 + 10 + 0 = 90.
    LAYOUT_CHECK(scene, (span("c0", 0, 80) + QStringList{"table.implicitWidth=90"}));
}

void TestTableContainer::destroyedDivisionReadsAsNull()
{
    LAYOUT_SCENE(scene,
                 table("width: 300; height: 100; colSpacing: 10", division("c0") + "," + division("c1"), division("r0"),
                       cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10)),
                 QSize(400, 400));
    auto *tableItem = qobject_cast<QQuickTableContainer *>(scene.item("table"));
    delete scene.object("c0");
    QQmlListReference cols(tableItem, "cols");
    // Deleting a division leaves its slot in the list, reading null, rather than shortening it.
    QCOMPARE(cols.count(), 2);
    QCOMPARE(cols.at(0), nullptr);
    tableItem->polish();
    QVERIFY(scene.settle());
    // With c0 gone, c1 holding b starts at 0 and the implicit width counts no spacing, 60; a,
    // whose column has no division, keeps 0,0,40,20.
    LAYOUT_CHECK(scene, (span("c1", 0, 60) + QStringList{"table.implicitWidth=60", "a=0,0,40,20", "b=0,0,60,10"}));
}

void TestTableContainer::divisionAddedLaterIsWatched()
{
    LAYOUT_SCENE(scene,
                 table("width: 300; height: 100; colSpacing: 10", division("c0"), division("r0"),
                       cell("a", 0, 0, 40, 20) + cell("b", 1, 0, 60, 10)),
                 QSize(400, 400));
    QQuickItem *tableItem = scene.item("table");
    // Appended through the list property after the scene settled, the division must now be
    // watched, and the append itself schedules a polish.
    auto *added = new QQmlTableDivision(tableItem);
    QQmlListReference cols(tableItem, "cols");
    QVERIFY(cols.append(added));
    QVERIFY(QQuickTest::qIsPolishScheduled(tableItem));
    QVERIFY(scene.settle());
    // As the second column it holds b, from 40 + 10 = 50 to 50 + 60 = 110.
    QCOMPARE(added->beginPos(), 50);
    QCOMPARE(added->endPos(), 110);

    QVERIFY(added->set_fixedSize(20));
    QVERIFY(QQuickTest::qIsPolishScheduled(tableItem));
    QVERIFY(scene.settle());
    QCOMPARE(added->endPos(), 70);

    QVERIFY(cols.clear());
    QVERIFY(QQuickTest::qIsPolishScheduled(tableItem));
    QVERIFY(scene.settle());
    // After clear the division is no longer watched: its setter still works, 20 being unchanged
    // and 30 new, but schedules no polish of the table.
    QVERIFY(!added->set_fixedSize(20));
    QVERIFY(added->set_fixedSize(30));
    QVERIFY(!QQuickTest::qIsPolishScheduled(tableItem));
}

QTEST_MAIN(TestTableContainer)
#include "tst_tablecontainer.moc"
