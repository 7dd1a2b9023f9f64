#pragma once
// The tests that several proxies share. Dates compare by day number: an invalid date equals
// another invalid date and comes before every valid one (QDate's own order).

#include "proxies/proxyenums.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QString>

namespace Ombrel {

class StringWrapper;

namespace ProxyPredicates {

// `key` (an item's canonized text) contains `filter`, case-insensitively; the filter is taken as
// given, already canonized by the view.
bool keyContains(const QString &key, const QString &filter);

// The period of a month (1 to 12) of `year`, or the whole year for any other month; no period at
// all for a negative year.
bool matchMonthYear(const QDate &date, int year, int month);

// A period [begin, end] against a reference day; an invalid reference lets everything through.
bool matchRange(const QDate &begin, const QDate &end, const QDate &reference, TimeRange::Type range);

// A single day against a reference day; an invalid reference lets everything through.
bool matchDate(const QDate &date, const QDate &reference, TimeRange::Type range);

// The digits of `filter` (a leading "0" dropped, so a national prefix finds an international
// number) as one run inside the digits of `phone`.
bool matchPhoneText(const QString &phone, const QString &filter);
bool matchPhone(const StringWrapper *phone, const QString &filter);

// The letters a text is filed under in an alphabetical index, from its start: each character's
// base letters (accents dropped, Œ spelt OE, Æ AE), lower case, at least `count` of them when
// the text has them.
QString sectionLetters(const QString &text, int count);
// `text` is filed under `section`: its section letters begin with those of `section`.
bool inSection(const QString &text, const QString &section);

// French order: case ignored, accents after their base letter, digits read as numbers.
QCollator frenchCollator();

} // namespace ProxyPredicates

// Canonized texts, each computed once. Item texts repeat across invalidations (every criterion
// change tests every row again), and canonizing is the dearest part of a text test.
class CanonizeCache
{
public:
    const QString &key(const QString &text) const;
    void clear() const;
    // Past this many entries the cache starts again, so edited texts cannot make it grow forever.
    void setCapacity(int capacity) const { m_capacity = capacity; }
    int size() const { return m_keys.size(); }

private:
    mutable QHash<QString, QString> m_keys;
    mutable int m_capacity = 4096;
};

} // namespace Ombrel
