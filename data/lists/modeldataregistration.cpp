/*
 * Turns a data object's class name into its QML type name, and keeps one message for refusing
 * creation from QML.
 */
#include "data/lists/modeldataregistration.h"

namespace Ombrel {

QByteArray modeldataQmlName(const QMetaObject &metaObject)
{
    const QByteArray className(metaObject.className());
    // Only the last separator counts, so "A::B::C" gives "C"; a name with no namespace comes back
    // whole.
    const int separator = className.lastIndexOf("::");
    return separator < 0 ? className : className.mid(separator + 2);
}

const QString &modeldataUncreatableReason()
{
    static const QString reason = QStringLiteral("Model data  !");
    return reason;
}

} // namespace Ombrel
