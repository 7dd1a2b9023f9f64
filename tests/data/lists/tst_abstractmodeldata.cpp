// The data-object base: its meta-object, the two marks, the property walk behind clear, reset,
// load and save, the JSON form of a row, and the declaration macros (key, columns, joined column,
// own/portal/merged triple, changed() drivers, edits relayed once a typing ends, derived
// redeclaration).

#include "modeldatafixtures.h"

#include "support/signalrecorder.h"

#include "support/jsontext.h"
#include "support/deferreddelete.h"

#include "data/lists/recordwatch.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace ModeldataFixtures;
using Ombrel::AbstractModeldata;
using Ombrel::WrapperDef;
using namespace TestJson;

namespace {

// Collects property names from index first to the end. Passing the base class's property count
// gives only what subclasses declare, in declaration order.
QStringList propertyNames(const QObject &object, int first)
{
    QStringList names;
    const QMetaObject *meta = object.metaObject();
    for (int i = first; i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}

// Maps each wrapper to its column name, so a whole wrapper list can be compared against a plain
// string list.
QStringList fieldNames(const QList<WrapperDef *> &wrappers)
{
    QStringList names;
    for (WrapperDef *wrapper : wrappers)
        names << wrapper->fieldName();
    return names;
}

// Counts the events of one type that the object it filters receives.
class EventCounter : public QObject
{
public:
    // The count is held by pointer and owned by the caller, so it must outlive the filter's
    // installation.
    EventCounter(QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
    }

    // Returns false so the event still reaches the filtered object; the filter only observes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return false;
    }

private:
    const QEvent::Type m_type;
    int *const m_count;
};

// The answer to a creation that keys nothing (a refusal): left aside with its log line.
bool applyKeylessReply(AbstractModeldata &row, int ticket)
{
    // The expected info line is registered before the call, so the test fails if it is not logged
    // word for word. The reply carries a count but no key, and applyCreationReply's result is
    // passed back unchanged.
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral(">>> [DB] %1 left a creation's answer without a key aside, "
                                                              "the creation is still pending: ticket %2")
                                                   .arg(QLatin1String(row.metaObject()->className()))
                                                   .arg(ticket)));
    return row.applyCreationReply(parse(R"({"owner_count":1})"), ticket);
}

} // namespace

// A data object without any column: the walk and the lists have nothing to find.
class BareModeldata : public AbstractModeldata
{
    Q_OBJECT
    Q_PROPERTY(int number READ number CONSTANT)
public:
    using AbstractModeldata::AbstractModeldata;
    // The key lives in a plain member rather than a column wrapper, so the property walk finds no
    // column at all on this class.
    const QString &getGuid() const override { return m_key; }
    void setGuid(const QString &guid) override { m_key = guid; }
    // A plain int property that the walk must skip; emptyListsWithoutColumns loads a row naming it
    // and still saves nothing.
    int number() const { return 7; }

private:
    QString m_key;
};

// A column wrapper written directly over WrapperDef, knowing only how to load a whole row.
class RowOnlyWrapper : public WrapperDef
{
    Q_OBJECT
public:
    RowOnlyWrapper(Ombrel::FieldDef *field, QObject *parent)
        : WrapperDef(parent)
        , m_field(field)
    {
    }
    DataFlag::Type fieldFlag() const override { return m_field->flag(); }
    const QString &fieldName() const override { return m_field->name(); }
    // Counts every call and reads its column from the row. An absent member reads as an empty
    // string, which is how a full load empties the value.
    void update(const QJsonObject &json) override
    {
        ++updates;
        value = json.value(fieldName()).toString();
    }
    QJsonValue toJson() const override { return value; }
    bool hasChanged() const override { return false; }
    bool isDefault() const override { return value.isEmpty(); }
    void unsync() override {}
    void reset() override {}
    void clear() override { value.clear(); }
    Ombrel::FieldDef *field() const override { return m_field; }

    // Incremented on each update, so the test can tell which loads reached the wrapper.
    int updates = 0;
    QString value;

private:
    Ombrel::FieldDef *m_field;
};

class RowOnlyModeldata : public AbstractModeldata
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::WrapperDef *label READ labelWrapper CONSTANT)
public:
    using AbstractModeldata::AbstractModeldata;
    // The key is the label column's own value, so setting the key writes straight into it.
    const QString &getGuid() const override { return label.value; }
    void setGuid(const QString &guid) override { label.value = guid; }
    WrapperDef *labelWrapper() { return &label; }
    // Built over the schema's tag label field, so fieldName and fieldFlag answer with that field's
    // name and flag.
    RowOnlyWrapper label{&ombrelSchema()->tags.tag_label, this};
};

// A tag whose lists read its label as edited, as a list sorted by a typed column does.
class EditedTagModeldata : public TagModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(EditedTagModeldata, TagModeldata)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&label)
};

OMBREL_MODELDATA_DEFINITION(EditedTagModeldata)

class TestAbstractModeldata : public QObject
{
    Q_OBJECT

private slots:
    void metaObjectShape();
    void getGuidGivesQmlNothing();
    void qmlNeverDeletesADataObject();
    void qmlNeverDeletesAColumnWrapper();
    void wrapperKnowingOnlyRowsStillLoads();

    void freshObjectJson();
    void taggedWorkedExample();
    void taggedWorkedExampleOnTheSchema();
    void deleteMarkOnLoad_data();
    void deleteMarkOnLoad();
    void deleteMarkLoadedOnceThenSilent();
    void setDelWritesDeleteOnlyWhileSet();

    void changeFormLoadKeepsAbsentColumns();
    void changeFormLoadOfAnotherRecord_data();
    void changeFormLoadOfAnotherRecord();
    void firstKeyOfANewRecord_data();
    void firstKeyOfANewRecord();
    void creationOnlyFromANewRecord();
    void creationReplyFromQml();
    void editOfColumnsTheRowDidNotCarry();
    void columnsARowLeftOut_data();
    void columnsARowLeftOut();
    void nullMemberLoadsAbsentValue();
    void fullLoadOfEmptyObject();
    void changeLoadOfEmptyObject();
    void savingLeavesStateAlone();
    void changeFormSendsOnlyRealEdits();

    void selMarkSignals();
    void delMarkSignals();
    void clearSignalOrder();
    void resetDropsEditsAndMarks();

    void setGuid();
    void genericDisplay();

    void wrapperListsInPropertyOrder();
    void emptyListsWithoutColumns();
    void walkSkipsOtherProperties();
    void mergedViewVisitedTwiceWithoutEffect();
    void mergedRule();
    void mergedSignalsBeforeChanged();
    void changedDrivenByLabelColumnsOnly();
    void typedEditAnnouncedOnceTheTypingEnds_data();
    void typedEditAnnouncedOnceTheTypingEnds();
    void typingEndedInOneRowAnnouncesOnlyIt();
    void recordWatchTellsEveryLoadOfTheRecord_data();
    void recordWatchTellsEveryLoadOfTheRecord();
    void recordWatchHearsWhatAListenerLoads_data();
    void recordWatchHearsWhatAListenerLoads();
    void recordWatchBelongsToItsColumn();
    void derivedRedeclarationWins();
    void joinedColumnLoadsAndSaves();
};

// Pins the base class's QML-facing surface. There are five properties in all, objectName from
// QObject plus four own ones, each written as name:type:access, with c for constant and f for
// final. The own methods are listed in declaration order, including the extra entry the
// meta-object system adds for each defaulted argument. The class info makes the type uncreatable
// from QML.
void TestAbstractModeldata::metaObjectShape()
{
    const QMetaObject &meta = AbstractModeldata::staticMetaObject;
    QCOMPARE(QByteArray(meta.className()), QByteArray("Ombrel::AbstractModeldata"));
    QCOMPARE(meta.propertyCount(), 5);
    QStringList properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        properties << QStringLiteral("%1:%2:%3%4%5")
                          .arg(QString::fromLatin1(property.name()), QString::fromLatin1(property.typeName()))
                          .arg(property.isWritable() ? QStringLiteral("w") : QStringLiteral("r"))
                          .arg(property.isConstant() ? QStringLiteral("c") : QString())
                          .arg(property.isFinal() ? QStringLiteral("f") : QString());
    }
    // For example, del:bool:w is writable and neither constant nor final, while the two lists are
    // read-only, constant and final (rcf).
    QCOMPARE(properties, (QStringList{"del:bool:w", "sel:bool:w", "wrappersList:QList<Ombrel::WrapperDef*>:rcf",
                                      "subWrappersList:QList<Ombrel::AbstractListModelWrapper*>:rcf"}));
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(methods, (QStringList{"delChanged(bool)", "selChanged(bool)", "changed()", "set_del(bool)", "set_sel(bool)",
                                   "getGuid()", "setGuid(QString)", "clear()", "reset()",
                                   "updateFromJson(QJsonObject,bool)", "updateFromJson(QJsonObject)", "toJson(bool)",
                                   "toJson()", "getGenericDisplay()", "markCreation()",
                                   "applyCreationReply(QJsonObject,int)"}));
    QStringList infos;
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i)
        infos << QStringLiteral("%1=%2").arg(QString::fromLatin1(meta.classInfo(i).name()), QString::fromLatin1(meta.classInfo(i).value()));
    QCOMPARE(infos, (QStringList{"QML.Creatable=false", "QML.UncreatableReason=Abstract base class !",
                                 "QML.Element=AbstractModeldata"}));
}

// getGuid is listed in the meta-object with a void return, so a script calling it gets undefined.
// Scripts must reach the key through getGenericDisplay or toJson, which the last two checks
// confirm with the loaded key g-1.
void TestAbstractModeldata::getGuidGivesQmlNothing()
{
    const QMetaObject &meta = AbstractModeldata::staticMetaObject;
    const QMetaMethod getGuid = meta.method(meta.indexOfMethod("getGuid()"));
    QCOMPARE(getGuid.returnType(), int(QMetaType::Void));

    TagModeldata tag;
    tag.updateFromJson(parse(R"({"tag_guid":"g-1"})"));
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("tag"), engine.newQObject(&tag));
    QVERIFY(engine.evaluate(QStringLiteral("tag.getGuid()")).isUndefined());
    QCOMPARE(engine.evaluate(QStringLiteral("tag.getGenericDisplay()")).toString(), QStringLiteral("g-1"));
    QCOMPARE(engine.evaluate(QStringLiteral("tag.toJson()")).property(QStringLiteral("tag_guid")).toString(),
             QStringLiteral("g-1"));
}

// A data object made without a parent must already carry C++ ownership. Dropping the script's only
// reference and collecting garbage, with deferred deletes flushed, then leaves it alive. The
// QPointer would turn null if the engine had deleted it, so the test deletes it itself at the end.
void TestAbstractModeldata::qmlNeverDeletesADataObject()
{
    QPointer<TagModeldata> tag = new TagModeldata(nullptr);
    QCOMPARE(QQmlEngine::objectOwnership(tag), QQmlEngine::CppOwnership);
    QCOMPARE(QQmlEngine::objectOwnership(&tag->label), QQmlEngine::CppOwnership);
    {
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("tag"), engine.newQObject(tag));
        engine.evaluate(QStringLiteral("tag = null"));
        engine.collectGarbage();
        flushDeferredDeletes();
    }
    QVERIFY(tag);
    delete tag;
}

void TestAbstractModeldata::qmlNeverDeletesAColumnWrapper()
{
    // The wrappers are members of their data object: a deletion by QML would be fatal. Their
    // parent link is what keeps the engine's hands off, whatever ownership QML gives them.
    auto tag = std::make_unique<TagModeldata>(nullptr);
    QPointer<WrapperDef> label = &tag->label;
    {
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("label"), engine.newQObject(label));
        engine.globalObject().setProperty(QStringLiteral("tag"), engine.newQObject(tag.get()));
        // A tag lists three columns (key, label and colour, as the JSON tests show). Reading the
        // list from script hands every wrapper to the engine before the collection runs.
        QCOMPARE(engine.evaluate(QStringLiteral("tag.wrappersList.length")).toInt(), 3);
        engine.evaluate(QStringLiteral("label = null; tag = null"));
        engine.collectGarbage();
        flushDeferredDeletes();
    }
    QVERIFY(label);
    QCOMPARE(label->parent(), tag.get());
    // One made without a parent is marked instead.
    Ombrel::StringWrapper loose(&ombrelSchema()->tags.tag_label, nullptr);
    QCOMPARE(QQmlEngine::objectOwnership(&loose), QQmlEngine::CppOwnership);
    {
        QJSEngine engine;
        // Exposing it to an engine must not downgrade its ownership to JavaScript.
        engine.newQObject(&loose);
        QCOMPARE(QQmlEngine::objectOwnership(&loose), QQmlEngine::CppOwnership);
    }
}

// A wrapper that implements only the row-level update still takes part in loads. A change-form
// load reaches it only when the row names its column, so updates stays at 1 for a row without
// tag_label. A full load always calls it, so the absent member reads as empty and the full save
// writes the empty string.
void TestAbstractModeldata::wrapperKnowingOnlyRowsStillLoads()
{
    RowOnlyModeldata row(nullptr);
    row.updateFromJson(parse(R"({"tag_label":"A","other":1})"));
    QCOMPARE(row.label.value, QStringLiteral("A"));
    QCOMPARE(row.label.updates, 1);
    row.updateFromJson(parse(R"({"other":1})"));
    QCOMPARE(row.label.updates, 1);
    row.updateFromJson(parse(R"({"other":1})"), true);
    QCOMPARE(row.label.updates, 2);
    QCOMPARE(row.label.value, QString());
    QCOMPARE(compact(row.toJson(true)), QStringLiteral(R"({"tag_label":""})"));
}

// On a fresh object the change form holds only the key and the sub-lists, with kids as an empty
// array. The full form lists every column at its type's default (false, 0 or empty text). Keys
// come out sorted because QJsonObject orders them.
void TestAbstractModeldata::freshObjectJson()
{
    TagModeldata tag;
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":""})"));
    OwnerModeldataFull owner;
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_guid":""})"));
    QCOMPARE(compact(owner.toJson(true)),
             QStringLiteral(R"({"kids":[],"owner_active":false,"owner_balance":0,"owner_count":0,"owner_guid":"",)"
                            R"("owner_label":"","owner_note":"","owner_since":""})"));
}

// A tag-like row through its whole JSON life.
void TestAbstractModeldata::taggedWorkedExample()
{
    // Loading three columns leaves only the key in the change form, since nothing is edited yet.
    // Editing the label adds it, and the full form adds the unedited colour. DELETE is written
    // only while the mark is set. A later load whose DELETE is the text true, not the boolean,
    // clears the mark, as deleteMarkOnLoad requires of every value except boolean true.
    TagModeldata tag;
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":""})"));

    tag.updateFromJson(parse(R"({"tag_guid":"t-1","tag_label":"Chiens","tag_color":"#ff0000"})"));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":"t-1"})"));
    tag.label.setNewValue(QStringLiteral("Chats"));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":"t-1","tag_label":"Chats"})"));
    QCOMPARE(compact(tag.toJson(true)), QStringLiteral(R"({"tag_color":"#ff0000","tag_guid":"t-1","tag_label":"Chats"})"));

    QVERIFY(tag.set_del(true));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"DELETE":true,"tag_guid":"t-1","tag_label":"Chats"})"));
    QVERIFY(tag.set_del(false));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":"t-1","tag_label":"Chats"})"));

    tag.updateFromJson(parse(R"({"DELETE":"true"})"));
    QVERIFY(!tag.del());
    // The load above names no column: the edit is still there.
    QCOMPARE(tag.label.newValue(), QStringLiteral("Chats"));
}

// The same life over the library's schema: a tag, and a document carrying tags on it.
void TestAbstractModeldata::taggedWorkedExampleOnTheSchema()
{
    // The palette column starts at its enum's UNDEFINED value before any load; the rest follows
    // the plain tag's trace.
    SchemaFixtures::TagLikeModeldata tag;
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":""})"));
    QCOMPARE(tag.tagPalette.oldValue(), int(AgendaPalette::UNDEFINED));
    tag.updateFromJson(parse(R"({"tag_guid":"t-1","tag_label":"Chiens","tag_palette":"COLOR_03"})"));
    tag.tagLabel.setNewValue(QStringLiteral("Chats"));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":"t-1","tag_label":"Chats"})"));
    tag.set_del(true);
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"DELETE":true,"tag_guid":"t-1","tag_label":"Chats"})"));
    tag.updateFromJson(parse(R"({"DELETE":"true"})"));
    QVERIFY(!tag.del());

    SchemaFixtures::DocLikeModeldata document;
    document.updateFromJson(parse(R"({"idoc_guid":"d-1","idoc_title":"Carnet","filename":"carnet.pdf",)"
                                  R"("documents_tags":[{"dt_guid":"dt-1","tag_guid":"t-1","tag_label":"Chiens"},)"
                                  R"({"dt_guid":"dt-2","tag_guid":"t-1","tag_label":"Chiens"}]})"));
    QCOMPARE(document.fileName.oldValue(), QStringLiteral("carnet.pdf"));
    QCOMPARE(document.tagsList.model()->length(), 2);
    // A tag on a document is keyed on its own row, not on the tag.
    QVERIFY(document.tagsList.model()->find(QStringLiteral("dt-2")));
    QVERIFY(!document.tagsList.model()->find(QStringLiteral("t-1")));
    // Joined tag columns such as tag_label are loaded but not written in the change form: each
    // sub-row sends only its own key and the tag key it points to.
    QCOMPARE(compact(document.toJson()),
             QStringLiteral(R"({"documents_tags":[{"dt_guid":"dt-1","tag_guid":"t-1"},{"dt_guid":"dt-2","tag_guid":"t-1"}],)"
                            R"("idoc_guid":"d-1"})"));
    // The sub-list is tied to the join table, while the file name's field reports FakeTable's
    // instance as its table.
    QCOMPARE(document.tagsList.table(), &Ombrel::DatabaseDef::instance()->documents_tags);
    QCOMPARE(document.fileName.field()->table(), Ombrel::FakeTable::instance());
}

void TestAbstractModeldata::deleteMarkOnLoad_data()
{
    // Only a boolean true under the exact key DELETE sets the mark. Text, numbers, null, a
    // lower-case key and an absent member all load as unmarked.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("marked");
    QTest::newRow("true") << QByteArray(R"({"DELETE":true})") << true;
    QTest::newRow("false") << QByteArray(R"({"DELETE":false})") << false;
    QTest::newRow("text true") << QByteArray(R"({"DELETE":"true"})") << false;
    QTest::newRow("one") << QByteArray(R"({"DELETE":1})") << false;
    QTest::newRow("null") << QByteArray(R"({"DELETE":null})") << false;
    QTest::newRow("absent") << QByteArray(R"({"tag_guid":"x"})") << false;
    QTest::newRow("lower case") << QByteArray(R"({"delete":true})") << false;
}

// Each row runs in both load forms and from both starting marks. A load therefore always
// overwrites the mark, even a change-form load that lacks DELETE, and delChanged fires exactly
// when the value flips. For example, starting marked with a row lacking DELETE gives false and one
// signal.
void TestAbstractModeldata::deleteMarkOnLoad()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, marked);
    for (bool full : {false, true}) {
        for (bool before : {false, true}) {
            TagModeldata tag;
            tag.set_del(before);
            SignalRecorder recorder;
            recorder.watch(&tag, "delChanged");
            tag.updateFromJson(parse(json.constData()), full);
            QCOMPARE(tag.del(), marked);
            QCOMPARE(recorder.names().size(), before == marked ? 0 : 1);
        }
    }
}

// Watching every signal of the tag shows that a load setting the mark emits delChanged(true) and
// nothing else, not even changed(). A second identical load emits nothing.
void TestAbstractModeldata::deleteMarkLoadedOnceThenSilent()
{
    TagModeldata tag;
    SignalRecorder recorder;
    recorder.watch(&tag);
    tag.updateFromJson(parse(R"({"DELETE":true})"));
    QCOMPARE(recorder.names(), QStringList{"delChanged"});
    QCOMPARE(recorder.arguments().at(0), QVariantList{true});
    tag.updateFromJson(parse(R"({"DELETE":true})"));
    QCOMPARE(recorder.names().size(), 1);
    QVERIFY(tag.del());
}

// DELETE is written in both forms only while the mark is set. The selection mark is never written,
// under any key containing sel.
void TestAbstractModeldata::setDelWritesDeleteOnlyWhileSet()
{
    OwnerModeldataFull owner;
    owner.set_del(true);
    owner.set_sel(true);
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"DELETE":true,"kids":[],"owner_guid":""})"));
    QVERIFY(owner.toJson(true).value(QStringLiteral("DELETE")).toBool());
    owner.set_del(false);
    QVERIFY(!owner.toJson().contains(QStringLiteral("DELETE")));
    QVERIFY(!owner.toJson(true).contains(QStringLiteral("DELETE")));
    for (const QString &key : owner.toJson(true).keys())
        QVERIFY2(!key.contains(QStringLiteral("sel")), qPrintable(key));
}

// After a full load and two edits, a change-form load naming only the label replaces both its
// loaded value and its edit, emitting old then new. The count is absent from the row, so it keeps
// its loaded 3 and its edit 4, and the key stays o-1.
void TestAbstractModeldata::changeFormLoadKeepsAbsentColumns()
{
    OwnerModeldataLite owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":3})"), true);
    owner.count.setNewValue(4);
    owner.label.setNewValue(QStringLiteral("Durand"));
    SignalRecorder recorder;
    recorder.watch(&owner.label, QStringLiteral("label."));
    recorder.watch(&owner.count, QStringLiteral("count."));
    owner.updateFromJson(parse(R"({"owner_label":"Martin"})"));
    QCOMPARE(recorder.names(), (QStringList{"label.oldValueChanged", "label.newValueChanged"}));
    QCOMPARE(owner.label.oldValue(), QStringLiteral("Martin"));
    QCOMPARE(owner.label.newValue(), QStringLiteral("Martin"));
    QCOMPARE(owner.count.oldValue(), 3);
    QCOMPARE(owner.count.newValue(), 4);
    QCOMPARE(owner.guid.oldValue(), QStringLiteral("o-1"));
}

// One object reused from record to record, as a form does: a row of another record must not
// inherit the previous record's edits or values.
void TestAbstractModeldata::changeFormLoadOfAnotherRecord_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("selected");

    // The expected save when the row keeps the record: the key plus the note edit, since the label
    // was never edited.
    const QString editsKept = QStringLiteral(R"({"kids":[],"owner_guid":"%1","owner_note":"fidèle, appeler avant"})");
    QTest::newRow("another record") << QByteArray(R"({"owner_guid":"o-2","owner_count":4})")
                                    << QStringLiteral(R"({"kids":[],"owner_guid":"o-2"})") << QString() << false;
    QTest::newRow("the same record") << QByteArray(R"({"owner_guid":"o-1","owner_count":4})") << editsKept.arg("o-1")
                                     << QStringLiteral("Dupont") << true;
    QTest::newRow("no key") << QByteArray(R"({"owner_count":4})") << editsKept.arg("o-1") << QStringLiteral("Dupont") << true;
    // A row of no record over a saved one: the next save would create a record with its edits.
    const QString noRecord = QStringLiteral(R"({"kids":[],"owner_guid":""})");
    QTest::newRow("empty key") << QByteArray(R"({"owner_guid":"","owner_count":4})") << noRecord << QString() << false;
    QTest::newRow("null key") << QByteArray(R"({"owner_guid":null,"owner_count":4})") << noRecord << QString() << false;
    QTest::newRow("numeric key") << QByteArray(R"({"owner_guid":12,"owner_count":4})") << noRecord << QString() << false;
}

// A row with another key, or with a key that is empty, null or not a string, counts as another
// record. It drops the label loaded from the first record, clears the selection mark and loses the
// note edit. A row of the same key, or with no key, keeps them. Every case takes the row's count 4
// and rebuilds kids to empty from a row that names none.
void TestAbstractModeldata::changeFormLoadOfAnotherRecord()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, saved);
    QFETCH(QString, label);
    QFETCH(bool, selected);

    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_note":"fidèle","owner_active":true,)"
                               R"("kids":[{"kid_guid":"k-1"}]})"));
    owner.note.setNewValue(QStringLiteral("fidèle, appeler avant"));
    owner.set_sel(true);
    owner.updateFromJson(parse(second.constData()));
    QCOMPARE(compact(owner.toJson()), saved);
    QCOMPARE(owner.label.oldValue(), label);
    QCOMPARE(owner.count.oldValue(), 4);
    QCOMPARE(owner.sel(), selected);
    QCOMPARE(owner.kids.model()->length(), 0);
}

// A row never saved holding what was typed: the answer to the creation it sent, or a row of the
// key set on it in place, is the same record and keeps it; any other keyed row is another record.
// The answer applies only while its creation is pending: a new record started (clear()), another
// record opened, a full load or a later creation end it, and the object is left alone. An answer
// without a key is left aside too, and the creation stays pending.
void TestAbstractModeldata::firstKeyOfANewRecord_data()
{
    // Each row gives comma-separated steps run on a fresh object, then the final load: a plain
    // change-form row, a creation reply to the last or first ticket, or a keyless reply. It also
    // gives whether that load is applied, and the expected change-form save, loaded key and count.
    // The final row carries key o-9 and count 1. For example, once o-1 is loaded with count 3, the
    // reply is refused and the count stays 3.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("load");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("loadedKey");
    QTest::addColumn<int>("count");

    // The creation carried the label: once keyed, the server holds it, and only the key is sent.
    const QString created = QStringLiteral(R"({"owner_guid":"o-9"})");
    // When the key is only set in place, the typed label is still sent alongside it.
    const QString kept = QStringLiteral(R"({"owner_guid":"o-9","owner_label":"Dupont"})");
    // A row of another record drops what was typed; that row carries no label, so only its key is
    // left to send.
    const QString another = QStringLiteral(R"({"owner_guid":"o-9"})");
    // The object left alone: no key, and the typed label still waiting to be created.
    const QString newRecord = QStringLiteral(R"({"owner_guid":"","owner_label":"Dupont"})");
    const QString savedO1 = QStringLiteral(R"({"owner_guid":"o-1","owner_label":"Dupont"})");
    QTest::newRow("the creation's reply") << "typed, sent" << "reply" << true << created << "o-9" << 1;
    QTest::newRow("typed once sent") << "typed, sent, typed again" << "reply" << true
                                     << R"({"owner_guid":"o-9","owner_label":"Dupont & fils"})" << "o-9" << 1;
    QTest::newRow("another record opened") << "typed" << "plain" << true << another << "o-9" << 1;
    QTest::newRow("the key set in place") << "typed, key set" << "plain" << true << kept << "o-9" << 1;
    QTest::newRow("nothing typed") << "" << "plain" << true << another << "o-9" << 1;
    QTest::newRow("a reply once another record was opened") << "sent, saved o-1, typed" << "reply" << false << savedO1
                                                            << "o-1" << 3;
    QTest::newRow("a reply after clear()") << "typed, sent, clear, typed" << "reply" << false << newRecord << "" << 0;
    QTest::newRow("a reply after a full load") << "typed, sent, full load" << "reply" << false << R"({"owner_guid":""})"
                                               << "" << 0;
    QTest::newRow("a reply to an earlier creation") << "typed, sent, sent" << "earlier reply" << false << newRecord << ""
                                                    << 0;
    QTest::newRow("a reply to no creation") << "typed" << "reply" << false << newRecord << "" << 0;
    // an answer that keys nothing created nothing: the form and its creation stay as they were
    QTest::newRow("a reply without a key") << "typed, sent" << "reply without key" << false << newRecord << "" << 0;
    QTest::newRow("a reply without a key, then the reply") << "typed, sent, answered without a key" << "reply" << true
                                                            << created << "o-9" << 1;
    QTest::newRow("no creation from a saved record") << "saved o-1, sent, typed" << "reply" << false << savedO1 << "o-1"
                                                     << 3;
}

// Tickets from markCreation are kept in order, so a reply can answer the latest one, or the first
// one for the earlier-reply row. With no ticket at all the reply uses 0. An unknown step fails the
// test, so a typo in the data table cannot pass silently.
void TestAbstractModeldata::firstKeyOfANewRecord()
{
    QFETCH(QString, steps);
    QFETCH(QString, load);
    QFETCH(bool, applied);
    QFETCH(QString, saved);
    QFETCH(QString, loadedKey);
    QFETCH(int, count);

    OwnerModeldataLite owner;
    QVector<int> tickets;
    for (const QString &step : steps.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("typed"))
            owner.label.setNewValue(QStringLiteral("Dupont"));
        else if (step == QLatin1String("typed again"))
            owner.label.setNewValue(QStringLiteral("Dupont & fils"));
        else if (step == QLatin1String("key set"))
            owner.setGuid(QStringLiteral("o-9"));
        else if (step == QLatin1String("sent"))
            tickets.append(owner.markCreation());
        else if (step == QLatin1String("saved o-1"))
            owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_count":3})"));
        else if (step == QLatin1String("clear"))
            owner.clear();
        else if (step == QLatin1String("full load"))
            owner.updateFromJson(parse(R"({"owner_label":"Martin"})"), true);
        else if (step == QLatin1String("answered without a key"))
            QVERIFY(!applyKeylessReply(owner, tickets.last()));
        else
            QFAIL(qPrintable(step));
    }
    const QJsonObject row = parse(R"({"owner_guid":"o-9","owner_count":1})");
    if (load == QLatin1String("plain")) {
        owner.updateFromJson(row);
    } else if (load == QLatin1String("reply without key")) {
        QCOMPARE(applyKeylessReply(owner, tickets.last()), applied);
    } else {
        const int ticket = tickets.isEmpty() ? 0 : load == QLatin1String("earlier reply") ? tickets.first() : tickets.last();
        // A refused reply must log its info line with the class name, the ticket and key o-9.
        // Registering the line first makes a missing or different message fail the test.
        if (!applied)
            QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral(">>> [DB] %1 left a creation's answer aside, the "
                                                                      "form has moved on: ticket %2 key o-9")
                                                           .arg(QLatin1String(OwnerModeldataLite::staticMetaObject.className()))
                                                           .arg(ticket)));
        QCOMPARE(owner.applyCreationReply(row, ticket), applied);
    }
    QCOMPARE(compact(owner.toJson()), saved);
    QCOMPARE(owner.loadedGuid(), loadedKey);
    QCOMPARE(owner.count.oldValue(), count);
}

// A saved record's save is no creation: no ticket, and any answer is left aside.
void TestAbstractModeldata::creationOnlyFromANewRecord()
{
    OwnerModeldataLite owner;
    // Tickets are positive and differ on each call, even while the first is still unanswered. Once
    // a saved record is loaded, markCreation returns 0.
    const int first = owner.markCreation();
    const int second = owner.markCreation();
    QVERIFY(first > 0);
    QVERIFY(second != first);
    owner.updateFromJson(parse(R"({"owner_guid":"o-1"})"));
    QCOMPARE(owner.markCreation(), 0);
    // Another object's ticket answers nothing here.
    OwnerModeldataLite other;
    const int otherTicket = other.markCreation();
    owner.clear();
    owner.label.setNewValue(QStringLiteral("Dupont"));
    const int own = owner.markCreation();
    // The pattern matches the refusal message whatever the class, ticket and key.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("left a creation's answer aside")));
    QVERIFY(!owner.applyCreationReply(parse(R"({"owner_guid":"o-7"})"), otherTicket));
    QVERIFY(owner.applyCreationReply(parse(R"({"owner_guid":"o-9"})"), own));
    // Answered: the same answer again is left aside.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("left a creation's answer aside")));
    QVERIFY(!owner.applyCreationReply(parse(R"({"owner_guid":"o-8"})"), own));
    // The refused duplicate leaves the first answer's key in place, and the typed label has become
    // the loaded value.
    QCOMPARE(owner.loadedGuid(), QStringLiteral("o-9"));
    QCOMPARE(owner.label.oldValue(), QStringLiteral("Dupont"));
}

// The answer goes through the object's own load, as QML calls it; "Annuler" then shows what was
// created.
void TestAbstractModeldata::creationReplyFromQml()
{
    // The script edits the label after marking the creation. The reply keys the record but keeps
    // that later edit pending, so the save sends it with o-9. reset() then returns to the label
    // the creation carried, which is now the loaded value.
    OwnerModeldataLite owner;
    owner.label.setNewValue(QStringLiteral("Dupont"));
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("owner"), engine.newQObject(&owner));
    QCOMPARE(engine.evaluate(QStringLiteral("var ticket = owner.markCreation(); "
                                            "owner.label.newValue = 'Dupont et fils'; "
                                            "owner.applyCreationReply({owner_guid: 'o-9'}, ticket)"))
                 .toBool(),
             true);
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"owner_guid":"o-9","owner_label":"Dupont et fils"})"));
    engine.evaluate(QStringLiteral("owner.reset()"));
    QCOMPARE(owner.label.newValue(), QStringLiteral("Dupont"));
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"owner_guid":"o-9"})"));
}

// A column the loaded row did not carry holds only its type's default, not the server's value: any
// edit of it is sent, even to that default. A column the row carried is sent only when it differs.
void TestAbstractModeldata::editOfColumnsTheRowDidNotCarry()
{
    // The row carried label and count, so setting them back to their loaded values sends nothing.
    // Active and note were never loaded, so they are sent at their defaults, false and empty.
    // reset() then drops all four edits.
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":0})"));
    owner.active.setNewValue(false);
    owner.note.setNewValue(QString());
    owner.count.setNewValue(0);
    owner.label.setNewValue(QStringLiteral("Dupont"));
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_active":false,"owner_guid":"o-1","owner_note":""})"));
    owner.reset();
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_guid":"o-1"})"));
    // A full load gives every column, those it lacks as their default, but those it lacks stay
    // never loaded.
    owner.updateFromJson(parse(R"({"owner_guid":"o-1"})"), true);
    owner.active.setNewValue(false);
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_active":false,"owner_guid":"o-1"})"));
    // After clear() nothing is loaded any more.
    owner.clear();
    owner.active.setNewValue(false);
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_active":false,"owner_guid":""})"));
}

// Columns a row leaves out hold no value of the server's, however the object came to that row:
// edits of them to their defaults are sent, as on a fresh object.
void TestAbstractModeldata::columnsARowLeftOut_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("full");
    QTest::newRow("a fresh object") << false << "o-2" << false;
    QTest::newRow("another record, change form") << true << "o-2" << false;
    QTest::newRow("a full load of a partial row") << true << "o-2" << true;
    QTest::newRow("a full load of the same record") << true << "o-1" << true;
}

void TestAbstractModeldata::columnsARowLeftOut()
{
    // Whatever came before, the second row carries only the key and the label. After editing,
    // count 0, active false and an empty note are all sent, while the label edited back to its
    // loaded value is not. wasLoaded tracks exactly which columns the last row carried, even in a
    // full load of the same record.
    QFETCH(bool, loadedBefore);
    QFETCH(QString, key);
    QFETCH(bool, full);
    OwnerModeldataFull owner;
    if (loadedBefore)
        owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_active":true,"owner_note":"n","owner_count":3})"));
    owner.updateFromJson(QJsonObject{{"owner_guid", key}, {"owner_label", "B"}}, full);
    owner.active.setNewValue(false);
    owner.note.setNewValue(QString());
    owner.count.setNewValue(0);
    owner.label.setNewValue(QStringLiteral("B"));
    QCOMPARE(compact(owner.toJson()),
             QStringLiteral(R"({"kids":[],"owner_active":false,"owner_count":0,"owner_guid":"%1","owner_note":""})").arg(key));
    QVERIFY(!owner.active.wasLoaded());
    QVERIFY(owner.label.wasLoaded());
}

void TestAbstractModeldata::nullMemberLoadsAbsentValue()
{
    // A JSON null member resets that column's loaded value to its type's default (empty text, 0).
    // An absent member leaves its column alone, so active stays true and the key stays o-1.
    OwnerModeldataLite owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":3,"owner_active":true})"));
    owner.updateFromJson(parse(R"({"owner_label":null,"owner_count":null})"));
    QCOMPARE(owner.label.oldValue(), QString());
    QCOMPARE(owner.count.oldValue(), 0);
    QCOMPARE(owner.active.oldValue(), true);
    QCOMPARE(owner.guid.oldValue(), QStringLiteral("o-1"));
}

void TestAbstractModeldata::fullLoadOfEmptyObject()
{
    // A full load of an empty row returns every column to its default and drops pending edits. The
    // change form is then back to an empty key and an empty kids array.
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":3,"owner_active":true,)"
                               R"("owner_since":"2021-03-04","owner_balance":12.5,"owner_note":"n"})"));
    owner.label.setNewValue(QStringLiteral("edit"));
    owner.updateFromJson(QJsonObject(), true);
    for (WrapperDef *wrapper : owner.wrappersList()) {
        QVERIFY2(wrapper->isDefault(), qPrintable(wrapper->fieldName()));
        QVERIFY2(!wrapper->hasChanged(), qPrintable(wrapper->fieldName()));
    }
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_guid":""})"));
}

void TestAbstractModeldata::changeLoadOfEmptyObject()
{
    // A change-form load of an empty row touches no column and leaves the selection mark set. Only
    // the kids sub-list is rebuilt, emitting lengthChanged as it drops to zero.
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","kids":[{"kid_guid":"k-1"}]})"));
    owner.set_sel(true);
    QCOMPARE(owner.kids.model()->length(), 1);

    SignalRecorder recorder;
    recorder.watch(&owner);
    for (WrapperDef *wrapper : owner.wrappersList())
        recorder.watch(wrapper, wrapper->fieldName() + QLatin1Char('.'));
    recorder.watch(owner.kids.model(), "lengthChanged", QStringLiteral("kids."));
    owner.updateFromJson(QJsonObject());
    QCOMPARE(recorder.names(), QStringList{"kids.lengthChanged"});
    QCOMPARE(owner.kids.model()->length(), 0);
    QCOMPARE(owner.label.oldValue(), QStringLiteral("Dupont"));
    QVERIFY(owner.sel());

    // Every load rebuilds the sub-lists, even from nothing to nothing.
    owner.set_del(true);
    recorder.clear();
    owner.updateFromJson(QJsonObject());
    QCOMPARE(recorder.names(), (QStringList{"delChanged", "kids.lengthChanged"}));
    // The load overwrites the mark, so delChanged(false) comes first. The sub-list rebuild then
    // emits lengthChanged again, though the length stays 0.
    QCOMPARE(recorder.arguments().at(0), QVariantList{false});
}

void TestAbstractModeldata::savingLeavesStateAlone()
{
    // toJson is read-only: two calls give the same object, emit nothing, and leave the edit
    // pending against the loaded value.
    OwnerModeldataLite owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont"})"));
    owner.label.setNewValue(QStringLiteral("Durand"));
    SignalRecorder recorder;
    recorder.watch(&owner);
    recorder.watch(&owner.label);
    const QJsonObject first = owner.toJson();
    QCOMPARE(owner.toJson(), first);
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(owner.label.hasChanged());
    QCOMPARE(owner.label.oldValue(), QStringLiteral("Dupont"));
}

void TestAbstractModeldata::changeFormSendsOnlyRealEdits()
{
    OwnerModeldataLite owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":2})"));
    owner.label.setNewValue(QStringLiteral("Durand"));
    owner.count.setNewValue(5);
    owner.count.setNewValue(2); // edited back to its loaded value
    // Only the label differs from what was loaded, so the count, edited away and back to 2, stays
    // out of the change form.
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"owner_guid":"o-1","owner_label":"Durand"})"));
}

// set_sel returns whether the mark changed, and unlike del it also emits changed() after
// selChanged. Writing the property through the meta-object takes the same path.
void TestAbstractModeldata::selMarkSignals()
{
    TagModeldata tag;
    SignalRecorder recorder;
    recorder.watch(&tag);
    QVERIFY(tag.set_sel(true));
    QCOMPARE(recorder.names(), (QStringList{"selChanged", "changed"}));
    QCOMPARE(recorder.arguments().at(0), QVariantList{true});
    QVERIFY(!tag.set_sel(true));
    QCOMPARE(recorder.names().size(), 2);
    // The property write from QML does the same.
    QVERIFY(tag.setProperty("sel", false));
    QCOMPARE(recorder.names(), (QStringList{"selChanged", "changed", "selChanged", "changed"}));
    // Loading and saving never touch it.
    tag.set_sel(true);
    // Neither sel nor SEL in a full row touches the mark.
    tag.updateFromJson(parse(R"({"sel":false,"SEL":false})"), true);
    QVERIFY(tag.sel());
}

// del emits only delChanged, never changed(), and setting the same value again returns false
// without a signal.
void TestAbstractModeldata::delMarkSignals()
{
    TagModeldata tag;
    SignalRecorder recorder;
    recorder.watch(&tag);
    QVERIFY(tag.set_del(true));
    QVERIFY(!tag.set_del(true));
    QVERIFY(tag.setProperty("del", false));
    QCOMPARE(recorder.names(), (QStringList{"delChanged", "delChanged"}));
}

// clear() runs in a fixed order. The marks go first: sel with its changed(), then del. Each column
// follows in property order, emitting only for values that actually change; the count was never
// loaded, so only its edit 9 reports. The sub-list resets last.
void TestAbstractModeldata::clearSignalOrder()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","kids":[{"kid_guid":"k-1"}]})"));
    owner.count.setNewValue(9);
    QPointer<QObject> kid = owner.kids.model()->at(0);
    owner.set_sel(true);
    owner.set_del(true);

    SignalRecorder recorder;
    recorder.watch(&owner);
    for (WrapperDef *wrapper : owner.wrappersList())
        recorder.watch(wrapper, wrapper->fieldName() + QLatin1Char('.'));
    recorder.watch(owner.kids.model(), "modelReset", QStringLiteral("kids."));
    owner.clear();
    QCOMPARE(recorder.names(),
             (QStringList{"selChanged", "changed", "delChanged", "owner_guid.oldValueChanged", "owner_guid.newValueChanged",
                          // The label drives changed(), connected before the recorder came.
                          "changed", "owner_label.oldValueChanged", "owner_label.newValueChanged",
                          "owner_count.newValueChanged", "kids.modelReset"}));
    QCOMPARE(compact(owner.toJson(true)),
             QStringLiteral(R"({"kids":[],"owner_active":false,"owner_balance":0,"owner_count":0,"owner_guid":"",)"
                            R"("owner_label":"","owner_note":"","owner_since":""})"));
    // The kid is deleted later, not during clear(), so a pointer a view still holds stays valid
    // until deferred deletes run.
    QVERIFY(kid);
    flushDeferredDeletes();
    QVERIFY(!kid);
}

// reset() clears both marks and drops every edit down the tree (a kid's name, an appended toy, an
// appended kid) while keeping what was loaded. Its only signals are the marks': selChanged and
// changed() for sel, then delChanged.
void TestAbstractModeldata::resetDropsEditsAndMarks()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont",)"
                               R"("kids":[{"kid_guid":"k-1","kid_name":"Léa","toys":[{"toy_guid":"t-1"}]}]})"));
    owner.label.setNewValue(QStringLiteral("Durand"));
    owner.set_sel(true);
    owner.set_del(true);
    auto *kid = static_cast<KidModeldata *>(owner.kids.model()->at(0));
    kid->name.setNewValue(QStringLiteral("Léo"));
    kid->toys.appendNew();
    owner.kids.appendNew();
    QCOMPARE(owner.kids.model()->length(), 2);

    SignalRecorder recorder;
    recorder.watch(&owner);
    owner.reset();
    QCOMPARE(recorder.names(), (QStringList{"selChanged", "changed", "delChanged"}));
    QCOMPARE(compact(owner.toJson()),
             QStringLiteral(R"({"kids":[{"kid_guid":"k-1","toys":[{"toy_guid":"t-1"}]}],"owner_guid":"o-1"})"));
    QCOMPARE(kid->name.newValue(), QStringLiteral("Léa"));
}

// Setting the key edits only the key column's new value, so the loaded key stays t-1 and the
// change form sends t-2. Setting the same value emits nothing, and the method can also be called
// by name through the meta-object.
void TestAbstractModeldata::setGuid()
{
    TagModeldata tag;
    tag.updateFromJson(parse(R"({"tag_guid":"t-1"})"));
    SignalRecorder recorder;
    recorder.watch(&tag.guid);
    tag.setGuid(QStringLiteral("t-1"));
    QVERIFY(recorder.names().isEmpty());
    tag.setGuid(QStringLiteral("t-2"));
    QCOMPARE(recorder.names(), QStringList{"newValueChanged"});
    QCOMPARE(tag.getGuid(), QStringLiteral("t-2"));
    QCOMPARE(tag.guid.oldValue(), QStringLiteral("t-1"));
    QCOMPARE(compact(tag.toJson()), QStringLiteral(R"({"tag_guid":"t-2"})"));
    QVERIFY(QMetaObject::invokeMethod(&tag, "setGuid", Q_ARG(QString, QStringLiteral("t-3"))));
    QCOMPARE(tag.getGuid(), QStringLiteral("t-3"));
}

// The display is computed on each call rather than cached, so the string taken before setGuid
// still reads t-1. A fresh tag displays empty. The owner's display joins label and count, so a
// count of 2 gives the label followed by (2).
void TestAbstractModeldata::genericDisplay()
{
    TagModeldata tag;
    QCOMPARE(tag.getGenericDisplay(), QString());
    tag.updateFromJson(parse(R"({"tag_guid":"t-1"})"));
    const QString display = tag.getGenericDisplay();
    tag.setGuid(QStringLiteral("t-2"));
    QCOMPARE(display, QStringLiteral("t-1"));
    QCOMPARE(tag.getGenericDisplay(), QStringLiteral("t-2"));

    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont","owner_count":2})"));
    QCOMPARE(owner.getGenericDisplay(), QStringLiteral("Dupont (2)"));
}

// The column list follows declaration order, not JSON key order. For a kid, the merged firstname
// property is a view over two columns and toys is a sub-list, so ten own properties give eight
// columns.
void TestAbstractModeldata::wrapperListsInPropertyOrder()
{
    OwnerModeldataFull owner;
    QCOMPARE(fieldNames(owner.wrappersList()),
             (QStringList{"owner_guid", "owner_label", "owner_count", "owner_active", "owner_since", "owner_balance", "owner_note"}));
    QCOMPARE(owner.subWrappersList(), QList<Ombrel::AbstractListModelWrapper *>{&owner.kids});
    // The same lists through the meta-object, as QML reads them.
    QCOMPARE(owner.property("wrappersList").value<QList<WrapperDef *>>(), owner.wrappersList());
    QCOMPARE(owner.property("subWrappersList").value<QList<Ombrel::AbstractListModelWrapper *>>().size(), 1);

    KidModeldata kid;
    QCOMPARE(fieldNames(kid.wrappersList()),
             (QStringList{"kid_guid", "kid_owner", "kid_firstname", "owner_firstname", "kid_name", "kid_age", "kid_gender",
                          "owner_label"}));
    QCOMPARE(propertyNames(kid, AbstractModeldata::staticMetaObject.propertyCount()),
             (QStringList{"guid", "owner", "firstname", "firstnameAlt", "firstnameMerged", "name", "age", "gender", "ownerLabel",
                          "toys"}));
}

// With no column the walk finds nothing. A full load ignores the row's number member, the full
// save is an empty object, and clear() and reset() must simply run.
void TestAbstractModeldata::emptyListsWithoutColumns()
{
    BareModeldata bare(nullptr);
    QVERIFY(bare.wrappersList().isEmpty());
    QVERIFY(bare.subWrappersList().isEmpty());
    bare.updateFromJson(parse(R"({"number":3})"), true);
    QCOMPARE(compact(bare.toJson(true)), QStringLiteral("{}"));
    bare.clear();
    bare.reset();
}

// The owner also exposes a nested tag and a plain list that are not columns. The walk must not
// load tag_guid or tag_label into them, save them, or clear or reset them. So the favourite keeps
// its key, the plain list keeps its row, and summary is never written.
void TestAbstractModeldata::walkSkipsOtherProperties()
{
    OwnerModeldataFull owner;
    owner.favourite()->updateFromJson(parse(R"({"tag_guid":"fav","tag_label":"Favori"})"));
    auto *plain = static_cast<ObjectListModel<TagModeldata> *>(owner.plainList());
    plain->append(new TagModeldata(nullptr));

    owner.updateFromJson(parse(R"({"tag_guid":"x","tag_label":"y","owner_guid":"o-1"})"), true);
    owner.label.setNewValue(QStringLiteral("edit"));
    QCOMPARE(owner.favourite()->getGuid(), QStringLiteral("fav"));
    const QJsonObject full = owner.toJson(true);
    QVERIFY(!full.contains(QStringLiteral("tag_guid")));
    QVERIFY(!full.contains(QStringLiteral("tag_label")));
    QVERIFY(!full.contains(QStringLiteral("summary")));
    owner.clear();
    owner.reset();
    QCOMPARE(owner.favourite()->getGuid(), QStringLiteral("fav"));
    QCOMPARE(plain->length(), 1);
}

// The merged property returns one of the two real columns, so walking it must not process that
// column again. Each column appears once in the list, a load signals each once, and reset touches
// only the edited own value.
void TestAbstractModeldata::mergedViewVisitedTwiceWithoutEffect()
{
    KidModeldata kid;
    const QList<WrapperDef *> wrappers = kid.wrappersList();
    QCOMPARE(wrappers.size(), 8);
    QCOMPARE(wrappers.count(&kid.firstname), 1);
    QCOMPARE(wrappers.count(&kid.firstnameAlt), 1);

    SignalRecorder recorder;
    recorder.watch(&kid.firstname, QStringLiteral("own."));
    recorder.watch(&kid.firstnameAlt, QStringLiteral("portal."));
    kid.updateFromJson(parse(R"({"kid_guid":"k-1","kid_firstname":"Léa","owner_firstname":"Lea"})"));
    QCOMPARE(recorder.names(),
             (QStringList{"own.oldValueChanged", "own.newValueChanged", "portal.oldValueChanged", "portal.newValueChanged"}));
    kid.firstname.setNewValue(QStringLiteral("Léna"));
    QCOMPARE(compact(kid.toJson()), QStringLiteral(R"({"kid_firstname":"Léna","kid_guid":"k-1","toys":[]})"));
    recorder.clear();
    kid.reset();
    QCOMPARE(recorder.names(), QStringList{"own.newValueChanged"});
    recorder.clear();
    kid.clear();
    QCOMPARE(recorder.names(),
             (QStringList{"own.oldValueChanged", "own.newValueChanged", "portal.oldValueChanged", "portal.newValueChanged"}));
}

// The view picks the own column only when its loaded value is non-empty (a single space counts).
// Otherwise it picks the portal column, even when both are empty. An unsaved edit of the own
// column does not count, and the property is final and read-only, with a notify signal.
void TestAbstractModeldata::mergedRule()
{
    KidModeldata kid;
    auto merged = [&kid] { return kid.property("firstnameMerged").value<WrapperDef *>(); };
    QCOMPARE(merged(), &kid.firstnameAlt);
    kid.updateFromJson(parse(R"({"owner_firstname":"Lea"})"));
    QCOMPARE(merged(), &kid.firstnameAlt);
    // An edit of the own value is not a loaded value.
    kid.firstname.setNewValue(QStringLiteral("Léa"));
    QCOMPARE(merged(), &kid.firstnameAlt);
    kid.updateFromJson(parse(R"({"kid_firstname":" "})"));
    QCOMPARE(merged(), &kid.firstname);
    kid.updateFromJson(parse(R"({"kid_firstname":"","owner_firstname":""})"));
    QCOMPARE(merged(), &kid.firstnameAlt);
    const QMetaProperty property = kid.metaObject()->property(kid.metaObject()->indexOfProperty("firstnameMerged"));
    QVERIFY(property.isFinal());
    QVERIFY(!property.isWritable());
    QCOMPARE(QByteArray(property.notifySignal().name()), QByteArray("firstnameMergedChanged"));
}

// A load that brings a new value to either underlying column emits firstnameMergedChanged before
// changed(). An edit of the own column, followed by a load repeating the same portal value, emits
// neither.
void TestAbstractModeldata::mergedSignalsBeforeChanged()
{
    KidModeldata kid;
    SignalRecorder recorder;
    recorder.watch(&kid, "firstnameMergedChanged");
    recorder.watch(&kid, "changed");
    kid.updateFromJson(parse(R"({"kid_firstname":"Léa"})"));
    QCOMPARE(recorder.names(), (QStringList{"firstnameMergedChanged", "changed"}));
    recorder.clear();
    kid.updateFromJson(parse(R"({"owner_firstname":"Lea"})"));
    QCOMPARE(recorder.names(), (QStringList{"firstnameMergedChanged", "changed"}));
    recorder.clear();
    kid.firstname.setNewValue(QStringLiteral("x"));
    kid.updateFromJson(parse(R"({"owner_firstname":"Lea"})"));
    QVERIFY(recorder.names().isEmpty());
}

// Of the columns loaded here, only label and active drive changed(). Key, count, note and date
// load silently, label and active give two signals in all, and an edit of the label emits nothing.
void TestAbstractModeldata::changedDrivenByLabelColumnsOnly()
{
    OwnerModeldataFull owner;
    SignalRecorder recorder;
    recorder.watch(&owner, "changed");
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_count":4,"owner_note":"n","owner_since":"2020-01-02"})"));
    QVERIFY(recorder.names().isEmpty());
    owner.updateFromJson(parse(R"({"owner_label":"Dupont","owner_active":true})"));
    QCOMPARE(recorder.names().size(), 2);
    recorder.clear();
    owner.label.setNewValue(QStringLiteral("edit"));
    QVERIFY(recorder.names().isEmpty());
}

// Steps on a tag whose label, loaded "a", is read as edited: "type" and "done" (a box begins and
// ends its typing), "edit x", "load x" (the label's column in a row), "unsync", and the form's
// "reset" and "clear" of the whole row. For each step, the label as the lists read it
// (listedValue) at each changed() the step emitted, blank-separated ("-" for the empty text):
// a typed edit is announced once, when the typing ends, after the values of the step that ends it.
void TestAbstractModeldata::typedEditAnnouncedOnceTheTypingEnds_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("typed key by key, announced once left")
        << QStringList{"type", "edit 9", "edit 90", "done"} << QStringList{"", "", "", "90"};
    QTest::newRow("no typing: each edit announced") << QStringList{"edit 9", "edit 90"} << QStringList{"9", "90"};
    QTest::newRow("left twice") << QStringList{"type", "edit 9", "done", "done"} << QStringList{"", "", "9", ""};
    QTest::newRow("left without a key") << QStringList{"type", "done"} << QStringList{"", "a"};
    QTest::newRow("a load ends the typing after its values")
        << QStringList{"type", "edit 9", "load c"} << QStringList{"", "", "a c"};
    QTest::newRow("the same load without typing") << QStringList{"edit 9", "load c"} << QStringList{"9", "9 c"};
    QTest::newRow("the answer to a save") << QStringList{"type", "edit 90", "load 90"} << QStringList{"", "", "a 90"};
    QTest::newRow("Annuler") << QStringList{"type", "edit 9", "reset"} << QStringList{"", "", "a"};
    QTest::newRow("cleared") << QStringList{"type", "edit 9", "clear"} << QStringList{"", "", "a -"};
    QTest::newRow("unsynced") << QStringList{"type", "edit 9", "unsync"} << QStringList{"", "", "a 9"};
    QTest::newRow("typing again after a load")
        << QStringList{"type", "edit 9", "load c", "type", "edit cd", "done"}
        << QStringList{"", "", "a c", "", "", "cd"};
}

// Each step starts with an empty capture and records the listed label at every changed(), joined
// by spaces, so an empty entry means the step announced nothing. A dash stands for the empty text,
// so clear giving a then a dash shows two announcements, the second after the label emptied.
void TestAbstractModeldata::typedEditAnnouncedOnceTheTypingEnds()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, announced);

    EditedTagModeldata tag;
    tag.updateFromJson(parse(R"({"tag_guid":"t-1","tag_label":"a"})"));
    QStringList seen;
    connect(&tag, &AbstractModeldata::changed, this, [&] {
        // listedValue is read inside the handler, so each entry is the value at the moment of the
        // signal, not after the step.
        seen << (tag.label.listedValue().isEmpty() ? QStringLiteral("-") : tag.label.listedValue());
    });
    QStringList perStep;
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString value = step.section(QLatin1Char(' '), 1);
        seen.clear();
        if (verb == QLatin1String("type") || verb == QLatin1String("done"))
            tag.label.setTyping(verb == QLatin1String("type"));
        else if (verb == QLatin1String("edit"))
            tag.label.setNewValue(value);
        else if (verb == QLatin1String("load"))
            tag.label.update(QJsonObject{{"tag_label", value}});
        else if (verb == QLatin1String("unsync"))
            tag.label.unsync();
        else if (verb == QLatin1String("reset"))
            tag.reset();
        else if (verb == QLatin1String("clear"))
            tag.clear();
        else
            QFAIL(qPrintable(step));
        perStep << seen.join(QLatin1Char(' '));
    }
    QCOMPARE(perStep, announced);
}

// Each row hears only its own columns' typing; a row gone leaves the other rows' relays working.
void TestAbstractModeldata::typingEndedInOneRowAnnouncesOnlyIt()
{
    EditedTagModeldata first;
    auto second = std::make_unique<EditedTagModeldata>();
    EditedTagModeldata third;
    SignalRecorder recorder;
    recorder.watch(&first, "changed", QStringLiteral("first."));
    recorder.watch(second.get(), "changed", QStringLiteral("second."));
    recorder.watch(&third, "changed", QStringLiteral("third."));
    QVERIFY(second->label.setTyping(true));
    second->label.setNewValue(QStringLiteral("x"));
    QVERIFY(recorder.names().isEmpty());
    QVERIFY(second->label.setTyping(false));
    QCOMPARE(recorder.names(), QStringList{"second.changed"});
    recorder.clear();
    QVERIFY(third.label.setTyping(true));
    // Destroying the second row while the third is mid-typing must not break the third's relay.
    second.reset();
    QVERIFY(third.label.setTyping(false));
    QCOMPARE(recorder.names(), QStringList{"third.changed"});
    // The tag's own key is not relayed as edited: its typing ends unheard.
    QVERIFY(first.guid.setTyping(true));
    QVERIFY(first.guid.setTyping(false));
    QCOMPARE(recorder.names(), QStringList{"third.changed"});
}

// The watch of a column's record (what a pop-up or a refused entry is held for) tells every load,
// clear, reset or unsync of the column, and every load or change of the row's key, whether or
// not the label's value changes; it tells no edit and no typing. The label seen when it last tells
// is the label the record now holds. A step runs over a saved record (t-1, "Rex"), or, after
// "blank", "new" or "sent", over a record never saved: nothing typed, "Zen" typed in its label,
// "Zen" typed and its creation sent.
void TestAbstractModeldata::recordWatchTellsEveryLoadOfTheRecord_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("seen");
    // the columns now hold another record's values (RecordWatch::switched)
    QTest::addColumn<bool>("switched");

    QTest::newRow("another record with the same label, loaded in full") << R"(full {"tag_guid":"t-2","tag_label":"Rex"})"
                                                                          << "Rex" << true;
    QTest::newRow("another record without a label, change form") << R"(load {"tag_guid":"t-2"})" << "" << true;
    QTest::newRow("another record with another label") << R"(load {"tag_guid":"t-2","tag_label":"Médor"})" << "Médor" << true;
    QTest::newRow("the same record, the same label") << R"(load {"tag_guid":"t-1","tag_label":"Rex"})" << "Rex" << false;
    QTest::newRow("the same record, another column only") << R"(load {"tag_guid":"t-1","tag_color":"red"})" << "Rex" << false;
    QTest::newRow("the label alone, unchanged") << R"(column {"tag_label":"Rex"})" << "Rex" << false;
    QTest::newRow("reset without an edit") << "reset" << "Rex" << false;
    QTest::newRow("clear") << "clear" << "" << true;
    QTest::newRow("the key set by code") << "key t-9" << "Rex" << true;
    QTest::newRow("the label unsynced") << "unsync" << "Rex" << false;
    QTest::newRow("the label's loaded value set") << "old Rex" << "Rex" << false;
    QTest::newRow("an edit of the label") << "edit Rox" << QString() << false;
    QTest::newRow("an edit of another column") << "color blue" << QString() << false;
    QTest::newRow("a typing begun and ended") << "typing" << QString() << false;
    QTest::newRow("the same key set again") << "key t-1" << QString() << false;
    QTest::newRow("a creation marked and saved") << "save" << QString() << false;
    // A creation's answer keys the same record, so no switch is told, though the watch reports the
    // answer's label.
    QTest::newRow("a new row given its key by its creation's answer")
        << R"(sent created {"tag_guid":"t-5","tag_label":"Rex"})" << "Rex" << false;
    // what was typed into a new record was typed for no record a key names
    QTest::newRow("a new record typed into, another record loaded in full")
        << R"(new full {"tag_guid":"t-2","tag_label":"Abc"})" << "Abc" << true;
    QTest::newRow("a new record typed into, another record loaded in change form")
        << R"(new load {"tag_guid":"t-2","tag_label":"Abc"})" << "Abc" << true;
    QTest::newRow("a new record typed into, another record without a label, change form")
        << R"(new load {"tag_guid":"t-2"})" << "" << true;
    QTest::newRow("a new record not typed into, another record loaded")
        << R"(blank load {"tag_guid":"t-2","tag_label":"Abc"})" << "Abc" << true;
    QTest::newRow("a new record typed into, its key set by code") << "new key t-9" << "Zen" << true;
    QTest::newRow("a new record sent, another record loaded before the answer")
        << R"(sent load {"tag_guid":"t-2","tag_label":"Abc"})" << "Abc" << true;
    QTest::newRow("a new record sent, another record loaded in full before the answer")
        << R"(sent full {"tag_guid":"t-2","tag_label":"Abc"})" << "Abc" << true;
    // An answer carrying only the key keeps the typed value, now held as the record's own.
    QTest::newRow("a new record sent, its creation's answer with the key only")
        << R"(sent created {"tag_guid":"t-5"})" << "Zen" << false;
    QTest::newRow("a new record typed into, a row without a key") << R"(new load {"tag_color":"red"})" << QString()
                                                                  << false;
}

// A leading blank, new or sent word picks an unsaved start and is stripped before the verb is
// read. The watch is fetched after the setup, so setup loads are not counted. reloaded records the
// label's new value at each tell, and switched is counted; it is expected exactly once or never.
void TestAbstractModeldata::recordWatchTellsEveryLoadOfTheRecord()
{
    QFETCH(QString, step);
    QFETCH(QString, seen);
    QFETCH(bool, switched);
    const QString start = step.section(QLatin1Char(' '), 0, 0);
    const bool unsaved = start == QLatin1String("blank") || start == QLatin1String("new") || start == QLatin1String("sent");
    if (unsaved)
        step = step.section(QLatin1Char(' '), 1);
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    TagModeldata tag;
    int ticket = 0;
    if (!unsaved)
        tag.updateFromJson(parse(R"({"tag_guid":"t-1","tag_label":"Rex","tag_color":"green"})"));
    if (start == QLatin1String("new") || start == QLatin1String("sent"))
        tag.label.setNewValue(QStringLiteral("Zen"));
    if (start == QLatin1String("sent"))
        QVERIFY((ticket = tag.markCreation()) > 0);
    auto *watch = qobject_cast<Ombrel::RecordWatch *>(tag.label.recordWatch());
    QVERIFY(watch);
    QStringList told;
    connect(watch, &Ombrel::RecordWatch::reloaded, this, [&] { told << tag.label.newValue(); });
    int switches = 0;
    connect(watch, &Ombrel::RecordWatch::switched, this, [&] { ++switches; });
    const QString argument = step.section(QLatin1Char(' '), 1);
    const QByteArray json = argument.toUtf8();
    if (verb == QLatin1String("full"))
        tag.updateFromJson(parse(json.constData()), true);
    else if (verb == QLatin1String("created"))
        QVERIFY(tag.applyCreationReply(parse(json.constData()), ticket));
    else if (verb == QLatin1String("load"))
        tag.updateFromJson(parse(json.constData()));
    else if (verb == QLatin1String("column"))
        tag.label.update(parse(json.constData()));
    else if (verb == QLatin1String("reset"))
        tag.reset();
    else if (verb == QLatin1String("clear"))
        tag.clear();
    else if (verb == QLatin1String("key"))
        tag.setGuid(argument);
    else if (verb == QLatin1String("unsync"))
        tag.label.unsync();
    else if (verb == QLatin1String("old"))
        tag.label.setOldValue(argument);
    else if (verb == QLatin1String("edit"))
        tag.label.setNewValue(argument);
    else if (verb == QLatin1String("color"))
        tag.color.setNewValue(argument);
    else if (verb == QLatin1String("typing"))
        QVERIFY(tag.label.setTyping(true) && tag.label.setTyping(false));
    else if (verb == QLatin1String("save"))
        tag.toJson(tag.markCreation() == 0);
    else
        QFAIL(qPrintable(step));
    QCOMPARE(switches, switched ? 1 : 0);
    // A null expected value means no tell at all; an empty one means the watch told and the label
    // is empty.
    if (seen.isNull()) {
        QCOMPARE(told, QStringList());
    } else {
        // a load walks the key first: the last word comes once the label holds the record's value
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last(), seen);
    }
}

// A listener of the record's own signals (the key's value, the watch's reloaded or switched) that
// loads, clears or keys the object while a load is under way starts a step of its own: what it
// puts there is another record, told as such, even inside the answer to the row's creation, and
// what that creation carried stays with the record it created. Over a saved record (t-1, "Rex")
// or a new one with "Zen" typed and its creation sent; the listener acts once, the first time it
// hears the key that step gives (t-5 for the answer, t-2 for a load).
void TestAbstractModeldata::recordWatchHearsWhatAListenerLoads_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<QString>("nested");
    QTest::addColumn<int>("switches");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");

    const QString fullT3 = QStringLiteral(R"(full {"tag_guid":"t-3","tag_label":"Abc"})");
    const QString loadT3 = QStringLiteral(R"(load {"tag_guid":"t-3","tag_label":"Abc"})");
    QTest::newRow("the answer, the key's listener loads another record in full")
        << "answer" << "key" << fullT3 << 1 << "t-3" << "Abc";
    QTest::newRow("the answer, the key's listener loads another record in change form")
        << "answer" << "key" << loadT3 << 1 << "t-3" << "Abc";
    QTest::newRow("the answer, a listener older than the watch loads another record in full")
        << "answer" << "key before the watch" << fullT3 << 1 << "t-3" << "Abc";
    QTest::newRow("the answer, the watch's listener loads another record in full")
        << "answer" << "reloaded" << fullT3 << 1 << "t-3" << "Abc";
    QTest::newRow("the answer, the key's listener starts a new record") << "answer" << "key" << "clear" << 1 << ""
                                                                         << "";
    QTest::newRow("the answer, the key's listener sets another key") << "answer" << "key" << "key t-9" << 1 << "t-9"
                                                                      << "Zen";
    // Loading the key the answer just gave is the same record, so no switch is told and the typed
    // label stays.
    QTest::newRow("the answer, the key's listener loads the same record") << "answer" << "key"
                                                                           << R"(load {"tag_guid":"t-5"})" << 0
                                                                           << "t-5" << "Zen";
    // Two switches are expected, the outer load's and the listener's own. The label is not checked
    // because the outer load resumes after the listener.
    QTest::newRow("another record, the switch's listener loads a third")
        << "full t-2" << "switched" << loadT3 << 2 << "t-3" << QString();
    QTest::newRow("another record in change form, the key's listener loads a third in full")
        << "load t-2" << "key" << fullT3 << 2 << "t-3" << QString();
}

void TestAbstractModeldata::recordWatchHearsWhatAListenerLoads()
{
    QFETCH(QString, step);
    QFETCH(QString, heard);
    QFETCH(QString, nested);
    QFETCH(int, switches);
    QFETCH(QString, key);
    QFETCH(QString, label);
    const bool answer = step == QLatin1String("answer");
    TagModeldata tag;
    int ticket = 0;
    if (answer) {
        tag.label.setNewValue(QStringLiteral("Zen"));
        QVERIFY((ticket = tag.markCreation()) > 0);
    } else {
        tag.updateFromJson(parse(R"({"tag_guid":"t-1","tag_label":"Rex","tag_color":"green"})"));
    }
    const QString given = answer ? QStringLiteral("t-5") : step.section(QLatin1Char(' '), 1);
    bool acted = false;
    // act runs once, and only when the key has reached the step's key, so the nested action
    // happens in the middle of the outer load or answer.
    const auto act = [&] {
        if (acted || tag.getGuid() != given)
            return;
        acted = true;
        const QString verb = nested.section(QLatin1Char(' '), 0, 0);
        const QByteArray json = nested.section(QLatin1Char(' '), 1).toUtf8();
        if (verb == QLatin1String("full"))
            tag.updateFromJson(parse(json.constData()), true);
        else if (verb == QLatin1String("load"))
            tag.updateFromJson(parse(json.constData()));
        else if (verb == QLatin1String("clear"))
            tag.clear();
        else if (verb == QLatin1String("key"))
            tag.setGuid(nested.section(QLatin1Char(' '), 1));
    };
    // Connected before the watch exists, so this listener is already on the key's signal when the
    // watch is made.
    if (heard == QLatin1String("key before the watch"))
        connect(&tag.guid, &WrapperDef::newValueChanged, this, act);
    auto *watch = qobject_cast<Ombrel::RecordWatch *>(tag.label.recordWatch());
    QVERIFY(watch);
    int told = 0;
    connect(watch, &Ombrel::RecordWatch::switched, this, [&] { ++told; });
    if (heard == QLatin1String("key"))
        connect(&tag.guid, &WrapperDef::newValueChanged, this, act);
    else if (heard == QLatin1String("reloaded"))
        connect(watch, &Ombrel::RecordWatch::reloaded, this, act);
    else if (heard == QLatin1String("switched"))
        connect(watch, &Ombrel::RecordWatch::switched, this, act);
    if (answer)
        QVERIFY(tag.applyCreationReply(parse(R"({"tag_guid":"t-5"})"), ticket));
    else if (step.startsWith(QLatin1String("full ")))
        tag.updateFromJson(parse(R"({"tag_guid":"t-2","tag_label":"Médor"})"), true);
    else
        tag.updateFromJson(parse(R"({"tag_guid":"t-2","tag_label":"Médor"})"));
    QVERIFY(acted);
    QCOMPARE(told, switches);
    QCOMPARE(tag.getGuid(), key);
    // (the rest of a load that a switch's listener interrupts loads after it)
    if (!label.isNull())
        QCOMPARE(tag.label.newValue(), label);
}

// One watch per column, made on demand and gone with it; a column nobody watches sends nothing
// more on a load.
void TestAbstractModeldata::recordWatchBelongsToItsColumn()
{
    auto tag = std::make_unique<TagModeldata>();
    QCOMPARE(tag->label.findChildren<Ombrel::RecordWatch *>().size(), 0);
    int reloadEvents = 0;
    // Counts the reload events delivered to the colour column: none while it has no watch, one
    // once color.recordWatch() has created its own.
    EventCounter counter(Ombrel::WrapperDef::reloadedEvent(), &reloadEvents);
    tag->color.installEventFilter(&counter);
    tag->updateFromJson(parse(R"({"tag_guid":"t-1","tag_color":"green"})"));
    QCOMPARE(reloadEvents, 0);
    QObject *watch = tag->label.recordWatch();
    // A second call returns the same watch, parented to the column and owned by C++, so QML never
    // deletes it.
    QCOMPARE(tag->label.recordWatch(), watch);
    QCOMPARE(watch->parent(), &tag->label);
    QCOMPARE(QQmlEngine::objectOwnership(watch), QQmlEngine::CppOwnership);
    QVERIFY(tag->color.recordWatch() != watch);
    tag->updateFromJson(parse(R"({"tag_guid":"t-1","tag_color":"green"})"));
    QCOMPARE(reloadEvents, 1);
    QPointer<QObject> gone(watch);
    // Destroying the tag takes the column, and so its watch, with it.
    tag.reset();
    QVERIFY(gone.isNull());
}

// A subclass redeclares the label column. The meta-object property resolves to the derived member,
// and both members load the same row, yet saves write owner_label once, from the derived column's
// edit.
void TestAbstractModeldata::derivedRedeclarationWins()
{
    OwnerModeldataRelabelled owner;
    auto *baseLabel = &static_cast<OwnerModeldataLite &>(owner).label;
    QVERIFY(baseLabel != &owner.label);
    QCOMPARE(owner.property("label").value<WrapperDef *>(), &owner.label);
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","owner_label":"Dupont"})"));
    QCOMPARE(baseLabel->oldValue(), QStringLiteral("Dupont"));
    QCOMPARE(owner.label.oldValue(), QStringLiteral("Dupont"));
    owner.label.setNewValue(QStringLiteral("Durand"));
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"owner_guid":"o-1","owner_label":"Durand"})"));
    QCOMPARE(compact(owner.toJson(true)).count(QStringLiteral("owner_label")), 1);
    QVERIFY(owner.toJson(true).value(QStringLiteral("owner_label")) == QJsonValue(QStringLiteral("Durand")));
}

// A kid's owner label column uses the owners table's field, yet it loads from and saves to the
// kid's row under owner_label, sent like any edit of the kid's own columns.
void TestAbstractModeldata::joinedColumnLoadsAndSaves()
{
    KidModeldata kid;
    QCOMPARE(kid.ownerLabel.field(), &ombrelSchema()->owners.owner_label);
    QCOMPARE(kid.ownerLabel.field()->table(), &ombrelSchema()->owners);
    kid.updateFromJson(parse(R"({"kid_guid":"k-1","owner_label":"Dupont"})"));
    QCOMPARE(kid.ownerLabel.oldValue(), QStringLiteral("Dupont"));
    kid.ownerLabel.setNewValue(QStringLiteral("Durand"));
    QCOMPARE(compact(kid.toJson()), QStringLiteral(R"({"kid_guid":"k-1","owner_label":"Durand","toys":[]})"));
}

// Runs under a non-GUI application, since only models and a script engine are exercised.
QTEST_GUILESS_MAIN(TestAbstractModeldata)
#include "tst_abstractmodeldata.moc"
