/*
 * Checks that LayoutTest::registerOnce makes the layout module's types known: creatable types load
 * from a one-line QML document, while attached, enum-holder and base types fail with their error
 * text, and the enums' Type meta-types are found by name.
 */
#include "layoutscene.h"

#include <QMetaType>

class TestLayoutRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void creation_data();
    void creation();
    void enumMetaTypes_data();
    void enumMetaTypes();
};

void TestLayoutRegistration::initTestCase()
{
    LayoutTest::registerOnce();
}

void TestLayoutRegistration::creation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("error"); // empty when QML may create it
    for (const char *creatable : {"TableDiv", "ColumnContainer", "GridContainer", "RowContainer", "StackContainer", "TableContainer"})
        QTest::newRow(creatable) << creatable << "";
    // Attached and enum-holder types are registered under names QML cannot instantiate; creating
    // one fails with the message given at registration, matched here as a substring.
    for (const char *attached : {"TableCell", "Container", "ExtraAnchors"})
        QTest::newRow(attached) << attached << "Attached-object class !";
    for (const char *holder : {"FlowDirections", "HorizontalDirections", "TableCellPosH", "TableCellPosV", "VerticalDirections"})
        QTest::newRow(holder) << holder << "Enum-class !";
    QTest::newRow("the base has no name") << "AbstractContainerBase" << "AbstractContainerBase is not a type";
}

void TestLayoutRegistration::creation()
{
    QFETCH(QString, type);
    QFETCH(QString, error);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The document imports the module under LayoutTest::uri() at version 1.0 and declares one
    // instance of the type; the qrc URL only names the source in error text.
    component.setData(QStringLiteral("import QtQml 2.15\nimport %1 1.0\n%2 {}\n").arg(LayoutTest::uri(), type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/registration.qml")));
    if (error.isEmpty()) {
        // QScopedPointer deletes the created object when the row ends.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        return;
    }
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(error), qPrintable(component.errorString()));
}

void TestLayoutRegistration::enumMetaTypes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"VerticalDirections::Type", "HorizontalDirections::Type", "FlowDirections::Type",
                             "QQmlTableCellPosH::Type", "QQmlTableCellPosV::Type"})
        QTest::newRow(name) << name;
}

// Looked up by name only: nothing in this test touches the enum types themselves first.
void TestLayoutRegistration::enumMetaTypes()
{
    QFETCH(QString, name);
    // QMetaType::type returns UnknownType for a name never registered, which fails the row.
    const int id = QMetaType::type(name.toLatin1());
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(QByteArray(QMetaType::typeName(id)), name.toLatin1());
    QVERIFY(QMetaType::typeFlags(id) & QMetaType::IsEnumeration);
}

QTEST_MAIN(TestLayoutRegistration)
#include "tst_layoutregistration.moc"
