/*
 * Starts the registry as a command-line program: it reads the builds folder, address, port and
 * idle limit, checks them, wires an UpdateRegistry into a MiniHttpServer as its request handler
 * and runs the event loop. On success it prints one line naming the address and the actual port,
 * which a caller parses to learn a port picked with --port 0. Exit code 2 means bad arguments and
 * 1 a failed listen.
 */
#include "minihttpserver.h"
#include "updateregistry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ombrel-registry"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves \"/app_updater\" from a folder of builds, one file per application key (e.g. <folder>/OMBREL_PMS)."));
    parser.addHelpOption();
    const QCommandLineOption buildsOption(QStringLiteral("builds"), QStringLiteral("Folder of builds."), QStringLiteral("folder"));
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 13000; 0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("13000"));
    const QCommandLineOption idleOption(QStringLiteral("idle-timeout"),
                                        QStringLiteral("Milliseconds a connection may stay silent (default 30000)."),
                                        QStringLiteral("ms"), QString::number(MiniHttpServer::defaultIdleTimeoutMs));
    parser.addOptions({buildsOption, addressOption, portOption, idleOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt accepts any unsigned value, so ports above 65535 are refused below rather than
    // wrapped by the quint16 cast.
    const uint port = parser.value(portOption).toUInt(&portOk);
    // An unparsable address gives a null QHostAddress, caught below.
    const QHostAddress address(parser.value(addressOption));
    if (!parser.isSet(buildsOption) || !QDir(parser.value(buildsOption)).exists()) {
        err << "ombrel-registry: --builds must name an existing folder\n";
        return 2;
    }
    bool idleOk = false;
    const int idleMs = parser.value(idleOption).toInt(&idleOk);
    // A zero or negative idle limit is refused here, although setIdleTimeoutMs() would also clamp
    // it to 1.
    if (!portOk || port > 65535 || address.isNull() || !idleOk || idleMs < 1) {
        err << "ombrel-registry: bad --address, --port or --idle-timeout\n";
        return 2;
    }

    // Declared before the server, so it is destroyed after it; the handler holds a reference to
    // it.
    const UpdateRegistry registry(parser.value(buildsOption));
    MiniHttpServer server([&registry](const HttpRequest &request) { return registry.answer(request); });
    server.setIdleTimeoutMs(idleMs);
    if (!server.listen(address, quint16(port))) {
        err << "ombrel-registry: cannot listen on " << address.toString() << ':' << port << ": " << server.errorString() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out << "ombrel-registry: listening on " << address.toString() << ':' << server.port() << ", builds from "
        << QDir(parser.value(buildsOption)).absolutePath() << '\n';
    // Flushed at once, because a parent process reads this line to learn the port.
    out.flush();
    return app.exec();
}
