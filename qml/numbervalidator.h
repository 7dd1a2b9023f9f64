#pragma once

#include <QDoubleValidator>

namespace Ombrel {

// Number boxes accept a comma or a point as the decimal separator whatever the user's locale:
// the check runs on a copy with points, and the text keeps what the user typed.
class NumberValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace Ombrel
