/*
 * Checks Duration, a unit with an integer amount, and NotificationPref, which derives from it. It
 * covers the "amount unit" text form in both directions, which strings are refused, the two
 * special states and their different defaults, and validity. It also covers moving a QDateTime
 * forwards and backwards, counts too large for a date, and the Q_GADGET properties that expose
 * amount and type. Rows carry Duration values and DurationUnit::Type, so both must be known to
 * Qt's meta-type system for addColumn and QFETCH to work.
 */
#include "core/duration.h"

#include <QMetaProperty>
#include <QtTest>

using namespace Ombrel;


class TestDuration : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void toString_data();
    void toString();
    void everyUnitRoundTrips();
    void defaultsDiffer();
    void isValid_data();
    void isValid();
    void arithmetic_data();
    void arithmetic();
    void orNullSkipsTheSpecialStates();
    void unrepresentableCountsGiveInvalid();
    void gadgetProperties();
};

// The accepted form is an optionally signed int, exactly one blank, then a single case-sensitive
// letter: s, m, h, D, W, M or Y. The word default, in lower case, gives DEFAULT with amount -1.
// Every other string, disabled included, parses to UNDEFINED with amount -1.
void TestDuration::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DurationUnit::Type>("type");
    QTest::addColumn<int>("amount");

    QTest::newRow("seconds") << "5 s" << DurationUnit::SECONDS << 5;
    QTest::newRow("negative months") << "-2 M" << DurationUnit::MONTHS << -2;
    QTest::newRow("explicit plus") << "+7 D" << DurationUnit::DAYS << 7;
    QTest::newRow("minutes lower m") << "15 m" << DurationUnit::MINUTES << 15;
    QTest::newRow("hours") << "12 h" << DurationUnit::HOURS << 12;
    QTest::newRow("weeks") << "2 W" << DurationUnit::WEEKS << 2;
    QTest::newRow("years") << "1 Y" << DurationUnit::YEARS << 1;
    QTest::newRow("zero") << "0 s" << DurationUnit::SECONDS << 0;
    QTest::newRow("default") << "default" << DurationUnit::DEFAULT << -1;

    // Each refused text expects UNDEFINED and -1, so a failed parse leaves no partial amount
    // behind.
    const auto rejected = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << DurationUnit::UNDEFINED << -1;
    };
    rejected("empty", QString());
    rejected("disabled", QStringLiteral("disabled"));
    rejected("no blank", QStringLiteral("5s"));
    rejected("no integer", QStringLiteral("x s"));
    rejected("long unit", QStringLiteral("5 sec"));
    rejected("leading blank", QStringLiteral(" 5 s"));
    rejected("two blanks", QStringLiteral("5  s"));
    rejected("capitalised default", QStringLiteral("Default"));
    rejected("nothing after the blank", QStringLiteral("5 "));
    rejected("unknown unit", QStringLiteral("5 x"));
    // Days take a capital D, so lower-case d is no unit, while m and M are two different units,
    // minutes and months.
    rejected("unit d in lower case", QStringLiteral("5 d"));
    rejected("decimal amount", QStringLiteral("1.5 h"));
    // 3000000000 exceeds the int range and must be refused rather than wrapped.
    rejected("amount beyond int", QStringLiteral("3000000000 s"));
    rejected("only a blank", QStringLiteral(" "));
}

void TestDuration::fromString()
{
    QFETCH(QString, text);
    QFETCH(DurationUnit::Type, type);
    QFETCH(int, amount);

    const Duration duration = Duration::fromString(text);
    QCOMPARE(duration.type(), type);
    QCOMPARE(duration.amount(), amount);
}

void TestDuration::toString_data()
{
    QTest::addColumn<DurationUnit::Type>("type");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("text");

    // DISABLED and UNDEFINED both print disabled whatever their amount, and DEFAULT prints default
    // without one, so these three lose their amount on the way to text.
    QTest::newRow("disabled") << DurationUnit::DISABLED << -1 << "disabled";
    QTest::newRow("undefined with an amount") << DurationUnit::UNDEFINED << 3 << "disabled";
    QTest::newRow("default drops its amount") << DurationUnit::DEFAULT << 4 << "default";
    QTest::newRow("seconds") << DurationUnit::SECONDS << 30 << "30 s";
    QTest::newRow("minutes") << DurationUnit::MINUTES << 5 << "5 m";
    QTest::newRow("hours") << DurationUnit::HOURS << -3 << "-3 h";
    QTest::newRow("days") << DurationUnit::DAYS << 3 << "3 D";
    QTest::newRow("weeks") << DurationUnit::WEEKS << 1 << "1 W";
    QTest::newRow("months") << DurationUnit::MONTHS << 6 << "6 M";
    QTest::newRow("years") << DurationUnit::YEARS << 2 << "2 Y";
}

void TestDuration::toString()
{
    QFETCH(DurationUnit::Type, type);
    QFETCH(int, amount);
    QFETCH(QString, text);

    QCOMPARE(Duration(type, amount).toString(), text);
}

// The loop from SECONDS to YEARS assumes those units are consecutive enum values. Each amount,
// including both int limits, must survive toString then fromString.
void TestDuration::everyUnitRoundTrips()
{
    const int amounts[] = { 0, 1, -1, 59, 1000, -2147483647 - 1, 2147483647 };
    for (int unit = DurationUnit::SECONDS; unit <= DurationUnit::YEARS; ++unit) {
        for (int amount : amounts) {
            const Duration duration(static_cast<DurationUnit::Type>(unit), amount);
            QCOMPARE(Duration::fromString(duration.toString()), duration);
        }
    }
    // DEFAULT does not round-trip its amount: default parses back with -1, whatever amount it was
    // printed from.
    QCOMPARE(Duration::fromString(Duration(DurationUnit::DEFAULT, 4).toString()), Duration(DurationUnit::DEFAULT, -1));
}

void TestDuration::defaultsDiffer()
{
    QCOMPARE(Duration().toString(), QStringLiteral("disabled"));
    QCOMPARE(NotificationPref().toString(), QStringLiteral("default"));
    // Duration() prints disabled while NotificationPref() prints default, so the two default
    // constructors must stay different.
    QVERIFY(Duration() != NotificationPref());
    QCOMPARE(NotificationPref().type(), DurationUnit::DEFAULT);
    QCOMPARE(NotificationPref().amount(), -1);
    // Constructing a NotificationPref from a Duration keeps both its unit and its amount.
    const NotificationPref copied(Duration(DurationUnit::HOURS, 2));
    QCOMPARE(copied.type(), DurationUnit::HOURS);
    QCOMPARE(copied.amount(), 2);
}

void TestDuration::isValid_data()
{
    QTest::addColumn<Duration>("duration");
    QTest::addColumn<bool>("valid");

    // Validity depends on the amount as well as the unit. DEFAULT with 0 is valid, DEFAULT with -1
    // is not, and a real unit with -1 is not.
    QTest::newRow("disabled") << Duration() << false;
    QTest::newRow("notification default") << Duration(NotificationPref()) << false;
    QTest::newRow("zero seconds") << Duration(DurationUnit::SECONDS, 0) << true;
    QTest::newRow("default with a count") << Duration(DurationUnit::DEFAULT, 0) << true;
    QTest::newRow("negative days") << Duration(DurationUnit::DAYS, -1) << false;
}

void TestDuration::isValid()
{
    QFETCH(Duration, duration);
    QFETCH(bool, valid);
    QCOMPARE(duration.isValid(), valid);
}

// Month and year steps clamp to the end of a shorter month. 31 January 2024 plus a month is 29
// February, but 28 February in 2023, and 29 February 2024 plus a year is 28 February 2025. Hour
// and minute steps carry across dates, so 10:00 plus 25 hours is 11:00 the next day.
void TestDuration::arithmetic_data()
{
    QTest::addColumn<Duration>("duration");
    QTest::addColumn<QDateTime>("base");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QDateTime>("before");

    const QDateTime jan31(QDate(2024, 1, 31), QTime(10, 0), Qt::UTC);
    QTest::newRow("month from 31 January")
        << Duration(DurationUnit::MONTHS, 1) << jan31 << QDateTime(QDate(2024, 2, 29), QTime(10, 0), Qt::UTC)
        << QDateTime(QDate(2023, 12, 31), QTime(10, 0), Qt::UTC);
    QTest::newRow("month in a common year")
        << Duration(DurationUnit::MONTHS, 1) << QDateTime(QDate(2023, 1, 31), QTime(), Qt::UTC)
        << QDateTime(QDate(2023, 2, 28), QTime(0, 0), Qt::UTC) << QDateTime(QDate(2022, 12, 31), QTime(0, 0), Qt::UTC);
    QTest::newRow("two weeks")
        << Duration(DurationUnit::WEEKS, 2) << jan31 << QDateTime(QDate(2024, 2, 14), QTime(10, 0), Qt::UTC)
        << QDateTime(QDate(2024, 1, 17), QTime(10, 0), Qt::UTC);
    QTest::newRow("90 minutes")
        << Duration(DurationUnit::MINUTES, 90) << jan31 << QDateTime(QDate(2024, 1, 31), QTime(11, 30), Qt::UTC)
        << QDateTime(QDate(2024, 1, 31), QTime(8, 30), Qt::UTC);
    QTest::newRow("25 hours")
        << Duration(DurationUnit::HOURS, 25) << jan31 << QDateTime(QDate(2024, 2, 1), QTime(11, 0), Qt::UTC)
        << QDateTime(QDate(2024, 1, 30), QTime(9, 0), Qt::UTC);
    QTest::newRow("leap year day")
        << Duration(DurationUnit::YEARS, 1) << QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)
        << QDateTime(QDate(2025, 2, 28), QTime(0, 0), Qt::UTC) << QDateTime(QDate(2023, 2, 28), QTime(0, 0), Qt::UTC);
    // DISABLED and DEFAULT move neither way and return the base itself.
    QTest::newRow("disabled keeps the base") << Duration() << jan31 << jan31 << jan31;
    QTest::newRow("default keeps the base") << Duration(NotificationPref()) << jan31 << jan31 << jan31;
}

void TestDuration::arithmetic()
{
    QFETCH(Duration, duration);
    QFETCH(QDateTime, base);
    QFETCH(QDateTime, after);
    QFETCH(QDateTime, before);

    QCOMPARE(duration.after(base), after);
    QCOMPARE(duration.before(base), before);
}

// For the special states the OrNull variants return an invalid QDateTime where after returns the
// base. For a real unit they give the moved date, here one day each way.
void TestDuration::orNullSkipsTheSpecialStates()
{
    const QDateTime base(QDate(2024, 5, 6), QTime(8, 0), Qt::UTC);
    QVERIFY(!Duration().afterOrNull(base).isValid());
    QVERIFY(!Duration().beforeOrNull(base).isValid());
    QVERIFY(!NotificationPref().afterOrNull(base).isValid());
    QVERIFY(!NotificationPref().beforeOrNull(base).isValid());
    QCOMPARE(NotificationPref().after(base), base);
    QCOMPARE(Duration(DurationUnit::DAYS, 1).afterOrNull(base), base.addDays(1));
    QCOMPARE(Duration(DurationUnit::DAYS, 1).beforeOrNull(base), base.addDays(-1));
    // An out-of-range unit value leaves the base alone.
    QCOMPARE(Duration::addTo(base, static_cast<DurationUnit::Type>(42), 3), base);
}

void TestDuration::unrepresentableCountsGiveInvalid()
{
    const QDateTime base(QDate(2024, 5, 6), QTime(8, 0), Qt::UTC);
    // A count of 2^40 months must give an invalid QDateTime rather than a wrapped date.
    QVERIFY(!Duration::addTo(base, DurationUnit::MONTHS, qint64(1) << 40).isValid());
    // An hour count near the qint64 limit must likewise give an invalid result.
    QVERIFY(!Duration::addTo(base, DurationUnit::HOURS, std::numeric_limits<qint64>::max() / 100).isValid());
    // Negating the most negative amount must not overflow.
    const Duration extreme(DurationUnit::SECONDS, std::numeric_limits<int>::min());
    QCOMPARE(extreme.before(base), base.addSecs(std::numeric_limits<int>::min()));
}

void TestDuration::gadgetProperties()
{
    const QMetaObject &meta = Duration::staticMetaObject;
    // Exactly two properties, amount at index 0 and type at index 1; the writes and reads below
    // address them by index.
    QCOMPARE(meta.propertyCount(), 2);
    QCOMPARE(meta.property(0).name(), "amount");
    QCOMPARE(meta.property(1).name(), "type");
    // The property's type name is the enum's name without the namespace, unlike the registered
    // names of the two gadget types checked at the end.
    QCOMPARE(meta.property(1).typeName(), "DurationUnit::Type");
    QCOMPARE(NotificationPref::staticMetaObject.superClass(), &Duration::staticMetaObject);
    // propertyCount includes inherited properties, so 2 means NotificationPref adds none of its
    // own.
    QCOMPARE(NotificationPref::staticMetaObject.propertyCount(), 2);

    Duration duration(DurationUnit::DAYS, 3);
    QVERIFY(meta.property(0).writeOnGadget(&duration, 5));
    QCOMPARE(duration.amount(), 5);
    // The enum property reads back as a QVariant that converts to the enum's int value.
    QCOMPARE(meta.property(1).readOnGadget(&duration).toInt(), int(DurationUnit::DAYS));
    QCOMPARE(QMetaType::typeName(qMetaTypeId<Duration>()), "Ombrel::Duration");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<NotificationPref>()), "Ombrel::NotificationPref");
}

QTEST_GUILESS_MAIN(TestDuration)
#include "tst_duration.moc"
