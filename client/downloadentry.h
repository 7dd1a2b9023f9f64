#pragma once

#include <QObject>
#include <QString>

namespace Ombrel {

// One file of a bulk download: where it goes (relative to the pack's folder), where it comes from
// (relative to the pack's URL) and the MD5 its content must have (empty: not verified).
class DownloadEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged FINAL)
    Q_PROPERTY(QString externalUrl READ externalUrl NOTIFY externalUrlChanged FINAL)
    Q_PROPERTY(QString checksum READ checksum NOTIFY checksumChanged FINAL)
    Q_PROPERTY(bool done READ done NOTIFY doneChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged FINAL)

public:
    explicit DownloadEntry(QObject *parent = nullptr);
    DownloadEntry(const QString &filename, const QString &externalUrl, const QString &checksum, QObject *parent = nullptr);

    const QString &filename() const { return m_filename; }
    const QString &externalUrl() const { return m_externalUrl; }
    const QString &checksum() const { return m_checksum; }
    // The name as the most restrictive file system sees it (separators unified, accents
    // composed, case folded): two entries with the same key would write one file.
    const QString &fileKey() const { return m_fileKey; }
    bool done() const { return m_done; }
    // The entry was given up (unsafe name, a name another entry takes, or every attempt
    // failed); its chain moved on, and a new start tries it again.
    bool failed() const { return m_failed; }

    // A file name that stays inside the pack's folder (relative, no "." or ".." segment) and
    // that every platform stores as the same plain file (see isPortableFileName).
    static bool isSafeRelativePath(const QString &filename);
    // One segment of a file name that is a plain file on every platform: no Windows device name
    // (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without extension), no final dot or blank, none
    // of <>"|?* and no control character.
    static bool isPortableFileName(const QString &segment);

    // A new name, address or checksum leaves the entry not done, to be looked at again.
    void setFilename(const QString &filename);
    void setExternalUrl(const QString &externalUrl);
    void setChecksum(const QString &checksum);
    void setDone(bool done);
    void setFailed(bool failed);

Q_SIGNALS:
    void filenameChanged(const QString &filename);
    void externalUrlChanged(const QString &externalUrl);
    void checksumChanged(const QString &checksum);
    void doneChanged(bool done);
    void failedChanged(bool failed);

private:
    QString m_filename;
    QString m_externalUrl;
    QString m_checksum;
    QString m_fileKey;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace Ombrel
