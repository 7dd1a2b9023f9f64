/*
 * Implements the shared proxy tests: text containment, month, year and range checks on days, phone
 * matching on digits, alphabetical-index letters and the French collator. It also implements
 * CanonizeCache, which keeps each text's canonized key until the cache fills. The free functions
 * hold no state; only the cache keeps anything between calls.
 */
#include "proxies/proxypredicates.h"

#include "core/platform.h"
#include "data/fields/textfields.h"

#include <QLocale>

#include <limits>

namespace Ombrel {
namespace ProxyPredicates {

bool keyContains(const QString &key, const QString &filter)
{
    return key.contains(filter, Qt::CaseInsensitive);
}

bool matchMonthYear(const QDate &date, int year, int month)
{
    if (year < 0)
        return true;
    QDate first;
    QDate last;
    if (month >= 1 && month <= 12) {
        first = QDate(year, month, 1);
        // Example: year 2024, month 2 gives 2024-02-01 to 2024-02-29, since daysInMonth counts the
        // leap day. Month 0 or 13 falls to the whole-year branch.
        last = QDate(year, month, first.daysInMonth());
    } else {
        first = QDate(year, 1, 1);
        last = QDate(year, 12, 31);
    }
    // A year without days (0) leaves both bounds invalid: only invalid dates lie between them.
    return first <= date && date <= last;
}

bool matchRange(const QDate &begin, const QDate &end, const QDate &reference, TimeRange::Type range)
{
    if (!reference.isValid())
        return true;
    // UNKNOWN and any other value reach default and accept. PAST needs the whole period to end
    // before the reference and FUTURE needs it to start after it, so a period spanning the
    // reference matches only PRESENT.
    switch (range) {
    case TimeRange::PRESENT:
        return begin <= reference && reference <= end;
    case TimeRange::PAST:
        return end < reference;
    case TimeRange::FUTURE:
        return reference < begin;
    default:
        return true;
    }
}

bool matchDate(const QDate &date, const QDate &reference, TimeRange::Type range)
{
    if (!reference.isValid())
        return true;
    switch (range) {
    case TimeRange::PRESENT:
        return date == reference;
    case TimeRange::PAST:
        return date < reference;
    case TimeRange::FUTURE:
        return reference < date;
    default:
        return true;
    }
}

namespace {

QString phoneDigitsOf(const QString &text, bool dropLeadingZero)
{
    QString digits;
    digits.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit())
            continue;
        // Only a zero at index 0 is dropped, so a filter beginning with a space or '+' keeps its
        // zero. Example: filter "06 12" gives "612", which is found in "3361234" from the phone
        // "+33 6 12 34".
        if (i == 0 && dropLeadingZero && c == QLatin1Char('0'))
            continue;
        digits.append(c);
    }
    return digits;
}

} // namespace

bool matchPhoneText(const QString &phone, const QString &filter)
{
    const QString wanted = phoneDigitsOf(filter, true);
    // A filter with no digits, or just "0", matches no phone rather than every phone.
    if (wanted.isEmpty())
        return false;
    return phoneDigitsOf(phone, false).contains(wanted);
}

bool matchPhone(const StringWrapper *phone, const QString &filter)
{
    return phone && matchPhoneText(phone->oldValue(), filter);
}

namespace {

// Letters that no decomposition takes apart, spelt as an index files them.
struct SpelledLetter
{
    char16_t letter;
    const char *spelling;
};

// Æ æ Œ œ Ø ø ß Ł ł Đ đ
const SpelledLetter spelledLetterTable[] = {
    {u'\u00C6', "ae"}, {u'\u00E6', "ae"}, {u'\u0152', "oe"}, {u'\u0153', "oe"}, {u'\u00D8', "o"}, {u'\u00F8', "o"},
    {u'\u00DF', "ss"}, {u'\u0141', "l"},  {u'\u0142', "l"},  {u'\u0110', "d"},  {u'\u0111', "d"},
};

const char *spelledLetters(QChar c)
{
    for (const SpelledLetter &entry : spelledLetterTable) {
        if (entry.letter == c.unicode())
            return entry.spelling;
    }
    return nullptr;
}

void appendBaseLetters(QChar c, QString &letters)
{
    // ASCII characters skip the table and the decomposition: each gives one lower-case letter.
    if (c.unicode() < 0x80) {
        letters += c.toLower();
        return;
    }
    if (const char *spelled = spelledLetters(c)) {
        letters += QLatin1String(spelled);
        return;
    }
    // Compatibility decomposition splits an accented letter into its base and combining marks,
    // e.g. é into e and an acute accent; the marks are dropped.
    const QString parts = QString(c).normalized(QString::NormalizationForm_KD);
    for (const QChar part : parts) {
        if (!part.isMark())
            letters += part.toLower();
    }
}

} // namespace

QString sectionLetters(const QString &text, int count)
{
    QString letters;
    // The count is checked before each character, so a multi-letter spelling can overshoot it:
    // "Œuf" with count 1 gives "oe".
    for (int i = 0; i < text.size() && letters.size() < count; ++i)
        appendBaseLetters(text.at(i), letters);
    return letters;
}

bool inSection(const QString &text, const QString &section)
{
    const QString wanted = sectionLetters(section, std::numeric_limits<int>::max());
    // An empty section yields no letters and a count of 0, so every text is in it.
    return sectionLetters(text, wanted.size()).startsWith(wanted);
}

QCollator frenchCollator()
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}

} // namespace ProxyPredicates

const QString &CanonizeCache::key(const QString &text) const
{
    auto it = m_keys.constFind(text);
    if (it != m_keys.constEnd())
        return it.value();
    // On reaching capacity the whole cache is emptied, not just one entry, before the new key is
    // stored.
    if (m_keys.size() >= m_capacity)
        m_keys.clear();
    return m_keys.insert(text, canonize(text)).value();
}

void CanonizeCache::clear() const
{
    m_keys = QHash<QString, QString>();
}

} // namespace Ombrel
