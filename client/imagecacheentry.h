#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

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

    // A fetch that receives nothing for this long is aborted and changes nothing (see
    // abortReplyWhenSilent).
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // A larger answer (declared or received) is aborted and changes nothing.
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }

    // The MIME type the store's file name implies ("" for an unknown extension).
    static QString mimeTypeOf(const QString &imageUrl);

    // What the entry holds in memory: its two texts in UTF-16 (a data URL is about 2.7 times the
    // picture's bytes) and the object itself.
    qint64 costBytes() const;
    // Whether a view shows the entry: something (a QML binding) watches imageData.
    bool isShown() const;
    // Told by how much costBytes() changed, each time it does; the cache keeps its bound with it.
    void setCostObserver(std::function<void(qint64 change)> observer) { m_costObserver = std::move(observer); }
    // The cache's clock when the entry was last asked for.
    quint64 lastUse = 0;

    Q_INVOKABLE void sync();
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void imageDataChanged(const QString &imageData);

private:
    // Asks the store for the picture, once a connection to it is free.
    QNetworkReply *fetch(const QUrl &url);
    void setImageData(const QString &imageData);

    const QString m_imageUrl;
    QString m_imageData;
    int m_timeoutMs = defaultTimeoutMs;
    qint64 m_maxBytes = defaultMaxBytes;
    std::function<void(qint64 change)> m_costObserver;
};

} // namespace Ombrel
