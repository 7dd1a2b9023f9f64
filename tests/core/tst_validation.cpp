/*
 * Table-driven Qt tests for the input checks, the two-decimal and cents arithmetic, and the text
 * helpers. QtTest runs each slot in the order declared, and it runs a `_data` slot first whenever
 * the test slot has one. The test slot then runs once per row, fetching that row's columns by name
 * and comparing the helper's result with the expected column. Two tests have no table: they sweep
 * whole ranges of cents and check every result against exact integer arithmetic. Each row must
 * give its values in the order and types of the columns, or QFETCH fails at run time.
 */
#include "core/cents.h"
#include "core/numbers.h"
#include "core/textutils.h"
#include "core/validation.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace Ombrel;

class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void isValidEmail_data();
    void isValidEmail();
    void isValidPhone_data();
    void isValidPhone();

    void boundInt_data();
    void boundInt();
    void roundTwoDecimals_data();
    void roundTwoDecimals();
    void intersectIntervals_data();
    void intersectIntervals();
    void centsFromAmount_data();
    void centsFromAmount();
    void centsLessPercent_data();
    void centsLessPercent();
    void centsLessTenPercentNeverACentLow();
    void centsTimes_data();
    void centsTimes();
    void centsTimesACoefficientNeverACentOff();
    void centsPerUnitBeyond_data();
    void centsPerUnitBeyond();
    void centsLessDiscount_data();
    void centsLessDiscount();

    void slugify_data();
    void slugify();
    void splitText_data();
    void splitText();
};

void TestValidation::isValidEmail_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // An empty address counts as valid, so a field left blank passes; the other rows pin down
    // which characters are accepted on each side of the @.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("dot and plus, hyphenated domain") << "jean.dupont+chiens@pension-du-parc.fr" << true;
    QTest::newRow("underscore and digits") << "a_1@b2.c3" << true;
    QTest::newRow("one letter each side, no dot") << "a@b" << false;
    QTest::newRow("blank inside") << "jean dupont@parc.fr" << false;
    QTest::newRow("blank at the end") << "jean@parc.fr " << false;
    QTest::newRow("blank at the start") << " jean@parc.fr" << false;
    QTest::newRow("trailing line feed") << "jean@parc.fr\n" << false;
    QTest::newRow("nothing before @") << "@parc.fr" << false;
    QTest::newRow("two @") << "a@b@parc.fr" << false;
    QTest::newRow("accented letter") << QStringLiteral("h\u00e9l\u00e8ne@parc.fr") << false;
    QTest::newRow("hyphen in the ending") << "jean@parc.f-r" << false;
    // The ASCII apostrophe is accepted before the @ only; the domain row and the typographic
    // apostrophe below are both rejected.
    QTest::newRow("apostrophe before @") << "marie.o'neil@exemple.fr" << true;
    QTest::newRow("apostrophe, typed name") << "jeanne.d'arc@exemple.fr" << true;
    QTest::newRow("apostrophe in the domain") << "marie@o'neil.fr" << false;
    QTest::newRow("typographic apostrophe") << QStringLiteral("marie.o\u2019neil@exemple.fr") << false;
    QTest::newRow("accented letters") << QStringLiteral("ren\u00e9.dupr\u00e9@exemple.fr") << false;
}

void TestValidation::isValidEmail()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Ombrel::isValidEmail(text), valid);
}

void TestValidation::isValidPhone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // As with e-mail, an empty number is valid.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("international, one blank") << "+33 612345678" << true;
    QTest::newRow("international, no blank") << "+33612345678" << true;
    // At most one blank may sit between the international prefix and the rest, and the national
    // form takes no blanks at all.
    QTest::newRow("international, two blanks") << "+33  612345678" << false;
    QTest::newRow("national with blanks") << "06 12 34 56 78" << false;
    QTest::newRow("national") << "0612345678" << true;
    QTest::newRow("too short") << "12345" << false;
    // Digit count bounds are inclusive: 5 fails, 6 passes, 25 passes, 26 fails.
    QTest::newRow("six digits") << "123456" << true;
    QTest::newRow("25 digits") << QString(25, '7') << true;
    QTest::newRow("26 digits") << QString(26, '7') << false;
    QTest::newRow("one-digit prefix") << "+1 514555000" << true;
    QTest::newRow("five-digit prefix before blank") << "+12345 123456" << false;
    QTest::newRow("too few after the blank") << "+1 12345" << false;
    QTest::newRow("plus alone") << "+" << false;
    QTest::newRow("trailing line feed") << "0612345678\n" << false;
    QTest::newRow("trailing blank") << "+33 612345678 " << false;
    QTest::newRow("dashes") << "06-12-34-56-78" << false;
    // Digits from another script are rejected, so only ASCII 0 to 9 count.
    QTest::newRow("non-ASCII digits") << QStringLiteral("\u0660\u0666\u0661\u0662\u0663\u0664\u0665\u0666") << false;
}

void TestValidation::isValidPhone()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(Ombrel::isValidPhone(text), valid);
}

void TestValidation::boundInt_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << 5 << 0 << 10 << 5;
    QTest::newRow("below") << -1 << 0 << 10 << 0;
    QTest::newRow("above") << 11 << 0 << 10 << 10;
    QTest::newRow("at low") << 0 << 0 << 10 << 0;
    QTest::newRow("at high") << 10 << 0 << 10 << 10;
    // With low above high the result is low: 5 against low 10 and high 0 gives 10.
    QTest::newRow("crossed bounds: low first") << 5 << 10 << 0 << 10;
    // The lowest int clamps to -5 without overflowing.
    QTest::newRow("extremes") << std::numeric_limits<int>::min() << -5 << 5 << -5;
}

void TestValidation::boundInt()
{
    QFETCH(int, value);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, expected);
    QCOMPARE(Ombrel::boundInt(value, low, high), expected);
}

void TestValidation::roundTwoDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Halves round toward plus infinity, not away from zero: 0.125 gives 0.13 but -0.125 gives
    // -0.12.
    QTest::newRow("half up") << 0.125 << 0.13;
    QTest::newRow("negative half up") << -0.125 << -0.12;
    QTest::newRow("already round") << 12.5 << 12.5;
    QTest::newRow("down") << 1.234 << 1.23;
    QTest::newRow("zero") << 0.0 << 0.0;
    // Beyond the 32-bit range once multiplied by 100.
    QTest::newRow("large, half up") << 30000000.125 << 30000000.13;
    QTest::newRow("large negative") << -30000000.125 << -30000000.12;
    // Huge values and both infinities come back unchanged instead of overflowing.
    QTest::newRow("huge") << 1e300 << 1e300;
    QTest::newRow("infinity") << qInf() << qInf();
    QTest::newRow("minus infinity") << -qInf() << -qInf();
}

void TestValidation::roundTwoDecimals()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(Ombrel::roundTwoDecimals(value), expected);
    // Checked on every row: NaN stays NaN.
    QVERIFY(std::isnan(Ombrel::roundTwoDecimals(qQNaN())));
}

void TestValidation::centsFromAmount_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("cents");
    // 55.55 is 55.549999… as a double.
    QTest::newRow("nearest, not truncated") << 55.55 << 5555.0;
    // Same half-up rule as roundTwoDecimals, here giving whole cents: -0.125 becomes -12.
    QTest::newRow("half up") << 0.125 << 13.0;
    QTest::newRow("negative half up") << -0.125 << -12.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("infinity passes") << qInf() << qInf();
}

void TestValidation::centsFromAmount()
{
    QFETCH(double, amount);
    QFETCH(double, cents);
    QCOMPARE(Cents::fromAmount(amount), cents);
    QVERIFY(std::isnan(Cents::fromAmount(qQNaN())));
}

void TestValidation::centsLessPercent_data()
{
    QTest::addColumn<double>("cents");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("left");
    // 49.995 exactly, which doubles make 49.994999…
    QTest::newRow("55.55 less 10 %") << 5555.0 << 10.0 << 5000.0;
    // 115 × 0.9 is 103.5 cents, rounded half up to 104.
    QTest::newRow("1.15 less 10 %") << 115.0 << 10.0 << 104.0;
    QTest::newRow("35.55 less 10 %") << 3555.0 << 10.0 << 3200.0;
    QTest::newRow("100 less 10 %") << 10000.0 << 10.0 << 9000.0;
    QTest::newRow("a decimal percentage") << 999.0 << 12.5 << 874.0; // 874.125
    QTest::newRow("nothing off") << 1234.0 << 0.0 << 1234.0;
    QTest::newRow("everything off") << 1234.0 << 100.0 << 0.0;
    // A discount may leave less than nothing; halves still go up.
    QTest::newRow("more than everything") << 115.0 << 190.0 << -103.0; // -103.5
    QTest::newRow("negative amount") << -115.0 << 10.0 << -103.0; // -103.5
    QTest::newRow("beyond 64-bit integers") << 4e15 << 10.0 << 3.6e15;
    QTest::newRow("infinity passes") << qInf() << 10.0 << qInf();
}

void TestValidation::centsLessPercent()
{
    QFETCH(double, cents);
    QFETCH(double, percent);
    QFETCH(double, left);
    QCOMPARE(Cents::lessPercent(cents, percent), left);
    // NaN in either argument gives NaN back.
    QVERIFY(std::isnan(Cents::lessPercent(qQNaN(), 10)));
    QVERIFY(std::isnan(Cents::lessPercent(100, qQNaN())));
}

// Every amount from 1.00 to 49.99 less 10 %: the exact result rounded half up, never a cent low
// (computed in doubles, 118 of them were).
void TestValidation::centsLessTenPercentNeverACentLow()
{
    // exact is integer half-up rounding of cents × 0.9; for 115 cents, (10350 + 50) / 100 = 104.
    // Dividing both sides by 100.0 the same way makes the double comparison exact when the cents
    // agree.
    for (int cents = 100; cents <= 4999; ++cents) {
        const int exact = (cents * 90 + 50) / 100;
        // Each amount makes the full round trip: to cents, less 10 %, back to an amount.
        const double amount = Cents::toAmount(Cents::lessPercent(Cents::fromAmount(cents / 100.0), 10));
        QVERIFY2(amount == exact / 100.0, qPrintable(QString::number(cents)));
    }
}

void TestValidation::centsTimes_data()
{
    QTest::addColumn<double>("cents");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("product");
    // 1.15 is 1.149999… as a double: the products below showed a cent low.
    QTest::newRow("0.50 x 1.15") << 50.0 << 1.15 << 58.0; // 57.5
    QTest::newRow("2.10 x 1.15") << 210.0 << 1.15 << 242.0; // 241.5
    QTest::newRow("0.95 x 1.1") << 95.0 << 1.1 << 105.0; // 104.5
    QTest::newRow("a whole factor") << 333.0 << 3.0 << 999.0;
    QTest::newRow("six decimals") << 100000.0 << 1.000005 << 100001.0; // 100000.5
    // A negative half also goes up: -57.5 becomes -57, as in lessPercent.
    QTest::newRow("a negative amount") << -50.0 << 1.15 << -57.0; // -57.5
    QTest::newRow("beyond 64-bit integers") << 4e15 << 2.0 << 8e15;
    QTest::newRow("infinity passes") << qInf() << 1.15 << qInf();
}

void TestValidation::centsTimes()
{
    QFETCH(double, cents);
    QFETCH(double, factor);
    QFETCH(double, product);
    QCOMPARE(Cents::times(cents, factor), product);
    // NaN in either argument gives NaN back.
    QVERIFY(std::isnan(Cents::times(qQNaN(), 2)));
    QVERIFY(std::isnan(Cents::times(100, qQNaN())));
}

// Every amount from 0.01 to 999.90 times 1.15: the exact product rounded half up (computed in
// doubles, 2,506 of these 99,990 were a cent low).
void TestValidation::centsTimesACoefficientNeverACentOff()
{
    int off = 0;
    // qint64 keeps cents × 115 exact. For 50 cents, (5750 + 50) / 100 = 58. Mismatches are counted
    // so that a failure reports how many there were.
    for (qint64 cents = 1; cents <= 99990; ++cents) {
        if (Cents::times(double(cents), 1.15) != double((cents * 115 + 50) / 100))
            ++off;
    }
    QCOMPARE(off, 0);
}

void TestValidation::centsPerUnitBeyond_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("included");
    QTest::addColumn<double>("cents");
    // Two units beyond the one included, at 2.50 each: 500 cents.
    QTest::newRow("two beyond one") << 2.5 << qint64(3) << qint64(1) << 500.0;
    // A count at or below the included one gives 0, never a negative charge.
    QTest::newRow("none beyond") << 2.5 << qint64(1) << qint64(1) << 0.0;
    QTest::newRow("fewer than included") << 2.5 << qint64(0) << qint64(2) << 0.0;
    // The rate is taken to its cent first: 2.10 × 2 = 420. Rounding 2.104 × 2 = 4.208 after
    // multiplying would give 421.
    QTest::newRow("the rate at its cent") << 2.104 << qint64(2) << qint64(0) << 420.0;
    // An included count of the lowest 32-bit integer wraps nothing.
    QTest::newRow("lowest included count") << 1.0 << qint64(1) << qint64(std::numeric_limits<int>::min())
                                           << 214748364900.0;
}

void TestValidation::centsPerUnitBeyond()
{
    QFETCH(double, rate);
    QFETCH(qint64, count);
    QFETCH(qint64, included);
    QFETCH(double, cents);
    QCOMPARE(Cents::perUnitBeyond(rate, count, included), cents);
}

void TestValidation::centsLessDiscount_data()
{
    QTest::addColumn<double>("cents");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("left");
    // An amount off is given in currency units: 10.00 is 1000 cents, so 5000 leaves 4000.
    QTest::newRow("an amount") << 5000.0 << 10.0 << int(Cents::AmountOff) << 4000.0;
    QTest::newRow("a percentage") << 5555.0 << 10.0 << int(Cents::PercentOff) << 5000.0;
    // A unit that is neither AmountOff nor PercentOff leaves the cents unchanged, as do the zero
    // and negative values below.
    QTest::newRow("another unit") << 5000.0 << 10.0 << -1 << 5000.0;
    QTest::newRow("no value") << 5000.0 << 0.0 << int(Cents::AmountOff) << 5000.0;
    QTest::newRow("a negative value") << 5000.0 << -5.0 << int(Cents::PercentOff) << 5000.0;
    // 60.55 is 6055 cents, and 5000 - 6055 leaves -1055: the result is not floored at zero.
    QTest::newRow("more than the amount") << 5000.0 << 60.55 << int(Cents::AmountOff) << -1055.0;
}

void TestValidation::centsLessDiscount()
{
    QFETCH(double, cents);
    QFETCH(double, value);
    QFETCH(int, unit);
    QFETCH(double, left);
    QCOMPARE(Cents::lessDiscount(cents, value, unit), left);
    // Unlike lessPercent, a NaN discount value leaves the cents unchanged instead of giving NaN.
    QCOMPARE(Cents::lessDiscount(cents, qQNaN(), unit), cents);
}

void TestValidation::intersectIntervals_data()
{
    QTest::addColumn<Interval>("first");
    QTest::addColumn<Interval>("second");
    QTest::addColumn<Interval>("expected");
    // The lowest qint64 at both ends marks an empty intersection.
    const qint64 none = std::numeric_limits<qint64>::min();
    // Ends are inclusive, so intervals touching at 5 share the single point 5 to 5.
    QTest::newRow("touching") << Interval(1, 5) << Interval(5, 9) << Interval(5, 5);
    QTest::newRow("touching, swapped") << Interval(5, 9) << Interval(1, 5) << Interval(5, 5);
    QTest::newRow("apart") << Interval(1, 4) << Interval(5, 9) << Interval(none, none);
    QTest::newRow("apart, swapped") << Interval(5, 9) << Interval(1, 4) << Interval(none, none);
    QTest::newRow("overlap") << Interval(1, 6) << Interval(4, 9) << Interval(4, 6);
    QTest::newRow("inside") << Interval(1, 10) << Interval(3, 4) << Interval(3, 4);
    QTest::newRow("points") << Interval(7, 7) << Interval(7, 7) << Interval(7, 7);
    // Millisecond timestamps like these need the 64-bit bounds.
    QTest::newRow("milliseconds") << Interval(1700000000000, 1700000360000) << Interval(1700000300000, 1800000000000)
                                  << Interval(1700000300000, 1700000360000);
}

void TestValidation::intersectIntervals()
{
    QFETCH(Interval, first);
    QFETCH(Interval, second);
    QFETCH(Interval, expected);
    QCOMPARE(Ombrel::intersectIntervals(first, second), expected);
}

void TestValidation::slugify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Letters keep their accents and case, words are joined by one underscore, and trailing
    // punctuation leaves no underscore behind.
    QTest::newRow("accents and case kept") << QStringLiteral("H\u00f4tel du Parc !") << QStringLiteral("H\u00f4tel_du_Parc");
    // Runs of blanks, hyphens and underscores collapse to one underscore, and none is left at
    // either end.
    QTest::newRow("runs collapse") << "  a--b__c  " << "a_b_c";
    QTest::newRow("apostrophe") << QStringLiteral("l'\u00e9t\u00e9") << QStringLiteral("l_\u00e9t\u00e9");
    QTest::newRow("white space") << "x\ty\nz" << "x_y_z";
    // Number characters such as 5 and ½ are kept, while the sign before 5 is dropped.
    QTest::newRow("numbers beyond ASCII") << QStringLiteral("Caf\u00e9 \u21165 \u00bd") << QStringLiteral("Caf\u00e9_5_\u00bd");
    // A character outside the basic plane is judged whole, not by its two UTF-16 halves: the
    // letter is kept, while the symbol on the next row becomes a separator.
    QTest::newRow("letter outside the basic plane") << QStringLiteral("a \U0001D538 b") << QStringLiteral("a_\U0001D538_b");
    QTest::newRow("symbol outside the basic plane") << QStringLiteral("a\U0001F436b") << "a_b";
    QTest::newRow("nothing kept") << "!?" << "";
    QTest::newRow("empty") << "" << "";
}

void TestValidation::slugify()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(Ombrel::slugify(text), expected);
}

void TestValidation::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("skipShort");
    QTest::addColumn<QStringList>("expected");
    // Short parts are dropped only when a separator follows them; the last part stays even when it
    // is a single character, as does the one part of text with no separator.
    QTest::newRow("skip short") << "a,bc,d" << "," << true << QStringList { "bc", "d" };
    QTest::newRow("keep short") << "a,bc,d" << "," << false << QStringList { "a", "bc", "d" };
    QTest::newRow("empty part kept") << "a,,b" << "," << false << QStringList { "a", "", "b" };
    QTest::newRow("empty part skipped") << "a,,b" << "," << true << QStringList { "b" };
    QTest::newRow("empty text") << "" << "," << false << QStringList { "" };
    QTest::newRow("empty text, skip") << "" << "," << true << QStringList { "" };
    // A trailing separator adds no empty part, but a leading one does, and a lone separator gives
    // one empty part.
    QTest::newRow("no trailing empty part") << "a,b," << "," << false << QStringList { "a", "b" };
    QTest::newRow("leading separator") << ",a" << "," << false << QStringList { "", "a" };
    QTest::newRow("separator alone") << "," << "," << false << QStringList { "" };
    QTest::newRow("no separator") << "abc" << "," << true << QStringList { "abc" };
    QTest::newRow("case-sensitive") << "aXbxc" << "x" << false << QStringList { "aXb", "c" };
    QTest::newRow("two-character separator") << "a, b, c" << ", " << false << QStringList { "a", "b", "c" };
    QTest::newRow("two-character separator at end") << "xy--z--" << "--" << false << QStringList { "xy", "z" };
    // An empty separator returns the whole text as one part.
    QTest::newRow("empty separator") << "abc" << "" << false << QStringList { "abc" };
}

void TestValidation::splitText()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, skipShort);
    QFETCH(QStringList, expected);
    QCOMPARE(Ombrel::splitText(text, separator, skipShort), expected);
    // Single-character separators also go through the QChar overload, which must give the same
    // parts.
    if (separator.size() == 1)
        QCOMPARE(Ombrel::splitText(text, separator.at(0), skipShort), expected);
}

// Runs the tests under a QCoreApplication, with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
