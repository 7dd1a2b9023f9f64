#pragma once

#include "client/downloadpack.h"

#include "support/registrystandin.h"
#include "support/throttlingrelay.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The file server and the packs the bulk-download tests play on.

// The address packs fetch from: the stand-in, reached through the application proxy.
extern const QString filesBase;

QString md5Of(const QByteArray &bytes);
// "content of <name>".
QByteArray contentOf(const QString &name);
// Serves "/pack/<name>" with the content "content of <name>".
RegistryStandIn::Handler servingFiles(int *requests = nullptr);
// A PDF of 100 KB whose content tells its address.
QByteArray pdfOf(const QString &url);
// Serves "/pack/<address>" (or any other folder of six characters) as pdfOf(<address>).
RegistryStandIn::Handler servingPdfs();
// Entries given as "name|address", with the checksum of pdfOf(address).
void addDescribedEntries(Ombrel::DownloadPack &pack, const QStringList &entries);
// Every entry done with the file it names (the content served for its address) or given up,
// the pack's counts agreeing and no chain left: empty when so, else what is wrong. The files are
// read only once nothing is wrong besides: cheap while transfers run, for a wait that polls it.
QString unsettledEntries(const Ombrel::DownloadPack &pack);
// What the downloader knows: the chains alive for the pack, whether a chain holds the entry.
int chainsOf(const Ombrel::DownloadPack *pack);
bool isHeld(const Ombrel::DownloadEntry *entry);
// Requests the stand-in saw for one path ("/pack/e.pdf").
int requestsFor(const QList<QByteArray> &targets, const QByteArray &path);
// An entry another object owns, with the checksum of pdfOf(address).
Ombrel::DownloadEntry *ownEntry(const QString &name, const QString &address, QObject *owner);

// What the download orders play on: three packs (A and C in one folder, B in another), an owner
// for entries of their own and listeners, and a file server that serves pdfOf(address) unless a
// path ("/pack/e.pdf") is told to fail, hang, or send every byte and never end, for as many more
// requests as given (-1: always).
struct DownloadStage {
    DownloadStage();
    ~DownloadStage();

    RegistryStandIn::Handler files();
    // A file of 100 KB on its way for 400 ms.
    bool slowLine(quint16 port);

    QTemporaryDir dir;
    const QString folderA = dir.filePath(QStringLiteral("a"));
    const QString folderB = dir.filePath(QStringLiteral("b"));
    QHash<QByteArray, int> failing;
    QHash<QByteArray, int> hanging;
    QHash<QByteArray, int> unended;
    ThrottlingRelay line;
    QObject owner;
    QPointer<Ombrel::DownloadPack> a;
    QPointer<Ombrel::DownloadPack> b;
    QPointer<Ombrel::DownloadPack> c;
};
