// Users and agents: display texts, the renamed rights, which reloads refresh list rows, and the
// password kept in its wire form and out of every text and log line.

#include "data/objects/clients/usermodeldata.h"
#include "support/logcapture.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Qt Test case for the user and agent model data; each private slot runs as one test function, and
// a slot ending in _data supplies the rows for the slot of the same name without that suffix.
class TestUserModeldata : public QObject
{
    Q_OBJECT

private slots:
    void userDisplay_data();
    void userDisplay();
    void userDisplayFollowsLoadedValuesOnly();
    void userChangedDrivers();
    void renamedRights();
    void userColumns();
    void passwordKeepsWireFormAndStaysSilent();
    void agentDisplayAndSilence();
};

// Each row pairs a loaded JSON object with the expected display text. A names line followed by a
// newline appears only when a name was loaded, and the parenthesised identifier is always present,
// even when empty. " INCOGNITO" comes before " - désactivé", and names keep their case ("dupont"
// stays lowercase).
void TestUserModeldata::userDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    QTest::newRow("fresh") << QJsonObject() << "()";
    QTest::newRow("first name only") << QJsonObject{{"user_firstname", "Jean"}} << "Jean\n()";
    QTest::newRow("hidden and disabled")
        << QJsonObject{{"user_firstname", "Jean"}, {"user_lastname", "Dupont"}, {"user_identifier", "a@b.fr"},
                       {"user_hidden", true}, {"user_disabled", true}}
        << QStringLiteral("Jean Dupont\n(a@b.fr) INCOGNITO - désactivé");
    QTest::newRow("disabled only") << QJsonObject{{"user_lastname", "dupont"}, {"user_identifier", "a@b.fr"},
                                                  {"user_disabled", true}}
                                   << QStringLiteral("dupont\n(a@b.fr) - désactivé");
    QTest::newRow("hidden only") << QJsonObject{{"user_identifier", "a@b.fr"}, {"user_hidden", true}}
                                 << "(a@b.fr) INCOGNITO";
}

// Both the Lite and the Full variant must give the same text for every row, so the display depends
// only on columns both of them load.
void TestUserModeldata::userDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    UserModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    UserModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestUserModeldata::userDisplayFollowsLoadedValuesOnly()
{
    UserModeldataLite user(nullptr);
    user.updateFromJson({{"user_firstname", "Jean"}});
    // QVERIFY holds because QObject::setProperty returns true only for a declared property, so
    // this edits the pending value rather than adding a dynamic property; the display still shows
    // the loaded "Jean".
    QVERIFY(user.firstname.setProperty("newValue", QStringLiteral("Paul")));
    QCOMPARE(user.getGenericDisplay(), QStringLiteral("Jean\n()"));
}

// Each column in the list, loaded on its own into the same object, must emit changed() exactly
// once.
void TestUserModeldata::userChangedDrivers()
{
    UserModeldataFull user(nullptr);
    QSignalSpy changed(&user, &AbstractModeldata::changed);
    const QStringList drivers = {"user_hidden", "user_disabled", "user_using_module_hotel", "user_using_module_shop",
                                 "user_using_module_sitter", "user_using_module_trainer", "user_perform_tour",
                                 "user_assign_tour", "user_animate_course"};
    for (const QString &column : drivers) {
        user.updateFromJson({{column, true}});
        QVERIFY2(changed.count() == 1, qPrintable(column));
        // Clearing after every column keeps each count to that column alone.
        changed.clear();
    }
    // Identifier, first name and last name each count once, giving 3.
    user.updateFromJson({{"user_identifier", "a@b.fr"}, {"user_firstname", "Jean"}, {"user_lastname", "Dupont"}});
    QCOMPARE(changed.count(), 3);
    changed.clear();
    // These columns load without emitting anything. The palette check proves the load happened:
    // the string "COLOR_03" is read as the AgendaPalette enum value.
    user.updateFromJson({{"user_palette", "COLOR_03"}, {"user_manage_sessions", true}, {"user_manage_resa", true},
                         {"user_gapi_access_token", "tok"}, {"user_notif_pref_hotel", "3 D"}});
    QCOMPARE(user.palette.oldValue(), int(AgendaPalette::COLOR_03));
    QCOMPARE(changed.count(), 0);
    // The key too: the user lists put the logged-in user first.
    user.updateFromJson({{"user_guid", "u1"}});
    QCOMPARE(changed.count(), 1);
}

// The wrapper names no longer match their columns: manageOptions reads user_manage_services and
// manageServices reads user_manage_sitter_services. Loading user_manage_services therefore sets
// only manageOptions.
void TestUserModeldata::renamedRights()
{
    UserModeldataFull user(nullptr);
    QCOMPARE(user.manageOptions.fieldName(), QStringLiteral("user_manage_services"));
    QCOMPARE(user.manageServices.fieldName(), QStringLiteral("user_manage_sitter_services"));
    user.updateFromJson({{"user_manage_services", true}});
    QVERIFY(user.manageOptions.oldValue());
    QVERIFY(!user.manageServices.oldValue());
}

void TestUserModeldata::userColumns()
{
    UserModeldataFull user(nullptr);
    // 41 wrappers in all, and the full JSON form also has 41 keys, with user_hotel left out of
    // both.
    QCOMPARE(user.wrappersList().size(), 15 + 26);
    QCOMPARE(user.palette.oldValue(), int(AgendaPalette::UNDEFINED));
    QCOMPARE(user.notifPrefGroomer.oldValue(), Duration());
    const QJsonObject full = user.toJson(true);
    QVERIFY(!full.contains("user_hotel"));
    QCOMPARE(full.size(), 41);
    // The != works as an exclusive or: every column of the users table definition must be present
    // in the JSON, except user_hotel, which must be absent.
    for (const FieldDef *column : DatabaseDef::instance()->users.fields())
        QVERIFY2(full.contains(column->name()) != (column->name() == "user_hotel"), qPrintable(column->name()));
}

void TestUserModeldata::passwordKeepsWireFormAndStaysSilent()
{
    const QString clearText = QStringLiteral("s3cret-Pa55");
    const QString wire = encodeSecret(clearText);
    // The wire form has to differ from the clear text, so that the absence checks below test two
    // distinct strings.
    QVERIFY(wire != clearText);
    // The capture starts before the object is built, so lines logged during construction and
    // loading are checked too.
    LogCapture log;
    UserModeldataFull user(nullptr);
    user.updateFromJson({{"user_guid", "u1"}, {"user_password", wire}, {"user_firstname", "Jean"},
                         {"user_gapi_refresh_token", "refresh-token"}});
    // The loaded value holds the decoded clear text, while the JSON form below returns the encoded
    // bytes.
    QCOMPARE(user.password.oldValue(), clearText);
    // Saved as the server speaks it, the same bytes that came in.
    QCOMPARE(user.toJson(true).value("user_password").toString(), wire);
    QCOMPARE(user.toJson(true).value("user_gapi_refresh_token").toString(), QStringLiteral("refresh-token"));
    QVERIFY(user.password.setProperty("newValue", QStringLiteral("n3w")));
    // The default JSON form carries the edited password, encoded with the same encodeSecret.
    QCOMPARE(user.toJson().value("user_password").toString(), encodeSecret(QStringLiteral("n3w")));
    QVERIFY(!user.getGenericDisplay().contains(clearText));
    // No captured line may contain the clear text, its wire form or the refresh token.
    for (const QString &line : log.lines()) {
        QVERIFY2(!line.contains(clearText) && !line.contains(wire) && !line.contains("refresh-token"),
                 qPrintable(line));
    }
}

// A fresh agent displays an empty string, unlike a user's "()". Once loaded, the display is the
// email with its case kept. Loading these four columns emits no changed(). There are 14 wrappers
// and 14 keys in the full JSON form.
void TestUserModeldata::agentDisplayAndSilence()
{
    AgentModeldataFull agent(nullptr);
    QCOMPARE(agent.getGenericDisplay(), QString());
    QSignalSpy changed(&agent, &AbstractModeldata::changed);
    agent.updateFromJson({{"agent_guid", "g1"}, {"agent_email", "Agent@B.fr"}, {"agent_can_list_sessions", true},
                          {"agent_password", encodeSecret(QStringLiteral("pw"))}});
    QCOMPARE(agent.getGenericDisplay(), QStringLiteral("Agent@B.fr"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(agent.wrappersList().size(), 14);
    QCOMPARE(agent.toJson(true).size(), 14);
}

// QTEST_MAIN generates main() to run every slot; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestUserModeldata)
#include "tst_usermodeldata.moc"
