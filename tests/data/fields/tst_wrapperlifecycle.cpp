#include "data/fields/fields.h"
#include "fieldfactory.h"

#include "support/signalrecorder.h"

#include <QtTest>

#include <memory>

using namespace Ombrel;

class TestWrapperLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void signalLog_data();
    void signalLog();
    void everyTypeLoadsOldBeforeNew_data();
    void everyTypeLoadsOldBeforeNew();
    void oldValueSlotSeesThePreviousNewValue();
    void typedSettersTouchOneValue();
    void editOfAColumnNeverLoaded_data();
    void editOfAColumnNeverLoaded();
    void wrapperWithoutField();
    void wrapperOutlivingItsField();
};

// Starting from a given old/new pair of texts, one operation; the recorder shows which signals
// fired and in what order.
void TestWrapperLifecycle::signalLog_data()
{
    QTest::addColumn<QString>("oldBefore");
    QTest::addColumn<QString>("newBefore");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("oldAfter");
    QTest::addColumn<QString>("newAfter");

    const QJsonObject loadsA { { "col", "a" } };
    const QJsonObject nothing;
    const QStringList both { "oldValueChanged", "newValueChanged" };
    const QStringList onlyOld { "oldValueChanged" };
    const QStringList onlyNew { "newValueChanged" };

    QTest::newRow("fresh update") << "" << "" << "update" << loadsA << both << "a" << "a";
    QTest::newRow("identical update") << "a" << "a" << "update" << loadsA << QStringList() << "a" << "a";
    QTest::newRow("update drops a pending edit") << "a" << "b" << "update" << loadsA << onlyNew << "a" << "a";
    QTest::newRow("update with a new value and an edit") << "c" << "b" << "update" << loadsA << both << "a" << "a";
    QTest::newRow("update meets the edit") << "c" << "a" << "update" << loadsA << onlyOld << "a" << "a";
    QTest::newRow("update without the key") << "a" << "a" << "update" << nothing << both << "" << "";
    QTest::newRow("update with null") << "a" << "a" << "update" << QJsonObject { { "col", QJsonValue::Null } } << both << ""
                                      << "";
    QTest::newRow("unsync in step") << "abc" << "abc" << "unsync" << nothing << onlyOld << "" << "abc";
    QTest::newRow("unsync default") << "" << "" << "unsync" << nothing << QStringList() << "" << "";
    QTest::newRow("reset after unsync") << "" << "abc" << "reset" << nothing << onlyNew << "" << "";
    QTest::newRow("reset in step") << "a" << "a" << "reset" << nothing << QStringList() << "a" << "a";
    QTest::newRow("reset an edit") << "a" << "b" << "reset" << nothing << onlyNew << "a" << "a";
    QTest::newRow("clear default") << "" << "" << "clear" << nothing << QStringList() << "" << "";
    QTest::newRow("clear edited") << "a" << "b" << "clear" << nothing << both << "" << "";
    QTest::newRow("clear in step") << "a" << "a" << "clear" << nothing << both << "" << "";
    QTest::newRow("clear unsynced") << "" << "b" << "clear" << nothing << onlyNew << "" << "";
}

void TestWrapperLifecycle::signalLog()
{
    QFETCH(QString, oldBefore);
    QFETCH(QString, newBefore);
    QFETCH(QString, operation);
    QFETCH(QJsonObject, json);
    QFETCH(QStringList, log);
    QFETCH(QString, oldAfter);
    QFETCH(QString, newAfter);

    StringField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    StringWrapper wrapper(&field, nullptr);
    wrapper.setOldValue(oldBefore);
    wrapper.setNewValue(newBefore);

    SignalRecorder recorder;
    recorder.watch(&wrapper);
    QVERIFY(QMetaObject::invokeMethod(&wrapper, operation.toLatin1().constData(), Qt::DirectConnection,
                                      operation == QLatin1String("update") ? Q_ARG(QJsonObject, json) : QGenericArgument()));
    QCOMPARE(recorder.names(), log);
    QCOMPARE(wrapper.oldValue(), oldAfter);
    QCOMPARE(wrapper.newValue(), newAfter);
    QCOMPARE(wrapper.hasChanged(), oldAfter != newAfter);
    QCOMPARE(wrapper.isDefault(), oldAfter.isEmpty());
}

void TestWrapperLifecycle::everyTypeLoadsOldBeforeNew_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("member");

    QTest::newRow("secret") << "SecretField" << QJsonValue(encodeSecret(QStringLiteral("s3cret")));
    QTest::newRow("boolean") << "BooleanField" << QJsonValue(true);
    QTest::newRow("integer") << "IntegerField" << QJsonValue(4);
    QTest::newRow("weight") << "WeightField" << QJsonValue(4.5);
    QTest::newRow("date") << "DateField" << QJsonValue("2024-05-06");
    QTest::newRow("time") << "TimeField" << QJsonValue("08:30");
    QTest::newRow("date-time") << "DateTimeField" << QJsonValue("2024-03-31 02:30:00");
    QTest::newRow("duration") << "DurationField" << QJsonValue("1 W");
    QTest::newRow("notification") << "NotifPrefField" << QJsonValue("1 W");
    QTest::newRow("array") << "ArrayField" << QJsonValue(QJsonArray { 1 });
    QTest::newRow("object") << "ObjectField" << QJsonValue(QJsonObject { { "a", 1 } });
}

void TestWrapperLifecycle::everyTypeLoadsOldBeforeNew()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, member);

    std::unique_ptr<FieldDef> field(FieldTest::makeField(className, QStringLiteral("col")));
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    SignalRecorder recorder;
    recorder.watch(wrapper.get());
    const QJsonObject row { { "col", member } };

    wrapper->update(row);
    QCOMPARE(recorder.names(), (QStringList { "oldValueChanged", "newValueChanged" }));
    QCOMPARE(wrapper->toJson(), member);
    recorder.clear();
    wrapper->update(row);
    QCOMPARE(recorder.names(), QStringList());
    wrapper->unsync();
    wrapper->reset();
    wrapper->update(row);
    QCOMPARE(recorder.names(), (QStringList { "oldValueChanged", "newValueChanged", "oldValueChanged", "newValueChanged" }));
    recorder.clear();
    wrapper->clear();
    QCOMPARE(recorder.names(), (QStringList { "oldValueChanged", "newValueChanged" }));
    QVERIFY(wrapper->isDefault());
}

void TestWrapperLifecycle::oldValueSlotSeesThePreviousNewValue()
{
    DateField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    DateWrapper wrapper(&field, nullptr);
    QStringList seen;
    connect(&wrapper, &WrapperDef::oldValueChanged, this, [&] {
        seen << QStringLiteral("old ") + wrapper.property("oldValue").toString() + QStringLiteral(" new ")
                + wrapper.property("newValue").toString();
    });
    connect(&wrapper, &WrapperDef::newValueChanged, this, [&] {
        seen << QStringLiteral("new ") + wrapper.property("newValue").toString();
    });
    wrapper.update(QJsonObject { { "col", "2024-05-06" } });
    QCOMPARE(seen, (QStringList { "old 2024-05-06 new ", "new 2024-05-06" }));
}

void TestWrapperLifecycle::typedSettersTouchOneValue()
{
    IntegerField field(QStringLiteral("col"), DataFlag::PR_KEY, QString(), QString(), nullptr);
    IntegerWrapper wrapper(&field, nullptr);
    SignalRecorder recorder;
    recorder.watch(&wrapper);
    QVERIFY(wrapper.setNewValue(3));
    QVERIFY(!wrapper.setNewValue(3));
    QVERIFY(wrapper.isDefault()); // the old value alone decides
    QVERIFY(wrapper.hasChanged());
    QVERIFY(wrapper.setOldValue(3));
    QVERIFY(!wrapper.hasChanged());
    QCOMPARE(recorder.names(), (QStringList { "newValueChanged", "oldValueChanged" }));
    QCOMPARE(wrapper.fieldFlag(), DataFlag::PR_KEY);
    QCOMPARE(wrapper.fieldName(), QStringLiteral("col"));
    QCOMPARE(wrapper.property("field").value<FieldDef *>(), &field);
}

// Steps on a text wrapper: "load x" (a row holding x; "load" alone: a row without the column),
// "old x" (setOldValue), "edit x" (setNewValue; "edit" alone writes the empty text), "reset",
// "clear", "unsync". The old value of a column no row has given is only the type's default, so
// any edit of it is a change; once loaded, only a difference is.
void TestWrapperLifecycle::editOfAColumnNeverLoaded_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("changed");

    QTest::newRow("fresh") << QStringList() << false << false;
    QTest::newRow("fresh, edited to the default") << QStringList{"edit"} << false << true;
    QTest::newRow("fresh, edited") << QStringList{"edit a"} << false << true;
    QTest::newRow("fresh, edited twice back to the default") << QStringList{"edit a", "edit"} << false << true;
    QTest::newRow("loaded, edited back") << QStringList{"load a", "edit b", "edit a"} << true << false;
    QTest::newRow("loaded without the column, edited to the default") << QStringList{"load", "edit"} << true << false;
    QTest::newRow("old value set, edited to it") << QStringList{"old a", "edit a"} << true << false;
    QTest::newRow("edited, then loaded") << QStringList{"edit", "load a"} << true << false;
    QTest::newRow("edited, then reset") << QStringList{"edit", "reset"} << false << false;
    QTest::newRow("loaded, cleared, edited to the default") << QStringList{"load a", "clear", "edit"} << false << true;
    QTest::newRow("unsynced, edited to the default") << QStringList{"unsync", "edit"} << false << true;
    QTest::newRow("loaded, unsynced, edited") << QStringList{"load a", "unsync", "edit a"} << true << true;
}

void TestWrapperLifecycle::editOfAColumnNeverLoaded()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, loaded);
    QFETCH(bool, changed);

    StringField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    StringWrapper wrapper(&field, nullptr);
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString value = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("load"))
            wrapper.update(value.isEmpty() ? QJsonObject() : QJsonObject{{"col", value}});
        else if (verb == QLatin1String("old"))
            wrapper.setOldValue(value);
        else if (verb == QLatin1String("edit"))
            wrapper.setNewValue(value);
        else
            QVERIFY(QMetaObject::invokeMethod(&wrapper, verb.toLatin1().constData()));
    }
    QCOMPARE(wrapper.wasLoaded(), loaded);
    QCOMPARE(wrapper.hasChanged(), changed);
}

void TestWrapperLifecycle::wrapperWithoutField()
{
    StringWrapper wrapper(nullptr, nullptr);
    QVERIFY(wrapper.fieldName().isEmpty());
    QCOMPARE(wrapper.fieldFlag(), DataFlag::NORMAL);
    wrapper.update(QJsonObject { { "", "x" } });
    QCOMPARE(wrapper.oldValue(), QStringLiteral("x"));
}

void TestWrapperLifecycle::wrapperOutlivingItsField()
{
    auto *field = new StringField(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    delete field;
    QVERIFY(!wrapper->field());
    QVERIFY(wrapper->fieldName().isEmpty());
    wrapper->update(QJsonObject { { "col", "x" } });
    QVERIFY(wrapper->isDefault());
}

QTEST_GUILESS_MAIN(TestWrapperLifecycle)
#include "tst_wrapperlifecycle.moc"
