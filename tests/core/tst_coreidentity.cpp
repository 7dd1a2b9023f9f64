/*
 * Tests the core layer's identity helpers: enum key lookup by value, text canonizing, architecture
 * detection, the byte scrambler, year-number labels, date format constants and the shared clock.
 * Each table-driven check pairs a _data slot that fills rows with a slot that fetches and compares
 * them. The clock tests share one process-wide instance. Qt Test runs private slots in declaration
 * order, so clockEmitsOncePerChange swaps in a fake time source and hands the clock back to real
 * time before clockTicksOnItsOwn runs.
 */
#include "core/enums.h"
#include "core/formats.h"
#include "core/globalclock.h"
#include "core/platform.h"
#include "core/scrambler.h"

#include "support/signalrecorder.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Ombrel;

class TestCoreIdentity : public QObject
{
    Q_OBJECT

private slots:
    void enumKeyNames_data();
    void enumKeyNames();
    void pageIdsFollowTheirPredecessors_data();
    void pageIdsFollowTheirPredecessors();
    void holdersArePlainGadgets();

    void canonize_data();
    void canonize();
    void architectureFromName_data();
    void architectureFromName();
    void platformAndHome();

    void scramblerIsAPermutation();
    void scramblerRoundTrip_data();
    void scramblerRoundTrip();
    void scramblerDetachesSharedStorage();

    void yearNumberLabel_data();
    void yearNumberLabel();
    void isoDateTimeRoundTrip();
    void formatsAreStaticConstants();

    void clockIsOneObject();
    void clockEmitsOncePerChange();
    void clockTicksOnItsOwn();
};

void TestCoreIdentity::enumKeyNames_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("app 1") << enumKeyName<Application>(1) << "OMBREL_PMS";
    QTest::newRow("app -1") << enumKeyName<Application>(-1) << "UNKNOWN";
    QTest::newRow("app 6 NB") << enumKeyName<Application>(6) << "NB";
    // A value with no key yields an empty string, not a fallback key such as UNKNOWN.
    QTest::newRow("app 7 unknown") << enumKeyName<Application>(7) << "";
    // DISABLED also holds -1 (see holdersArePlainGadgets), so the lookup must settle on UNDEFINED
    // when two keys share a value.
    QTest::newRow("duration -1 first key") << enumKeyName<DurationUnit>(-1) << "UNDEFINED";
    QTest::newRow("duration 7") << enumKeyName<DurationUnit>(7) << "YEARS";
    QTest::newRow("callbacks 3") << enumKeyName<Callbacks>(3) << "DOWNLOAD_AND_OPEN";
    QTest::newRow("platform linux") << enumKeyName<Platform>(2) << "GNU_LINUX";
    QTest::newRow("arch 1") << enumKeyName<Architecture>(1) << "X86_64";
    QTest::newRow("country 36") << enumKeyName<Country>(36) << "NEW_CALEDONIA";
    QTest::newRow("country 24") << enumKeyName<Country>(24) << "UNITED_KINGDOM";
    QTest::newRow("country 37") << enumKeyName<Country>(37) << "";
    // 18 is a gap in PageIds, so it has no key even though both of its neighbours do.
    QTest::newRow("page gap 18") << enumKeyName<PageIds>(18) << "";
    QTest::newRow("page 19") << enumKeyName<PageIds>(19) << "STATS";
    QTest::newRow("page -1") << enumKeyName<PageIds>(-1) << "NONE";
    QTest::newRow("planning 9") << enumKeyName<PlanningState>(9) << "UNFINISHED";
    QTest::newRow("sms 8") << enumKeyName<SmsType>(8) << "TRAINER_MESSAGE";
    QTest::newRow("zoom 2") << enumKeyName<ZoomLevel>(2) << "ZOOM_BASE";
}

void TestCoreIdentity::enumKeyNames()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestCoreIdentity::pageIdsFollowTheirPredecessors_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    // The values the list pins explicitly; everything between them counts up by one.
    QTest::newRow("PRICES") << 9 << "PRICES";
    QTest::newRow("PLANNING") << 17 << "PLANNING";
    QTest::newRow("PARAMS_SITTER") << 29 << "PARAMS_SITTER";
    QTest::newRow("SERVICES") << 39 << "SERVICES";
    QTest::newRow("TRAINER_SUBSCRIPTIONS") << 49 << "TRAINER_SUBSCRIPTIONS";
    QTest::newRow("MENU_HOTEL") << 59 << "MENU_HOTEL";
    QTest::newRow("ANIMALS") << 69 << "ANIMALS";
    // LODGES at 77 is the highest value the table pins.
    QTest::newRow("LODGES") << 77 << "LODGES";
}

void TestCoreIdentity::pageIdsFollowTheirPredecessors()
{
    QFETCH(int, value);
    QFETCH(QString, key);
    QCOMPARE(enumKeyName<PageIds>(value), key);
    const QMetaEnum meta = QMetaEnum::fromType<PageIds::Type>();
    // NONE counts 1, 0..17 counts 18 and 19..77 counts 59, which gives 78 keys; a missing or extra
    // key between pinned values would shift this count.
    QCOMPARE(meta.keyCount(), 78); // NONE, 0..17 and 19..77
}

// Each holder must be a bare gadget: one enum named Type that is not a flag, no properties, and a
// class name with no "::" in it, whereas GlobalClock's name is qualified.
void TestCoreIdentity::holdersArePlainGadgets()
{
    const QMetaObject *metas[] = {&Application::staticMetaObject, &Country::staticMetaObject, &DurationUnit::staticMetaObject,
                                  &PageIds::staticMetaObject, &SmsType::staticMetaObject};
    for (const QMetaObject *meta : metas) {
        QCOMPARE(meta->enumeratorCount(), 1);
        QCOMPARE(meta->enumerator(0).name(), "Type");
        QVERIFY(!meta->enumerator(0).isFlag());
        QCOMPARE(meta->propertyCount(), 0);
        QVERIFY(!QByteArray(meta->className()).contains("::"));
    }
    QCOMPARE(QMetaEnum::fromType<Country::Type>().keyCount(), 38);
    // keyToValue returns the value of the named key, so this shows DISABLED shares -1 with
    // UNDEFINED.
    QCOMPARE(QMetaEnum::fromType<DurationUnit::Type>().keyToValue("DISABLED"), -1);
}

void TestCoreIdentity::canonize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Accents are stripped, the apostrophe and hyphen dropped, runs of blanks folded to one and
    // the outer blanks trimmed, giving "eleonore darcdupont".
    QTest::newRow("accents, apostrophe, hyphen, blanks") << QStringLiteral("  Éléonore   D'Arc-Dupont ") << "eleonore darcdupont";
    // Œ has no decomposition into ASCII letters, so it is dropped entirely rather than spelled out
    // as "oe".
    QTest::newRow("ligature without decomposition") << QStringLiteral("Œuvre") << "uvre";
    // Unlike Œ, the fi ligature decomposes, so it becomes the two letters f and i.
    QTest::newRow("fi ligature") << QStringLiteral("\uFB01lle") << "fille";
    QTest::newRow("underscore kept") << "Jean_Paul" << "jean_paul";
    QTest::newRow("hyphen dropped") << "a-b" << "ab";
    // Brackets, caret, backslash and at sign survive, while dots, commas, apostrophes and hyphens
    // are removed.
    QTest::newRow("range punctuation kept") << "[a]^b\\c@d" << "[a]^b\\c@d";
    QTest::newRow("dots, commas dropped") << "M. Dupont, fils" << "m dupont fils";
    QTest::newRow("tabs and newlines folded") << "a\t\n b" << "a b";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("all blank") << "   \t " << "";
    // ß and the CJK characters are dropped after the blanks are trimmed, so the space before them
    // stays as the trailing character.
    QTest::newRow("non-ascii dropped") << QStringLiteral("Straße 日本") << "strae ";
}

void TestCoreIdentity::canonize()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(Ombrel::canonize(text), key);
}

void TestCoreIdentity::architectureFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("arch");
    QTest::newRow("x86_64") << "x86_64" << int(Architecture::X86_64);
    QTest::newRow("arm64") << "arm64" << int(Architecture::ARM_64);
    QTest::newRow("arm") << "arm" << int(Architecture::ARM_32);
    QTest::newRow("i386") << "i386" << int(Architecture::X86_32);
    // Matching is case-sensitive, and any unrecognised name, including an empty one, maps to
    // UNKNOWN.
    QTest::newRow("case-sensitive") << "X86_64" << int(Architecture::UNKNOWN);
    QTest::newRow("riscv64") << "riscv64" << int(Architecture::UNKNOWN);
    QTest::newRow("empty") << "" << int(Architecture::UNKNOWN);
}

void TestCoreIdentity::architectureFromName()
{
    QFETCH(QString, name);
    QFETCH(int, arch);
    QCOMPARE(int(Ombrel::architectureFromName(name)), arch);
}

void TestCoreIdentity::platformAndHome()
{
    // This test expects to run on GNU/Linux.
    QCOMPARE(currentPlatform(), Platform::GNU_LINUX);
    QCOMPARE(currentArchitecture(), Ombrel::architectureFromName(QSysInfo::currentCpuArchitecture()));
    QVERIFY(!defaultServerHost().isEmpty());
    // Both calls must return the same object, not two equal copies.
    QCOMPARE(&defaultServerHost(), &defaultServerHost());

    const QString first = homeDataDir();
    QVERIFY(first.startsWith(QDir::homePath() + QLatin1Char('/')));
    // HOME is restored before the comparison, so a failing QCOMPARE, which returns early, cannot
    // leave it changed.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/nonexistent-home-for-test");
    const QString second = homeDataDir();
    qputenv("HOME", oldHome);
    // The second call was made with HOME pointing elsewhere, so matching the first means the
    // directory stays fixed once first computed.
    QCOMPARE(second, first);
}

void TestCoreIdentity::scramblerIsAPermutation()
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    // A temporary copy is passed, so the scrambler may rewrite its argument without altering all.
    const QByteArray scrambled = scrambleBytes(QByteArray(all));
    QCOMPARE(scrambled.size(), 256);
    QByteArray sorted = scrambled;
    // Compares as uchar because char may be signed, which would sort 0x80..0xFF ahead of 0x00.
    std::sort(sorted.begin(), sorted.end(), [](char a, char b) { return uchar(a) < uchar(b); });
    // Sorting back to 0..255 proves each byte value appears exactly once, so the scramble is a
    // permutation.
    QCOMPARE(sorted, all);
    QVERIFY(scrambled != all);
    QCOMPARE(unscrambleBytes(QByteArray(scrambled)), all);
    // Applying the two in either order returns the input, so each is the inverse of the other.
    QCOMPARE(scrambleBytes(unscrambleBytes(QByteArray(all))), all);
}

void TestCoreIdentity::scramblerRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x00", 1);
    QTest::newRow("text") << QByteArray("mot de passe");
    // A compressed body holds arbitrary binary bytes, unlike the text row.
    QTest::newRow("compressed body") << qCompress(QByteArray(4096, 'x'));
}

void TestCoreIdentity::scramblerRoundTrip()
{
    QFETCH(QByteArray, bytes);
    const QByteArray scrambled = scrambleBytes(QByteArray(bytes));
    QCOMPARE(scrambled.size(), bytes.size());
    QCOMPARE(unscrambleBytes(QByteArray(scrambled)), bytes);
}

void TestCoreIdentity::scramblerDetachesSharedStorage()
{
    const QByteArray original("shared buffer");
    QByteArray copy = original; // shares storage with `original`
    // The moved-in array still shares storage with original, so the scrambler has to detach before
    // writing or original would change too.
    const QByteArray scrambled = scrambleBytes(std::move(copy));
    QCOMPARE(original, QByteArray("shared buffer"));
    QVERIFY(scrambled != original);
}

void TestCoreIdentity::yearNumberLabel_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("padded");
    QTest::addColumn<QString>("label");
    const QDate march5(2025, 3, 5);
    QTest::newRow("unpadded") << march5 << 17 << false << "2025-17";
    // Padding widens the number to nine digits: 17 becomes 000000017.
    QTest::newRow("padded") << march5 << 17 << true << "2025-000000017";
    QTest::newRow("nine digits") << march5 << 123456789 << true << "2025-123456789";
    // A number wider than nine digits is kept in full, not truncated.
    QTest::newRow("ten digits in full") << march5 << 1234567890 << true << "2025-1234567890";
    QTest::newRow("zero") << march5 << 0 << true << "";
    QTest::newRow("negative") << march5 << -4 << false << "";
    QTest::newRow("invalid date") << QDate() << 17 << false << "";
}

void TestCoreIdentity::yearNumberLabel()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QFETCH(bool, padded);
    QFETCH(QString, label);
    const QString actual = Ombrel::yearNumberLabel(date, number, padded);
    QCOMPARE(actual, label);
    // Each empty result must be a null QString, not merely an empty one.
    QCOMPARE(actual.isNull(), label.isEmpty());
}

void TestCoreIdentity::isoDateTimeRoundTrip()
{
    const QDateTime moment(QDate(2024, 11, 3), QTime(23, 59, 58));
    const QString text = moment.toString(isoDateTimeFormat);
    QCOMPARE(text, QStringLiteral("2024-11-03 23:59:58"));
    QCOMPARE(QDateTime::fromString(text, isoDateTimeFormat), moment);
    QCOMPARE(QDate(2024, 3, 7).toString(frDateFormat), QStringLiteral("07/03/2024"));
    // The default locale's month name depends on the machine, so only non-emptiness is checked
    // here; the exact French text is checked on the next line.
    QCOMPARE(QDate(2024, 1, 3).toString(longDateFormat).isEmpty(), false);
    QCOMPARE(frenchLocale().toString(QDate(2024, 1, 3), longDateFormat), QStringLiteral("3 janvier 2024"));
}

// Constant-initialised: usable from any static initialiser, whatever the link order.
static_assert(Ombrel::isoDateFormat.size() == 10, "formats are compile-time constants");
// "yyyy-MM-dd" is 10 characters and "hh:mm" is 5; these checks compile only if the sizes are known
// at compile time.
static_assert(Ombrel::timeFormat.size() == 5, "formats are compile-time constants");

void TestCoreIdentity::formatsAreStaticConstants()
{
    QCOMPARE(QString(isoDateFormat), QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(QString(isoDateTimeFormat), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(QString(frDateFormat), QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(QString(frDateTimeFormat), QStringLiteral("dd/MM/yyyy hh:mm"));
    QCOMPARE(QString(longDateFormat), QStringLiteral("d MMMM yyyy"));
    QCOMPARE(QString(timeFormat), QStringLiteral("hh:mm"));
}

namespace {
// Read by fakeSource; each test step sets it before calling tick.
QDateTime fakeNow;
// A plain function, so it can be handed to setTimeSource as a function pointer.
QDateTime fakeSource() { return fakeNow; }
} // namespace

void TestCoreIdentity::clockIsOneObject()
{
    GlobalClock *clock = GlobalClock::instance();
    QCOMPARE(GlobalClock::instance(), clock);
    QCOMPARE(QByteArray(clock->metaObject()->className()), QByteArray("Ombrel::GlobalClock"));
    // now() is the current moment formatted as "yyyy-MM-dd hh:mm:ss".
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(clock->now()).hasMatch());
    QVERIFY(qAbs(clock->dateTime().secsTo(QDateTime::currentDateTime())) < 5);
}

void TestCoreIdentity::clockEmitsOncePerChange()
{
    GlobalClock *clock = GlobalClock::instance();
    SignalRecorder recorder;
    recorder.watch(clock, "nowChanged");
    // The recorder watches before the swap, so every emission caused by the fake time is counted.
    clock->setTimeSource(&fakeSource);

    fakeNow = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59));
    clock->tick();
    QCOMPARE(recorder.names(), QStringList{"nowChanged"});
    QCOMPARE(clock->now(), QStringLiteral("2025-12-31 23:59:59"));

    // tick emits only when the instant differs from the last one, so a repeated tick adds nothing
    // to the recorder.
    clock->tick(); // the same instant: nothing
    QCOMPARE(recorder.names().size(), 1);

    // One second takes 2025-12-31 23:59:59 to 2026-01-01 00:00:00, changing the day, month and
    // year in one step.
    fakeNow = fakeNow.addSecs(1); // across midnight and the year
    clock->tick();
    QCOMPARE(recorder.names().size(), 2);
    QCOMPARE(clock->dateTime().date(), QDate(2026, 1, 1));
    QCOMPARE(clock->now(), QStringLiteral("2026-01-01 00:00:00"));

    // Passing nullptr returns the clock to real time, so later tests on the shared instance are
    // not left on the fake source.
    clock->setTimeSource(nullptr);
}

void TestCoreIdentity::clockTicksOnItsOwn()
{
    GlobalClock *clock = GlobalClock::instance();
    QSignalSpy spy(clock, &GlobalClock::nowChanged);
    QVERIFY(spy.wait(10000)); // a tick a second, however busy the machine
    // Right after a tick, the clock's moment must be within one second of the wall clock.
    QVERIFY(qAbs(clock->dateTime().secsTo(QDateTime::currentDateTime())) <= 1);
}

// Runs the tests under a QCoreApplication with no GUI, and the moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCoreIdentity)
#include "tst_coreidentity.moc"
