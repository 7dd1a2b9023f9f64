#pragma once
// A typed list wrapper as a screen holds it, outside any owner: over one table of the schema, or
// over none.

#include "data/schema/tabledef.h"

#include <QObject>

template <typename Wrapper>
class StandaloneList : public Wrapper
{
public:
    explicit StandaloneList(Ombrel::TableDef *table = nullptr, QObject *parent = nullptr)
        : Wrapper(parent)
        , m_table(table)
    {
    }
    const Ombrel::TableDef *table() const override { return m_table; }
    Ombrel::TableDef *table() override { return m_table; }

private:
    Ombrel::TableDef *m_table;
};
