/*
 * Checks the ExtraAnchors attached object, whose dock, fill and corner properties tie an item's
 * edges to a target item, follow that target as it resizes, and release the edges when set to null
 * or when the target is destroyed. Each test builds the host scene with LAYOUT_SCENE, reaches the
 * attached object through anchorsOf and checks "x,y,width,height" geometry with LAYOUT_CHECK.
 * Setters return whether the value changed, and SignalRecorder captures the change signals they
 * emit.
 */
#include "layoutscene.h"

#include "qml/layouts/extraanchors.h"

#include "support/signalrecorder.h"

class TestExtraAnchors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void anchorsFollowTheTarget_data();
    void anchorsFollowTheTarget();
    void sameTargetChangesNothing();
    void nullTargetReleasesTheLines();
    void linesTakenOverStayAnchored();
    void destroyedTargetReadsAsNull();
    void objectWithoutAnchorGroup();
};

namespace {

// The %1 slot goes into the body of item 'a', so a test binds one ExtraAnchors property there or
// leaves it empty; 'a' starts at 5,6 sized 30x40 inside host, which is 200x100, and 'other' is a
// second top-level item.
const QString hostScene = QStringLiteral(
        "Item { objectName: 'host'; x: 10; y: 20; width: 200; height: 100\n"
        "  Item { objectName: 'a'; x: 5; y: 6; width: 30; height: 40; %1 } }\n"
        "Item { objectName: 'other'; x: 0; y: 0; width: 50; height: 60 }");

QQuickExtraAnchors *anchorsOf(QQuickItem *item)
{
    // Passing true creates the attached object when the item has none yet, so this also works for
    // 'a' when the scene's QML sets no ExtraAnchors property.
    return qobject_cast<QQuickExtraAnchors *>(qmlAttachedPropertiesObject<QQuickExtraAnchors>(item, true));
}

} // namespace

void TestExtraAnchors::initTestCase()
{
    LayoutTest::registerOnce();
}

void TestExtraAnchors::anchorsFollowTheTarget_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("geometry");        // host 200 x 100
    QTest::addColumn<QString>("resizedGeometry"); // host 300 x 150
    // Geometries are relative to host: a dock takes host's full length on one axis and keeps 'a''s
    // own size on the other, so rightDock gives x = 200 - 30 = 170, and bottomDock gives y = 100 -
    // 40 = 60, then 110 once host is 150 high.
    QTest::newRow("topDock") << "topDock" << "0,0,200,40" << "0,0,300,40";
    QTest::newRow("leftDock") << "leftDock" << "0,0,30,100" << "0,0,30,150";
    QTest::newRow("rightDock") << "rightDock" << "170,0,30,100" << "270,0,30,150";
    QTest::newRow("bottomDock") << "bottomDock" << "0,60,200,40" << "0,110,300,40";
    QTest::newRow("verticalFill") << "verticalFill" << "5,0,30,100" << "5,0,30,150";
    QTest::newRow("horizontalFill") << "horizontalFill" << "0,6,200,40" << "0,6,300,40";
    QTest::newRow("topLeftCorner") << "topLeftCorner" << "0,0,30,40" << "0,0,30,40";
    QTest::newRow("topRightCorner") << "topRightCorner" << "170,0,30,40" << "270,0,30,40";
    QTest::newRow("bottomLeftCorner") << "bottomLeftCorner" << "0,60,30,40" << "0,110,30,40";
    QTest::newRow("bottomRightCorner") << "bottomRightCorner" << "170,60,30,40" << "270,110,30,40";
}

void TestExtraAnchors::anchorsFollowTheTarget()
{
    QFETCH(QString, property);
    QFETCH(QString, geometry);
    QFETCH(QString, resizedGeometry);
    LAYOUT_SCENE(scene, hostScene.arg("ExtraAnchors." + property + ": parent"), QSize(400, 400));
    LAYOUT_CHECK(scene, QStringList{"a=" + geometry});
    // 'parent' in the QML binding is host, so the property read back by name must be host.
    QCOMPARE(anchorsOf(scene.item("a"))->property(property.toLatin1()).value<QQuickItem *>(), scene.item("host"));
    scene.item("host")->setSize(QSizeF(300, 150));
    LAYOUT_CHECK(scene, QStringList{"a=" + resizedGeometry});
}

void TestExtraAnchors::sameTargetChangesNothing()
{
    LAYOUT_SCENE(scene, hostScene.arg("ExtraAnchors.topDock: parent"), QSize(400, 400));
    QQuickExtraAnchors *anchors = anchorsOf(scene.item("a"));
    SignalRecorder recorder;
    recorder.watch(anchors);
    // Setting the target the property already has returns false; the QML write below still reports
    // success, yet neither call emits a change signal.
    QVERIFY(!anchors->set_topDock(scene.item("host")));
    QVERIFY(QQmlProperty::write(anchors, "topDock", QVariant::fromValue(scene.item("host"))));
    QVERIFY(recorder.names().isEmpty());
    LAYOUT_CHECK(scene, QStringList{"a=0,0,200,40"});
}

void TestExtraAnchors::nullTargetReleasesTheLines()
{
    LAYOUT_SCENE(scene, hostScene.arg("ExtraAnchors.horizontalFill: parent"), QSize(400, 400));
    QQuickItem *a = scene.item("a");
    QQuickExtraAnchors *anchors = anchorsOf(a);
    SignalRecorder recorder;
    recorder.watch(anchors);
    // Clearing a set target returns true and emits horizontalFillChanged exactly once, with null
    // as its argument.
    QVERIFY(anchors->set_horizontalFill(nullptr));
    QCOMPARE(recorder.names(), QStringList{"horizontalFillChanged"});
    QCOMPARE(recorder.arguments().first().first().value<QQuickItem *>(), nullptr);

    // Released lines no longer hold the item: it keeps its last geometry and moves freely.
    scene.item("host")->setWidth(300);
    LAYOUT_CHECK(scene, QStringList{"a=0,6,200,40"});
    a->setX(12);
    a->setWidth(25);
    LAYOUT_CHECK(scene, QStringList{"a=12,6,25,40"});
}

void TestExtraAnchors::linesTakenOverStayAnchored()
{
    LAYOUT_SCENE(scene, hostScene.arg("ExtraAnchors.horizontalFill: parent"), QSize(400, 400));
    QQuickItem *a = scene.item("a");
    QQuickItem *other = scene.item("other");
    QQuickExtraAnchors *anchors = anchorsOf(a);
    // Lets `a` anchor to a sibling of its parent's position: both share the root's coordinates.
    a->setParentItem(scene.root());
    // After the reparenting, topDock to other puts 'a' at other's top with other's width 50 and
    // its own height 40.
    QVERIFY(anchors->set_topDock(other));
    LAYOUT_CHECK(scene, QStringList{"a=0,0,50,40"});

    // "left" and "right" now belong to topDock: releasing horizontalFill leaves them alone.
    QVERIFY(anchors->set_horizontalFill(nullptr));
    other->setWidth(80);
    LAYOUT_CHECK(scene, QStringList{"a=0,0,80,40"});

    // With topDock cleared too, no edge follows other any more: its new width and y leave 'a' at
    // its last geometry.
    QVERIFY(anchors->set_topDock(nullptr));
    other->setWidth(90);
    other->setY(30);
    LAYOUT_CHECK(scene, QStringList{"a=0,0,80,40"});
}

void TestExtraAnchors::destroyedTargetReadsAsNull()
{
    LAYOUT_SCENE(scene, hostScene.arg(QString()), QSize(400, 400));
    QQuickItem *a = scene.item("a");
    QQuickExtraAnchors *anchors = anchorsOf(a);
    // The target is a plain child of host at 0,0 sized 70x80; rightDock and topLeftCorner together
    // pin 'a' to all four of its edges, giving 0,0,70,80.
    auto *target = new QQuickItem(scene.item("host"));
    target->setSize(QSizeF(70, 80));
    QVERIFY(anchors->set_rightDock(target));
    QVERIFY(anchors->set_topLeftCorner(target));
    LAYOUT_CHECK(scene, QStringList{"a=0,0,70,80"});

    SignalRecorder recorder;
    recorder.watch(anchors);
    delete target;
    QCOMPARE(anchors->rightDock(), nullptr);
    QCOMPARE(anchors->topLeftCorner(), nullptr);
    // Deleting the target clears every property that pointed to it, with one change signal each,
    // in no order the test relies on.
    QCOMPARE(recorder.names().size(), 2);
    QVERIFY(recorder.names().contains("rightDockChanged"));
    QVERIFY(recorder.names().contains("topLeftCornerChanged"));
    for (const QVariantList &arguments : recorder.arguments())
        QCOMPARE(arguments.first().value<QQuickItem *>(), nullptr);

    a->setPosition(QPointF(3, 4));
    LAYOUT_CHECK(scene, QStringList{"a=3,4,70,80"});
    // Already null, so no change is reported; bottomDock on host then stretches 'a' to width 200
    // and puts its kept height 80 at the bottom, y = 100 - 80 = 20.
    QVERIFY(!anchors->set_rightDock(nullptr));
    QVERIFY(anchors->set_bottomDock(scene.item("host")));
    LAYOUT_CHECK(scene, QStringList{"a=0,20,200,80"});
}

void TestExtraAnchors::objectWithoutAnchorGroup()
{
    QObject plain;
    QQuickItem target;
    // Owned by a plain QObject rather than an item, the object still stores targets and emits a
    // signal for each change; a null owner is accepted as well.
    QQuickExtraAnchors anchors(&plain);
    SignalRecorder recorder;
    recorder.watch(&anchors);
    QVERIFY(anchors.set_verticalFill(&target));
    QCOMPARE(anchors.verticalFill(), &target);
    QVERIFY(anchors.set_verticalFill(nullptr));
    QCOMPARE(recorder.names(), (QStringList{"verticalFillChanged", "verticalFillChanged"}));
    QQuickExtraAnchors orphan(nullptr);
    QVERIFY(orphan.set_topDock(&target));
}

QTEST_MAIN(TestExtraAnchors)
#include "tst_extraanchors.moc"
