/*
 * Checks, one data row per holder class, that each enum holder's meta-object has exactly one
 * enumerator of the same shape: named Type, unscoped, not a flag, with a fixed key count. The key
 * at index 0 must carry the value -1, and the last key must have the name and value given in its
 * row. holders_data builds the rows from each class's staticMetaObject and names each row after
 * the class. holders fetches a row and reads the enumerator through QMetaEnum. Adding or removing
 * a key in any holder changes its count or its last key, so that row fails until the table is
 * updated.
 */
#include "client/clientenums.h"
#include "core/enums.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/serviceenums.h"
#include "data/schema/schemaenums.h"
#include "planning/planningenums.h"

#include <QtTest>

// Lets QTest keep a meta-object pointer in a data column; addColumn<const QMetaObject *> needs
// this declaration.
Q_DECLARE_METATYPE(const QMetaObject *)

// Every holder an enumeration column uses: one unscoped `Type`, the "no value" key first at -1,
// and exactly the number of keys the columns' data carries.
class TestEnumHolders : public QObject
{
    Q_OBJECT

private slots:
    void holders_data();
    void holders();
};

void TestEnumHolders::holders_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<QByteArray>("firstKey");
    QTest::addColumn<QByteArray>("lastKey");
    QTest::addColumn<int>("lastValue");
    // Appends one row named after the class. For example, (Gender, 3, "UNKNOWN", "FEMALE", 1)
    // means three keys, UNKNOWN at index 0 and FEMALE at index 2 with value 1.
    const auto row = [](const QMetaObject *meta, int count, const char *first, const char *last, int lastValue) {
        QTest::newRow(meta->className()) << meta << count << QByteArray(first) << QByteArray(last) << lastValue;
    };
    row(&AddressType::staticMetaObject, 7, "UNKNOWN", "VET_CLINIC", 5);
    row(&AnimalType::staticMetaObject, 6, "UNKNOWN", "HUMAN", 4);
    row(&Application::staticMetaObject, 8, "UNKNOWN", "NB", 6);
    row(&AttachementType::staticMetaObject, 13, "UNKNOWN", "LAST", 11);
    row(&BookingType::staticMetaObject, 4, "UNKNOWN", "HALF", 2);
    // Count and last value are checked separately because values need not run one by one from -1:
    // here 514 keys end at value 516, not 512.
    row(&CommandType::staticMetaObject, 514, "UNKNOWN", "MAX", 516);
    row(&ContactType::staticMetaObject, 4, "UNKNOWN", "DENTIST", 2);
    row(&Country::staticMetaObject, 38, "UNKNOWN", "NEW_CALEDONIA", 36);
    row(&DocCategory::staticMetaObject, 10, "UNKNOWN", "CUSTOM", 8);
    // Not every holder's first key is UNKNOWN; what all rows share is the value -1 at index 0.
    row(&ErrorCode::staticMetaObject, 13, "NONE", "NOTHING_TO_DO", 11);
    row(&EventAction::staticMetaObject, 4, "UNKNOWN", "REMOVE", 2);
    row(&FileType::staticMetaObject, 20, "UNKNOWN", "TRAINER_CONTRACT_SIGNATURE", 18);
    row(&FrameType::staticMetaObject, 4, "UNKNOWN", "EVENT", 2);
    row(&Gender::staticMetaObject, 3, "UNKNOWN", "FEMALE", 1);
    row(&Gift::staticMetaObject, 6, "UNKNOWN", "MISC", 4);
    row(&MangoPayJobType::staticMetaObject, 10, "UNKNOWN", "APPROVE_PREPAID_TRAINER_PACK", 8);
    row(&Module::staticMetaObject, 6, "UNKNOWN", "GROOMER", 4);
    row(&OnlinePayStatus::staticMetaObject, 21, "UNKNOWN", "FAILURE_RESA_ERROR", 19);
    row(&OrderStates::staticMetaObject, 6, "UNKNOWN", "CANCELED", 4);
    row(&Origin::staticMetaObject, 7, "UNKNOWN", "YELLOW_PAGES", 5);
    // The last value here is nowhere near its index, so the row gives it outright rather than
    // deriving it from the count.
    row(&AgendaPalette::staticMetaObject, 14, "UNDEFINED", "COLOR_12", 16604687);
    row(&ParticipantState::staticMetaObject, 3, "UNKNOWN", "PRESENT", 1);
    row(&Payment::staticMetaObject, 8, "UNKNOWN", "OTHER", 6);
    row(&Protocol::staticMetaObject, 3, "UNKNOWN", "V2", 1);
    row(&ServerMode::staticMetaObject, 3, "UNDETECTED", "LEGACY", 1);
    row(&ServiceCategory::staticMetaObject, 7, "UNKNOWN", "OTHER", 5);
    row(&SessionType::staticMetaObject, 4, "UNKNOWN", "AGENT", 2);
    row(&SignatureState::staticMetaObject, 5, "UNKNOWN", "SIGNED", 3);
    row(&TableExportFormat::staticMetaObject, 4, "UNKNOWN", "XLSX", 2);
    row(&TriState::staticMetaObject, 3, "UNKNOWN", "YES", 1);
    row(&Unit::staticMetaObject, 3, "UNKNOWN", "PERCENT", 1);
    row(&Weekday::staticMetaObject, 8, "UNKNOWN", "SUNDAY", 6);
}

void TestEnumHolders::holders()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(int, keyCount);
    QFETCH(QByteArray, firstKey);
    QFETCH(QByteArray, lastKey);
    QFETCH(int, lastValue);

    // A qualified class name holds "::", which is the case for holders declared inside a namespace
    // or another class; only top-level holders pass.
    QVERIFY(!QByteArray(meta->className()).contains("::"));
    QCOMPARE(meta->enumeratorCount(), 1);
    const QMetaEnum type = meta->enumerator(0);
    QCOMPARE(type.name(), "Type");
    QVERIFY(!type.isFlag());
    // Being unscoped keeps the keys reachable as Holder::KEY, the form the formatting tests use,
    // such as Gender::MALE.
    QVERIFY(!type.isScoped());
    QCOMPARE(type.keyCount(), keyCount);
    QCOMPARE(QByteArray(type.key(0)), firstKey);
    QCOMPARE(type.value(0), -1);
    // The last key sits at index keyCount - 1, so a wrong count also shows up here as a wrong name
    // or value.
    QCOMPARE(QByteArray(type.key(keyCount - 1)), lastKey);
    QCOMPARE(type.value(keyCount - 1), lastValue);
}

// Runs without a GUI application object, since only meta-object data is read.
QTEST_GUILESS_MAIN(TestEnumHolders)
#include "tst_enumholders.moc"
