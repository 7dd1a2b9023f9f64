#pragma once
// Base of a schema: lists the tables that a subclass declares as member properties.

#include "data/schema/tabledef.h"

#include <QList>
#include <QObject>

namespace Ombrel {

class AbstractDatabaseDef : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<Ombrel::TableDef *> tables READ tables CONSTANT FINAL)

public:
    explicit AbstractDatabaseDef(QObject *parent = nullptr);
    ~AbstractDatabaseDef() override;

    // The tables in declaration order, built anew at each call.
    QList<TableDef *> tables() const;
};

} // namespace Ombrel
