/*
 * Checks the country table and what is derived from it. Each enum value must have the right
 * display name, code and dialling prefix, read both from the raw record and through the accessor
 * functions. The table and the enum must have the same members, and values with no row must give
 * null strings. The tests also fix the order of the prefix list, the contents of the prefix map
 * and which country a phone number is guessed to be from. Each _data function feeds rows to the
 * slot of the same name, which QTest runs once per row.
 */
#include "core/countries.h"

#include <QtTest>

using namespace Ombrel;

// Makes Country::Type known to Qt's meta-type system so it can be a QTest column type and be read
// back by QFETCH.
Q_DECLARE_METATYPE(Country::Type)

class TestCountries : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void tableHasExactlyTheListedRows();
    void valuesWithoutARow_data();
    void valuesWithoutARow();

    void prefixListIsLongestFirstThenTextOrder();
    void prefixMapHasOneEntryPerPrefix();

    void guessCountryForPhoneNumber_data();
    void guessCountryForPhoneNumber();
};

// One row per enum value. Two prefixes are shared: +262 by REUNION and MAYOTTE, and +590 by
// GUADELOUPE, ST_BARTHELEMY and ST_MARTIN. This is why the prefix map below has fewer entries than
// the list. A new country needs a row here, both counts of 38 raised, its prefix added to the
// expected list and, if that prefix is new, the map size raised.
void TestCountries::table_data()
{
    QTest::addColumn<Country::Type>("country");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prefix");
    // UNKNOWN's row has a name but neither code nor prefix, and it is the one row absent from the
    // prefix list.
    QTest::newRow("UNKNOWN") << Country::UNKNOWN << QStringLiteral("N/C") << QStringLiteral("") << QStringLiteral("");
    QTest::newRow("FRANCE") << Country::FRANCE << QStringLiteral("France") << QStringLiteral("FR") << QStringLiteral("+33");
    QTest::newRow("BELGIUM") << Country::BELGIUM << QStringLiteral("Belgique") << QStringLiteral("BE") << QStringLiteral("+32");
    QTest::newRow("SWITZERLAND") << Country::SWITZERLAND << QStringLiteral("Suisse") << QStringLiteral("CH") << QStringLiteral("+41");
    QTest::newRow("LUXEMBOURG") << Country::LUXEMBOURG << QStringLiteral("Luxembourg") << QStringLiteral("LU") << QStringLiteral("+352");
    QTest::newRow("CANADA") << Country::CANADA << QStringLiteral("Canada") << QStringLiteral("CA") << QStringLiteral("+1");
    QTest::newRow("GUADELOUPE") << Country::GUADELOUPE << QStringLiteral("Guadeloupe") << QStringLiteral("GP") << QStringLiteral("+590");
    QTest::newRow("GUYANE") << Country::GUYANE << QStringLiteral("Guyane") << QStringLiteral("GY") << QStringLiteral("+594");
    QTest::newRow("MARTINIQUE") << Country::MARTINIQUE << QStringLiteral("Martinique") << QStringLiteral("MQ") << QStringLiteral("+596");
    QTest::newRow("REUNION") << Country::REUNION << QStringLiteral("Réunion") << QStringLiteral("RE") << QStringLiteral("+262");
    QTest::newRow("MAYOTTE") << Country::MAYOTTE << QStringLiteral("Mayotte") << QStringLiteral("YT") << QStringLiteral("+262");
    QTest::newRow("ST_BARTHELEMY") << Country::ST_BARTHELEMY << QStringLiteral("St-Barthelemy") << QStringLiteral("BL") << QStringLiteral("+590");
    QTest::newRow("ST_MARTIN") << Country::ST_MARTIN << QStringLiteral("St-Martin") << QStringLiteral("MF") << QStringLiteral("+590");
    QTest::newRow("ST_PIERRE_MIQUELON") << Country::ST_PIERRE_MIQUELON << QStringLiteral("St-Pierre-et-Miquelon") << QStringLiteral("PM") << QStringLiteral("+508");
    QTest::newRow("GERMANY") << Country::GERMANY << QStringLiteral("Allemagne") << QStringLiteral("DE") << QStringLiteral("+49");
    QTest::newRow("AUSTRIA") << Country::AUSTRIA << QStringLiteral("Autriche") << QStringLiteral("AT") << QStringLiteral("+43");
    QTest::newRow("SPAIN") << Country::SPAIN << QStringLiteral("Espagne") << QStringLiteral("ES") << QStringLiteral("+34");
    QTest::newRow("IRELAND") << Country::IRELAND << QStringLiteral("Irlande") << QStringLiteral("IE") << QStringLiteral("+353");
    QTest::newRow("ITALY") << Country::ITALY << QStringLiteral("Italie") << QStringLiteral("IT") << QStringLiteral("+39");
    QTest::newRow("LIECHTENSTEIN") << Country::LIECHTENSTEIN << QStringLiteral("Liechtenstein") << QStringLiteral("LI") << QStringLiteral("+423");
    QTest::newRow("MONACO") << Country::MONACO << QStringLiteral("Monaco") << QStringLiteral("MC") << QStringLiteral("+377");
    QTest::newRow("NORWAY") << Country::NORWAY << QStringLiteral("Norvège") << QStringLiteral("NO") << QStringLiteral("+47");
    QTest::newRow("NETHERLAND") << Country::NETHERLAND << QStringLiteral("Pays-Bas") << QStringLiteral("NL") << QStringLiteral("+31");
    QTest::newRow("POLAND") << Country::POLAND << QStringLiteral("Pologne") << QStringLiteral("PL") << QStringLiteral("+48");
    QTest::newRow("PORTUGAL") << Country::PORTUGAL << QStringLiteral("Portugal") << QStringLiteral("PT") << QStringLiteral("+351");
    QTest::newRow("UNITED_KINGDOM") << Country::UNITED_KINGDOM << QStringLiteral("Royaume-Uni") << QStringLiteral("GB") << QStringLiteral("+44");
    QTest::newRow("SWEDEN") << Country::SWEDEN << QStringLiteral("Suède") << QStringLiteral("SE") << QStringLiteral("+46");
    QTest::newRow("TURKEY") << Country::TURKEY << QStringLiteral("Turquie") << QStringLiteral("TR") << QStringLiteral("+90");
    QTest::newRow("ALGERIA") << Country::ALGERIA << QStringLiteral("Algérie") << QStringLiteral("DZ") << QStringLiteral("+213");
    QTest::newRow("MOROCCO") << Country::MOROCCO << QStringLiteral("Maroc") << QStringLiteral("MA") << QStringLiteral("+212");
    QTest::newRow("TUNISIA") << Country::TUNISIA << QStringLiteral("Tunisie") << QStringLiteral("TN") << QStringLiteral("+216");
    QTest::newRow("CAMEROUN") << Country::CAMEROUN << QStringLiteral("Cameroun") << QStringLiteral("CM") << QStringLiteral("+237");
    QTest::newRow("COTE_D_IVOIRE") << Country::COTE_D_IVOIRE << QStringLiteral("Côte d'Ivoire") << QStringLiteral("CI") << QStringLiteral("+225");
    QTest::newRow("SENEGAL") << Country::SENEGAL << QStringLiteral("Sénégal") << QStringLiteral("SN") << QStringLiteral("+221");
    QTest::newRow("LEBANON") << Country::LEBANON << QStringLiteral("Liban") << QStringLiteral("LB") << QStringLiteral("+961");
    QTest::newRow("ISRAEL") << Country::ISRAEL << QStringLiteral("Israël") << QStringLiteral("IL") << QStringLiteral("+972");
    QTest::newRow("ANDORRA") << Country::ANDORRA << QStringLiteral("Andorre") << QStringLiteral("AD") << QStringLiteral("+376");
    QTest::newRow("NEW_CALEDONIA") << Country::NEW_CALEDONIA << QStringLiteral("Nouvelle-Calédonie") << QStringLiteral("NC") << QStringLiteral("+687");
}

void TestCountries::table()
{
    QFETCH(Country::Type, country);
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, prefix);
    // Checked first so that a missing row fails here, by name, rather than as mismatches on the
    // fields below.
    QVERIFY(countryTable().contains(country));
    const CountryRecord record = countryTable().value(country);
    QCOMPARE(record.name, name);
    QCOMPARE(record.code, code);
    QCOMPARE(record.prefix, prefix);
    QCOMPARE(countryDisplayName(country), name);
    QCOMPARE(countryCode(country), code);
    QCOMPARE(countryIndicator(country), prefix);
}

void TestCountries::tableHasExactlyTheListedRows()
{
    // Both counts must be 38. A row added without an enum value raises the first, and an enum
    // value added without a row raises the second. The loop then names any enumerator whose value
    // has no row.
    QCOMPARE(countryTable().size(), 38);
    // fromType needs Country::Type declared to the meta-object system, and it lists enumerators
    // one by one.
    const QMetaEnum keys = QMetaEnum::fromType<Country::Type>();
    QCOMPARE(keys.keyCount(), 38);
    for (int i = 0; i < keys.keyCount(); ++i)
        QVERIFY2(countryTable().contains(Country::Type(keys.value(i))), keys.key(i));
}

void TestCountries::valuesWithoutARow_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("37") << 37;
    QTest::newRow("-2") << -2;
    QTest::newRow("1000") << 1000;
}

void TestCountries::valuesWithoutARow()
{
    QFETCH(int, value);
    const auto country = Country::Type(value);
    // A value with no row gives null strings from all three accessors, unlike UNKNOWN, whose name
    // is set.
    QVERIFY(countryDisplayName(country).isNull());
    QVERIFY(countryCode(country).isNull());
    QVERIFY(countryIndicator(country).isNull());
    // UNKNOWN has a row, but no code and no prefix.
    QCOMPARE(countryDisplayName(Country::UNKNOWN), QStringLiteral("N/C"));
    QVERIFY(countryCode(Country::UNKNOWN).isEmpty());
    QVERIFY(countryIndicator(Country::UNKNOWN).isEmpty());
}

// Expected order: the four-character prefixes, then the three-character ones, then +1, each group
// in text order, so a longer prefix comes before every shorter one. Duplicates stay, one entry per
// row that has a prefix, 37 in all.
void TestCountries::prefixListIsLongestFirstThenTextOrder()
{
    const QStringList expected = {
        "+212", "+213", "+216", "+221", "+225", "+237", "+262", "+262", "+351", "+352", "+353", "+376",
        "+377", "+423", "+508", "+590", "+590", "+590", "+594", "+596", "+687", "+961", "+972",
        "+31", "+32", "+33", "+34", "+39", "+41", "+43", "+44", "+46", "+47", "+48", "+49", "+90",
        "+1",
    };
    // QStringList equality checks order and repeats, not just membership.
    QCOMPARE(countryPrefixList(), expected);
}

void TestCountries::prefixMapHasOneEntryPerPrefix()
{
    const auto &map = countryPrefixMap();
    // 34 is the 37 prefixes of the list less the second +262 and the second and third +590.
    QCOMPARE(map.size(), 34);
    QCOMPARE(map.value("+33"), Country::FRANCE);
    QCOMPARE(map.value("+352"), Country::LUXEMBOURG);
    // A shared prefix maps to the first of its countries in table_data's order: +590 to GUADELOUPE
    // rather than ST_BARTHELEMY or ST_MARTIN, and +262 to REUNION rather than MAYOTTE.
    QCOMPARE(map.value("+590"), Country::GUADELOUPE);
    QCOMPARE(map.value("+262"), Country::REUNION);
    // UNKNOWN's missing prefix must not become a key.
    QVERIFY(!map.contains(QString()));
}

// These rows pin down several rules. A number not starting with + gives UNKNOWN. A blank a few
// characters after the + ends the prefix, and a prefix there that is not known falls back to
// FRANCE. With no such blank the prefix list is tried, and no match gives UNKNOWN.
void TestCountries::guessCountryForPhoneNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<Country::Type>("country");
    QTest::newRow("France, blanks") << "+33 6 12 34 56 78" << Country::FRANCE;
    QTest::newRow("France, no blank") << "+3361234567" << Country::FRANCE;
    QTest::newRow("Canada") << "+1 514 555 0000" << Country::CANADA;
    QTest::newRow("United Kingdom") << "+44 20 7946 0000" << Country::UNITED_KINGDOM;
    QTest::newRow("Luxembourg, longest prefix wins") << "+352621234567" << Country::LUXEMBOURG;
    QTest::newRow("Luxembourg, blank") << "+352 621 234 567" << Country::LUXEMBOURG;
    // The blank is at index 3, so it is taken as the end of the prefix and the unknown +99 yields
    // FRANCE, not UNKNOWN as in the no-blank row below.
    QTest::newRow("unknown prefix before a blank") << "+99 123456" << Country::FRANCE;
    // The blank is at index 5 and is still taken as a separator.
    QTest::newRow("unknown four-digit prefix before a blank") << "+9999 123456" << Country::FRANCE;
    QTest::newRow("no blank, no known prefix") << "+999123456" << Country::UNKNOWN;
    QTest::newRow("national form") << "0612345678" << Country::UNKNOWN;
    QTest::newRow("empty") << "" << Country::UNKNOWN;
    QTest::newRow("plus alone") << "+" << Country::UNKNOWN;
    // +590 is shared by three rows, and the guess is GUADELOUPE, the same country the prefix map
    // holds for it.
    QTest::newRow("shared prefix") << "+590590123456" << Country::GUADELOUPE;
    // A blank right after "+" or too far away is not a prefix separator: the list is walked.
    QTest::newRow("blank at 1") << "+ 33612345678" << Country::UNKNOWN;
    // The blank is at index 6, too far to be a separator, so +33 is found from the list instead.
    QTest::newRow("blank at 6") << "+33612 345678" << Country::FRANCE;
    QTest::newRow("blank at 6, +1") << "+15145 550000" << Country::CANADA;
}

void TestCountries::guessCountryForPhoneNumber()
{
    QFETCH(QString, number);
    QFETCH(Country::Type, country);
    // Qualified with Ombrel:: because the unqualified name would find this slot, which hides the
    // namespace function inside the class.
    QCOMPARE(Ombrel::guessCountryForPhoneNumber(number), country);
}

QTEST_GUILESS_MAIN(TestCountries)
#include "tst_countries.moc"
