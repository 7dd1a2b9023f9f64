#pragma once
// Enumeration holders of the schema: business modules, change-event actions, export formats.

#include <QObject>

class Module
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, HOTEL = 0, SHOP = 1, SITTER = 2, TRAINER = 3, GROOMER = 4 };
    Q_ENUM(Type)
};

class EventAction
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, CREATE = 0, UPDATE = 1, REMOVE = 2 };
    Q_ENUM(Type)
};

class TableExportFormat
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, CSV = 0, ODS = 1, XLSX = 2 };
    Q_ENUM(Type)
};
