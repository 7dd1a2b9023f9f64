#pragma once

#include "client/downloadentry.h"
#include "data/lists/objectlistmodel.h"

#include <QHash>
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
    Q_PROPERTY(int failed READ failed NOTIFY failedChanged FINAL)
    Q_PROPERTY(int zipLeftOut READ zipLeftOut NOTIFY zipLeftOutChanged FINAL)
    Q_PROPERTY(bool zipFailed READ zipFailed NOTIFY zipFailedChanged FINAL)

public:
    explicit DownloadPack(QObject *parent = nullptr);
    DownloadPack(const QString &title, const QString &baseUrl, const QString &basePath, QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &baseUrl() const { return m_baseUrl; }
    const QString &basePath() const { return m_basePath; }
    // The entries listed now that are done, and those given up: both follow the entries' flags
    // and the list itself (an entry removed takes its flags with it).
    int done() const { return m_done; }
    int failed() const { return m_failed; }
    ObjectListModelBase *itemsModel() const { return m_items; }
    ObjectListModel<DownloadEntry> *items() const { return m_items; }
    // Whether a row lists the entry, rows on their way out not counted: from the announcement of
    // a removal or a reset, the entries it takes away are no longer the pack's.
    bool lists(const DownloadEntry *entry) const { return m_rowsOf.contains(const_cast<DownloadEntry *>(entry)); }
    // Where the entry's file lies: the pack's folder and the entry's name.
    QString pathOf(const DownloadEntry *entry) const;
    // Entries the last ZIP export of the pack left out (failed, missing, unsafe name); -1 before
    // an archive was written.
    int zipLeftOut() const { return m_zipLeftOut; }
    // The last ZIP export of the pack failed and wrote nothing; false again once one is written.
    bool zipFailed() const { return m_zipFailed; }

    void setTitle(const QString &title);
    // A new address or folder leaves every entry not done, to be looked at again.
    void setBaseUrl(const QString &baseUrl);
    void setBasePath(const QString &basePath);
    void setZipLeftOut(int zipLeftOut);
    void setZipFailed(bool zipFailed);
    // Appends an entry (the list adopts it when it has no parent).
    DownloadEntry *addEntry(const QString &filename, const QString &externalUrl, const QString &checksum);

Q_SIGNALS:
    void titleChanged(const QString &title);
    void baseUrlChanged(const QString &baseUrl);
    void basePathChanged(const QString &basePath);
    void doneChanged(int done);
    void failedChanged(int failed);
    void zipLeftOutChanged(int zipLeftOut);
    void zipFailedChanged(bool zipFailed);

private:
    QString m_title;
    QString m_baseUrl;
    QString m_basePath;
    void forgetDoneFiles();
    void listRows(int first, int last);
    void unlistRows(int first, int last);
    void publishCounts();

    int m_done = 0;
    int m_failed = 0;
    int m_zipLeftOut = -1;
    bool m_zipFailed = false;
    ObjectListModel<DownloadEntry> *m_items;
    // How many rows list each entry (one, unless listed twice): its flags are watched while any
    // does.
    QHash<DownloadEntry *, int> m_rowsOf;
};

} // namespace Ombrel
