#include "client/downloadpack.h"

#include "client/downloadbook.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>

namespace Ombrel {

namespace {

template <typename Owner, typename T>
bool assignValue(T &member, const T &value, Owner *owner, void (Owner::*signal)(const T &))
{
    if (member == value)
        return false;
    member = value;
    emit(owner->*signal)(member);
    return true;
}

template <typename Owner>
void assignBool(bool &member, bool value, Owner *owner, void (Owner::*signal)(bool))
{
    if (member == value)
        return;
    member = value;
    emit(owner->*signal)(member);
}

QString fileKeyOf(const QString &filename)
{
    return QString(filename).replace(QLatin1Char('\\'), QLatin1Char('/')).normalized(QString::NormalizationForm_C).toCaseFolded();
}

} // namespace

DownloadEntry::DownloadEntry(QObject *parent)
    : QObject(parent)
{
}

DownloadEntry::DownloadEntry(const QString &filename, const QString &externalUrl, const QString &checksum, QObject *parent)
    : QObject(parent)
    , m_filename(filename)
    , m_externalUrl(externalUrl)
    , m_checksum(checksum)
    , m_fileKey(fileKeyOf(filename))
{
}

bool DownloadEntry::isSafeRelativePath(const QString &filename)
{
    if (filename.isEmpty() || QDir::isAbsolutePath(filename) || filename.startsWith(QLatin1Char('/'))
        || filename.startsWith(QLatin1Char('\\')) || filename.contains(QLatin1Char(':')))
        return false;
    const QStringList segments = QString(filename).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")
            || !isPortableFileName(segment))
            return false;
    }
    return true;
}

bool DownloadEntry::isPortableFileName(const QString &segment)
{
    // Windows drops a final dot or blank (two names, one file) and keeps these characters out.
    if (segment.endsWith(QLatin1Char('.')) || segment.endsWith(QLatin1Char(' ')))
        return false;
    for (const QChar c : segment) {
        if (c.category() == QChar::Other_Control || QStringView(u"<>\"|?*").contains(c))
            return false;
    }
    // Device names open the device, not a file, whatever follows the first dot.
    static const QRegularExpression device(
        QRegularExpression::anchoredPattern(QStringLiteral("(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[1-9\u00b9\u00b2\u00b3]|LPT[1-9\u00b9\u00b2\u00b3]) *")),
        QRegularExpression::CaseInsensitiveOption);
    return !device.match(segment.section(QLatin1Char('.'), 0, 0)).hasMatch();
}

// A file found or fetched for other values is not the one the entry names now: it is looked
// at again by the next step of a chain.
void DownloadEntry::setFilename(const QString &filename)
{
    m_fileKey = fileKeyOf(filename);
    if (assignValue(m_filename, filename, this, &DownloadEntry::filenameChanged))
        setDone(false);
}

void DownloadEntry::setExternalUrl(const QString &externalUrl)
{
    if (assignValue(m_externalUrl, externalUrl, this, &DownloadEntry::externalUrlChanged))
        setDone(false);
}

void DownloadEntry::setChecksum(const QString &checksum)
{
    if (assignValue(m_checksum, checksum, this, &DownloadEntry::checksumChanged))
        setDone(false);
}

void DownloadEntry::setDone(bool done) { assignBool(m_done, done, this, &DownloadEntry::doneChanged); }
void DownloadEntry::setFailed(bool failed) { assignBool(m_failed, failed, this, &DownloadEntry::failedChanged); }

DownloadPack::DownloadPack(QObject *parent)
    : QObject(parent)
    , m_items(new ObjectListModel<DownloadEntry>(this))
{
    connect(m_items, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) { listRows(first, last); });
    connect(m_items, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) { unlistRows(first, last); });
    connect(m_items, &QAbstractItemModel::rowsRemoved, this, &DownloadPack::publishCounts);
    connect(m_items, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { unlistRows(0, m_items->length() - 1); });
    connect(m_items, &QAbstractItemModel::modelReset, this, [this]() { listRows(0, m_items->length() - 1); });
}

DownloadPack::DownloadPack(const QString &title, const QString &baseUrl, const QString &basePath, QObject *parent)
    : DownloadPack(parent)
{
    m_title = title;
    m_baseUrl = baseUrl;
    m_basePath = basePath;
}

void DownloadPack::setTitle(const QString &title) { assignValue(m_title, title, this, &DownloadPack::titleChanged); }

// Files found or fetched for another folder or address are not the ones the entries name now.
void DownloadPack::setBaseUrl(const QString &baseUrl)
{
    if (assignValue(m_baseUrl, baseUrl, this, &DownloadPack::baseUrlChanged))
        forgetDoneFiles();
}

void DownloadPack::setBasePath(const QString &basePath)
{
    if (assignValue(m_basePath, basePath, this, &DownloadPack::basePathChanged))
        forgetDoneFiles();
}

void DownloadPack::forgetDoneFiles()
{
    const QVector<DownloadEntry *> entries = m_items->items();
    const QPointer<DownloadPack> guard(this);
    for (DownloadEntry *entry : entries) {
        if (!guard)
            return;
        entry->setDone(false);
    }
}

void DownloadPack::setZipLeftOut(int zipLeftOut)
{
    if (m_zipLeftOut == zipLeftOut)
        return;
    m_zipLeftOut = zipLeftOut;
    emit zipLeftOutChanged(m_zipLeftOut);
}

void DownloadPack::setZipFailed(bool zipFailed) { assignBool(m_zipFailed, zipFailed, this, &DownloadPack::zipFailedChanged); }

QString DownloadPack::pathOf(const DownloadEntry *entry) const
{
    return m_basePath + QLatin1Char('/') + entry->filename();
}

void DownloadPack::listRows(int first, int last)
{
    // An entry done in another folder (moved here from another pack) names a file this pack
    // does not hold yet.
    QVector<QPointer<DownloadEntry>> doneElsewhere;
    for (int row = first; row <= last; ++row) {
        DownloadEntry *entry = m_items->items().at(row);
        if (entry->done() && DownloadBook::foundElsewhere(entry, pathOf(entry)))
            doneElsewhere.append(entry);
        if (m_rowsOf[entry]++ == 0) {
            connect(entry, &DownloadEntry::doneChanged, this, &DownloadPack::publishCounts);
            connect(entry, &DownloadEntry::failedChanged, this, &DownloadPack::publishCounts);
        }
    }
    const QPointer<DownloadPack> guard(this);
    publishCounts();
    for (const QPointer<DownloadEntry> &entry : doneElsewhere) {
        if (guard && entry)
            entry->setDone(false);
    }
}

void DownloadPack::unlistRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        DownloadEntry *entry = m_items->items().at(row);
        if (--m_rowsOf[entry] == 0) {
            m_rowsOf.remove(entry);
            disconnect(entry, nullptr, this, nullptr);
        }
    }
    // Published once the rows are gone (rowsRemoved, modelReset).
}

// Counted again from the rows each time: a listener served before the pack may change the list
// or the flags in the middle of a signal, which no running total could follow.
void DownloadPack::publishCounts()
{
    int doneRows = 0;
    int failedRows = 0;
    for (const DownloadEntry *entry : m_items->items()) {
        doneRows += entry->done() ? 1 : 0;
        failedRows += entry->failed() ? 1 : 0;
    }
    const QPointer<DownloadPack> guard(this);
    if (m_done != doneRows) {
        m_done = doneRows;
        emit doneChanged(m_done);
        if (!guard)
            return; // a listener deleted the pack
    }
    if (m_failed != failedRows) {
        m_failed = failedRows;
        emit failedChanged(m_failed);
    }
}

DownloadEntry *DownloadPack::addEntry(const QString &filename, const QString &externalUrl, const QString &checksum)
{
    auto *entry = new DownloadEntry(filename, externalUrl, checksum);
    m_items->append(entry);
    return entry;
}

} // namespace Ombrel
