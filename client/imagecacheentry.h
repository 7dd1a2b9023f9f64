#pragma once

#include <QObject>
#include <QString>

namespace Ombrel {

// One image of the cache, keyed by its URL in the image store.
class ImageCacheEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)

public:
    explicit ImageCacheEntry(const QString &imageUrl = QString(), QObject *parent = nullptr)
        : QObject(parent)
        , m_imageUrl(imageUrl)
    {
    }

    const QString &imageUrl() const { return m_imageUrl; }

private:
    QString m_imageUrl;
};

} // namespace Ombrel
