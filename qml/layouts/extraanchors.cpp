#include "qml/layouts/extraanchors.h"

#include <QQmlProperty>

namespace OmbrelExtraAnchorLines {

enum Line { Top = 0, Left = 1, Right = 2, Bottom = 3 };

const QString &lineName(int line)
{
    static const QString names[] = {QStringLiteral("top"), QStringLiteral("left"),
                                    QStringLiteral("right"), QStringLiteral("bottom")};
    return names[line];
}

// The lines each property writes, in writing order, indexed like the properties.
struct LineSet
{
    int count;
    int lines[3];
};

const LineSet lineSets[] = {
    {3, {Top, Left, Right}},    // topDock
    {3, {Top, Left, Bottom}},   // leftDock
    {3, {Top, Right, Bottom}},  // rightDock
    {3, {Left, Right, Bottom}}, // bottomDock
    {2, {Top, Bottom}},         // verticalFill
    {2, {Left, Right}},         // horizontalFill
    {2, {Top, Left}},           // topLeftCorner
    {2, {Top, Right}},          // topRightCorner
    {2, {Left, Bottom}},        // bottomLeftCorner
    {2, {Right, Bottom}},       // bottomRightCorner
};

} // namespace OmbrelExtraAnchorLines

QQuickExtraAnchors::QQuickExtraAnchors(QObject *parent)
    : QObject(parent)
{
    if (!parent)
        return;
    const QVariant group = QQmlProperty(parent, QStringLiteral("anchors")).read();
    m_anchorGroup = group.value<QObject *>();
}

QQuickExtraAnchors *QQuickExtraAnchors::qmlAttachedProperties(QObject *object)
{
    return new QQuickExtraAnchors(object);
}

void QQuickExtraAnchors::applyAnchorLine(QQuickItem *target, const QString &line)
{
    if (!m_anchorGroup)
        return;
    QQmlProperty groupLine(m_anchorGroup, line);
    if (target)
        groupLine.write(QQmlProperty(target, line).read());
    else
        groupLine.reset(); // writing an empty value would leave the line anchored
}

bool QQuickExtraAnchors::assign(int index, QQuickItem *target, Notifier notifier)
{
    Anchor &anchor = m_anchors[index];
    if (anchor.target == target)
        return false;
    disconnect(anchor.destroyedConnection);
    anchor.target = target;
    if (target) {
        anchor.destroyedConnection = connect(target, &QObject::destroyed, this, [this, index, notifier] {
            // Qt already detached the anchors from the dying target; what is left is to give the
            // lines back and tell QML the target is gone.
            releaseLines(index);
            emit(this->*notifier)(nullptr);
        });
        writeLines(index);
    } else {
        releaseLines(index);
    }
    emit(this->*notifier)(target);
    return true;
}

void QQuickExtraAnchors::writeLines(int index)
{
    const OmbrelExtraAnchorLines::LineSet &set = OmbrelExtraAnchorLines::lineSets[index];
    for (int i = 0; i < set.count; ++i) {
        const int line = set.lines[i];
        applyAnchorLine(m_anchors[index].target, OmbrelExtraAnchorLines::lineName(line));
        m_lastWriter[line] = index;
    }
}

void QQuickExtraAnchors::releaseLines(int index)
{
    // A line that another property took over since stays with that property.
    const OmbrelExtraAnchorLines::LineSet &set = OmbrelExtraAnchorLines::lineSets[index];
    for (int i = 0; i < set.count; ++i) {
        const int line = set.lines[i];
        if (m_lastWriter[line] != index)
            continue;
        applyAnchorLine(nullptr, OmbrelExtraAnchorLines::lineName(line));
        m_lastWriter[line] = noWriter;
    }
}
