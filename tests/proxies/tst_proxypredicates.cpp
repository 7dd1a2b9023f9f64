// The tests the proxies share, as tables of plain values.

#include "proxies/proxypredicates.h"

#include "data/fields/textfields.h"

#include <QCollator>
#include <QtTest>

#include <algorithm>

using namespace Ombrel::ProxyPredicates;

// Lets TimeRange::Type serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(TimeRange::Type)

class TestProxyPredicates : public QObject
{
    Q_OBJECT

private slots:
    void phoneDigits_data();
    void phoneDigits();
    void phoneWrapperReadsTheLoadedText();
    void monthYear_data();
    void monthYear();
    void range_data();
    void range();
    void singleDate_data();
    void singleDate();
    void textKey_data();
    void textKey();
    void sections_data();
    void sections();
    void frenchOrder_data();
    void frenchOrder();
    void namesWithoutAccentsKeepTheirOrder();
};

// In phone searches only digits are compared, and the filter's digits must appear as one
// contiguous run of the phone's digits. A national leading zero and the +33 form relate in one
// direction, as the rows show: a national filter finds an international phone, and an
// international filter finds an international phone, but not a national one.
void TestProxyPredicates::phoneDigits_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("found");
    QTest::newRow("dotted national") << "06.12.34.56.78" << "06 12" << true;
    QTest::newRow("international") << "+33 6 12 34 56 78" << "06 12" << true;
    QTest::newRow("typed international") << "06.12.34.56.78" << "+33 6" << false;
    QTest::newRow("+33 6 finds international") << "+33 6 12 34 56 78" << "+33 6" << true;
    // '00 33' is not read as '+33': its zero is kept, so the filter does not find the number.
    QTest::newRow("00 33 keeps its second zero") << "+33 6 12 34 56 78" << "00 33 6" << false;
    // A filter made of a lone zero, of no digits or of nothing at all finds no phone, and a phone
    // without digits is never found.
    QTest::newRow("lone zero") << "06.12.34.56.78" << "0" << false;
    QTest::newRow("no digit in filter") << "06.12.34.56.78" << "abc" << false;
    QTest::newRow("empty filter") << "06.12.34.56.78" << "" << false;
    QTest::newRow("phone without digits") << "n/a" << "12" << false;
    QTest::newRow("empty phone") << "" << "12" << false;
    // A blank before the zero does not make it optional: ' 06' finds a phone written with 06 but
    // not one written with 6.
    QTest::newRow("zero after a blank counts") << "06 12 34" << " 06" << true;
    QTest::newRow("zero after a blank is a digit") << "6 12 34" << " 06" << false;
    // Brackets and hyphens in the phone are skipped, so '7890' is found; digits split by other
    // digits are not, so '7812' is not found.
    QTest::newRow("middle run") << "(04) 78-90-12" << "7890" << true;
    QTest::newRow("not contiguous") << "04 78 90 12" << "7812" << false;
    // Decimal digits of another script count as digits too.
    QTest::newRow("other decimal digits") << QString::fromUtf8("٠٦١٢") << QString::fromUtf8("١٢") << true;
}

void TestProxyPredicates::phoneDigits()
{
    QFETCH(QString, phone);
    QFETCH(QString, filter);
    QFETCH(bool, found);
    // matchPhoneText takes the two texts exactly as the table gives them.
    QCOMPARE(matchPhoneText(phone, filter), found);
}

void TestProxyPredicates::phoneWrapperReadsTheLoadedText()
{
    // A wrapper built with two null arguments, holding only the texts set below.
    Ombrel::PhoneWrapper phone(nullptr, nullptr);
    // A wrapper with no text loaded finds nothing.
    QVERIFY(!matchPhone(&phone, QStringLiteral("12")));
    phone.setOldValue(QStringLiteral("06.12.34.56.78"));
    phone.setNewValue(QStringLiteral("07"));
    // matchPhone reads the loaded old value, not the pending new one: '06 12' is found although
    // the new value is '07'.
    QVERIFY(matchPhone(&phone, QStringLiteral("06 12")));
    // A null wrapper gives false.
    QVERIFY(!matchPhone(nullptr, QStringLiteral("06 12")));
}

// In the period rows, a year of -1 is no period and accepts dated and undated rows alike. A year
// of 0 accepts only undated rows, and any other year rejects undated ones. Month 1 to 12 narrows
// the period to that month, first day to last; months outside that range, such as 0, 13 or -4,
// mean the whole year.
void TestProxyPredicates::monthYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("accepted");
    const QDate none;
    QTest::newRow("no period, no date") << none << -1 << 3 << true;
    QTest::newRow("no period, a date") << QDate(2020, 5, 1) << -1 << 0 << true;
    QTest::newRow("valid year rejects no date") << none << 2024 << 0 << false;
    QTest::newRow("month first day") << QDate(2024, 3, 1) << 2024 << 3 << true;
    QTest::newRow("month last day") << QDate(2024, 3, 31) << 2024 << 3 << true;
    QTest::newRow("month next day") << QDate(2024, 4, 1) << 2024 << 3 << false;
    // The leap day belongs to its month.
    QTest::newRow("leap february 29") << QDate(2024, 2, 29) << 2024 << 2 << true;
    // The first day of the next month is outside a common-year month.
    QTest::newRow("february 28 of a common year ends it") << QDate(2023, 3, 1) << 2023 << 2 << false;
    QTest::newRow("month 0 is the year (first day)") << QDate(2024, 1, 1) << 2024 << 0 << true;
    QTest::newRow("month 13 is the year (last day)") << QDate(2024, 12, 31) << 2024 << 13 << true;
    QTest::newRow("negative month is the year") << QDate(2024, 7, 14) << 2024 << -4 << true;
    QTest::newRow("month 0, another year") << QDate(2025, 1, 1) << 2024 << 0 << false;
    QTest::newRow("year 0 rejects a date") << QDate(2024, 1, 1) << 0 << 0 << false;
    QTest::newRow("year 0 accepts no date") << none << 0 << 5 << true;
}

void TestProxyPredicates::monthYear()
{
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, accepted);
    QCOMPARE(matchMonthYear(date, year, month), accepted);
}

// Span rows against a reference day: PRESENT needs an end and begin ≤ reference ≤ end, both bounds
// included. PAST needs the end before the reference, and a missing end counts as past. FUTURE
// needs a begin after the reference and rejects a missing begin.
void TestProxyPredicates::range_data()
{
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<TimeRange::Type>("range");
    QTest::addColumn<bool>("accepted");
    const QDate none;
    const QDate ref(2024, 6, 15);
    const QDate b(2024, 6, 10);
    const QDate e(2024, 6, 20);
    QTest::newRow("present inside") << b << e << ref << TimeRange::PRESENT << true;
    QTest::newRow("present on begin") << ref << e << ref << TimeRange::PRESENT << true;
    QTest::newRow("present on end") << b << ref << ref << TimeRange::PRESENT << true;
    QTest::newRow("present, ended") << b << ref.addDays(-1) << ref << TimeRange::PRESENT << false;
    QTest::newRow("present rejects no end") << b << none << ref << TimeRange::PRESENT << false;
    QTest::newRow("past accepts no end") << b << none << ref << TimeRange::PAST << true;
    QTest::newRow("past, ended the day before") << b << ref.addDays(-1) << ref << TimeRange::PAST << true;
    QTest::newRow("past, ends on the day") << b << ref << ref << TimeRange::PAST << false;
    QTest::newRow("future") << ref.addDays(1) << e << ref << TimeRange::FUTURE << true;
    QTest::newRow("future, starts on the day") << ref << e << ref << TimeRange::FUTURE << false;
    QTest::newRow("future rejects no begin") << none << e << ref << TimeRange::FUTURE << false;
    // UNKNOWN, a value outside the named ones and an invalid reference all accept, whatever the
    // dates.
    QTest::newRow("unknown") << none << none << ref << TimeRange::UNKNOWN << true;
    QTest::newRow("undeclared value") << b << e << ref << TimeRange::Type(7) << true;
    QTest::newRow("invalid reference, present") << none << none << none << TimeRange::PRESENT << true;
    QTest::newRow("invalid reference, future") << e << e << none << TimeRange::FUTURE << true;
}

void TestProxyPredicates::range()
{
    QFETCH(QDate, begin);
    QFETCH(QDate, end);
    QFETCH(QDate, reference);
    QFETCH(TimeRange::Type, range);
    QFETCH(bool, accepted);
    QCOMPARE(matchRange(begin, end, reference, range), accepted);
}

// For single dates, PRESENT is the reference day itself. PAST is any day before it or no date, and
// FUTURE any day after it, never no date. UNKNOWN and an invalid reference accept.
void TestProxyPredicates::singleDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<TimeRange::Type>("range");
    QTest::addColumn<bool>("accepted");
    const QDate none;
    const QDate ref(2024, 6, 15);
    QTest::newRow("present same day") << ref << ref << TimeRange::PRESENT << true;
    QTest::newRow("present other day") << ref.addDays(1) << ref << TimeRange::PRESENT << false;
    QTest::newRow("past") << ref.addDays(-1) << ref << TimeRange::PAST << true;
    QTest::newRow("past accepts no date") << none << ref << TimeRange::PAST << true;
    QTest::newRow("past same day") << ref << ref << TimeRange::PAST << false;
    QTest::newRow("future") << ref.addDays(1) << ref << TimeRange::FUTURE << true;
    QTest::newRow("future rejects no date") << none << ref << TimeRange::FUTURE << false;
    QTest::newRow("unknown") << none << ref << TimeRange::UNKNOWN << true;
    QTest::newRow("invalid reference") << ref << none << TimeRange::PRESENT << true;
}

void TestProxyPredicates::singleDate()
{
    QFETCH(QDate, date);
    QFETCH(QDate, reference);
    QFETCH(TimeRange::Type, range);
    QFETCH(bool, accepted);
    QCOMPARE(matchDate(date, reference, range), accepted);
}

// The text is canonized by CanonizeCache::key while the filter is not, apart from case: an
// accented or hyphenated filter finds nothing, and its plain form does. An empty filter is found
// even in an empty text; a non-empty one never is.
void TestProxyPredicates::textKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("found");
    QTest::newRow("plain") << "Émile Zola" << "zola" << true;
    QTest::newRow("upper-case filter") << "Émile Zola" << "ZOLA" << true;
    QTest::newRow("accented filter") << "Émile Zola" << "émile" << false;
    QTest::newRow("accent dropped in the item") << "Émile Zola" << "emile" << true;
    QTest::newRow("hyphen filter") << "Jean-Marc" << "jean-marc" << false;
    QTest::newRow("hyphen dropped in the item") << "Jean-Marc" << "jeanmarc" << true;
    QTest::newRow("empty filter") << "" << "" << true;
    QTest::newRow("empty text") << "" << "a" << false;
}

void TestProxyPredicates::textKey()
{
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(bool, found);
    Ombrel::CanonizeCache cache;
    // A fresh cache per row, so no key carries over from another row.
    QCOMPARE(keyContains(cache.key(text), filter), found);
}

// The start of the text is compared with the section ignoring case and accents, decomposed accents
// included; a ligature files under its first letter and under its two letters. A text merely
// starting with the ligature's first letter is not under the pair, and an empty text or one
// shorter than the section is in no section.
void TestProxyPredicates::sections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("filed");
    QTest::newRow("É under E") << "Éclair" << "E" << true;
    QTest::newRow("È under E") << "Ève" << "E" << true;
    QTest::newRow("lower case under E") << "élodie" << "E" << true;
    QTest::newRow("decomposed É under E") << QStringLiteral("E\u0301mile") << "E" << true;
    QTest::newRow("Œ under O") << "Œdipe" << "O" << true;
    QTest::newRow("Œ under OE") << "Œdipe" << "OE" << true;
    QTest::newRow("œ under o") << "œuvre" << "o" << true;
    QTest::newRow("Æ under A") << "Ægir" << "A" << true;
    // The section itself may carry the accent.
    QTest::newRow("accented section") << "Emile" << "É" << true;
    QTest::newRow("prefix of two letters") << "Dupont" << "du" << true;
    QTest::newRow("prefix across an accent") << "Délia" << "de" << true;
    QTest::newRow("another letter") << "Zorro" << "E" << false;
    QTest::newRow("Oscar is not OE") << "Oscar" << "OE" << false;
    QTest::newRow("empty text") << "" << "E" << false;
    QTest::newRow("shorter text") << "D" << "Du" << false;
}

void TestProxyPredicates::sections()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(bool, filed);
    QCOMPARE(inSection(text, section), filed);
}

// An accented letter sorts after its base letter only when everything else is equal, numbers
// compare by value (2, 9, 10), case is ignored, and a ligature reads as its two letters.
void TestProxyPredicates::frenchOrder_data()
{
    QTest::addColumn<QStringList>("arrival");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("accents after their base letter")
        << QStringList{"Zorro", "Ève", "Élodie", "Éclair", "Adam"}
        << QStringList{"Adam", "Éclair", "Élodie", "Ève", "Zorro"};
    QTest::newRow("unaccented first among equal letters") << QStringList{"Éclair", "eclair"}
                                                          << QStringList{"eclair", "Éclair"};
    QTest::newRow("numbers by value") << QStringList{"Box 10", "Box 2", "Box 9"}
                                      << QStringList{"Box 2", "Box 9", "Box 10"};
    QTest::newRow("case ignored") << QStringList{"bob", "alice", "ALBERT"} << QStringList{"ALBERT", "alice", "bob"};
    QTest::newRow("Œ read as OE") << QStringList{"Paul", "Otto", "Œdipe", "Oscar"}
                                  << QStringList{"Œdipe", "Oscar", "Otto", "Paul"};
}

void TestProxyPredicates::frenchOrder()
{
    QFETCH(QStringList, arrival);
    QFETCH(QStringList, expected);
    // A collator built by frenchCollator, the one under test.
    const QCollator collator = frenchCollator();
    // stable_sort keeps arrival order among equal items, so an expected order between two items
    // can only come from the collator itself.
    std::stable_sort(arrival.begin(), arrival.end(),
                     [&collator](const QString &l, const QString &r) { return collator.compare(l, r) < 0; });
    QCOMPARE(arrival, expected);
    // Strings differing only in case compare equal, so case never decides an order.
    QCOMPARE(collator.compare(QStringLiteral("DUPONT"), QStringLiteral("Dupont")), 0);
}

// Names without accents and numbers come in the order the case-folded code units gave them.
void TestProxyPredicates::namesWithoutAccentsKeepTheirOrder()
{
    // With no accents, the collator must give exactly the case-insensitive code-unit order,
    // blanks, hyphens and apostrophes included: 'ab c' comes before 'abc' because a blank is below
    // any letter.
    const QStringList names{"martin", "Martinez", "MARTINEAU", "Le Goff", "lefebvre", "Leroy", "Du Pont", "dupont",
                            "Dupont-Aignan", "DUPUIS", "O'Neil", "Oneil", "Zed", "a", "B", "Ab", "ab c", "abc"};
    QStringList byCodeUnits = names;
    // Both sorts are stable and run over the same input, so any tie would fall the same way in
    // both.
    std::stable_sort(byCodeUnits.begin(), byCodeUnits.end(),
                     [](const QString &l, const QString &r) { return QString::compare(l, r, Qt::CaseInsensitive) < 0; });
    QStringList byCollator = names;
    const QCollator collator = frenchCollator();
    std::stable_sort(byCollator.begin(), byCollator.end(),
                     [&collator](const QString &l, const QString &r) { return collator.compare(l, r) < 0; });
    QCOMPARE(byCollator, byCodeUnits);
}

// No GUI is needed here, only a core application.
QTEST_GUILESS_MAIN(TestProxyPredicates)
#include "tst_proxypredicates.moc"
