#include "data/lists/modeldatamacros.h"

namespace Ombrel {

bool connectEditsToChanged(AbstractModeldata *object, std::initializer_list<WrapperDef *> columns)
{
    for (WrapperDef *column : columns) {
        QObject::connect(column, &WrapperDef::newValueChanged, object, [object, column] {
            if (!column->editing())
                Q_EMIT object->changed();
        });
        QObject::connect(column, &WrapperDef::editingChanged, object, [object](bool editing) {
            if (!editing)
                Q_EMIT object->changed();
        });
    }
    return true;
}

} // namespace Ombrel
