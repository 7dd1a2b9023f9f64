// Scene-graph pixels: needs the OpenGL back end (a virtual X server), since the software back end
// draws no custom geometry.
#include "launcher/commonmodule.h"
#include "qml/roundedrectanglematerials.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtTest>


// Loads one QML scene for all rows and samples the colours of its window; the engine is parented
// to this object, and the window is the scene's single root object.
class TestRoundedRectanglePixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pixels_data();
    void pixels();
    void repaintsOnMaterialChange();

private:
    QImage grab();

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
};

// Registers the common module before loading so that the scene's imports resolve, and refuses any
// back end but OpenGL. When OMBREL_SCREENSHOT_DIR is set, a grab of the scene is saved there for
// inspection.
void TestRoundedRectanglePixels::initTestCase()
{
    Ombrel::registerCommonModule();
    m_engine = new QQmlApplicationEngine(this);
    m_engine->load(QUrl(QStringLiteral("qrc:///scenes/roundedrectangles.qml")));
    QCOMPARE(m_engine->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    const QString directory = qEnvironmentVariable("OMBREL_SCREENSHOT_DIR");
    if (!directory.isEmpty())
        QVERIFY(grab().save(QDir(directory).filePath(QStringLiteral("roundedrectangles.png"))));
}

QImage TestRoundedRectanglePixels::grab()
{
    // RGB32 drops alpha, so colours compare as the opaque window shows them.
    return m_window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// Points are window coordinates in the scene. Tolerance is the largest per-channel difference
// allowed: zero for solid borders and fills, larger where gradients or corner antialiasing blend
// colours.
void TestRoundedRectanglePixels::pixels_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    QTest::newRow("left border") << QPoint(21, 50) << QColor("#ff0000") << 0;
    QTest::newRow("top border") << QPoint(70, 22) << QColor("#ff0000") << 0;
    QTest::newRow("bottom border") << QPoint(70, 77) << QColor("#ff0000") << 0;
    QTest::newRow("fill") << QPoint(70, 50) << QColor("#00ff00") << 0;
    QTest::newRow("outside the rounded corner") << QPoint(21, 21) << QColor("#ffffff") << 0;
    QTest::newRow("top-rounded border") << QPoint(70, 101) << QColor("#0000ff") << 0;
    QTest::newRow("top-rounded corner cut") << QPoint(21, 101) << QColor("#ffffff") << 0;
    QTest::newRow("square bottom corner filled") << QPoint(24, 159) << QColor("#ffffff") << 12;
    QTest::newRow("gradient near top") << QPoint(70, 104) << QColor("#0d0d0d") << 10;
    QTest::newRow("gradient middle") << QPoint(70, 130) << QColor("#808080") << 10;
    QTest::newRow("band above 0.2 left empty") << QPoint(180, 30) << QColor("#ffffff") << 0;
    QTest::newRow("band between stops") << QPoint(180, 70) << QColor("#ff00ff") << 0;
    QTest::newRow("band below 0.8 left empty") << QPoint(180, 110) << QColor("#ffffff") << 0;
    QTest::newRow("horizontal left") << QPoint(141, 160) << QColor("#fc0003") << 8;
    QTest::newRow("horizontal right") << QPoint(218, 160) << QColor("#0300fc") << 8;
}

void TestRoundedRectanglePixels::pixels()
{
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    // A fresh grab for each row, so each sample reflects the current frame.
    const QColor actual = grab().pixelColor(point);
    // Alpha is ignored; red, green and blue must each be within the tolerance.
    const bool close = qAbs(actual.red() - expected.red()) <= tolerance
        && qAbs(actual.green() - expected.green()) <= tolerance && qAbs(actual.blue() - expected.blue()) <= tolerance;
    QVERIFY2(close, qPrintable(QStringLiteral("%1 at (%2, %3), expected %4")
                                   .arg(actual.name()).arg(point.x()).arg(point.y()).arg(expected.name())));
}

// Runs after pixels(), since slots run in declaration order, so the earlier rows see the scene's
// original fill. Recolouring the framed item's background material must reach the screen at (70,
// 50), the point the fill row sampled; QTRY_COMPARE grabs again until a new frame shows it.
void TestRoundedRectanglePixels::repaintsOnMaterialChange()
{
    QObject *framed = m_window->findChild<QObject *>(QStringLiteral("framed"));
    QVERIFY(framed);
    auto *material = qvariant_cast<QQmlFlatColorMaterial *>(framed->property("background"));
    QVERIFY(material);
    material->set_color(QColor("#ffff00"));
    QTRY_COMPARE(grab().pixelColor(70, 50), QColor("#ffff00"));
}

QTEST_MAIN(TestRoundedRectanglePixels)
#include "tst_roundedrectanglepixels.moc"
