#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

// One property of the extra anchors: a target whose edges the attached-to item's anchor lines
// follow. INDEX selects the property's row of lines in the implementation.
#define OMBREL_EXTRA_ANCHOR(NAME, INDEX)                                                          \
    Q_PROPERTY(QQuickItem *NAME READ NAME WRITE set_##NAME NOTIFY NAME##Changed)                  \
public:                                                                                           \
    QQuickItem *NAME() const { return m_anchors[INDEX].target.data(); }                           \
    Q_SLOT bool set_##NAME(QQuickItem *target)                                                    \
    {                                                                                             \
        return assign(INDEX, target, &QQuickExtraAnchors::NAME##Changed);                         \
    }                                                                                             \
    Q_SIGNAL void NAME##Changed(QQuickItem *NAME);

// Shorthand anchoring: one assignment docks an item along an edge of its target, fills the target
// in one direction or pins the item into a corner, by writing two or three anchor lines at once.
class QQuickExtraAnchors : public QObject
{
    Q_OBJECT
    OMBREL_EXTRA_ANCHOR(topDock, 0)
    OMBREL_EXTRA_ANCHOR(leftDock, 1)
    OMBREL_EXTRA_ANCHOR(rightDock, 2)
    OMBREL_EXTRA_ANCHOR(bottomDock, 3)
    OMBREL_EXTRA_ANCHOR(verticalFill, 4)
    OMBREL_EXTRA_ANCHOR(horizontalFill, 5)
    OMBREL_EXTRA_ANCHOR(topLeftCorner, 6)
    OMBREL_EXTRA_ANCHOR(topRightCorner, 7)
    OMBREL_EXTRA_ANCHOR(bottomLeftCorner, 8)
    OMBREL_EXTRA_ANCHOR(bottomRightCorner, 9)

public:
    explicit QQuickExtraAnchors(QObject *parent = nullptr);

    static QQuickExtraAnchors *qmlAttachedProperties(QObject *object);

    // Makes the attached-to item's anchor `line` ("top", "left", "right" or "bottom") follow the
    // same line of `target`; a null target releases the line.
    void applyAnchorLine(QQuickItem *target, const QString &line);

private:
    using Notifier = void (QQuickExtraAnchors::*)(QQuickItem *);
    enum { anchorCount = 10, lineCount = 4, noWriter = -1 };

    struct Anchor
    {
        // Held weakly: a destroyed target reads as null instead of dangling.
        QPointer<QQuickItem> target;
        QMetaObject::Connection destroyedConnection;
    };

    bool assign(int index, QQuickItem *target, Notifier notifier);
    void writeLines(int index);
    void releaseLines(int index);

    Anchor m_anchors[anchorCount];
    // Which property wrote each line last: only that property may release it again.
    int m_lastWriter[lineCount] = {noWriter, noWriter, noWriter, noWriter};
    QPointer<QObject> m_anchorGroup;
};

QML_DECLARE_TYPEINFO(QQuickExtraAnchors, QML_HAS_ATTACHED_PROPERTIES)
