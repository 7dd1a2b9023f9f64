#pragma once
// What drawing the signature pad's paths asks of Qt's renderer, told as the text is read. The
// renderer fills each path (a stroke being filled as its outline) edge by edge, row by row of
// pixels: each edge costs the rows it crosses and, for a thin stroke, the pixels along it; the
// rows of an edge are walked again in every band of rows the rasterizer splits a crowded path
// into, so a path of many long edges costs their length squared; and the path's pixels are
// painted. None of it shows in the bytes: a 33 KB path going up and down its height 3,000 times
// costs 40 s. So each path's lines are measured where they are drawn (at the size drawn): their
// rows (vertical extent with the stroke), their length, and their box of pixels, and their work
// is summed in rows.

#include <QSizeF>

#include <string_view>

namespace Ombrel {

// A number as the pad writes it: digits, then possibly a point and digits; no sign, exponent or
// unit. Qt's SVG reader reads a number of ten characters or more through a float, as 0 past its
// range, and cuts it at 255 characters: up to `maxPlainNumber` characters both read the same
// value. Read from `at`, which is moved past it; false when none starts there.
constexpr int maxPlainNumber = 32;
bool readPlainNumber(const char *&at, const char *end, double *value);
// Whether `text` is one such number, whole.
bool isPlainNumber(std::string_view text, double *value);

class SvgDrawing
{
public:
    // The root's user space (its width and height) drawn into `drawn` pixels.
    SvgDrawing(const QSizeF &userSpace, const QSizeF &drawn);

    // A path of `data` in the pad's form: "M" or "L" then x "," y, each pair of plain numbers, the
    // commands separated by spaces, a move first. `strokeWidth` is 0 for a path not stroked.
    // False when the data is not in that form: Qt's path reader would read something else.
    bool addPath(std::string_view data, double strokeWidth);

    // The work of the paths added so far, in rows of pixels an edge crosses.
    double work() const { return m_work; }

private:
    QSizeF m_scale;
    QSizeF m_drawn;
    double m_work = 0;
};

} // namespace Ombrel
