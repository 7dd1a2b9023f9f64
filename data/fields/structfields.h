#pragma once
// Columns holding a free JSON structure: nested arrays and objects in the row's JSON, compact JSON
// text in the variant and text conversions.

#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"

namespace Ombrel {

class ArrayField : public TypedFieldDef<ArrayRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ArrayField, TypedFieldDef<ArrayRules>, "Array")
};

class ObjectField : public TypedFieldDef<ObjectRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ObjectField, TypedFieldDef<ObjectRules>, "Object")
};

class ArrayWrapper : public WrapperImpl<ArrayField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(ArrayWrapper, ArrayField, QJsonArray)
};

class ObjectWrapper : public WrapperImpl<ObjectField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(ObjectWrapper, ObjectField, QJsonObject)
};

} // namespace Ombrel
