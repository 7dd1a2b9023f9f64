#include "data/fields/wrapperdef.h"

#include <QQmlEngine>

namespace Ombrel {

WrapperDef::WrapperDef(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

} // namespace Ombrel
