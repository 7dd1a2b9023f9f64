#pragma once
// Secret columns (passwords): the clear text inside a data object and for QML; the encoded form
// (Base64 of the scrambled UTF-8 bytes, the form the server speaks) wherever the value is JSON.
// A secret is never logged.

#include "data/fields/valuerules.h"
#include "data/fields/wrapperdef.h"

namespace Ombrel {

class SecretField : public TypedFieldDef<SecretRules>
{
    Q_OBJECT
    OMBREL_FIELD_TYPE(SecretField, TypedFieldDef<SecretRules>, "Secret")
};

class SecretWrapper : public WrapperImpl<SecretField>
{
    Q_OBJECT
    OMBREL_VALUE_WRAPPER(SecretWrapper, SecretField, QString)

public:
    static QString decodeSecret(const QString &text) { return Ombrel::decodeSecret(text); }
};

} // namespace Ombrel
