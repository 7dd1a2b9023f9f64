// The component library's shader effects under Qt Quick's rendering hardware interface, which
// reads the shader packs of the "+qsb" selector: the same scene drawn with QSG_RHI=1 (OpenGL
// through the interface) and on the default OpenGL path, each in a child process of this test
// since the choice is made once per process, must give the same pixels, and both must show the
// recolour and the round cut.
#include "launcher/commonmodule.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

// Child mode: draws the scene in a window, waits for the photo, and saves the window's picture;
// prints the graphics interface that drew it.
int renderScene(int argc, char* argv[])
{
    // Child mode runs only when main gets exactly four arguments with --render first: argv[2] is
    // the scene file and argv[3] the path for the saved picture. Exit codes: 2 if the scene fails
    // to load, 3 if the window is never exposed or never reports ready, 4 if the picture is not
    // saved.
    QGuiApplication app(argc, argv);
    Ombrel::registerCommonModule();
    QQuickView view;
    Ombrel::addCommonImportPath(view.engine());
    view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    if (view.status() != QQuickView::Ready) {
        return 2;
    }
    view.show();
    QQuickItem* scene = view.rootObject();
    // The scene's root item must have a "ready" property. Polling it for up to 30000 ms lets the
    // photo load before the window is grabbed.
    if (!QTest::qWaitForWindowExposed(&view) || !QTest::qWaitFor([scene] { return scene->property("ready").toBool(); }, 30000)) {
        return 3;
    }
    const QImage picture = view.grabWindow();
    // The graphics interface is written to standard output as the enum's integer, after "api=", so
    // the parent can read it back.
    std::printf("api=%d\n", int(view.rendererInterface()->graphicsApi()));
    return picture.save(QString::fromLocal8Bit(argv[3])) ? 0 : 4;
}

// Holds the outcome of one child run. A failed run leaves the picture null and api at Unknown,
// which initTestCase rejects.
struct Render
{
    QImage picture;
    QSGRendererInterface::GraphicsApi api = QSGRendererInterface::Unknown;
    // The child's standard error, searched later for ShaderEffect messages.
    QByteArray warnings;
};

} // namespace

class TestRhiShaders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shaderEffectsLoadTheirShaders();
    void bothPathsDrawTheEffects_data();
    void bothPathsDrawTheEffects();
    void rhiMatchesOpenGl();

private:
    Render render(bool throughRhi);

    QTemporaryDir m_folder;
    Render m_openGl;
    Render m_rhi;
};

Render TestRhiShaders::render(bool throughRhi)
{
    // Rendering variables taken from the caller's environment are removed, so only the values set
    // below choose the path. The basic render loop is forced for both runs.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QSG_RHI", "QSG_RHI_BACKEND", "QT_QUICK_BACKEND", "QSG_INFO"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("QSG_RENDER_LOOP"), QStringLiteral("basic"));
    if (throughRhi) {
        environment.insert(QStringLiteral("QSG_RHI"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QSG_RHI_BACKEND"), QStringLiteral("opengl"));
    }
    // Separate file names keep the two runs from overwriting each other's picture in the temporary
    // folder.
    const QString picturePath = m_folder.filePath(throughRhi ? QStringLiteral("rhi.png") : QStringLiteral("opengl.png"));
    QProcess child;
    child.setProcessEnvironment(environment);
    // The child is this same executable, started in --render mode with the scene found through
    // QFINDTESTDATA.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--render"), QFINDTESTDATA("rhi/scene.qml"), picturePath});
    Render result;
    // Waits up to 60000 ms. A timeout, a crash or a nonzero exit code is logged with the child's
    // standard error and returns the default Render.
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        qWarning() << "render failed:" << child.exitCode() << child.readAllStandardError();
        return result;
    }
    const QByteArray output = child.readAllStandardOutput();
    // Takes the text after "api=", trims the trailing newline and casts the integer back to the
    // enum.
    result.api = QSGRendererInterface::GraphicsApi(output.mid(output.indexOf("api=") + 4).trimmed().toInt());
    result.warnings = child.readAllStandardError();
    // Both pictures are converted to ARGB32 so that pixel() and pixelColor() read them in the same
    // format.
    result.picture = QImage(picturePath).convertToFormat(QImage::Format_ARGB32);
    return result;
}

// Both children run once, before any test function. The other functions only read m_openGl and
// m_rhi, so a failure here stops the whole test.
void TestRhiShaders::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_openGl = render(false);
    m_rhi = render(true);
    QVERIFY(!m_openGl.picture.isNull());
    QVERIFY(!m_rhi.picture.isNull());
    QCOMPARE(m_openGl.api, QSGRendererInterface::OpenGL);
    QCOMPARE(m_rhi.api, QSGRendererInterface::OpenGLRhi);
}

// A pack that is missing or unreadable is reported by the shader effect.
void TestRhiShaders::shaderEffectsLoadTheirShaders()
{
    // The full standard error is the failure message, so the offending ShaderEffect line is shown.
    QVERIFY2(!m_rhi.warnings.contains("ShaderEffect"), m_rhi.warnings.constData());
    QVERIFY2(!m_openGl.warnings.contains("ShaderEffect"), m_openGl.warnings.constData());
}

void TestRhiShaders::bothPathsDrawTheEffects_data()
{
    QTest::addColumn<bool>("throughRhi");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    // Each probe is a point in window pixels and the colour expected there. The loop below adds
    // every probe once per path, giving 16 rows.
    const struct
    {
        const char* what;
        QPoint at;
        QColor expected;
    } probes[] = {
        {"background", {4, 4}, QColor(0, 0, 0)},
        {"recoloured icon", {30, 30}, QColor(255, 0, 0)},
        {"icon's own edge", {11, 11}, QColor(255, 0, 0)},
        // Colour alpha 0.5 times item opacity 0.5 (premultiplied).
        {"half-transparent icon at half opacity", {80, 30}, QColor(0, 0, 64)},
        {"photo's centre", {142, 40}, QColor(0, 255, 0)},
        {"photo inside its top edge", {142, 11}, QColor(0, 255, 0)},
        {"photo's cut corner", {112, 10}, QColor(0, 0, 0)},
        {"photo's other cut corner", {172, 70}, QColor(0, 0, 0)},
    };
    for (bool throughRhi : {false, true}) {
        for (const auto& probe : probes) {
            QTest::addRow("%s, %s", throughRhi ? "rhi" : "opengl", probe.what) << throughRhi << probe.at << probe.expected;
        }
    }
}

void TestRhiShaders::bothPathsDrawTheEffects()
{
    QFETCH(bool, throughRhi);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    // Alpha is ignored. The distance is the largest of the three channel differences, so an actual
    // (254,1,0) against an expected (255,0,0) gives 1, within the tolerance of 2.
    const QColor actual = (throughRhi ? m_rhi : m_openGl).picture.pixelColor(at);
    const int distance = qMax(qMax(qAbs(actual.red() - expected.red()), qAbs(actual.green() - expected.green())),
                              qAbs(actual.blue() - expected.blue()));
    QVERIFY2(distance <= 2, qPrintable(actual.name()));
}

void TestRhiShaders::rhiMatchesOpenGl()
{
    const QImage& expected = m_openGl.picture;
    const QImage& actual = m_rhi.picture;
    // Sizes must match first, because the loop reads both images at the coordinates of the
    // expected one.
    QCOMPARE(actual.size(), expected.size());
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const int distance = qMax(qMax(qAbs(qRed(a) - qRed(e)), qAbs(qGreen(a) - qGreen(e))), qAbs(qBlue(a) - qBlue(e)));
            // A strict comparison keeps the first pixel with the largest difference, which is
            // reported on failure.
            if (distance > worst) {
                worst = distance;
                worstAt = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("differs by %1 at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

int main(int argc, char* argv[])
{
    // The child process enters main here. It builds its own QGuiApplication in renderScene, while
    // the test runner only needs QCoreApplication.
    if (argc == 4 && qstrcmp(argv[1], "--render") == 0) {
        return renderScene(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestRhiShaders test;
    // Lets QFINDTESTDATA resolve rhi/scene.qml relative to this source file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rhishaders.moc"
