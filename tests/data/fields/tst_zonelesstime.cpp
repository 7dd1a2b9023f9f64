/*
 * Checks the date-time helpers that keep a stored date-time as a zoneless wall clock: parsed
 * values come back tagged UTC, so a local time that is skipped or repeated at a summer-time
 * change, such as 2024-03-31 02:30, reads and writes back unchanged. Most checks come as Qt Test
 * pairs, where each _data slot adds named rows and the slot of the same name runs once per row.
 * The last slot runs the same text through a DateTimeField and its wrapper.
 */
#include "core/datetimetext.h"
#include "data/fields/datefields.h"

#include <QtTest>

using namespace Ombrel;

class TestZonelessTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storageDateTime_data();
    void storageDateTime();
    void storageDate_data();
    void storageDate();
    void storageTime_data();
    void storageTime();
    void displayForms_data();
    void displayForms();
    void everyWallClockRoundTrips();
    void formatWritesTheWallClockOfAnyTimeSpec();
    void comparisonsWithNowUseTheWallClock();
    void wrappersKeepGapValues();
};

// The zone test must really run under its zone: a missing zone file would silently mean UTC.
void TestZonelessTime::initTestCase()
{
    // Only the two named zones are checked; under any other TZ value the run goes on without this
    // check.
    const QByteArray zone = qgetenv("TZ");
    // A mid-January noon has no summer-time shift, so Paris must give 3600 seconds and UTC must
    // give zero.
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::LocalTime);
    if (zone == "Europe/Paris")
        QCOMPARE(winter.offsetFromUtc(), 3600);
    else if (zone == "UTC")
        QCOMPARE(winter.offsetFromUtc(), 0);
}

void TestZonelessTime::storageDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written"); // empty: the invalid value

    QTest::newRow("plain") << "2024-05-06 10:30:00" << "2024-05-06 10:30:00";
    // In Paris, 02:30 on this day is skipped by the spring change, and on 27 October it occurs
    // twice; both must still write back as read.
    QTest::newRow("spring gap") << "2024-03-31 02:30:00" << "2024-03-31 02:30:00";
    QTest::newRow("autumn overlap") << "2024-10-27 02:30:00" << "2024-10-27 02:30:00";
    // Text past the nineteen characters of the layout is dropped, not applied: the +02:00 offset
    // leaves 10:30 where it is.
    QTest::newRow("longer text") << "2024-05-06 10:30:00+02:00" << "2024-05-06 10:30:00";
    // The rows that follow, down to the empty one, break the strict yyyy-MM-dd HH:mm:ss layout or
    // name a day or time that cannot exist, and each must give an invalid value.
    QTest::newRow("T separator") << "2024-05-06T10:30:00" << "";
    QTest::newRow("no seconds") << "2024-05-06 10:30" << "";
    QTest::newRow("one-digit month") << "2024-5-06 10:30:00" << "";
    QTest::newRow("signed year") << "+024-05-06 10:30:00" << "";
    QTest::newRow("impossible day") << "2023-02-29 10:30:00" << "";
    QTest::newRow("hour 24") << "2024-05-06 24:00:00" << "";
    QTest::newRow("second 60") << "2024-05-06 10:30:60" << "";
    QTest::newRow("non-ASCII digit") << QStringLiteral("2024-05-06 1\u06f1:30:00") << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("year one") << "0001-01-01 00:00:00" << "0001-01-01 00:00:00";
    // Year one is accepted but year zero is refused.
    QTest::newRow("year zero") << "0000-01-01 00:00:00" << "";
}

void TestZonelessTime::storageDateTime()
{
    QFETCH(QString, text);
    QFETCH(QString, written);

    const QDateTime value = parseStorageDateTime(text);
    // The expected text doubles as the validity flag: an empty one means the parse must fail.
    QCOMPARE(value.isValid(), !written.isEmpty());
    if (value.isValid())
        QCOMPARE(value.timeSpec(), Qt::UTC);
    QCOMPARE(formatStorageDateTime(value), written);
}

void TestZonelessTime::storageDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    QTest::newRow("date") << "2024-05-06" << QDate(2024, 5, 6);
    // A date-time text yields its date, which is why the write-back below is compared with
    // text.left(10).
    QTest::newRow("head of a date-time") << "2024-05-06T10:00:00" << QDate(2024, 5, 6);
    QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("30 February") << "2024-02-30" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("short") << "2024-05-6" << QDate();
    QTest::newRow("slashes") << "2024/05/06" << QDate();
    QTest::newRow("display form") << "06/05/2024" << QDate();
}

void TestZonelessTime::storageDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(parseStorageDate(text), date);
    if (date.isValid())
        QCOMPARE(formatStorageDate(date), text.left(10));
}

void TestZonelessTime::storageTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");

    QTest::newRow("time") << "08:30" << QTime(8, 30);
    // Seconds are dropped on reading and only HH:mm is written back, hence text.left(5) below.
    QTest::newRow("with seconds") << "08:30:59" << QTime(8, 30);
    QTest::newRow("midnight") << "00:00" << QTime(0, 0);
    QTest::newRow("last minute") << "23:59" << QTime(23, 59);
    QTest::newRow("one-digit hour") << "8:30" << QTime();
    QTest::newRow("dot") << "08.30" << QTime();
    QTest::newRow("minute 60") << "08:60" << QTime();
}

void TestZonelessTime::storageTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    QCOMPARE(parseStorageTime(text), time);
    QCOMPARE(formatStorageTime(time), time.isValid() ? text.left(5) : QString());
}

void TestZonelessTime::displayForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");

    // Display text is dd/MM/yyyy, so 06/05/2024 is 6 May. The date parser takes a date with or
    // without a time, while the date-time parser needs the time, so the date only row gives an
    // empty dateTime.
    QTest::newRow("date and time") << "06/05/2024 10:30" << "2024-05-06" << "2024-05-06 10:30:00";
    QTest::newRow("date only") << "06/05/2024" << "2024-05-06" << "";
    QTest::newRow("gap") << "31/03/2024 02:30" << "2024-03-31" << "2024-03-31 02:30:00";
    QTest::newRow("storage form") << "2024-05-06 10:30" << "" << "";
    QTest::newRow("day 32") << "32/01/2024 10:30" << "" << "";
    QTest::newRow("seconds ignored") << "06/05/2024 10:30:45" << "2024-05-06" << "2024-05-06 10:30:00";
}

void TestZonelessTime::displayForms()
{
    QFETCH(QString, text);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    // Results go through the storage writers, so an invalid parse shows up as an empty string.
    QCOMPARE(formatStorageDate(parseDisplayDate(text)), date);
    QCOMPARE(formatStorageDateTime(parseDisplayDateTime(text)), dateTime);
}

// Every minute of the two changeover days of 2024 reads and writes back unchanged.
void TestZonelessTime::everyWallClockRoundTrips()
{
    for (const QDate &day : { QDate(2024, 3, 31), QDate(2024, 10, 27) }) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            // Minute 150 on the first day gives 2024-03-31 02:30:07; the fixed :07 checks that the
            // seconds survive too.
            const QString text = formatStorageDate(day) + QLatin1Char(' ') + formatStorageTime(QTime(minute / 60, minute % 60))
                + QStringLiteral(":07");
            QCOMPARE(formatStorageDateTime(parseStorageDateTime(text)), text);
        }
    }
}

void TestZonelessTime::formatWritesTheWallClockOfAnyTimeSpec()
{
    // Whatever the time spec, the writer takes the fields as they stand: local time and UTC-5 both
    // give 09:15:30 with no shift.
    const QDateTime local(QDate(2024, 7, 1), QTime(9, 15, 30), Qt::LocalTime);
    QCOMPARE(formatStorageDateTime(local), QStringLiteral("2024-07-01 09:15:30"));
    const QDateTime offset(QDate(2024, 7, 1), QTime(9, 15, 30), Qt::OffsetFromUTC, -5 * 3600);
    QCOMPARE(formatStorageDateTime(offset), QStringLiteral("2024-07-01 09:15:30"));
    QCOMPARE(formatStorageDateTime(QDateTime()), QString());
    QCOMPARE(formatStorageDate(QDate()), QString());
    QCOMPARE(formatStorageTime(QTime()), QString());
    // toZoneless relabels without converting: local 09:15:30 becomes 09:15:30 UTC.
    QCOMPARE(toZoneless(local), QDateTime(QDate(2024, 7, 1), QTime(9, 15, 30), Qt::UTC));
    QVERIFY(!toZoneless(QDateTime()).isValid());
    QCOMPARE(zonelessDateTime(QDate(2024, 3, 31), QTime(2, 30)).toString(Qt::ISODate), QStringLiteral("2024-03-31T02:30:00Z"));
    QVERIFY(!zonelessDateTime(QDate(), QTime(2, 30)).isValid());
}

void TestZonelessTime::comparisonsWithNowUseTheWallClock()
{
    const QDateTime stored = parseStorageDateTime(QStringLiteral("2024-07-01 09:00:00"));
    const QDateTime localNow(QDate(2024, 7, 1), QTime(9, 30), Qt::LocalTime);
    // Under Paris summer time, local 09:30 is 07:30 UTC, which as an instant is earlier than the
    // stored 09:00; after toZoneless the comparison is 09:30 against 09:00.
    QVERIFY(toZoneless(localNow) > stored);
    QVERIFY(sameWallClock(stored, QDateTime(QDate(2024, 7, 1), QTime(9, 0), Qt::LocalTime)));
    QVERIFY(!sameWallClock(stored, QDateTime()));
    // Two invalid values count as the same wall clock, while an invalid value does not match a
    // valid one.
    QVERIFY(sameWallClock(QDateTime(), QDateTime()));
}

void TestZonelessTime::wrappersKeepGapValues()
{
    DateTimeField field(QStringLiteral("resa_start"), DataFlag::NORMAL, QString(), QString(), nullptr);
    DateTimeWrapper wrapper(&field, nullptr);
    wrapper.update(QJsonObject { { "resa_start", "2024-03-31 02:30:00" } });
    QVERIFY(wrapper.oldValue().isValid());
    QCOMPARE(wrapper.toJson(), QJsonValue("2024-03-31 02:30:00"));
    // Setting the same gap text again must leave the wrapper unchanged, so the new value has to
    // compare equal to the old one.
    QVERIFY(wrapper.setProperty("newValue", QStringLiteral("2024-03-31 02:30:00")));
    QVERIFY(!wrapper.hasChanged());
    QCOMPARE(field.textToJson(QStringLiteral("31/03/2024 02:30")), QJsonValue("2024-03-31 02:30:00"));
    QCOMPARE(field.variantToJson(QStringLiteral("2024-03-31 02:30:00")), QJsonValue("2024-03-31 02:30:00"));
}

// No GUI application is needed; the moc include builds the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(TestZonelessTime)
#include "tst_zonelesstime.moc"
