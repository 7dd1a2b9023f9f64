#include "launcher/commonmodule.h"

#include "core/enums.h"
#include "qml/theme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace Ombrel;

class TestCommonModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enumValuesReadFromQml_data();
    void enumValuesReadFromQml();
    void holdersCannotBeCreated_data();
    void holdersCannotBeCreated();
    void enumMetaTypesAreKnownByName();
    void creatableTypes_data();
    void creatableTypes();
    void themeIsOneObjectForEveryEngine();
    void reasonTexts();
};

void TestCommonModule::initTestCase()
{
    registerCommonModule();
}

void TestCommonModule::enumValuesReadFromQml_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");
    QTest::newRow("Apps") << "Apps.OMBREL_PMS" << 1;
    QTest::newRow("Apps unknown") << "Apps.UNKNOWN" << -1;
    QTest::newRow("a layout item exists") << "Qt.createQmlObject('import OmbrelCommon 1.0; RowContainer {}', this) ? 1 : 0" << 1;
    QTest::newRow("Country") << "Country.NEW_CALEDONIA" << 36;
    QTest::newRow("DurationUnit") << "DurationUnit.YEARS" << 7;
    QTest::newRow("PageIds") << "PageIds.STATS" << 19;
    QTest::newRow("Callbacks") << "Callbacks.DOWNLOAD_AND_OPEN" << 3;
    QTest::newRow("PlanningState") << "PlanningState.UNFINISHED" << 9;
    QTest::newRow("ZoomLevel") << "ZoomLevel.ZOOM_BASE" << 2;
    QTest::newRow("layout enumeration") << "HorizontalDirections.RIGHT_TO_LEFT" << 1;
}

void TestCommonModule::enumValuesReadFromQml()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import QtQml 2.12\nimport OmbrelCommon 1.0\nQtObject { property int v: " + expression + " }").toUtf8(), QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("v").toInt(), value);
}

void TestCommonModule::holdersCannotBeCreated_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("reason");
    QTest::newRow("Apps") << "Apps" << "Enum-class !";
    QTest::newRow("Country") << "Country" << "Enum-class !";
    QTest::newRow("AddressType") << "AddressType" << "Enum-class !";
    QTest::newRow("ZoomLevel") << "ZoomLevel" << "Enum-class !";
    QTest::newRow("TableCell") << "TableCell" << "Attached-object class !";
    QTest::newRow("ObjectListModel") << "ObjectListModel" << "Abstract base class !";
    QTest::newRow("TableDef") << "TableDef" << "Model data  !";
    QTest::newRow("FieldDef") << "FieldDef" << "Model data  !";
    QTest::newRow("AbstractMaterial") << "AbstractMaterial" << "Abstract base class !";
    QTest::newRow("ClientBase") << "ClientBase" << "Abstract base class !";
    QTest::newRow("AgendaPalette") << "AgendaPalette" << "Enum-class !";
}

void TestCommonModule::holdersCannotBeCreated()
{
    QFETCH(QString, type);
    QFETCH(QString, reason);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import QtQml 2.12\nimport OmbrelCommon 1.0\n" + type + " {}").toUtf8(), QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(reason), qPrintable(component.errorString()));
}

void TestCommonModule::enumMetaTypesAreKnownByName()
{
    for (const char *name : {"Application::Type", "Country::Type", "DurationUnit::Type", "PageIds::Type", "Callbacks::Type",
                             "PlanningState::Type", "ZoomLevel::Type", "AddressType::Type", "Weekday::Type", "ModuleFlag::Type"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    // Stored in a variant under that type.
    const QVariant stored = QVariant::fromValue(Application::OMBREL_BO);
    QCOMPARE(QByteArray(stored.typeName()), QByteArray("Application::Type"));
}

void TestCommonModule::creatableTypes_data()
{
    QTest::addColumn<QString>("type");
    for (const char *type : {"FlatColorMaterial", "HorizontalGradientMaterial", "TableDiv", "VerticalGradientMaterial", "ColumnContainer",
                             "GridContainer", "RoundedRectangle", "RowContainer", "StackContainer", "TableContainer",
                             "WindowIconHelper", "DrawableArea", "NumberValidator", "RingArc"})
        QTest::newRow(type) << type;
}

void TestCommonModule::creatableTypes()
{
    QFETCH(QString, type);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import QtQml 2.12\nimport OmbrelCommon 1.0\n" + type + " {}").toUtf8(), QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
}

void TestCommonModule::themeIsOneObjectForEveryEngine()
{
    QObject *seen[2] = {nullptr, nullptr};
    for (QObject *&theme : seen) {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // QtQuick brings the colour value type.
        component.setData("import QtQuick 2.12\nimport OmbrelCommon 1.0\nQtObject { property QtObject t: Theme; property color c: Theme.bgPrimary }",
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        theme = object->property("t").value<QObject *>();
        QCOMPARE(object->property("c").value<QColor>(), QColor(QStringLiteral("#ffffff")));
    }
    // Both engines are gone and the theme is still alive.
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(seen[0], static_cast<QObject *>(Theme::instance()));
    QCOMPARE(Theme::instance()->objectName(), QString());
}

void TestCommonModule::reasonTexts()
{
    QCOMPARE(UncreatableReason::abstractBase, QStringLiteral("Abstract base class !"));
    QCOMPARE(UncreatableReason::attachedObject, QStringLiteral("Attached-object class !"));
    QCOMPARE(UncreatableReason::enumClass, QStringLiteral("Enum-class !"));
    QCOMPARE(UncreatableReason::modelData, QStringLiteral("Model data  !"));
}

QTEST_MAIN(TestCommonModule)
#include "tst_commonmodule.moc"
