// Documents and tags: display texts, the document tag's own key, the tags of a document as a
// sub-list, and which reloads refresh list rows.

#include "data/objects/clients/documentmodeldata.h"
#include "support/deferreddelete.h"
#include "support/jsontext.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Data-driven slots check getGenericDisplay for both document kinds from JSON rows, while the
// others check the tag key, the nested tag list and which columns emit AbstractModeldata::changed.
class TestDocumentModeldata : public QObject
{
    Q_OBJECT

private slots:
    void internalDisplay_data();
    void internalDisplay();
    void externalDisplay_data();
    void externalDisplay();
    void displayFollowsLoadedValuesOnly();
    void documentTagKey();
    void tagsOfADocument();
    void changedDrivers();
};

void TestDocumentModeldata::internalDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // with() copies the base document and adds or overwrites keys from more, since
    // QJsonObject::insert replaces an existing key.
    const QJsonObject carnet{{"idoc_title", "Carnet"}, {"idoc_type", "application/pdf"}, {"idoc_size", 2048}};
    auto with = [&carnet](const QJsonObject &more) {
        QJsonObject json = carnet;
        for (auto it = more.begin(); it != more.end(); ++it)
            json.insert(it.key(), it.value());
        return json;
    };
    // The display is "title (TYPE, size octets)"; with nothing loaded, the title and type are
    // empty and the size is 0.
    QTest::newRow("fresh") << QJsonObject() << " (, 0 octets)";
    QTest::newRow("plain") << carnet << "Carnet (PDF, 2048 octets)";
    // Archived adds " - ARCHIVÉ". A valid deletion time turns it into " - SUPPRIMÉ", but an
    // unparsable one like "hier" leaves it archived.
    QTest::newRow("archived") << with({{"idoc_archived", true}}) << QStringLiteral("Carnet (PDF, 2048 octets) - ARCHIVÉ");
    QTest::newRow("archived and deleted") << with({{"idoc_archived", true}, {"idoc_deleted_when", "2021-02-03 04:05:06"}})
                                          << QStringLiteral("Carnet (PDF, 2048 octets) - SUPPRIMÉ");
    QTest::newRow("invalid deletion time") << with({{"idoc_archived", true}, {"idoc_deleted_when", "hier"}})
                                           << QStringLiteral("Carnet (PDF, 2048 octets) - ARCHIVÉ");
    // The type label is the part after the last slash, uppercased: "image/svg+xml" gives SVG+XML,
    // "pdf" with no slash stays whole, "text/" gives an empty label and "a/b/c" gives C.
    QTest::newRow("svg") << with({{"idoc_type", "image/svg+xml"}}) << "Carnet (SVG+XML, 2048 octets)";
    QTest::newRow("no slash") << with({{"idoc_type", "pdf"}}) << "Carnet (PDF, 2048 octets)";
    QTest::newRow("ending in a slash") << with({{"idoc_type", "text/"}}) << "Carnet (, 2048 octets)";
    QTest::newRow("several slashes") << with({{"idoc_type", "a/b/c"}}) << "Carnet (C, 2048 octets)";
    // The size is printed as loaded, even when it is negative.
    QTest::newRow("negative size") << with({{"idoc_size", -5}}) << "Carnet (PDF, -5 octets)";
    // The title's "%2 %1" is printed as is, and the type and size still land in their places after
    // it.
    QTest::newRow("placeholders stay") << with({{"idoc_title", "Devis %2 %1"}}) << "Devis %2 %1 (PDF, 2048 octets)";
}

void TestDocumentModeldata::internalDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    InternalDocModeldata document(nullptr);
    document.updateFromJson(json);
    QCOMPARE(document.getGenericDisplay(), display);
}

void TestDocumentModeldata::externalDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    const QJsonObject carnet{{"edoc_title", "Carnet"}, {"edoc_type", "application/pdf"}, {"edoc_size", 2048}};
    QJsonObject accepted = carnet;
    accepted.insert("edoc_accepted_when", "2021-02-03 04:05:06");
    QJsonObject deleted = accepted;
    deleted.insert("edoc_deleted_when", "2021-02-04 04:05:06");
    // External documents have no archived state: an acceptance time adds nothing, and only a
    // deletion time adds " - SUPPRIMÉ".
    QTest::newRow("fresh") << QJsonObject() << " (, 0 octets)";
    QTest::newRow("accepted") << accepted << "Carnet (PDF, 2048 octets)";
    QTest::newRow("deleted") << deleted << QStringLiteral("Carnet (PDF, 2048 octets) - SUPPRIMÉ");
}

void TestDocumentModeldata::externalDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    ExternalDocModeldata document(nullptr);
    document.updateFromJson(json);
    QCOMPARE(document.getGenericDisplay(), display);
}

void TestDocumentModeldata::displayFollowsLoadedValuesOnly()
{
    InternalDocModeldata document(nullptr);
    document.updateFromJson({{"idoc_title", "Carnet"}});
    // Edits to the title and the archived flag leave the display unchanged, because it reads
    // loaded values only; the type and size were never loaded, so they show empty and 0.
    QVERIFY(document.docTitle.setProperty("newValue", QStringLiteral("Autre")));
    QVERIFY(document.docArchived.setProperty("newValue", true));
    QCOMPARE(document.getGenericDisplay(), QStringLiteral("Carnet (, 0 octets)"));
}

void TestDocumentModeldata::documentTagKey()
{
    DocumentTagModeldata tag(nullptr);
    // A new document tag writes only its two key columns.
    QCOMPARE(TestJson::compact(tag.toJson()), QStringLiteral("{\"dt_guid\":\"\",\"tag_guid\":\"\"}"));
    tag.updateFromJson({{"dt_guid", "dt1"}, {"tag_guid", "t1"}, {"tag_label", "Urgent"}, {"dt_document", "d1"},
                        {"dt_tag", "t1"}});
    // The guid and the default display come from dt_guid, not tag_guid.
    QCOMPARE(tag.getGuid(), QStringLiteral("dt1"));
    QCOMPARE(tag.getGenericDisplay(), QStringLiteral("dt1"));
    // setGuid writes only the dt_guid edit, so the tag_guid column keeps t1.
    tag.setGuid(QStringLiteral("dt2"));
    QCOMPARE(tag.dtGuid.newValue(), QStringLiteral("dt2"));
    QCOMPARE(tag.tagGuid.newValue(), QStringLiteral("t1"));
    const QJsonObject full = tag.toJson(true);
    // The full form adds the tag's label and palette, but dt_document and dt_tag are not in it,
    // even though they were loaded.
    QCOMPARE(full.keys(), (QStringList{"dt_guid", "tag_guid", "tag_label", "tag_palette"}));
    TagModeldata plain(nullptr);
    plain.updateFromJson({{"tag_guid", "t1"}});
    // A plain tag's default display is its tag_guid.
    QCOMPARE(plain.getGenericDisplay(), QStringLiteral("t1"));
}

void TestDocumentModeldata::tagsOfADocument()
{
    InternalDocModeldata document(nullptr);
    QSignalSpy documentChanged(&document, &AbstractModeldata::changed);
    // Both rows share tag_guid t1 but differ in dt_guid, and both are kept as separate items.
    const QJsonArray tags{QJsonObject{{"dt_guid", "dt1"}, {"tag_guid", "t1"}, {"tag_label", "Urgent"}},
                          QJsonObject{{"dt_guid", "dt2"}, {"tag_guid", "t1"}, {"tag_label", "Urgent"}}};
    document.updateFromJson({{"idoc_guid", "d1"}, {"documents_tags", tags}});
    // Filling the sub-list does not emit changed on the document.
    QCOMPARE(documentChanged.count(), 0);
    const auto &items = document.tagsList.items();
    QCOMPARE(items.items().size(), 2);
    QCOMPARE(items.items().at(0)->getGuid(), QStringLiteral("dt1"));
    QCOMPARE(items.items().at(1)->getGuid(), QStringLiteral("dt2"));
    // The tags are written back as a documents_tags array of the same two entries.
    QCOMPARE(document.toJson().value("documents_tags").toArray().size(), 2);
    // A reload of one tag's label refreshes the tag's row, not the document's.
    QSignalSpy rows(document.tagsList.model(), &QAbstractItemModel::dataChanged);
    items.items().at(0)->updateFromJson({{"tag_label", "Très urgent"}});
    QCOMPARE(rows.count(), 1);
    QCOMPARE(documentChanged.count(), 0);
    document.updateFromJson({{"idoc_title", "Carnet"}});
    // A reload without documents_tags empties the sub-list; the flush below then deletes the
    // removed items.
    QCOMPARE(document.tagsList.items().items().size(), 0);
    flushDeferredDeletes();
}

void TestDocumentModeldata::changedDrivers()
{
    TagModeldata tag(nullptr);
    QSignalSpy tagChanged(&tag, &AbstractModeldata::changed);
    // The palette drives no list row, but the label does.
    tag.updateFromJson({{"tag_palette", "COLOR_02"}});
    QCOMPARE(tagChanged.count(), 0);
    tag.updateFromJson({{"tag_label", "Urgent"}});
    QCOMPARE(tagChanged.count(), 1);

    InternalDocModeldata internal(nullptr);
    QSignalSpy internalChanged(&internal, &AbstractModeldata::changed);
    internal.updateFromJson({{"idoc_type", "application/pdf"}, {"idoc_size", 3}, {"idoc_content", "k"},
                             {"idoc_uploaded_who", "u1"}, {"idoc_managed", true}, {"idoc_original", "e1"}});
    // These six columns drive no list row.
    QCOMPARE(internalChanged.count(), 0);
    internal.updateFromJson({{"idoc_archived", true}, {"idoc_category", "VAX_CERTIF"},
                             {"idoc_deleted_when", "2021-02-03 04:05:06"}, {"idoc_link_guid", "g"},
                             {"idoc_link_table", "pets"}, {"idoc_title", "T"}, {"idoc_uploaded_when", "2021-02-03 04:05:06"}});
    // Each of the seven columns emits changed once, giving seven.
    QCOMPARE(internalChanged.count(), 7);

    ExternalDocModeldata external(nullptr);
    QSignalSpy externalChanged(&external, &AbstractModeldata::changed);
    external.updateFromJson({{"edoc_client", "p1"}, {"edoc_type", "x/y"}, {"edoc_size", 3}});
    // The client, type and size drive no list row, but the business and the acceptance time do,
    // giving 2.
    QCOMPARE(externalChanged.count(), 0);
    external.updateFromJson({{"edoc_business", "h1"}, {"edoc_accepted_when", "2021-02-03 04:05:06"}});
    QCOMPARE(externalChanged.count(), 2);
    // The member docImportedWhen is bound to the edoc_accepted_when column.
    QCOMPARE(external.docImportedWhen.fieldName(), QStringLiteral("edoc_accepted_when"));
}

QTEST_MAIN(TestDocumentModeldata)
#include "tst_documentmodeldata.moc"
