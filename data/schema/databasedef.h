#pragma once
// The schema singleton: one member per table of the suite's database, in declaration order, each
// published as a read-only property named like the table. Built once on first use, never changed,
// so plain pointers to its tables and columns stay valid until the program exits.

#include "data/schema/abstractdatabasedef.h"
#include "data/schema/tables/databasetables.h"

namespace Ombrel {

// One table member: (table class, table name, description, shared).
#define OMBREL_DATABASE_MEMBER(Class, table, tableDesc, tableShared) \
    Q_PROPERTY(Ombrel::Class *table READ table_##table CONSTANT FINAL) \
private: \
    Class *table_##table() { return &table; } \
public: \
    Class table{QStringLiteral(#table), QStringLiteral(tableDesc), tableShared, this};

class DatabaseDef : public AbstractDatabaseDef
{
    Q_OBJECT
    OMBREL_DATABASE_TABLES(OMBREL_DATABASE_MEMBER)

public:
    DatabaseDef();
    ~DatabaseDef() override;

    static DatabaseDef *instance();
};

} // namespace Ombrel
