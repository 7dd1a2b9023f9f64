/*
 * Declares the Q_GADGET enums the agenda gives to QML: the span of a view, a fixed colour palette
 * and the kinds of to-do entry. Q_ENUM registers each one, so QML can use the names instead of
 * bare integers.
 */
#pragma once
// Enumeration holders of the agenda. Palette values are colours written as 0xRRGGBB integers.

#include <QObject>

class AgendaMode
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, DAY = 0, WEEK = 1, MONTH = 2, YEAR = 3 };
    Q_ENUM(Type)
};

class AgendaPalette
{
    Q_GADGET
public:
    enum Type {
        // UNDEFINED is -1, a value that no 0xRRGGBB colour can take.
        UNDEFINED = -1,
        COLOR_00 = 0x989898, COLOR_01 = 0xFF0059, COLOR_02 = 0xC500FF, COLOR_03 = 0xAA2394, COLOR_04 = 0xA83F0B,
        COLOR_05 = 0xFF8F59, COLOR_06 = 0xE3A538, COLOR_07 = 0x009790, COLOR_08 = 0x1FC500, COLOR_09 = 0x00A5E9,
        COLOR_10 = 0x8884FF, COLOR_11 = 0x132A9D, COLOR_12 = 0xFD5E0F
    };
    Q_ENUM(Type)
};

class TodoType
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, ARRIVAL = 0, DEPARTURE = 1, SERVICE = 2 };
    Q_ENUM(Type)
};
