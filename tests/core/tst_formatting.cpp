/*
 * Checks the text formatting helpers: HTML entities, unquoting, list joining, numbers, chunks,
 * dates and times, French labels for enum values, person names, addresses and a few composed
 * texts. Most data functions compute each result while adding its row through row(). The matching
 * test function then only calls compareRow(), which also requires an empty expectation to be the
 * null text. main starts the run under a German system locale, so the tests can tell texts forced
 * to French from texts that follow the system.
 */
#include "core/formatting.h"

#include <QtTest>

using namespace Ombrel;

// Lets QHostAddress be a data column in hostAddressText_data.
Q_DECLARE_METATYPE(QHostAddress)

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void html_data();
    void html();
    void unquote_data();
    void unquote();
    void lists_data();
    void lists();
    void numbers_data();
    void numbers();
    void chunked_data();
    void chunked();
    void dates_data();
    void dates();
    void longDateIsFrenchWhateverTheSystemLocale();
    void longDateTimeFollowsTheSystemLocale();
    void labels_data();
    void labels();
    void names_data();
    void names();
    void addresses_data();
    void addresses();
    void composed_data();
    void composed();
    void hostAddressText_data();
    void hostAddressText();

private:
    static void addColumns();
    static void row(const char *name, const QString &actual, const QString &expected);
    static void compareRow();
};

void TestFormatting::addColumns()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
}

// Results are computed in the _data functions; an empty expectation means the null text.
void TestFormatting::row(const char *name, const QString &actual, const QString &expected)
{
    QTest::newRow(name) << actual << expected;
}

void TestFormatting::compareRow()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
    // QString equality treats empty and null as the same, so the null rule needs its own check.
    if (expected.isEmpty())
        QVERIFY2(actual.isNull(), "empty results are the null text");
}

void TestFormatting::html_data()
{
    addColumns();
    // Only the lowercase letters é, è, ê, à, â and î become entities; ë, ç, ô and capitals stay as
    // they are.
    row("entities", htmlEntities(QStringLiteral("\u00e9t\u00e9 \u00e0 No\u00ebl")), QStringLiteral("&eacute;t&eacute; &agrave; No\u00ebl"));
    row("all six", htmlEntities(QStringLiteral("\u00e9\u00e8\u00ea\u00e0\u00e2\u00ee")),
        QStringLiteral("&eacute;&egrave;&ecirc;&agrave;&acirc;&icirc;"));
    row("capitals and others stay", htmlEntities(QStringLiteral("\u00c9l\u00e8ve \u00e7a \u00f4 \u00c0")),
        QStringLiteral("\u00c9l&egrave;ve \u00e7a \u00f4 \u00c0"));
    // Ampersand and angle brackets pass through unchanged.
    row("no entity for ampersand", htmlEntities(QStringLiteral("a & <b>")), QStringLiteral("a & <b>"));
    // Each \n becomes <br/>; a \r is kept before it, so \r\n gives \r<br/>.
    row("newlines", newlinesToBr(QStringLiteral("a\nb\r\n\n")), QStringLiteral("a<br/>b\r<br/><br/>"));
    // Only spaces become &nbsp;; the tab is kept.
    row("blanks", blanksToNbsp(QStringLiteral(" a  b\t")), QStringLiteral("&nbsp;a&nbsp;&nbsp;b\t"));
}

void TestFormatting::html()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    // Compares values only, without the null rule that compareRow adds.
    QCOMPARE(actual, expected);
}

void TestFormatting::unquote_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Quotes are stripped only when the text both starts and ends with a double quote. A lone
    // quote counts as both and gives an empty text.
    QTest::newRow("quoted") << "\"abc\"" << "abc";
    QTest::newRow("two quotes") << "\"\"" << "";
    QTest::newRow("one quote") << "\"" << "";
    QTest::newRow("starts only") << "\"abc" << "\"abc";
    QTest::newRow("ends only") << "abc\"" << "abc\"";
    // Only the outer pair is removed.
    QTest::newRow("inner quotes kept") << "\"a\"b\"" << "a\"b";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("single quotes untouched") << "'abc'" << "'abc'";
}

void TestFormatting::unquote()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Qualified because the slot of the same name hides the function. The QString, QStringView and
    // QByteArray overloads must all agree.
    QCOMPARE(Ombrel::unquote(input), expected);
    QCOMPARE(Ombrel::unquote(QStringView(input)).toString(), expected);
    QCOMPARE(Ombrel::unquote(input.toUtf8()), expected.toUtf8());
}

void TestFormatting::lists_data()
{
    addColumns();
    // When nothing is left after skipping empty items, the result is the null text.
    row("join empty list", joinNonEmpty({}, QStringLiteral(", ")), QString());
    row("join only empties", joinNonEmpty({ "", "", QString() }, QStringLiteral(", ")), QString());
    row("join skips empties", joinNonEmpty({ "a", "", "b" }, QStringLiteral(", ")), "a, b");
    // Only empty items are skipped; a blank one is kept.
    row("join keeps blanks", joinNonEmpty({ " ", "b" }, QStringLiteral("-")), " -b");
    row("join char", joinNonEmpty({ "", "a", "b", "" }, QChar('\n')), "a\nb");
    row("pretty none", formatPrettyList({}, QStringLiteral("Pour ")), QString());
    row("pretty one", formatPrettyList({ "a" }, QStringLiteral("x ")), "x a");
    // Two items join with " et " and no comma. Three or more put ", et " before the last, and the
    // prefix goes first.
    row("pretty two", formatPrettyList({ "a", "b" }, QString()), "a et b");
    row("pretty three", formatPrettyList({ "a", "b", "c" }, QStringLiteral("Pour ")), "Pour a, b, et c");
    row("pretty four", formatPrettyList({ "Rex", "Mia", "Oscar", "Lune" }), "Rex, Mia, Oscar, et Lune");
    // Unlike joinNonEmpty, empty items are kept, leaving ", ," in the text.
    row("pretty keeps empties", formatPrettyList({ "a", "", "c" }), "a, , et c");
}

void TestFormatting::lists()
{
    compareRow();
}

void TestFormatting::numbers_data()
{
    addColumns();
    // Plain digits with a minus sign and no group separators.
    row("integer", formatInteger(-1234567), "-1234567");
    row("integer zero", formatInteger(0), "0");
    row("number", formatNumber(3.14159, 3), "3.142");
    // 2.5 with no decimals rounds away from zero to 3, just as 12.5 percent with none gives 13.
    row("number no decimals, half away from zero", formatNumber(2.5, 0), "3");
    row("decimal", formatDecimal(-0.5, 1), "-0.5");
    row("two decimals", formatTwoDecimals(12.5), "12.50");
    row("two decimals large", formatTwoDecimals(1234567.891), "1234567.89");
    row("two decimals with unit", formatTwoDecimalsWithUnit(12.5, "kg"), "12.50 kg");
    row("percent", formatPercent(12.5, 1), "12.5 %");
    row("percent zero decimals", formatPercent(12.5, 0), "13 %");
    row("percent short", formatPercentShort(12.5), "12.5 %");
    // No padding zeros: 12.5 and 100 stay as they are, and a third shows as 0.333333.
    row("percent short third", formatPercentShort(1.0 / 3), "0.333333 %");
    row("percent short hundred", formatPercentShort(100), "100 %");
    // Zero, negative values and NaN give the null text, not "0 %".
    row("percent short zero", formatPercentShort(0), QString());
    row("percent short negative", formatPercentShort(-5), QString());
    row("percent short nan", formatPercentShort(qQNaN()), QString());
    // The singular is used for -1, 0 and 1; 2 and 3 take the plural.
    row("quantity one", formatQuantity(1, "chien", "chiens"), "1 chien");
    row("quantity zero", formatQuantity(0, "chien", "chiens"), "0 chien");
    row("quantity minus one", formatQuantity(-1, "chien", "chiens"), "-1 chien");
    row("quantity three", formatQuantity(3, "chien", "chiens"), "3 chiens");
    // A %1 inside the word is left as it is and not filled as a placeholder.
    row("quantity marker in word", formatQuantity(2, "%1", "%1 x"), "2 %1 x");
}

void TestFormatting::numbers()
{
    compareRow();
}

void TestFormatting::chunked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");
    // The text is cut into pieces of the given size joined by single spaces. A shorter piece at
    // the end is dropped, so 123456789 in pairs gives four pairs and loses the 9.
    QTest::newRow("phone in pairs") << "0612345678" << 2 << "06 12 34 56 78";
    QTest::newRow("last short piece dropped") << "123456789" << 2 << "12 34 56 78";
    QTest::newRow("threes") << "abcdefg" << 3 << "abc def";
    QTest::newRow("one chunk") << "abcd" << 4 << "abcd";
    QTest::newRow("shorter than a chunk") << "abc" << 4 << "";
    QTest::newRow("empty") << "" << 2 << "";
    QTest::newRow("size one") << "abc" << 1 << "a b c";
    // Any size below 1 gives the null text, down to the smallest int.
    QTest::newRow("size zero") << "abc" << 0 << "";
    QTest::newRow("negative size") << "abc" << -2 << "";
    QTest::newRow("minimum size") << "abc" << std::numeric_limits<int>::min() << "";
}

void TestFormatting::chunked()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, expected);
    const QString chunked = formatChunked(text, size);
    QCOMPARE(chunked, expected);
    // Every empty expectation here must be the null text.
    QCOMPARE(chunked.isNull(), expected.isEmpty());
}

void TestFormatting::dates_data()
{
    addColumns();
    // Wednesday 5 March 2025, written day/month/year.
    const QDate day(2025, 3, 5);
    row("locale date", formatLocaleDate(day), "05/03/2025");
    // 30 February is invalid and gives the null text, like a null date.
    row("locale date invalid", formatLocaleDate(QDate(2025, 2, 30)), QString());
    row("locale date null", formatLocaleDate(QDate()), QString());
    row("long date", formatLocaleLongDate(day), "mercredi 5 mars 2025");
    row("long date, accented month", formatLocaleLongDate(QDate(2024, 2, 29)), "jeudi 29 f\u00e9vrier 2024");
    row("long date invalid", formatLocaleLongDate(QDate()), QString());
    // Seconds are dropped.
    row("date-time", formatDateTime(QDateTime(day, QTime(14, 7, 59))), "05/03/2025 14:07");
    row("date-time invalid", formatDateTime(QDateTime()), QString());
    row("long date-time invalid", formatLongDateTime(QDateTime()), QString());
    row("time", formatTime(QTime(9, 30, 45)), "09:30");
    row("time midnight", formatTime(QTime(0, 0)), "00:00");
    // An hour of 25 makes an invalid time.
    row("time invalid", formatTime(QTime(25, 0)), QString());
    row("time null", formatTime(QTime()), QString());
    // Year and number are joined by a dash. A number of zero or less, or an invalid date, gives
    // the null text.
    row("year number", formatYearNumber(day, 17), "2025-17");
    row("year number long", formatYearNumber(day, 1234567890), "2025-1234567890");
    row("year number zero", formatYearNumber(day, 0), QString());
    row("year number negative", formatYearNumber(day, -3), QString());
    row("year number invalid date", formatYearNumber(QDate(), 5), QString());
}

void TestFormatting::dates()
{
    compareRow();
}

void TestFormatting::longDateIsFrenchWhateverTheSystemLocale()
{
    // main() starts the test under a German system locale.
    QCOMPARE(QLocale::system().language(), QLocale::German);
    // A default-constructed QLocale is the current default, kept here to restore it so later tests
    // see the same default.
    const QLocale previous;
    // An English default must not change these two outputs either.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(formatLocaleLongDate(QDate(2025, 3, 5)), QStringLiteral("mercredi 5 mars 2025"));
    QCOMPARE(formatLocaleDate(QDate(2025, 12, 25)), QStringLiteral("25/12/2025"));
    QLocale::setDefault(previous);
}

void TestFormatting::longDateTimeFollowsTheSystemLocale()
{
    const QDateTime dateTime(QDate(2025, 3, 5), QTime(14, 7));
    // Unlike formatLocaleLongDate, the long date-time follows the German system locale set in
    // main.
    QCOMPARE(formatLongDateTime(dateTime), QStringLiteral("Mittwoch 5 M\u00e4rz 2025 14:07"));
}

void TestFormatting::labels_data()
{
    addColumns();
    // Only MALE and FEMALE have a civility; UNKNOWN and any other value give the null text.
    row("civility male", civilityLabel(Gender::MALE), "M.");
    row("civility female", civilityLabel(Gender::FEMALE), "Mme");
    row("civility unknown", civilityLabel(Gender::UNKNOWN), QString());
    row("civility 2", civilityLabel(Gender::Type(2)), QString());

    // Each animal type with its labels for male, female, and unknown or out-of-range gender; an
    // empty label stands for the null text.
    const struct { AnimalType::Type type; const char *male; const char *female; const char *other; } animals[] = {
        { AnimalType::DOG, "chien", "chienne", "" },
        { AnimalType::CAT, "chat", "chatte", "" },
        { AnimalType::HORSE, "cheval", "jument", "" },
        { AnimalType::OTHER, "N.A.C", "N.A.C", "N.A.C" },
        { AnimalType::HUMAN, "", "", "" },
        { AnimalType::UNKNOWN, "", "", "" },
        { AnimalType::Type(5), "", "", "" },
    };
    for (const auto &animal : animals) {
        // valueToKey gives nothing for a value without a key, such as 5, so the row name falls
        // back to the number: "animal 5 male".
        const QByteArray key = AnimalType::staticMetaObject.enumerator(0).valueToKey(animal.type);
        const QByteArray name = "animal " + (key.isEmpty() ? QByteArray::number(animal.type) : key);
        row(name + " male", animalTypeLabel(animal.type, Gender::MALE), animal.male);
        row(name + " female", animalTypeLabel(animal.type, Gender::FEMALE), animal.female);
        row(name + " unknown", animalTypeLabel(animal.type, Gender::UNKNOWN), animal.other);
        // Gender 9 has no key and is labelled like an unknown gender.
        row(name + " gender 9", animalTypeLabel(animal.type, Gender::Type(9)), animal.other);
    }

    // Payment values 0 to 6 in declaration order; UNKNOWN and 7 have no label.
    const char *payments[] = { "ESPECES", "CHEQUE", "VIREMENT", "CB", "AVOIR", "EN LIGNE", "AUTRE" };
    for (int i = 0; i < 7; ++i)
        row(QByteArray("payment ") + QByteArray::number(i), paymentLabel(Payment::Type(i)), payments[i]);
    row("payment unknown", paymentLabel(Payment::UNKNOWN), QString());
    row("payment 7", paymentLabel(Payment::Type(7)), QString());

    // Weekday 0 is Monday and 6 is Sunday; UNKNOWN and 7 have no label.
    const char *days[] = { "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche" };
    for (int i = 0; i < 7; ++i)
        row(QByteArray("weekday ") + QByteArray::number(i), weekdayLabel(Weekday::Type(i)), days[i]);
    row("weekday unknown", weekdayLabel(Weekday::UNKNOWN), QString());
    row("weekday 7", weekdayLabel(Weekday::Type(7)), QString());
}

void TestFormatting::labels()
{
    compareRow();
}

void TestFormatting::names_data()
{
    addColumns();
    // First names are trimmed and last names uppercased, with inner runs of spaces collapsed to
    // one. With the flag set, a missing first or last name gives the null text.
    row("person", formatPersonName("Jean", "Dupont", true), "Jean DUPONT");
    row("person trimmed", formatPersonName("  jean ", "dupont", false), "jean DUPONT");
    row("person no first", formatPersonName("", "dupont", false), "DUPONT");
    row("person no first, required", formatPersonName("", "dupont", true), QString());
    row("person no last, required", formatPersonName("jean", "", true), QString());
    row("person nothing", formatPersonName("", "", false), QString());
    row("person inner runs", formatPersonName("Jean  Pierre", "de  la Tour", false), "Jean Pierre DE LA TOUR");
    row("person accents upper", formatPersonName("\u00c9lise", "l\u00e9ger", false), "\u00c9lise L\u00c9GER");

    // A civility goes first when the gender has one. Without a last name it is dropped too. With
    // the flag set, a missing first name is accepted only when a civility can stand in for it.
    row("civil female", formatCivilName("Marie", "Durand", Gender::FEMALE, true), "Mme Marie DURAND");
    row("civil male", formatCivilName("Jean", "Dupont", Gender::MALE, false), "M. Jean DUPONT");
    row("civil unknown gender", formatCivilName("Marie", "Durand", Gender::UNKNOWN, true), "Marie DURAND");
    row("civil no last name", formatCivilName("Marie", "", Gender::FEMALE, false), "Marie");
    row("civil no last name, required", formatCivilName("Marie", "", Gender::FEMALE, true), QString());
    row("civil no first, gender, required", formatCivilName("", "dupont", Gender::MALE, true), "M. DUPONT");
    row("civil no first, no gender, required", formatCivilName("", "dupont", Gender::UNKNOWN, true), QString());
    row("civil no first, no gender", formatCivilName("", "dupont", Gender::UNKNOWN, false), "DUPONT");
    row("civil nothing", formatCivilName("", "", Gender::MALE, false), QString());
}

void TestFormatting::names()
{
    compareRow();
}

void TestFormatting::addresses_data()
{
    addColumns();
    // Parts are joined by ", " on one line, zip and city by " - ", and empty parts are skipped.
    row("full", formatAddress("12 rue des Lilas", QStringLiteral("B\u00e2timent B"), "75011", "Paris", "Portail vert", false),
        QStringLiteral("12 rue des Lilas, B\u00e2timent B, 75011 - Paris, Portail vert"));
    // In multi-line form each part goes on its own line.
    row("full multi-line", formatAddress("12 rue des Lilas", "", "75011", "Paris", "Portail vert", true),
        "12 rue des Lilas\n75011 - Paris\nPortail vert");
    row("city alone", formatAddress("", "", "", "Paris", "", false), "Paris");
    row("zip alone", formatAddress("", "", "75011", "", "", true), "75011");
    row("nothing", formatAddress("", "", "", "", "", false), QString());
    row("nothing multi-line", formatAddress("", "", "", "", "", true), QString());
}

void TestFormatting::addresses()
{
    compareRow();
}

void TestFormatting::composed_data()
{
    addColumns();
    // Both parts are needed; if either is missing the result is the null text.
    row("numbered", formatNumberedLabel("12", "rue des Lilas"), QStringLiteral("N\u00b0 12 rue des Lilas"));
    row("numbered no number", formatNumberedLabel("", "rue des Lilas"), QString());
    row("numbered no label", formatNumberedLabel("12", ""), QString());
    row("arg", argIfBoth("Chambre %1", "12"), "Chambre 12");
    // Only the lowest-numbered marker is filled, as QString::arg does.
    row("arg lowest marker", argIfBoth("%2 puis %1", "x"), "%2 puis x");
    row("arg no value", argIfBoth("Chambre %1", ""), QString());
    row("arg no pattern", argIfBoth("", "12"), QString());
    // ASCII digits and plus signs are kept wherever they stand; every other character is dropped.
    row("phone digits", phoneDigits("+33 (0)6 12-34"), "+33061234");
    row("phone digits keep inner plus", phoneDigits("06+12"), "06+12");
    // Digits from other scripts do not count, so nothing is left.
    row("phone digits no ascii digit", phoneDigits(QStringLiteral("t\u00e9l \u0661\u0662")), QString());
    row("phone digits empty", phoneDigits(""), QString());
}

void TestFormatting::composed()
{
    compareRow();
}

void TestFormatting::hostAddressText_data()
{
    QTest::addColumn<QHostAddress>("address");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ipv4") << QHostAddress("192.168.1.20") << "192.168.1.20";
    // An IPv4-mapped IPv6 address is shown as plain IPv4.
    QTest::newRow("mapped ipv4") << QHostAddress("::ffff:10.0.0.7") << "10.0.0.7";
    QTest::newRow("ipv6") << QHostAddress("2001:db8::1") << "2001:db8::1";
    QTest::newRow("loopback ipv6") << QHostAddress(QHostAddress::LocalHostIPv6) << "::1";
    // A null address gives an empty text; this comparison does not check for the null text.
    QTest::newRow("null") << QHostAddress() << "";
}

void TestFormatting::hostAddressText()
{
    QFETCH(QHostAddress, address);
    QFETCH(QString, expected);
    QCOMPARE(Ombrel::hostAddressText(address), expected);
}

int main(int argc, char *argv[])
{
    // The system locale is read from the environment when the application starts: a language
    // other than French proves which texts are forced to French and which are not.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    QCoreApplication app(argc, argv);
    TestFormatting test;
    // Running the object through qExec lets main set the environment before the application object
    // exists.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formatting.moc"
