// Every presentation item in one small scene, drawn by the OpenGL back end: a smoke test of
// their QML names and bindings to Theme. With OMBREL_SCREENSHOT_DIR set, the frame is also saved
// there as itemsscene.png, for a person to look at.
#include "launcher/commonmodule.h"
#include "qml/drawablearea.h"
#include "qml/theme.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>


class TestQmlItemsScene : public QObject
{
    Q_OBJECT

private slots:
    void scene();
};

void TestQmlItemsScene::scene()
{
    Ombrel::registerCommonModule();
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:///scenes/itemsscene.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // A signature: two strokes.
    QQuickItem *signature = window->findChild<QQuickItem *>(QStringLiteral("signature"));
    QVERIFY(signature);
    const QPoint origin = signature->mapToScene(QPointF(0, 0)).toPoint();
    const QVector<QVector<QPoint>> strokes{
        {{10, 80}, {25, 30}, {40, 70}, {55, 25}, {70, 75}, {90, 40}, {110, 60}, {150, 50}},
        {{20, 95}, {60, 92}, {100, 96}, {160, 90}},
    };
    for (const QVector<QPoint> &stroke : strokes) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, origin + stroke.first());
        for (const QPoint &point : stroke.mid(1))
            QTest::mouseMove(window, origin + point);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, origin + stroke.last());
    }
    QVERIFY(!qobject_cast<Ombrel::DrawableArea *>(signature)->toSvg().isEmpty());
    QVERIFY(window->findChild<QObject *>(QStringLiteral("number"))->property("acceptableInput").toBool());
    QVERIFY(!window->icon().pixmap(8, 8).isNull());

    QTest::qWait(100);
    const QImage frame = window->grabWindow();
    const QString directory = qEnvironmentVariable("OMBREL_SCREENSHOT_DIR");
    if (!directory.isEmpty())
        QVERIFY(frame.save(QDir(directory).filePath(QStringLiteral("itemsscene.png"))));

    // One sample per item: the tab's border, the pad's frame, each pie part and the grey ring.
    QCOMPARE(frame.pixelColor(106, 17), QColor("#fd5e0f"));
    QCOMPARE(frame.pixelColor(17, 132), QColor("#e4e4e4"));
    QCOMPARE(frame.pixelColor(310, 36), QColor("#ff0059"));     // above the centre: -90..30
    QCOMPARE(frame.pixelColor(310, 170), QColor("#1fc500"));    // below: 30..150
    QCOMPARE(frame.pixelColor(246, 106), QColor("#00a5e9"));    // left: 150..240
    QCOMPARE(frame.pixelColor(294, 48), QColor("#e4e4e4"));     // 240..270 is left to the grey ring
    // The number box's frame says the value is acceptable.
    QCOMPARE(frame.pixelColor(106, 208), QColor("#2e710c"));

    // The same scene follows the dark palette.
    Ombrel::Theme::instance()->set_darkMode(true);
    QTRY_COMPARE(window->grabWindow().pixelColor(410, 290), QColor("#050505"));
    const QImage dark = window->grabWindow();
    if (!directory.isEmpty())
        QVERIFY(dark.save(QDir(directory).filePath(QStringLiteral("itemsscene-dark.png"))));
    QCOMPARE(dark.pixelColor(106, 17), QColor("#b05c02"));
    QCOMPARE(dark.pixelColor(17, 132), QColor("#1b1b1b"));
    Ombrel::Theme::instance()->set_darkMode(false);
}

QTEST_MAIN(TestQmlItemsScene)
#include "tst_qmlitemsscene.moc"
