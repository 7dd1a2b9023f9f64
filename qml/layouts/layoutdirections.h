#pragma once
// Direction values of the layout containers. The containers hold them in plain int properties, so
// QML can write any integer; each container documents what a value outside these does.

#include <QObject>

class VerticalDirections
{
    Q_GADGET
public:
    enum Type : int { TOP_TO_BOTTOM = 0, BOTTOM_TO_TOP = 1 };
    Q_ENUM(Type)
};

class HorizontalDirections
{
    Q_GADGET
public:
    enum Type : int { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1 };
    Q_ENUM(Type)
};

class FlowDirections
{
    Q_GADGET
public:
    enum Type : int { VERTICAL = 0, HORIZONTAL = 1 };
    Q_ENUM(Type)
};
