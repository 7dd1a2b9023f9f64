#pragma once

#include <QDoubleValidator>

namespace Ombrel {

// Number boxes accept a comma or a point as the decimal separator whatever the user's locale:
// the check runs on a copy with points, and the text keeps what the user typed.
//
// What the validator accepts is exactly what a box may write to its column:
// - `decimals` is a hard limit: a digit beyond it is refused, and with 0 decimals a separator is
//   refused too, so an integer column never receives a number it would truncate;
// - an empty text stands for 0 (the box's value once cleared), acceptable only within the bounds.
class NumberValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace Ombrel
