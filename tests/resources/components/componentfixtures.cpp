#include "componentfixtures.h"

#include "bench/benchtiming.h"
#include "support/instrumentedtiming.h"

#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/filedialogs.h"
#include "client/socket.h"
#include "core/enums.h"
#include "core/fileutils.h"
#include "core/picturecost.h"
#include "support/craftedpictures.h"
#include "support/logcapture.h"
#include "support/registrystandin.h"
#include "support/testclientroot.h"
#include "data/fields/fields.h"
#include "data/lists/listjson.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "planning/statsdataset.h"
#include "qml/theme.h"

#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QQmlEngine>

namespace {

// The client root as the components see it: the kind of application, today's date, the update
// flag and the download queue matter to them. It starts nothing (no detection, no update check, no
// connection), and on a platform that is not a desktop it writes no host or launcher file either.
class FixtureClient : public TestClientRoot
{
public:
    // mobile picks the OMBREL_APP application kind, otherwise OMBREL_PMS.
    explicit FixtureClient(bool mobile)
        : TestClientRoot(mobile ? Application::OMBREL_APP : Application::OMBREL_PMS, quietSetupOffDesktop())
    {
    }
    using ClientBase::setUpdateAvailable;

private:
    // Starts from the quiet setup and changes only the platform, so every other quiet setting is
    // kept.
    static Setup quietSetupOffDesktop()
    {
        Setup setup = quietSetup();
        setup.platform = Platform::UNKNOWN;
        return setup;
    }
};

std::unique_ptr<FixtureClient> makeFixtureClient(bool mobile)
{
    return std::make_unique<FixtureClient>(mobile);
}

using FieldMaker = Ombrel::FieldDef *(*)(Ombrel::TableDef *table);

template <typename F>
Ombrel::FieldDef *makeFixtureField(Ombrel::TableDef *table)
{
    // Every field is named value, the key loadedWrapper fills, and gets normal flags, empty
    // strings for the two text arguments and the fixture table.
    return new F(QStringLiteral("value"), DataFlag::NORMAL, QString(), QString(), table);
}

// The column types the component tests bind, by the name of their wrapper class.
const QHash<QString, FieldMaker> &fixtureFieldMakers()
{
    // Built on first use and then shared; an unknown name yields a null maker through
    // QHash::value.
    static const QHash<QString, FieldMaker> makers {
        { QStringLiteral("BooleanWrapper"), &makeFixtureField<Ombrel::BooleanField> },
        { QStringLiteral("IntegerWrapper"), &makeFixtureField<Ombrel::IntegerField> },
        { QStringLiteral("DecimalWrapper"), &makeFixtureField<Ombrel::DecimalField> },
        { QStringLiteral("PriceWrapper"), &makeFixtureField<Ombrel::PriceField> },
        { QStringLiteral("WeightWrapper"), &makeFixtureField<Ombrel::WeightField> },
        { QStringLiteral("PercentWrapper"), &makeFixtureField<Ombrel::PercentField> },
        { QStringLiteral("StringWrapper"), &makeFixtureField<Ombrel::StringField> },
        { QStringLiteral("EmailWrapper"), &makeFixtureField<Ombrel::EmailField> },
        { QStringLiteral("PhoneWrapper"), &makeFixtureField<Ombrel::PhoneField> },
        { QStringLiteral("TextBlkWrapper"), &makeFixtureField<Ombrel::TextBlkField> },
        { QStringLiteral("DateWrapper"), &makeFixtureField<Ombrel::DateField> },
        { QStringLiteral("CountryWrapper"), &makeFixtureField<Ombrel::CountryField> },
        { QStringLiteral("AnimalWrapper"), &makeFixtureField<Ombrel::AnimalField> },
        { QStringLiteral("GenderWrapper"), &makeFixtureField<Ombrel::GenderField> },
        { QStringLiteral("ArrayWrapper"), &makeFixtureField<Ombrel::ArrayField> },
    };
    return makers;
}

using RecordMaker = QObject *(*)(QObject *owner);

template <typename T>
QObject *makeFixtureRecord(QObject *owner)
{
    return new T(owner);
}

// The data objects the component tests load rows into, by class name.
const QHash<QString, RecordMaker> &fixtureRecordMakers()
{
    static const QHash<QString, RecordMaker> makers {
        { QStringLiteral("PetModeldataFull"), &makeFixtureRecord<Ombrel::PetModeldataFull> },
        { QStringLiteral("ResaModeldataLite"), &makeFixtureRecord<Ombrel::ResaModeldataLite> },
        { QStringLiteral("ResaModeldataFull"), &makeFixtureRecord<Ombrel::ResaModeldataFull> },
        { QStringLiteral("ScheduleModeldataLite"), &makeFixtureRecord<Ombrel::ScheduleModeldataLite> },
    };
    return makers;
}

using ListMaker = QObject *(*)(const QJsonArray &rows, QObject *owner);

template <typename T>
QObject *makeFixtureList(const QJsonArray &rows, QObject *owner)
{
    // Rows are keyed by their guid, the list refreshes on each item's changed signal, and it is
    // then filled from the JSON rows.
    auto *list = new ObjectListModel<T>(owner, &Ombrel::AbstractModeldata::getGuid);
    list->addTriggerSignal(&Ombrel::AbstractModeldata::changed);
    Ombrel::listFromJsonArray<T>(rows, list);
    return list;
}

// The lists the component tests show through a proxy, by item class.
const QHash<QString, ListMaker> &fixtureListMakers()
{
    static const QHash<QString, ListMaker> makers {
        { QStringLiteral("DiscountModeldataLite"), &makeFixtureList<Ombrel::DiscountModeldataLite> },
    };
    return makers;
}

// Every scheme a component opens; each is answered by the fixtures during a run.
const char *const capturedUrlSchemes[] = { "mailto", "tel", "https", "http", "file", "geo", "maps" };

} // namespace

ComponentFixtures::ComponentFixtures(QObject *parent)
    : QObject(parent)
    , m_table(QStringLiteral("fixtures"), QString(), false, this)
{
}

ComponentFixtures::~ComponentFixtures()
{
    // Each captured scheme is handed back, so a later opened URL does not reach this deleted
    // object.
    for (const QString &scheme : qAsConst(m_capturedSchemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

int ComponentFixtures::timeScale() const
{
    return InstrumentedTiming::slowdown;
}

double ComponentFixtures::threadCpuMs() const
{
    // Nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
    return double(BenchTiming::threadNs()) / 1e6;
}

QObject *ComponentFixtures::booleanWrapper()
{
    return wrapper(QStringLiteral("BooleanWrapper"));
}

QObject *ComponentFixtures::wrapper(const QString &className)
{
    Ombrel::FieldDef *field = fieldFor(className);
    if (!field)
        return nullptr;
    // A new wrapper is made on each call even though the field is shared; JavaScript ownership
    // lets the QML engine collect it.
    QObject *created = field->createWrapper(nullptr);
    QQmlEngine::setObjectOwnership(created, QQmlEngine::JavaScriptOwnership);
    return created;
}

QObject *ComponentFixtures::loadedWrapper(const QString &className, const QJsonValue &json)
{
    auto *created = qobject_cast<Ombrel::WrapperDef *>(wrapper(className));
    // The wrapper reads its value from a JSON object under the field name, which makeFixtureField
    // sets to value; an unknown class gives null and no update.
    if (created)
        created->update(QJsonObject { { QStringLiteral("value"), json } });
    return created;
}

QObject *ComponentFixtures::record(const QString &className, QObject *owner)
{
    const RecordMaker make = fixtureRecordMakers().value(className);
    // Null when the class is unknown or no owner is given; the owner is passed to the record's
    // constructor.
    return (make && owner) ? make(owner) : nullptr;
}

QObject *ComponentFixtures::list(const QString &className, const QJsonArray &rows, QObject *owner)
{
    const ListMaker make = fixtureListMakers().value(className);
    return (make && owner) ? make(rows, owner) : nullptr;
}

QObject *ComponentFixtures::statsDataset(int graphType, bool totalize, const QJsonArray &csvModel)
{
    // graphType is cast straight to the enum; the dataset has no parent and belongs to the
    // JavaScript side.
    auto *dataset = new Ombrel::StatsDataset(static_cast<GraphType::Type>(graphType), totalize);
    dataset->set_csvModel(csvModel);
    QQmlEngine::setObjectOwnership(dataset, QQmlEngine::JavaScriptOwnership);
    return dataset;
}

void ComponentFixtures::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

void ComponentFixtures::startLogCapture()
{
    // The old capture is destroyed before the new one is built, so two captures never exist at
    // once.
    m_log.reset();
    m_log = std::make_unique<LogCapture>();
}

QStringList ComponentFixtures::stopLogCapture()
{
    // Without a started capture the result is empty; either way the capture ends here.
    const QStringList lines = m_log ? m_log->lines() : QStringList();
    m_log.reset();
    return lines;
}

QString ComponentFixtures::galleryPicturePath() const
{
    return qEnvironmentVariable("OMBREL_GALLERY_PICTURE");
}

void ComponentFixtures::clearOpenedUrls()
{
    // The signal fires only when something was actually removed.
    if (m_openedUrls.isEmpty())
        return;
    m_openedUrls.clear();
    emit openedUrlsChanged(m_openedUrls);
}

namespace {

QVariantMap describeFrame(const Ombrel::Frame &frame, const char *connection)
{
    // Attachments are reported by their byte size only.
    QVariantList sizes;
    for (const Ombrel::Frame::Attachment &attachment : frame.attachments())
        sizes.append(attachment.data.size());
    // The command becomes its enum key name, and the payload becomes a variant the QML side can
    // read.
    return QVariantMap {
        { QStringLiteral("command"), Ombrel::enumKeyName<CommandType>(frame.command()) },
        { QStringLiteral("connection"), QString::fromLatin1(connection) },
        { QStringLiteral("payload"), frame.payload().toVariant() },
        { QStringLiteral("attachments"), sizes },
    };
}

} // namespace

QVariantList ComponentFixtures::sentFrames() const
{
    // The fixture's client has no connection: its uploads wait for one.
    QVariantList frames = m_sentFrames;
    // Frames that went through a socket come first, then those still queued, global before
    // service.
    if (m_client) {
        const Ombrel::UploadQueue &uploads = m_client->uploadQueue();
        for (const Ombrel::Frame &frame : uploads.waiting(Ombrel::UploadQueue::Global))
            frames.append(describeFrame(frame, "global"));
        for (const Ombrel::Frame &frame : uploads.waiting(Ombrel::UploadQueue::Service))
            frames.append(describeFrame(frame, "service"));
    }
    return frames;
}

void ComponentFixtures::useClient(bool mobile)
{
    auto client = makeFixtureClient(mobile);
    // record returns a slot bound to one connection label; the labels are string literals, so the
    // stored pointer stays valid.
    const auto record = [this](const char *connection) {
        return [this, connection](const Ombrel::Frame &frame) {
            m_sentFrames.append(describeFrame(frame, connection));
            emit sentFramesChanged();
        };
    };
    connect(client->globalSocket(), &Ombrel::Socket::sent, this, record("global"));
    connect(client->serviceSocket(), &Ombrel::Socket::sent, this, record("service"));
    // Frames recorded from a previous client are dropped before the new one can send anything.
    clearSentFrames();
    // The theme is pointed at the new client before the assignment below frees any previous one,
    // so the theme is not left on the client being freed.
    Ombrel::Theme::instance()->setClientBase(client.get());
    m_client = std::move(client);
}

void ComponentFixtures::clearSentFrames()
{
    if (m_sentFrames.isEmpty())
        return;
    m_sentFrames.clear();
    emit sentFramesChanged();
}

QVariantList ComponentFixtures::craftedPictures() const
{
    QVariantList pictures;
    const QVector<CraftedPictures::Row> &rows = CraftedPictures::rows();
    for (int index = 0; index < rows.size(); ++index) {
        // costMb is the memory cost in mebibytes: 4,194,304 bytes gives 4.0.
        const Ombrel::PictureCost cost = Ombrel::PictureCost::of(rows.at(index).bytes);
        pictures.append(QVariantMap{{QStringLiteral("index"), index},
                                    {QStringLiteral("name"), QString::fromUtf8(rows.at(index).name)},
                                    {QStringLiteral("shown"), rows.at(index).shown},
                                    {QStringLiteral("jpeg"), CraftedPictures::isOf(rows.at(index), CraftedPictures::Formats::Jpeg)},
                                    {QStringLiteral("costMb"), double(cost.memoryBytes) / (1 << 20)}});
    }
    return pictures;
}

namespace {

// A line of /proc/self/status, in kilobytes.
qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   123456 kB" loses its "VmRSS:" prefix, is trimmed and split at
    // blanks, leaving 123456; an unreadable file or a missing field gives 0.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

void ComponentFixtures::resetPeakMemory()
{
    // Linux brings the peak back to what the process holds now.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    // The resident size at reset is the baseline that peakMemoryGrowthMb subtracts.
    m_memoryAtResetKb = statusKb("VmRSS");
}

int ComponentFixtures::peakMemoryGrowthMb() const
{
    // Kilobytes to whole megabytes, truncated: a peak of 150000 kB over a 100000 kB baseline gives
    // 50000 / 1024 = 48.
    return int((statusKb("VmHWM") - m_memoryAtResetKb) / 1024);
}

QObject *ComponentFixtures::cachedImage(const QString &name)
{
    if (!m_client)
        return nullptr;
    // The image server starts on the first call and is reused; every answer is built per request
    // from its target.
    if (!m_imageStore) {
        m_imageStore = std::make_unique<RegistryStandIn>();
        if (!m_imageStore->listen())
            return nullptr;
        // A small solid PNG is encoded once and copied into the handler as the default body.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#3a7bd5")));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_imageStore->setHandler([png](const RegistryStandIn::Request &request) {
            // Any target not ending in .png is refused with 404.
            if (!request.target.endsWith(".png"))
                return RegistryStandIn::Answer::json(QByteArray(), 404, "Not Found");
            RegistryStandIn::Answer answer;
            answer.body = png;
            const int crafted = request.target.indexOf("/crafted/");
            if (crafted >= 0) {
                // "/crafted/" has 9 characters, so /crafted/3.png leaves 3.png, then 3, and the
                // bytes of crafted row 3; a row out of range gives a default row.
                const int row = request.target.mid(crafted + 9).split('.').first().toInt();
                answer.body = CraftedPictures::rows().value(row).bytes;
            }
            const int oriented = request.target.indexOf("/oriented/");
            if (oriented >= 0) {
                // "/oriented/" has 10 characters, so /oriented/6.png picks orientation 6.
                const int orientation = request.target.mid(oriented + 10).split('.').first().toInt();
                answer.body = CraftedPictures::orientedPhoto(orientation);
            }
            // The content type stays image/png whichever body was picked.
            answer.contentType = "image/png";
            return answer;
        });
    }
    // The name goes after the port as given, so a name such as crafted/3.png reaches the crafted
    // branch.
    const QString url = QStringLiteral("http://127.0.0.1:%1/%2").arg(m_imageStore->port()).arg(name);
    return m_client->getCachedImage(url, false);
}

void ComponentFixtures::makeUpdateAvailable()
{
    // The downcast holds because useClient fills m_client from makeFixtureClient.
    if (m_client)
        static_cast<FixtureClient *>(m_client.get())->setUpdateAvailable();
}

QObject *ComponentFixtures::queueDownload(const QString &title, int total, int done, int failed)
{
    if (!m_client)
        return nullptr;
    if (!m_fileStore) {
        m_fileStore = std::make_unique<RegistryStandIn>();
        if (!m_fileStore->listen())
            return nullptr;
        // Every file answer echoes its request target, so a served file's content is known in
        // advance.
        m_fileStore->setHandler([](const RegistryStandIn::Request &request) {
            RegistryStandIn::Answer answer;
            answer.body = "content of " + request.target;
            answer.contentType = "application/pdf";
            return answer;
        });
    }
    const QString baseUrl = QStringLiteral("http://127.0.0.1:%1/files").arg(m_fileStore->port());
    auto *pack = new Ombrel::DownloadPack(title, baseUrl, downloadFolder());
    // Entries below done are complete, the next failed ones are failed and the rest wait: total 5,
    // done 2, failed 1 gives f0 and f1 done, f2 failed, f3 and f4 waiting.
    for (int index = 0; index < total; ++index) {
        const QString name = QStringLiteral("f%1.pdf").arg(index);
        Ombrel::DownloadEntry *entry = pack->addEntry(name, name, QString());
        if (index < done) {
            // Done files are written with exactly what the server would send for them: "content of
            // /files/" followed by the name.
            Ombrel::writeFile(pack->basePath() + QLatin1Char('/') + name, "content of /files/" + name.toUtf8());
            entry->setDone(true);
        } else if (index < done + failed) {
            entry->setFailed(true);
        }
    }
    // The queue is reached as its list model type and the pack is appended at its end.
    static_cast<ObjectListModel<Ombrel::DownloadPack> *>(m_client->downloadQueue())->append(pack);
    return pack;
}

void ComponentFixtures::answerSaveDialogs(const QString &fileName)
{
    // An empty name answers with an empty path; any other name is placed in the download folder.
    const QString path = fileName.isEmpty() ? QString() : m_downloadFolder.filePath(fileName);
    Ombrel::FileDialogs::setHandler([path](const Ombrel::FileDialogs::Request &) { return path; });
}

void ComponentFixtures::answerSaveDialogsInTurn(const QStringList &fileNames)
{
    QStringList paths;
    for (const QString &fileName : fileNames)
        paths.append(fileName.isEmpty() ? QString() : m_downloadFolder.filePath(fileName));
    // The counter is shared between copies of the handler, so each dialog moves on by one answer.
    auto asked = std::make_shared<int>(0);
    Ombrel::FileDialogs::setHandler([paths, asked](const Ombrel::FileDialogs::Request &) {
        // With names a and b the dialogs get a, then b, then b again for every later call, because
        // the index stops at the last entry.
        return paths.value(qMin((*asked)++, paths.size() - 1));
    });
}

void ComponentFixtures::setQueue(const QVariantList &packs)
{
    if (!m_client)
        return;
    QVector<Ombrel::DownloadPack *> rows;
    for (const QVariant &pack : packs) {
        // Values that are not download packs are skipped, and the queue is replaced as a whole.
        if (auto *row = qobject_cast<Ombrel::DownloadPack *>(pack.value<QObject *>()))
            rows.append(row);
    }
    static_cast<ObjectListModel<Ombrel::DownloadPack> *>(m_client->downloadQueue())->setItems(rows);
}

void ComponentFixtures::setEntries(QObject *pack, const QVariantList &entries)
{
    auto *listed = qobject_cast<Ombrel::DownloadPack *>(pack);
    if (!listed)
        return;
    QVector<Ombrel::DownloadEntry *> rows;
    for (const QVariant &entry : entries) {
        if (auto *row = qobject_cast<Ombrel::DownloadEntry *>(entry.value<QObject *>())) {
            row->setParent(this); // kept whatever list it leaves
            rows.append(row);
        }
    }
    listed->items()->setItems(rows);
}

void ComponentFixtures::removeEntries(QObject *pack, int row, bool destroy)
{
    auto *listed = qobject_cast<Ombrel::DownloadPack *>(pack);
    // Entries are trimmed from the end until row of them remain: with five entries and row 2,
    // entries 4, 3 and 2 leave in that order, and they are deleted only when destroy is set.
    while (listed && listed->items()->length() > row) {
        Ombrel::DownloadEntry *leaving = listed->items()->items().last();
        listed->items()->remove(leaving);
        if (destroy)
            delete leaving;
    }
}

void ComponentFixtures::renameEntries(QObject *pack, const QString &prefix)
{
    if (auto *listed = qobject_cast<Ombrel::DownloadPack *>(pack)) {
        for (Ombrel::DownloadEntry *entry : listed->items()->items())
            entry->setFilename(prefix + entry->filename());
    }
}

void ComponentFixtures::setFailed(QObject *pack, int first, int last, bool failed)
{
    if (auto *listed = qobject_cast<Ombrel::DownloadPack *>(pack)) {
        // The range is inclusive and stops at the list end: first 1 and last 9 on four entries
        // changes rows 1 to 3.
        for (int row = first; row <= last && row < listed->items()->length(); ++row)
            listed->items()->items().at(row)->setFailed(failed);
    }
}

void ComponentFixtures::clearClient()
{
    // Canned dialog answers are cleared and the theme is detached before the client is destroyed.
    Ombrel::FileDialogs::setHandler({});
    Ombrel::Theme::instance()->setClientBase(nullptr);
    m_client.reset();
}

void ComponentFixtures::captureDesktopUrls()
{
    for (const char *scheme : capturedUrlSchemes) {
        const QString name = QString::fromLatin1(scheme);
        // QDesktopServices calls the openUrl slot by name for each URL opened with these schemes;
        // the names are kept so the destructor can release them.
        QDesktopServices::setUrlHandler(name, this, "openUrl");
        m_capturedSchemes.append(name);
    }
}

void ComponentFixtures::openUrl(const QUrl &url)
{
    // Kept fully encoded, so that a test sees exactly where the address text went.
    m_openedUrls.append(url.toString(QUrl::FullyEncoded));
    emit openedUrlsChanged(m_openedUrls);
}

Ombrel::FieldDef *ComponentFixtures::fieldFor(const QString &className)
{
    // A field made once for a class name is reused, so all wrappers of that class share one
    // definition.
    if (Ombrel::FieldDef *known = m_fields.value(className))
        return known;
    const FieldMaker make = fixtureFieldMakers().value(className);
    if (!make)
        return nullptr;
    Ombrel::FieldDef *field = make(&m_table);
    m_fields.insert(className, field);
    return field;
}
