/*
 * Checks that every reference field type, those listed by OMBREL_REFERENCE_FIELD_TYPES plus
 * CardIdField, is a thin GuidField subclass whose meta-object, type line, casts and wrapper class
 * follow one pattern. referenceCases builds a static table of factories; everyType_data stores
 * only indexes into it, so everyType can build each type through its lambda and compare it with
 * the GuidField and GuidWrapper meta-objects. The remaining slots check that type names and tables
 * are distinct, that a wrapper is deleted with its QObject parent, and that a reference column
 * reads, converts and writes like a GUID column.
 */
#include "data/fields/fields.h"

#include <QMetaProperty>
#include <QSet>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

// className is the class name without namespace, typeName that name without "Field", table the
// table given to the macro, and make builds the field with the given QObject owner.
struct ReferenceCase
{
    QString className;
    QString typeName;
    QString table;
    std::function<FieldDef *(TableDef *table)> make;
};

// The reference types, from the list their declarations follow, and the key type of "cards".
const QVector<ReferenceCase> &referenceCases()
{
    // The macro expands once per listed type, stringifying Name into the class and type names and
    // table into the table name; every field is named "ref" with the NESTED flag, which everyType
    // checks.
    static const QVector<ReferenceCase> cases {
#define REFERENCE_CASE(Name, table) \
    { QStringLiteral(#Name "Field"), QStringLiteral(#Name), QStringLiteral(#table), [](TableDef *owner) -> FieldDef * { \
         return new Name##Field(QStringLiteral("ref"), DataFlag::NESTED, QStringLiteral("desc"), QStringLiteral("hint"), owner); \
     } },
        OMBREL_REFERENCE_FIELD_TYPES(REFERENCE_CASE)
#undef REFERENCE_CASE
        { QStringLiteral("CardIdField"), QStringLiteral("CardId"), QStringLiteral("cards"), [](TableDef *owner) -> FieldDef * {
             // CardIdField is added by hand to the generated list, with "cards" as its table.
             return new CardIdField(QStringLiteral("ref"), DataFlag::NESTED, QStringLiteral("desc"), QStringLiteral("hint"), owner);
         } },
    };
    // The static vector is built once, so the indexes stored by everyType_data still refer to the
    // same cases in everyType.
    return cases;
}

} // namespace

class TestReferenceFields : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before anything has asked GuidField or StringField for its own line.
    void typeLineBeforeItsBases();

    // QtTest runs slots in declaration order, which is what lets the first slot run before any
    // other has touched the base classes.
    void everyType_data();
    void everyType();
    void namesAreDistinct();
    void wrapperLivesWithItsParent();
    void behavesAsAGuidColumn();
};

void TestReferenceFields::typeLineBeforeItsBases()
{
    const EventGuidField events(QStringLiteral("event_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(),
                                nullptr);
    // The type line lists the chain of type names from the base down: "String", "Guid", then the
    // type's own name.
    QCOMPARE(events.typeLine(), (QStringList { "String", "Guid", "EventGuid" }));
    const MyOmbrelBillGuidField bills(QStringLiteral("mybill_guid"), DataFlag::PR_KEY, QString(), QString(), nullptr);
    QCOMPARE(bills.typeLine().last(), QStringLiteral("MyOmbrelBillGuid"));
}

void TestReferenceFields::everyType_data()
{
    QTest::addColumn<int>("index");
    // Each row is named after its class and holds only the index into the static table.
    for (int i = 0; i < referenceCases().size(); ++i)
        QTest::newRow(qPrintable(referenceCases().at(i).className)) << i;
}

void TestReferenceFields::everyType()
{
    QFETCH(int, index);
    const ReferenceCase &c = referenceCases().at(index);
    std::unique_ptr<FieldDef> field(c.make(nullptr));

    // Identity: its own meta-object under GuidField's, one class info, nothing else of its own.
    const QMetaObject *meta = field->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), "Ombrel::" + c.className);
    QCOMPARE(meta->superClass(), &GuidField::staticMetaObject);
    // Subtracting the offsets counts only what the class adds over GuidField: one class info,
    // QML.Element with its class name as value, and no properties, methods, enums or constructors.
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 1);
    QCOMPARE(QByteArray(meta->classInfo(meta->classInfoOffset()).name()), QByteArray("QML.Element"));
    QCOMPARE(QString::fromLatin1(meta->classInfo(meta->classInfoOffset()).value()), c.className);
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 0);
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 0);
    QCOMPARE(meta->enumeratorCount() - meta->enumeratorOffset(), 0);
    QCOMPARE(meta->constructorCount(), 0);

    QCOMPARE(field->typeName(), c.typeName);
    // Comparing addresses shows both calls return a reference to the same stored object, for the
    // type name and for the type line.
    QCOMPARE(&field->typeName(), &field->typeName());
    QCOMPARE(field->typeLine(), (QStringList { "String", "Guid", c.typeName }));
    QCOMPARE(&field->typeLine(), &field->typeLine());
    QCOMPARE(field->property("typeLine").toStringList(), field->typeLine());
    QCOMPARE(field->property("flag").toInt(), int(DataFlag::NESTED));
    // Every reference type is stored as TEXT in SQL.
    QCOMPARE(field->sqlType(), QStringLiteral("TEXT"));

    // Casts by class name: its own name and its bases', never a sibling's.
    void *self = field.get();
    QCOMPARE(field->qt_metacast(qPrintable("Ombrel::" + c.className)), self);
    QCOMPARE(field->qt_metacast("Ombrel::GuidField"), self);
    QCOMPARE(field->qt_metacast("Ombrel::StringField"), self);
    QCOMPARE(field->qt_metacast("Ombrel::FieldDef"), self);
    QCOMPARE(field->qt_metacast("QObject"), self);
    // The sibling checked is ReservationGuidField when the case itself is BillGuidField, so it
    // never names the class under test.
    QCOMPARE(field->qt_metacast(c.className == "BillGuidField" ? "Ombrel::ReservationGuidField" : "Ombrel::BillGuidField"),
             nullptr);
    QCOMPARE(field->qt_metacast("Ombrel::EmailField"), nullptr);
    // A null class name gives a null result.
    QCOMPARE(field->qt_metacast(nullptr), nullptr);
    QVERIFY(qobject_cast<GuidField *>(field.get()));
    QVERIFY(qobject_cast<StringField *>(field.get()));

    // Its wrapper: its own class under GuidWrapper, no parent, both values the null text.
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    QVERIFY(wrapper);
    QCOMPARE(wrapper->parent(), nullptr);
    // The wrapper class name is the field class name with "Field" replaced by "Wrapper", for
    // example BillGuidField gives BillGuidWrapper.
    const QString wrapperClass = QString(c.className).replace(QLatin1String("Field"), QLatin1String("Wrapper"));
    const QMetaObject *wrapperMeta = wrapper->metaObject();
    QCOMPARE(QString::fromLatin1(wrapperMeta->className()), "Ombrel::" + wrapperClass);
    QCOMPARE(wrapperMeta->superClass(), &GuidWrapper::staticMetaObject);
    QCOMPARE(wrapperMeta->classInfoCount() - wrapperMeta->classInfoOffset(), 1);
    QCOMPARE(QString::fromLatin1(wrapperMeta->classInfo(wrapperMeta->classInfoOffset()).value()), wrapperClass);
    QCOMPARE(wrapperMeta->propertyCount() - wrapperMeta->propertyOffset(), 0);
    void *wrapperSelf = wrapper.get();
    QCOMPARE(wrapper->qt_metacast(qPrintable("Ombrel::" + wrapperClass)), wrapperSelf);
    QCOMPARE(wrapper->qt_metacast("Ombrel::GuidWrapper"), wrapperSelf);
    QCOMPARE(wrapper->qt_metacast("Ombrel::StringWrapper"), wrapperSelf);
    QCOMPARE(wrapper->qt_metacast("Ombrel::DecimalWrapper"), nullptr);
    QCOMPARE(wrapper->field(), field.get());
    auto *strings = qobject_cast<StringWrapper *>(wrapper.get());
    QVERIFY(strings);
    // A fresh wrapper holds the null QString in both values, and the property is typed as QString.
    QVERIFY(strings->oldValue().isNull());
    QVERIFY(strings->newValue().isNull());
    QCOMPARE(wrapper->property("oldValue").userType(), int(QMetaType::QString));
    QCOMPARE(wrapper->property("newValue").toString(), QString());
    QVERIFY(wrapper->isDefault());
    QCOMPARE(wrapper->toJson(), QJsonValue(""));
}

void TestReferenceFields::namesAreDistinct()
{
    QSet<QString> typeNames;
    QSet<QString> tables;
    int references = 0;
    for (const ReferenceCase &c : referenceCases()) {
        // No type name may end in "Field", since typeName drops that suffix from the class name.
        QVERIFY2(!c.typeName.endsWith(QLatin1String("Field")), qPrintable(c.typeName));
        typeNames.insert(c.typeName);
        tables.insert(c.table);
        if (c.typeName.endsWith(QLatin1String("Guid")))
            ++references;
    }
    // Pins how many type names end in "Guid".
    QCOMPARE(references, 94);
    // Set sizes equal to the case count mean no two cases share a type name or a table.
    QCOMPARE(typeNames.size(), referenceCases().size());
    QCOMPARE(tables.size(), referenceCases().size());
    QVERIFY(tables.contains(QStringLiteral("events")));
    QVERIFY(tables.contains(QStringLiteral("contact_petinfos")));
}

void TestReferenceFields::wrapperLivesWithItsParent()
{
    // The table is the key's QObject parent, so the key is deleted with the table when it leaves
    // scope.
    TableDef table(QStringLiteral("bills"), QStringLiteral("Factures"), false, nullptr);
    auto *key = new BillGuidField(QStringLiteral("bill_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(),
                                  &table);
    QCOMPARE(key->parent(), &table);
    QCOMPARE(key->table(), &table);

    auto *owner = new QObject;
    // QPointer turns null when its object is deleted, which lets the check below see that deleting
    // the owner deleted the wrapper.
    QPointer<WrapperDef> wrapper = key->createWrapper(owner);
    QCOMPARE(wrapper->parent(), owner);
    QVERIFY(qobject_cast<BillGuidWrapper *>(wrapper));
    delete owner;
    QVERIFY(wrapper.isNull());
}

// Storage, conversions and the wrapper's JSON are GuidField's.
void TestReferenceFields::behavesAsAGuidColumn()
{
    ReservationGuidField resa(QStringLiteral("bill_resa"), DataFlag::NORMAL, QString(), QString(), nullptr);
    QCOMPARE(resa.defaultJsonValue(), QJsonValue(""));
    // Typed text is simplified as for StringField: whitespace is trimmed and inner runs collapse
    // to one space.
    QCOMPARE(resa.textToJson(QStringLiteral("  abc \n def ")), QJsonValue("abc def"));
    // The null text is the default, so it gives undefined, and a number member gives the null
    // text.
    QCOMPARE(resa.variantToJson(QString()), QJsonValue(QJsonValue::Undefined));
    QCOMPARE(resa.jsonToVariant(QJsonValue(12)), QVariant(QString()));

    std::unique_ptr<WrapperDef> wrapper(resa.createWrapper(nullptr));
    wrapper->update(QJsonObject { { "bill_resa", "0f8fad5b-d9cb-469f-a165-70867728950e" } });
    QCOMPARE(wrapper->property("oldValue").toString(), QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    // After the write, toJson gives the new value, not the loaded one.
    QVERIFY(wrapper->setProperty("newValue", QStringLiteral("other")));
    QVERIFY(wrapper->hasChanged());
    QCOMPARE(wrapper->toJson(), QJsonValue("other"));
}

QTEST_GUILESS_MAIN(TestReferenceFields)
#include "tst_referencefields.moc"
