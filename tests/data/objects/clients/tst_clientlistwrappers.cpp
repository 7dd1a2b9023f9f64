// The typed list wrappers of the client records: abstract, named for QML after their class, in
// the value module, and describing the columns of their row type.

#include "data/objects/clients/agendafeedmodeldata.h"
#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/clients/documentmodeldata.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentkeymodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/clients/usermodeldata.h"
#include "launcher/typesmodule.h"
#include "support/deferreddelete.h"
#include "support/listwrappercheck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace Ombrel;

using ListWrapperCheck::infoOf;

class TestClientListWrappers : public QObject
{
    Q_OBJECT

private slots:
    void wrappers_data();
    void wrappers();
    void qmlSeesThemAsTypes();
};

void TestClientListWrappers::wrappers_data()
{
    QTest::addColumn<ListWrapperCheck::Info>("info");
    QTest::addColumn<int>("columns");

    QTest::newRow("ParentModeldataLiteListWrapper") << infoOf<ParentModeldataLiteListWrapper>() << 8;
    QTest::newRow("ParentInfoModeldataLiteListWrapper") << infoOf<ParentInfoModeldataLiteListWrapper>() << 20;
    QTest::newRow("AddressModeldataListWrapper") << infoOf<AddressModeldataListWrapper>() << 8;
    QTest::newRow("ContactModeldataListWrapper") << infoOf<ContactModeldataListWrapper>() << 12;
    QTest::newRow("PetModeldataLiteListWrapper") << infoOf<PetModeldataLiteListWrapper>() << 17;
    QTest::newRow("PetInfoContactModeldataListWrapper") << infoOf<PetInfoContactModeldataListWrapper>() << 14;
    QTest::newRow("PetInfoModeldataLiteListWrapper") << infoOf<PetInfoModeldataLiteListWrapper>() << 36;
    QTest::newRow("AgentModeldataLiteListWrapper") << infoOf<AgentModeldataLiteListWrapper>() << 2;
    QTest::newRow("UserModeldataLiteListWrapper") << infoOf<UserModeldataLiteListWrapper>() << 15;
    QTest::newRow("DocumentTagModeldataListWrapper") << infoOf<DocumentTagModeldataListWrapper>() << 4;
    QTest::newRow("ExternalDocModeldataListWrapper") << infoOf<ExternalDocModeldataListWrapper>() << 13;
    QTest::newRow("InternalDocModeldataListWrapper") << infoOf<InternalDocModeldataListWrapper>() << 17;
    QTest::newRow("TagModeldataListWrapper") << infoOf<TagModeldataListWrapper>() << 3;
    QTest::newRow("ParentKeyModeldataLiteListWrapper") << infoOf<ParentKeyModeldataLiteListWrapper>() << 11;
    QTest::newRow("ParentKeyUseModeldataListWrapper") << infoOf<ParentKeyUseModeldataListWrapper>() << 8;
    QTest::newRow("AgendaFeedModeldataListWrapper") << infoOf<AgendaFeedModeldataListWrapper>() << 12;
}

void TestClientListWrappers::wrappers()
{
    QFETCH(ListWrapperCheck::Info, info);
    QFETCH(int, columns);
    ListWrapperCheck::verify(info, columns);
    // Runs the deletions that objects queued with deleteLater during the check, so nothing from
    // one row outlives it into the next row.
    flushDeferredDeletes();
}

void TestClientListWrappers::qmlSeesThemAsTypes()
{
    // The engine is declared before both components so that it outlives them, as they are
    // destroyed in reverse order.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The object only declares properties of the two wrapper types, so it loads only if the
    // OmbrelTypes 1.0 import lets QML name them as property types.
    component.setData("import QtQml 2.15\nimport OmbrelTypes 1.0\n"
                      "QtObject { property PetInfoModeldataLiteListWrapper pets; property TagModeldataListWrapper tags }\n",
                      QUrl());
    // create() returns null on failure, and the error text is then shown in the failure message;
    // QScopedPointer deletes the root at the end of the test.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQmlComponent creating(&engine);
    // Instantiating the wrapper must fail: the type may be named in a property but not created
    // from QML. Text without a URL compiles at once, so isError() can be checked right away.
    creating.setData("import QtQml 2.15\nimport OmbrelTypes 1.0\nTagModeldataListWrapper {}\n", QUrl());
    QVERIFY(creating.isError());
}

QTEST_MAIN(TestClientListWrappers)
#include "tst_clientlistwrappers.moc"
