#pragma once

#include <QDoubleValidator>
#include <QString>

namespace Ombrel {

// Number boxes accept a comma or a point as the decimal separator whatever the user's locale:
// the check runs on a copy with points, and the text keeps what the user typed.
//
// What the validator accepts is exactly what a box may write to its column:
// - `decimals` is a hard limit: a digit beyond it is not acceptable, and with 0 decimals neither
//   is a separator, so an integer column never receives a number it would truncate;
// - an empty text stands for 0 (the box's value once cleared), acceptable only within the bounds;
// - a number pasted as it is written in French or copied from a spreadsheet is read as such:
//   white space around it is ignored, digits may be grouped by three with blanks or no-break
//   spaces, and the typographic minus (U+2212) is a minus.
// The validator never answers Invalid: a text input drops an invalid keystroke or paste, and the
// digits around it would join into another number without a sign. What it cannot accept stays
// on screen as Intermediate, for the box to show in red and keep out of its column.
class NumberValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    explicit NumberValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    // The number a text stands for, read the way `validate` reads it: 0 for an empty text or for
    // one that holds no number. Boxes write it only for a text the validator accepts.
    Q_INVOKABLE double number(const QString &text) const;
};

} // namespace Ombrel
