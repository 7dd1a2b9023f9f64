/*
 * Drives field wrappers from a QML component to check what bindings see. The wrappers are handed
 * to the engine as context properties, read through their field, table and value properties, and
 * written through newValue. Writes convert to the field's type: an impossible day reads back
 * empty, and a date-time written to a date column keeps only its date. A property bound to
 * newValue follows each write through the change signal.
 */
#include "data/fields/fields.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace Ombrel;

// What QML sees of definitions and wrappers: typed values, their writes and the notifications
// bindings hang on.
class TestFieldsQml : public QObject
{
    Q_OBJECT

private slots:
    void readsAndWritesFromQml();
};

void TestFieldsQml::readsAndWritesFromQml()
{
    // The table is declared first, so it outlives the wrappers and the engine; it owns the three
    // fields.
    TableDef table(QStringLiteral("resa"), QStringLiteral("R\u00e9servations"), false, nullptr);
    auto *start = new DateTimeField(QStringLiteral("resa_start"), DataFlag::MANDTY, QStringLiteral("D\u00e9but"), QString(), &table);
    auto *day = new DateField(QStringLiteral("resa_day"), DataFlag::NORMAL, QString(), QString(), &table);
    auto *delay = new DurationField(QStringLiteral("resa_delay"), DataFlag::NORMAL, QString(), QString(), &table);
    std::unique_ptr<WrapperDef> startValue(start->createWrapper(nullptr));
    std::unique_ptr<WrapperDef> dayValue(day->createWrapper(nullptr));
    std::unique_ptr<WrapperDef> delayValue(delay->createWrapper(nullptr));
    // update loads a row into each wrapper before QML runs, so oldValue already holds the stored
    // start and the three-day delay.
    startValue->update(QJsonObject { { "resa_start", "2024-03-31 02:30:00" } });
    delayValue->update(QJsonObject { { "resa_delay", "3 D" } });

    // The engine is declared after the wrappers and destroyed before them, and root is declared
    // after the engine. So no QML object outlives a context property it reads.
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("startValue"), startValue.get());
    engine.rootContext()->setContextProperty(QStringLiteral("dayValue"), dayValue.get());
    engine.rootContext()->setContextProperty(QStringLiteral("delayValue"), delayValue.get());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        QtObject {
            property string startText: startValue.newValue
            property string typeLine: startValue.field.typeLine.join("/")
            property string tableName: startValue.field.table.name
            property int flag: startValue.field.flag
            property int delayAmount: delayValue.oldValue.amount
            property bool rewroteUnchanged
            property string dayRead
            property string dayBound: dayValue.newValue
            Component.onCompleted: {
                startValue.newValue = "2024-03-31 02:30:00";
                rewroteUnchanged = !startValue.hasChanged();
                dayValue.newValue = "2024-02-30";
                dayRead = dayValue.newValue;
                dayValue.newValue = "2024-03-01 10:00:00";
            }
        }
    )",
                      QUrl());
    // Component.onCompleted runs inside create(), so every write is finished before the checks
    // below read the root.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("startText").toString(), QStringLiteral("2024-03-31 02:30:00"));
    QCOMPARE(root->property("typeLine").toString(), QStringLiteral("DateTime"));
    QCOMPARE(root->property("tableName").toString(), QStringLiteral("resa"));
    QCOMPARE(root->property("flag").toInt(), int(DataFlag::MANDTY));
    QCOMPARE(root->property("delayAmount").toInt(), 3);
    // Writing back the value already loaded leaves hasChanged false.
    QVERIFY(root->property("rewroteUnchanged").toBool());
    // The write of a day that does not exist leaves newValue reading empty. The later date-time
    // write is cut to its date, and dayBound follows it through the notification.
    QCOMPARE(root->property("dayRead").toString(), QString());
    QCOMPARE(root->property("dayBound").toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(dayValue->toJson(), QJsonValue("2024-03-01"));

    // QML never takes ownership of C++-made definitions and wrappers.
    QCOMPARE(QQmlEngine::objectOwnership(startValue.get()), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(start), QQmlEngine::CppOwnership);
}

QTEST_GUILESS_MAIN(TestFieldsQml)
#include "tst_fieldsqml.moc"
