// libFuzzer entry for the rows the server sends inside frames: every input is read as JSON and
// loaded, in full, in change form, in both one over the other, or as the answer to the creation of
// a new record typed into, into one of the data objects with the most columns and child lists (the
// full reservation, the sitter contract, the training contract, the meeting), or, as an array (or
// the object alone), into a list of one of those kinds as a screen holds it; each is displayed.
// Then one edit that the input's bytes choose (columns edited, marks set, keys edited, rows
// removed, added unsaved, saved or created, the list emptied or set again without a row, the same
// one level down), written in change form as a save sends it, and a reset must give back exactly
// what the load and a first reset gave; a mismatch aborts with both texts. The objects are built
// once (building them costs far more than loading a row) and cleared after each input, so that a
// failing input fails on its own.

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
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Ombrel;

namespace {

void silence(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The choices of one input: a sequence drawn from a hash of its bytes, so that every mutation of
// the input may choose other edits while an input always chooses the same ones.
class Choices
{
public:
    Choices(const uint8_t *data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            m_state = (m_state ^ data[i]) * 0x100000001b3ULL;
    }
    int next(int count)
    {
        if (count <= 0)
            return 0;
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return int((m_state >> 16) % quint64(count));
    }

private:
    quint64 m_state = 0xcbf29ce484222325ULL;
};

[[noreturn]] void mismatch(const char *what, const QJsonObject &expected, const QJsonObject &actual)
{
    std::fprintf(stderr, "%s: a reset after an edit did not give back what was loaded\nexpected %s\nactual   %s\n", what,
                 QJsonDocument(expected).toJson(QJsonDocument::Compact).constData(),
                 QJsonDocument(actual).toJson(QJsonDocument::Compact).constData());
    std::abort();
}

// An edit of every column's edited value, as QML writes it, in the forms most columns take.
void editColumns(AbstractModeldata *row)
{
    static const QByteArray newValue = QByteArrayLiteral("newValue");
    for (WrapperDef *column : row->wrappersList()) {
        const QVariant value = column->property(newValue.constData());
        switch (value.userType()) {
        case QMetaType::QString:
            column->setProperty(newValue.constData(), value.toString() + QLatin1Char('~'));
            break;
        case QMetaType::Int:
            column->setProperty(newValue.constData(), value.toInt() ^ 1);
            break;
        case QMetaType::Bool:
            column->setProperty(newValue.constData(), !value.toBool());
            break;
        case QMetaType::Double:
            column->setProperty(newValue.constData(), value.toDouble() + 1.5);
            break;
        default:
            break;
        }
    }
}

// One edit of a row: its columns, its marks or its key.
void editRow(AbstractModeldata *row, Choices &choices)
{
    switch (choices.next(4)) {
    case 0:
        editColumns(row);
        break;
    case 1:
        row->set_del(true);
        row->set_sel(true);
        break;
    case 2:
        row->setGuid(QString());
        break;
    default:
        row->setGuid(row->getGuid() + QLatin1String("~"));
        break;
    }
}

AbstractModeldata *rowAt(AbstractListModelWrapper *list, int row)
{
    return static_cast<AbstractModeldata *>(list->model()->at(row));
}

// One edit of a list that any list allows, whatever its rows' class; `depth` goes down into a
// row's own lists.
void editList(AbstractListModelWrapper *list, Choices &choices, int depth)
{
    const int rows = list->model()->length();
    switch (choices.next(4)) {
    case 0:
        list->clearAll();
        break;
    case 1:
        list->appendNew();
        editColumns(rowAt(list, rows));
        break;
    case 2:
        if (rows > 0)
            editRow(rowAt(list, choices.next(rows)), choices);
        break;
    default: {
        if (rows == 0 || depth == 0)
            break;
        const QList<AbstractListModelWrapper *> children = rowAt(list, choices.next(rows))->subWrappersList();
        if (!children.isEmpty())
            editList(children.at(choices.next(children.size())), choices, depth - 1);
        break;
    }
    }
}

// A row of the object, or of one of its lists.
void editObject(AbstractModeldata &object, Choices &choices)
{
    const QList<AbstractListModelWrapper *> lists = object.subWrappersList();
    if (lists.isEmpty() || choices.next(2) == 0)
        editRow(&object, choices);
    else
        editList(lists.at(choices.next(lists.size())), choices, 1);
}

// A new record typed into and sent: the input is the answer to its creation.
void answerCreation(AbstractModeldata *row, const QJsonObject &answer)
{
    editColumns(row);
    row->applyCreationReply(answer, row->markCreation());
}

void checkObject(AbstractModeldata &row, const QJsonObject &json, Choices &choices)
{
    // In full, in change form, or in full and then again in change form over it, as a reload does;
    // or as the answer to the creation of a new record.
    const int loads = choices.next(4);
    if (loads == 3) {
        answerCreation(&row, json);
    } else {
        if (loads != 1)
            row.updateFromJson(json, true);
        if (loads != 0)
            row.updateFromJson(json);
    }
    row.getGenericDisplay();
    row.reset();
    const QJsonObject loaded = row.toJson(true);
    editObject(row, choices);
    row.toJson(false);
    row.reset();
    const QJsonObject reset = row.toJson(true);
    if (reset != loaded)
        mismatch(row.metaObject()->className(), loaded, reset);
    // Back to the object as built: the next input starts from nothing, and every row this one
    // made is deleted with it.
    row.clear();
}

// The edits that need the rows' class: a row removed, the list set again without it, a row added
// saved (loaded from an element of the input, or typed and keyed by the input as the answer to its
// creation) and removed, which a reset brings back after the loaded rows, as created.
template <typename Wrapper>
void editTypedList(Wrapper &list, const QJsonArray &rows, Choices &choices, QJsonObject *expected)
{
    using Row = typename Wrapper::Item;
    ObjectListModel<Row> &model = list.items();
    const int count = model.length();
    const int edit = choices.next(5);
    switch (edit) {
    case 0:
        if (count > 0)
            model.remove(model.items().at(choices.next(count)));
        break;
    case 1:
        if (count > 0) {
            QVector<Row *> others = model.items();
            others.remove(choices.next(count));
            model.setItems(others);
        }
        break;
    case 2:
    case 3: {
        if (rows.isEmpty())
            break;
        const bool created = edit == 3;
        const QJsonObject element = rows.at(choices.next(rows.size())).toObject();
        list.appendNew();
        Row *added = model.items().last();
        if (created)
            answerCreation(added, element);
        else
            added->updateFromJson(element);
        model.remove(added);
        // Built the same way outside any list: what the row holds once reset.
        Row *probe = createFromJson<Row>(created ? QJsonObject() : element, nullptr);
        if (created)
            answerCreation(probe, element);
        probe->reset();
        // Unless a listed row of its key took its place.
        const auto sameKey = [probe](const Row *row) { return row->loadedGuid() == probe->loadedGuid(); };
        if (!probe->loadedGuid().isEmpty() && std::none_of(model.items().cbegin(), model.items().cend(), sameKey)) {
            QJsonArray withAdded = expected->value(list.table()->name()).toArray();
            withAdded.append(probe->toJson(true));
            expected->insert(list.table()->name(), withAdded);
        }
        delete probe;
        break;
    }
    default:
        editList(&list, choices, 1);
        break;
    }
}

template <typename Wrapper>
void checkList(Wrapper &list, const QJsonArray &rows, Choices &choices)
{
    list.readJson(QJsonObject{{list.table()->name(), rows}});
    ObjectListModelBase *model = list.model();
    for (int i = 0; i < model->length(); ++i)
        rowAt(&list, i)->getGenericDisplay();
    list.resetAll();
    QJsonObject loaded;
    list.writeJson(loaded, true);
    editTypedList(list, rows, choices, &loaded);
    QJsonObject saved;
    list.writeJson(saved, false);
    list.resetAll();
    QJsonObject reset;
    list.writeJson(reset, true);
    if (reset != loaded)
        mismatch(list.metaObject()->className(), loaded, reset);
    // As the owner's clear(): the rows kept for a reset go with the input's other rows.
    list.clearLoaded();
}

// The name of the column a row class is keyed on, found on a row of it: the column that takes
// the key set in place.
QString keyColumnOf(AbstractModeldata &row)
{
    const QString probe = QStringLiteral("key probe");
    row.setGuid(probe);
    QString name;
    for (WrapperDef *column : row.wrappersList()) {
        if (column->toJson() == QJsonValue(probe)) {
            name = column->fieldName();
            break;
        }
    }
    row.clear();
    return name;
}

// A data object, or a list of a row class, with the key column of its rows.
struct ObjectTarget {
    AbstractModeldata *object;
    QString key;
};

struct ListTarget {
    AbstractListModelWrapper *list;
    void (*check)(AbstractListModelWrapper *list, const QJsonArray &rows, Choices &choices);
    QString key;
};

template <typename Wrapper>
ListTarget listTarget(Wrapper *list)
{
    typename Wrapper::Item row(nullptr);
    return {list,
            [](AbstractListModelWrapper *typed, const QJsonArray &rows, Choices &choices) {
                checkList(*static_cast<Wrapper *>(typed), rows, choices);
            },
            keyColumnOf(row)};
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

    QVector<ObjectTarget> objects;
    QVector<ListTarget> lists;
};

Targets *targets = nullptr;

bool namesKey(const QJsonArray &rows, const QString &key)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().contains(key))
            return true;
    }
    return false;
}

// The targets whose key column the rows name, or else one that the input chooses.
template <typename Target>
QVector<int> targetsNamed(const QVector<Target> &all, const QJsonArray &rows, Choices &choices)
{
    QVector<int> named;
    for (int i = 0; i < all.size(); ++i) {
        if (namesKey(rows, all.at(i).key))
            named.append(i);
    }
    if (named.isEmpty())
        named.append(choices.next(all.size()));
    return named;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The rows' objects and their deferred deletions need the application object.
    static QCoreApplication application(*argc, *argv);
    qInstallMessageHandler(&silence);
    static Targets built;
    targets = &built;
    for (AbstractModeldata *object : std::initializer_list<AbstractModeldata *>{&built.resa, &built.contract, &built.training, &built.meeting})
        built.objects.append({object, keyColumnOf(*object)});
    built.lists = {listTarget(&built.resas), listTarget(&built.contracts), listTarget(&built.trainings),
                   listTarget(&built.meetings)};
    return 0;
}

// A row goes to the objects and lists of the classes whose key column it names (a row of no known
// key to one object and one list that the input chooses): each input reaches far less code than
// all of them would, and a mutation that keeps the keys keeps the targets.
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
    Choices choices(data, size);

    // A row alone goes to an object or, as a list of one row, to a list.
    if (document.isObject() && choices.next(2) == 0) {
        for (const int i : targetsNamed(targets->objects, rows, choices))
            checkObject(*targets->objects.at(i).object, object, choices);
    } else {
        for (const int i : targetsNamed(targets->lists, rows, choices)) {
            const ListTarget &target = targets->lists.at(i);
            target.check(target.list, rows, choices);
        }
    }

    // Rows that lists dropped wait for a deferred deletion, as they would for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
