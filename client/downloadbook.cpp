/*
 * Keeps one application-wide object holding the downloader's records. For each entry it records
 * whether a chain holds it, the failed attempts of its current series, the packs waiting for it
 * and the path its file was found at; for each pack it records its live chain count and list
 * generation. recordOf makes a record on first use and ties it to the object's destroyed signal,
 * so the record goes with it. Any change to what counts as taken raises m_takenRevision. Readers
 * are public, and only the downloader's friends call the mutators.
 */
#include "client/downloadbook.h"

#include "client/downloadpack.h"

#include <QCoreApplication>
#include <QDebug>

#include <utility>

namespace Ombrel {

namespace {

QPointer<DownloadBook> &theBook()
{
    // A QPointer, so once the application object deletes the book this reads null: instance() then
    // makes a new one, and foundElsewhere answers false instead of reading a freed book.
    static QPointer<DownloadBook> book;
    return book;
}

} // namespace

DownloadBook::DownloadBook(QObject *parent)
    : QObject(parent)
{
}

DownloadBook &DownloadBook::instance()
{
    QPointer<DownloadBook> &book = theBook();
    if (!book)
        book = new DownloadBook(QCoreApplication::instance());
    return *book;
}

DownloadBook::EntryRecord &DownloadBook::recordOf(DownloadEntry *entry)
{
    auto it = m_entries.find(entry);
    if (it != m_entries.end())
        return *it;
    // Reached only when the record is first made, so each entry gets one pair of connections; the
    // lambda removes by the stored pointer and never touches the dying object.
    connect(entry, &QObject::destroyed, this, [this, entry]() { m_entries.remove(entry); });
    // Known only while the entry is done: a new name, address, checksum or folder, or the
    // application itself, setting it not done makes the file found no longer its own.
    connect(entry, &DownloadEntry::doneChanged, this, [this, entry](bool done) {
        auto record = m_entries.find(entry);
        // Only a change to not done clears the path, and an entry with no path found changes
        // nothing, so the revision rises only when the taken set really changes.
        if (done || record == m_entries.end() || record->found.isEmpty())
            return;
        record->found.clear();
        ++m_takenRevision;
    });
    // The reference stays valid only until the next insertion into or removal from the hash, so
    // callers use it at once.
    return *m_entries.insert(entry, EntryRecord());
}

DownloadBook::PackRecord &DownloadBook::recordOf(DownloadPack *pack)
{
    auto it = m_packs.find(pack);
    if (it != m_packs.end())
        return *it;
    connect(pack, &QObject::destroyed, this, [this, pack]() { m_packs.remove(pack); });
    return *m_packs.insert(pack, PackRecord());
}

bool DownloadBook::isHeld(const DownloadEntry *entry) const
{
    const auto it = m_entries.constFind(entry);
    return it != m_entries.constEnd() && it->held;
}

int DownloadBook::chainsOf(const DownloadPack *pack) const
{
    // value() gives a default record for an unknown pack, so it reads zero chains and no record is
    // created.
    return m_packs.value(pack).chains;
}

bool DownloadBook::isWaiting(const DownloadPack *pack, const DownloadEntry *entry) const
{
    const auto it = m_entries.constFind(entry);
    // The cast only builds a QPointer to compare with the stored list; nothing is changed through
    // it.
    return it != m_entries.constEnd() && it->waiting.contains(const_cast<DownloadPack *>(pack));
}

bool DownloadBook::foundElsewhere(const DownloadEntry *entry, const QString &path)
{
    // Goes through theBook() rather than instance(), so asking never creates a book.
    const DownloadBook *book = theBook();
    if (!book)
        return false;
    const auto it = book->m_entries.constFind(entry);
    // Example: found "/a/x" asked with "/b/x" gives true; the same path, or an empty one (not
    // done, never found), gives false.
    return it != book->m_entries.constEnd() && !it->found.isEmpty() && it->found != path;
}

quint64 DownloadBook::listGeneration(DownloadPack *pack)
{
    PackRecord &record = recordOf(pack);
    // The model is watched from the first ask only, once per pack; earlier row changes are not
    // counted.
    if (!record.listWatched) {
        record.listWatched = true;
        const auto moved = [this, pack]() {
            // Looked up again on each signal rather than captured, since the record may have moved
            // with a rehash or gone with the pack.
            auto it = m_packs.find(pack);
            if (it != m_packs.end())
                ++it->listGeneration;
        };
        connect(pack->items(), &QAbstractItemModel::rowsInserted, this, moved);
        connect(pack->items(), &QAbstractItemModel::rowsRemoved, this, moved);
        connect(pack->items(), &QAbstractItemModel::modelReset, this, moved);
    }
    return record.listGeneration;
}

void DownloadBook::chainStarted(DownloadPack *pack)
{
    ++recordOf(pack).chains;
}

void DownloadBook::chainEnded(DownloadPack *pack)
{
    auto it = m_packs.find(pack);
    // No record, or a count already at zero, both read as not counted.
    const bool counted = it != m_packs.end() && it->chains > 0;
    // A chain ended twice, or without its start, means the downloader lost track of what runs:
    // a pack would read settled while a chain works on it, or never again.
    Q_ASSERT_X(counted, "DownloadBook::chainEnded", "a chain ended that was not counted");
    // Q_ASSERT_X does nothing in a release build; this return keeps the count from going below
    // zero there.
    if (!counted) {
        qWarning() << "[DOWNLOADER] A chain ended that was not counted, pack :" << pack->title();
        return;
    }
    --it->chains;
}

void DownloadBook::hold(DownloadEntry *entry)
{
    recordOf(entry).held = true;
    ++m_takenRevision;
}

QVector<QPointer<DownloadPack>> DownloadBook::letGo(DownloadEntry *entry)
{
    EntryRecord &record = recordOf(entry);
    record.held = false;
    record.attempts = 0;
    ++m_takenRevision;
    // Hands back the waiting packs and leaves the list empty in one step, so each is handed over
    // once.
    return std::exchange(record.waiting, {});
}

void DownloadBook::abandon(DownloadEntry *entry)
{
    // Same as letGo except that the waiting packs stay noted for the next chain that lets the
    // entry go.
    EntryRecord &record = recordOf(entry);
    record.held = false;
    record.attempts = 0;
    ++m_takenRevision;
}

void DownloadBook::endPause(DownloadEntry *entry)
{
    // Attempts are kept, so the retry goes on counting the same series.
    recordOf(entry).held = false;
    ++m_takenRevision;
}

bool DownloadBook::newSeries(DownloadEntry *entry)
{
    auto it = m_entries.find(entry);
    if (it == m_entries.end())
        return true; // never held: nothing to begin again
    // A held entry's series belongs to its chain: false, and its attempts are left as they are.
    if (it->held)
        return false;
    it->attempts = 0;
    return true;
}

int DownloadBook::countAttempt(DownloadEntry *entry)
{
    // Example: a fresh record answers 1, then 2; letGo and abandon bring it back to 0.
    return ++recordOf(entry).attempts;
}

void DownloadBook::noteWaiting(DownloadEntry *entry, DownloadPack *pack)
{
    auto it = m_entries.find(entry);
    // find rather than recordOf: an entry without a record is not held, so nothing is noted and no
    // record is made; a pack already noted is not added twice.
    if (it != m_entries.end() && it->held && !it->waiting.contains(pack))
        it->waiting.append(pack);
}

void DownloadBook::keepWaiting(DownloadEntry *entry, const QVector<QPointer<DownloadPack>> &packs)
{
    EntryRecord &record = recordOf(entry);
    for (const QPointer<DownloadPack> &pack : packs) {
        // Packs already deleted (null QPointer) are dropped, and duplicates are skipped.
        if (pack && !record.waiting.contains(pack))
            record.waiting.append(pack);
    }
}

void DownloadBook::setFound(DownloadEntry *entry, const QString &path)
{
    // Overwrites any earlier path; the doneChanged connection clears it once the entry turns not
    // done.
    recordOf(entry).found = path;
    ++m_takenRevision;
}

} // namespace Ombrel
