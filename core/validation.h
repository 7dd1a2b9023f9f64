#pragma once
// The e-mail and phone-number checks of the forms. An empty text is valid: it means "not given",
// and whether a value is required is the form's business.

#include <QString>

namespace Ombrel {

bool isValidEmail(const QString &text);
// "+", 1 to 4 digits, an optional single blank and 6 to 25 digits; or 6 to 25 digits alone.
bool isValidPhone(const QString &text);

} // namespace Ombrel
