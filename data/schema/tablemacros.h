#pragma once
// Declaration macros of the table definitions. A table class is a short frame followed by one line
// per column; each column line declares the column object as a by-value member with a default
// member initialiser, so declaration order is construction order is property order, and publishes
// it as a read-only property named like the column. moc expands these macros (it sees their
// definitions through this header), so every class still carries a literal Q_OBJECT.

#include "data/schema/columntypes.h"
#include "data/schema/tabledef.h"

#include <QString>

#include <utility>

// Constructor and destructor, defined out of line by OMBREL_TABLE_DEFINITION so that the column
// initialisers and the vtable are compiled once, in the table group's own source file.
#define OMBREL_TABLE(Class) \
public: \
    Class(QString name, QString desc, bool shared, QObject *parent); \
    ~Class() override;

#define OMBREL_TABLE_DEFINITION(Class) \
    Class::Class(QString name, QString desc, bool shared, QObject *parent) \
        : TableDef(std::move(name), std::move(desc), shared, parent) \
    { \
    } \
    Class::~Class() = default;

// A table outside the schema singleton: one object, built on first use, never shared, no parent.
#define OMBREL_TABLE_INSTANCE(Class) \
public: \
    static Class *instance();

#define OMBREL_TABLE_INSTANCE_DEFINITION(Class, tableName, tableDesc) \
    Class *Class::instance() \
    { \
        static Class table(QStringLiteral(tableName), QStringLiteral(tableDesc), false, nullptr); \
        return &table; \
    }

#define OMBREL_TABLE_MODULES(value) \
public: \
    ModuleFlags modules() const override { return value; }

#define OMBREL_TABLE_EVENTS(value) \
public: \
    int eventFlags() const override { return value; }

#define OMBREL_TABLE_PKEY(column) \
public: \
    const FieldDef *pkey() const override { return &column; } \
    FieldDef *pkey() override { return &column; }

// One column: (field class, column name, data flag, description, hint).
#define OMBREL_COLUMN(Type, column, flag, desc, hint) \
    Q_PROPERTY(Ombrel::Type *column READ column_##column CONSTANT FINAL) \
private: \
    Type *column_##column() { return &column; } \
public: \
    Type column{QStringLiteral(#column), DataFlag::flag, QStringLiteral(desc), QStringLiteral(hint), this};

// A column published under a property name of its own, where a table uses one column name twice
// or the name would clash with platform macros: (field class, property and member name, column
// name, data flag, description, hint).
#define OMBREL_COLUMN_AS(Type, property, column, flag, desc, hint) \
    Q_PROPERTY(Ombrel::Type *property READ column_##property CONSTANT FINAL) \
private: \
    Type *column_##property() { return &property; } \
public: \
    Type property{QStringLiteral(column), DataFlag::flag, QStringLiteral(desc), QStringLiteral(hint), this};
