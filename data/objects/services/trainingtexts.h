#pragma once
// Display texts shared by the training contracts and the client training packs, and the
// duration text of a booked or planned meeting. They read what they are given: callers pass
// loaded values, or edited ones where a form must follow the user.

#include <QString>

namespace Ombrel {

namespace TrainingTexts {

// "<label> (<LASTNAME>)", then " - annulé" when cancelled. The brackets stay when the name is
// empty; every part is put as it is.
QString recordDisplay(const QString &label, const QString &lastname, bool canceled);

// "45min", "1h", "1h 30min", "2h 5min"; empty for 0 or less.
QString durationText(int minutes);

// Stores `value` when it differs; says whether it did, for the caller to signal.
bool storeIfChanged(QString &stored, const QString &value);

} // namespace TrainingTexts

} // namespace Ombrel
