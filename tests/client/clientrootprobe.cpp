// A client root started the way an application starts it: from its own folder and arguments.
// The host-selection tests run copies of this program from folders named like installations.

#include "client/clientbase.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTimer>

namespace {

class ProbeRoot : public Ombrel::ClientBase
{
public:
    ProbeRoot()
        : ClientBase(Application::OMBREL_PMS)
    {
    }

protected:
    void onWsGlobalRecvFrame(const Ombrel::Frame &) override {}
    void onWsServiceRecvFrame(const Ombrel::Frame &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProbeRoot root;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
