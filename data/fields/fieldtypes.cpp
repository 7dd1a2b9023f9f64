/*
 * Defines each value column type's wrapper factory, the shared deletion-mark column, and the
 * integer wrapper's checked QML setter. Each OMBREL_FIELD_WRAPPER line gives a field class's
 * declared createWrapper its body, returning a new wrapper of the named class with the column as
 * its field. Any type declared through OMBREL_FIELD_TYPE needs such a line somewhere, or the build
 * fails to link.
 */
#include "data/fields/fields.h"

#include <QDebug>
#include <QVariant>

namespace Ombrel {

OMBREL_FIELD_WRAPPER(StringField, StringWrapper)
OMBREL_FIELD_WRAPPER(EmailField, EmailWrapper)
OMBREL_FIELD_WRAPPER(PhoneField, PhoneWrapper)
OMBREL_FIELD_WRAPPER(ApiKeyField, ApiKeyWrapper)
OMBREL_FIELD_WRAPPER(ApiUuidField, ApiUuidWrapper)
OMBREL_FIELD_WRAPPER(ApiAgentField, ApiAgentWrapper)
OMBREL_FIELD_WRAPPER(ApiTokenField, ApiTokenWrapper)
OMBREL_FIELD_WRAPPER(TextBlkField, TextBlkWrapper)
OMBREL_FIELD_WRAPPER(UrlField, UrlWrapper)
OMBREL_FIELD_WRAPPER(GuidField, GuidWrapper)
OMBREL_FIELD_WRAPPER(CardIdField, CardIdWrapper)
OMBREL_FIELD_WRAPPER(SecretField, SecretWrapper)
OMBREL_FIELD_WRAPPER(BooleanField, BooleanWrapper)
OMBREL_FIELD_WRAPPER(IntegerField, IntegerWrapper)
OMBREL_FIELD_WRAPPER(DecimalField, DecimalWrapper)
OMBREL_FIELD_WRAPPER(PriceField, PriceWrapper)
OMBREL_FIELD_WRAPPER(WeightField, WeightWrapper)
OMBREL_FIELD_WRAPPER(PercentField, PercentWrapper)
OMBREL_FIELD_WRAPPER(DateField, DateWrapper)
OMBREL_FIELD_WRAPPER(TimeField, TimeWrapper)
OMBREL_FIELD_WRAPPER(DateTimeField, DateTimeWrapper)
OMBREL_FIELD_WRAPPER(DurationField, DurationWrapper)
OMBREL_FIELD_WRAPPER(NotifPrefField, NotifPrefWrapper)
OMBREL_FIELD_WRAPPER(ArrayField, ArrayWrapper)
OMBREL_FIELD_WRAPPER(ObjectField, ObjectWrapper)

namespace {
// It has no table and so no QObject parent. As a namespace-scope object, its construction order
// against statics in other files is unspecified, so other files' static initialisers must not
// reach it.
const BooleanField kDeleteMarkField(QStringLiteral("DELETE"), DataFlag::NORMAL, QString(), QString(), nullptr);
} // namespace

const BooleanField &deleteMarkField()
{
    return kDeleteMarkField;
}

void IntegerWrapper::qmlSetNewNumber(const QVariant &value)
{
    int number = 0;
    // The number is used only after the conversion accepts the variant.
    if (!Rules::fromQmlNumber(value, &number)) {
        // The log line names the column and the refused variant, and the return below leaves the
        // column unchanged.
        qWarning().noquote() << QStringLiteral(">>> [ERROR] Integer column") << fieldName()
                             << QStringLiteral("refused a value that is no number within the int range:") << value;
        return;
    }
    // Only an accepted number reaches setNewValue.
    setNewValue(number);
}

} // namespace Ombrel
