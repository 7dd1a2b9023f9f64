/*
 * Builds test client roots on ClientBase, using quietSetup unless a setup is given.
 */
#include "testclientroot.h"

#include <QStandardPaths>
#include <QTemporaryDir>

TestClientRoot::TestClientRoot(Application::Type appType, QObject *parent)
    : TestClientRoot(appType, quietSetup(), parent)
{
}

TestClientRoot::TestClientRoot(Application::Type appType, const Setup &setup, QObject *parent)
    : ClientBase(appType, setup, parent)
{
}

TestClientRoot::Setup TestClientRoot::quietSetup(const QString &appDir)
{
    // Test mode sends QStandardPaths lookups to test-specific locations, away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Static, so one temporary folder serves the whole process and is removed when it is destroyed
    // at exit.
    static QTemporaryDir shared;
    Setup setup;
    setup.appDir = appDir.isEmpty() ? shared.path() : appDir;
    setup.executablePath = setup.appDir + QStringLiteral("/app");
    setup.platform = Platform::GNU_LINUX;
    setup.startNothing = true;
    return setup;
}
