#pragma once
// The definition of one column: its name (also the JSON key of its value), data flag, French
// description and hint, owning table, and its column type. Each column type is a subclass that
// decides the storage type, the conversions between variant, JSON and display text, and the value
// wrapper a data object holds for the column.
//
// Declaring a column type takes a few lines: a value-rules struct (valuerules.h) says how the
// value is read, written, compared and converted; TypedFieldDef<Rules> turns the rules into the
// virtual operations; OMBREL_FIELD_TYPE gives the class its identity (constructor, type name,
// type line, QML element name). For example:
//
//     class StringField : public TypedFieldDef<StringRules>
//     {
//         Q_OBJECT
//         OMBREL_FIELD_TYPE(StringField, TypedFieldDef<StringRules>, "String")
//     };
//     class EmailField : public StringField
//     {
//         Q_OBJECT
//         OMBREL_FIELD_TYPE(EmailField, StringField, "Email")
//     };
//
// and, in a .cpp file where the wrapper class is complete, OMBREL_FIELD_WRAPPER(EmailField,
// EmailWrapper) defines the factory createWrapper.

#include "data/schema/tabledef.h"

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Ombrel {

class WrapperDef;

class FieldDef : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "Abstract base class !")
    Q_CLASSINFO("QML.Element", "FieldDef")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString typeName READ typeName CONSTANT)
    Q_PROPERTY(QStringList typeLine READ typeLine CONSTANT)
    Q_PROPERTY(DataFlag::Type flag READ flag CONSTANT)
    Q_PROPERTY(QString desc READ desc CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(Ombrel::TableDef *table READ table CONSTANT)

public:
    // The column becomes a QObject child of `table` (no parent without a table).
    FieldDef(QString name, DataFlag::Type flag, QString desc, QString hint, TableDef *table);
    ~FieldDef() override;

    const QString &name() const { return m_name; }
    const QString &desc() const { return m_desc; }
    const QString &hint() const { return m_hint; }
    DataFlag::Type flag() const { return m_flag; }
    TableDef *table() const { return m_table; }

    // "TEXT", "INTEGER" or "REAL".
    virtual const QString &sqlType() const = 0;
    virtual QJsonValue defaultJsonValue() const = 0;
    // The type's default becomes the undefined value, so that it is left out of an object.
    virtual QJsonValue variantToJson(const QVariant &value) const = 0;
    virtual QVariant jsonToVariant(const QJsonValue &value) const = 0;
    // The one parser of display and user texts.
    virtual QJsonValue textToJson(const QString &text) const = 0;
    virtual bool reservedFlag();
    virtual QString reservedText();
    // A new wrapper of the type's wrapper class, both values the type's default; without a parent
    // the caller owns it.
    virtual WrapperDef *createWrapper(QObject *parent) = 0;
    virtual const QString &typeName() const = 0;
    // The type names of the type's ancestors below FieldDef, then its own.
    virtual const QStringList &typeLine() const = 0;

    // The lines start empty here; each type appends its own name to its base's line.
    static const QStringList &staticTypeLine();

private:
    QString m_name;
    QString m_desc;
    QString m_hint;
    DataFlag::Type m_flag;
    TableDef *m_table;
};

// The conversions of a column type, taken from its value rules.
template <typename Rules>
class TypedFieldDef : public FieldDef
{
public:
    using ValueRules = Rules;
    using FieldDef::FieldDef;

    const QString &sqlType() const override { return Rules::sqlType(); }
    QJsonValue defaultJsonValue() const override { return Rules::write(Rules::defaultValue()); }
    QJsonValue variantToJson(const QVariant &value) const override { return Rules::variantToJson(value); }
    QVariant jsonToVariant(const QJsonValue &value) const override { return Rules::jsonToVariant(value); }
    QJsonValue textToJson(const QString &text) const override { return Rules::textToJson(text); }
};

// The identity of a column type: QML element name, the five-argument constructor handed to the
// base, type name and type line (built once from the base's own line, not through a virtual call).
#define OMBREL_FIELD_TYPE(Class, Base, TypeNameText) \
    Q_CLASSINFO("QML.Element", #Class) \
public: \
    Class(QString name, DataFlag::Type flag, QString desc, QString hint, TableDef *table) \
        : Base(std::move(name), flag, std::move(desc), std::move(hint), table) \
    { \
    } \
    static const QString &staticTypeName() \
    { \
        static const QString text = QStringLiteral(TypeNameText); \
        return text; \
    } \
    static const QStringList &staticTypeLine() \
    { \
        static const QStringList line = Base::staticTypeLine() + QStringList { staticTypeName() }; \
        return line; \
    } \
    WrapperDef *createWrapper(QObject *parent) override; \
    const QString &typeName() const override { return staticTypeName(); } \
    const QStringList &typeLine() const override { return staticTypeLine(); } \
\
private:

// The factory of a column type: defined where the wrapper class is complete.
#define OMBREL_FIELD_WRAPPER(FieldClass, WrapperClass) \
    WrapperDef *FieldClass::createWrapper(QObject *parent) { return new WrapperClass(this, parent); }

} // namespace Ombrel
