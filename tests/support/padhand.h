#pragma once
// A hand drawing on the signature pad, the pointer at whole pixels as a window gives them.

#include "qml/drawablearea.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QVector>

#include <cmath>

namespace PadHand {

using Strokes = QVector<QVector<QPointF>>;

inline void draw(Ombrel::DrawableArea *pad, const Strokes &strokes)
{
    for (const QVector<QPointF> &stroke : strokes) {
        for (int i = 0; i < stroke.size(); ++i) {
            const QPointF at(std::round(stroke.at(i).x()), std::round(stroke.at(i).y()));
            const QEvent::Type type = i == 0 ? QEvent::MouseButtonPress : i + 1 == stroke.size() ? QEvent::MouseButtonRelease : QEvent::MouseMove;
            QMouseEvent event(type, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(pad, &event);
        }
    }
}

} // namespace PadHand
