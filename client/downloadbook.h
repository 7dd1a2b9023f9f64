#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

namespace Ombrel {

class ClientBase;
class DownloadEntry;
class DownloadPack;
class DownloadStep;

// What the bulk downloader knows of the entries and packs it works on, kept apart from them: the
// application fills them and QML shows them, they carry their data only. One book serves every
// client root, since an entry or a pack may outlive the root that started it and be started
// again by another; the transfers and retry pauses themselves belong to their root.
//
// What holds at every return to the event loop (and between two steps of a walk):
// - an entry is held by at most one transfer chain, from the transfer a walk asks for (sent, or
//   waiting for a connection to its server) until the chain lets it go (done, given up, dropped, its pack or its root gone), the pause before a
//   retry included; a walk takes no entry held elsewhere;
// - a pack's chain count is the number of its chains alive: each holds one step (a transfer or a
//   retry pause) or has its next walk queued, and the count is never below zero: a chain ended
//   that was not counted is a fault of the downloader (an assertion, a warning in a release build);
// - attempts count the failed transfers of the entry's current series: a chain letting the entry
//   go, or a start that finds it free, begins a new series;
// - the packs waiting for an entry are noted while it is held, and are handed over and forgotten
//   when a chain lets it go (a step that ends with its root frees the entry but leaves them
//   noted, for the next chain that lets it go; so are those a hand-over has not started yet when
//   its root goes);
// - where an entry was found or fetched is known only while the entry is done;
// - the record of an entry or a pack goes with it.
class DownloadBook : public QObject
{
public:
    // The book, made on first use; it goes with the application object.
    static DownloadBook &instance();

    bool isHeld(const DownloadEntry *entry) const;
    int chainsOf(const DownloadPack *pack) const;
    // Whether `pack` passed over `entry` while a chain of another pack held it.
    bool isWaiting(const DownloadPack *pack, const DownloadEntry *entry) const;
    // Whether the entry is done with a file found or fetched other than `path`: listed in a pack
    // that puts it elsewhere, it is no longer done. False before any book exists.
    static bool foundElsewhere(const DownloadEntry *entry, const QString &path);
    // Raised by every change to what a walk counts as taken (an entry held or let go, found or
    // fetched, or no longer done): a walk whose step let listeners run knows whether to count
    // the names taken again.
    quint64 takenRevision() const { return m_takenRevision; }
    // Raised by every insertion, removal and reset of the pack's entries, counted from the first
    // time it is asked for: a walk knows whether its rows still stand where it left them.
    quint64 listGeneration(DownloadPack *pack);

private:
    // Only the downloader changes the book, so that what holds above cannot be broken elsewhere.
    friend class ClientBase;
    friend class DownloadStep;

    void chainStarted(DownloadPack *pack);
    void chainEnded(DownloadPack *pack);
    void hold(DownloadEntry *entry);
    // The chain lets the entry go: its next transfer begins a new series; the packs that waited
    // for it are returned to be started again.
    QVector<QPointer<DownloadPack>> letGo(DownloadEntry *entry);
    // A step ended with its root: the entry is free, in a new series.
    void abandon(DownloadEntry *entry);
    // The pause before a retry is over: the entry is free for the next attempt of its series.
    void endPause(DownloadEntry *entry);
    // A start that finds the entry free begins a new series (true); a held entry keeps its own.
    bool newSeries(DownloadEntry *entry);
    // One more failed transfer of the series: how many now.
    int countAttempt(DownloadEntry *entry);
    // `pack` passed over `entry` while another chain held it.
    void noteWaiting(DownloadEntry *entry, DownloadPack *pack);
    // Packs a chain let the entry go for, left without a root to start them (it went before
    // their turn): they wait again, as after a step that ended with its root.
    void keepWaiting(DownloadEntry *entry, const QVector<QPointer<DownloadPack>> &packs);
    // The chain found or wrote the entry's file at `path`, before it sets the entry done.
    void setFound(DownloadEntry *entry, const QString &path);

    explicit DownloadBook(QObject *parent);

    struct EntryRecord {
        bool held = false;
        int attempts = 0;
        QVector<QPointer<DownloadPack>> waiting;
        QString found;
    };
    struct PackRecord {
        int chains = 0;
        quint64 listGeneration = 0;
        bool listWatched = false;
    };
    EntryRecord &recordOf(DownloadEntry *entry);
    PackRecord &recordOf(DownloadPack *pack);

    QHash<const DownloadEntry *, EntryRecord> m_entries;
    QHash<const DownloadPack *, PackRecord> m_packs;
    quint64 m_takenRevision = 0;
};

} // namespace Ombrel
