#pragma once

#include "client/downloadentry.h"
#include "data/lists/objectlistmodel.h"

#include <QObject>
#include <QString>

namespace Ombrel {

// One bulk download of the client root's queue: a title, the server's base URL, the local folder
// and its files.
class DownloadPack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString baseUrl READ baseUrl NOTIFY baseUrlChanged FINAL)
    Q_PROPERTY(QString basePath READ basePath NOTIFY basePathChanged FINAL)
    Q_PROPERTY(int done READ done NOTIFY doneChanged FINAL)
    Q_PROPERTY(ObjectListModelBase *items READ itemsModel CONSTANT FINAL)

public:
    explicit DownloadPack(QObject *parent = nullptr);
    DownloadPack(const QString &title, const QString &baseUrl, const QString &basePath, QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &baseUrl() const { return m_baseUrl; }
    const QString &basePath() const { return m_basePath; }
    int done() const { return m_done; }
    ObjectListModelBase *itemsModel() const { return m_items; }
    ObjectListModel<DownloadEntry> *items() const { return m_items; }

    void setTitle(const QString &title);
    void setBaseUrl(const QString &baseUrl);
    void setBasePath(const QString &basePath);
    // Counts one more entry found or downloaded.
    void addDone();
    // Appends an entry (the list adopts it when it has no parent).
    DownloadEntry *addEntry(const QString &filename, const QString &externalUrl, const QString &checksum);

    // The downloader's state: a transfer chain runs for this pack.
    bool running = false;

Q_SIGNALS:
    void titleChanged(const QString &title);
    void baseUrlChanged(const QString &baseUrl);
    void basePathChanged(const QString &basePath);
    void doneChanged(int done);

private:
    QString m_title;
    QString m_baseUrl;
    QString m_basePath;
    int m_done = 0;
    ObjectListModel<DownloadEntry> *m_items;
};

} // namespace Ombrel
