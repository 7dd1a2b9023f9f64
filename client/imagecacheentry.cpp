#include "client/imagecacheentry.h"

#include "core/picturecost.h"
#include "core/replysize.h"
#include "core/replytimeout.h"
#include "core/requestgate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace Ombrel {

namespace {

// The image cache's own manager, shared by every entry; it dies with the application object.
QNetworkAccessManager *imageNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

// A page of many pictures asks the store for more than Qt sends at once: the gate keeps the rest
// waiting, unsent and untimed, until a connection frees. It counts all the manager sends.
RequestGate *imageGate()
{
    static QPointer<RequestGate> gate;
    if (!gate)
        gate = new RequestGate(imageNetwork());
    return gate;
}

} // namespace

ImageCacheEntry::ImageCacheEntry(const QString &imageUrl, QObject *parent)
    : QObject(parent)
    , m_imageUrl(imageUrl)
{
}

QString ImageCacheEntry::mimeTypeOf(const QString &imageUrl)
{
    const QStringRef extension = imageUrl.rightRef(3);
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("jpg"))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    return QString();
}

void ImageCacheEntry::sync()
{
    const QUrl url(m_imageUrl, QUrl::TolerantMode);
    imageGate()->send(url, this, [this, url]() { return fetch(url); });
}

QNetworkReply *ImageCacheEntry::fetch(const QUrl &url)
{
    QNetworkReply *reply = imageNetwork()->get(QNetworkRequest(url));
    abortReplyWhenSilent(reply, m_timeoutMs);
    abortReplyBeyond(reply, m_maxBytes, [max = m_maxBytes](qint64 bytes) {
        qWarning() << ">>> [NET] Image of" << bytes << "bytes over" << max << ", fetch aborted";
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        // An error page or a broken transfer is never image data: the entry keeps what it shows.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            return;
        const QByteArray body = reply->readAll();
        if (body.isEmpty() || body == QByteArrayLiteral("\r\n")) {
            setImageData(QString());
            return;
        }
        // Views decode what they are given with whatever reader Qt finds for it, the enlarged
        // preview at its whole size: only a picture of a kind the suite writes, whose header says
        // it costs what its size says, within the picture rule, is shown; the entry keeps what it
        // shows otherwise.
        const QString refusal = PictureCost::of(body).refusal();
        if (!refusal.isEmpty()) {
            qWarning().noquote() << ">>> [NET] Image of" << body.size() << "bytes not shown, picture refused," << refusal;
            return;
        }
        setImageData(QStringLiteral("data:%1;base64,%2").arg(mimeTypeOf(m_imageUrl), QString::fromLatin1(body.toBase64())));
    });
    // A reply outliving its entry is released with it.
    connect(this, &QObject::destroyed, reply, &QObject::deleteLater);
    return reply;
}

qint64 ImageCacheEntry::costBytes() const
{
    // The object, its private data and the reply bookkeeping, rounded up.
    constexpr qint64 objectBytes = 512;
    return objectBytes + qint64(m_imageUrl.size() + m_imageData.size()) * qint64(sizeof(QChar));
}

bool ImageCacheEntry::isShown() const
{
    // QML bindings count among the receivers (isSignalConnected would go on counting a binding
    // that is gone).
    return receivers(SIGNAL(imageDataChanged(QString))) > 0;
}

void ImageCacheEntry::reset()
{
    setImageData(QString());
}

void ImageCacheEntry::setImageData(const QString &imageData)
{
    if (m_imageData == imageData)
        return;
    const qint64 change = qint64(imageData.size() - m_imageData.size()) * qint64(sizeof(QChar));
    m_imageData = imageData;
    emit imageDataChanged(m_imageData);
    if (m_costObserver)
        m_costObserver(change);
}

} // namespace Ombrel
