#pragma once

#include "core/picturecost.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

namespace Ombrel {

// Lets a screen pick a local file (a PDF or an image) or take bytes QML holds, and prepares them
// for sending: the MIME type is detected from the content and every image becomes a JPEG that
// fills a 3000 × 3000 box.
class FileUploadHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filePath READ filePath NOTIFY filePathChanged FINAL)
    Q_PROPERTY(QString baseName READ baseName NOTIFY baseNameChanged FINAL)
    Q_PROPERTY(QString mimeType READ mimeType NOTIFY mimeTypeChanged FINAL)
    Q_PROPERTY(QByteArray bytes READ bytes NOTIFY bytesChanged FINAL)
    Q_PROPERTY(int size READ size NOTIFY sizeChanged FINAL)

public:
    static constexpr int maxImageSide = 3000;
    static constexpr int jpegQuality = 85;
    // The picture rule (PictureCost): only a kind the suite writes, and one whose header says
    // decoding it would cost more is refused before it is decoded. A large sequential JPEG is
    // decoded reduced to about its prepared size and counted so, so a 108 or 200 megapixel phone
    // photo passes; a progressive one counts its stored size, a GIF its screen, a PNG or an SVG
    // its stored size.
    static constexpr qint64 maxImagePixels = PictureCost::maxPixels;
    // The largest file processFilePath reads: what one frame may carry.
    static qint64 maxFileBytes();

    explicit FileUploadHelper(QObject *parent = nullptr);

    const QString &filePath() const { return m_filePath; }
    const QString &baseName() const { return m_baseName; }
    const QString &mimeType() const { return m_mimeType; }
    const QByteArray &bytes() const { return m_bytes; }
    int size() const { return m_size; }

    // The image re-encoded as the helper sends it; empty when it cannot be decoded, or is no
    // picture of a kind the suite writes, or its header says decoding it costs more than
    // `maxPixels` or more than its size says (refused with one line, never decoded).
    static QByteArray prepareImage(const QByteArray &bytes, qint64 maxPixels = maxImagePixels);

    Q_INVOKABLE void openPdfSelector();
    Q_INVOKABLE void openImgSelector();
    Q_INVOKABLE void processFilePath(const QString &filePath);
    Q_INVOKABLE void processUrlBytes(const QUrl &url, const QByteArray &bytes);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void filePathChanged(const QString &filePath);
    void baseNameChanged(const QString &baseName);
    void mimeTypeChanged(const QString &mimeType);
    void bytesChanged(const QByteArray &bytes);
    void sizeChanged(int size);

private:
    void openSelector(const QString &filter);
    void setSource(const QString &filePath);
    void prepare(const QByteArray &bytes);
    void setPrepared(const QByteArray &bytes, const QString &mimeType);

    QString m_filePath;
    QString m_baseName;
    QString m_mimeType;
    QByteArray m_bytes;
    int m_size = 0;
};

} // namespace Ombrel
