#pragma once
// Native objects the component test files ask for: wrappers of every column type the form boxes
// edit, and a record of every address the components ask the desktop to open (nothing is
// launched while a runner holds the record).

#include "data/schema/tabledef.h"
#include "support/instrumentedtiming.h"

#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <memory>

namespace Ombrel {
class ClientBase;
class FieldDef;
}

class LogCapture;
class RegistryStandIn;

class ComponentFixtures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList openedUrls READ openedUrls NOTIFY openedUrlsChanged)
    Q_PROPERTY(QVariantList sentFrames READ sentFrames NOTIFY sentFramesChanged)
    Q_PROPERTY(QString downloadFolder READ downloadFolder CONSTANT)
    // What the tests' time bounds are multiplied by: more than 1 in the sanitizers' slower build.
    Q_PROPERTY(int timeScale READ timeScale CONSTANT)
    // Whether the process's peak of resident memory is the program's: not in the sanitizers' build.
    Q_PROPERTY(bool memoryMeasured READ memoryMeasured CONSTANT)

public:
    explicit ComponentFixtures(QObject *parent = nullptr);
    ~ComponentFixtures() override;

    int timeScale() const;
    bool memoryMeasured() const { return InstrumentedTiming::measuresMemory; }
    // The processor time the calling thread has worked, in milliseconds: what a turn of the GUI
    // thread cost, whatever other processes keep the machine's cores busy with.
    Q_INVOKABLE double threadCpuMs() const;

    // A fresh wrapper of a yes/no column, owned by the test that asked for it.
    Q_INVOKABLE QObject *booleanWrapper();

    // A fresh wrapper of the class named (e.g. "StringWrapper", "CountryWrapper"), both values at
    // the type's default; null for a class the fixtures do not know. Owned by the test.
    Q_INVOKABLE QObject *wrapper(const QString &className);

    // The same, loaded from the JSON value given (old and new value both take it, as when a row
    // arrives from the server): a text for texts, a key for enumerations, a number for numbers.
    Q_INVOKABLE QObject *loadedWrapper(const QString &className, const QJsonValue &json);

    // A fresh data object of the class named ("PetModeldataFull", "ResaModeldataLite",
    // "ResaModeldataFull", "ScheduleModeldataLite"), for a test that loads rows into it as a form's object; owned by
    // `owner` (data objects refuse the engine's ownership). Null for a class the fixtures do not
    // know.
    Q_INVOKABLE QObject *record(const QString &className, QObject *owner);

    // The rows given as a keyed list of data objects of the class named ("DiscountModeldataLite"),
    // re-announced on their changed(), as a list wrapper holds them, for a proxy to show; owned by
    // `owner`. Null for a class the fixtures do not know.
    Q_INVOKABLE QObject *list(const QString &className, const QJsonArray &rows, QObject *owner);

    // A statistics dataset of the kind given (a `GraphType` value), holding the table given, so
    // that its chart models are derived; owned by the test. The type cannot be made in QML.
    Q_INVOKABLE QObject *statsDataset(int graphType, bool totalize, const QJsonArray &csvModel);

    // Puts a text on the clipboard, as a copy made in another program would.
    Q_INVOKABLE void setClipboardText(const QString &text);

    // Records every message Qt's logger writes from now on (the QML engine's warnings and errors
    // included) until stopLogCapture(), which answers them in order; the messages still reach the
    // test's output.
    Q_INVOKABLE void startLogCapture();
    Q_INVOKABLE QStringList stopLogCapture();

    // Where the gallery test leaves its picture; empty when nobody asked for one.
    Q_INVOKABLE QString galleryPicturePath() const;

    QStringList openedUrls() const { return m_openedUrls; }
    Q_INVOKABLE void clearOpenedUrls();

    // Puts a client root of a phone or a desktop application on `Theme.clientBase`; the theme is
    // one object for the whole run, so each test that sets one clears it in its cleanup().
    Q_INVOKABLE void useClient(bool mobile);
    Q_INVOKABLE void clearClient();
    // On the client set by useClient: the update flag turned on; a pack of `total` files
    // "f0.pdf", "f1.pdf" … in downloadFolder, the first `done` of them present and done, the
    // next `failed` ones given up, appended to the download queue (which owns it). Its address
    // is a loopback file store of this run that serves every file.
    Q_INVOKABLE void makeUpdateAvailable();
    Q_INVOKABLE QObject *queueDownload(const QString &title, int total, int done, int failed = 0);
    QString downloadFolder() const { return m_downloadFolder.path(); }
    // Answers the save dialogs with `fileName` in downloadFolder, until clearClient; an empty
    // name cancels them.
    Q_INVOKABLE void answerSaveDialogs(const QString &fileName);
    // The same, the dialogs answered in turn with `fileNames`, the last one again once all are
    // used.
    Q_INVOKABLE void answerSaveDialogsInTurn(const QStringList &fileNames);
    // What the application and the downloader do to the queue and to a pack's entries, which QML
    // cannot: the queue set to `packs` at once; a pack's list set to `entries` at once (a reset,
    // whatever pack listed them; the fixtures keep them), its rows from `row` on removed (and
    // deleted at once when `destroy`), every entry renamed "<prefix><its name>", the entries of
    // rows `first` to `last` given up or not.
    Q_INVOKABLE void setQueue(const QVariantList &packs);
    Q_INVOKABLE void setEntries(QObject *pack, const QVariantList &entries);
    Q_INVOKABLE void removeEntries(QObject *pack, int row, bool destroy = false);
    Q_INVOKABLE void renameEntries(QObject *pack, const QString &prefix);
    Q_INVOKABLE void setFailed(QObject *pack, int first, int last, bool failed);
    // The image cache entry of `name` on a loopback image store of this run, fetched at once:
    // "crafted/<n>" is the crafted picture of that row, "oriented/<n>" the small phone photo of
    // orientation n (CraftedPictures::orientedPhoto), any other name ending in ".png" a small
    // picture, any other name is missing (404). The entry belongs to the client's cache.
    Q_INVOKABLE QObject *cachedImage(const QString &name);
    // The crafted pictures' rows, as { index, name, shown, costMb }: what the picture rule counts
    // for showing it in the views, in MiB.
    Q_INVOKABLE QVariantList craftedPictures() const;
    // The most memory the process held since resetPeakMemory(), beyond what it held then.
    Q_INVOKABLE void resetPeakMemory();
    Q_INVOKABLE int peakMemoryGrowthMb() const;

    // Every frame the client set by useClient sent since then, in order, then the uploads that
    // wait for its connection, as
    // { command, connection ("global" or "service"), payload, attachments (their sizes) }.
    QVariantList sentFrames() const;
    Q_INVOKABLE void clearSentFrames();

    // Takes over the schemes the components open, for the whole run.
    void captureDesktopUrls();

public slots:
    // Called by the desktop services in place of a browser, mail or phone application.
    void openUrl(const QUrl &url);

signals:
    void openedUrlsChanged(const QStringList &openedUrls);
    void sentFramesChanged();

private:
    Ombrel::FieldDef *fieldFor(const QString &className);

    Ombrel::TableDef m_table;
    qint64 m_memoryAtResetKb = 0;
    QHash<QString, Ombrel::FieldDef *> m_fields;
    QStringList m_openedUrls;
    QStringList m_capturedSchemes;
    QVariantList m_sentFrames;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<RegistryStandIn> m_imageStore;
    std::unique_ptr<RegistryStandIn> m_fileStore;
    QTemporaryDir m_downloadFolder;
    std::unique_ptr<Ombrel::ClientBase> m_client;
};
