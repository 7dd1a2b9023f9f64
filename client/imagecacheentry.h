#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace Ombrel {

// One image of the cache, keyed by its URL in the image store; QML shows `imageData`, a data URL
// that stays empty until the store answered with an image. The picture rule runs off the GUI
// thread, whatever a picture's bytes: the entry changes once it is done, its sizes first (each
// read of `imageData` gives the sizes and the reading of that picture).
class ImageCacheEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    Q_PROPERTY(QString imageData READ imageData NOTIFY imageDataChanged)
    // The picture upright, as its orientation says: the size its reader draws it at (a view lays
    // it out at it), and the largest size a view may ask its reader for: its own, or reduced for a
    // picture that whole would pass the decoding budget. Empty without a picture.
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageSizeChanged)
    Q_PROPERTY(QSize imageReadSize READ imageReadSize NOTIFY imageReadSizeChanged)
    // The largest size an image slot may ask its reader for, upright: the read size, or less where
    // a slot of some box up to the largest would pass the budget scaling the picture (a palette or
    // grey plan, decoded whole and converted to be scaled; a strip read whole in the largest box
    // and scaled to nearly its size in a smaller one), which the preview reads whole.
    Q_PROPERTY(QSize imageSlotReadSize READ imageSlotReadSize NOTIFY imageSlotReadSizeChanged)
    // How a view asks the reader for a size: its sides swapped, for a picture the reader turns a
    // quarter (a phone's portrait photo), or no size at all, for one the reader would stretch to
    // another shape than it draws (a GIF whose first frame leaves part of its screen).
    Q_PROPERTY(bool imageTurned READ imageTurned NOTIFY imageTurnedChanged)
    Q_PROPERTY(bool imageReadWhole READ imageReadWhole NOTIFY imageReadWholeChanged)

public:
    static constexpr int defaultTimeoutMs = 30000;
    // Far above any picture of the store, which holds prepared pictures of at most 3000 × 3000.
    static constexpr qint64 defaultMaxBytes = qint64(20) << 20;

    explicit ImageCacheEntry(const QString &imageUrl = QString(), QObject *parent = nullptr);

    const QString &imageUrl() const { return m_imageUrl; }
    const QString &imageData() const { return m_imageData; }
    QSize imageSize() const { return m_imageSize; }
    QSize imageReadSize() const { return m_imageReadSize; }
    QSize imageSlotReadSize() const { return m_imageSlotReadSize; }
    bool imageTurned() const { return m_imageTurned; }
    bool imageReadWhole() const { return m_imageReadWhole; }

    // A fetch that receives nothing for this long is aborted and changes nothing (see
    // abortReplyWhenSilent).
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // A larger answer (declared or received) is aborted and changes nothing.
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }

    // The MIME type the store's file name implies ("" for an unknown extension).
    static QString mimeTypeOf(const QString &imageUrl);
    // The data URL views are given for `bytes` of `mimeType`.
    static QString dataUrlOf(const QString &mimeType, const QByteArray &bytes);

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
    void imageSizeChanged(const QSize &imageSize);
    void imageReadSizeChanged(const QSize &imageReadSize);
    void imageSlotReadSizeChanged(const QSize &imageSlotReadSize);
    void imageTurnedChanged(bool imageTurned);
    void imageReadWholeChanged(bool imageReadWhole);

private:
    struct Picture
    {
        QString data;
        QSize size;
        QSize readSize;
        QSize slotReadSize;
        bool turned = false;
        bool readWhole = false;
    };

    // Asks the store for the picture, the entry's request `number`, once a connection to it is free.
    QNetworkReply *fetch(const QUrl &url, quint64 number);
    // Checks what the store answered to request `number`, off the GUI thread, then answers it.
    void check(const QByteArray &body, quint64 number);
    // Shows the picture answering request `number`, or logs why not, unless a later request was
    // answered (or the entry reset) meanwhile.
    void answer(quint64 number, qint64 bytes, const QString &refusal, const Picture &picture);
    void setPicture(const Picture &picture);

    const QString m_imageUrl;
    QString m_imageData;
    QSize m_imageSize;
    QSize m_imageReadSize;
    QSize m_imageSlotReadSize;
    bool m_imageTurned = false;
    bool m_imageReadWhole = false;
    quint64 m_asked = 0;    // requests made
    quint64 m_answered = 0; // the latest request answered, or all those made before a reset
    int m_timeoutMs = defaultTimeoutMs;
    qint64 m_maxBytes = defaultMaxBytes;
    std::function<void(qint64 change)> m_costObserver;
};

} // namespace Ombrel
