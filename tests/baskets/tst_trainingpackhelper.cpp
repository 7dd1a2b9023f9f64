// The training pack helper: its copies of the chosen client and pack, and the options it composes.

#include "baskets/trainingpackhelper.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <QtTest>

#include <memory>

using namespace Ombrel;

// Every test builds its own helpers, so no state carries over between them.
class TestTrainingPackHelper : public QObject
{
    Q_OBJECT

private slots:
    void addOption_data();
    void addOption();
    void sameTitleTwiceAddsTwoRows();
    void selectClientKeepsItsCopy();
    void selectPackCopiesItsItems();
    void delOption();
};

void TestTrainingPackHelper::addOption_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("coef");
    QTest::addColumn<bool>("added");

    // A row is added only with a non-empty title and a coefficient above 0; 0, negative and NaN
    // coefficients are refused.
    QTest::newRow("title and coef 2") << "Longe" << 2.0 << true;
    QTest::newRow("small positive coef") << "Longe" << 0.5 << true;
    QTest::newRow("empty title") << "" << 2.0 << false;
    QTest::newRow("coef 0") << "Longe" << 0.0 << false;
    QTest::newRow("coef -1") << "Longe" << -1.0 << false;
    QTest::newRow("coef NaN") << "Longe" << qQNaN() << false;
}

void TestTrainingPackHelper::addOption()
{
    QFETCH(QString, title);
    QFETCH(double, coef);
    QFETCH(bool, added);

    TrainingPackHelper helper;
    SignalRecorder recorder;
    // Counts the options model's lengthChanged signals: one per added row, none when the row is
    // refused.
    recorder.watch(helper.options(), "lengthChanged");
    helper.addOption(title, 12, coef);
    QCOMPARE(helper.options()->length(), added ? 1 : 0);
    QCOMPARE(recorder.names().size(), added ? 1 : 0);
    if (!added)
        return;
    ParentTrainingPackOptionModeldata *option = helper.optionList().items().first();
    // The new option is parented to the options model.
    QCOMPARE(option->parent(), static_cast<QObject *>(helper.options()));
    QCOMPARE(option->title.oldValue(), title);
    QCOMPARE(option->title.newValue(), title);
    QCOMPARE(option->price.oldValue(), 12.0);
    QCOMPARE(option->price.newValue(), 12.0);
    QCOMPARE(option->coef.newValue(), coef);
    QCOMPARE(option->repeat.oldValue(), false);
    // Loaded and edited values agree: the change form holds the key alone.
    QCOMPARE(TestJson::compact(option->toJson(false)), QStringLiteral(R"({"ptpo_guid":""})"));
}

void TestTrainingPackHelper::sameTitleTwiceAddsTwoRows()
{
    TrainingPackHelper helper;
    helper.addOption("Longe", 12, 2);
    helper.addOption("Longe", 12, 2);
    QCOMPARE(helper.options()->length(), 2);
    // Identical arguments give two distinct option objects; titles are not merged.
    QVERIFY(helper.optionList().items().at(0) != helper.optionList().items().at(1));
}

void TestTrainingPackHelper::selectClientKeepsItsCopy()
{
    TrainingPackHelper helper;
    // Kept to show that later selections refill this same object rather than replacing it.
    ParentInfoModeldataLite *const copy = helper.client();
    ParentInfoModeldataLite first;
    first.updateFromJson(TestJson::parse(R"({"parentinfo_guid": "c-1", "parentinfo_lastname": "DUPONT"})"), true);
    // An edit not yet saved is copied as the loaded value too.
    first.lastname.setNewValue(QStringLiteral("DURAND"));
    ParentInfoModeldataLite second;
    second.updateFromJson(TestJson::parse(R"({"parentinfo_guid": "c-2", "parentinfo_firstname": "Léa"})"), true);

    helper.selectClient(&first);
    QCOMPARE(helper.client()->getGuid(), QStringLiteral("c-1"));
    QCOMPARE(helper.client()->lastname.oldValue(), QStringLiteral("DURAND"));
    helper.selectClient(&second);
    // Null leaves the last copy (c-2) in place.
    helper.selectClient(nullptr);
    QCOMPARE(helper.client(), copy);
    QCOMPARE(helper.client()->getGuid(), QStringLiteral("c-2"));
    QCOMPARE(helper.client()->firstname.oldValue(), QStringLiteral("Léa"));
    // Selecting c-2 does not keep the DUPONT or DURAND left from c-1: the copy holds only c-2's
    // fields.
    QCOMPARE(helper.client()->lastname.oldValue(), QString());
    // The copy is parented to the helper.
    QCOMPARE(helper.client()->parent(), static_cast<QObject *>(&helper));
}

void TestTrainingPackHelper::selectPackCopiesItsItems()
{
    TrainingPackHelper helper;
    TrainingPackModeldata pack;
    pack.updateFromJson(TestJson::parse(R"({"tp_guid": "tp-1", "tp_title": "Dix cours", "tp_price": 200,
        "training_pack_trainings": [{"tpt_guid": "i-1"}, {"tpt_guid": "i-2"}]})"),
                        true);
    // Precondition: the pack parsed both entries of training_pack_trainings.
    QCOMPARE(pack.items.items().length(), 2);
    helper.selectPack(&pack);
    // As with clients, null keeps the previous pack copy.
    helper.selectPack(nullptr);
    QCOMPARE(helper.pack()->getGuid(), QStringLiteral("tp-1"));
    QCOMPARE(helper.pack()->title.oldValue(), QStringLiteral("Dix cours"));
    QCOMPARE(helper.pack()->items.items().length(), 2);
    // The items are new objects, not pointers shared with the source pack.
    QVERIFY(helper.pack()->items.items().at(0) != pack.items.items().at(0));
}

void TestTrainingPackHelper::delOption()
{
    TrainingPackHelper helper;
    TrainingPackHelper other;
    helper.addOption("Longe", 12, 2);
    other.addOption("Longe", 12, 2);
    ParentTrainingPackOptionModeldata *foreign = other.optionList().items().first();
    // An option of another helper, and null, are both ignored: each helper keeps its one row.
    helper.delOption(foreign);
    helper.delOption(nullptr);
    QCOMPARE(helper.options()->length(), 1);
    QCOMPARE(other.options()->length(), 1);

    // QPointer turns null when the option is deleted, which the wait below observes.
    QPointer<ParentTrainingPackOptionModeldata> mine = helper.optionList().items().first();
    SignalRecorder recorder;
    recorder.watch(helper.options(), "lengthChanged");
    helper.delOption(mine);
    QCOMPARE(helper.options()->length(), 0);
    // Exactly one lengthChanged for the removal.
    QCOMPARE(recorder.names(), QStringList{"lengthChanged"});
    // Deleted once back in the event loop.
    QVERIFY(mine);
    // QTRY_VERIFY runs the event loop until the pointer clears or its timeout passes.
    QTRY_VERIFY(mine.isNull());
}

QTEST_MAIN(TestTrainingPackHelper)
#include "tst_trainingpackhelper.moc"
