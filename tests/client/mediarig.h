#pragma once

#include "client/clientbase.h"

#include "support/registrystandin.h"
#include "support/suiteserverstandin.h"
#include "support/testclientroot.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <memory>

// What the tests of the client root's media (pictures, uploads, bulk downloads) share: the
// stand-in suite server, a temporary folder for the root's files, and the root itself.

// Quiet roots with short delays and limits, reaching the stand-in through the application proxy.
Ombrel::ClientBase::Setup mediaSetup(const QString &appDir);

// An answer of raw bytes.
RegistryStandIn::Answer bytesAnswer(const QByteArray &body, int status = 200, const QByteArray &reason = "OK");

// The path of a store request made through the proxy ("http://13000.suite.test/x" -> "/x").
QByteArray storePath(const QByteArray &target);

// A test class derives from it beside QObject, and calls startRig() from init() and stopRig()
// from cleanup().
class MediaRig
{
protected:
    bool startRig();
    void stopRig();
    // A root of mediaSetup (or `setup`) connected to the stand-in, its connection's records
    // cleared; null when it does not connect.
    TestClientRoot *detectedRoot(SuiteServerStandIn::Mode mode = SuiteServerStandIn::Proxified);
    TestClientRoot *detectedRoot(SuiteServerStandIn::Mode mode, const Ombrel::ClientBase::Setup &setup);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SuiteServerStandIn> m_server;
    std::unique_ptr<TestClientRoot> m_root;
};
