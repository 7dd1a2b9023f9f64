// Owner keys and their uses, and agenda feeds: display texts, joined columns, the uses sub-list
// and which reloads refresh list rows.

#include "data/objects/clients/agendafeedmodeldata.h"
#include "data/objects/clients/parentkeymodeldata.h"
#include "support/deferreddelete.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Exercises the owner-key, key-use and agenda-feed models by loading JSON through updateFromJson
// and then checking three results: the display text, how many times changed() fires as counted by
// a QSignalSpy, and what toJson writes back. keyDisplay is data-driven and reads each row of
// keyDisplay_data through QFETCH. Spies are attached after any setup load, so they count only the
// loads under test. The test that fills and then empties the uses sub-list calls
// flushDeferredDeletes as its last step.
class TestParentKeyModeldata : public QObject
{
    Q_OBJECT

private slots:
    void keyDisplay_data();
    void keyDisplay();
    void keyChangedDrivers();
    void usesIndependentOfLastUse();
    void useChangedDrivers();
    void feedDisplayAndDrivers();
    void feedJsonLeavesOutServerColumns();
};

void TestParentKeyModeldata::keyDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // A fresh key still gives the space and empty parentheses: the label comes first, then the
    // owner's name in brackets.
    QTest::newRow("fresh") << QJsonObject() << " ()";
    // Only the owner's last name shows, upper-cased ("Martin" becomes "MARTIN"); the first name is
    // loaded but left out.
    QTest::newRow("label and owner") << QJsonObject{{"parentkey_label", "Porte du jardin"},
                                                    {"parentinfo_lastname", "Martin"},
                                                    {"parentinfo_firstname", "Jeanne"}}
                                     << "Porte du jardin (MARTIN)";
}

void TestParentKeyModeldata::keyDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    // The lite and the full form run on the same row, so both must format the display the same
    // way.
    ParentKeyModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    ParentKeyModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
    // setProperty returns true only when the property exists and the write succeeds. The unchanged
    // display that follows shows that the text reads loaded values, not edits.
    QVERIFY(full.label.setProperty("newValue", QStringLiteral("Autre")));
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestParentKeyModeldata::keyChangedDrivers()
{
    ParentKeyModeldataLite key(nullptr);
    QSignalSpy changed(&key, &AbstractModeldata::changed);
    // The owner's names and the last use's date and comment are loaded here, yet no list row is
    // refreshed.
    key.updateFromJson({{"parentinfo_firstname", "Jeanne"}, {"parentinfo_lastname", "Martin"},
                        {"parentkeyuse_datetime", "2021-02-03 04:05:06"}, {"parentkeyuse_comment", "rendue"}});
    QCOMPARE(changed.count(), 0);
    // The taken flag alone refreshes the row, so the count goes from 0 to 1.
    key.updateFromJson({{"parentkeyuse_taken", true}});
    QCOMPARE(changed.count(), 1);
    // Five driving columns in one load each emit once, so the count goes from 1 to 6.
    key.updateFromJson({{"parentkey_label", "Porte"}, {"parentkey_parent", "r1"}, {"parentkeyuse_author", "u1"},
                        {"user_firstname", "Luc"}, {"user_lastname", "Durand"}});
    QCOMPARE(changed.count(), 6);
    // Joined columns travel back under their own tables' names.
    const QJsonObject full = key.toJson(true);
    QCOMPARE(full.value("user_lastname").toString(), QStringLiteral("Durand"));
    QCOMPARE(full.value("parentkeyuse_datetime").toString(), QStringLiteral("2021-02-03 04:05:06"));
    // A key loaded with these columns writes 11 keys in all in its full form.
    QCOMPARE(full.size(), 11);
}

void TestParentKeyModeldata::usesIndependentOfLastUse()
{
    ParentKeyModeldataFull key(nullptr);
    key.updateFromJson({{"parentkey_guid", "k1"},
                        {"parentkeyuse_comment", "dernière"},
                        {"parent_key_uses", QJsonArray{QJsonObject{{"parentkeyuse_guid", "u1"}, {"parentkeyuse_comment", "a"}},
                                                       QJsonObject{{"parentkeyuse_guid", "u2"}, {"parentkeyuse_comment", "b"}}}}});
    // The uses array becomes a sub-list of its own. The last-use comment is a separate column of
    // the key and is not taken from the array.
    QCOMPARE(key.uses.items().items().size(), 2);
    QCOMPARE(key.lastUseComment.oldValue(), QStringLiteral("dernière"));
    QCOMPARE(key.uses.items().items().at(1)->comment.oldValue(), QStringLiteral("b"));
    QCOMPARE(key.uses.table()->name(), QStringLiteral("parent_key_uses"));
    // No array: the uses go, the last-use values stay.
    key.updateFromJson({{"parentkey_label", "Porte"}});
    QCOMPARE(key.uses.items().items().size(), 0);
    QCOMPARE(key.lastUseComment.oldValue(), QStringLiteral("dernière"));
    // After the sub-list has been emptied, it is written as an empty array rather than left out.
    QCOMPARE(key.toJson().value("parent_key_uses").toArray(), QJsonArray());
    flushDeferredDeletes();
}

void TestParentKeyModeldata::useChangedDrivers()
{
    ParentKeyUseModeldata use(nullptr);
    QSignalSpy changed(&use, &AbstractModeldata::changed);
    // The taken flag, the comment and the author's name do not refresh a use's row, although taken
    // does refresh the key's row.
    use.updateFromJson({{"parentkeyuse_taken", true}, {"parentkeyuse_comment", "c"}, {"user_lastname", "Durand"}});
    QCOMPARE(changed.count(), 0);
    use.updateFromJson({{"parentkeyuse_datetime", "2021-02-03 04:05:06"}});
    QCOMPARE(changed.count(), 1);
    use.updateFromJson({{"parentkeyuse_guid", "u1"}});
    // A use's display text is its guid alone.
    QCOMPARE(use.getGenericDisplay(), QStringLiteral("u1"));
    // The author comes after the use's own values.
    QCOMPARE(use.wrappersList().at(5)->fieldName(), QStringLiteral("parentkeyuse_author"));
}

void TestParentKeyModeldata::feedDisplayAndDrivers()
{
    AgendaFeedModeldata feed(nullptr);
    // A fresh feed shows an empty string, unlike the key's " ()".
    QCOMPARE(feed.getGenericDisplay(), QString());
    QSignalSpy changed(&feed, &AbstractModeldata::changed);
    // The show-hotel flag, the assigned sitter and the id drive nothing. The id becomes the
    // display text.
    feed.updateFromJson({{"feed_show_hotel", true}, {"feed_assignee_sitter", "u2"}, {"feed_id", "f1"}});
    QCOMPARE(changed.count(), 0);
    QCOMPARE(feed.getGenericDisplay(), QStringLiteral("f1"));
    feed.updateFromJson({{"feed_removal", true}});
    QCOMPARE(changed.count(), 1);
    // The title and the owner each refresh the row once, so the count goes from 1 to 3.
    feed.updateFromJson({{"feed_title", "Pension"}, {"feed_owner", "u1"}});
    QCOMPARE(changed.count(), 3);
}

void TestParentKeyModeldata::feedJsonLeavesOutServerColumns()
{
    AgendaFeedModeldata feed(nullptr);
    // These server-side columns are loaded but must not be written back.
    feed.updateFromJson({{"feed_gapi_uid", "cal@google"}, {"feed_dirty", "2021-02-03 04:05:06"}, {"feed_id", "f1"}});
    const QJsonObject full = feed.toJson(true);
    QVERIFY(!full.contains("feed_gapi_uid"));
    QVERIFY(!full.contains("feed_dirty"));
    // 12 columns remain in the full JSON once the server-side ones are left out.
    QCOMPARE(full.size(), 12);
}

QTEST_MAIN(TestParentKeyModeldata)
#include "tst_parentkeymodeldata.moc"
