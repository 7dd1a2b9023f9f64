#include "data/fields/enumfields.h"

namespace Ombrel {

#define OMBREL_ENUM_FIELD_FACTORY(Name, Holder) OMBREL_FIELD_WRAPPER(Name##Field, Name##Wrapper)
OMBREL_ENUM_FIELD_TYPES(OMBREL_ENUM_FIELD_FACTORY)
#undef OMBREL_ENUM_FIELD_FACTORY

QString normalizedEnumKeyText(const QString &text)
{
    return text.toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

QJsonValue CountryRules::textToJson(const QString &text)
{
    if (text.isEmpty())
        return write(defaultValue());
    // Users write France in many ways ("France", "FR", "fr-FR"); no other key starts with these letters.
    if (text.startsWith(QLatin1String("fr"), Qt::CaseInsensitive))
        return write(Country::FRANCE);
    return EnumRules<Country>::textToJson(text);
}

} // namespace Ombrel
