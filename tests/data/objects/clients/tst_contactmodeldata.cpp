// Contacts and addresses: the address's search form and display, and which reloads refresh the
// list rows.

#include "data/objects/clients/contactmodeldata.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Each slot builds its own AddressModeldata or ContactModeldata with no parent, loads JSON columns
// into it, and spies on fullAddressChanged or AbstractModeldata::changed to see which columns emit
// them.
class TestContactModeldata : public QObject
{
    Q_OBJECT

private slots:
    void freshAddress();
    void fullAddress_data();
    void fullAddress();
    void fullAddressUnknownCountryStays();
    void fullAddressOnlyOnRealChange();
    void fullAddressIgnoresOtherColumnsAndEdits();
    void addressDisplay_data();
    void addressDisplay();
    void contactChangedDrivers();
    void contactTypeDeclaredLast();
};

// A new address with nothing loaded has empty search and display texts, and both enum columns
// start at UNKNOWN.
void TestContactModeldata::freshAddress()
{
    AddressModeldata address(nullptr);
    QCOMPARE(address.fullAddress(), QString());
    // Reading through the Qt property system must give the same value as the accessor.
    QCOMPARE(address.property("fullAddress").toString(), QString());
    QCOMPARE(address.getGenericDisplay(), QString());
    QCOMPARE(address.addrType.oldValue(), int(AddressType::UNKNOWN));
    QCOMPARE(address.addrCountry.oldValue(), int(Country::UNKNOWN));
}

void TestContactModeldata::fullAddress_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("expected");

    // The search form lowercases the text, joins street, postal code, city and country with single
    // blanks and skips empty parts, while an unset country becomes "n/c". For example, "12  Rue
    // des LILAS" with 75001, Paris and FRANCE gives "12 rue des lilas 75001 paris france".
    QTest::newRow("street only") << QJsonObject{{"address_street", "12 Rue des Lilas"}} << "12 rue des lilas n/c";
    QTest::newRow("every part") << QJsonObject{{"address_street", "12  Rue des LILAS"}, {"address_zipcode", "75001"},
                                               {"address_city", "Paris"}, {"address_country", "FRANCE"}}
                                << "12 rue des lilas 75001 paris france";
    QTest::newRow("no postal code") << QJsonObject{{"address_street", "Chemin"}, {"address_city", "Évian"},
                                                   {"address_country", "FRANCE"}}
                                    << "chemin évian france";
    // With the country set and nothing else, no "n/c" is added and the empty parts leave no
    // blanks.
    QTest::newRow("country only") << QJsonObject{{"address_country", "FRANCE"}} << "france";
}

void TestContactModeldata::fullAddress()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, expected);
    AddressModeldata address(nullptr);
    QSignalSpy spy(&address, &AddressModeldata::fullAddressChanged);
    address.updateFromJson(json);
    QCOMPARE(address.fullAddress(), expected);
    // Only at least one notification is required, not exactly one, since several columns are
    // loaded at once.
    QVERIFY(spy.count() >= 1);
    // Runs of blanks, such as the double one in "12  Rue", are collapsed.
    QVERIFY(!address.fullAddress().contains(QLatin1String("  ")));
}

void TestContactModeldata::fullAddressUnknownCountryStays()
{
    AddressModeldata address(nullptr);
    address.updateFromJson({{"address_street", "Rue"}});
    QCOMPARE(address.fullAddress(), QStringLiteral("rue n/c"));
    // Clearing the street drops it from the form, leaving only the "n/c" of the unknown country.
    address.updateFromJson({{"address_street", ""}});
    QCOMPARE(address.fullAddress(), QStringLiteral("n/c"));
}

void TestContactModeldata::fullAddressOnlyOnRealChange()
{
    AddressModeldata address(nullptr);
    address.updateFromJson({{"address_street", "Rue Haute"}, {"address_city", "Lyon"}});
    QSignalSpy spy(&address, &AddressModeldata::fullAddressChanged);
    // A street that differs only in case and blanks gives the same search form.
    address.updateFromJson({{"address_street", "  RUE   haute "}});
    // "  RUE   haute " normalizes to "rue haute", so the form is unchanged and no signal is sent.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(address.fullAddress(), QStringLiteral("rue haute lyon n/c"));
    // A different city changes the form, and exactly one signal follows.
    address.updateFromJson({{"address_city", "Nice"}});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(address.fullAddress(), QStringLiteral("rue haute nice n/c"));
}

void TestContactModeldata::fullAddressIgnoresOtherColumnsAndEdits()
{
    AddressModeldata address(nullptr);
    address.updateFromJson({{"address_street", "Rue"}});
    QSignalSpy full(&address, &AddressModeldata::fullAddressChanged);
    QSignalSpy changed(&address, &AbstractModeldata::changed);
    // The complement, type and comment columns are not part of the search form and drive no list
    // row, so neither signal fires, though the type is still loaded.
    address.updateFromJson({{"address_compl", "Bât. B"}, {"address_type", "CLIENT_HOME"}, {"address_comment", "portail"}});
    QVERIFY(address.addrType.oldValue() == int(AddressType::CLIENT_HOME));
    QCOMPARE(full.count(), 0);
    QCOMPARE(changed.count(), 0);
    // An edit to newValue leaves the search form and the display as they were, because both are
    // built from loaded values; setProperty returns true because the property exists and was
    // written.
    QVERIFY(address.addrStreet.setProperty("newValue", QStringLiteral("Avenue")));
    QCOMPARE(address.fullAddress(), QStringLiteral("rue n/c"));
    QCOMPARE(address.getGenericDisplay(), QStringLiteral("Rue"));
    QCOMPARE(full.count(), 0);
    // Even the street, postal code, city and country drive no list row.
    address.updateFromJson({{"address_street", "Avenue"}, {"address_country", "FRANCE"}});
    QCOMPARE(changed.count(), 0);
}

void TestContactModeldata::addressDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // The display keeps the loaded case and spacing and joins only street, postal code and city;
    // the country, complement and comment are left out.
    QTest::newRow("every part") << QJsonObject{{"address_street", "12  Rue des LILAS"}, {"address_zipcode", "75001"},
                                               {"address_city", "Paris"}, {"address_country", "FRANCE"},
                                               {"address_compl", "Bât. B"}, {"address_comment", "code 1234"}}
                                << "12  Rue des LILAS 75001 Paris";
    QTest::newRow("no postal code") << QJsonObject{{"address_street", "Rue"}, {"address_city", "Lyon"}} << "Rue Lyon";
    QTest::newRow("city only") << QJsonObject{{"address_city", "Lyon"}} << "Lyon";
}

void TestContactModeldata::addressDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    AddressModeldata address(nullptr);
    address.updateFromJson(json);
    QCOMPARE(address.getGenericDisplay(), display);
}

void TestContactModeldata::contactChangedDrivers()
{
    ContactModeldata contact(nullptr);
    contact.updateFromJson({{"contact_guid", "c1"}});
    QSignalSpy changed(&contact, &AbstractModeldata::changed);
    // None of these five columns drives a list row, even though they are loaded after the key.
    contact.updateFromJson({{"contact_email", "v@b.fr"}, {"contact_phone", "0400000000"}, {"contact_address", "Rue"},
                            {"contact_country", "FRANCE"}, {"contact_city", "Lyon"}});
    QCOMPARE(changed.count(), 0);
    contact.updateFromJson({{"contact_type", "VETO"}});
    // Each driving column that changes emits once: one for the type, then three for last name,
    // first name and company, giving 1 + 3 = 4.
    QCOMPARE(changed.count(), 1);
    contact.updateFromJson({{"contact_lastname", "Durand"}, {"contact_firstname", "Luc"}, {"contact_company", "Clinique"}});
    QCOMPARE(changed.count(), 4);
    // The default display is the key.
    QCOMPARE(contact.getGenericDisplay(), QStringLiteral("c1"));
}

void TestContactModeldata::contactTypeDeclaredLast()
{
    ContactModeldata contact(nullptr);
    const QList<WrapperDef *> columns = contact.wrappersList();
    // The contact has twelve columns, with contact_type declared last, and its type starts at
    // UNKNOWN.
    QCOMPARE(columns.size(), 12);
    QCOMPARE(columns.last()->fieldName(), QStringLiteral("contact_type"));
    QCOMPARE(contact.contactType.oldValue(), int(ContactType::UNKNOWN));
}

QTEST_MAIN(TestContactModeldata)
#include "tst_contactmodeldata.moc"
