#include "planning/agendalayout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ombrel {
namespace AgendaLayout {
namespace {

constexpr double MsPerHour = 3600000.0;

double hoursOf(int ms)
{
    return ms / MsPerHour;
}

double hoursOf(const QTime &time)
{
    return hoursOf(time.msecsSinceStartOfDay());
}

// An event as it is laid out: milliseconds from midnight, the end at most 24:00.
struct Span
{
    int begin = 0;
    int end = 0;
};

// The largest number of the group's events running at one time. Events at the same instant keep
// the order they are built in (each start before its own end), so an event ending when another
// begins is not counted with it.
int columnCount(const QVector<Span> &spans, const QVector<int> &group)
{
    struct Boundary
    {
        int ms;
        int step;
    };
    QVector<Boundary> boundaries;
    boundaries.reserve(group.size() * 2);
    for (int index : group) {
        boundaries.append({spans.at(index).begin, +1});
        boundaries.append({spans.at(index).end, -1});
    }
    std::stable_sort(boundaries.begin(), boundaries.end(),
                     [](const Boundary &a, const Boundary &b) { return a.ms < b.ms; });
    int running = 0;
    int deepest = 0;
    for (const Boundary &boundary : qAsConst(boundaries)) {
        running += boundary.step;
        deepest = std::max(deepest, running);
    }
    return std::max(deepest, 1);
}

// The column an event goes into: among the columns free at its begin (no end recorded yet, or an
// end not after it), the one that became free earliest; an empty column counts as the earliest,
// and the scan keeps the last empty one it sees, so a fresh group fills from right to left.
int chooseColumn(const QVector<int> &columnEnds, int beginMs)
{
    constexpr int Empty = -1;
    int chosen = -1;
    for (int column = 0; column < columnEnds.size(); ++column) {
        const int end = columnEnds.at(column);
        if (end != Empty && end > beginMs)
            continue;
        if (chosen < 0 || columnEnds.at(chosen) == Empty || end < columnEnds.at(chosen))
            chosen = column;
    }
    return chosen < 0 ? 0 : chosen;
}

} // namespace

int shownEndMs(const QTime &begin, const QTime &end)
{
    if (!end.isValid())
        return -1;
    const int endMs = end.msecsSinceStartOfDay();
    if (endMs == 0 || (begin.isValid() && endMs < begin.msecsSinceStartOfDay()))
        return MsPerDay;
    return endMs;
}

double dayStartHours(const QTime &minTime)
{
    return minTime.isValid() ? hoursOf(minTime) : 0.0;
}

double dayEndHours(const QTime &maxTime)
{
    return (!maxTime.isValid() || maxTime.hour() == 0) ? 24.0 : hoursOf(maxTime);
}

int toPixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    // qRound steps one below a negative value before truncating: keep room on both sides.
    constexpr double lowest = std::numeric_limits<int>::min() + 2.0;
    constexpr double highest = std::numeric_limits<int>::max() - 1.0;
    return qRound(qBound(lowest, value, highest));
}

QVector<Placement> compute(const QVector<Event> &events, const QTime &minTime, const QTime &maxTime,
                           double width, double height)
{
    const double dayStart = dayStartHours(minTime);
    const double span = dayEndHours(maxTime) - dayStart;
    if (!(span > 0.0))
        return {};
    const double scale = height / span;

    QVector<Span> spans(events.size());
    QVector<int> order;
    order.reserve(events.size());
    for (int index = 0; index < events.size(); ++index) {
        const Event &event = events.at(index);
        if (!event.begin.isValid() || !event.end.isValid())
            continue;
        spans[index] = {event.begin.msecsSinceStartOfDay(), shownEndMs(event.begin, event.end)};
        order.append(index);
    }
    std::stable_sort(order.begin(), order.end(), [&spans](int a, int b) {
        const Span &sa = spans.at(a);
        const Span &sb = spans.at(b);
        if (sa.begin != sb.begin)
            return sa.begin < sb.begin;
        // At one begin, an event without length comes first: it then touches the events that
        // begin with it, as it touches one ending there, and shares width only with what runs
        // across its instant.
        const bool aHasNoLength = sa.begin == sa.end;
        if (aHasNoLength != (sb.begin == sb.end))
            return aHasNoLength;
        return sb.end < sa.end;
    });

    // One pass: an event joins the current group while the group still runs past its begin, and
    // opens the next one otherwise. An event without length joins too, though it overlaps no
    // member in the strict sense: left out, it would end the group under events still running and
    // let the next event that overlaps them be drawn over them. It never shortens the group's end.
    QVector<QVector<int>> groups(1);
    int groupEnd = -1;
    for (int index : qAsConst(order)) {
        const Span &span = spans.at(index);
        if (!groups.last().isEmpty() && groupEnd <= span.begin) {
            groups.append(QVector<int>());
            groupEnd = -1;
        }
        groups.last().append(index);
        groupEnd = std::max(groupEnd, span.end);
    }

    QVector<Placement> placements;
    placements.reserve(order.size());
    for (const QVector<int> &group : qAsConst(groups)) {
        if (group.isEmpty())
            continue;
        const int columns = columnCount(spans, group);
        const double columnWidth = width / columns;
        QVector<int> columnEnds(columns, -1);
        for (int index : group) {
            const Span &span = spans.at(index);
            const int column = chooseColumn(columnEnds, span.begin);
            columnEnds[column] = span.end;
            const double top = hoursOf(span.begin) - dayStart;
            const double bottom = hoursOf(span.end) - dayStart;
            Placement placement;
            placement.event = index;
            placement.column = column;
            placement.columns = columns;
            placement.geometry = {toPixel(column * columnWidth), toPixel(top * scale), toPixel(columnWidth),
                                  toPixel((bottom - top) * scale)};
            placements.append(placement);
        }
    }
    return placements;
}

} // namespace AgendaLayout
} // namespace Ombrel
