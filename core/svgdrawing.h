#pragma once
// What drawing an SVG asks of Qt's renderer, told from its shapes as the text is read. The renderer
// fills each shape (a stroke being filled as its outline) edge by edge, row by row of pixels: each
// edge costs the rows it crosses and, for a thin stroke, the pixels along it; the rows of an edge
// are walked again in every band of rows the rasterizer splits a crowded shape into, so a shape
// of many long edges costs their length squared; and the shape's pixels are painted. None of it
// shows in the bytes: a 33 KB path going up and down its height 3,000 times costs 40 s. So
// each shape's segments are measured where they are drawn (through the transforms, at the size
// drawn) from their control points, which bound a curve: its rows (vertical extent with the
// stroke), its length, and its box of pixels, and their work is summed in rows.

#include <QByteArray>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <vector>

namespace Ombrel {

// A blank of XML's markup and of SVG's lists of numbers.
inline bool isSvgSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class SvgDrawing
{
public:
    using Attributes = QVector<QPair<QByteArray, QByteArray>>;

    // The root element's user space (its viewBox, or its size) drawn into `drawn` pixels.
    SvgDrawing(const QRectF &userSpace, const QSizeF &drawn);

    // An element starts, with its attributes; false, with `fault`, when what it draws cannot be
    // told (a length, a transform, path data or points that do not read, a dashed stroke).
    bool open(const QByteArray &element, const Attributes &attributes);
    // The element opened last ends.
    void close();

    // The work of the shapes opened so far, in rows of pixels an edge crosses.
    double work() const { return m_work; }
    QString fault;

private:
    struct Matrix
    {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        Matrix then(const Matrix &inner) const; // `inner` applied first, then this one
        double largestStretch() const;          // how much a length grows, in any direction
    };
    // What an element hands down to its children.
    struct State
    {
        Matrix toDrawn;
        bool stroked = false;
        double strokeWidth = 1;
        double miterLimit = 4;
    };
    class Shape;

    bool readPresentation(const QByteArray &key, const QByteArray &value, State *state);
    bool readShape(const QByteArray &element, const Attributes &attributes, Shape *shape);
    bool length(const Attributes &attributes, const char *name, double *value);
    bool lengthOf(const QByteArray &text, double *value);

    std::vector<State> m_states;
    QRectF m_drawn;
    double m_percent; // user units of 1%, at most
    double m_work = 0;
};

} // namespace Ombrel
