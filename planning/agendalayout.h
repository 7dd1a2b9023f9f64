#pragma once
// The geometry of a day agenda, as a pure computation: events that overlap in time share the
// width in side-by-side columns, and the vertical axis is the time of day between the day's
// start and end. AgendaContainer feeds it with its visible items and applies the result.

#include <QTime>
#include <QVector>

namespace Ombrel {
namespace AgendaLayout {

struct Event
{
    QTime begin;
    QTime end;
};

struct Pixels
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Placement
{
    int event = -1;   // index in the input
    int column = 0;   // 0 = leftmost
    int columns = 1;  // columns of the event's overlap group
    Pixels geometry;
};

constexpr int MsPerDay = 24 * 3600 * 1000;

// Milliseconds from midnight to where an event ends on the day it is drawn on. An end at 00:00, or
// before the begin, belongs to the next day: the event runs to 24:00 and is cut there (22:00-00:00
// and 23:30-00:30 both end at 24:00). A null end gives -1.
int shownEndMs(const QTime &begin, const QTime &end);

// Hours of the day's top and bottom edges: a null start is 0:00; a null end, or an end in the
// hour 0 (00:00, 00:45), is 24:00.
double dayStartHours(const QTime &minTime);
double dayEndHours(const QTime &maxTime);

// The placements of the events that take part (both times set), in the order they were placed (by
// begin, the longer first, then input order), each ending at its shown end. Nothing when the day's
// end is not after its start: such bounds give no scale.
QVector<Placement> compute(const QVector<Event> &events, const QTime &minTime, const QTime &maxTime,
                           double width, double height);

// A computed coordinate as a whole pixel: halves go up (-2.5 gives -2); non-finite values give 0
// and values beyond the integer range are held at its edges.
int toPixel(double value);

} // namespace AgendaLayout
} // namespace Ombrel
