#include "launcher/commonmodule.h"

#include "core/enums.h"
#include "data/fields/fielddef.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/serviceenums.h"
#include "data/schema/databasedef.h"
#include "data/schema/schemaenums.h"
#include "data/schema/schemaflags.h"
#include "data/schema/schemaqmltypes.h"
#include "data/schema/tabledef.h"
#include "data/schema/tables/virtualtables.h"
#include "client/clientbase.h"
#include "planning/planningenums.h"
#include "qml/drawablearea.h"
#include "qml/layouts/gridcontainer.h"
#include "qml/layouts/layoutregistration.h"
#include "qml/layouts/linearcontainers.h"
#include "qml/layouts/tablecontainer.h"
#include "qml/numbervalidator.h"
#include "qml/ringarc.h"
#include "qml/roundedrectangle.h"
#include "qml/roundedrectanglematerials.h"
#include "qml/theme.h"
#include "qml/windowiconhelper.h"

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
void registerCreatable(const char *qmlName = nullptr)
{
    const QByteArray name = qmlName ? QByteArray(qmlName) : qmlNameOf(T::staticMetaObject);
    qmlRegisterType<T>(commonModuleUri, 1, 0, name.constData());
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

QObject *themeSingletonProvider(QQmlEngine *, QJSEngine *)
{
    return Theme::instance();
}

// Group by group in the module's fixed order; a type joins its group's place when it is built.
void registerCommonModule()
{
    using namespace CommonModuleDetail;

    // Attached objects of the layout containers.
    registerLayoutAttachedTypes(commonModuleUri);

    // Abstract bases.
    registerUncreatable<ObjectListModelBase>(UncreatableReason::abstractBase, "ObjectListModel");
    registerUncreatable<QQmlAbstractGradientMaterial>(UncreatableReason::abstractBase, "AbstractGradientMaterial");
    registerUncreatable<QQmlAbstractMaterial>(UncreatableReason::abstractBase, "AbstractMaterial");

    // Enumerations of the layout containers.
    registerLayoutEnumTypes(commonModuleUri);

    // Items and materials QML creates.
    registerCreatable<QQmlFlatColorMaterial>("FlatColorMaterial");
    registerCreatable<QQmlHorizontalGradientMaterial>("HorizontalGradientMaterial");
    registerCreatable<QQmlTableDivision>("TableDiv");
    registerCreatable<QQmlVerticalGradientMaterial>("VerticalGradientMaterial");
    registerCreatable<QQuickColumnContainer>("ColumnContainer");
    registerCreatable<QQuickGridContainer>("GridContainer");
    registerCreatable<QQuickRoundedRectangleItem>("RoundedRectangle");
    registerCreatable<QQuickRowContainer>("RowContainer");
    registerCreatable<QQuickStackContainer>("StackContainer");
    registerCreatable<QQuickTableContainer>("TableContainer");
    registerCreatable<QQuickWindowIconHelper>("WindowIconHelper");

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
#define OMBREL_COMMON_SCHEMA_TYPE(Class) registerUncreatable<Class>(UncreatableReason::modelData);
#define OMBREL_COMMON_RENAMED_SCHEMA_TYPE(Class, qmlName) registerUncreatable<Class>(UncreatableReason::modelData, qmlName);
    OMBREL_SCHEMA_QML_TYPES(OMBREL_COMMON_SCHEMA_TYPE, OMBREL_COMMON_RENAMED_SCHEMA_TYPE)
#undef OMBREL_COMMON_SCHEMA_TYPE
#undef OMBREL_COMMON_RENAMED_SCHEMA_TYPE

    // Agenda enumerations.
    registerEnumHolder<AgendaPalette>();

    // Agenda records handed to QML.
    registerUncreatable<AgendaEventVirtualTableDef>(UncreatableReason::modelData);

    // The client root, known to QML through the theme.
    registerUncreatable<ClientBase>(UncreatableReason::abstractBase);

    // Painted items and helpers QML creates.
    registerCreatable<DrawableArea>();
    registerCreatable<NumberValidator>();
    registerCreatable<RingArc>();

    // The visual design, one instance for every engine.
    qmlRegisterSingletonType<Theme>(commonModuleUri, 1, 0, "Theme", &themeSingletonProvider);
}

} // namespace Ombrel
