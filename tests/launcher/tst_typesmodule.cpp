/*
 * Checks the types module: the list of member class names it exposes, their byte order and family
 * counts, the class info marking the uncreatable bases, and that QML registration happens only on
 * the first import of the module. Slot order matters. The first two run before anything imports
 * the module and assert it is still unregistered, the import test then triggers registration, and
 * the last test constructs extra member entries after the fact. The launcher singleton is served
 * through windowLauncher, which the window test points at a launcher on its stack.
 */
#include "data/fields/fields.h"
#include "launcher/app/launcher.h"
#include "launcher/commonmodule.h"
#include "launcher/typesmodule.h"

#include <QMetaClassInfo>
#include <QNetworkProxy>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace Ombrel;

namespace {

QPointer<Launcher> windowLauncher;

// C++ ownership stops the engine from deleting the launcher, which lives on the window test's
// stack.
QObject *windowLauncherProvider(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(windowLauncher.data(), QQmlEngine::CppOwnership);
    return windowLauncher.data();
}

} // namespace

class TestTypesModule : public QObject
{
    Q_OBJECT

private slots:
    // Run first: nothing has imported the module yet.
    void notRegisteredBeforeAnImport();
    void launcherWindowDoesNotImportIt();

    void membersAreTheQmlElements();
    void membersInByteOrder();
    void families_data();
    void families();
    void uncreatableBases_data();
    void uncreatableBases();
    void registeredOnImportInMemberOrder();
    void laterLinesChangeNothing();
};

void TestTypesModule::notRegisteredBeforeAnImport()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // An engine that imports only QtQml must leave the module unregistered, so creating an engine
    // alone does not register it.
    component.setData("import QtQml 2.15\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY(root);
    QVERIFY(!typesModuleRegistered());
}

// The launcher shows its window with the common module only; the value layer stays unregistered.
void TestTypesModule::launcherWindowDoesNotImportIt()
{
    registerCommonModule();
    qmlRegisterSingletonType<Launcher>("OmbrelLauncher", 1, 0, "Launcher", &windowLauncherProvider);
    // No registry is reachable: nothing waits on the network.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Launcher launcher({ QStringLiteral("ombrel-launcher"), QStringLiteral("--app=OMBREL_PMS"),
                        QStringLiteral("--registry=registry.test") },
                      dir.path());
    // Set before the component is created so the provider returns this launcher. The engine and
    // window are declared after the launcher, so both are destroyed before it.
    windowLauncher = &launcher;
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:///ui_launcher.qml")));
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    QVERIFY(qobject_cast<QQuickWindow *>(window.get()));
    QVERIFY(!typesModuleRegistered());
}

// Every member carries "QML.Element" with its class name without the namespace.
void TestTypesModule::membersAreTheQmlElements()
{
    // Each entry is a qualified class name carrying the namespace prefix checked here.
    const QStringList names = typesModuleMemberNames();
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QVERIFY2(name.startsWith(QLatin1String("Ombrel::")), qPrintable(name));
    QVERIFY(names.contains(QStringLiteral("Ombrel::FieldDef")));
    QVERIFY(names.contains(QStringLiteral("Ombrel::WrapperDef")));
    QVERIFY(names.contains(QStringLiteral("Ombrel::TableDef")));
    // Equal counts for the list and its set prove that no name appears twice.
    QCOMPARE(names.count(), QSet<QString>(names.begin(), names.end()).count());

    const QMetaObject &meta = AddressGuidWrapper::staticMetaObject;
    QCOMPARE(QByteArray(meta.classInfo(meta.indexOfClassInfo("QML.Element")).value()), QByteArray("AddressGuidWrapper"));
}

void TestTypesModule::membersInByteOrder()
{
    const QStringList names = typesModuleMemberNames();
    for (int i = 1; i < names.size(); ++i)
        QVERIFY2(std::strcmp(qPrintable(names.at(i - 1)), qPrintable(names.at(i))) < 0, qPrintable(names.at(i)));
    QCOMPARE(names.last(), QStringLiteral("Ombrel::WrapperDef"));
    // Upper-case letters sort before lower-case ones, so "ApiUuid" comes before "Application".
    QVERIFY(names.indexOf(QStringLiteral("Ombrel::ApiUuidField")) < names.indexOf(QStringLiteral("Ombrel::ApplicationField")));
}

// The families by name: column types, key column types, wrappers, key wrappers.
void TestTypesModule::families_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("count");

    // The counts are exact: adding or removing a member class of a family requires updating its
    // number here.
    QTest::newRow("field types other than keys") << "Field" << 47;
    QTest::newRow("key field types") << "GuidField" << 95;
    QTest::newRow("wrappers other than keys") << "Wrapper" << 47;
    QTest::newRow("key wrappers") << "GuidWrapper" << 95;
}

void TestTypesModule::families()
{
    QFETCH(QString, family);
    QFETCH(int, count);
    int found = 0;
    for (const QString &name : typesModuleMemberNames()) {
        // Suffixes split the families: a name ending in GuidField counts only in the key family,
        // and names ending in ListWrapper or ListModelWrapper are in neither wrapper family.
        // AddressGuidWrapper, for example, counts under GuidWrapper and not under Wrapper.
        if (family == "Field" && name.endsWith("Field") && !name.endsWith("GuidField"))
            ++found;
        else if (family == "Wrapper" && name.endsWith("Wrapper") && !name.endsWith("GuidWrapper")
                 && !name.endsWith("ListWrapper") && !name.endsWith("ListModelWrapper"))
            ++found;
        else if ((family == "GuidField" || family == "GuidWrapper") && name.endsWith(family))
            ++found;
    }
    QCOMPARE(found, count);
}

void TestTypesModule::uncreatableBases_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("infos");

    const QStringList abstractBase { "QML.Creatable=false", "QML.UncreatableReason=Abstract base class !" };
    QTest::newRow("FieldDef") << "Ombrel::FieldDef" << (abstractBase + QStringList { "QML.Element=FieldDef" });
    QTest::newRow("WrapperDef") << "Ombrel::WrapperDef" << (abstractBase + QStringList { "QML.Element=WrapperDef" });
    QTest::newRow("TableDef") << "Ombrel::TableDef"
                              << QStringList { "QML.Creatable=false", "QML.UncreatableReason=C++ constructed class !",
                                               "QML.Element=TableDef" };
}

void TestTypesModule::uncreatableBases()
{
    QFETCH(QString, className);
    QFETCH(QStringList, infos);
    QVERIFY(typesModuleMemberNames().contains(className));
    // Only these three classes appear as rows; any other name would fall through to TableDef's
    // meta-object.
    const QMetaObject *meta = className == "Ombrel::FieldDef"   ? &FieldDef::staticMetaObject
                              : className == "Ombrel::WrapperDef" ? &WrapperDef::staticMetaObject
                                                                  : &TableDef::staticMetaObject;
    QStringList found;
    // Starting at classInfoOffset reads only the class infos declared on this class itself, in
    // declaration order, so the expected list must match that order exactly.
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i)
        found << QString::fromLatin1(meta->classInfo(i).name()) + '=' + QString::fromLatin1(meta->classInfo(i).value());
    QCOMPARE(found, infos);
}

// The first import registers every member, in member order, with its pointer type.
void TestTypesModule::registeredOnImportInMemberOrder()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Declaring a property of type WrapperDef requires the import to resolve the module's types.
    component.setData("import QtQml 2.15\nimport OmbrelTypes 1.0\nQtObject { property WrapperDef value }\n", QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QVERIFY(typesModuleRegistered());

    int previous = -1;
    for (const QString &name : typesModuleMemberNames()) {
        // mid(8) drops the eight-character namespace prefix and its colons, leaving the QML
        // element name.
        const QByteArray qmlName = name.mid(8).toLatin1();
        const int id = qmlTypeId("OmbrelTypes", 1, 0, qmlName.constData());
        // The test relies on type ids growing with registration, so strictly increasing ids show
        // the members were registered in member order.
        QVERIFY2(id > previous, qmlName.constData());
        previous = id;
        // After registration each class's pointer type must also be known to QMetaType by name.
        QVERIFY2(QMetaType::type(qPrintable(name + QLatin1Char('*'))) != QMetaType::UnknownType, qPrintable(name));
    }
}

// A second line for a class already in the module, or a line for a class that is no QML
// element, leaves the module as it was.
void TestTypesModule::laterLinesChangeNothing()
{
    const QStringList before = typesModuleMemberNames();
    // Both entries are only constructed and never used; their construction alone must leave the
    // name list unchanged.
    const TypesModuleMember again(&AnimalWrapper::staticMetaObject, &registerTypesModuleType<AnimalWrapper>);
    const TypesModuleMember plain(&QObject::staticMetaObject, &registerTypesModuleType<QObject>);
    QCOMPARE(typesModuleMemberNames(), before);
}

QTEST_MAIN(TestTypesModule)
#include "tst_typesmodule.moc"
