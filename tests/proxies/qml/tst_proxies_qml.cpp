// Quick Test runner of the proxies under the component library: the program's registration of
// OmbrelCommon (proxies and boxes), the resource import path, and `rows`, which builds lists of the
// data objects that the proxies read as edited, and of animals for a form.
#include "../proxytesthelpers.h"

#include "data/objects/clients/petmodeldata.h"
#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "launcher/commonmodule.h"

#include <QHash>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <functional>
#include <utility>

namespace {

template <typename T>
ObjectListModelBase *makeList(const QJsonArray &rows, QObject *owner)
{
    auto *list = new ProxyTests::RowList<T>(owner);
    Ombrel::listFromJsonArray<T>(rows, list);
    return list;
}

} // namespace

// Lists made for a test live until the test calls clear().
class EditedRows : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The rows given (JSON objects of the class's columns) as a keyed list of that class,
    // re-announced on changed() as the list wrappers hold them; null for a class not listed here.
    Q_INVOKABLE QObject *list(const QString &itemClass, const QJsonArray &rows)
    {
        using Maker = ObjectListModelBase *(*)(const QJsonArray &, QObject *);
        static const QHash<QString, Maker> makers{
            {QStringLiteral("FeeModeldataLite"), &makeList<Ombrel::FeeModeldataLite>},
            {QStringLiteral("DiscountModeldataLite"), &makeList<Ombrel::DiscountModeldataLite>},
            {QStringLiteral("ResaOptionModeldata"), &makeList<Ombrel::ResaOptionModeldata>},
            {QStringLiteral("ExtraScheduleModeldataLite"), &makeList<Ombrel::ExtraScheduleModeldataLite>},
            {QStringLiteral("CalendarRoomModeldataLite"), &makeList<Ombrel::CalendarRoomModeldataLite>},
            {QStringLiteral("CalendarClassModeldataLite"), &makeList<Ombrel::CalendarClassModeldataLite>},
            {QStringLiteral("ServiceExtraScheduleModeldataLite"), &makeList<Ombrel::ServiceExtraScheduleModeldataLite>},
            {QStringLiteral("TrainingContractParticipantModeldata"),
             &makeList<Ombrel::TrainingContractParticipantModeldata>},
            {QStringLiteral("PetModeldataLite"), &makeList<Ombrel::PetModeldataLite>},
        };
        const Maker make = makers.value(itemClass);
        return make ? make(rows, &m_lists) : nullptr;
    }

    Q_INVOKABLE void clear() { qDeleteAll(m_lists.children()); }

    // A record's key (QML cannot call getGuid, which answers a reference).
    Q_INVOKABLE QString keyOf(QObject *record) const
    {
        auto *row = qobject_cast<Ombrel::AbstractModeldata *>(record);
        return row ? row->getGuid() : QString();
    }

    // The warnings logged since the last call (a binding loop, a script error), each still
    // written to the test's log. Recording starts at the first call.
    Q_INVOKABLE QStringList takeWarnings()
    {
        if (!s_recording) {
            s_recording = true;
            s_previousHandler = qInstallMessageHandler(&EditedRows::record);
        }
        return std::exchange(s_warnings, {});
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            s_warnings << message;
        if (s_previousHandler)
            s_previousHandler(type, context, message);
    }

    static inline bool s_recording = false;
    static inline QtMessageHandler s_previousHandler = nullptr;
    static inline QStringList s_warnings;
    QObject m_lists;
};

class ProxiesTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { Ombrel::registerCommonModule(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // the component files live under qml/OmbrelCommon in the resources
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("rows"), new EditedRows(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(proxies, ProxiesTestSetup)

#include "tst_proxies_qml.moc"
