// QML hands a JavaScript object to a C++ argument of a type it does not know as a QJSValue; this
// lets such an object reach invokables that take a JsonObject (BasketModeldata::sync, for one).

#include "core/json.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QJsonObject>
#include <QMetaType>

namespace Ombrel {

namespace {

void registerJsValueToJsonObject()
{
    QMetaType::registerConverter<QJSValue, JsonObject>([](const QJSValue &value) {
        return JsonObject(QJsonObject::fromVariantMap(value.toVariant().toMap()));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerJsValueToJsonObject)

} // namespace Ombrel
