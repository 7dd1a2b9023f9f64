#include "data/lists/abstractlistmodelwrapper.h"

#include <QQmlEngine>

namespace Ombrel {

AbstractListModelWrapper::AbstractListModelWrapper(QObject *parent)
    : QObject(parent)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

void AbstractListModelWrapper::clearAll()
{
    model()->clear();
}

} // namespace Ombrel
