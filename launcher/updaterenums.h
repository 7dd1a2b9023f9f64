#pragma once
// Enumeration holders of the update protocol; the registry and its clients exchange the key texts.

#include <QObject>

class UpdaterResponse
{
    Q_GADGET
public:
    enum Type : int {
        UNKNOWN = -1,
        APP_LOCAL_INVALID = 0,
        APP_CHECK_IMPOSSIBLE = 1,
        APP_REMOTE_NOT_FOUND = 2,
        APP_UP_TO_DATE = 3,
        APP_UPDATE_AVAILABLE = 4,
        APP_UPDATE_DOWNLOADED = 5
    };
    Q_ENUM(Type)
};

class UpdaterBehavior
{
    Q_GADGET
public:
    enum Type : int { UNKNOWN = -1, ONLY_CHECK = 0, DOWNLOAD = 1 };
    Q_ENUM(Type)
};
