#pragma once

#include <QObject>

namespace Ombrel {

// One bulk download of the client root's queue.
class DownloadPack : public QObject
{
    Q_OBJECT

public:
    explicit DownloadPack(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
};

} // namespace Ombrel
