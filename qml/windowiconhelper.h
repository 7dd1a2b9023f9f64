#pragma once

#include "qml/qmlpropertymacros.h"

#include <QIcon>
#include <QQuickItem>

// An invisible item that gives the window it sits in the icon named in QML: a resource URL
// ("qrc:///res/x.png"), a file URL or a plain resource or file path.
class QQuickWindowIconHelper : public QQuickItem
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(QString, iconPath)

public:
    explicit QQuickWindowIconHelper(QQuickItem *parent = nullptr);
    ~QQuickWindowIconHelper() override;

    void componentComplete() override;

    // The path QIcon is loaded from for an icon path written in QML.
    static QString loadablePath(const QString &iconPath);

private:
    void applyIcon();
    QIcon iconFor(const QString &path);

    // The last icon loaded and its path: the icon is applied again when the item changes window
    // or completes, and decoding the same resource image each time would be wasted start time.
    QString m_loadedPath;
    QIcon m_loadedIcon;
};
