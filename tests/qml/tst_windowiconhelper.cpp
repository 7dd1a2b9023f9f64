/*
 * Checks the QML helper that puts an icon on the window its item sits in: how an icon path is
 * turned into something QIcon can load, when the icon reaches the window, and what happens when
 * the path, the window or the helper itself changes. Each test builds QQuickWindow objects without
 * showing them and judges the window's icon by the colour iconColour samples, an invalid colour
 * meaning no usable icon. Each data-driven test gets its rows from its _data function, matched
 * through the QFETCH column names. A temporary directory supplies the file paths for the cases
 * that read from disk.
 */
#include "qml/windowiconhelper.h"

#include "support/signalrecorder.h"

#include <QIcon>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The colour of the icon's centre, or an invalid colour for an icon that draws nothing (QIcon
// keeps an engine for a path it could not read, so such an icon is empty without being null).
QColor iconColour(const QIcon &icon)
{
    // An 8 by 8 pixmap is enough to sample one pixel, and (4, 4) lies in its middle.
    const QPixmap pixmap = icon.pixmap(8, 8);
    if (pixmap.isNull())
        return QColor();
    return pixmap.toImage().pixelColor(4, 4);
}

} // namespace

// Each private slot is a test case that QTest runs in declaration order; a slot ending in _data
// feeds the rows of the test with the same stem.
class TestWindowIconHelper : public QObject
{
    Q_OBJECT

private slots:
    void loadablePath_data();
    void loadablePath();
    void appliesWhenPlacedInAWindow();
    void followsPathChanges_data();
    void followsPathChanges();
    void followsTheItemToAnotherWindow();
    void decodesAResourceOnce();
    void diesInItsWindow();
};

void TestWindowIconHelper::loadablePath_data()
{
    QTest::addColumn<QString>("iconPath");
    QTest::addColumn<QString>("expected");
    // Both resource URL forms map to the same ':' path, and a trailing blank is dropped, so a path
    // with a stray space still loads.
    QTest::newRow("resource url, three slashes") << "qrc:///res/x.png" << ":/res/x.png";
    QTest::newRow("resource url, one slash") << "qrc:/res/x.png" << ":/res/x.png";
    QTest::newRow("resource url, trailing blank") << "qrc:///res/x.png " << ":/res/x.png";
    QTest::newRow("resource path") << ":/res/OPMS.png" << ":/res/OPMS.png";
    // A file URL becomes a local path, with escapes decoded: %20 turns back into a space.
    QTest::newRow("file url") << "file:///tmp/icons/a.png" << "/tmp/icons/a.png";
    QTest::newRow("file url, escaped blank") << "file:///tmp/my%20icons/a.png" << "/tmp/my icons/a.png";
    QTest::newRow("plain path") << "/opt/icons/a.png" << "/opt/icons/a.png";
    // Scheme matching is case-sensitive, so an upper-case QRC is left untouched as a plain path.
    QTest::newRow("upper-case scheme is a plain path") << "QRC:///res/x.png" << "QRC:///res/x.png";
    QTest::newRow("empty") << "" << "";
}

void TestWindowIconHelper::loadablePath()
{
    QFETCH(QString, iconPath);
    QFETCH(QString, expected);
    // loadablePath is static and is called without a helper instance.
    QCOMPARE(QQuickWindowIconHelper::loadablePath(iconPath), expected);
}

void TestWindowIconHelper::appliesWhenPlacedInAWindow()
{
    QQuickWindow window;
    QQuickWindowIconHelper helper;
    SignalRecorder recorder;
    recorder.watch(&helper, "iconPathChanged");
    // set_iconPath reports whether the value changed: the first call changes it and emits once,
    // the repeat returns false and emits nothing, which the recorder's single name confirms.
    QVERIFY(helper.set_iconPath(QStringLiteral("qrc:///res/test-window-icon.png")));
    QVERIFY(!helper.set_iconPath(QStringLiteral("qrc:///res/test-window-icon.png")));
    QCOMPARE(recorder.names(), QStringList({"iconPathChanged"}));
    // With no parent item the helper has no window yet, so nothing is applied.
    QCOMPARE(iconColour(window.icon()), QColor());

    // Parenting to the content item gives the helper a window, and the stored path is applied
    // then, without another set_iconPath.
    helper.setParentItem(window.contentItem());
    QCOMPARE(iconColour(window.icon()), QColor(Qt::red));
}

void TestWindowIconHelper::followsPathChanges_data()
{
    QTest::addColumn<QString>("iconPath");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("resource url") << "qrc:///res/test-window-icon.png" << true;
    QTest::newRow("resource url, one slash") << "qrc:/res/test-window-icon.png" << true;
    QTest::newRow("resource url, trailing blank") << "qrc:///res/test-window-icon.png " << true;
    QTest::newRow("resource path") << ":/res/test-window-icon.png" << true;
    QTest::newRow("file url") << "file://%1/icon.png" << true;
    QTest::newRow("plain file path") << "%1/icon.png" << true;
    QTest::newRow("missing file") << "%1/missing.png" << false;
    // A readable file that is not an image must leave no icon, just like a missing file.
    QTest::newRow("not an image") << "%1/notes.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestWindowIconHelper::followsPathChanges()
{
    QFETCH(QString, iconPath);
    QFETCH(bool, loaded);

    // The directory holds a real copy of the test icon and a text file, for the rows that read
    // from disk.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(QStringLiteral(":/res/test-window-icon.png"), dir.filePath(QStringLiteral("icon.png"))));
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not an image");
    notes.close();

    QQuickWindow window;
    QQuickWindowIconHelper helper(window.contentItem());
    // Loading a good icon and then an unloadable path first shows that a failed load clears the
    // icon, so each row is judged from a blank start and a leftover icon cannot pass a row that
    // should fail.
    helper.set_iconPath(QStringLiteral("qrc:///res/test-window-icon.png"));
    QCOMPARE(iconColour(window.icon()), QColor(Qt::red));
    helper.set_iconPath(QStringLiteral("/nowhere.png"));
    QCOMPARE(iconColour(window.icon()), QColor());

    helper.set_iconPath(iconPath.contains(QLatin1String("%1")) ? iconPath.arg(dir.path()) : iconPath);
    QCOMPARE(iconColour(window.icon()), loaded ? QColor(Qt::red) : QColor());
}

void TestWindowIconHelper::followsTheItemToAnotherWindow()
{
    QQuickWindow first;
    QQuickWindow second;
    QQuickWindowIconHelper helper(first.contentItem());
    helper.set_iconPath(QStringLiteral(":/res/test-window-icon.png"));
    // The second window starts without an icon, so red after the move can only come from the
    // helper.
    QCOMPARE(iconColour(second.icon()), QColor());
    helper.setParentItem(second.contentItem());
    QCOMPARE(iconColour(second.icon()), QColor(Qt::red));
}

void TestWindowIconHelper::decodesAResourceOnce()
{
    // Applied again on a move, a resource icon is the one already loaded; a file is read again.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("icon.png"));
    QVERIFY(QFile::copy(QStringLiteral(":/res/test-window-icon.png"), file));

    QQuickWindow first;
    QQuickWindow second;
    QQuickWindowIconHelper helper(first.contentItem());
    helper.set_iconPath(QStringLiteral("qrc:///res/test-window-icon.png"));
    // cacheKey identifies the QIcon instance, so an equal key in the second window means the
    // resource icon was reused rather than decoded again.
    const qint64 resourceIcon = first.icon().cacheKey();
    helper.setParentItem(second.contentItem());
    QCOMPARE(second.icon().cacheKey(), resourceIcon);
    QCOMPARE(iconColour(second.icon()), QColor(Qt::red));

    helper.set_iconPath(file);
    const qint64 fileIcon = second.icon().cacheKey();
    QVERIFY(fileIcon != resourceIcon);
    helper.setParentItem(first.contentItem());
    // The file is read again when the helper moves, giving the first window a new icon with a
    // different key but the same colour.
    QVERIFY(first.icon().cacheKey() != fileIcon);
    QCOMPARE(iconColour(first.icon()), QColor(Qt::red));
}

void TestWindowIconHelper::diesInItsWindow()
{
    // Dying, the item leaves its window; that must not reach this class's part, already gone.
    QQuickWindow window;
    // QPointer turns null when the helper is deleted, which lets the test confirm the deletion.
    QPointer<QQuickWindowIconHelper> helper = new QQuickWindowIconHelper(window.contentItem());
    helper->set_iconPath(QStringLiteral(":/res/test-window-icon.png"));
    QCOMPARE(iconColour(window.icon()), QColor(Qt::red));
    delete helper.data();
    QVERIFY(!helper);
    // While dying, the helper has left the content item's child list.
    QVERIFY(window.contentItem()->childItems().isEmpty());
    // The window keeps the icon it was given.
    QCOMPARE(iconColour(window.icon()), QColor(Qt::red));
}

QTEST_MAIN(TestWindowIconHelper)
#include "tst_windowiconhelper.moc"
