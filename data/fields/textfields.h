/*
 * Declares the text column types and their wrappers as two parallel class trees. Every field type
 * here descends from StringField, which is TypedFieldDef<StringRules>. Each one passes its own
 * class, its base and a distinct type name to OMBREL_FIELD_TYPE. The wrappers mirror that tree:
 * StringWrapper is the only WrapperImpl, over StringField with a QString value, and the others
 * pass just their class and base to OMBREL_DERIVED_WRAPPER. GuidField and GuidWrapper sit one
 * level deeper, with CardIdField and CardIdWrapper beneath them.
 */
#pragma once
// Text columns. StringField carries every conversion; its subclasses change only their identity
// (what the text means: an e-mail address, a phone number, a row key ...).

#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"

namespace Ombrel {

// Through StringRules, a row's member reads as text only when it is a JSON string; any other JSON
// type reads as the null text.
class StringField : public TypedFieldDef<StringRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(StringField, TypedFieldDef<StringRules>, "String")
};

class EmailField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(EmailField, StringField, "Email")
};

class PhoneField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(PhoneField, StringField, "Phone")
};

class ApiKeyField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ApiKeyField, StringField, "ApiKey")
};

class ApiUuidField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ApiUuidField, StringField, "ApiUuid")
};

class ApiAgentField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ApiAgentField, StringField, "ApiAgent")
};

class ApiTokenField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(ApiTokenField, StringField, "ApiToken")
};

class TextBlkField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(TextBlkField, StringField, "TextBlk")
};

class UrlField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(UrlField, StringField, "Url")
};

// The GUID of a row of any table; the base of every table's key type.
class GuidField : public StringField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(GuidField, StringField, "Guid")
};

// Derives from GuidField rather than StringField, so a card id is a GuidField as well as a
// StringField.
class CardIdField : public GuidField
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(CardIdField, GuidField, "CardId")
};

class StringWrapper : public WrapperImpl<StringField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(StringWrapper, StringField, QString)
};

// Through StringWrapper, every derived wrapper, this one included, remains a
// WrapperImpl<StringField>, whatever field type it stands beside.
class EmailWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(EmailWrapper, StringWrapper)
};

class PhoneWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(PhoneWrapper, StringWrapper)
};

class ApiKeyWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(ApiKeyWrapper, StringWrapper)
};

class ApiUuidWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(ApiUuidWrapper, StringWrapper)
};

class ApiAgentWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(ApiAgentWrapper, StringWrapper)
};

class ApiTokenWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(ApiTokenWrapper, StringWrapper)
};

class TextBlkWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(TextBlkWrapper, StringWrapper)
};

class UrlWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(UrlWrapper, StringWrapper)
};

class GuidWrapper : public StringWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(GuidWrapper, StringWrapper)
};

class CardIdWrapper : public GuidWrapper
{
    Q_OBJECT
    OMBREL_DERIVED_WRAPPER(CardIdWrapper, GuidWrapper)
};

} // namespace Ombrel
