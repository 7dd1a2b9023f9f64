/*
 * Checks the enumeration column types and their wrappers across every declared holder: class
 * metadata, how free text, stored rows and variants become keys, which change signals a load or an
 * edit emits, and how int writes are validated. enumFieldCases() expands the shared type-list
 * macro into one record per type. makeEnumField finds a record by class name and returns an owned
 * definition, and the data-driven slots pass class names through it. Definitions are built with a
 * null table, so each test owns and frees what it creates.
 */
#include "core/json.h"
#include "data/fields/fields.h"

#include "support/signalrecorder.h"

#include <QMetaProperty>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

using EnumFieldMaker = std::function<FieldDef *(const QString &name)>;

// One record per enumeration column type: its class name, the bare type name the column reports,
// the holder enumeration it serves and a factory that builds it.
struct EnumFieldCase
{
    QString className;
    QString typeName;
    // Only compared against "AgendaPalette", to choose which first key the type defaults to.
    QString holder;
    EnumFieldMaker make;
};

// The 23 enumeration column types, from the list their declarations follow.
const QVector<EnumFieldCase> &enumFieldCases()
{
    // The list macro hands ENUM_CASE a type name and its holder, and each expansion pastes "Field"
    // onto the name for both the class string and the class it constructs. For example, Animal
    // gives className "AnimalField", typeName "Animal" and a new AnimalField. The vector is built
    // once, on the first call.
    static const QVector<EnumFieldCase> cases {
#define ENUM_CASE(Name, Holder) \
    { QStringLiteral(#Name "Field"), QStringLiteral(#Name), QStringLiteral(#Holder), [](const QString &name) -> FieldDef * { \
         return new Name##Field(name, DataFlag::NORMAL, QStringLiteral("desc"), QStringLiteral("hint"), nullptr); \
     } },
        OMBREL_ENUM_FIELD_TYPES(ENUM_CASE)
#undef ENUM_CASE
    };
    return cases;
}

// A linear search over the records by exact class name; an unknown name gives an empty pointer.
std::unique_ptr<FieldDef> makeEnumField(const QString &className, const QString &name = QStringLiteral("col"))
{
    for (const EnumFieldCase &c : enumFieldCases()) {
        if (c.className == className)
            return std::unique_ptr<FieldDef>(c.make(name));
    }
    return nullptr;
}

// Asks the field for a parentless wrapper and narrows it to W; qobject_cast gives null when the
// wrapper is of another class.
template <typename W>
std::unique_ptr<W> makeWrapper(FieldDef *field)
{
    return std::unique_ptr<W>(qobject_cast<W *>(field->createWrapper(nullptr)));
}

} // namespace

class TestEnumFields : public QObject
{
    Q_OBJECT

private slots:
    void everyType_data();
    void everyType();
    void textToJson_data();
    void textToJson();
    void rowsAreReadStrictly_data();
    void rowsAreReadStrictly();
    void variantForms_data();
    void variantForms();
    void updateSignalLog_data();
    void updateSignalLog();
    void toJsonWritesEveryKey();
    void unsyncAndClear();
    void qmlWriteValidates();
    void castsByClassName();
    void moduleKeyVal();
};

void TestEnumFields::everyType_data()
{
    // One row per enumeration type, tagged with its class name and carrying its index into
    // enumFieldCases().
    QTest::addColumn<int>("index");
    for (int i = 0; i < enumFieldCases().size(); ++i)
        QTest::newRow(qPrintable(enumFieldCases().at(i).className)) << i;
}

// Each type: its identity, its default key, and a wrapper of its own class carrying int
// properties.
void TestEnumFields::everyType()
{
    QFETCH(int, index);
    // Pins the count, so a type added to or dropped from the shared list must be matched here.
    QCOMPARE(enumFieldCases().size(), 23);
    const EnumFieldCase &c = enumFieldCases().at(index);
    std::unique_ptr<FieldDef> field(c.make(QStringLiteral("col")));
    // AgendaPalette's first enumerator is UNDEFINED; every other holder's is UNKNOWN.
    const QString firstKey = c.holder == "AgendaPalette" ? QStringLiteral("UNDEFINED") : QStringLiteral("UNKNOWN");

    const QMetaObject *meta = field->metaObject();
    QCOMPARE(QString::fromLatin1(meta->className()), "Ombrel::" + c.className);
    QCOMPARE(meta->superClass(), &FieldDef::staticMetaObject);
    // Exactly one class info of its own, QML.Element naming the class itself, and no properties or
    // methods beyond those inherited from FieldDef.
    QCOMPARE(meta->classInfoCount() - meta->classInfoOffset(), 1);
    QCOMPARE(QString::fromLatin1(meta->classInfo(meta->classInfoOffset()).name()), QStringLiteral("QML.Element"));
    QCOMPARE(QString::fromLatin1(meta->classInfo(meta->classInfoOffset()).value()), c.className);
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    QCOMPARE(meta->methodCount(), meta->methodOffset());

    QCOMPARE(field->typeName(), c.typeName);
    QCOMPARE(field->typeLine(), QStringList { c.typeName });
    // The same address on two calls, so typeLine returns a reference to a stored list rather than
    // a new one.
    QCOMPARE(&field->typeLine(), &field->typeLine());
    QCOMPARE(field->sqlType(), QStringLiteral("TEXT"));
    // Empty text and a JSON number both collapse to the first key, and variantToJson gives
    // Undefined for the first key, so a default value yields no JSON.
    QCOMPARE(field->defaultJsonValue(), QJsonValue(firstKey));
    QCOMPARE(field->textToJson(QString()), QJsonValue(firstKey));
    QCOMPARE(field->jsonToVariant(QJsonValue(42)), QVariant(firstKey));
    QCOMPARE(field->variantToJson(firstKey), QJsonValue(QJsonValue::Undefined));

    // Parentless, so the unique_ptr owns it; it is declared after field, so it is destroyed first
    // while the field it points to still exists.
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    QVERIFY(wrapper);
    QCOMPARE(wrapper->parent(), nullptr);
    const QMetaObject *wrapperMeta = wrapper->metaObject();
    // The wrapper class name comes from the bare type name; for example, Animal gives
    // Ombrel::AnimalWrapper.
    QCOMPARE(QString::fromLatin1(wrapperMeta->className()), "Ombrel::" + c.typeName + "Wrapper");
    QCOMPARE(wrapperMeta->superClass(), &WrapperDef::staticMetaObject);
    QCOMPARE(QString::fromLatin1(wrapperMeta->classInfo(wrapperMeta->indexOfClassInfo("QML.Element")).value()),
             c.typeName + "Wrapper");
    QCOMPARE(wrapper->field(), field.get());
    QVERIFY(wrapper->isDefault());
    QVERIFY(!wrapper->hasChanged());
    QCOMPARE(wrapper->toJson(), QJsonValue(firstKey));
    // Both sides are int properties and both start at -1, the value of the first key.
    QCOMPARE(wrapperMeta->property(wrapperMeta->indexOfProperty("oldValue")).userType(), int(QMetaType::Int));
    QCOMPARE(wrapperMeta->property(wrapperMeta->indexOfProperty("newValue")).userType(), int(QMetaType::Int));
    QCOMPARE(wrapper->property("oldValue"), QVariant(-1));
    QCOMPARE(wrapper->property("newValue"), QVariant(-1));
}

void TestEnumFields::textToJson_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");

    // Free text is upper-cased and '-' becomes '_' before the key lookup. Blanks are kept, so "
    // dog" misses and falls back to the first key.
    QTest::newRow("animal lower case") << "AnimalField" << "dog" << "DOG";
    QTest::newRow("animal mixed case") << "AnimalField" << "Horse" << "HORSE";
    QTest::newRow("animal empty") << "AnimalField" << "" << "UNKNOWN";
    QTest::newRow("animal unknown") << "AnimalField" << "zebra" << "UNKNOWN";
    QTest::newRow("animal not trimmed") << "AnimalField" << " dog" << "UNKNOWN";
    QTest::newRow("origin dash") << "OriginField" << "yellow-pages" << "YELLOW_PAGES";
    QTest::newRow("weekday") << "WeekdayField" << "monday" << "MONDAY";
    QTest::newRow("application") << "ApplicationField" << "ombrel-pms" << "OMBREL_PMS";
    QTest::newRow("palette") << "PaletteField" << "color-07" << "COLOR_07";
    QTest::newRow("palette unknown") << "PaletteField" << "red" << "UNDEFINED";
    QTest::newRow("upload type") << "UploadFileField" << "pet-photo" << "PET_PHOTO";
    // Only CountryField has these extra matches: "fr", "FR", "fr-FR" and "FRIBOURG" all give
    // FRANCE, while a leading blank or another column type does not.
    QTest::newRow("country fr") << "CountryField" << "fr" << "FRANCE";
    QTest::newRow("country France") << "CountryField" << "France" << "FRANCE";
    QTest::newRow("country FR") << "CountryField" << "FR" << "FRANCE";
    QTest::newRow("country fr-FR") << "CountryField" << "fr-FR" << "FRANCE";
    QTest::newRow("country FRIBOURG") << "CountryField" << "FRIBOURG" << "FRANCE";
    QTest::newRow("country empty") << "CountryField" << "" << "UNKNOWN";
    QTest::newRow("country st-martin") << "CountryField" << "st-martin" << "ST_MARTIN";
    QTest::newRow("country belgium") << "CountryField" << "belgium" << "BELGIUM";
    // Upper-cased and with '_' for '-', this is SAINT_MARTIN, which is no key, so it falls back
    // even though ST_MARTIN exists.
    QTest::newRow("country Saint-Martin") << "CountryField" << "Saint-Martin" << "UNKNOWN";
    QTest::newRow("country blank before fr") << "CountryField" << " fr" << "UNKNOWN";
    QTest::newRow("other types have no France rule") << "AnimalField" << "fr" << "UNKNOWN";
}

void TestEnumFields::textToJson()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, key);
    // An unknown class name gives an empty pointer, so this check stops the row before it is
    // dereferenced.
    std::unique_ptr<FieldDef> field = makeEnumField(className);
    QVERIFY(field);
    QCOMPARE(field->textToJson(text), QJsonValue(key));
}

// What a row carries is taken as it is: no upper-casing, no '-' replacement, no France rule.
void TestEnumFields::rowsAreReadStrictly_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("value");

    // The int column is the value the row's key maps to, read back through the wrapper's
    // properties. Anything that is not an exact key string leaves -1.
    QTest::newRow("key") << "AnimalField" << QJsonObject { { "col", "CAT" } } << 1;
    QTest::newRow("lower case") << "AnimalField" << QJsonObject { { "col", "cat" } } << -1;
    QTest::newRow("dash") << "OriginField" << QJsonObject { { "col", "yellow-pages" } } << -1;
    QTest::newRow("origin key") << "OriginField" << QJsonObject { { "col", "YELLOW_PAGES" } } << 5;
    QTest::newRow("country fr") << "CountryField" << QJsonObject { { "col", "fr" } } << -1;
    QTest::newRow("country key") << "CountryField" << QJsonObject { { "col", "NEW_CALEDONIA" } } << 36;
    // A JSON number is refused even when it equals a declared value: 1 is CAT's value in the first
    // row, yet it reads as -1 here.
    QTest::newRow("number") << "AnimalField" << QJsonObject { { "col", 1 } } << -1;
    QTest::newRow("null") << "AnimalField" << QJsonObject { { "col", QJsonValue::Null } } << -1;
    QTest::newRow("missing") << "AnimalField" << QJsonObject { { "other", "CAT" } } << -1;
    QTest::newRow("palette key") << "PaletteField" << QJsonObject { { "col", "COLOR_07" } } << 38800;
    // 38800 is COLOR_07's value, but as a number it is still refused.
    QTest::newRow("palette number") << "PaletteField" << QJsonObject { { "col", 38800 } } << -1;
}

void TestEnumFields::rowsAreReadStrictly()
{
    QFETCH(QString, className);
    QFETCH(QJsonObject, row);
    QFETCH(int, value);
    std::unique_ptr<FieldDef> field = makeEnumField(className);
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    // update reads the member named after the field, "col", so the "missing" row leaves -1 like
    // any bad value.
    wrapper->update(row);
    // A load sets both sides, so oldValue and newValue end up equal whatever the row carried.
    QCOMPARE(wrapper->property("oldValue").toInt(), value);
    QCOMPARE(wrapper->property("newValue").toInt(), value);
    // The column types' own JSON reading agrees with the wrapper's.
    QCOMPARE(field->jsonToVariant(row.value("col")), QVariant(wrapper->toJson().toString()));
}

void TestEnumFields::variantForms_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("variant");
    QTest::addColumn<QJsonValue>("json");

    // Only an exact key other than the first gives JSON. The first key, another case, an int and
    // an empty string all give Undefined.
    QTest::newRow("key") << "AnimalField" << QVariant("DOG") << QJsonValue("DOG");
    QTest::newRow("first key") << "AnimalField" << QVariant("UNKNOWN") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("lower case") << "AnimalField" << QVariant("dog") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("int") << "AnimalField" << QVariant(0) << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("empty") << "AnimalField" << QVariant(QString()) << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("palette first key") << "PaletteField" << QVariant("UNDEFINED") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("palette key") << "PaletteField" << QVariant("COLOR_00") << QJsonValue("COLOR_00");
    QTest::newRow("country is not normalised") << "CountryField" << QVariant("fr") << QJsonValue(QJsonValue::Undefined);
}

void TestEnumFields::variantForms()
{
    QFETCH(QString, className);
    QFETCH(QVariant, variant);
    QFETCH(QJsonValue, json);
    std::unique_ptr<FieldDef> field = makeEnumField(className);
    QCOMPARE(field->variantToJson(variant), json);

    // The reverse direction, tried on a fixed column for every row: anything that is not an exact
    // key string reads as the first key.
    std::unique_ptr<FieldDef> animals = makeEnumField(QStringLiteral("AnimalField"));
    QCOMPARE(animals->jsonToVariant(QJsonValue("HORSE")), QVariant(QStringLiteral("HORSE")));
    QCOMPARE(animals->jsonToVariant(QJsonValue("horse")), QVariant(QStringLiteral("UNKNOWN")));
    QCOMPARE(animals->jsonToVariant(QJsonValue(QJsonValue::Undefined)), QVariant(QStringLiteral("UNKNOWN")));
}

// Old and new value before the load, and the signals a load of "CAT" gives.
void TestEnumFields::updateSignalLog_data()
{
    QTest::addColumn<int>("oldBefore");
    QTest::addColumn<int>("newBefore");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QStringList>("log");

    // The member name matches the field built in updateSignalLog, so update finds it.
    const QJsonObject cat { { "pet_type", "CAT" } };
    const QStringList both { "oldValueChanged", "newValueChanged" };
    // A signal fires only for a side whose preset differs from the loaded value. For example, old
    // 1 and new 2, loading CAT (1), leaves the old side alone and emits only newValueChanged.
    QTest::newRow("fresh") << -1 << -1 << cat << both;
    QTest::newRow("identical") << 1 << 1 << cat << QStringList();
    QTest::newRow("edit dropped, new old value") << -1 << 2 << cat << both;
    QTest::newRow("edit dropped, same old value") << 1 << 2 << cat << QStringList { "newValueChanged" };
    QTest::newRow("edit met the load") << -1 << 1 << cat << QStringList { "oldValueChanged" };
    // Lower-case "cat" reads as -1, so both sides move from 1 and both signals fire.
    QTest::newRow("lower case clears") << 1 << 1 << QJsonObject { { "pet_type", "cat" } } << both;
}

void TestEnumFields::updateSignalLog()
{
    QFETCH(int, oldBefore);
    QFETCH(int, newBefore);
    QFETCH(QJsonObject, row);
    QFETCH(QStringList, log);

    AnimalField field(QStringLiteral("pet_type"), DataFlag::NORMAL, QString(), QString(), nullptr);
    AnimalWrapper wrapper(&field, nullptr);
    // The presets are set before the recorder watches, so their own signals are not logged.
    wrapper.setOldValue(oldBefore);
    wrapper.setNewValue(newBefore);
    SignalRecorder recorder;
    recorder.watch(&wrapper);
    wrapper.update(row);
    QCOMPARE(recorder.names(), log);
    // The expected value is computed separately with EnumHelper, which gives -1 for the lower-case
    // row.
    const int loaded = EnumHelper<AnimalType>::fromJson(row.value("pet_type"));
    QCOMPARE(wrapper.oldValue(), loaded);
    QCOMPARE(wrapper.newValue(), loaded);
    // After a load both sides agree, so no change is pending.
    QVERIFY(!wrapper.hasChanged());
}

void TestEnumFields::toJsonWritesEveryKey()
{
    AnimalField animals(QStringLiteral("pet_type"), DataFlag::NORMAL, QString(), QString(), nullptr);
    AnimalWrapper animal(&animals, nullptr);
    QCOMPARE(animal.toJson(), QJsonValue("UNKNOWN"));
    animal.setNewValue(AnimalType::HUMAN);
    QCOMPARE(animal.toJson(), QJsonValue("HUMAN"));
    // Only native code can store an undeclared value; it is written as the empty key.
    animal.setNewValue(99);
    QCOMPARE(animal.toJson(), QJsonValue(""));

    PaletteField colours(QStringLiteral("tag_palette"), DataFlag::NORMAL, QString(), QString(), nullptr);
    PaletteWrapper colour(&colours, nullptr);
    QCOMPARE(colour.toJson(), QJsonValue("UNDEFINED"));
    // 38800 is a declared AgendaPalette value and is written under its key.
    colour.setNewValue(38800);
    QCOMPARE(colour.toJson(), QJsonValue("COLOR_07"));
}

void TestEnumFields::unsyncAndClear()
{
    GenderField genders(QStringLiteral("pet_gender"), DataFlag::NORMAL, QString(), QString(), nullptr);
    GenderWrapper gender(&genders, nullptr);
    // Loading FEMALE sets both sides to 1 before recording starts.
    gender.update(QJsonObject { { "pet_gender", "FEMALE" } });
    SignalRecorder recorder;
    recorder.watch(&gender);

    // unsync drops only the old side to -1, so the wrapper counts as changed while newValue keeps
    // 1, and isDefault still holds.
    gender.unsync();
    QCOMPARE(gender.oldValue(), -1);
    QCOMPARE(gender.newValue(), 1);
    QVERIFY(gender.hasChanged());
    QVERIFY(gender.isDefault());
    // A second unsync finds the old side already at -1 and emits nothing, so the log holds one
    // signal.
    gender.unsync();
    QCOMPARE(recorder.names(), QStringList { "oldValueChanged" });

    // reset brings newValue back to -1; the recorder is cleared after the next load, so none of
    // these signals are checked.
    gender.reset();
    QCOMPARE(gender.newValue(), -1);
    gender.update(QJsonObject { { "pet_gender", "MALE" } });
    recorder.clear();
    // clear moves both sides from MALE to the first key and emits both signals. Once both sides
    // are at -1, the second clear is silent.
    gender.clear();
    QCOMPARE(recorder.names(), (QStringList { "oldValueChanged", "newValueChanged" }));
    QCOMPARE(gender.toJson(), QJsonValue("UNKNOWN"));
    recorder.clear();
    gender.clear();
    QVERIFY(recorder.names().isEmpty());
}

// QML writes go through the property: an int that is no value of the enumeration becomes the
// first enumerator, and rewriting the current value emits nothing.
void TestEnumFields::qmlWriteValidates()
{
    AnimalField animals(QStringLiteral("pet_type"), DataFlag::NORMAL, QString(), QString(), nullptr);
    AnimalWrapper animal(&animals, nullptr);
    SignalRecorder recorder;
    recorder.watch(&animal);

    // Property writes are validated: 2 is declared and kept, while 99 is not and becomes -1.
    QVERIFY(animal.setProperty("newValue", 2));
    QCOMPARE(animal.newValue(), 2);
    QVERIFY(animal.setProperty("newValue", 99));
    QCOMPARE(animal.newValue(), -1);
    // Writing 99 and then -1 both land on the current -1, so only two signals fire in all, and
    // oldValue is never touched.
    QVERIFY(animal.setProperty("newValue", 99));
    QVERIFY(animal.setProperty("newValue", -1));
    QCOMPARE(recorder.names(), (QStringList { "newValueChanged", "newValueChanged" }));
    QCOMPARE(animal.oldValue(), -1);

    PaletteField colours(QStringLiteral("tag_palette"), DataFlag::NORMAL, QString(), QString(), nullptr);
    PaletteWrapper colour(&colours, nullptr);
    // 0x009790 is the same int as 38800, a declared palette value, so it is kept. 0 is no palette
    // value and becomes -1.
    colour.setProperty("newValue", 0x009790);
    QCOMPARE(colour.property("newValue"), QVariant(38800));
    colour.setProperty("newValue", 0);
    QCOMPARE(colour.property("newValue"), QVariant(-1));
}

void TestEnumFields::castsByClassName()
{
    std::unique_ptr<FieldDef> field = makeEnumField(QStringLiteral("MpayJobStateField"));
    QCOMPARE(field->typeLine(), QStringList { "MpayJobState" });
    // qt_metacast returns the object's own pointer for its class name and for FieldDef. It returns
    // null for another enumeration column, an unrelated column class and a null name.
    QCOMPARE(field->qt_metacast("Ombrel::MpayJobStateField"), static_cast<void *>(field.get()));
    QCOMPARE(field->qt_metacast("Ombrel::FieldDef"), static_cast<void *>(field.get()));
    QCOMPARE(field->qt_metacast("Ombrel::MpayJobTypeField"), nullptr);
    QCOMPARE(field->qt_metacast("Ombrel::StringField"), nullptr);
    QCOMPARE(field->qt_metacast(nullptr), nullptr);
    QVERIFY(qobject_cast<MpayJobStateField *>(field.get()));
    QVERIFY(!qobject_cast<MpayJobTypeField *>(field.get()));

    // The wrapper casts to its own class and to WrapperDef, but not to StringWrapper.
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    QVERIFY(qobject_cast<MpayJobStateWrapper *>(wrapper.get()));
    QCOMPARE(wrapper->qt_metacast("Ombrel::WrapperDef"), static_cast<void *>(wrapper.get()));
    QCOMPARE(wrapper->qt_metacast("Ombrel::StringWrapper"), nullptr);
}

// The JSON helpers write a module column as its key, as the column's wrapper would.
void TestEnumFields::moduleKeyVal()
{
    ModuleField module(QStringLiteral("bill_module"), DataFlag::NORMAL, QString(), QString(), nullptr);
    // KeyVal writes the int as its key string, and an undeclared 42 becomes the empty key. With
    // the last argument false, nothing is written.
    const JsonObject sitter { JsonObject::KeyVal(&module, int(Module::SITTER), true) };
    QCOMPARE(sitter.object(), (QJsonObject { { "bill_module", "SITTER" } }));
    const JsonObject unknown { JsonObject::KeyVal(&module, int(Module::UNKNOWN), true) };
    QCOMPARE(unknown.object(), (QJsonObject { { "bill_module", "UNKNOWN" } }));
    const JsonObject undeclared { JsonObject::KeyVal(&module, 42, true) };
    QCOMPARE(undeclared.object(), (QJsonObject { { "bill_module", "" } }));
    const JsonObject absent { JsonObject::KeyVal(&module, int(Module::SITTER), false) };
    QVERIFY(absent.isEmpty());

    // get reads only exact keys, so "trainer" gives Module::UNKNOWN's value.
    QCOMPARE(JsonObject(QJsonObject { { "bill_module", "TRAINER" } }).get(&module), int(Module::TRAINER));
    QCOMPARE(JsonObject(QJsonObject { { "bill_module", "trainer" } }).get(&module), int(Module::UNKNOWN));
}

QTEST_GUILESS_MAIN(TestEnumFields)
#include "tst_enumfields.moc"
