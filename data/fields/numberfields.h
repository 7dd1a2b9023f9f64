#pragma once
// Yes/no, whole-number and decimal columns. Prices, weights and rates are plain doubles whose
// meaning lies in their identity only: nothing here rounds, scales or formats.

#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"

#include <QVariant>

namespace Ombrel {

class BooleanField : public TypedFieldDef<BooleanRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(BooleanField, TypedFieldDef<BooleanRules>, "Boolean")
};

class IntegerField : public TypedFieldDef<IntegerRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(IntegerField, TypedFieldDef<IntegerRules>, "Integer")
};

class DecimalField : public TypedFieldDef<DecimalRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(DecimalField, TypedFieldDef<DecimalRules>, "Decimal")
};

class PriceField : public DecimalField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(PriceField, DecimalField, "Price")
};

class WeightField : public DecimalField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(WeightField, DecimalField, "Weight")
};

class PercentField : public DecimalField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(PercentField, DecimalField, "Percent")
};

class BooleanWrapper : public WrapperImpl<BooleanField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(BooleanWrapper, BooleanField, bool)
};

// newValue is a variant to QML so that a write arrives as the number QML holds: for an int
// property the engine itself would turn NaN, an infinity or a number beyond the int range into
// -2147483648 before any setter saw it. Reads give the int.
class IntegerWrapper : public WrapperImpl<IntegerField>
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "IntegerWrapper")
    Q_PROPERTY(int oldValue READ qmlOldValue NOTIFY oldValueChanged)
    Q_PROPERTY(QVariant newValue READ qmlNewNumber WRITE qmlSetNewNumber NOTIFY newValueChanged)

public:
    IntegerWrapper(FieldDef *field, QObject *parent)
        : WrapperImpl<IntegerField>(field, parent)
    {
    }

    QVariant qmlNewNumber() const { return QVariant(newValue()); }
    // The whole part of the number, as an int property takes it. Anything that is no number
    // within the int range (NaN, an infinity, 3e9, a text that reads as no number) is refused
    // with one log line: the column keeps its value.
    void qmlSetNewNumber(const QVariant &value);
};

class DecimalWrapper : public WrapperImpl<DecimalField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(DecimalWrapper, DecimalField, double)
};

class PriceWrapper : public DecimalWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(PriceWrapper, DecimalWrapper)
};

class WeightWrapper : public DecimalWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(WeightWrapper, DecimalWrapper)
};

class PercentWrapper : public DecimalWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(PercentWrapper, DecimalWrapper)
};

// The deletion mark of a data object's JSON: a static column named "DELETE" with no table,
// built during static initialisation and destroyed at exit.
const BooleanField &deleteMarkField();

} // namespace Ombrel
