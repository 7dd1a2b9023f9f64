#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace Ombrel {

// One image of the cache, keyed by its URL in the image store; QML shows `imageData`, a data URL
// that stays empty until the store answered with an image.
class ImageCacheEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(QString imageData READ imageData NOTIFY imageDataChanged)

public:
    static constexpr int defaultTimeoutMs = 30000;
    // Far above any picture of the store, which holds prepared pictures of at most 3000 × 3000.
    static constexpr qint64 defaultMaxBytes = qint64(20) << 20;

    explicit ImageCacheEntry(const QString &imageUrl = QString(), QObject *parent = nullptr);

    const QString &imageUrl() const { return m_imageUrl; }
    const QString &imageData() const { return m_imageData; }

    // A fetch that has not finished within this time is aborted and changes nothing.
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // A larger answer (declared or received) is aborted and changes nothing.
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }

    // The MIME type the store's file name implies ("" for an unknown extension).
    static QString mimeTypeOf(const QString &imageUrl);

    Q_INVOKABLE void sync();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void imageDataChanged(const QString &imageData);

private:
    void setImageData(const QString &imageData);

    const QString m_imageUrl;
    QString m_imageData;
    int m_timeoutMs = defaultTimeoutMs;
    qint64 m_maxBytes = defaultMaxBytes;
};

} // namespace Ombrel
