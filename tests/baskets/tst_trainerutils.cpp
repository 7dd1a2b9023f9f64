// The trainer utilities: a client's candidates for a kind of participant, and selection toggling
// and testing on a plain list of guids, from C++ and through the QML singleton.

#include "baskets/trainerutils.h"
#include "data/schema/databasedef.h"
#include "launcher/commonmodule.h"
#include "support/jsontext.h"
#include "support/standalonelist.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtTest>

using namespace Ombrel;

namespace {

// The animal records of a client as a screen holds them, outside any owner.
struct PetInfoList : StandaloneList<PetInfoModeldataLiteListWrapper>
{
    // The list is bound to the pet_infos definition of the schema singleton, with no owner record
    // above it.
    PetInfoList()
        : StandaloneList(&DatabaseDef::instance()->pet_infos)
    {
    }
};

} // namespace

// initTestCase builds the fixtures once, and every test reads them without changing them.
class TestTrainerUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void participants_data();
    void participants();
    void humanNeedsNoAnimal();
    void missingArgumentsGiveNothing();
    void toggle_data();
    void toggle();
    void selected();
    void fromQml();

private:
    // The client "c-1", owner of all pet rows but one.
    ParentInfoModeldataLite m_client;
    // Six pet rows appended in a fixed order, which is the order the expected participant lists
    // follow.
    PetInfoList m_pets;
    // A record whose only field is the guid "g": the participant that the toggle and selection
    // tests add, remove and look up.
    PetInfoModeldataLite m_otherRow;
};

void TestTrainerUtils::initTestCase()
{
    // Done once before any test; fromQml relies on it for its OmbrelCommon import.
    registerCommonModule();
    m_client.updateFromJson(TestJson::parse(R"({"parentinfo_guid": "c-1"})"), true);
    // Own kind, portal kind and owner of each animal record.
    const char *const rows[] = {
        R"({"petinfo_guid": "dog", "petinfo_type": "DOG", "petinfo_parent_owner": "c-1"})",
        R"({"petinfo_guid": "portal-cat", "pet_type": "CAT", "petinfo_parent_owner": "c-1"})",
        R"({"petinfo_guid": "dog-with-cat-portal", "petinfo_type": "DOG", "pet_type": "CAT", "petinfo_parent_owner": "c-1"})",
        R"({"petinfo_guid": "cat-of-another", "petinfo_type": "CAT", "petinfo_parent_owner": "c-2"})",
        R"({"petinfo_guid": "cat", "petinfo_type": "CAT", "petinfo_parent_owner": "c-1"})",
        R"({"petinfo_guid": "no-kind", "petinfo_parent_owner": "c-1"})",
    };
    // Rows are appended in this order, so "portal-cat" comes before "cat" in the CAT result.
    for (const char *row : rows) {
        auto *pet = new PetInfoModeldataLite;
        pet->updateFromJson(TestJson::parse(row), true);
        m_pets.items().append(pet);
    }
    m_otherRow.updateFromJson(TestJson::parse(R"({"petinfo_guid": "g"})"), true);
}

void TestTrainerUtils::participants_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    // "dog-with-cat-portal" counts as a dog: its own kind DOG wins over its CAT portal kind, and
    // it is absent from the CAT row.
    QTest::newRow("DOG") << int(AnimalType::DOG) << QStringList{"dog", "dog-with-cat-portal"};
    // "portal-cat" has no own kind, so its portal kind makes it a cat; "cat-of-another" belongs to
    // c-2 and "no-kind" has neither kind, so both stay out.
    QTest::newRow("CAT: portal kind for an unknown own kind") << int(AnimalType::CAT)
                                                               << QStringList{"portal-cat", "cat"};
    QTest::newRow("HORSE") << int(AnimalType::HORSE) << QStringList();
    // For a human the participant is the client itself, so the result is the client's guid.
    QTest::newRow("HUMAN") << int(AnimalType::HUMAN) << QStringList{"c-1"};
    QTest::newRow("UNKNOWN") << int(AnimalType::UNKNOWN) << QStringList();
    // The int column lets a value outside the named kinds reach the cast in participants().
    QTest::newRow("5") << 5 << QStringList();
}

void TestTrainerUtils::participants()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    TrainerUtils utils;
    QCOMPARE(utils.generateParticipantsList(static_cast<AnimalType::Type>(type), &m_client, &m_pets), expected);
}

void TestTrainerUtils::humanNeedsNoAnimal()
{
    TrainerUtils utils;
    PetInfoList none;
    // A human needs no animal rows: an empty list still yields the client's guid, while DOG yields
    // nothing.
    QCOMPARE(utils.generateParticipantsList(AnimalType::HUMAN, &m_client, &none), QStringList{"c-1"});
    QCOMPARE(utils.generateParticipantsList(AnimalType::DOG, &m_client, &none), QStringList());
}

void TestTrainerUtils::missingArgumentsGiveNothing()
{
    TrainerUtils utils;
    // A null client or a null list gives an empty result even for HUMAN, which otherwise ignores
    // the list.
    QCOMPARE(utils.generateParticipantsList(AnimalType::HUMAN, nullptr, &m_pets), QStringList());
    QCOMPARE(utils.generateParticipantsList(AnimalType::HUMAN, &m_client, nullptr), QStringList());
    QCOMPARE(utils.generateParticipantsList(AnimalType::DOG, nullptr, &m_pets), QStringList());
}

void TestTrainerUtils::toggle_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("absent: appended at the end") << QStringList{"a", "b"} << true << QStringList{"a", "b", "g"};
    // Only the first "g" is removed, so a duplicate leaves one copy behind.
    QTest::newRow("twice: the first one removed") << QStringList{"g", "a", "g"} << true << QStringList{"a", "g"};
    // Guids compare case-sensitively: "G" is not "g", so "g" is appended.
    QTest::newRow("other case is another guid") << QStringList{"G"} << true << QStringList{"G", "g"};
    QTest::newRow("empty list") << QStringList() << true << QStringList{"g"};
    // With a null row, the list comes back as given.
    QTest::newRow("no row: unchanged") << QStringList{"g", "a"} << false << QStringList{"g", "a"};
}

void TestTrainerUtils::toggle()
{
    QFETCH(QStringList, list);
    QFETCH(bool, withRow);
    QFETCH(QStringList, expected);
    TrainerUtils utils;
    // The input list is passed by value and the result is the returned list.
    QCOMPARE(utils.toggleParticipant(list, withRow ? &m_otherRow : nullptr), expected);
}

void TestTrainerUtils::selected()
{
    TrainerUtils utils;
    QVERIFY(utils.isParticipantSelected({"a", "g"}, &m_otherRow));
    // Case-sensitive here too: "G" does not select "g".
    QVERIFY(!utils.isParticipantSelected({"a", "G"}, &m_otherRow));
    QVERIFY(!utils.isParticipantSelected({"g"}, nullptr));
    // Toggling twice puts the guid back at the end.
    const QStringList once = utils.toggleParticipant({"g", "a"}, &m_otherRow);
    // {"g","a"} loses "g" to give {"a"}, and the second toggle appends it again.
    QCOMPARE(utils.toggleParticipant(once, &m_otherRow), (QStringList{"a", "g"}));
}

void TestTrainerUtils::fromQml()
{
    QQmlEngine engine;
    addCommonImportPath(&engine);
    // These names are the ones the QML below reads.
    engine.rootContext()->setContextProperty("client", &m_client);
    engine.rootContext()->setContextProperty("pets", &m_pets);
    engine.rootContext()->setContextProperty("row", &m_otherRow);
    QQmlComponent component(&engine);
    // The component calls the same three methods through the singleton, with JavaScript arrays and
    // null in place of lists and pointers.
    component.setData(R"(import QtQuick 2.15
import OmbrelCommon 1.0
QtObject {
    property var cats: TrainerUtils.generateParticipantsList(AnimalType.CAT, client, pets)
    property var toggled: TrainerUtils.toggleParticipant(["g", "a", "g"], row)
    property bool selected: TrainerUtils.isParticipantSelected(["a", "g"], row)
    property bool noneSelected: TrainerUtils.isParticipantSelected(["g"], null)
})", QUrl("qrc:/trainerutils.qml"));
    QScopedPointer<QObject> object(component.create());
    // create() yields null when the component fails, and the component's errors explain why.
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("cats").toStringList(), (QStringList{"portal-cat", "cat"}));
    // ["g","a","g"] loses its first "g" and gives ["a","g"], as in C++.
    QCOMPARE(object->property("toggled").toStringList(), (QStringList{"a", "g"}));
    QCOMPARE(object->property("selected").toBool(), true);
    QCOMPARE(object->property("noneSelected").toBool(), false);
}

QTEST_MAIN(TestTrainerUtils)
#include "tst_trainerutils.moc"
