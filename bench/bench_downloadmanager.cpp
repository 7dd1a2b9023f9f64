// "Réessayer" on a pack whose entries were all given up, with the download manager shown: the
// start (initBulkDownload clears every entry's failure, one at a time) and the event turn it ends
// in, against the same start with no manager shown (the floor, measured in the same run). Then
// every entry given up renamed, one at a time, and the event turn after, against the same
// renames with no manager shown.
//
//   build/bin/bench_downloadmanager [entries...]     (250 1000 2000 by default)
#include "benchtiming.h"

#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "launcher/commonmodule.h"
#include "qml/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

// A root that starts nothing and reaches no server: its transfers are refused by a closed port,
// after the measured turn.
class BenchRoot : public ClientBase
{
public:
    explicit BenchRoot(const Setup &setup)
        : ClientBase(Application::OMBREL_PMS, setup)
    {
    }

protected:
    void onWsGlobalRecvFrame(const Ombrel::Frame &) override {}
    void onWsServiceRecvFrame(const Ombrel::Frame &) override {}
};

// A queued pack of `entries` files, every one given up.
DownloadPack *failedPack(ClientBase &root, const QString &folder, int entries)
{
    auto *pack = new DownloadPack(QStringLiteral("Factures"), QStringLiteral("http://127.0.0.1:1/files"), folder);
    for (int index = 0; index < entries; ++index)
        pack->addEntry(QStringLiteral("f%1.pdf").arg(index), QStringLiteral("f%1.pdf").arg(index), QString())->setFailed(true);
    static_cast<ObjectListModel<DownloadPack> *>(root.downloadQueue())->append(pack);
    return pack;
}

// Thread time and wall time of "Réessayer" and the event turn after it, in nanoseconds.
struct Retry {
    qint64 threadNs;
    qint64 wallNs;
};

Retry timedTurn(const std::function<void()> &change)
{
    QElapsedTimer wall;
    wall.start();
    const qint64 threadNs = BenchTiming::threadElapsedNs([&]() {
        change();
        QCoreApplication::processEvents();
    });
    return {threadNs, wall.nsecsElapsed()};
}

Retry retry(ClientBase &root, DownloadPack *pack)
{
    return timedTurn([&]() { root.initBulkDownload(pack); });
}

Retry renameAll(DownloadPack *pack)
{
    return timedTurn([pack]() {
        for (DownloadEntry *entry : pack->items()->items())
            entry->setFilename(QStringLiteral("renamed/") + entry->filename());
    });
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QList<int> sizes;
    for (const QString &argument : app.arguments().mid(1))
        sizes.append(argument.toInt());
    if (sizes.isEmpty())
        sizes = {250, 1000, 2000};

    registerCommonModule();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qml"));
    QQuickWindow window;
    window.resize(1000, 800);

    QTemporaryDir dir;
    ClientBase::Setup setup;
    setup.appDir = dir.path();
    setup.executablePath = dir.filePath(QStringLiteral("app"));
    setup.platform = Platform::GNU_LINUX;
    setup.startNothing = true;
    BenchRoot root(setup);
    Theme::instance()->setClientBase(&root);

    QQmlComponent component(&engine);
    component.setData("import OmbrelCommon 1.0\nPopupDownloadManager {}\n", QUrl());
    auto *queue = static_cast<ObjectListModel<DownloadPack> *>(root.downloadQueue());
    const auto table = [&](const char *title, const std::function<Retry(DownloadPack *)> &change) {
        std::printf("%s\n", title);
        std::printf("%8s %16s %16s %16s %8s\n", "entries", "manager (ms)", "wall (ms)", "no manager (ms)", "ratio");
        for (const int entries : qAsConst(sizes)) {
            const QString folder = dir.filePath(QStringLiteral("pack%1").arg(entries));
            const qint64 floorNs = BenchTiming::bestOf(3, [&]() {
                DownloadPack *pack = failedPack(root, folder, entries);
                const qint64 ns = change(pack).threadNs;
                queue->clear();
                QCoreApplication::processEvents();
                return ns;
            });
            qint64 wallNs = -1;
            const qint64 shownNs = BenchTiming::bestOf(3, [&]() {
                DownloadPack *pack = failedPack(root, folder, entries);
                std::unique_ptr<QObject> popup(component.create());
                if (!popup) {
                    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
                    std::exit(1);
                }
                qobject_cast<QQuickItem *>(popup.get())->setParentItem(window.contentItem());
                QCoreApplication::processEvents();
                const Retry timed = change(pack);
                if (wallNs < 0 || timed.wallNs < wallNs)
                    wallNs = timed.wallNs;
                popup.reset();
                queue->clear();
                QCoreApplication::processEvents();
                return timed.threadNs;
            });
            std::printf("%8d %16.1f %16.1f %16.1f %8.1f\n", entries, shownNs / 1e6, wallNs / 1e6, floorNs / 1e6,
                        double(shownNs) / double(qMax<qint64>(floorNs, 1)));
        }
    };
    table("\"Réessayer\" on a pack of entries all given up: the start and the event turn it ends in",
          [&root](DownloadPack *pack) { return retry(root, pack); });
    table("Every entry given up renamed, one at a time, and the event turn after", renameAll);
    Theme::instance()->setClientBase(nullptr);
    return 0;
}
