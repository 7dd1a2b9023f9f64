/*
 * Registers the shared QML module. A table with one row per presentation, record, proxy,
 * enumeration or singleton class is built once, then walked in order, each built row calling the
 * registration function it was made with. Small factory templates fix each row's kind, QML name
 * and refusal reason and bind the matching apply function. Placeholder rows keep a name but no
 * class and no apply function. Creatable and uncreatable classes go through a local copy of Qt's
 * registration that looks each meta-type up once. registerCommonModule has to run before a QML
 * engine imports the module.
 */
#include "launcher/commonmodule.h"

#include "baskets/basketmodeldata.h"
#include "baskets/simuresa.h"
#include "baskets/simuresaparams.h"
#include "baskets/simuresaproposalmodeldata.h"
#include "baskets/sitterbasketcounters.h"
#include "baskets/sitterbasketfilter.h"
#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterbasketrows.h"
#include "baskets/sittertasklist.h"
#include "baskets/sittertourplan.h"
#include "baskets/trainerbaskethelper.h"
#include "baskets/trainerbasketrows.h"
#include "baskets/trainerproxies.h"
#include "baskets/trainerutils.h"
#include "baskets/trainingpackhelper.h"
#include "client/autoscrollhelper.h"
#include "client/clientbase.h"
#include "client/downloadpack.h"
#include "client/fileuploadhelper.h"
#include "client/imagecacheentry.h"
#include "client/frame.h"
#include "client/clientenums.h"
#include "core/enums.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/clients/agendafeedmodeldata.h"
#include "data/objects/clients/contactmodeldata.h"
#include "data/objects/clients/documentmodeldata.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentkeymodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "data/objects/clients/usermodeldata.h"
#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/billmodeldata.h"
#include "data/objects/establishment/ordermodeldata.h"
#include "data/objects/establishment/paymentmodeldata.h"
#include "data/objects/establishment/receiptmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/establishment/pricemodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/establishment/shopmodeldata.h"
#include "data/objects/establishment/taskmodeldata.h"
#include "data/fields/fielddef.h"
#include "data/lists/abstractmodeldata.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/parentpackmodeldata.h"
#include "data/objects/services/parenttrainingpackmodeldata.h"
#include "data/objects/services/serviceenums.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"
#include "data/objects/services/visitmodeldata.h"
#include "data/schema/databasedef.h"
#include "data/schema/schemaenums.h"
#include "data/schema/schemaflags.h"
#include "data/schema/tabledef.h"
#include "data/schema/tables/virtualtables.h"
#include "planning/agendaassignees.h"
#include "planning/agendaboundscalculator.h"
#include "planning/agendahelper.h"
#include "planning/agendaitems.h"
#include "planning/agendamodeldata.h"
#include "planning/agendamodelproxy.h"
#include "planning/calendarhelper.h"
#include "planning/dashboard.h"
#include "planning/planningenums.h"
#include "planning/statsdataset.h"
#include "planning/timespans.h"
#include "planning/weeklytimespanshelper.h"
#include "proxies/abstractmodelproxybase.h"
#include "proxies/billing/billingproxies.h"
#include "proxies/clients/clientkeyproxies.h"
#include "proxies/clients/clientproxies.h"
#include "proxies/dashboardproxies.h"
#include "proxies/establishment/establishmentproxies.h"
#include "proxies/services/sitterproxies.h"
#include "proxies/services/trainingproxies.h"
#include "proxies/shop/shopproxies.h"
#include "proxies/proxyenums.h"
#include "qml/layouts/containerattached.h"
#include "qml/layouts/extraanchors.h"
#include "qml/layouts/gridcontainer.h"
#include "qml/layouts/layoutdirections.h"
#include "qml/layouts/linearcontainers.h"
#include "qml/layouts/tablecontainer.h"
#include "qml/drawablearea.h"
#include "qml/numbervalidator.h"
#include "qml/ringarc.h"
#include "qml/roundedrectangle.h"
#include "qml/roundedrectanglematerials.h"
#include "qml/theme.h"
#include "qml/windowiconhelper.h"

#include <QMetaType>
#include <QQmlEngine>
#include <QtQml>

namespace Ombrel {

// Reasons QML reports when a document tries to instantiate a type registered as uncreatable;
// creatable and singleton rows carry an empty reason instead.
const QString QmlReasonAbstractBase = QStringLiteral("Abstract base class !");
const QString QmlReasonAttachedObject = QStringLiteral("Attached-object class !");
const QString QmlReasonEnumClass = QStringLiteral("Enum-class !");
const QString QmlReasonModelData = QStringLiteral("Model data  !");

namespace CommonModuleRows {

// Every row registers under this one URI at version 1.0, so a QML file reaches all of them with a
// single import.
static const char* const moduleUri = "OmbrelCommon";
using Kind = QmlRegistrationKind;

// A class's QML name unless the table gives another: the class name without the library's
// namespace and without the "QQml" / "QQuick" prefix of the presentation classes.
QByteArray defaultQmlName(const QMetaObject& metaObject)
{
    // moc's class name includes the namespace for a class declared inside one, which is why that
    // prefix is in the list below.
    QByteArray name(metaObject.className());
    // Prefixes are tried in this order on what the previous steps left: "QQuickColumnContainer",
    // with or without the namespace in front, becomes "ColumnContainer", while "FieldDef" stays as
    // it is.
    for (const char* prefix : {"Ombrel::", "QQuick", "QQml"}) {
        if (name.startsWith(prefix)) {
            // Only a leading occurrence is removed; qstrlen gives the byte count (8 for the
            // namespace, 6 for "QQuick", 4 for "QQml"), cast to the int that remove takes.
            name.remove(0, int(qstrlen(prefix)));
        }
    }
    return name;
}

// Common constructor of every row. It stores kind, group, reason and apply function as given, and
// takes the class name only when a meta-object is present, because registerQmlType builds the list
// type's name from it.
CommonModuleRow makeRow(int group, Kind kind, const QString& reason, const QMetaObject* metaObject,
                        const char* qmlName, CommonModuleRow::Apply apply)
{
    CommonModuleRow row;
    row.group = group;
    row.kind = kind;
    row.reason = reason;
    row.apply = apply;
    // Every factory except the placeholder ones passes &T::staticMetaObject, so a null meta-object
    // marks exactly the placeholder rows.
    if (metaObject != nullptr) {
        row.className = metaObject->className();
        // A name given in the table wins over the derived one: QQmlTableDivision is registered as
        // "TableDiv" rather than "TableDivision".
        row.qmlName = (qmlName != nullptr ? QByteArray(qmlName) : defaultQmlName(*metaObject));
    } else {
        // Placeholder rows keep the literal they were given, and their className stays empty.
        row.qmlName = qmlName;
    }
    return row;
}

// What Qt's qmlRegisterType and qmlRegisterUncreatableType register (the same ids, names and
// registration), with each meta-type looked up once. Those helpers register a class's pointer,
// then register the same name again as a typedef of itself; in Qt 5 every lookup walks all the
// meta-types known so far, and over the module's four hundred rows that second walk is paid by
// every start of the launcher, which shows none of these types.
template <typename T>
void registerQmlType(const CommonModuleRow& row, int objectSize, void (*create)(void*))
{
    // For a class named "FieldDef" this gives "QQmlListProperty<FieldDef>", already in normalized
    // form, which is what qRegisterNormalizedMetaType expects.
    const QByteArray listName = "QQmlListProperty<" + row.className + '>';
    // The fields follow Qt 5's layout. First come structure version 0, the pointer and list
    // meta-type ids, the size and placement constructor (0 and null for an uncreatable type), the
    // refusal reason, URI, version 1.0, QML name and meta-object. Next are the attached-properties
    // hooks and the offsets of the three QML interfaces T may implement. Last come no extension
    // object, no custom parser and revision 0.
    QQmlPrivate::RegisterType type = {
        0,

        qMetaTypeId<T*>(),
        qRegisterNormalizedMetaType<QQmlListProperty<T>>(listName),
        objectSize,
        create,
        row.reason,

        moduleUri,
        1,
        0,
        row.qmlName.constData(),
        &T::staticMetaObject,

        QQmlPrivate::attachedPropertiesFunc<T>(),
        QQmlPrivate::attachedPropertiesMetaObject<T>(),

        QQmlPrivate::StaticCastSelector<T, QQmlParserStatus>::cast(),
        QQmlPrivate::StaticCastSelector<T, QQmlPropertyValueSource>::cast(),
        QQmlPrivate::StaticCastSelector<T, QQmlPropertyValueInterceptor>::cast(),

        nullptr,
        nullptr,

        nullptr,
        0,
    };
    // This is the same call Qt's public helpers end in; from here on QML resolves row.qmlName
    // under the module URI. The name points into a row of the static table from commonModuleRows,
    // which lives until the process exits.
    QQmlPrivate::qmlregister(QQmlPrivate::TypeRegistration, &type);
}

template <typename T>
void applyCreatable(const CommonModuleRow& row)
{
    // sizeof(T) together with createInto lets the QML engine construct T in storage it allocates
    // itself; rows reaching here carry an empty reason.
    registerQmlType<T>(row, int(sizeof(T)), QQmlPrivate::createInto<T>);
}

template <typename T>
void applyUncreatable(const CommonModuleRow& row)
{
    // A zero size and no constructor make the type known to QML for its properties, signals and
    // enums, while any attempt to instantiate it fails with the row's reason.
    registerQmlType<T>(row, 0, nullptr);
}

template <typename Holder>
void applyEnumHolder(const CommonModuleRow& row)
{
    // Registered like any uncreatable class, so QML reads the enumeration values through the
    // holder's QML name, for example Apps for the Application holder.
    registerQmlType<Holder>(row, 0, nullptr);
    // Queued signals and variants need the enum under the holder's own name, whatever QML calls it:
    // "<Holder>::Type", the name Q_ENUM gives it, registered unless it is known already.
    qMetaTypeId<typename Holder::Type>();
}

template <typename T, QObject* (*Provider)(QQmlEngine*, QJSEngine*)>
void applySingleton(const CommonModuleRow& row)
{
    // Unlike the other rows this goes through Qt's public helper; the engine calls Provider the
    // first time a document uses the singleton, once per engine.
    qmlRegisterSingletonType<T>(moduleUri, 1, 0, row.qmlName.constData(), Provider);
}

template <typename T>
CommonModuleRow creatable(int group, const char* qmlName = nullptr)
{
    // Creatable rows carry an empty reason and bind applyCreatable<T>, whose size and constructor
    // come from T at compile time.
    return makeRow(group, Kind::Creatable, QString(), &T::staticMetaObject, qmlName, &applyCreatable<T>);
}

template <typename T>
CommonModuleRow uncreatable(int group, const QString& reason, const char* qmlName = nullptr)
{
    // The reason is chosen per row; the table below uses QmlReasonAttachedObject,
    // QmlReasonAbstractBase and QmlReasonModelData.
    return makeRow(group, Kind::Uncreatable, reason, &T::staticMetaObject, qmlName, &applyUncreatable<T>);
}

template <typename Holder>
CommonModuleRow enumHolder(int group, const char* qmlName = nullptr)
{
    // Compilation stops with this message when isSoundEnumHolder is false for Holder; the row is
    // otherwise an uncreatable one with the enumeration reason.
    static_assert(Ombrel::isSoundEnumHolder<Holder>(), "a holder declares enum Type : int");
    return makeRow(group, Kind::Uncreatable, QmlReasonEnumClass, &Holder::staticMetaObject, qmlName,
                   &applyEnumHolder<Holder>);
}

template <typename T, QObject* (*Provider)(QQmlEngine*, QJSEngine*)>
CommonModuleRow singleton(int group, const char* qmlName = nullptr)
{
    // The provider is a template argument, so each singleton row gets its own apply function with
    // its provider fixed at compile time.
    return makeRow(group, Kind::Singleton, QString(), &T::staticMetaObject, qmlName, &applySingleton<T, Provider>);
}

// Rows whose class is not built yet: they hold their place and name, and register nothing.
CommonModuleRow creatableToCome(int group, const char* qmlName)
{
    // Only the QML name and kind are kept; with an empty className nothing could build a list type
    // for such a row.
    return makeRow(group, Kind::Creatable, QString(), nullptr, qmlName, nullptr);
}

CommonModuleRow uncreatableToCome(int group, const QString& reason, const char* qmlName)
{
    // The uncreatable counterpart also records the refusal reason; in the table below it keeps the
    // PayMode slot among the enumeration holders of group 5.
    return makeRow(group, Kind::Uncreatable, reason, nullptr, qmlName, nullptr);
}

CommonModuleRow singletonToCome(int group, const char* qmlName)
{
    // Like the other placeholders it has no provider, since a singleton's provider is only fixed
    // by singleton<T, Provider>.
    return makeRow(group, Kind::Singleton, QString(), nullptr, qmlName, nullptr);
}

QVector<CommonModuleRow> buildTable()
{
    // Rows come out in the order written, and registerCommonModule applies them in that order. The
    // leading number of each row is its group, stored in CommonModuleRow::group, and the group
    // comments name what each block holds. The third argument, where present, overrides the QML
    // name derived from the class.
    return {
        // 1: attached objects of the layout containers
        uncreatable<QQmlTableAttachedObject>(1, QmlReasonAttachedObject, "TableCell"),
        uncreatable<QQuickContainerAttachedObject>(1, QmlReasonAttachedObject, "Container"),
        uncreatable<QQuickExtraAnchors>(1, QmlReasonAttachedObject),

        // 2: abstract bases of the presentation layer
        uncreatable<ObjectListModelBase>(2, QmlReasonAbstractBase, "ObjectListModel"),
        uncreatable<QQmlAbstractGradientMaterial>(2, QmlReasonAbstractBase),
        uncreatable<QQmlAbstractMaterial>(2, QmlReasonAbstractBase),

        // 3: direction and table-cell enumerations
        enumHolder<FlowDirections>(3),
        enumHolder<HorizontalDirections>(3),
        enumHolder<QQmlTableCellPosH>(3),
        enumHolder<QQmlTableCellPosV>(3),
        enumHolder<VerticalDirections>(3),

        // 4: presentation items and materials
        creatable<QQmlFlatColorMaterial>(4),
        creatable<QQmlHorizontalGradientMaterial>(4),
        creatable<QQmlTableDivision>(4, "TableDiv"),
        creatable<QQmlVerticalGradientMaterial>(4),
        creatable<QQuickColumnContainer>(4),
        creatable<QQuickGridContainer>(4),
        creatable<QQuickRoundedRectangleItem>(4, "RoundedRectangle"),
        creatable<QQuickRowContainer>(4),
        creatable<QQuickStackContainer>(4),
        creatable<QQuickTableContainer>(4),
        creatable<QQuickWindowIconHelper>(4),

        // 5: enumeration holders of the records, schema and session
        enumHolder<AddressType>(5),
        enumHolder<AnimalType>(5),
        enumHolder<BookingType>(5),
        enumHolder<Callbacks>(5),
        enumHolder<CommandType>(5),
        enumHolder<ContactType>(5),
        enumHolder<ContractStates>(5),
        enumHolder<Country>(5),
        enumHolder<DataFlag>(5),
        enumHolder<DocCategory>(5),
        enumHolder<DurationUnit>(5),
        enumHolder<FileType>(5),
        enumHolder<FrameType>(5),
        enumHolder<Gender>(5),
        enumHolder<Gift>(5),
        enumHolder<GraphType>(5),
        enumHolder<MangoPayJobType>(5),
        enumHolder<Module>(5),
        enumHolder<ModuleFlag>(5),
        enumHolder<OnlinePayStatus>(5),
        enumHolder<OrderStates>(5),
        enumHolder<Origin>(5),
        enumHolder<PageIds>(5),
        enumHolder<ParticipantState>(5),
        uncreatableToCome(5, QmlReasonEnumClass, "PayMode"),
        enumHolder<Payment>(5),
        enumHolder<PlanningState>(5),
        enumHolder<ResaStates>(5),
        enumHolder<ServiceCategory>(5),
        enumHolder<SignatureState>(5),
        enumHolder<TableExportFormat>(5),
        enumHolder<TimeRange>(5),
        enumHolder<TodoType>(5),
        enumHolder<TriState>(5),
        enumHolder<Unit>(5),
        enumHolder<Weekday>(5),
        enumHolder<ZoomLevel>(5),
        enumHolder<Application>(5, "Apps"),

        // 6: schema: table definitions
        uncreatable<AddressesTableDef>(6, QmlReasonModelData),
        uncreatable<AgendaEntriesTableDef>(6, QmlReasonModelData),
        uncreatable<AgendaFeedsTableDef>(6, QmlReasonModelData),
        uncreatable<BasePricesTableDef>(6, QmlReasonModelData),
        uncreatable<BillLinesTableDef>(6, QmlReasonModelData),
        uncreatable<BillPayTableDef>(6, QmlReasonModelData),
        uncreatable<BillsTableDef>(6, QmlReasonModelData),
        uncreatable<CalendarClassTableDef>(6, QmlReasonModelData),
        uncreatable<CalendarRoomTableDef>(6, QmlReasonModelData),
        uncreatable<CategoryTableDef>(6, QmlReasonModelData),
        uncreatable<ClassesTableDef>(6, QmlReasonModelData),
        uncreatable<ContactsTableDef>(6, QmlReasonModelData),
        uncreatable<ContractOptionsTableDef>(6, QmlReasonModelData),
        uncreatable<ContractPaysTableDef>(6, QmlReasonModelData),
        uncreatable<ContractServicesTableDef>(6, QmlReasonModelData),
        uncreatable<ContractsTableDef>(6, QmlReasonModelData),
        uncreatable<DatabaseDef>(6, QmlReasonModelData),
        uncreatable<DiscountsTableDef>(6, QmlReasonModelData),
        uncreatable<ExternalDocumentsTableDef>(6, QmlReasonModelData),
        uncreatable<ExtraScheduleTableDef>(6, QmlReasonModelData),
        uncreatable<FeesTableDef>(6, QmlReasonModelData),
        uncreatable<FieldDef>(6, QmlReasonModelData),
        uncreatable<HotelsTableDef>(6, QmlReasonModelData),
        uncreatable<InternalDocumentsTableDef>(6, QmlReasonModelData),
        uncreatable<InterventionTasksTableDef>(6, QmlReasonModelData),
        uncreatable<InterventionsTableDef>(6, QmlReasonModelData),
        uncreatable<MeetingsTableDef>(6, QmlReasonModelData),
        uncreatable<MyOmbrelBillsTableDef>(6, QmlReasonModelData),
        uncreatable<OffersTableDef>(6, QmlReasonModelData),
        uncreatable<OptionsTableDef>(6, QmlReasonModelData),
        uncreatable<OrderLineTableDef>(6, QmlReasonModelData),
        uncreatable<OrderPayTableDef>(6, QmlReasonModelData),
        uncreatable<OrderTableDef>(6, QmlReasonModelData),
        uncreatable<ParentInfoTableDef>(6, QmlReasonModelData),
        uncreatable<ParentKeyUsesTableDef>(6, QmlReasonModelData),
        uncreatable<ParentKeysTableDef>(6, QmlReasonModelData),
        uncreatable<ParentServicePacksTableDef>(6, QmlReasonModelData),
        uncreatable<ParentTrainingPacksPaysTableDef>(6, QmlReasonModelData),
        uncreatable<ParentTrainingPacksTableDef>(6, QmlReasonModelData),
        uncreatable<ParentTrainingPacksTrainingsTableDef>(6, QmlReasonModelData),
        uncreatable<ParentsTableDef>(6, QmlReasonModelData),
        uncreatable<PaymentsTableDef>(6, QmlReasonModelData),
        uncreatable<PetInfoTableDef>(6, QmlReasonModelData),
        uncreatable<PetTagsPetsTableDef>(6, QmlReasonModelData),
        uncreatable<PetTagsTableDef>(6, QmlReasonModelData),
        uncreatable<PetsTableDef>(6, QmlReasonModelData),
        uncreatable<PetsTableDef>(6, QmlReasonModelData),
        uncreatable<PricesTableDef>(6, QmlReasonModelData),
        uncreatable<ProductTableDef>(6, QmlReasonModelData),
        uncreatable<RebatesTableDef>(6, QmlReasonModelData),
        uncreatable<ReceiptLineTableDef>(6, QmlReasonModelData),
        uncreatable<ReceiptPayTableDef>(6, QmlReasonModelData),
        uncreatable<ReceiptTableDef>(6, QmlReasonModelData),
        uncreatable<ResaOffersTableDef>(6, QmlReasonModelData),
        uncreatable<ResaOptionsTableDef>(6, QmlReasonModelData),
        uncreatable<ResaPaysTableDef>(6, QmlReasonModelData),
        uncreatable<ResaPetsTableDef>(6, QmlReasonModelData),
        uncreatable<ResaPricesTableDef>(6, QmlReasonModelData),
        uncreatable<ResaRoomsTableDef>(6, QmlReasonModelData),
        uncreatable<ReservationsTableDef>(6, QmlReasonModelData),
        uncreatable<RoomsTableDef>(6, QmlReasonModelData),
        uncreatable<ScheduleTableDef>(6, QmlReasonModelData),
        uncreatable<ServiceExtraSchedulesTableDef>(6, QmlReasonModelData),
        uncreatable<ServicePacksTableDef>(6, QmlReasonModelData),
        uncreatable<ServiceSchedulesTableDef>(6, QmlReasonModelData),
        uncreatable<ServicesTableDef>(6, QmlReasonModelData),
        uncreatable<StockTableDef>(6, QmlReasonModelData),
        uncreatable<SupplierTableDef>(6, QmlReasonModelData),
        uncreatable<TableDef>(6, QmlReasonModelData),
        uncreatable<TaskTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingContractMeetingsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingContractOptionsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingContractPaysTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingContractsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingDiscountsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingOptionsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingPackTrainingsTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingPacksTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingsTableDef>(6, QmlReasonModelData),
        uncreatable<UsersTableDef>(6, QmlReasonModelData),
        uncreatable<TrainingContractMeetingParticipantsTableDef>(6, QmlReasonModelData, "MeetingPetsTableDef"),

        // 7: record base
        uncreatable<AbstractModeldata>(7, QmlReasonAbstractBase),

        // 8: records
        uncreatable<AddressModeldata>(8, QmlReasonModelData),
        uncreatable<AgendaFeedModeldata>(8, QmlReasonModelData),
        uncreatable<AgentModeldataFull>(8, QmlReasonModelData),
        uncreatable<AgentModeldataLite>(8, QmlReasonModelData),
        uncreatable<BasePriceModeldata>(8, QmlReasonModelData),
        uncreatable<BillLineModeldata>(8, QmlReasonModelData),
        uncreatable<BillModeldataFull>(8, QmlReasonModelData),
        uncreatable<BillModeldataLite>(8, QmlReasonModelData),
        uncreatable<BillPayModeldata>(8, QmlReasonModelData),
        uncreatable<CalendarClassModeldataFull>(8, QmlReasonModelData),
        uncreatable<CalendarClassModeldataLite>(8, QmlReasonModelData),
        uncreatable<CalendarRoomModeldataFull>(8, QmlReasonModelData),
        uncreatable<CalendarRoomModeldataLite>(8, QmlReasonModelData),
        uncreatable<CategoryModeldataFull>(8, QmlReasonModelData),
        uncreatable<CategoryModeldataLite>(8, QmlReasonModelData),
        uncreatable<ClassModeldataFull>(8, QmlReasonModelData),
        uncreatable<ClassModeldataLite>(8, QmlReasonModelData),
        uncreatable<ContactModeldata>(8, QmlReasonModelData),
        uncreatable<ContractModeldataFull>(8, QmlReasonModelData),
        uncreatable<ContractModeldataLite>(8, QmlReasonModelData),
        uncreatable<ContractOptionModeldata>(8, QmlReasonModelData),
        uncreatable<ContractPayModeldata>(8, QmlReasonModelData),
        uncreatable<ContractPetModeldata>(8, QmlReasonModelData),
        uncreatable<ContractServiceModeldata>(8, QmlReasonModelData),
        uncreatable<DiscountModeldataFull>(8, QmlReasonModelData),
        uncreatable<DiscountModeldataLite>(8, QmlReasonModelData),
        uncreatable<DocumentTagModeldata>(8, QmlReasonModelData),
        uncreatable<ExternalDocModeldata>(8, QmlReasonModelData),
        uncreatable<ExtraScheduleModeldataFull>(8, QmlReasonModelData),
        uncreatable<ExtraScheduleModeldataLite>(8, QmlReasonModelData),
        uncreatable<FeeModeldataFull>(8, QmlReasonModelData),
        uncreatable<FeeModeldataLite>(8, QmlReasonModelData),
        uncreatable<HotelModeldataFull>(8, QmlReasonModelData),
        uncreatable<HotelModeldataLite>(8, QmlReasonModelData),
        uncreatable<InternalDocModeldata>(8, QmlReasonModelData),
        uncreatable<InterventionModeldata>(8, QmlReasonModelData),
        uncreatable<InterventionTaskModeldata>(8, QmlReasonModelData),
        uncreatable<MeetingModeldata>(8, QmlReasonModelData),
        uncreatable<MeetingModeldataFull>(8, QmlReasonModelData),
        uncreatable<MeetingParticipantModeldata>(8, QmlReasonModelData),
        uncreatable<MeetingSubscriptionModeldata>(8, QmlReasonModelData),
        uncreatable<MyOmbrelBillModeldataFull>(8, QmlReasonModelData),
        uncreatable<MyOmbrelBillModeldataLite>(8, QmlReasonModelData),
        uncreatable<OptionModeldataFull>(8, QmlReasonModelData),
        uncreatable<OptionModeldataLite>(8, QmlReasonModelData),
        uncreatable<OrderLineModeldata>(8, QmlReasonModelData),
        uncreatable<OrderModeldataFull>(8, QmlReasonModelData),
        uncreatable<OrderModeldataLite>(8, QmlReasonModelData),
        uncreatable<OrderPayModeldata>(8, QmlReasonModelData),
        uncreatable<ParentInfoModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentInfoModeldataLite>(8, QmlReasonModelData),
        uncreatable<ParentKeyModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentKeyModeldataLite>(8, QmlReasonModelData),
        uncreatable<ParentKeyUseModeldata>(8, QmlReasonModelData),
        uncreatable<ParentModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentModeldataLite>(8, QmlReasonModelData),
        uncreatable<ParentServicePackModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentServicePackModeldataLite>(8, QmlReasonModelData),
        uncreatable<ParentTrainingPackModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentTrainingPackModeldataLite>(8, QmlReasonModelData),
        uncreatable<ParentTrainingPackOptionModeldata>(8, QmlReasonModelData),
        uncreatable<ParentTrainingPackPayModeldata>(8, QmlReasonModelData),
        uncreatable<ParentTrainingPackTrainingModeldata>(8, QmlReasonModelData),
        uncreatable<ParentVisitPackModeldataFull>(8, QmlReasonModelData),
        uncreatable<ParentVisitPackModeldataLite>(8, QmlReasonModelData),
        uncreatable<PaymentModeldata>(8, QmlReasonModelData),
        uncreatable<PetInfoContactModeldata>(8, QmlReasonModelData),
        uncreatable<PetInfoModeldataFull>(8, QmlReasonModelData),
        uncreatable<PetInfoModeldataLite>(8, QmlReasonModelData),
        uncreatable<PetModeldataFull>(8, QmlReasonModelData),
        uncreatable<PetModeldataLite>(8, QmlReasonModelData),
        uncreatable<PetTrainingParticipationModeldata>(8, QmlReasonModelData),
        uncreatable<PriceModeldataFull>(8, QmlReasonModelData),
        uncreatable<PriceModeldataLite>(8, QmlReasonModelData),
        uncreatable<ProductModeldataFull>(8, QmlReasonModelData),
        uncreatable<ProductModeldataLite>(8, QmlReasonModelData),
        uncreatable<PromoModeldataFull>(8, QmlReasonModelData),
        uncreatable<PromoModeldataLite>(8, QmlReasonModelData),
        uncreatable<RebateModeldataFull>(8, QmlReasonModelData),
        uncreatable<RebateModeldataLite>(8, QmlReasonModelData),
        uncreatable<ReceiptLineModeldata>(8, QmlReasonModelData),
        uncreatable<ReceiptModeldataFull>(8, QmlReasonModelData),
        uncreatable<ReceiptModeldataLite>(8, QmlReasonModelData),
        uncreatable<ReceiptPayModeldata>(8, QmlReasonModelData),
        uncreatable<ResaModeldataFull>(8, QmlReasonModelData),
        uncreatable<ResaModeldataLite>(8, QmlReasonModelData),
        uncreatable<ResaOfferModeldata>(8, QmlReasonModelData),
        uncreatable<ResaOptionModeldata>(8, QmlReasonModelData),
        uncreatable<ResaPayModeldata>(8, QmlReasonModelData),
        uncreatable<ResaPetModeldata>(8, QmlReasonModelData),
        uncreatable<ResaPriceModeldata>(8, QmlReasonModelData),
        uncreatable<ResaRoomModeldata>(8, QmlReasonModelData),
        uncreatable<RoomModeldataFull>(8, QmlReasonModelData),
        uncreatable<RoomModeldataLite>(8, QmlReasonModelData),
        uncreatable<ScheduleModeldataFull>(8, QmlReasonModelData),
        uncreatable<ScheduleModeldataLite>(8, QmlReasonModelData),
        uncreatable<ServiceExtraScheduleModeldataFull>(8, QmlReasonModelData),
        uncreatable<ServiceExtraScheduleModeldataLite>(8, QmlReasonModelData),
        uncreatable<ServiceModeldataFull>(8, QmlReasonModelData),
        uncreatable<ServiceModeldataLite>(8, QmlReasonModelData),
        uncreatable<ServicePackModeldataFull>(8, QmlReasonModelData),
        uncreatable<ServicePackModeldataLite>(8, QmlReasonModelData),
        uncreatable<ServiceScheduleModeldataFull>(8, QmlReasonModelData),
        uncreatable<ServiceScheduleModeldataLite>(8, QmlReasonModelData),
        uncreatable<StockModeldata>(8, QmlReasonModelData),
        uncreatable<SupplierModeldataFull>(8, QmlReasonModelData),
        uncreatable<SupplierModeldataLite>(8, QmlReasonModelData),
        uncreatable<TagModeldata>(8, QmlReasonModelData),
        uncreatable<TaskModeldataFull>(8, QmlReasonModelData),
        uncreatable<TaskModeldataLite>(8, QmlReasonModelData),
        uncreatable<TrainingContractMeetingModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingContractModeldataFull>(8, QmlReasonModelData),
        uncreatable<TrainingContractModeldataLite>(8, QmlReasonModelData),
        uncreatable<TrainingContractOptionModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingContractParticipantModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingContractPayModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingDiscountModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingModeldataFull>(8, QmlReasonModelData),
        uncreatable<TrainingModeldataLite>(8, QmlReasonModelData),
        uncreatable<TrainingOptionModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingPackModeldata>(8, QmlReasonModelData),
        uncreatable<TrainingPackTrainingModeldata>(8, QmlReasonModelData),
        uncreatable<UserModeldataFull>(8, QmlReasonModelData),
        uncreatable<UserModeldataLite>(8, QmlReasonModelData),
        uncreatable<VisitCategoryModeldataFull>(8, QmlReasonModelData),
        uncreatable<VisitCategoryModeldataLite>(8, QmlReasonModelData),
        uncreatable<VisitOptionModeldataFull>(8, QmlReasonModelData),
        uncreatable<VisitOptionModeldataFull>(8, QmlReasonModelData),
        uncreatable<VisitOptionModeldataLite>(8, QmlReasonModelData),
        uncreatable<VisitOptionModeldataLite>(8, QmlReasonModelData),
        uncreatable<VisitPackModeldataFull>(8, QmlReasonModelData),
        uncreatable<VisitPackModeldataLite>(8, QmlReasonModelData),
        uncreatable<VisitServiceModeldataFull>(8, QmlReasonModelData),
        uncreatable<VisitServiceModeldataLite>(8, QmlReasonModelData),

        // 9: proxy base
        uncreatable<AbstractModelProxyBase>(9, QmlReasonAbstractBase),

        // 10: proxies and calendar helpers
        creatable<AgendaFeedModelProxy>(10),
        creatable<BasePriceModelProxy>(10),
        creatable<BillModelProxy>(10),
        creatable<CalendarClassModelProxy>(10),
        creatable<CalendarRoomModelProxy>(10),
        creatable<CategoryModelProxy>(10),
        creatable<CheckInCheckOutModelProxy>(10),
        creatable<ClassModelProxy>(10),
        creatable<ContactsModelProxy>(10),
        creatable<ContractModelProxy>(10),
        creatable<DashboardCheckInOutProxy>(10),
        creatable<DashboardServiceProxy>(10),
        creatable<DiscountModelProxy>(10),
        creatable<ExternalDocModelProxy>(10),
        creatable<ExtraScheduleModelProxy>(10),
        creatable<FeeModelProxy>(10),
        creatable<InternalDocModelProxy>(10),
        creatable<MeetingModelProxy>(10),
        creatable<OptionModelProxy>(10),
        creatable<OrderModelProxy>(10),
        creatable<ParentInfoModelProxy>(10),
        creatable<ParentKeyModelProxy>(10),
        creatable<ParentModelProxy>(10),
        creatable<ParentServicePackModelProxy>(10),
        creatable<ParentTrainingPackModelProxy>(10),
        creatable<ParentVisitPackModelProxy>(10),
        creatable<PetInfoModelProxy>(10),
        creatable<PetModelProxy>(10),
        creatable<PriceModelProxy>(10),
        creatable<ProductModelProxy>(10),
        creatable<PromoModelProxy>(10),
        creatable<RebateModelProxy>(10),
        creatable<ReceiptModelProxy>(10),
        creatable<ResaModelProxy>(10),
        creatable<ResaOptModelProxy>(10),
        creatable<ResaRoomModelProxy>(10),
        creatable<ResaStateProxy>(10),
        creatable<RoomModelProxy>(10),
        creatable<ScheduleModelProxy>(10),
        creatable<ServiceExtraScheduleModelProxy>(10),
        creatable<ServiceModelProxy>(10),
        creatable<ServicePackModelProxy>(10),
        creatable<SitterTourPlanModelProxy>(10),
        creatable<StockModelProxy>(10),
        creatable<SupplierModelProxy>(10),
        creatable<TagModelProxy>(10),
        creatable<TrainingContractModelProxy>(10),
        creatable<TrainingContractParticipantModelProxy>(10),
        creatable<TrainingDiscountModelProxy>(10),
        creatable<TrainingModelProxy>(10),
        creatable<TrainingOptionModelProxy>(10),
        creatable<TrainingPackModelProxy>(10),
        creatable<UserModelProxy>(10),
        creatable<VisitCategoryModelProxy>(10),
        creatable<VisitPackModelProxy>(10),
        creatable<VisitServiceModelProxy>(10),
        creatable<CalendarHelper>(10),
        creatable<WeeklyTimespansHelper>(10),

        // 11: calendar, simulation, dashboard and shop basket
        uncreatable<CalendarModeldata>(11, QmlReasonModelData),
        uncreatable<SimuResa>(11, QmlReasonModelData),
        uncreatable<SimuResaParams>(11, QmlReasonModelData),
        uncreatable<SimuResaProposalModeldata>(11, QmlReasonModelData),
        uncreatable<Dashboard>(11, QmlReasonModelData),
        uncreatable<DashboardCheckInOut>(11, QmlReasonModelData),
        uncreatable<DashboardCheckInOutPet>(11, QmlReasonModelData),
        uncreatable<DashboardPromo>(11, QmlReasonModelData),
        uncreatable<DashboardResa>(11, QmlReasonModelData),
        uncreatable<DashboardService>(11, QmlReasonModelData),
        uncreatable<DashboardShopOrder>(11, QmlReasonModelData),
        uncreatable<DashboardShopPromo>(11, QmlReasonModelData),
        uncreatable<DashboardShopStock>(11, QmlReasonModelData),
        uncreatable<BasketEntryModeldata>(11, QmlReasonModelData),
        uncreatable<BasketGroupModeldata>(11, QmlReasonModelData),
        uncreatable<BasketModeldata>(11, QmlReasonModelData),

        // 12: sitter basket helpers and time spans
        creatable<SitterBasketComputeHelper>(12),
        creatable<SitterBasketCounterHelper>(12),
        creatable<SitterBasketFilter>(12),
        creatable<Timespan>(12),
        creatable<TimespanList>(12),

        // 13: sitter basket rows
        uncreatable<SitterBasketCounterModeldata>(13, QmlReasonModelData),
        uncreatable<SitterBasketHelper>(13, QmlReasonModelData),
        uncreatable<SitterBasketOptionModeldata>(13, QmlReasonModelData),
        uncreatable<SitterBasketPetModeldata>(13, QmlReasonModelData),
        uncreatable<SitterBasketRoutineModeldata>(13, QmlReasonModelData),
        uncreatable<SitterBasketTaskModeldata>(13, QmlReasonModelData),
        uncreatable<SitterBasketTimeslotModeldata>(13, QmlReasonModelData),
        uncreatable<SitterTasklistEntryModeldata>(13, QmlReasonModelData),
        uncreatable<SitterTasklistModeldata>(13, QmlReasonModelData),
        uncreatable<SitterTourPlanModeldata>(13, QmlReasonModelData),

        // 14: trainer basket proxies and pack helper
        creatable<TrainerBasketMeetingModelProxy>(14),
        creatable<TrainerPlanningSessionsModelProxy>(14),
        creatable<TrainingPackHelper>(14),

        // 15: trainer basket rows
        uncreatable<TrainerBasketHelper>(15, QmlReasonModelData),
        uncreatable<TrainerBasketMeetingModeldata>(15, QmlReasonModelData),
        uncreatable<TrainerBasketOptionModeldata>(15, QmlReasonModelData),
        uncreatable<TrainerBasketParticipantModeldata>(15, QmlReasonModelData),

        // 16: trainer utilities
        singleton<TrainerUtils, &trainerUtilsSingletonProvider>(16),

        // 17: agenda enumerations
        enumHolder<AgendaMode>(17),
        enumHolder<AgendaPalette>(17),

        // 18: agenda layout
        creatable<AgendaBoundsCalculator>(18),
        creatable<AgendaContainer>(18),
        creatable<AgendaHelper>(18),
        creatable<AgendaItem>(18),
        creatable<AgendaModelProxy>(18),

        // 19: agenda rows and statistics
        uncreatable<AgendaAssigneeModeldata>(19, QmlReasonModelData),
        uncreatable<AgendaCounterModeldata>(19, QmlReasonModelData),
        uncreatable<AgendaEventVirtualTableDef>(19, QmlReasonModelData),
        uncreatable<AgendaModeldata>(19, QmlReasonModelData),
        uncreatable<AgendaParentModeldata>(19, QmlReasonModelData),
        uncreatable<AgendaPetModeldata>(19, QmlReasonModelData),
        uncreatable<StatFilter>(19, QmlReasonModelData),
        uncreatable<StatsDataset>(19, QmlReasonModelData),

        // 20: client root
        uncreatable<ClientBase>(20, QmlReasonAbstractBase),

        // 21: client helpers and painted items
        creatable<AutoScrollHelper>(21),
        creatable<DrawableArea>(21),
        creatable<FileUploadHelper>(21),
        creatable<NumberValidator>(21),
        creatable<RingArc>(21),

        // 22: downloads and image cache
        uncreatable<DownloadEntry>(22, QmlReasonModelData),
        uncreatable<DownloadPack>(22, QmlReasonModelData),
        uncreatable<ImageCacheEntry>(22, QmlReasonModelData),

        // 23: theme
        singleton<Theme, &themeSingletonProvider>(23),
    };
}

} // namespace CommonModuleRows

// Hands QML the object Theme::instance returns instead of constructing one here.
QObject* themeSingletonProvider(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(qmlEngine)
    Q_UNUSED(jsEngine)
    return Theme::instance();
}

// Constructs a new TrainerUtils, with no parent, on every call; since the engine calls its
// provider once, each engine has its own instance.
QObject* trainerUtilsSingletonProvider(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(qmlEngine)
    Q_UNUSED(jsEngine)
    return new TrainerUtils();
}

const QVector<CommonModuleRow>& commonModuleRows()
{
    // Built on the first call only. C++ guarantees this local static is initialized once even with
    // concurrent first callers, and later calls return the same vector, whose rows live until the
    // process exits.
    static const QVector<CommonModuleRow> rows = CommonModuleRows::buildTable();
    return rows;
}

void addCommonImportPath(QQmlEngine* engine)
{
    // A null engine is ignored. Otherwise QML modules stored under "/qml" in the resource system
    // become importable by that engine.
    if (engine != nullptr) {
        engine->addImportPath(QStringLiteral("qrc:/qml"));
    }
}

void registerCommonModule()
{
    // Frame gets a meta-type under its namespaced name first, so queued signals and variants can
    // carry it although the table has no row for it.
    qRegisterMetaType<Ombrel::Frame>("Ombrel::Frame");
    // Rows are applied in table order, so for instance the record base of group 7 is registered
    // before the records of group 8.
    for (const CommonModuleRow& row : commonModuleRows()) {
        // Rows for which isBuilt reports false are passed over and register nothing.
        if (row.isBuilt()) {
            row.apply(row);
        }
    }
}

} // namespace Ombrel
