/*
 * Checks the field definition classes through Qt's meta-object system. Each concrete field reports
 * a class name, a type name, a line of type names from the root type to itself, and an SQL column
 * type. Each field also builds a matching value wrapper whose properties, signals and QML class
 * info sit at fixed indices. Other slots check how tables own fields through QObject parenting,
 * how casts follow the class chain, and the shared delete mark field. QtTest runs the private
 * slots in declaration order, and the first slot relies on that.
 */
#include "data/fields/fields.h"
#include "fieldfactory.h"

#include <QMetaClassInfo>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace Ombrel;

class TestFieldDef : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before any base type has built its own line.
    void typeLineBuiltBeforeItsBases();

    void identity_data();
    void identity();
    void propertiesReadTheAccessors();
    void classInfos();
    void tableOwnsItsFields();
    void nullTableMeansNoParent();
    void castsByClassName();
    void createWrapperFollowsTheParent();
    void deleteMarkField();
    void tableDefBase();
};

// Builds the CardIdField directly rather than through the factory, so no Guid or String field has
// been asked for its line before this call. The expected list runs from the root type down to the
// class itself.
void TestFieldDef::typeLineBuiltBeforeItsBases()
{
    const CardIdField field(QStringLiteral("card_id"), DataFlag::PR_KEY, QString(), QString(), nullptr);
    QCOMPARE(field.typeLine(), (QStringList { "String", "Guid", "CardId" }));
    QCOMPARE(&field.typeLine(), &field.typeLine()); // built once, returned by reference
}

void TestFieldDef::identity_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QStringList>("typeLine");
    QTest::addColumn<QString>("sqlType");
    QTest::addColumn<QString>("wrapperClass");

    // Each row is tagged with the class name, so a failing row names the field class it came from.
    const auto row = [](const char *cls, const char *type, const QStringList &line, const char *sql, const char *wrapper) {
        QTest::newRow(cls) << cls << type << line << sql << wrapper;
    };
    // In every row the class name is the type name plus Field, so PriceField gives Price. String
    // and Guid types map to TEXT, Boolean and Integer to INTEGER, Decimal types to REAL, and
    // dates, times, durations and JSON shapes to TEXT.
    row("StringField", "String", { "String" }, "TEXT", "Ombrel::StringWrapper");
    row("EmailField", "Email", { "String", "Email" }, "TEXT", "Ombrel::EmailWrapper");
    row("PhoneField", "Phone", { "String", "Phone" }, "TEXT", "Ombrel::PhoneWrapper");
    row("ApiKeyField", "ApiKey", { "String", "ApiKey" }, "TEXT", "Ombrel::ApiKeyWrapper");
    row("ApiUuidField", "ApiUuid", { "String", "ApiUuid" }, "TEXT", "Ombrel::ApiUuidWrapper");
    row("ApiAgentField", "ApiAgent", { "String", "ApiAgent" }, "TEXT", "Ombrel::ApiAgentWrapper");
    row("ApiTokenField", "ApiToken", { "String", "ApiToken" }, "TEXT", "Ombrel::ApiTokenWrapper");
    row("TextBlkField", "TextBlk", { "String", "TextBlk" }, "TEXT", "Ombrel::TextBlkWrapper");
    row("UrlField", "Url", { "String", "Url" }, "TEXT", "Ombrel::UrlWrapper");
    row("GuidField", "Guid", { "String", "Guid" }, "TEXT", "Ombrel::GuidWrapper");
    // CardId is the only row with three levels, since it sits under Guid, which sits under String.
    row("CardIdField", "CardId", { "String", "Guid", "CardId" }, "TEXT", "Ombrel::CardIdWrapper");
    row("SecretField", "Secret", { "Secret" }, "TEXT", "Ombrel::SecretWrapper");
    row("BooleanField", "Boolean", { "Boolean" }, "INTEGER", "Ombrel::BooleanWrapper");
    row("IntegerField", "Integer", { "Integer" }, "INTEGER", "Ombrel::IntegerWrapper");
    row("DecimalField", "Decimal", { "Decimal" }, "REAL", "Ombrel::DecimalWrapper");
    row("PriceField", "Price", { "Decimal", "Price" }, "REAL", "Ombrel::PriceWrapper");
    row("WeightField", "Weight", { "Decimal", "Weight" }, "REAL", "Ombrel::WeightWrapper");
    row("PercentField", "Percent", { "Decimal", "Percent" }, "REAL", "Ombrel::PercentWrapper");
    row("DateField", "Date", { "Date" }, "TEXT", "Ombrel::DateWrapper");
    row("TimeField", "Time", { "Time" }, "TEXT", "Ombrel::TimeWrapper");
    row("DateTimeField", "DateTime", { "DateTime" }, "TEXT", "Ombrel::DateTimeWrapper");
    row("DurationField", "Duration", { "Duration" }, "TEXT", "Ombrel::DurationWrapper");
    row("NotifPrefField", "NotifPref", { "NotifPref" }, "TEXT", "Ombrel::NotifPrefWrapper");
    row("ArrayField", "Array", { "Array" }, "TEXT", "Ombrel::ArrayWrapper");
    row("ObjectField", "Object", { "Object" }, "TEXT", "Ombrel::ObjectWrapper");
}

void TestFieldDef::identity()
{
    QFETCH(QString, className);
    QFETCH(QString, typeName);
    QFETCH(QStringList, typeLine);
    QFETCH(QString, sqlType);
    QFETCH(QString, wrapperClass);

    // QVERIFY stops the test on a null field before the dereferences below.
    std::unique_ptr<FieldDef> field(FieldTest::makeField(className));
    QVERIFY(field);
    QCOMPARE(QString::fromLatin1(field->metaObject()->className()), QStringLiteral("Ombrel::") + className);
    QCOMPARE(field->typeName(), typeName);
    QCOMPARE(field->typeLine(), typeLine);
    // Comparing addresses checks that typeName and sqlType return references to the same stored
    // string on every call, not fresh copies.
    QCOMPARE(&field->typeName(), &field->typeName());
    QCOMPARE(field->sqlType(), sqlType);
    QCOMPARE(&field->sqlType(), &field->sqlType());
    QVERIFY(!field->reservedFlag());
    QVERIFY(field->reservedText().isEmpty());
    // Guards the naming rule: the type name is the class name without its Field suffix, so
    // PriceField yields Price and never PriceField.
    QVERIFY(!typeName.endsWith(QLatin1String("Field")));

    // With a null parent the wrapper has no owner, so unique_ptr frees it. Because it is declared
    // after field, it is destroyed first and never outlives the field it points back to.
    std::unique_ptr<WrapperDef> wrapper(field->createWrapper(nullptr));
    QCOMPARE(QString::fromLatin1(wrapper->metaObject()->className()), wrapperClass);
    QCOMPARE(wrapper->field(), field.get());
    // A fresh wrapper holds the field's default: it reports isDefault, reports no change, and
    // serializes to defaultJsonValue.
    QVERIFY(wrapper->isDefault());
    QVERIFY(!wrapper->hasChanged());
    QCOMPARE(wrapper->toJson(), field->defaultJsonValue());
    // A wrapper's QML name is its class name.
    const QMetaObject *meta = wrapper->metaObject();
    // The offset check proves QML.Element is declared on the wrapper's own class rather than
    // inherited from WrapperDef. mid(8) strips the 8 characters of Ombrel::, so
    // Ombrel::PriceWrapper must register as PriceWrapper.
    const int info = meta->indexOfClassInfo("QML.Element");
    QVERIFY(info >= meta->classInfoOffset());
    QCOMPARE(QString::fromLatin1(meta->classInfo(info).value()), wrapperClass.mid(8));
    // Index 0 is QObject's objectName, so the three wrapper properties sit at 1, 2 and 3. The
    // total of 4 leaves room for nothing else.
    QCOMPARE(meta->indexOfProperty("field"), 1);
    QCOMPARE(meta->indexOfProperty("oldValue"), 2);
    QCOMPARE(meta->indexOfProperty("newValue"), 3);
    QCOMPARE(meta->propertyCount(), 4);
    // oldValue is read-only and newValue is writable. Both notify through WrapperDef's first two
    // methods, so every wrapper class shares the same two signals.
    QVERIFY(!meta->property(2).isWritable());
    QVERIFY(meta->property(3).isWritable());
    QCOMPARE(meta->property(2).notifySignal().name(), QByteArray("oldValueChanged"));
    QCOMPARE(meta->property(3).notifySignal().name(), QByteArray("newValueChanged"));
    QCOMPARE(meta->property(2).notifySignalIndex(), WrapperDef::staticMetaObject.methodOffset());
    QCOMPARE(meta->property(3).notifySignalIndex(), WrapperDef::staticMetaObject.methodOffset() + 1);
    // The wrapper was made in C++ and must stay C++-owned, so QML's collector never deletes it out
    // from under the unique_ptr.
    QCOMPARE(QQmlEngine::objectOwnership(wrapper.get()), QQmlEngine::CppOwnership);
}

void TestFieldDef::propertiesReadTheAccessors()
{
    // The field is created with new and given the stack table as parent, so the table deletes it
    // when the slot returns. It is never deleted here.
    TableDef table(QStringLiteral("bills"), QStringLiteral("Factures"), false, nullptr);
    const PriceField *field = new PriceField(QStringLiteral("bill_total"), DataFlag::MANDTY, QStringLiteral("Total"),
                                             QStringLiteral("Montant TTC"), &table);
    QCOMPARE(field->property("name").toString(), field->name());
    QCOMPARE(field->property("typeName").toString(), QStringLiteral("Price"));
    QCOMPARE(field->property("typeLine").toStringList(), (QStringList { "Decimal", "Price" }));
    QCOMPARE(field->property("flag").value<DataFlag::Type>(), DataFlag::MANDTY);
    QCOMPARE(field->property("desc").toString(), QStringLiteral("Total"));
    QCOMPARE(field->property("hint").toString(), QStringLiteral("Montant TTC"));
    QCOMPARE(field->property("table").value<TableDef *>(), &table);
    QCOMPARE(field->table(), &table);
    QCOMPARE(QQmlEngine::objectOwnership(const_cast<PriceField *>(field)), QQmlEngine::CppOwnership);

    const QMetaObject &meta = FieldDef::staticMetaObject;
    // The seven FieldDef properties must follow QObject's own in exactly this order. Each one is
    // CONSTANT, read-only and not FINAL.
    const QStringList expected { "name", "typeName", "typeLine", "flag", "desc", "hint", "table" };
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        QCOMPARE(QString::fromLatin1(property.name()), expected.at(i));
        QVERIFY(property.isConstant());
        QVERIFY(!property.isWritable());
        QVERIFY(!property.isFinal());
    }
    // The type names are the spellings moc recorded: flag keeps the unqualified DataFlag::Type,
    // while table is fully qualified.
    QCOMPARE(meta.property(meta.indexOfProperty("flag")).typeName(), "DataFlag::Type");
    QCOMPARE(meta.property(meta.indexOfProperty("table")).typeName(), "Ombrel::TableDef*");
    // Field types add nothing the meta-object can see but their QML name.
    QCOMPARE(PriceField::staticMetaObject.propertyCount(), meta.propertyCount());
    QCOMPARE(PriceField::staticMetaObject.methodCount(), meta.methodCount());
}

void TestFieldDef::classInfos()
{
    // Collects name=value pairs declared on the class itself, starting at classInfoOffset, so
    // entries from QObject and base classes are skipped.
    const auto infos = [](const QMetaObject &meta) {
        QStringList pairs;
        for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i)
            pairs << QString::fromLatin1(meta.classInfo(i).name()) + '=' + QString::fromLatin1(meta.classInfo(i).value());
        return pairs;
    };
    // Both base classes and TableDef set QML.Creatable to false and give a reason. The concrete
    // classes checked below, CardIdField and PercentWrapper, carry only their QML.Element.
    QCOMPARE(infos(FieldDef::staticMetaObject),
             (QStringList { "QML.Creatable=false", "QML.UncreatableReason=Abstract base class !", "QML.Element=FieldDef" }));
    QCOMPARE(infos(WrapperDef::staticMetaObject),
             (QStringList { "QML.Creatable=false", "QML.UncreatableReason=Abstract base class !", "QML.Element=WrapperDef" }));
    QCOMPARE(infos(TableDef::staticMetaObject),
             (QStringList { "QML.Creatable=false", "QML.UncreatableReason=C++ constructed class !", "QML.Element=TableDef" }));
    QCOMPARE(infos(CardIdField::staticMetaObject), QStringList { "QML.Element=CardIdField" });
    QCOMPARE(infos(PercentWrapper::staticMetaObject), QStringList { "QML.Element=PercentWrapper" });

    const QMetaObject &wrapper = WrapperDef::staticMetaObject;
    QStringList methods;
    for (int i = wrapper.methodOffset(); i < wrapper.methodCount(); ++i)
        methods << QString::fromLatin1(wrapper.method(i).methodSignature());
    // The typing a box tells the column of, and the watch of its record, come after the interface
    // the rows use, so that every earlier index stays.
    QCOMPARE(methods, (QStringList { "oldValueChanged()", "newValueChanged()", "update(QJsonObject)", "toJson()",
                                     "hasChanged()", "isDefault()", "unsync()", "reset()", "clear()",
                                     "setTyping(bool)", "isTyping()", "recordWatch()" }));
    // WrapperDef declares only field. oldValue and newValue come from the classes below it, which
    // identity counts at four properties including objectName.
    QCOMPARE(wrapper.propertyCount() - wrapper.propertyOffset(), 1);
    // Of the 12 own methods, only the first two are expected to be signals; the other ten must be
    // plain invokable methods.
    for (int i = wrapper.methodOffset(); i < wrapper.methodCount(); ++i)
        QCOMPARE(wrapper.method(i).methodType(), i < wrapper.methodOffset() + 2 ? QMetaMethod::Signal : QMetaMethod::Method);
    QCOMPARE(wrapper.property(wrapper.indexOfProperty("field")).typeName(), "Ombrel::FieldDef*");
    // The value classes' superclasses, as QML sees them.
    QCOMPARE(StringWrapper::staticMetaObject.superClass(), &WrapperDef::staticMetaObject);
    // The wrapper chain mirrors the field chain: CardIdWrapper sits under GuidWrapper just as
    // CardIdField sits under GuidField.
    QCOMPARE(CardIdWrapper::staticMetaObject.superClass(), &GuidWrapper::staticMetaObject);
    QCOMPARE(PriceWrapper::staticMetaObject.superClass(), &DecimalWrapper::staticMetaObject);
    QCOMPARE(PriceField::staticMetaObject.superClass(), &DecimalField::staticMetaObject);
    QCOMPARE(DecimalField::staticMetaObject.superClass(), &FieldDef::staticMetaObject);
}

void TestFieldDef::tableOwnsItsFields()
{
    // Both fields take the table as QObject parent. QPointer clears itself when its object dies,
    // which is how the test sees that delete table freed them.
    auto *table = new TableDef(QStringLiteral("cards"), QStringLiteral("Cartes"), true, nullptr);
    QPointer<FieldDef> key = new CardIdField(QStringLiteral("card_id"), DataFlag::PR_KEY, QString(), QString(), table);
    QPointer<FieldDef> label = new StringField(QStringLiteral("card_label"), DataFlag::NORMAL, QString(), QString(), table);
    QCOMPARE(key->parent(), table);
    // Exactly two children, so the table itself adds no QObject children when it is constructed.
    QCOMPARE(table->children().size(), 2);
    delete table;
    QVERIFY(key.isNull());
    QVERIFY(label.isNull());
}

void TestFieldDef::nullTableMeansNoParent()
{
    // A null table leaves the field without a parent, so this stack object is destroyed only at
    // scope end.
    const DateField field(QStringLiteral("d"), DataFlag::NORMAL, QString(), QString(), nullptr);
    QVERIFY(!field.parent());
    QVERIFY(!field.table());
    QVERIFY(!field.property("table").value<TableDef *>());
}

void TestFieldDef::castsByClassName()
{
    PriceField price(QStringLiteral("p"), DataFlag::NORMAL, QString(), QString(), nullptr);
    // qt_metacast takes fully qualified names. It returns the object's own address for any class
    // in its chain, and null for an unrelated class or a null name.
    QCOMPARE(price.qt_metacast("Ombrel::DecimalField"), static_cast<void *>(&price));
    QCOMPARE(price.qt_metacast("Ombrel::PriceField"), static_cast<void *>(&price));
    QCOMPARE(price.qt_metacast("Ombrel::FieldDef"), static_cast<void *>(&price));
    QVERIFY(!price.qt_metacast("Ombrel::IntegerField"));
    QVERIFY(!price.qt_metacast(nullptr));
    QVERIFY(qobject_cast<DecimalField *>(&price));
    QVERIFY(!qobject_cast<IntegerField *>(&price));
    QVERIFY(price.inherits("Ombrel::DecimalField"));

    CardIdField card(QStringLiteral("c"), DataFlag::NORMAL, QString(), QString(), nullptr);
    // CardIdField casts to both of its ancestors, GuidField and StringField, but not to the
    // sibling EmailField.
    QVERIFY(qobject_cast<GuidField *>(&card));
    QVERIFY(qobject_cast<StringField *>(&card));
    QVERIFY(!qobject_cast<EmailField *>(&card));

    // The wrapper of a CardIdField follows the same chain, casting up through GuidWrapper and
    // StringWrapper but not across to DecimalWrapper.
    std::unique_ptr<WrapperDef> wrapper(card.createWrapper(nullptr));
    QVERIFY(wrapper->qt_metacast("Ombrel::StringWrapper"));
    QVERIFY(wrapper->qt_metacast("Ombrel::GuidWrapper"));
    QVERIFY(!wrapper->qt_metacast("Ombrel::DecimalWrapper"));
}

void TestFieldDef::createWrapperFollowsTheParent()
{
    StringField field(QStringLiteral("s"), DataFlag::NORMAL, QString(), QString(), nullptr);
    auto *owner = new QObject;
    // The wrapper takes the passed object as its QObject parent, so deleting the owner deletes the
    // wrapper and clears the QPointer.
    QPointer<WrapperDef> owned = field.createWrapper(owner);
    QCOMPARE(owned->parent(), owner);
    delete owner;
    QVERIFY(owned.isNull());

    std::unique_ptr<WrapperDef> free(field.createWrapper(nullptr));
    QVERIFY(!free->parent());
    // A fresh string wrapper reads oldValue as an empty string, and fieldName matches the field's
    // name s.
    QCOMPARE(free->property("oldValue").toString(), QString());
    QCOMPARE(free->fieldName(), QStringLiteral("s"));
}

void TestFieldDef::deleteMarkField()
{
    // deleteMarkField returns a reference to a BooleanField named DELETE with no table, parent,
    // desc or hint. The address check proves a second call returns the same object.
    const BooleanField &mark = Ombrel::deleteMarkField();
    QCOMPARE(mark.name(), QStringLiteral("DELETE"));
    QCOMPARE(mark.flag(), DataFlag::NORMAL);
    QVERIFY(mark.desc().isEmpty());
    QVERIFY(mark.hint().isEmpty());
    QVERIFY(!mark.table());
    QVERIFY(!mark.parent());
    QCOMPARE(&Ombrel::deleteMarkField(), &mark);
}

void TestFieldDef::tableDefBase()
{
    TableDef table(QStringLiteral("pets"), QStringLiteral("Animaux"), true, nullptr);
    QCOMPARE(table.name(), QStringLiteral("pets"));
    QCOMPARE(table.desc(), QStringLiteral("Animaux"));
    QVERIFY(table.shared());
    // A fresh table has no event flags, no modules and no primary key. Both the const and the
    // non-const pkey overloads return null.
    QCOMPARE(table.eventFlags(), 0);
    QCOMPARE(table.modules(), ModuleFlags(ModuleFlag::NONE));
    QVERIFY(!table.pkey());
    QVERIFY(!static_cast<const TableDef &>(table).pkey());
    QCOMPARE(table.property("name").toString(), QStringLiteral("pets"));
    QCOMPARE(table.property("desc").toString(), QStringLiteral("Animaux"));
    QCOMPARE(table.property("shared").toBool(), true);
    QCOMPARE(QQmlEngine::objectOwnership(&table), QQmlEngine::CppOwnership);
    QObject parent;
    // child is never deleted here; the stack QObject parent deletes it when the slot returns.
    auto *child = new TableDef(QStringLiteral("t"), QString(), false, &parent);
    QCOMPARE(child->parent(), &parent);
    // The ModuleFlags metatype is registered under the unqualified name ModuleFlags.
    QCOMPARE(QMetaType::typeName(qMetaTypeId<ModuleFlags>()), "ModuleFlags");
}

// Runs with a core application and no GUI. The moc include below compiles the Q_OBJECT class
// declared in this file.
QTEST_GUILESS_MAIN(TestFieldDef)
#include "tst_fielddef.moc"
