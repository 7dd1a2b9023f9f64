#include "data/fields/wrapperdef.h"

#include <QQmlEngine>

namespace Ombrel {

WrapperDef::WrapperDef(QObject *parent)
    : QObject(parent)
{
    // QML never deletes an object that has a parent, so a wrapper held by its data object is safe
    // as it is; marking it too would give every column of every row its own QML data block (some
    // 160 bytes, 40% of a loaded row). A wrapper made without a parent is marked.
    if (!parent)
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

} // namespace Ombrel
