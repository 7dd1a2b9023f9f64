#include "qml/windowiconhelper.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QUrl>

QQuickWindowIconHelper::QQuickWindowIconHelper(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickWindowIconHelper::iconPathChanged, this, &QQuickWindowIconHelper::applyIcon);
    connect(this, &QQuickItem::windowChanged, this, &QQuickWindowIconHelper::applyIcon);
}

QQuickWindowIconHelper::~QQuickWindowIconHelper()
{
    // ~QQuickItem takes the item out of its window and says so; by then this part is gone.
    disconnect(this, &QQuickItem::windowChanged, this, &QQuickWindowIconHelper::applyIcon);
}

void QQuickWindowIconHelper::componentComplete()
{
    QQuickItem::componentComplete();
    applyIcon();
}

QString QQuickWindowIconHelper::loadablePath(const QString &iconPath)
{
    if (iconPath.startsWith(QLatin1String("qrc:/"))) {
        static const QRegularExpression scheme(QStringLiteral("qrc:/+"));
        return iconPath.trimmed().replace(scheme, QStringLiteral(":/"));
    }
    if (iconPath.startsWith(QLatin1String("file://")))
        return QUrl(iconPath).toLocalFile();
    return iconPath;
}

void QQuickWindowIconHelper::applyIcon()
{
    QQuickWindow *target = window();
    if (!target)
        return;
    target->setIcon(iconFor(loadablePath(m_iconPath)));
}

QIcon QQuickWindowIconHelper::iconFor(const QString &path)
{
    // A resource cannot change while the program runs; a file on disk can, so it is read again.
    const bool isResource = path.startsWith(QLatin1Char(':'));
    if (!isResource || path != m_loadedPath) {
        m_loadedIcon = QIcon(path);
        m_loadedPath = isResource ? path : QString();
    }
    return m_loadedIcon;
}
