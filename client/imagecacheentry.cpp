#include "client/imagecacheentry.h"

#include "client/picturechecks.h"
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
    // Numbered when asked for: answers that come back out of order are published in order.
    const quint64 number = ++m_asked;
    imageGate()->send(url, this, [this, url, number]() { return fetch(url, number); });
}

QNetworkReply *ImageCacheEntry::fetch(const QUrl &url, quint64 number)
{
    QNetworkReply *reply = imageNetwork()->get(QNetworkRequest(url));
    abortReplyWhenSilent(reply, m_timeoutMs);
    abortReplyBeyond(reply, m_maxBytes, [max = m_maxBytes](qint64 bytes) {
        qWarning() << ">>> [NET] Image of" << bytes << "bytes over" << max << ", fetch aborted";
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, number]() {
        reply->deleteLater();
        // An error page or a broken transfer is never image data: the entry keeps what it shows.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300)
            return;
        const QByteArray body = reply->readAll();
        if (body.isEmpty() || body == QByteArrayLiteral("\r\n")) {
            answer(number, body.size(), QString(), Picture());
            return;
        }
        check(body, number);
    });
    // A reply outliving its entry is released with it.
    connect(this, &QObject::destroyed, reply, &QObject::deleteLater);
    return reply;
}

void ImageCacheEntry::check(const QByteArray &body, quint64 number)
{
    struct Checked
    {
        QString refusal;
        Picture picture;
    };
    const QString mimeType = mimeTypeOf(m_imageUrl);
    // Views decode what they are given with whatever reader Qt finds for it, the enlarged preview
    // at its whole size: only a picture of a kind the suite writes, which every view reads within
    // the picture rule, is shown; the entry keeps what it shows otherwise.
    PictureChecks::instance()->run(
        [body, mimeType]() {
            Checked checked;
            const PictureCost cost = PictureCost::of(body);
            checked.refusal = cost.refusal();
            if (checked.refusal.isEmpty()) {
                checked.picture.data = dataUrlOf(mimeType, body);
                checked.picture.size = cost.upright(cost.drawn);
                checked.picture.readSize = cost.upright(cost.readSize);
                checked.picture.slotReadSize = cost.upright(cost.slotReadSize);
                checked.picture.turned = cost.turned();
                checked.picture.readWhole = cost.readWhole();
            }
            return checked;
        },
        [entry = QPointer<ImageCacheEntry>(this), number, bytes = body.size()](const Checked &checked) {
            if (entry)
                entry->answer(number, bytes, checked.refusal, checked.picture);
        });
}

void ImageCacheEntry::answer(quint64 number, qint64 bytes, const QString &refusal, const Picture &picture)
{
    // An answer to a request older than what the entry shows (or than its reset) answers nothing
    // it holds; a refused one still stands for its request: an older answer coming after it is
    // not shown either.
    if (number <= m_answered)
        return;
    m_answered = number;
    if (!refusal.isEmpty()) {
        qWarning().noquote() << ">>> [NET] Image of" << bytes << "bytes not shown, picture refused," << refusal;
        return;
    }
    setPicture(picture);
}

QString ImageCacheEntry::dataUrlOf(const QString &mimeType, const QByteArray &bytes)
{
    QString url = QStringLiteral("data:%1;base64,%2").arg(mimeType, QString::fromLatin1(bytes.toBase64()));
    // Qt Quick takes a URL whose path ends as a scalable picture's name does ("svg", "svgz",
    // "pdf") for one, and asks its reader for the view's size times the screen's pixel ratio:
    // a picture read at its read size would be read larger on a high-density screen. A padding
    // character after the last group ends the URL otherwise; the base64 decoder passes over it.
    if (url.endsWith(QLatin1String("svg")) || url.endsWith(QLatin1String("svgz")) || url.endsWith(QLatin1String("pdf")))
        url += QLatin1Char('=');
    return url;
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
    // The answers to the requests made so far come too late for it.
    m_answered = m_asked;
    setPicture(Picture());
}

void ImageCacheEntry::setPicture(const Picture &picture)
{
    // Every value is the new picture's before any view hears of one: a view that reads the sizes
    // when told of the data, or the data when told of a size, reads them of one picture.
    const bool dataChanged = m_imageData != picture.data;
    const bool sizeChanged = m_imageSize != picture.size;
    const bool readSizeChanged = m_imageReadSize != picture.readSize;
    const bool slotReadSizeChanged = m_imageSlotReadSize != picture.slotReadSize;
    const bool turnedChanged = m_imageTurned != picture.turned;
    const bool readWholeChanged = m_imageReadWhole != picture.readWhole;
    const qint64 change = qint64(picture.data.size() - m_imageData.size()) * qint64(sizeof(QChar));
    m_imageData = picture.data;
    m_imageSize = picture.size;
    m_imageReadSize = picture.readSize;
    m_imageSlotReadSize = picture.slotReadSize;
    m_imageTurned = picture.turned;
    m_imageReadWhole = picture.readWhole;
    // The cache counts the change before any listener runs (one may delete the entry).
    if (dataChanged && m_costObserver)
        m_costObserver(change);
    const QPointer<ImageCacheEntry> alive(this);
    if (dataChanged)
        emit imageDataChanged(m_imageData);
    if (alive && sizeChanged)
        emit imageSizeChanged(m_imageSize);
    if (alive && readSizeChanged)
        emit imageReadSizeChanged(m_imageReadSize);
    if (alive && slotReadSizeChanged)
        emit imageSlotReadSizeChanged(m_imageSlotReadSize);
    if (alive && turnedChanged)
        emit imageTurnedChanged(m_imageTurned);
    if (alive && readWholeChanged)
        emit imageReadWholeChanged(m_imageReadWhole);
}

} // namespace Ombrel
