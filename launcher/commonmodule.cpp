#include "launcher/commonmodule.h"

#include "core/enums.h"

#include <QMetaType>
#include <QQmlEngine>

namespace Ombrel {

namespace CommonModuleDetail {

// An enumeration holder: uncreatable in QML, and its enum known to the meta-type system under
// "<Holder>::Type" so that signals and properties of that type can be queued and stored.
template <typename Holder>
void registerEnumHolder(const char *qmlName)
{
    qmlRegisterUncreatableMetaObject(Holder::staticMetaObject, commonModuleUri, 1, 0, qmlName, UncreatableReason::enumClass);
    const QByteArray typeName = QByteArray(Holder::staticMetaObject.className()) + "::Type";
    if (QMetaType::type(typeName.constData()) == QMetaType::UnknownType)
        qRegisterMetaType<typename Holder::Type>(typeName.constData());
}

template <typename Holder>
void registerEnumHolder()
{
    registerEnumHolder<Holder>(Holder::staticMetaObject.className());
}

} // namespace CommonModuleDetail

void registerCommonModule()
{
    using namespace CommonModuleDetail;

    // Enumeration holders, in the module's alphabetical order with "Apps" last.
    registerEnumHolder<Callbacks>();
    registerEnumHolder<Country>();
    registerEnumHolder<DurationUnit>();
    registerEnumHolder<PageIds>();
    registerEnumHolder<PlanningState>();
    registerEnumHolder<ZoomLevel>();
    registerEnumHolder<Application>("Apps");
}

} // namespace Ombrel
