#pragma once

#include "qml/qmlpropertymacros.h"

#include <QPainterPath>
#include <QQuickPaintedItem>

namespace Ombrel {

// The signature pad: strokes drawn with the left button are kept as one vector path of move-to
// and line-to elements, shown smoothed once the button is up, and exported as a small
// standalone SVG document for upload.
class DrawableArea : public QQuickPaintedItem
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(bool, inverted, false)

public:
    explicit DrawableArea(QQuickItem *parent = nullptr);

    Q_INVOKABLE void clear();

    void paint(QPainter *painter) override;

    // The document uploaded as the signature: one the picture rule passes, smoothed coarser when
    // the path is too dense for it as long as the smoothing keeps its shape; past that, the drawing
    // as the pad writes any other, which the rule refuses. Empty only when nothing was drawn.
    QString toSvg() const;

    const QPainterPath &path() const { return m_path; }

    // One smoothing pass: a line-to followed by a line-to at most `threshold` away becomes one
    // line-to at their midpoint. Stroke starts are never merged.
    static QPainterPath smoothPath(const QPainterPath &path, qreal threshold);
    // Passes until the element count stops falling.
    static QPainterPath smoothPathToStability(const QPainterPath &path, qreal threshold);
    // Fits the path, with a margin, into a square of `size` units.
    static QPainterPath normalizePath(const QPainterPath &path, qreal size);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The document of `path`, already fitted into the export's square: one path element, or one
    // a stroke with `strokeApart`.
    static QString svgOf(const QPainterPath &path, bool strokeApart);
    void repaint();

    bool m_drawing = false;
    QPainterPath m_path;
};

} // namespace Ombrel
