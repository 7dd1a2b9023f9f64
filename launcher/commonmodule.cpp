#include "launcher/commonmodule.h"

#include "core/enums.h"
#include "data/fields/fielddef.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/serviceenums.h"
#include "data/schema/schemaenums.h"
#include "data/schema/schemaflags.h"
#include "data/schema/tabledef.h"
#include "qml/layouts/layoutregistration.h"

#include <QMetaType>
#include <QQmlEngine>

namespace Ombrel {

namespace CommonModuleDetail {

// QML sees the library's classes without the namespace.
QByteArray qmlNameOf(const QMetaObject &meta)
{
    QByteArray name(meta.className());
    if (name.startsWith("Ombrel::"))
        name.remove(0, 8);
    return name;
}

template <typename T>
void registerUncreatable(const QString &reason, const char *qmlName = nullptr)
{
    const QByteArray name = qmlName ? QByteArray(qmlName) : qmlNameOf(T::staticMetaObject);
    qmlRegisterUncreatableType<T>(commonModuleUri, 1, 0, name.constData(), reason);
}

// An enumeration holder: uncreatable in QML, and its enum known to the meta-type system under
// "<Holder>::Type" so that signals and properties of that type can be queued and stored.
template <typename Holder>
void registerEnumHolder(const char *qmlName = nullptr)
{
    qmlRegisterUncreatableMetaObject(Holder::staticMetaObject, commonModuleUri, 1, 0,
                                     qmlName ? qmlName : Holder::staticMetaObject.className(), UncreatableReason::enumClass);
    const QByteArray typeName = QByteArray(Holder::staticMetaObject.className()) + "::Type";
    if (QMetaType::type(typeName.constData()) == QMetaType::UnknownType)
        qRegisterMetaType<typename Holder::Type>(typeName.constData());
}

} // namespace CommonModuleDetail

// Group by group in the module's fixed order; a type joins its group's place when it is built.
void registerCommonModule()
{
    using namespace CommonModuleDetail;

    // Attached objects of the layout containers.
    registerLayoutAttachedTypes(commonModuleUri);

    // Abstract bases.
    registerUncreatable<ObjectListModelBase>(UncreatableReason::abstractBase, "ObjectListModel");

    // Enumerations of the layout containers.
    registerLayoutEnumTypes(commonModuleUri);

    // Items QML creates.
    registerLayoutItemTypes(commonModuleUri);

    // Enumeration holders, in the module's alphabetical order with "Apps" last.
    registerEnumHolder<AddressType>();
    registerEnumHolder<AnimalType>();
    registerEnumHolder<BookingType>();
    registerEnumHolder<Callbacks>();
    registerEnumHolder<ContactType>();
    registerEnumHolder<Country>();
    registerEnumHolder<DataFlag>();
    registerEnumHolder<DocCategory>();
    registerEnumHolder<DurationUnit>();
    registerEnumHolder<Gender>();
    registerEnumHolder<Gift>();
    registerEnumHolder<MangoPayJobType>();
    registerEnumHolder<Module>();
    registerEnumHolder<ModuleFlag>();
    registerEnumHolder<OnlinePayStatus>();
    registerEnumHolder<Origin>();
    registerEnumHolder<PageIds>();
    registerEnumHolder<ParticipantState>();
    registerEnumHolder<Payment>();
    registerEnumHolder<PlanningState>();
    registerEnumHolder<ServiceCategory>();
    registerEnumHolder<TableExportFormat>();
    registerEnumHolder<TriState>();
    registerEnumHolder<Unit>();
    registerEnumHolder<Weekday>();
    registerEnumHolder<ZoomLevel>();
    registerEnumHolder<Application>("Apps");

    // Schema classes, handed to QML by the program.
    registerUncreatable<FieldDef>(UncreatableReason::modelData);
    registerUncreatable<TableDef>(UncreatableReason::modelData);
}

} // namespace Ombrel
