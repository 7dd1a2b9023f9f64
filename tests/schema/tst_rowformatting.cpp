// The formatting helpers' forms that read a client-information or an address row by the schema's
// column names.

#include "data/schema/rowformatting.h"

#include <QtTest>

using namespace Ombrel;

class TestRowFormatting : public QObject
{
    Q_OBJECT

private slots:
    void personName_data();
    void personName();
    void civilName_data();
    void civilName();
    void address_data();
    void address();
};

void TestRowFormatting::personName_data()
{
    // The rows use the parentinfo_ columns. The first name is kept as written but trimmed, the
    // last name is upper-cased, and a non-text value counts as absent.
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<bool>("requireBoth");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << QJsonObject { { "parentinfo_firstname", "  jean " }, { "parentinfo_lastname", "dupont" } } << false
                          << "jean DUPONT";
    QTest::newRow("last only") << QJsonObject { { "parentinfo_lastname", "dupont" } } << false << "DUPONT";
    // With requireBoth set, a missing first name gives an empty string rather than the last name
    // alone.
    QTest::newRow("last only, both required") << QJsonObject { { "parentinfo_lastname", "dupont" } } << true << "";
    QTest::newRow("not a text") << QJsonObject { { "parentinfo_firstname", 12 }, { "parentinfo_lastname", "dupont" } } << false
                                << "DUPONT";
    // Columns under other prefixes are not read, so a row with only parent_ names gives an empty
    // result.
    QTest::newRow("portal names ignored") << QJsonObject { { "parent_firstname", "Jean" }, { "parent_lastname", "Dupont" } } << false
                                          << "";
}

void TestRowFormatting::personName()
{
    QFETCH(QJsonObject, row);
    QFETCH(bool, requireBoth);
    QFETCH(QString, expected);
    // The QJsonObject is wrapped in the schema's JsonObject before it is formatted.
    QCOMPARE(formatPersonName(JsonObject(row), requireBoth), expected);
}

void TestRowFormatting::civilName_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<bool>("requireAll");
    QTest::addColumn<QString>("expected");
    // Builds a row with fixed names and adds parentinfo_gender only for a non-null text, so
    // nullptr makes the row without a gender.
    const auto client = [](const char *gender) {
        QJsonObject row { { "parentinfo_firstname", "Marie" }, { "parentinfo_lastname", "durand" } };
        if (gender)
            row.insert(QStringLiteral("parentinfo_gender"), QString::fromLatin1(gender));
        return row;
    };
    // FEMALE prefixes "Mme " and MALE prefixes "M. " to the person's name.
    QTest::newRow("female") << client("FEMALE") << false << "Mme Marie DURAND";
    QTest::newRow("male") << client("MALE") << false << "M. Marie DURAND";
    QTest::newRow("no gender") << client(nullptr) << false << "Marie DURAND";
    // Only the exact key counts.
    QTest::newRow("lower case") << client("male") << false << "Marie DURAND";
    // A leading blank, a scope prefix or an unknown key drops the title without emptying the name.
    QTest::newRow("blank before") << client(" MALE") << false << "Marie DURAND";
    QTest::newRow("scoped") << client("Gender::MALE") << false << "Marie DURAND";
    QTest::newRow("unknown key") << client("OTHER") << false << "Marie DURAND";
    // With requireAll set, a missing first name is still accepted when a gender gives a title, but
    // a row missing both gives an empty string.
    QTest::newRow("no first name, all required")
        << QJsonObject { { "parentinfo_lastname", "dupont" }, { "parentinfo_gender", "MALE" } } << true << "M. DUPONT";
    QTest::newRow("no first name nor gender, all required") << QJsonObject { { "parentinfo_lastname", "dupont" } } << true << "";
    // A numeric gender is treated like no gender at all.
    QTest::newRow("gender not a text") << QJsonObject { { "parentinfo_firstname", "Marie" }, { "parentinfo_lastname", "durand" },
                                                        { "parentinfo_gender", 1 } }
                                       << false << "Marie DURAND";
}

void TestRowFormatting::civilName()
{
    QFETCH(QJsonObject, row);
    QFETCH(bool, requireAll);
    QFETCH(QString, expected);
    QCOMPARE(formatCivilName(JsonObject(row), requireAll), expected);
}

void TestRowFormatting::address_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("expected");
    // All five address columns are filled. The one-line form joins parts with ", ", the multi-line
    // form with "\n", and the zip code and city are always joined by " - ".
    const QJsonObject full { { "address_street", "12 rue des Lilas" }, { "address_compl", "Bâtiment B" },
                             { "address_zipcode", "75011" }, { "address_city", "Paris" }, { "address_comment", "Portail vert" } };
    QTest::newRow("one line") << full << false << "12 rue des Lilas, Bâtiment B, 75011 - Paris, Portail vert";
    QTest::newRow("lines") << full << true << "12 rue des Lilas\nBâtiment B\n75011 - Paris\nPortail vert";
    // Missing parts are skipped together with their separators, so a city alone gives "Paris" and
    // an empty row gives empty text.
    QTest::newRow("city only") << QJsonObject { { "address_city", "Paris" } } << false << "Paris";
    QTest::newRow("nothing") << QJsonObject {} << true << "";
}

void TestRowFormatting::address()
{
    QFETCH(QJsonObject, row);
    QFETCH(bool, multiLine);
    QFETCH(QString, expected);
    QCOMPARE(formatAddress(JsonObject(row), multiLine), expected);
}

// The formatting helpers are tested without a GUI application.
QTEST_GUILESS_MAIN(TestRowFormatting)
#include "tst_rowformatting.moc"
