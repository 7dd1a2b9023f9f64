/*
 * Maps each non-enumeration column class name to a factory that builds that column with a fixed
 * flag, description and hint, so a data-driven test can create any of them from a string row tag.
 * maker<F>() gives one captureless lambda per type, makers() keeps them in one table built on
 * first use, and makeField looks a name up and runs its lambda.
 */
#pragma once
// Builds any value column type by class name, so one data table can walk every type.

#include "data/fields/fields.h"

#include <QHash>
#include <functional>

namespace FieldTest {

using Maker = std::function<Ombrel::FieldDef *(const QString &name, Ombrel::TableDef *table)>;

template <typename F>
Maker maker()
{
    // Captureless, so name and table are the only inputs that differ between calls for the same F.
    return [](const QString &name, Ombrel::TableDef *table) -> Ombrel::FieldDef * {
        return new F(name, DataFlag::NORMAL, QStringLiteral("desc"), QStringLiteral("hint"), table);
    };
}

inline const QHash<QString, Maker> &makers()
{
    using namespace Ombrel;
    // A function-local static, built once on the first call and shared by every later lookup; a
    // type must be declared in fields.h before it can be listed here.
    static const QHash<QString, Maker> table {
        { "StringField", maker<StringField>() },     { "EmailField", maker<EmailField>() },
        { "PhoneField", maker<PhoneField>() },       { "ApiKeyField", maker<ApiKeyField>() },
        { "ApiUuidField", maker<ApiUuidField>() },   { "ApiAgentField", maker<ApiAgentField>() },
        { "ApiTokenField", maker<ApiTokenField>() }, { "TextBlkField", maker<TextBlkField>() },
        { "UrlField", maker<UrlField>() },           { "GuidField", maker<GuidField>() },
        { "CardIdField", maker<CardIdField>() },     { "SecretField", maker<SecretField>() },
        { "BooleanField", maker<BooleanField>() },   { "IntegerField", maker<IntegerField>() },
        { "DecimalField", maker<DecimalField>() },   { "PriceField", maker<PriceField>() },
        { "WeightField", maker<WeightField>() },     { "PercentField", maker<PercentField>() },
        { "DateField", maker<DateField>() },         { "TimeField", maker<TimeField>() },
        { "DateTimeField", maker<DateTimeField>() }, { "DurationField", maker<DurationField>() },
        { "NotifPrefField", maker<NotifPrefField>() }, { "ArrayField", maker<ArrayField>() },
        { "ObjectField", maker<ObjectField>() },
    };
    return table;
}

// The caller owns the definition when `table` is null.
inline Ombrel::FieldDef *makeField(const QString &className, const QString &name = QStringLiteral("col"),
                                   Ombrel::TableDef *table = nullptr)
{
    // An unknown or empty class name finds no entry and yields nullptr, so callers must check the
    // result before use.
    const auto it = makers().constFind(className);
    return it == makers().constEnd() ? nullptr : (*it)(name, table);
}

} // namespace FieldTest
