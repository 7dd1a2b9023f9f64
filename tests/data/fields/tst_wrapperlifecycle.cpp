/*
 * Follows a wrapper through its life. It checks the signals and values that update, unsync, reset
 * and clear leave, and that loading emits oldValueChanged before newValueChanged for every value
 * type. It also checks when an edit counts as a change before any row was loaded, wrappers with no
 * field or with a deleted field, and the typing state that keeps the value the lists read fixed
 * while a box is being edited. applyStep turns short step texts into calls on a StringWrapper, and
 * WrapperLog records value signals and the typing-ended event in order. The file-local isTyping
 * reads the state through the meta-object, as QML would. Text-column tests build StringField and
 * StringWrapper directly, while the per-type tests build fields by class name through
 * FieldTest::makeField.
 */
#include "data/fields/fields.h"
#include "fieldfactory.h"

#include "support/signalrecorder.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

// One step on a text wrapper of the column "col": "load x" (a row holding x; "load" alone: a row
// without the column), "old x" (setOldValue), "edit x" (setNewValue; "edit" alone writes the
// empty text), "type" and "done" (a box begins and ends its typing, through the invokable QML
// calls), or the name of an invokable operation ("reset", "clear", "unsync").
bool applyStep(StringWrapper &wrapper, const QString &step)
{
    // section splits at the first space only: "edit a b" gives the verb "edit" and the value "a
    // b", while "edit" alone gives an empty value.
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString value = step.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("load"))
        wrapper.update(value.isEmpty() ? QJsonObject() : QJsonObject{{"col", value}});
    else if (verb == QLatin1String("old"))
        wrapper.setOldValue(value);
    else if (verb == QLatin1String("edit"))
        wrapper.setNewValue(value);
    else if (verb == QLatin1String("type") || verb == QLatin1String("done"))
        return QMetaObject::invokeMethod(&wrapper, "setTyping", Q_ARG(bool, verb == QLatin1String("type")));
    else
        return QMetaObject::invokeMethod(&wrapper, verb.toLatin1().constData());
    // The direct calls cannot fail to reach the wrapper, so they always count as done.
    return true;
}

// What a wrapper tells, in order: its value signals, and the end of a typing, which it tells by an
// event (the one the rows that lists re-read filter). A typing's beginning tells nothing: it is
// seen by isTyping(), taken before and after each step.
class WrapperLog : public QObject
{
public:
    explicit WrapperLog(WrapperDef *wrapper)
        : m_wrapper(wrapper)
    {
        connect(wrapper, &WrapperDef::oldValueChanged, this, [this] { entries << QStringLiteral("oldValueChanged"); });
        connect(wrapper, &WrapperDef::newValueChanged, this, [this] { entries << QStringLiteral("newValueChanged"); });
        // Filtering the wrapper's own events lets the log see the typing-ended event, and
        // returning false leaves the event to the wrapper.
        wrapper->installEventFilter(this);
    }

    // Runs one step, noting a typing it begins.
    bool apply(const std::function<bool()> &step)
    {
        const bool wasTyping = m_wrapper->isTyping();
        const bool done = step();
        // A typing's start emits nothing, so it is inferred from isTyping turning from false to
        // true across the step.
        if (!wasTyping && m_wrapper->isTyping())
            entries << QStringLiteral("typingBegan");
        return done;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_wrapper && event->type() == WrapperDef::typingEndedEvent())
            entries << (m_wrapper->isTyping() ? QStringLiteral("typingEnded, still typing") : QStringLiteral("typingEnded"));
        return false;
    }

    QStringList entries;

private:
    // The watched wrapper, not owned. apply dereferences it, so the wrapper must still exist
    // whenever a step runs.
    WrapperDef *const m_wrapper;
};

// Reads the typing state through the meta-object, as QML would. It returns false when the call
// fails, so a wrapper without an invokable isTyping reads as not typing.
bool isTyping(WrapperDef &wrapper)
{
    bool typing = false;
    const bool called = QMetaObject::invokeMethod(&wrapper, "isTyping", Q_RETURN_ARG(bool, typing));
    return called && typing;
}

} // namespace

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
    void typingKeepsTheListedValue_data();
    void typingKeepsTheListedValue();
    void everyLoadEndsTheTyping_data();
    void everyLoadEndsTheTyping();
    void wrapperWithoutValuesIsNeverTyped();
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

    // An update sets both values to the row's value, and each value emits only if it actually
    // moves, old before new. For example, old c and new a loading a moves only the old value, so
    // only oldValueChanged fires.
    QTest::newRow("fresh update") << "" << "" << "update" << loadsA << both << "a" << "a";
    QTest::newRow("identical update") << "a" << "a" << "update" << loadsA << QStringList() << "a" << "a";
    QTest::newRow("update drops a pending edit") << "a" << "b" << "update" << loadsA << onlyNew << "a" << "a";
    QTest::newRow("update with a new value and an edit") << "c" << "b" << "update" << loadsA << both << "a" << "a";
    QTest::newRow("update meets the edit") << "c" << "a" << "update" << loadsA << onlyOld << "a" << "a";
    // A missing key and a null member both load the empty default.
    QTest::newRow("update without the key") << "a" << "a" << "update" << nothing << both << "" << "";
    QTest::newRow("update with null") << "a" << "a" << "update" << QJsonObject { { "col", QJsonValue::Null } } << both << ""
                                      << "";
    // unsync empties the old value and keeps the new one, so a wrapper in step becomes changed.
    QTest::newRow("unsync in step") << "abc" << "abc" << "unsync" << nothing << onlyOld << "" << "abc";
    QTest::newRow("unsync default") << "" << "" << "unsync" << nothing << QStringList() << "" << "";
    // reset copies the old value into the new one.
    QTest::newRow("reset after unsync") << "" << "abc" << "reset" << nothing << onlyNew << "" << "";
    QTest::newRow("reset in step") << "a" << "a" << "reset" << nothing << QStringList() << "a" << "a";
    QTest::newRow("reset an edit") << "a" << "b" << "reset" << nothing << onlyNew << "a" << "a";
    QTest::newRow("clear default") << "" << "" << "clear" << nothing << QStringList() << "" << "";
    // clear empties both values, and each emits only if it was not already empty.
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
    // The starting pair is set before the recorder watches, so those signals stay out of the log.
    wrapper.setOldValue(oldBefore);
    wrapper.setNewValue(newBefore);

    SignalRecorder recorder;
    recorder.watch(&wrapper);
    // Only update takes an argument; the other operations get an empty QGenericArgument, which
    // passes nothing. The direct connection makes the call synchronous, so the log is complete
    // when it returns.
    QVERIFY(QMetaObject::invokeMethod(&wrapper, operation.toLatin1().constData(), Qt::DirectConnection,
                                      operation == QLatin1String("update") ? Q_ARG(QJsonObject, json) : QGenericArgument()));
    QCOMPARE(recorder.names(), log);
    QCOMPARE(wrapper.oldValue(), oldAfter);
    QCOMPARE(wrapper.newValue(), newAfter);
    // hasChanged is expected whenever the two values differ, and isDefault whenever the old value
    // is empty.
    QCOMPARE(wrapper.hasChanged(), oldAfter != newAfter);
    QCOMPARE(wrapper.isDefault(), oldAfter.isEmpty());
}

void TestWrapperLifecycle::everyTypeLoadsOldBeforeNew_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("member");

    // Each member is a form the column serialises back unchanged, so toJson must return it
    // exactly; the secret row holds the encoded form.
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
    // Loading the same row again emits nothing, because both values already match it.
    wrapper->update(row);
    QCOMPARE(recorder.names(), QStringList());
    // unsync emits oldValueChanged and reset emits newValueChanged; the reload then restores both
    // in order, which gives two old-then-new pairs.
    wrapper->unsync();
    wrapper->reset();
    wrapper->update(row);
    QCOMPARE(recorder.names(), (QStringList { "oldValueChanged", "newValueChanged", "oldValueChanged", "newValueChanged" }));
    recorder.clear();
    // From a loaded state, clear moves both values back to the type's default, old before new.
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
    // When oldValueChanged fires, newValue still reads empty, so an update sets and announces the
    // old value before it sets the new one.
    QCOMPARE(seen, (QStringList { "old 2024-05-06 new ", "new 2024-05-06" }));
}

void TestWrapperLifecycle::typedSettersTouchOneValue()
{
    IntegerField field(QStringLiteral("col"), DataFlag::PR_KEY, QString(), QString(), nullptr);
    IntegerWrapper wrapper(&field, nullptr);
    SignalRecorder recorder;
    recorder.watch(&wrapper);
    // setNewValue reports whether the value moved: true for the first 3, false when the same 3 is
    // written again.
    QVERIFY(wrapper.setNewValue(3));
    QVERIFY(!wrapper.setNewValue(3));
    QVERIFY(wrapper.isDefault()); // the old value alone decides
    QVERIFY(wrapper.hasChanged());
    // setOldValue touches only the old value and emits only its own signal; matching the new value
    // ends the change.
    QVERIFY(wrapper.setOldValue(3));
    QVERIFY(!wrapper.hasChanged());
    QCOMPARE(recorder.names(), (QStringList { "newValueChanged", "oldValueChanged" }));
    // The wrapper reports the field's flag and name, and its field property points at that same
    // field.
    QCOMPARE(wrapper.fieldFlag(), DataFlag::PR_KEY);
    QCOMPARE(wrapper.fieldName(), QStringLiteral("col"));
    QCOMPARE(wrapper.property("field").value<FieldDef *>(), &field);
}

// Steps on a text wrapper (applyStep). The old value of a column no row has given is only the type's default, so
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
    // A row without the column still counts as loaded, so its empty default is a real old value.
    QTest::newRow("loaded without the column, edited to the default") << QStringList{"load", "edit"} << true << false;
    // setOldValue counts as a load.
    QTest::newRow("old value set, edited to it") << QStringList{"old a", "edit a"} << true << false;
    // A load after an edit replaces the edit.
    QTest::newRow("edited, then loaded") << QStringList{"edit", "load a"} << true << false;
    // reset drops the edit without marking the wrapper as loaded.
    QTest::newRow("edited, then reset") << QStringList{"edit", "reset"} << false << false;
    // clear makes the wrapper unloaded again, so an edit to the default counts as a change.
    QTest::newRow("loaded, cleared, edited to the default") << QStringList{"load a", "clear", "edit"} << false << true;
    // unsync on a fresh wrapper does not load it, so an edit to the default is still a change.
    QTest::newRow("unsynced, edited to the default") << QStringList{"unsync", "edit"} << false << true;
    // After unsync the wrapper stays loaded, but its old value is empty, so writing the former
    // value a differs from it.
    QTest::newRow("loaded, unsynced, edited") << QStringList{"load a", "unsync", "edit a"} << true << true;
}

void TestWrapperLifecycle::editOfAColumnNeverLoaded()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, loaded);
    QFETCH(bool, changed);

    StringField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    StringWrapper wrapper(&field, nullptr);
    for (const QString &step : qAsConst(steps))
        QVERIFY2(applyStep(wrapper, step), qPrintable(step));
    QCOMPARE(wrapper.wasLoaded(), loaded);
    QCOMPARE(wrapper.hasChanged(), changed);
}

void TestWrapperLifecycle::wrapperWithoutField()
{
    // With no field, the name is empty and the flag is NORMAL; update then reads the row member
    // whose key is the empty name, as the x loaded here shows.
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
    // After the delete, field() returns null and the name is empty, so the update finds no member
    // to load and the wrapper stays default.
    delete field;
    QVERIFY(!wrapper->field());
    QVERIFY(wrapper->fieldName().isEmpty());
    wrapper->update(QJsonObject { { "col", "x" } });
    QVERIFY(wrapper->isDefault());
}

// Steps on a text wrapper loaded with "a" (applyStep). While the box types, the lists read the value
// the column had when the typing began; the box's end, or a load or a reset of the column, ends
// the typing after the values it changes, and the lists read the new value again.
void TestWrapperLifecycle::typingKeepsTheListedValue_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<bool>("typing");

    const QString began = QStringLiteral("typingBegan");
    const QString ended = QStringLiteral("typingEnded");
    const QString edited = QStringLiteral("newValueChanged");
    const QString loaded = QStringLiteral("oldValueChanged");

    // A second type while already typing begins nothing new, and listedValue stays at a, the value
    // when the typing began.
    QTest::newRow("typed, key by key") << QStringList{"type", "edit 9", "type", "edit 90"}
                                       << QStringList{began, edited, edited} << "a" << "90" << true;
    QTest::newRow("typed, then left") << QStringList{"type", "edit 9", "edit 90", "done"}
                                      << QStringList{began, edited, edited, ended} << "90" << "90" << false;
    // The second done finds no typing and sends no further event.
    QTest::newRow("left twice") << QStringList{"type", "edit 9", "done", "done"} << QStringList{began, edited, ended}
                                << "9" << "9" << false;
    QTest::newRow("an edit before the typing is where it starts")
        << QStringList{"edit z", "type", "edit zy"} << QStringList{edited, began, edited} << "z" << "zy" << true;
    QTest::newRow("typed back to the value it began with")
        << QStringList{"type", "edit b", "edit a"} << QStringList{began, edited, edited} << "a" << "a" << true;
    QTest::newRow("a load drops the typed value and ends the typing")
        << QStringList{"type", "edit 9", "load c"} << QStringList{began, edited, loaded, edited, ended} << "c" << "c"
        << false;
    QTest::newRow("a load of the same row still ends it")
        << QStringList{"type", "load a"} << QStringList{began, ended} << "a" << "a" << false;
    QTest::newRow("the server's answer holds the typed value")
        << QStringList{"type", "edit 90", "load 90"} << QStringList{began, edited, loaded, ended} << "90" << "90"
        << false;
    QTest::newRow("a reset ends it") << QStringList{"type", "edit 9", "reset"}
                                     << QStringList{began, edited, edited, ended} << "a" << "a" << false;
    QTest::newRow("a loaded value ends it") << QStringList{"type", "edit 9", "old 9"}
                                            << QStringList{began, edited, loaded, ended} << "9" << "9" << false;
    QTest::newRow("unsync ends it") << QStringList{"type", "edit 9", "unsync"}
                                    << QStringList{began, edited, loaded, ended} << "9" << "9" << false;
    QTest::newRow("clear ends it") << QStringList{"type", "edit 9", "clear"}
                                   << QStringList{began, edited, loaded, edited, ended} << "" << "" << false;
    QTest::newRow("typing again after a load starts from it")
        << QStringList{"type", "edit 9", "load c", "type", "edit cd"}
        << QStringList{began, edited, loaded, edited, ended, began, edited} << "c" << "cd" << true;
    QTest::newRow("no typing: the lists read every edit") << QStringList{"edit 9", "edit 90"}
                                                          << QStringList{edited, edited} << "90" << "90" << false;
}

void TestWrapperLifecycle::typingKeepsTheListedValue()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, log);
    QFETCH(QString, listed);
    QFETCH(QString, newValue);
    QFETCH(bool, typing);

    StringField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    StringWrapper wrapper(&field, nullptr);
    // The row is loaded before the log is attached, so its signals are not recorded.
    wrapper.update(QJsonObject{{"col", "a"}});
    WrapperLog seen(&wrapper);
    for (const QString &step : qAsConst(steps))
        QVERIFY2(seen.apply([&] { return applyStep(wrapper, step); }), qPrintable(step));
    QCOMPARE(seen.entries, log);
    // listedValue is what the lists read: the value from when the typing began while typing, and
    // newValue otherwise.
    QCOMPARE(wrapper.listedValue(), listed);
    QCOMPARE(wrapper.newValue(), newValue);
    QCOMPARE(wrapper.isTyping(), typing);
    QCOMPARE(isTyping(wrapper), typing);
}

// Every value type: the typing keeps the value it began with for the lists, and a row loaded over
// it ends the typing after both values.
void TestWrapperLifecycle::everyLoadEndsTheTyping_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("member");
    QTest::addColumn<QVariant>("typed");

    QTest::newRow("integer") << "IntegerField" << QJsonValue(4) << QVariant(90);
    QTest::newRow("weight") << "WeightField" << QJsonValue(4.5) << QVariant(90.0);
    QTest::newRow("date") << "DateField" << QJsonValue("2024-05-06") << QVariant("2025-01-01");
    QTest::newRow("text") << "StringField" << QJsonValue("Bain") << QVariant("Zen");
    QTest::newRow("array") << "ArrayField" << QJsonValue(QJsonArray { 1 }) << QVariant(QJsonArray { 2 });
}

void TestWrapperLifecycle::everyLoadEndsTheTyping()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, member);
    QFETCH(QVariant, typed);

    std::unique_ptr<FieldDef> field(FieldTest::makeField(className, QStringLiteral("col")));
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    const QJsonObject row { { "col", member } };
    wrapper->update(row);
    // The new value as its property reads it after the load, kept to compare with after the
    // reload.
    const QVariant loaded = wrapper->property("newValue");
    // setTyping reports whether the state moved: true the first time, false when the wrapper is
    // already typing.
    QVERIFY(wrapper->setTyping(true));
    QVERIFY(!wrapper->setTyping(true));
    QVERIFY(wrapper->setProperty("newValue", typed));
    QVERIFY(wrapper->hasChanged());
    QVERIFY(wrapper->isTyping());
    WrapperLog seen(wrapper.get());
    wrapper->update(row);
    // The same row leaves the old value as it is, so only newValueChanged fires as the typed value
    // is dropped, and the typing ends after it.
    QCOMPARE(seen.entries, (QStringList { "newValueChanged", "typingEnded" }));
    QVERIFY(!wrapper->isTyping());
    // Ending a typing that has already ended moves nothing and sends no second event.
    QVERIFY(!wrapper->setTyping(false));
    QCOMPARE(seen.entries.size(), 2);
    QCOMPARE(wrapper->property("newValue"), loaded);
}

void TestWrapperLifecycle::wrapperWithoutValuesIsNeverTyped()
{
    // A minimal wrapper that gives every value operation an empty body and keeps no values of its
    // own.
    class Bare : public WrapperDef
    {
    public:
        using WrapperDef::WrapperDef;
        DataFlag::Type fieldFlag() const override { return DataFlag::NORMAL; }
        const QString &fieldName() const override { return m_name; }
        void update(const QJsonObject &) override {}
        QJsonValue toJson() const override { return QJsonValue(); }
        bool hasChanged() const override { return false; }
        bool isDefault() const override { return true; }
        void unsync() override {}
        void reset() override {}
        void clear() override {}
        FieldDef *field() const override { return nullptr; }

    private:
        // fieldName returns a reference, so the empty name lives in a member and not in a
        // temporary.
        QString m_name;
    } bare(nullptr);
    SignalRecorder recorder;
    recorder.watch(&bare);
    WrapperLog seen(&bare);
    // For this wrapper, typing is refused by a direct call and through the meta-object alike,
    // reads as off either way, and produces no value signal and no typing-ended event.
    QVERIFY(!bare.setTyping(true));
    bool changed = true;
    QVERIFY(QMetaObject::invokeMethod(&bare, "setTyping", Q_RETURN_ARG(bool, changed), Q_ARG(bool, true)));
    QVERIFY(!changed);
    QVERIFY(!bare.isTyping());
    QVERIFY(!isTyping(bare));
    QVERIFY(!bare.setTyping(false));
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(seen.entries.isEmpty());
}

QTEST_GUILESS_MAIN(TestWrapperLifecycle)
#include "tst_wrapperlifecycle.moc"
