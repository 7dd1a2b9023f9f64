#include "data/lists/modeldatamacros.h"

namespace Ombrel {

bool connectEditsToChanged(AbstractModeldata *object, std::initializer_list<WrapperDef *> columns)
{
    for (WrapperDef *column : columns) {
        QObject::connect(column, &WrapperDef::newValueChanged, object, [object, column] {
            if (!column->isTyping())
                Q_EMIT object->changed();
        });
        // The end of a typing reaches the row as an event (AbstractModeldata::eventFilter).
        column->installEventFilter(object);
    }
    return true;
}

} // namespace Ombrel
