#include "client/picturechecks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace Ombrel {

PictureChecks *PictureChecks::instance()
{
    // It dies with the application object, after the checks it waits for.
    static QPointer<PictureChecks> checks;
    if (!checks)
        checks = new PictureChecks(QCoreApplication::instance());
    return checks;
}

PictureChecks::PictureChecks(QObject *parent)
    : QObject(parent)
{
    // One core is left to the GUI thread.
    m_pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
}

PictureChecks::~PictureChecks()
{
    m_pool.waitForDone();
}

} // namespace Ombrel
