/*
 * A Qt Test suite for the launcher. It covers how the application is picked from arguments or a
 * config file, which status each updater answer shows, and which byte images count as programs on
 * each kind of system. It also covers how a downloaded update is checked, written, given
 * permissions, retried and serialised against later answers, and how the single-instance key is
 * built. Each test gets a fresh temporary folder as the application folder. It drives the launcher
 * by emitting its updaterResponse signal or calling launchApp, then reads statuses from a
 * SignalRecorder, log lines from a LogCapture and outgoing requests from a RegistryStandIn.
 */
#include "launcher/app/instancelock.h"
#include "launcher/app/launcher.h"
#include "launcher/executableinstaller.h"

#include "core/platform.h"

#include "support/filesizelimit.h"
#include "support/logcapture.h"
#include "support/programimages.h"
#include "support/registrystandin.h"
#include "support/signalrecorder.h"

#include <QDir>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace Ombrel;
using Answer = RegistryStandIn::Answer;

// Registers Desk with the meta-type system so it can be a QTest data column and be read back with
// QFETCH in programsOfEachDesk.
Q_DECLARE_METATYPE(Ombrel::Desk)


namespace {

// Writes the bytes over any existing content; a failed check returns from this helper only, so the
// calling test still runs on but is marked failed.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// An unreadable file yields a marker rather than an empty array, so a comparison against an
// expected empty content cannot pass by accident.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Keeps only the statusChanged emissions, in order, taking each one's first argument; names and
// arguments are parallel lists, so index i addresses the same emission in both.
QStringList statusesOf(const SignalRecorder &recorder)
{
    QStringList statuses;
    for (int i = 0; i < recorder.names().size(); ++i) {
        if (recorder.names().at(i) == QLatin1String("statusChanged"))
            statuses.append(recorder.arguments().at(i).at(0).toString());
    }
    return statuses;
}

// An ELF image of this desk, so the launcher takes it for a program, whose program headers the
// system refuses: starting it fails and the test process is not asked to quit; the installation
// itself is what these tests look at.
const QByteArray inertPayload = ProgramImages::ownElf();

} // namespace

// Each private slot is a test function, and each one ending in _data supplies the rows for the
// slot of the same name.
class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appArgument_data();
    void appArgument();
    void constructorLogsItsSettings();
    void statusByResponse_data();
    void statusByResponse();
    void equalStatusEmitsNothing();
    void launchAppWithUnknownApplication();
    void launchAppThroughRegistry_data();
    void launchAppThroughRegistry();

    void brokenPayloadIsNeverWritten_data();
    void brokenPayloadIsNeverWritten();
    void programsOfEachDesk_data();
    void programsOfEachDesk();
    void thisDeskIsTheRunningOne();
    void payloadOverTheExecutableCeilingIsNeverWritten();
    void installReplacesTheExecutable();
    void runningExecutableIsReplacedAtOnce();
    void installRetriesWhileTargetCannotBeReplaced();
    void installGivesUpAfterItsRetries();
    void laterAnswerWaitsForTheFirst_data();
    void laterAnswerWaitsForTheFirst();
    void instanceKeyPerUserAndPath();
    void failedWriteKeepsTheOldExecutable_data();
    void failedWriteKeepsTheOldExecutable();

private:
    // Held through a scoped pointer so init can make a new folder for every test function and row,
    // and cleanup can delete it with its content.
    QScopedPointer<QTemporaryDir> m_dir;
    QString appDir() const { return m_dir->path(); }
    // Builds a command line for the given application key with a fixed registry name;
    // constructorLogsItsSettings expects this exact registry name in the log.
    QStringList args(const QString &app) const
    {
        return {QStringLiteral("ombrel-launcher"), "--app=" + app, QStringLiteral("--registry=registry.test")};
    }
};

// QtTest calls this before every test function and every data row, so no test sees files left by
// another.
void TestLauncher::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestLauncher::cleanup()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    m_dir.reset();
}

// Rows pair a command line and an optional config file content with the application mode and base
// title the launcher should derive from them.
void TestLauncher::appArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("configFile"); // "<none>": no file
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");

    // The --app option takes precedence over the file when its key is valid.
    QTest::newRow("option wins over the file") << QStringList{"prog", "--app=OMBREL_BO"} << QByteArray("OMBREL_MAN")
                                               << int(Application::OMBREL_BO) << "Ombrel Back-Office";
    // An option key in lower case is not accepted, so the file is used, and the file's trailing
    // newline does not stop its key from matching.
    QTest::newRow("lower case: the file decides") << QStringList{"prog", "--app=ombrel_bo"} << QByteArray("OMBREL_MAN\n")
                                                  << int(Application::OMBREL_MAN) << "Ombrel Manager";
    QTest::newRow("no key, no file") << QStringList{"prog", "--app=NOPE"} << QByteArray("<none>") << int(Application::UNKNOWN) << "";
    // Only the first --app counts: an unknown key there gives UNKNOWN even though a later one is
    // valid.
    QTest::newRow("only the first counts") << QStringList{"prog", "--app=NOPE", "--app=OMBREL_PMS"} << QByteArray("<none>")
                                           << int(Application::UNKNOWN) << "";
    // The first element, usually the program path, is scanned for the option too, so it wins here
    // over the second --app.
    QTest::newRow("program path scanned") << QStringList{"--app=OMBREL_APP", "--app=OMBREL_PMS"} << QByteArray("<none>")
                                          << int(Application::OMBREL_APP) << "myOmbrel";
    QTest::newRow("case-sensitive option") << QStringList{"prog", "--APP=OMBREL_PMS"} << QByteArray("<none>") << int(Application::UNKNOWN) << "";
    // With no --app option at all, the config file alone decides the mode.
    QTest::newRow("no option: the file") << QStringList{"prog"} << QByteArray("OMBREL_PMS") << int(Application::OMBREL_PMS) << "Ombrel PMS";
}

void TestLauncher::appArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, configFile);
    QFETCH(int, mode);
    QFETCH(QString, title);
    if (configFile != "<none>")
        writeBytes(AppUpdater::launcherConfigPath(appDir()), configFile);
    // A registry option is appended so every row has one; a new launcher shows an empty status
    // until something happens.
    Launcher launcher(arguments << QStringLiteral("--registry=r"), appDir());
    QCOMPARE(int(launcher.appMode()), mode);
    QCOMPARE(launcher.baseTitle(), title);
    QVERIFY(launcher.status().isEmpty());
}

// The capture starts before the launcher is built, so it sees every line the constructor logs, in
// order: registry source, mode, platform, registry, architecture and executable path. The platform
// line ties this test to GNU/Linux.
void TestLauncher::constructorLogsItsSettings()
{
    LogCapture log;
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    QCOMPARE(log.lines(), (QStringList{">>> [UPDATER] Using update registry \"registry.test\" from CLI arguments",
                                       "Application::OMBREL_BO", "Platform::GNU_LINUX", "\"registry.test\"",
                                       "Architecture::" + enumKeyName<Architecture>(currentArchitecture()),
                                       "\"" + appDir() + "/ombrel-bo\""}));
}

// Rows map each updater answer to the statuses it shows; answers with no user-facing meaning show
// none.
void TestLauncher::statusByResponse_data()
{
    QTest::addColumn<int>("response");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("local invalid") << int(UpdaterResponse::APP_LOCAL_INVALID) << QStringList{"Impossible de lancer une application inconnue !"};
    QTest::newRow("check impossible") << int(UpdaterResponse::APP_CHECK_IMPOSSIBLE) << QStringList{"Vérification impossible, problème de protocole !"};
    QTest::newRow("not found") << int(UpdaterResponse::APP_REMOTE_NOT_FOUND) << QStringList{"Application non supportée sur cette plateforme !"};
    QTest::newRow("update available: nothing") << int(UpdaterResponse::APP_UPDATE_AVAILABLE) << QStringList{};
    QTest::newRow("unknown: nothing") << int(UpdaterResponse::UNKNOWN) << QStringList{};
    // Nothing is installed here, so the start fails and says why on a second line.
    QTest::newRow("up to date, start fails") << int(UpdaterResponse::APP_UP_TO_DATE)
                                             << QStringList{"Application déjà à jour, lancement...", "Problème de lancement de l'application !\n"};
}

// The log capture starts after the launcher is built, so its first line is the one logged for the
// answer.
void TestLauncher::statusByResponse()
{
    QFETCH(int, response);
    QFETCH(QStringList, statuses);
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    LogCapture log;
    emit launcher.updaterResponse(UpdaterResponse::Type(response), QByteArray());
    QCOMPARE(log.lines().value(0), "UPDATER RESPONSE UpdaterResponse::" + enumKeyName<UpdaterResponse>(response));

    const QStringList actual = statusesOf(recorder);
    QCOMPARE(actual.size(), statuses.size());
    for (int i = 0; i < statuses.size(); ++i) {
        // An expected status ending in a newline is only a prefix: the real one carries exactly
        // one newline followed by the error text of the failed start.
        if (statuses.at(i).endsWith('\n')) {
            QVERIFY2(actual.at(i).startsWith(statuses.at(i)), qPrintable(actual.at(i)));
            QCOMPARE(actual.at(i).count('\n'), 1);
            QVERIFY(actual.at(i).size() > statuses.at(i).size()); // the process's own error text
        } else {
            QCOMPARE(actual.at(i), statuses.at(i));
        }
    }
    // The launcher's current status is the last one emitted, or empty when none was.
    QCOMPARE(launcher.status(), actual.isEmpty() ? QString() : actual.last());
}

// Emitting an answer whose status equals the current one sends no signal; a different status sends
// one, so the spy counts go from 1 to 2.
void TestLauncher::equalStatusEmitsNothing()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    QSignalSpy spy(&launcher, &Launcher::statusChanged);
    emit launcher.updaterResponse(UpdaterResponse::APP_REMOTE_NOT_FOUND, QByteArray());
    emit launcher.updaterResponse(UpdaterResponse::APP_REMOTE_NOT_FOUND, QByteArray());
    QCOMPARE(spy.size(), 1);
    emit launcher.updaterResponse(UpdaterResponse::APP_CHECK_IMPOSSIBLE, QByteArray());
    QCOMPARE(spy.size(), 2);
}

void TestLauncher::launchAppWithUnknownApplication()
{
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    Launcher launcher(args(QStringLiteral("NOPE")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    launcher.launchApp();
    // Both steps happen before launchApp returns, and no request goes out.
    QCOMPARE(statusesOf(recorder), (QStringList{"Vérification de mise à jour...", "Impossible de lancer une application inconnue !"}));
    QTest::qWait(100);
    QCOMPARE(registry.requests().size(), 0);
}

void TestLauncher::launchAppThroughRegistry_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("not found") << Answer::response("APP_REMOTE_NOT_FOUND")
                               << QStringList{"Vérification de mise à jour...", "Application non supportée sur cette plateforme !"};
    QTest::newRow("update available") << Answer::response("APP_UPDATE_AVAILABLE") << QStringList{"Vérification de mise à jour..."};
    QTest::newRow("nonsense") << Answer::json("nonsense")
                              << QStringList{"Vérification de mise à jour...", "Vérification impossible, problème de protocole !"};
}

void TestLauncher::launchAppThroughRegistry()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, statuses);
    RegistryStandIn registry;
    QVERIFY(registry.listen());
    registry.useAsApplicationProxy();
    registry.setAnswer(answer);
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    launcher.launchApp();
    // Waits until the expected statuses arrive, then waits longer and checks that nothing more
    // followed them.
    QTRY_COMPARE(statusesOf(recorder), statuses);
    QTest::qWait(200);
    QCOMPARE(statusesOf(recorder), statuses);
    // The request asks for the executable.
    QVERIFY(registry.requests().first().body.contains("\"behavior\": \"DOWNLOAD\""));
}

// Rows give a received body that must never replace the executable, with the reason word the log
// line uses: "unreadable" when decompression yields nothing, "no program" when it yields bytes
// that are not a program for this system.
void TestLauncher::brokenPayloadIsNeverWritten_data()
{
    using namespace ProgramImages;
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QString>("reason"); // as the log line gives it
    const QString unreadable = QStringLiteral("unreadable,");
    const QString noProgram = QStringLiteral("no program,");
    // The explicit size keeps the embedded zero bytes, which a plain C-string construction would
    // stop at. The first four bytes form a length prefix like the one qCompress writes, and the 30
    // characters after it are not a zlib stream, so 4 plus 30 gives 34.
    QTest::newRow("not compressed") << QByteArray("\x00\x00\x10\x00garbage that is no zlib stream", 34) << unreadable;
    QTest::newRow("nothing received") << QByteArray() << unreadable;
    // Compressing an empty array gives valid compressed data, but it decompresses to nothing,
    // which counts as unreadable like an empty body.
    QTest::newRow("compressed nothing") << qCompress(QByteArray()) << unreadable;
    // Cutting the compressed program to 20 bytes leaves a stream that cannot be decompressed in
    // full.
    QTest::newRow("truncated stream") << qCompress(inertPayload).left(20) << unreadable;
    QTest::newRow("an error page") << qCompress("<!DOCTYPE html>\n<html><body><h1>503 Service Unavailable</h1></body></html>\n") << noProgram;
    QTest::newRow("a file of another kind") << qCompress(QByteArray("PK\x03\x04", 4) + QByteArray(512, 'z')) << noProgram;
    // A script line only counts at the very start, so the leading newline makes this no program.
    QTest::newRow("a program's bytes not at the start") << qCompress("\n#!/bin/sh\necho update\n") << noProgram;
    // The builds of other desks: each a program, none that this one starts.
    QTest::newRow("an ELF of another processor") << qCompress(elfOfAnotherProcessor()) << noProgram;
    QTest::newRow("a 32-bit ELF of another processor") << qCompress(elf32OfAnotherProcessor()) << noProgram;
    QTest::newRow("this desk's ELF cut in its header") << qCompress(ownElf().left(40)) << noProgram;
    QTest::newRow("a Windows image") << qCompress(windowsImage(peX86_64)) << noProgram;
    QTest::newRow("a Mach-O for x86-64") << qCompress(machO(machOX86_64)) << noProgram;
    QTest::newRow("a Mach-O for arm64") << qCompress(machO(machOArm64)) << noProgram;
    QTest::newRow("a universal Mach-O") << qCompress(universalMachO({machOX86_64, machOArm64})) << noProgram;
    QTest::newRow("a script with Windows line ends") << qCompress("#!/bin/sh\r\necho update\r\n") << noProgram;
    // Changes the field at offset 16 of this system's own ELF, which the row name gives as turning
    // it into an object file, not an executable.
    QTest::newRow("an object file of this desk") << qCompress(withElfField(ownElf(), 16, 1)) << noProgram;
    QTest::newRow("a script naming no interpreter") << qCompress("#!\necho update\n") << noProgram;
}

// A known script is put in place first, so the test can prove the rejected update left it byte for
// byte.
void TestLauncher::brokenPayloadIsNeverWritten()
{
    QFETCH(QByteArray, received);
    QFETCH(QString, reason);
    LogCapture log;
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, received);
    QTest::qWait(300);
    // The download status is followed by the launcher's broken-update status, with no start
    // attempt after it.
    QCOMPARE(statusesOf(recorder), (QStringList{"Mise à jour récupérée, installation et lancement...", Launcher::statusBrokenUpdate}));
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
    // Hidden files are listed too, so a temporary file left by a partial install would show up
    // here.
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrel-pms"});
    // The logged size is the size of the received, still compressed body, and the line must appear
    // exactly once.
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Received update is %1 %2 bytes ignored").arg(reason).arg(received.size())), 1);
}

// Each desk's reading of an image, on this machine: the readers of other systems' images work
// on their bytes alone.
void TestLauncher::programsOfEachDesk_data()
{
    using namespace ProgramImages;
    // Each row runs isProgramFor against a described system, not the running one, so images for
    // every system are checked on this machine.
    QTest::addColumn<Desk>("desk");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("program");
    const Desk gnuLinux{Desk::Unix, true, elfX86_64, peX86_64, machOX86_64};
    // A 32-bit Unix system whose ELF machine is i386; its other two identifiers are used as they
    // stand.
    const Desk gnuLinux32{Desk::Unix, false, elfI386, 0x014c, 7};
    // A system whose identifiers are all zero: no ELF can match it, but scripts still do.
    const Desk unknownProcessor{Desk::Unix, true, 0, 0, 0};
    const Desk windows{Desk::Windows, true, elfX86_64, peX86_64, machOX86_64};
    const Desk mac{Desk::Apple, true, elfAArch64, peArm64, machOArm64};
    const QByteArray elf = elfFor(elfX86_64, 2);
    QByteArray bigEndianElf = elf;
    // Byte 5 set to 2 gives the other byte order, as its row states; everything else is a valid
    // ELF for this system.
    bigEndianElf[5] = 2;
    QByteArray noMachineElf = elf;
    // Both bytes at 18 and 19 are cleared, which the row names as an ELF with no machine.
    noMachineElf[18] = 0;
    noMachineElf[19] = 0;
    // Opens with the same four bytes as a universal Mach-O, followed by a class-file version and
    // filler, so only a stricter reading of the header can tell them apart.
    QByteArray javaClass("\xca\xfe\xba\xbe\x00\x00\x00\x34", 8);
    javaClass += QByteArray(2048, '\x01');
    QByteArray overcounted = universalMachO({machOArm64});
    // The record count is a big-endian word at offset 4, so byte 6 is worth 256: its one record
    // becomes 2 × 256 + 1 = 513, more than the 409 that 8 KiB holds at 20 bytes a record.
    overcounted[6] = 2; // 513 records, where 8 KiB hold 409
    const QByteArray universal = universalMachO({machOX86_64, machOArm64});
    // Adds one data row; the lambda only shortens the long list below.
    const auto row = [](const char *name, const Desk &desk, const QByteArray &bytes, bool program) {
        QTest::newRow(name) << desk << bytes << program;
    };
    row("Linux: ELF of its processor", gnuLinux, elf, true);
    // A 64-bit ELF header is 64 bytes, so 63 bytes cut it one byte short.
    row("Linux: ELF of its processor, header cut", gnuLinux, elf.left(63), false);
    row("Linux: ELF of another processor", gnuLinux, elfFor(elfAArch64, 2), false);
    row("Linux: ELF of its machine in the 32-bit class", gnuLinux, elfFor(elfX86_64, 1), false);
    row("Linux: ELF of the other byte order", gnuLinux, bigEndianElf, false);
    row("Linux 32-bit: ELF32 of its processor", gnuLinux32, elfFor(elfI386, 1), true);
    // A 32-bit ELF header is 52 bytes, so 51 cuts it by one.
    row("Linux 32-bit: ELF32 of its processor, header cut", gnuLinux32, elfFor(elfI386, 1).left(51), false);
    row("Linux 32-bit: ELF64", gnuLinux32, elfFor(elfI386, 2), false);
    // Only what the system starts: an executable, its program headers readable and within it.
    QByteArray farHeaders = elf;
    // The eight bytes at offset 32 become all ones, the farthest offset a 64-bit field can name,
    // as the row name says.
    farHeaders.replace(32, 8, QByteArray(8, '\xff'));
    row("Linux: executable of fixed addresses", gnuLinux, withElfField(elf, 16, 2), true);
    row("Linux: object file", gnuLinux, withElfField(elf, 16, 1), false);
    row("Linux: core dump", gnuLinux, withElfField(elf, 16, 4), false);
    row("Linux: program headers of size 0", gnuLinux, withElfField(elf, 54, 0), false);
    row("Linux: no program header", gnuLinux, withElfField(elf, 56, 0), false);
    row("Linux: program headers past the end", gnuLinux, withElfField(elf, 56, 0xffff), false);
    // At 56 bytes each, 1170 headers make 65,520 bytes and 1171 make 65,576, so the two rows fix
    // the accepted total between those two sums. The 70,000 zero bytes appended keep both tables
    // inside the file.
    row("Linux: as many program headers as the system reads", gnuLinux,
        withElfField(elf + QByteArray(70000, '\0'), 56, 1170), true); // 65,520 bytes of them
    row("Linux: more program headers than the system reads", gnuLinux,
        withElfField(elf + QByteArray(70000, '\0'), 56, 1171), false); // 65,576 bytes of them
    row("Linux: program headers at the farthest offset", gnuLinux, farHeaders, false);
    // Cuts the image one byte short of the first 56-byte program header that follows the 64-byte
    // file header.
    row("Linux: cut in its program header", gnuLinux, elf.left(64 + 55), false);
    // The 32-bit layout: a 52-byte file header and a 32-byte program header, cut one byte short.
    row("Linux 32-bit: cut in its program header", gnuLinux32, elfFor(elfI386, 1).left(52 + 31), false);
    row("unknown processor: ELF of no machine", unknownProcessor, noMachineElf, false);
    // A script's first line is accepted whatever the system's processor, since no machine field is
    // read for it.
    row("unknown processor: script", unknownProcessor, "#!/bin/sh\n", true);
    row("Linux: script with LF ends", gnuLinux, "#!/bin/sh\necho update\n", true);
    row("Linux: script of one line and no end", gnuLinux, "#!/bin/sh", true);
    // A carriage return in the first line makes the interpreter name end in CR, so CRLF scripts
    // are refused; a CR on a later line does not matter.
    row("Linux: script with CRLF ends", gnuLinux, "#!/bin/sh\r\necho update\r\n", false);
    row("Linux: script whose only line ends in CR", gnuLinux, "#!/bin/sh\r", false);
    row("Linux: CR on a later line only", gnuLinux, "#!/bin/sh\necho update\r\n", true);
    row("Linux: CR before an argument", gnuLinux, "#!/bin/sh\r -e\necho update\n", false);
    // Blanks between "#!" and the interpreter are skipped, but the interpreter must then be an
    // absolute path, as the rows after it show.
    row("Linux: interpreter after blanks", gnuLinux, "#! \t/usr/bin/env sh\necho update\n", true);
    row("Linux: no interpreter", gnuLinux, "#!\necho update\n", false);
    row("Linux: blanks only", gnuLinux, "#! \t\necho update\n", false);
    row("Linux: \"#!\" alone", gnuLinux, "#!", false);
    row("Linux: interpreter by a relative path", gnuLinux, "#!sh\necho update\n", false);
    row("Linux: Windows image", gnuLinux, windowsImage(peX86_64), false);
    row("Linux: Mach-O", gnuLinux, machO(machOX86_64), false);
    row("Windows: its image", windows, windowsImage(peX86_64), true);
    // The second argument moves the image's signature; at 0x1000 it lies too far for this image to
    // be accepted.
    row("Windows: its image, signature far away", windows, windowsImage(peX86_64, 0x1000), false);
    row("Windows: image of another processor", windows, windowsImage(peArm64), false);
    // Cuts one byte short of the 4-byte signature plus the 20-byte COFF header that follow offset
    // 0x80.
    row("Windows: image cut in its COFF header", windows, windowsImage(peX86_64).left(0x80 + 23), false);
    // The offset of the signature is a four-byte field at 0x3c, so 0x3e cuts it halfway through.
    row("Windows: image cut at its signature's offset", windows, windowsImage(peX86_64).left(0x3e), false);
    row("Windows: signature beyond any size", windows, windowsImage(peX86_64, 0xffffffff), false);
    row("Windows: MZ alone", windows, "MZ", false);
    row("Windows: script", windows, "#!/bin/sh\n", false);
    row("Windows: ELF", windows, elf, false);
    row("macOS: Mach-O of its processor", mac, machO(machOArm64), true);
    // The 64-bit Mach-O header is 32 bytes, so 31 cuts it by one.
    row("macOS: Mach-O of its processor, header cut", mac, machO(machOArm64).left(31), false);
    row("macOS: Mach-O of another processor", mac, machO(machOX86_64), false);
    row("macOS: universal holding it", mac, universal, true);
    row("macOS: universal without it", mac, universalMachO({machOX86_64}), false);
    // The cut falls 16 bytes past the 8 KiB mark, inside the slice this system needs, as the row
    // name says.
    row("macOS: universal, its slice cut", mac, universal.left(2 * 4096 + 16), false);
    row("macOS: universal counting more records than its bytes hold", mac, overcounted, false);
    // Six bytes hold the magic but only half of the record count.
    row("macOS: universal header cut", mac, universal.left(6), false);
    row("macOS: Java class (same magic)", mac, javaClass, false);
    row("macOS: script", mac, "#!/bin/sh\necho update\n", true);
    row("macOS: script with CRLF ends", mac, "#!/bin/sh\r\necho update\r\n", false);
    row("macOS: ELF", mac, elfFor(elfAArch64, 2), false);
}

// Only the decision is compared; every row uses a desk described in the data, never the running
// one.
void TestLauncher::programsOfEachDesk()
{
    QFETCH(Desk, desk);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, program);
    QCOMPARE(isProgramFor(desk, bytes), program);
}

// The build's own table against the running program's header.
void TestLauncher::thisDeskIsTheRunningOne()
{
    // Compares the build's own description of its system with the header of the test binary
    // itself, then checks that the current system accepts that binary and refuses the builds for
    // other processors.
    const Desk &desk = Desk::current();
    QCOMPARE(desk.system, Desk::Unix);
    QCOMPARE(desk.wide, ProgramImages::ownElfClass() == 2);
    QCOMPARE(desk.elfMachine, ProgramImages::ownElfMachine());
    QVERIFY(isProgramOfThisDesk(ProgramImages::ownElf()));
    QVERIFY(!isProgramOfThisDesk(ProgramImages::elfOfAnotherProcessor()));
    QVERIFY(!isProgramOfThisDesk(ProgramImages::elf32OfAnotherProcessor()));
}

// The test sets the ceiling one byte below the size of the program it sends, so even a valid
// program for this system is refused and the old script stays.
void TestLauncher::payloadOverTheExecutableCeilingIsNeverWritten()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    launcher.setMaxExecutableBytes(inertPayload.size() - 1);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTest::qWait(300);
    QCOMPARE(statusesOf(recorder), (QStringList{"Mise à jour récupérée, installation et lancement...", Launcher::statusBrokenUpdate}));
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
}

// The permission value 0x7777 sets every permission flag. The expected set below shows that
// installing drops write access for group and others, whatever the old file had.
void TestLauncher::installReplacesTheExecutable()
{
    Launcher launcher(args(QStringLiteral("OMBREL_MAN")), appDir());
    writeBytes(launcher.execFilePath(), "old build");
    QVERIFY(QFile::setPermissions(launcher.execFilePath(), QFileDevice::Permissions(0x7777)));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    // Two statuses come: the download one, then the failed start of the inert program.
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QStringList statuses = statusesOf(recorder);
    QCOMPARE(statuses.first(), QStringLiteral("Mise à jour récupérée, installation et lancement..."));
    QVERIFY2(statuses.last().startsWith(QStringLiteral("Problème de lancement de l'application !\n")), qPrintable(statuses.last()));

    QCOMPARE(fileBytes(launcher.execFilePath()), inertPayload);
    // Runnable by everyone, replaceable by the owner only.
    const QFileDevice::Permissions expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(launcher.execFilePath()), expected);
    // The executable's name here is "ombrelman", unlike the hyphenated names of other modes, and
    // no temporary file remains beside it.
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrelman"});
}

// With a one-minute retry delay, only the first attempt can finish inside the 30-second wait, so
// success proves the running file is replaced without retrying.
void TestLauncher::runningExecutableIsReplacedAtOnce()
{
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    // At once: by the first attempt, a retry being a minute away.
    launcher.setInstallRetryDelayMs(60000);
    // The old program still runs from the file (writing into it would fail with "text file busy").
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), launcher.execFilePath()));
    // The copied sleep runs for 30 seconds, so the file stays busy for the whole test; the failed
    // append shows it cannot be written into.
    QProcess old;
    old.start(launcher.execFilePath(), {QStringLiteral("30")});
    QVERIFY(old.waitForStarted());
    QFile busy(launcher.execFilePath());
    QVERIFY(!busy.open(QIODevice::WriteOnly | QIODevice::Append));

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(launcher.execFilePath()), inertPayload, 30000);
    // The old process keeps running from its old file after the path holds the new program.
    QCOMPARE(old.state(), QProcess::Running);
    old.kill();
    old.waitForFinished();
}

// A folder standing at the executable's path makes every attempt fail until the test removes it.
void TestLauncher::installRetriesWhileTargetCannotBeReplaced()
{
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    // A folder in the executable's place cannot be replaced by a file, as a locked one.
    QVERIFY(QDir().mkpath(launcher.execFilePath() + "/busy"));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    // With the default one-second delay, 2300 ms covers at least two retries, and still only the
    // download status has been shown.
    QTest::qWait(2300); // two retries at least
    QCOMPARE(statusesOf(recorder), QStringList{"Mise à jour récupérée, installation et lancement..."});
    QVERIFY(QFileInfo(launcher.execFilePath()).isDir());

    // Once the folder is gone, a later retry succeeds, writes the program and shows the start
    // status.
    QVERIFY(QDir(launcher.execFilePath()).removeRecursively());
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(launcher.execFilePath()), inertPayload, 30000);
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
}

void TestLauncher::installGivesUpAfterItsRetries()
{
    Launcher launcher(args(QStringLiteral("OMBREL_BO")), appDir());
    // The defaults are 120 retries one second apart, about two minutes of attempts; the test
    // narrows them to three attempts 50 ms apart.
    QCOMPARE(launcher.installRetryLimit(), 120);
    QCOMPARE(launcher.installRetryDelayMs(), 1000);
    launcher.setInstallRetryLimit(3);
    launcher.setInstallRetryDelayMs(50);
    // A folder in the executable's place never becomes replaceable.
    QVERIFY(QDir().mkpath(launcher.execFilePath() + "/busy"));
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");
    LogCapture log;

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QString failure = statusesOf(recorder).last();
    QVERIFY2(failure.startsWith(QStringLiteral("Échec de l'installation de la mise à jour !\n")), qPrintable(failure));
    QVERIFY(failure.size() > Launcher::statusInstallFailed.size() - 2); // the reason follows
    // The failure is logged once, not once per attempt.
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Installation failed:")), 1);
    QTest::qWait(300);
    QCOMPARE(statusesOf(recorder).size(), 2); // no attempt after the last
    QVERIFY(QFileInfo(launcher.execFilePath() + "/busy").isDir());
    // The folder is left as it was and no temporary file stays in the application folder.
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A new update starts a new series of attempts.
    QVERIFY(QDir(launcher.execFilePath()).removeRecursively());
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    QTRY_COMPARE(fileBytes(launcher.execFilePath()), inertPayload);
}

// Rows give a second answer that arrives while the first update is still being installed or
// started. It can come at once, during the first install's retries, or from inside a listener
// reacting to the first download status.
void TestLauncher::laterAnswerWaitsForTheFirst_data()
{
    QTest::addColumn<int>("later");
    QTest::addColumn<QByteArray>("laterBytes");
    QTest::addColumn<bool>("targetBusy"); // the first installation retries meanwhile
    QTest::addColumn<bool>("fromTheStatus"); // given by a listener of the first answer's status
    // A different build, so the file's content shows which of the two updates was written.
    QByteArray second = inertPayload;
    second.append("second build");
    const int update = int(UpdaterResponse::APP_UPDATE_DOWNLOADED);
    QTest::newRow("another update") << update << qCompress(second) << false << false;
    QTest::newRow("an update that is no program") << update << qCompress("<html>404</html>") << false << false;
    QTest::newRow("an update that does not decompress") << update << QByteArray("garbage") << false << false;
    QTest::newRow("up to date") << int(UpdaterResponse::APP_UP_TO_DATE) << QByteArray() << false << false;
    QTest::newRow("another update, while the first retries") << update << qCompress(second) << true << false;
    QTest::newRow("an update that is no program, while the first retries") << update << qCompress("not a program") << true << false;
    QTest::newRow("another update, as the first's status shows") << update << qCompress(second) << false << true;
    QTest::newRow("up to date, as the first's status shows") << int(UpdaterResponse::APP_UP_TO_DATE) << QByteArray() << false << true;
}

// A registry answering twice: the first update taken is installed and started, whatever comes
// while it is; the later answer neither writes, nor starts, nor shows a status.
void TestLauncher::laterAnswerWaitsForTheFirst()
{
    QFETCH(int, later);
    QFETCH(QByteArray, laterBytes);
    QFETCH(bool, targetBusy);
    QFETCH(bool, fromTheStatus);
    LogCapture log;
    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    launcher.setInstallRetryDelayMs(100);
    if (targetBusy)
        QVERIFY(QDir().mkpath(launcher.execFilePath() + "/busy"));
    else
        writeBytes(launcher.execFilePath(), "#!/bin/sh\necho installed\n");
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    bool given = false;
    if (fromTheStatus) {
        // The listener sends the second answer from inside the first status signal, and only once
        // thanks to the flag, so the launcher receives it while still handling the first.
        QObject::connect(&launcher, &Launcher::statusChanged, &launcher, [&](const QString &status) {
            if (status == Launcher::statusDownloaded && !given) {
                given = true;
                emit launcher.updaterResponse(UpdaterResponse::Type(later), laterBytes);
            }
        });
    }
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(inertPayload));
    // Waits long enough for retries to begin on the busy path before the second answer arrives.
    if (targetBusy)
        QTest::qWait(250);
    if (!fromTheStatus)
        emit launcher.updaterResponse(UpdaterResponse::Type(later), laterBytes);
    // A new check meanwhile neither asks nor shows anything.
    launcher.launchApp();
    // Frees the path so the first installation, still retrying, can finish.
    if (targetBusy)
        QVERIFY(QDir(launcher.execFilePath()).removeRecursively());
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QStringList statuses = statusesOf(recorder);
    QCOMPARE(statuses.first(), Launcher::statusDownloaded);
    QVERIFY2(statuses.last().startsWith(QStringLiteral("Problème de lancement de l'application !\n")), qPrintable(statuses.last()));
    // The file holds the first update, and exactly one answer was logged as ignored, whatever the
    // second one was.
    QCOMPARE(fileBytes(launcher.execFilePath()), inertPayload);
    QCOMPARE(log.count(QStringLiteral(">>> [UPDATER] Answer ignored, the previous one is being installed or started")), 1);

    // Once the first has ended (here its start failed), the next answer is taken.
    QByteArray next = inertPayload;
    next.append("next build");
    // Once the first start has failed and ended, a new answer is taken, so the file then holds
    // this build.
    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(next));
    QTRY_COMPARE(fileBytes(launcher.execFilePath()), next);
}

// The key is the hex MD5 of the path's UTF-8 bytes, a hyphen and the user id. For
// "/opt/ombrel/ombrel-launcher" and user 1000 it is that digest followed by "-1000", so a
// different user or path gives a different key.
void TestLauncher::instanceKeyPerUserAndPath()
{
    const QString path = QStringLiteral("/opt/ombrel/ombrel-launcher");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(InstanceLock::keyFor(path, QStringLiteral("1000")), digest + QStringLiteral("-1000"));
    QVERIFY(InstanceLock::keyFor(path, QStringLiteral("0")) != InstanceLock::keyFor(path, QStringLiteral("1000")));
    QVERIFY(InstanceLock::keyFor(path, QStringLiteral("0")) != InstanceLock::keyFor(path + QLatin1Char('2'), QStringLiteral("0")));
    // The current user id is the decimal form of the process's real uid.
    QCOMPARE(InstanceLock::currentUserId(), QString::number(::getuid()));
}

// Rows pair a payload and a file-size ceiling with the failure reason the status should end with.
void TestLauncher::failedWriteKeepsTheOldExecutable_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("spaceLeft"); // bytes a file may still grow to
    QTest::addColumn<QString>("reason"); // empty: the file's own error text
    // Sixty-four copies of the program, far larger than the 16 KiB ceiling, so the copy stops at
    // 16,384 bytes and the reason gives both counts.
    const QByteArray large = inertPayload.repeated(64);
    QTest::newRow("the copy falls short") << large << 16 * 1024
                                          << QStringLiteral("écriture incomplète (16384 octets sur %1)").arg(large.size());
    // Its last bytes wait in the file's buffer until the replacement, which would not tell.
    QTest::newRow("the last buffered bytes fall short") << inertPayload << 1024 << QString();
}

void TestLauncher::failedWriteKeepsTheOldExecutable()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, spaceLeft);
    QFETCH(QString, reason);
    // A file-size limit below the payload's size makes the copy fail, as a full disk.
    const FileSizeLimit limit{rlim_t(spaceLeft)};
    QVERIFY(limit.isActive());

    Launcher launcher(args(QStringLiteral("OMBREL_PMS")), appDir());
    const QByteArray installed = "#!/bin/sh\necho installed\n";
    writeBytes(launcher.execFilePath(), installed);
    SignalRecorder recorder;
    recorder.watch(&launcher, "statusChanged");

    emit launcher.updaterResponse(UpdaterResponse::APP_UPDATE_DOWNLOADED, qCompress(payload));
    QTRY_COMPARE(statusesOf(recorder).size(), 2);
    const QString failure = statusesOf(recorder).last();
    const QString prefix = QStringLiteral("Échec de l'installation de la mise à jour !\n");
    // The status must start with the install-failure text and carry a reason after it; the exact
    // reason is checked only when the row gives one.
    QVERIFY2(failure.startsWith(prefix) && failure.size() > prefix.size(), qPrintable(failure));
    if (!reason.isEmpty())
        QCOMPARE(failure, prefix + reason);
    QTest::qWait(200);
    // A failed write is neither retried nor followed by a start, the old script stays byte for
    // byte, and no temporary file is left beside it.
    QCOMPARE(statusesOf(recorder).size(), 2); // no start, no retry
    QCOMPARE(fileBytes(launcher.execFilePath()), installed);
    QCOMPARE(QDir(appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"ombrel-pms"});
}

// Runs the suite with a non-GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
