#pragma once
// Which time spans apply on a day: the regular rows per weekday (an establishment's opening hours,
// a sitter service's tour slots) overlaid by the exceptional rows that cover the day. Every reader
// of these schedules (the week view, the slots offered on a date, the sitter's closed dates, the
// booking simulator) goes through this one rule, so that no day is listed closed while slots are
// booked on it, or open without a slot:
// - a weekday takes its last regular row; a weekday outside Monday (0) to Sunday (6) is no day;
// - the exceptional rows are laid over in list order, the last row covering a day wins, even with
//   an empty array (the day is closed);
// - an exceptional row without a first or a last day, or whose last day is before its first, is
//   skipped.
// Only plain records are read here; regularRowsOf and extraRowsOf take them from the lists.

#include <QDate>
#include <QJsonArray>
#include <QVector>

namespace Ombrel {

class AbstractListModelWrapper;

namespace ScheduleOverlay {

struct RegularRow
{
    int weekday; // Weekday::Type: MONDAY 0 ... SUNDAY 6
    QJsonArray spans;
};

// First and last day both included.
struct ExtraRow
{
    QDate firstDay;
    QDate lastDay;
    QJsonArray spans;
};

// What applies on one day: its spans (empty: closed), and whether an exceptional row decided it.
struct Day
{
    QJsonArray spans;
    bool exceptional = false;
};

// Both days set and in order.
bool isUsable(const ExtraRow &row);

// The days from `first` to `last`, both included, in order; none when either is not a date or
// `last` is before `first`. Each exceptional row costs the days it shares with the window only,
// however far it reaches.
QVector<Day> overlay(const QDate &first, const QDate &last, const QVector<RegularRow> &regular,
                     const QVector<ExtraRow> &extra);
// One day; an invalid date has nothing.
Day dayOf(const QDate &date, const QVector<RegularRow> &regular, const QVector<ExtraRow> &extra);

// The rows of a list of one of the recognised schedule types (establishment or sitter service),
// by the list wrapper's class, loaded values only; false (and no rows) for any other list.
bool regularRowsOf(AbstractListModelWrapper *list, QVector<RegularRow> &rows);
bool extraRowsOf(AbstractListModelWrapper *list, QVector<ExtraRow> &rows);

} // namespace ScheduleOverlay

} // namespace Ombrel
