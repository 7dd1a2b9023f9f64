// Every presentation item and container dying inside a shown window, alone or with the whole
// scene. While `~QQuickItem` runs, the item leaves its parent and window and lets its children go,
// which emits the base class's signals (windowChanged, parentChanged, visibleChanged, the
// children's own signals); none of them may reach a slot of the item's own class, whose part is
// already destroyed. A sanitizer build reports such a call; the ordinary build checks that the
// survivors are left as they were.
#include "launcher/commonmodule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

class TestItemTeardown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void itemDiesInItsWindow_data();
    void itemDiesInItsWindow();
    void sceneDiesWithItsWindow_data();
    void sceneDiesWithItsWindow();

private:
    void addRows();
    // The scene as the root item of a shown window; `victim` names the item to destroy.
    std::unique_ptr<QQuickItem> create(QQmlEngine &engine, const QString &body);
};

void TestItemTeardown::initTestCase()
{
    Ombrel::registerCommonModule();
}

void TestItemTeardown::addRows()
{
    QTest::addColumn<QString>("body");
    // Each row: one item of a kind, named "victim", holding children of every other kind, with
    // anchors and attached settings pointing at it and at its siblings.
    const QString children = QStringLiteral(
        "WindowIconHelper { iconPath: ':/res/test-window-icon.png' }\n"
        "RingArc { id: arc; width: 20; height: 20; radiusIn: 4; radiusOut: 9; Container.horizontalStretch: 1 }\n"
        "DrawableArea { width: 20; height: 20; ExtraAnchors.topDock: arc }\n"
        "RoundedRectangle { width: 20; height: 20; radius: 4; Container.ignored: true\n"
        "    foreground: FlatColorMaterial { color: 'red' } }\n"
        "Rectangle { width: 10; height: 10; visible: false; TableCell.row: 0; TableCell.col: 0 }\n");
    const auto row = [&](const char *name, const QString &victim) {
        QTest::newRow(name) << victim.arg(children);
    };
    row("WindowIconHelper", QStringLiteral("WindowIconHelper { objectName: 'victim'; iconPath: ':/res/test-window-icon.png'\n%1 }"));
    row("RingArc", QStringLiteral("RingArc { objectName: 'victim'; anchors.fill: parent; radiusIn: 10; radiusOut: 40\n%1 }"));
    row("DrawableArea", QStringLiteral("DrawableArea { objectName: 'victim'; anchors.fill: parent\n%1 }"));
    row("RoundedRectangle", QStringLiteral("RoundedRectangle { objectName: 'victim'; anchors.fill: parent; radius: 8\n"
                                           "    background: VerticalGradientMaterial { gradientStops: [ { position: 0, color: 'red' } ] }\n%1 }"));
    row("ColumnContainer", QStringLiteral("ColumnContainer { objectName: 'victim'; anchors.fill: parent; verticalSpacing: 2\n%1 }"));
    row("RowContainer", QStringLiteral("RowContainer { objectName: 'victim'; anchors.fill: parent; horizontalSpacing: 2\n%1 }"));
    row("StackContainer", QStringLiteral("StackContainer { objectName: 'victim'; anchors.fill: parent\n%1 }"));
    row("GridContainer", QStringLiteral("GridContainer { objectName: 'victim'; anchors.fill: parent; cols: 2\n%1 }"));
    row("TableContainer", QStringLiteral("TableContainer { objectName: 'victim'; anchors.fill: parent\n"
                                         "    rows: [ TableDiv { stretchFactor: 1 } ]\n    cols: [ TableDiv { fixedSize: 30 } ]\n%1 }"));
    row("nested containers", QStringLiteral("ColumnContainer { objectName: 'victim'; anchors.fill: parent\n"
                                            "    RowContainer { GridContainer { cols: 1\n%1 } }\n"
                                            "    TableContainer { rows: [ TableDiv {} ]\n        cols: [ TableDiv {} ]\n"
                                            "        StackContainer { TableCell.row: 0; TableCell.col: 0; Rectangle { width: 5; height: 5 } } } }"));
}

std::unique_ptr<QQuickItem> TestItemTeardown::create(QQmlEngine &engine, const QString &body)
{
    QQmlComponent component(&engine);
    const QString text = QStringLiteral("import QtQuick 2.15\nimport OmbrelCommon 1.0\n"
                                        "Item { width: 200; height: 200\n%1\n"
                                        "    Item { id: sibling; anchors.left: parent.left; width: 10; height: 10\n"
                                        "        ExtraAnchors.bottomDock: parent } }\n")
                                 .arg(body);
    component.setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/teardown.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
    if (!root)
        qWarning().noquote() << component.errorString();
    return root;
}

void TestItemTeardown::itemDiesInItsWindow_data()
{
    addRows();
}

void TestItemTeardown::itemDiesInItsWindow()
{
    QFETCH(QString, body);
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(200, 200);
    std::unique_ptr<QQuickItem> root = create(engine, body);
    QVERIFY(root);
    root->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QPointer<QQuickItem> victim = root->findChild<QQuickItem *>(QStringLiteral("victim"));
    QVERIFY(victim);
    const int survivors = root->childItems().size() - 1;
    delete victim.data();
    QVERIFY(!victim);
    QCOMPARE(root->childItems().size(), survivors);
    // The survivors still lay out and draw.
    root->setWidth(150);
    QTest::qWait(20);
    QCOMPARE(root->window(), &window);
}

void TestItemTeardown::sceneDiesWithItsWindow_data()
{
    addRows();
}

void TestItemTeardown::sceneDiesWithItsWindow()
{
    QFETCH(QString, body);
    QQmlEngine engine;
    auto window = std::make_unique<QQuickWindow>();
    window->resize(200, 200);
    std::unique_ptr<QQuickItem> root = create(engine, body);
    QVERIFY(root);
    root->setParentItem(window->contentItem());
    // The window owns the scene from here on, as in an application.
    root->setParent(window->contentItem());
    QPointer<QQuickItem> scene = root.release();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window.reset();
    QVERIFY(!scene);
}

QTEST_MAIN(TestItemTeardown)
#include "tst_itemteardown.moc"
