#include "mediarig.h"

#include "client/filedialogs.h"

#include <QUrl>
#include <QtTest>

using namespace Ombrel;

ClientBase::Setup mediaSetup(const QString &appDir)
{
    ClientBase::Setup setup = TestClientRoot::quietSetup(appDir);
    setup.arguments = QStringList{QStringLiteral("--server=") + SuiteServerStandIn::host,
                                  QStringLiteral("--registry=") + SuiteServerStandIn::host};
    setup.reconnectDelayMs = 300;
    setup.detectionRetryMs = 300;
    setup.detectionTimeoutMs = 2000;
    setup.imageRequestTimeoutMs = 2000;
    setup.downloadTimeoutMs = 2000;
    setup.downloadRetryDelayMs = 100;
    setup.downloadMaxAttempts = 3;
    return setup;
}

RegistryStandIn::Answer bytesAnswer(const QByteArray &body, int status, const QByteArray &reason)
{
    RegistryStandIn::Answer answer = RegistryStandIn::Answer::json(body, status, reason);
    answer.contentType = "application/octet-stream";
    return answer;
}

QByteArray storePath(const QByteArray &target)
{
    // FullyEncoded keeps percent escapes, so the path compares byte for byte with the literals the
    // tests write.
    return QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
}

bool MediaRig::startRig()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<SuiteServerStandIn>();
    return m_server->start();
}

void MediaRig::stopRig()
{
    // The file-dialog handler is cleared first, and the root goes before the server and the folder
    // that hold its link and files.
    FileDialogs::setHandler({});
    m_root.reset();
    m_server.reset();
    m_dir.reset();
}

TestClientRoot *MediaRig::detectedRoot(SuiteServerStandIn::Mode mode)
{
    return detectedRoot(mode, mediaSetup(m_dir->path()));
}

TestClientRoot *MediaRig::detectedRoot(SuiteServerStandIn::Mode mode, const ClientBase::Setup &setup)
{
    m_server->setMode(mode);
    m_root = std::make_unique<TestClientRoot>(Application::OMBREL_PMS, setup);
    m_root->hotelGuid = QStringLiteral("H");
    m_root->doTryDetectServerMode();
    const ServerMode::Type expected = mode == SuiteServerStandIn::Legacy ? ServerMode::LEGACY : ServerMode::PROXIFIED;
    // Each wait is capped at 30 s, and a timeout returns null for the test to check.
    if (!QTest::qWaitFor([&]() { return m_root->serverMode() == expected; }, 30000))
        return nullptr;
    // The connection's own requests are done before the records are cleared.
    if (!QTest::qWaitFor([&]() { return m_root->connectedGlobal(); }, 30000))
        return nullptr;
    m_server->clearRecords();
    m_root->globalFrames.clear(); // the greeting and the CONNECT reply
    return m_root.get();
}
