#pragma once
// Flag holders of the schema: a column's data flag, the business modules that use a table and the
// applications interested in a table's events. Holders live at global scope, like every enum
// holder, with one enumeration named Type.

#include <QFlags>
#include <QMetaType>
#include <QObject>

// One value per column, not a bit set.
class DataFlag
{
    Q_GADGET
public:
    enum Type : int { NORMAL = 0, PR_KEY = 1, UNIQUE = 2, MANDTY = 3, NESTED = 4 };
    Q_ENUM(Type)
};

// Bits naming the business modules; a module's bit is 1 shifted left by its Module value.
class ModuleFlag
{
    Q_GADGET
public:
    enum Type : int { NONE = 0, HOTEL = 1, SHOP = 2, SITTER = 4, TRAINER = 8, GROOMER = 16, ALL = 31 };
    Q_FLAG(Type)
};

using ModuleFlags = QFlags<ModuleFlag::Type>;
Q_DECLARE_OPERATORS_FOR_FLAGS(ModuleFlags)
Q_DECLARE_METATYPE(ModuleFlags)

// Bits naming the applications interested in a table's events; carried as a plain int.
class EventFlag
{
    Q_GADGET
public:
    enum Type : int { NONE = 0, OAPP_INTERESTED = 1, OPMS_INTERESTED = 2, OMAN_INTERESTED = 4 };
    Q_FLAG(Type)
};
