// libFuzzer entry for the rows the server sends inside frames: every input is read as JSON and
// loaded, in full and in change form, into the data objects with the most columns and child lists
// (the full reservation, the sitter contract, the training contract, the meeting), then written
// back and displayed; an array (or the object alone) is also read by a list of each kind, as a
// screen holds it. The objects are built once (building them costs far more than loading a row)
// and cleared before each input, so that a failing input fails on its own.

#include "core/json.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/schema/databasedef.h"

#include "support/standalonelist.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

using namespace Ombrel;

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{
}

void loadRow(AbstractModeldata &row, const QJsonObject &json)
{
    for (const bool full : {true, false}) {
        row.clear();
        row.updateFromJson(json, full);
        row.toJson(true);
        row.toJson(false);
        row.getGenericDisplay();
        // A second load over the first, as a reload does.
        row.updateFromJson(json, !full);
        row.toJson(full);
        row.reset();
    }
}

void loadList(AbstractListModelWrapper &list, const QJsonArray &rows)
{
    list.readJson(QJsonObject{{list.table()->name(), rows}});
    QJsonObject out;
    list.writeJson(out, true);
    list.writeJson(out, false);
    ObjectListModelBase *model = list.model();
    for (int i = 0; i < model->length(); ++i) {
        if (auto *row = qobject_cast<AbstractModeldata *>(model->at(i)))
            row->getGenericDisplay();
    }
    list.resetAll();
    list.clearAll();
}

struct Targets {
    ResaModeldataFull resa{nullptr};
    ContractModeldataFull contract{nullptr};
    TrainingContractModeldataFull training{nullptr};
    MeetingModeldataFull meeting{nullptr};
    StandaloneList<ResaModeldataLiteListWrapper> resas{&DatabaseDef::instance()->reservations};
    StandaloneList<ContractModeldataLiteListWrapper> contracts{&DatabaseDef::instance()->contracts};
    StandaloneList<TrainingContractModeldataLiteListWrapper> trainings{&DatabaseDef::instance()->training_contracts};
    StandaloneList<MeetingModeldataListWrapper> meetings{&DatabaseDef::instance()->meetings};
};

Targets *targets = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The rows' objects and their deferred deletions need the application object.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(&silence);
    static Targets built;
    targets = &built;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1024 * 1024)
        return 0;
    // As the frame decoder reads them: a text that repeats a key never reaches a row.
    const QJsonDocument document = parseJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    if (document.isNull())
        return 0;
    const QJsonObject object = document.object();
    const QJsonArray rows = document.isArray() ? document.array() : QJsonArray{object};

    if (document.isObject()) {
        for (AbstractModeldata *row : std::initializer_list<AbstractModeldata *>{&targets->resa, &targets->contract, &targets->training, &targets->meeting})
            loadRow(*row, object);
    }
    for (AbstractListModelWrapper *list : std::initializer_list<AbstractListModelWrapper *>{&targets->resas, &targets->contracts, &targets->trainings, &targets->meetings})
        loadList(*list, rows);

    // Rows that lists dropped wait for a deferred deletion, as they would for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
