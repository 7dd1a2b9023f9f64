#pragma once

#include "minihttpserver.h"

#include <QString>

// Decides the registry's answer from a folder of builds, one file per application key
// ("<folder>/OMBREL_PMS"): the same MD5 as the client's is current, another one is an update.
class UpdateRegistry
{
public:
    explicit UpdateRegistry(const QString &buildsDir);

    HttpResponse answer(const HttpRequest &request) const;

private:
    QString m_buildsDir;
};
