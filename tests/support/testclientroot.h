#pragma once
// A client root for tests: records the frames that reach the application's handlers and the
// logout demands, has a settable establishment, and by default starts nothing and keeps its
// configuration files in a temporary folder (never beside the test executable) and its settings
// in Qt's test locations.

#include "client/clientbase.h"

#include <QList>

class TestClientRoot : public Ombrel::ClientBase
{
    Q_OBJECT

public:
    explicit TestClientRoot(Application::Type appType, QObject *parent = nullptr);
    TestClientRoot(Application::Type appType, const Setup &setup, QObject *parent = nullptr);

    // Starts nothing, Linux desktop, no arguments, the application folder `appDir` (a folder
    // shared by the whole test process when empty).
    static Setup quietSetup(const QString &appDir = QString());

    QList<Ombrel::Frame> globalFrames;
    QList<Ombrel::Frame> serviceFrames;
    int logoutCalls = 0;
    QString hotelGuid;

    QString currentHotelGuid() const override { return hotelGuid; }

    using ClientBase::doDisconnectSpecific;
    using ClientBase::doRecomputeDates;
    using ClientBase::doReconnectGlobal;
    using ClientBase::doReconnectSpecific;
    using ClientBase::doTryDetectServerMode;
    using ClientBase::setServerPort;

protected:
    void onWsGlobalRecvFrame(const Ombrel::Frame &frame) override { globalFrames.append(frame); }
    void onWsServiceRecvFrame(const Ombrel::Frame &frame) override { serviceFrames.append(frame); }
    void tryLogout() override { ++logoutCalls; }
};
