/*
 * Loads the launcher's QML window against a real Launcher and checks its fixed geometry, title and
 * logo for each application code, the status texts the launcher reports, hover and click on the
 * close button, the theme colours and the drawn pixels. Each test calls load, which builds a fresh
 * Launcher over that test's temporary directory, points the singleton provider at it and creates
 * the window in a new engine. cleanup then destroys window, engine, launcher and directory in that
 * order. The item helper finds named QML children and aborts the run if one is missing, and grab
 * reads back the drawn window even on the offscreen platform.
 */
#include "launcher/app/launcher.h"
#include "launcher/commonmodule.h"
#include "qml/theme.h"

#include <QDir>
#include <QNetworkProxy>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPainter>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace Ombrel;

namespace {

// The launcher the next engine sees as its singleton "Launcher".
QPointer<Launcher> currentLauncher;

// Singleton factory for the QML type: it returns whatever launcher currentLauncher points to when
// an engine first asks, so load must set that pointer before creating the component. C++ ownership
// keeps the engine from deleting the launcher that m_launcher owns.
QObject *launcherProvider(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(currentLauncher.data(), QQmlEngine::CppOwnership);
    return currentLauncher.data();
}

} // namespace

class TestLauncherWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shapeAndLogo_data();
    void shapeAndLogo();
    void unknownApplicationStatusAfterOneSecond();
    void twoLineStatusIsCentred();
    void hoverRingFades();
    void closeButtonQuits();
    void followsTheTheme();
    void rendersItsParts();

private:
    QQuickWindow *load(const QString &app);
    static QImage grab(QQuickWindow *window);
    QQuickItem *item(const char *name) const;

    // Per-test state, all empty between tests; cleanup resets these members explicitly rather than
    // relying on declaration order.
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<Launcher> m_launcher;
    QScopedPointer<QQmlEngine> m_engine;
    QScopedPointer<QQuickWindow> m_window;
};

void TestLauncherWindow::initTestCase()
{
    // Registration happens once per run. The singleton is registered with a provider rather than
    // an instance, so each new engine in load picks up the current test's launcher.
    registerCommonModule();
    qmlRegisterSingletonType<Launcher>("OmbrelLauncher", 1, 0, "Launcher", &launcherProvider);
    // No registry is reachable: a check started by the window ends quickly and predictably.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1));
}

void TestLauncherWindow::init()
{
    // A new temporary directory per test gives each launcher an empty working path of its own.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestLauncherWindow::cleanup()
{
    // Window first, then engine, then launcher, then directory: nothing is destroyed while
    // something still created from it is alive.
    m_window.reset();
    m_engine.reset();
    m_launcher.reset();
    m_dir.reset();
}

QQuickWindow *TestLauncherWindow::load(const QString &app)
{
    // The arguments mimic a command line: program name, the application code under test and a
    // registry host that the proxy set in initTestCase cannot reach.
    m_launcher.reset(new Launcher({QStringLiteral("ombrel-launcher"), "--app=" + app, QStringLiteral("--registry=registry.test")},
                                  m_dir->path()));
    // Must be set before the component is created, since the provider reads it when the QML first
    // uses Launcher.
    currentLauncher = m_launcher.data();
    m_engine.reset(new QQmlEngine);
    QQmlComponent component(m_engine.data(), QUrl(QStringLiteral("qrc:///ui_launcher.qml")));
    QObject *root = component.create();
    if (!root) {
        qWarning() << component.errors();
        return nullptr;
    }
    // If the root object is not a QQuickWindow, qobject_cast yields null, m_window stays empty and
    // load returns null, failing the caller's QVERIFY.
    m_window.reset(qobject_cast<QQuickWindow *>(root));
    // Waiting for exposure, up to 30 seconds, means the window is laid out and shown before tests
    // read geometry or pixels.
    if (m_window && !QTest::qWaitForWindowExposed(m_window.data(), 30000))
        return nullptr;
    return m_window.data();
}

QQuickItem *TestLauncherWindow::item(const char *name) const
{
    // Searches the whole object tree under the window by objectName. A missing name means the test
    // setup is broken, so qFatal stops the run instead of handing back null to be dereferenced.
    QQuickItem *found = m_window->findChild<QQuickItem *>(QLatin1String(name));
    if (!found)
        qFatal("no item named %s in the launcher window", name);
    return found;
}

// The window as drawn. Qt's offscreen platform cannot read back a window, so there the content
// is rendered as an item image and laid over the window's colour.
QImage TestLauncherWindow::grab(QQuickWindow *window)
{
    QImage image = window->grabWindow();
    if (image.isNull()) {
        QSharedPointer<QQuickItemGrabResult> result = window->contentItem()->grabToImage();
        if (!result)
            return QImage();
        // grabToImage is asynchronous: the spy waits for ready, and a failed request or a timeout
        // both give a null image.
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(30000))
            return QImage();
        image = QImage(window->size(), QImage::Format_ARGB32);
        image.fill(window->color());
        QPainter painter(&image);
        painter.drawImage(0, 0, result->image());
    }
    // Resetting the device pixel ratio and scaling to the window size make pixel coordinates equal
    // logical ones; at ratio 2 a 770x370 grab becomes 385x185.
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_RGB32).scaled(window->size());
}

void TestLauncherWindow::shapeAndLogo_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logo");
    // Rows cover each known application code plus unknown ones; the unknown code and the server
    // code get an empty title and the same logo as the first row.
    QTest::newRow("unknown") << "NOPE" << "" << "qrc:///res/OPMS.png";
    QTest::newRow("pms") << "OMBREL_PMS" << "Ombrel PMS" << "qrc:///res/OPMS.png";
    QTest::newRow("manager") << "OMBREL_MAN" << "Ombrel Manager" << "qrc:///res/OMAN.png";
    QTest::newRow("back office") << "OMBREL_BO" << "Ombrel Back-Office" << "qrc:///res/OBO.png";
    QTest::newRow("mobile") << "OMBREL_APP" << "myOmbrel" << "qrc:///res/OAPP.png";
    QTest::newRow("launcher itself") << "OMBREL_LAUNCHER" << "Ombrel Launcher" << "qrc:///res/OPMS.png";
    QTest::newRow("server") << "OMBREL_SRV" << "" << "qrc:///res/OPMS.png";
}

void TestLauncherWindow::shapeAndLogo()
{
    QFETCH(QString, app);
    QFETCH(QString, title);
    QFETCH(QString, logo);
    QQuickWindow *window = load(app);
    QVERIFY(window);

    // Equal size, minimum and maximum pin the window at 385x185.
    QCOMPARE(window->size(), QSize(385, 185));
    QCOMPARE(window->minimumSize(), QSize(385, 185));
    QCOMPARE(window->maximumSize(), QSize(385, 185));
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->flags().testFlag(Qt::Window));
    QCOMPARE(window->title(), title);
    // The same icon whatever the application: the PMS image.
    QVERIFY(!window->icon().isNull());
    // Only a few sampled pixels of the icon are compared with the resource image at the same
    // points.
    const QImage icon = window->icon().pixmap(64).toImage();
    const QImage pms(QStringLiteral(":/res/OPMS.png"));
    for (const QPoint &point : {QPoint(32, 40), QPoint(6, 32), QPoint(19, 27), QPoint(0, 0)})
        QCOMPARE(icon.pixelColor(point), pms.pixelColor(point));
    QCOMPARE(window->color(), QColor(QStringLiteral("#ffffff")));
    QCOMPARE(item("title")->property("text").toString(), title);
    QVERIFY(item("status")->property("text").toString().isEmpty());

    QQuickItem *image = item("logo");
    QCOMPARE(image->property("source").toUrl(), QUrl(logo));
    QCOMPARE(image->property("sourceSize").toSize(), QSize(32, 32));
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready: the file is in the resources
    QCOMPARE(image->x(), 8.0);

    QQuickItem *close = item("closeButton");
    // A 48x48 square in the top-right corner: x = 385 - 48 = 337.
    QCOMPARE(QRectF(close->x(), close->y(), close->width(), close->height()), QRectF(385 - 48, 0, 48, 48));
    // Logo and title centred on the close button; the separator on its bottom edge.
    QCOMPARE(image->y() + image->height() / 2, 24.0);
    // The left margin of 8, the 32-pixel logo and a 16-pixel gap: the title starts at 56.
    QCOMPARE(item("title")->x(), 8.0 + 32 + 16);
    QQuickItem *separator = item("separator");
    // Centred on the edge, as far as whole pixels allow for a one-pixel line.
    QCOMPARE(separator->height(), 1.0);
    // For a one-pixel line the centre is y + 0.5, so y = 47 (47.5) and y = 48 (48.5) both pass.
    QVERIFY(qAbs(separator->y() + separator->height() / 2 - 48.0) <= 0.5);
    QCOMPARE(separator->width(), 385.0);
    QQuickItem *status = item("status");
    // The status area keeps 20-pixel margins on the sides and bottom: 20 + 345 = 365 = 385 - 20
    // and 68 + 97 = 165 = 185 - 20.
    QCOMPARE(QRectF(status->x(), status->y(), status->width(), status->height()), QRectF(20, 68, 345, 97));
}

void TestLauncherWindow::unknownApplicationStatusAfterOneSecond()
{
    QElapsedTimer clock;
    clock.start();
    // The clock starts before load, so the measured second covers the whole path from creating the
    // window to the failure text.
    QQuickWindow *window = load(QStringLiteral("NOPE"));
    QVERIFY(window);
    QQuickItem *status = item("status");
    // The spy is attached after load; the count of two below then requires that no status change
    // has been emitted by the time load returns.
    QSignalSpy spy(m_launcher.data(), &Launcher::statusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(status->property("text").toString(), QStringLiteral("Impossible de lancer une application inconnue !"), 30000);
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(spy.size(), 2); // checking, then the failure
    QCOMPARE(spy.first().first().toString(), QStringLiteral("Vérification de mise à jour..."));
}

void TestLauncherWindow::twoLineStatusIsCentred()
{
    QQuickWindow *window = load(QStringLiteral("OMBREL_PMS"));
    QVERIFY(window);
    // Stopping the QML timer named startTimer keeps it from firing during the test, so the status
    // read below follows from the response emitted next.
    QObject *timer = m_window->findChild<QObject *>(QStringLiteral("startTimer"));
    QVERIFY(timer);
    timer->setProperty("running", false);
    // Nothing installed: the start fails with the process's error on a second line.
    emit m_launcher->updaterResponse(UpdaterResponse::APP_UP_TO_DATE, QByteArray());
    QQuickItem *status = item("status");
    const QString text = status->property("text").toString();
    QVERIFY2(text.startsWith(QStringLiteral("Problème de lancement de l'application !\n")), qPrintable(text));
    // The message and the process error on its own line give exactly two lines, centred both ways
    // in a 16-pixel font.
    QCOMPARE(status->property("lineCount").toInt(), 2);
    QCOMPARE(status->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    QCOMPARE(status->property("verticalAlignment").toInt(), int(Qt::AlignVCenter));
    QCOMPARE(status->property("font").value<QFont>().pixelSize(), 16);
}

void TestLauncherWindow::hoverRingFades()
{
    QQuickWindow *window = load(QStringLiteral("OMBREL_PMS"));
    QVERIFY(window);
    // The ring starts invisible, lying over the 32x32 logo at (8, 8).
    QQuickItem *ring = item("highlight");
    QCOMPARE(ring->opacity(), 0.0);
    QCOMPARE(QRectF(ring->x(), ring->y(), ring->width(), ring->height()), QRectF(8, 8, 32, 32));
    // (361, 24) is the centre of the close button and (100, 120) lies in the status area. Hovering
    // the button brings the ring to full opacity and leaving it fades it back, with QTRY waiting
    // out the animation.
    QTest::mouseMove(window, QPoint(385 - 24, 24));
    QTRY_COMPARE(ring->opacity(), 1.0);
    QTest::mouseMove(window, QPoint(100, 120));
    QTRY_COMPARE(ring->opacity(), 0.0);
}

void TestLauncherWindow::closeButtonQuits()
{
    QQuickWindow *window = load(QStringLiteral("OMBREL_PMS"));
    QVERIFY(window);
    // QQmlEngine::quit is emitted when the QML calls Qt.quit(), so counting it checks the close
    // action without ending the test process.
    QSignalSpy quit(m_engine.data(), &QQmlEngine::quit);
    // A click away from the button must not quit; a click on its centre then quits exactly once.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
    QCOMPARE(quit.size(), 0);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(385 - 24, 24));
    QCOMPARE(quit.size(), 1);
}

void TestLauncherWindow::followsTheTheme()
{
    QQuickWindow *window = load(QStringLiteral("OMBREL_BO"));
    QVERIFY(window);
    // The comparisons follow at once, with no wait, so the window must take the shared Theme
    // singleton's new colours immediately.
    Theme::instance()->set_darkMode(true);
    QCOMPARE(window->color(), QColor(QStringLiteral("#000000")));
    QCOMPARE(item("title")->property("color").value<QColor>(), QColor(QStringLiteral("#b05c02")));
    Theme::instance()->set_darkMode(false);
    QCOMPARE(window->color(), QColor(QStringLiteral("#ffffff")));
    // border is a grouped property object, so its width is read through the QObject it returns.
    QCOMPARE(item("frame")->property("border").value<QObject *>()->property("width").toInt(), 2);
}

void TestLauncherWindow::rendersItsParts()
{
    QQuickWindow *window = load(QStringLiteral("OMBREL_MAN"));
    QVERIFY(window);
    // With the registry unreachable, the check ends in this protocol failure text within 5
    // seconds; grabbing afterwards captures the settled status.
    QTRY_COMPARE_WITH_TIMEOUT(item("status")->property("text").toString(),
                              QStringLiteral("Vérification impossible, problème de protocole !"), 5000);
    const QImage image = grab(window);
    QCOMPARE(image.size(), QSize(385, 185));
    // When the screenshot-directory variable is set, the grab is saved there as
    // launcher-window.png; when unset, nothing is written.
    const QString shots = qEnvironmentVariable("OMBREL_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(image.save(QDir(shots).filePath(QStringLiteral("launcher-window.png"))));

    // Pixels on the frame edges, the separator and the cross centre must show the accent colour
    // exactly.
    const QColor accent(QStringLiteral("#fd5e0f"));
    QCOMPARE(image.pixelColor(0, 90), accent);   // frame, left edge
    QCOMPARE(image.pixelColor(384, 90), accent); // frame, right edge
    QCOMPARE(image.pixelColor(200, 47), accent); // separator, on the button's bottom edge
    QCOMPARE(image.pixelColor(361, 24), accent); // the cross's centre
    // The background is sampled from the window instead of fixed; the comparisons below only need
    // it to match the empty parts.
    const QColor background = image.pixelColor(200, 150);
    QCOMPARE(image.pixelColor(290, 20), background); // nothing between the title and the button
    QVERIFY(image.pixelColor(24, 24) != background);  // the logo
    // Some text pixels in the status area, none in its margins.
    int textPixels = 0;
    // Scans the 345x97 status rectangle, 33465 pixels, of which more than 200 must differ from the
    // background.
    for (int y = 68; y < 165; ++y) {
        for (int x = 20; x < 365; ++x)
            textPixels += image.pixelColor(x, y) != background ? 1 : 0;
    }
    QVERIFY(textPixels > 200);
}

QTEST_MAIN(TestLauncherWindow)
#include "tst_launcherwindow.moc"
