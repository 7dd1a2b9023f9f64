/*
 * Tests the Theme singleton: its single program-owned instance shared by every QML engine, the
 * exact order of its meta-object members, its light and dark palettes, the font and spacing sizes
 * derived from the zoom ratio, and its formatting, date, colour and validation helpers. Because
 * Theme::instance() is one object for the whole run, init() resets dark mode, zoom and font name
 * before every test function and data row, so no row sees another row's state. initTestCase()
 * registers the enum types and the singleton under OmbrelCommon 1.0, which the QML snippets
 * import. Several tests fix signal order: derived values are recomputed and announced before the
 * property that drives them.
 */
#include "core/platform.h"
#include "qml/theme.h"

#include "support/signalrecorder.h"
#include "support/testclientroot.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <climits>
#include <memory>

using namespace Ombrel;

namespace {

// Ignores both engines and hands back the same instance, so every engine sees one object.
QObject *themeProviderForTests(QQmlEngine *, QJSEngine *)
{
    return Theme::instance();
}

using MobileClient = TestClientRoot;

// The sixteen palette properties in table order, which is also the expected order of the
// properties and of the signals a mode switch emits.
const QStringList paletteNames{"bgPrimary", "bgSecondary", "bgHighlight", "bgClickable", "bgGradient1", "bgGradient2",
                               "bgDanger", "bgSuccess", "bgWarning", "fgText", "fgSoft", "fgBorder", "fgNormal",
                               "fgSelected", "fgDanger", "fgSuccess"};

QStringList withSuffix(const QStringList &names, const QString &suffix)
{
    QStringList result;
    for (const QString &name : names)
        result << name + suffix;
    return result;
}

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void oneInstanceOwnedByTheProgram();
    void sharedByEveryEngine();
    void metaObjectOrder();
    void constants();

    void palette_data();
    void palette();
    void modeSwitchSignals();

    void sizes_data();
    void sizes();
    void zoomSignals_data();
    void zoomSignals();
    void zoomRefusesNonFinite_data();
    void zoomRefusesNonFinite();
    void zoomBeyondTheIntRange();

    void countryLists();
    void dates_data();
    void dates();
    void yearAndMonth_data();
    void yearAndMonth();
    void isoDate_data();
    void isoDate();
    void contrasted_data();
    void contrasted();
    void colorFromPalette_data();
    void colorFromPalette();
    void quantities_data();
    void quantities();
    void textHelpers();

    void clientBase();
    void readFromQml();
};

// The metatype names match the spellings in the invokable signatures, and the uncreatable
// registrations expose the Country and AgendaPalette enums to QML, as readFromQml uses
// AgendaPalette.COLOR_08 and Country.UNITED_KINGDOM.
void TestTheme::initTestCase()
{
    qRegisterMetaType<Country::Type>("Country::Type");
    qRegisterMetaType<AgendaPalette::Type>("AgendaPalette::Type");
    qmlRegisterUncreatableType<AgendaPalette>("OmbrelCommon", 1, 0, "AgendaPalette", QStringLiteral("Enum-class !"));
    qmlRegisterUncreatableType<Country>("OmbrelCommon", 1, 0, "Country", QStringLiteral("Enum-class !"));
    qmlRegisterUncreatableType<ClientBase>("OmbrelCommon", 1, 0, "ClientBase", QStringLiteral("Abstract base class !"));
    qmlRegisterSingletonType<Theme>("OmbrelCommon", 1, 0, "Theme", themeProviderForTests);
}

// Qt Test calls this before each test function and each data row; without it, a dark mode or zoom
// left by one row would change the next row's expected values.
void TestTheme::init()
{
    Theme::instance()->set_darkMode(false);
    Theme::instance()->set_zoomRatio(1.0);
    Theme::instance()->set_fontName(QStringLiteral("sans-serif"));
}

// No parent and C++ ownership keep any QML engine from deleting the shared instance.
void TestTheme::oneInstanceOwnedByTheProgram()
{
    Theme *theme = Theme::instance();
    QCOMPARE(Theme::instance(), theme);
    QVERIFY(!theme->parent());
    QCOMPARE(QQmlEngine::objectOwnership(theme), QQmlEngine::CppOwnership);
}

void TestTheme::sharedByEveryEngine()
{
    // A minimal scene that stores the singleton in a property, loaded into two separate engines.
    const QByteArray source = "import QtQml 2.15\nimport OmbrelCommon 1.0\nQtObject { property QtObject theme: Theme }";
    auto first = std::make_unique<QQmlEngine>();
    QQmlEngine second;
    QQmlComponent firstComponent(first.get());
    firstComponent.setData(source, QUrl());
    QQmlComponent secondComponent(&second);
    secondComponent.setData(source, QUrl());
    std::unique_ptr<QObject> a(firstComponent.create());
    std::unique_ptr<QObject> b(secondComponent.create());
    QVERIFY2(a && b, qPrintable(firstComponent.errorString() + secondComponent.errorString()));
    QCOMPARE(a->property("theme").value<QObject *>(), Theme::instance());
    QCOMPARE(b->property("theme").value<QObject *>(), Theme::instance());

    // Neither engine deletes it.
    QPointer<Theme> watch(Theme::instance());
    // Destroying the first engine and flushing deferred deletions would free the theme if an
    // engine owned it, and the QPointer would then read null.
    a.reset();
    first.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch);
    QCOMPARE(b->property("theme").value<QObject *>(), Theme::instance());
}

void TestTheme::metaObjectOrder()
{
    // Starting at the offsets lists only Theme's own members, not QObject's. Properties run: the
    // logo and settings, the sixteen palette colours, fgMyOmbrel, the sizes, the line widths,
    // clientBase and the two country models.
    const QMetaObject *meta = &Theme::staticMetaObject;
    QStringList properties;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        properties << QString::fromLatin1(meta->property(i).name());
    QStringList expected{"logoUrl", "darkMode", "zoomRatio", "fontName"};
    expected << paletteNames << "fgMyOmbrel"
             << QStringList{"fontXS", "fontS", "fontM", "fontL", "spaceXS", "spaceS", "spaceM", "spaceL",
                            "lineNone", "lineSoft", "lineStrong", "clientBase", "countryNamesModel",
                            "countryIndicatorsModel"};
    QCOMPARE(properties, expected);

    QStringList signalNames;
    QStringList invokables;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(method.name());
        else if (method.methodType() == QMetaMethod::Method)
            invokables << QString::fromLatin1(method.methodSignature());
    }
    // Only the settings, the palette, the eight sizes and clientBase have notify signals; the
    // remaining properties have none.
    QStringList expectedSignals{"darkModeChanged", "zoomRatioChanged", "fontNameChanged"};
    expectedSignals << withSuffix(paletteNames, "Changed")
                    << withSuffix({"fontXS", "fontS", "fontM", "fontL", "spaceXS", "spaceS", "spaceM", "spaceL",
                                   "clientBase"},
                                  "Changed");
    QCOMPARE(signalNames, expectedSignals);

    // A method with a defaulted parameter appears twice, full form first, because moc adds a clone
    // for each defaultable argument; both forms can be called by name.
    QCOMPARE(invokables, QStringList({
                             "guessCountryForPhoneNumber(QString)",
                             "colorFromPalette(AgendaPalette::Type)",
                             "contrasted(QColor)",
                             "canonized(QString)",
                             "formatChunked(QString,int)",
                             "formatPrettyList(QStringList,QString)",
                             "formatPrettyList(QStringList)",
                             "formatCountryCode(Country::Type)",
                             "formatCountryDisplayName(Country::Type)",
                             "formatCountryIndicator(Country::Type)",
                             "formatQuantity(int,QString,QString)",
                             "conditionQuantity(int,QString,QString)",
                             "isoDate(int,int,int)",
                             "isoDateTimeToLocaleDateTime(QString,QString)",
                             "isoDateTimeToLocaleDateTime(QString)",
                             "isoDateToCustomDate(QString,QString,QString)",
                             "isoDateToCustomDate(QString,QString)",
                             "isoDateToLocaleDate(QString,QString)",
                             "isoDateToLocaleDate(QString)",
                             "isoDateToLongTextDate(QString,QString)",
                             "isoDateToLongTextDate(QString)",
                             "isEmailAddressValid(QString)",
                             "isPhoneNumberValid(QString)",
                             "isSame(QObject*,QObject*)",
                             "isoDateToFullYear(QString)",
                             "isoDateToMonthNum(QString)",
                         }));
}

// Each listed property must be CONSTANT and read-only, so QML cannot write it and need not watch
// it; fontName, by contrast, follows the write rule.
void TestTheme::constants()
{
    Theme *theme = Theme::instance();
    QCOMPARE(theme->logoUrl(), QStringLiteral("qrc:///res/logo-Varo.png"));
    QCOMPARE(theme->fontName(), QStringLiteral("sans-serif"));
    QCOMPARE(theme->fgMyOmbrel(), QColor("#0899b1"));
    QCOMPARE(theme->lineNone(), 0);
    QCOMPARE(theme->lineSoft(), 1);
    QCOMPARE(theme->lineStrong(), 2);
    QVERIFY(!theme->clientBase());
    for (const char *name : {"logoUrl", "fgMyOmbrel", "lineNone", "lineSoft", "lineStrong", "countryNamesModel"}) {
        const QMetaProperty property = theme->metaObject()->property(theme->metaObject()->indexOfProperty(name));
        QVERIFY2(property.isConstant() && !property.isWritable(), name);
    }

    SignalRecorder recorder;
    recorder.watch(theme, "fontNameChanged");
    QVERIFY(theme->set_fontName(QStringLiteral("Roboto")));
    QVERIFY(!theme->set_fontName(QStringLiteral("Roboto")));
    QCOMPARE(recorder.names(), QStringList({"fontNameChanged"}));
}

// OMBREL_THEME_PALETTE is invoked with a row macro and expands it for each (name, light, dark)
// entry, so the rows follow the palette table itself.
void TestTheme::palette_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QString>("dark");
#define OMBREL_TEST_PALETTE_ROW(name, light, dark) QTest::newRow(#name) << QStringLiteral(#name) << light << dark;
    OMBREL_THEME_PALETTE(OMBREL_TEST_PALETTE_ROW)
#undef OMBREL_TEST_PALETTE_ROW
}

// init() leaves the theme light, so the light value is read first; switching to dark must change
// the same property to the dark value.
void TestTheme::palette()
{
    QFETCH(QString, name);
    QFETCH(QString, light);
    QFETCH(QString, dark);
    Theme *theme = Theme::instance();
    QCOMPARE(theme->property(name.toLatin1()).value<QColor>(), QColor(light));
    theme->set_darkMode(true);
    QCOMPARE(theme->property(name.toLatin1()).value<QColor>(), QColor(dark));
}

void TestTheme::modeSwitchSignals()
{
    Theme *theme = Theme::instance();
    SignalRecorder recorder;
    recorder.watch(theme);
    QVERIFY(theme->set_darkMode(true));
    // The palette is recomputed inside darkModeChanged's emission, through the theme's own
    // connection, which comes before any observer's: an observer sees the sixteen colours in
    // table order, then darkModeChanged, and reads matching values at every step.
    QCOMPARE(recorder.names(), withSuffix(paletteNames, "Changed") << "darkModeChanged");
    // The first recorded argument is bgPrimary's new dark value; index 16, after the sixteen
    // colours, holds darkModeChanged's true.
    QCOMPARE(recorder.arguments().at(0).at(0).value<QColor>(), QColor("#000000"));
    QCOMPARE(recorder.arguments().at(16).at(0).toBool(), true);

    recorder.clear();
    // Repeating the same mode changes nothing and emits nothing.
    QVERIFY(!theme->set_darkMode(true));
    QVERIFY(recorder.names().isEmpty());

    // A write through setProperty reports success and produces the same signal sequence as the
    // setter.
    QVERIFY(theme->setProperty("darkMode", false));
    QCOMPARE(recorder.names(), withSuffix(paletteNames, "Changed") << "darkModeChanged");
    QCOMPARE(theme->bgPrimary(), QColor("#ffffff"));
}

void TestTheme::sizes_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<int>>("fonts");  // XS, S, M, L
    QTest::addColumn<QList<int>>("spaces"); // XS, S, M, L
    QTest::newRow("1.0") << 1.0 << QList<int>{12, 14, 16, 20} << QList<int>{2, 4, 8, 16};
    QTest::newRow("1.25") << 1.25 << QList<int>{15, 18, 20, 25} << QList<int>{3, 5, 10, 20};
    QTest::newRow("1.01") << 1.01 << QList<int>{12, 14, 16, 20} << QList<int>{2, 4, 8, 16};
    QTest::newRow("0.5") << 0.5 << QList<int>{6, 7, 8, 10} << QList<int>{1, 2, 4, 8};
    QTest::newRow("-0.125 halves go up") << -0.125 << QList<int>{-1, -2, -2, -2} << QList<int>{0, 0, -1, -2};
}

void TestTheme::sizes()
{
    QFETCH(double, zoom);
    QFETCH(QList<int>, fonts);
    QFETCH(QList<int>, spaces);
    Theme *theme = Theme::instance();
    theme->set_zoomRatio(zoom);
    QCOMPARE(theme->zoomRatio(), zoom);
    QCOMPARE((QList<int>{theme->fontXS(), theme->fontS(), theme->fontM(), theme->fontL()}), fonts);
    QCOMPARE((QList<int>{theme->spaceXS(), theme->spaceS(), theme->spaceM(), theme->spaceL()}), spaces);
}

void TestTheme::zoomSignals_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QStringList>("expected");
    // Recomputed inside zoomRatioChanged's emission, before any observer hears it.
    QTest::newRow("1.25") << 1.25
                          << QStringList{"fontLChanged", "fontMChanged", "fontSChanged", "fontXSChanged",
                                         "spaceLChanged", "spaceMChanged", "spaceSChanged", "spaceXSChanged",
                                         "zoomRatioChanged"};
    QTest::newRow("1.01 changes no size") << 1.01 << QStringList{"zoomRatioChanged"};
    // Signals go L, M, S, XS, fonts before spaces, and only for sizes that change. At 1.1 every
    // font moves (to 13, 15, 18 and 22), but spaces of 2.2 and 4.4 still round to 2 and 4, so only
    // spaceM (8.8 to 9) and spaceL (17.6 to 18) signal.
    QTest::newRow("1.1") << 1.1
                         << QStringList{"fontLChanged", "fontMChanged", "fontSChanged", "fontXSChanged",
                                        "spaceLChanged", "spaceMChanged", "zoomRatioChanged"};
    QTest::newRow("unchanged") << 1.0 << QStringList{};
}

void TestTheme::zoomSignals()
{
    QFETCH(double, zoom);
    QFETCH(QStringList, expected);
    Theme *theme = Theme::instance();
    SignalRecorder recorder;
    recorder.watch(theme);
    // In these rows the setter returns true exactly when a signal was expected, so an unchanged
    // ratio returns false.
    QCOMPARE(theme->set_zoomRatio(zoom), !expected.isEmpty());
    QCOMPARE(recorder.names(), expected);
}

void TestTheme::zoomRefusesNonFinite_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("NaN") << qQNaN();
    QTest::newRow("+inf") << qInf();
    QTest::newRow("-inf") << -qInf();
}

void TestTheme::zoomRefusesNonFinite()
{
    QFETCH(double, zoom);
    Theme *theme = Theme::instance();
    theme->set_zoomRatio(1.25);
    SignalRecorder recorder;
    recorder.watch(theme);
    // Starting from 1.25, where fontL is 25, the setter refuses a non-finite ratio and emits
    // nothing.
    QVERIFY(!theme->set_zoomRatio(zoom));
    // Through setProperty the write may report success, but the stored ratio must still be 1.25.
    QVERIFY(!theme->setProperty("zoomRatio", zoom) || theme->zoomRatio() == 1.25);
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(theme->zoomRatio(), 1.25);
    QCOMPARE(theme->fontL(), 25);
}

// Huge ratios saturate instead of overflowing: 20 × 1e300 and 2 × 1e300 both give INT_MAX, −1e300
// gives INT_MIN, and returning to 1.0 restores 20.
void TestTheme::zoomBeyondTheIntRange()
{
    Theme *theme = Theme::instance();
    QVERIFY(theme->set_zoomRatio(1e300));
    QCOMPARE(theme->fontL(), INT_MAX);
    QCOMPARE(theme->spaceXS(), INT_MAX);
    QVERIFY(theme->set_zoomRatio(-1e300));
    QCOMPARE(theme->fontXS(), INT_MIN);
    QVERIFY(theme->set_zoomRatio(1.0));
    QCOMPARE(theme->fontL(), 20);
}

void TestTheme::countryLists()
{
    Theme *theme = Theme::instance();
    const QJsonArray names = theme->countryNamesModel();
    const QJsonArray indicators = theme->countryIndicatorsModel();
    // Thirty-eight countries, the unknown entry included.
    QCOMPARE(names.size(), 38);
    QCOMPARE(indicators.size(), 38);

    // QJsonObject returns its keys sorted, so this checks that each entry has exactly these three
    // keys.
    for (const QJsonArray &list : {names, indicators})
        for (const QJsonValue &value : list)
            QCOMPARE(value.toObject().keys(), QStringList({"image", "label", "value"}));
    // Flattens an entry to its value, label and image for comparison.
    auto entry = [](const QJsonValue &value) {
        const QJsonObject object = value.toObject();
        return QStringList{QString::number(object.value("value").toInt()), object.value("label").toString(),
                           object.value("image").toString()};
    };
    // The lists follow display order rather than enum value: France (0) first, Martinique (7)
    // second, the United Kingdom (24) at index 27 and the unknown entry (−1) last. Indicator
    // labels add the dialling prefix in brackets, except for the unknown entry, which has none.
    QCOMPARE(entry(names.first()), QStringList({"0", "France", "qrc:///flags/FR.svg"}));
    QCOMPARE(entry(indicators.first()), QStringList({"0", "France (+33)", "qrc:///flags/FR.svg"}));
    QCOMPARE(entry(names.at(1)), QStringList({"7", "Martinique", "qrc:///flags/MQ.svg"}));
    QCOMPARE(entry(names.at(27)), QStringList({"24", "Royaume-Uni", "qrc:///flags/GB.svg"}));
    QCOMPARE(entry(indicators.at(27)), QStringList({"24", "Royaume-Uni (+44)", "qrc:///flags/GB.svg"}));
    QCOMPARE(entry(indicators.at(16)), QStringList({"31", QString::fromUtf8("Côte d'Ivoire (+225)"), "qrc:///flags/CI.svg"}));
    QCOMPARE(entry(names.last()), QStringList({"-1", "N/C", "qrc:///flags/UNKNOWN.svg"}));
    QCOMPARE(entry(indicators.last()), QStringList({"-1", "N/C", "qrc:///flags/UNKNOWN.svg"}));

    // Every country once, in the display order.
    QSet<int> seen;
    for (const QJsonValue &value : names)
        seen.insert(value.toObject().value("value").toInt());
    // Thirty-eight distinct values show that no country appears twice.
    QCOMPARE(seen.size(), 38);
    QCOMPARE(entry(names.at(36)), QStringList({"34", QString::fromUtf8("Israël"), "qrc:///flags/IL.svg"}));
}

// Inputs are yyyy-MM-dd, optionally followed by a space and HH:mm:ss. The fallback is returned
// only for an empty input; malformed or impossible input gives an empty string even when a
// fallback is given. Long dates use French month names, and the date-time form needs both parts
// separated by a space, refusing a T separator or an out-of-range hour.
void TestTheme::dates_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");

    QTest::newRow("locale date of a date-time") << "isoDateToLocaleDate" << "2024-03-07 10:15:00" << "" << "07/03/2024";
    QTest::newRow("locale date of a date") << "isoDateToLocaleDate" << "2024-03-07" << "" << "07/03/2024";
    QTest::newRow("locale date, empty, fallback") << "isoDateToLocaleDate" << "" << "-" << "-";
    QTest::newRow("locale date, bad, no fallback") << "isoDateToLocaleDate" << "bad" << "-" << "";
    QTest::newRow("locale date, impossible") << "isoDateToLocaleDate" << "2024-02-30" << "-" << "";
    QTest::newRow("long date, French") << "isoDateToLongTextDate" << "2024-01-03" << "" << "3 janvier 2024";
    QTest::newRow("long date of a date-time") << "isoDateToLongTextDate" << "2024-08-15 23:59:59" << "" << QString::fromUtf8("15 août 2024");
    QTest::newRow("long date, empty") << "isoDateToLongTextDate" << "" << "?" << "?";
    QTest::newRow("date-time") << "isoDateTimeToLocaleDateTime" << "2024-03-07 10:15:00" << "" << "07/03/2024 10:15";
    // A 02:30 that a spring daylight-saving change skips must come back as written, not shifted by
    // an hour.
    QTest::newRow("date-time in the skipped spring hour") << "isoDateTimeToLocaleDateTime" << "2024-03-31 02:30:00" << "" << "31/03/2024 02:30";
    QTest::newRow("date-time without time") << "isoDateTimeToLocaleDateTime" << "2024-03-07" << "-" << "";
    QTest::newRow("date-time with a T") << "isoDateTimeToLocaleDateTime" << "2024-03-07T10:15:00" << "-" << "";
    QTest::newRow("date-time, bad hour") << "isoDateTimeToLocaleDateTime" << "2024-03-07 25:15:00" << "-" << "";
    QTest::newRow("date-time, empty") << "isoDateTimeToLocaleDateTime" << "" << "-" << "-";
}

void TestTheme::dates()
{
    QFETCH(QString, function);
    QFETCH(QString, input);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QString result;
    // Invoked by name through the meta-object, so each row can name its function, and the argument
    // count selects the two-argument overload.
    QVERIFY(QMetaObject::invokeMethod(Theme::instance(), function.toLatin1(), Q_RETURN_ARG(QString, result),
                                      Q_ARG(QString, input), Q_ARG(QString, fallback)));
    QCOMPARE(result, expected);

    // Only rows with an empty fallback can check the one-argument form, which must then give the
    // same result as an empty fallback.
    if (fallback.isEmpty()) {
        // The one-argument form.
        QVERIFY(QMetaObject::invokeMethod(Theme::instance(), function.toLatin1(), Q_RETURN_ARG(QString, result),
                                          Q_ARG(QString, input)));
        QCOMPARE(result, expected);
    }
}

// Both extractors return 0 for anything that is not a real date, including 29 February in a
// non-leap year.
void TestTheme::yearAndMonth_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("date") << "2024-03-07" << 2024 << 3;
    QTest::newRow("date-time") << "1999-12-31 23:00:00" << 1999 << 12;
    QTest::newRow("bad") << "bad" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("impossible") << "2023-02-29" << 0 << 0;
}

void TestTheme::yearAndMonth()
{
    QFETCH(QString, input);
    QFETCH(int, year);
    QFETCH(int, month);
    QCOMPARE(Theme::instance()->isoDateToFullYear(input), year);
    QCOMPARE(Theme::instance()->isoDateToMonthNum(input), month);
}

// An invalid day or month gives an empty string; valid dates come back zero-padded.
void TestTheme::isoDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30 February") << 2024 << 2 << 30 << "";
    QTest::newRow("9 February") << 2024 << 2 << 9 << "2024-02-09";
    QTest::newRow("leap day") << 2024 << 2 << 29 << "2024-02-29";
    QTest::newRow("month 13") << 2024 << 13 << 1 << "";
}

void TestTheme::isoDate()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, expected);
    QCOMPARE(Theme::instance()->isoDate(year, month, day), expected);
}

// The two greys pin the switch point between 127 and 128: the contrast colour for 128 is black and
// for 127 white.
void TestTheme::contrasted_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("grey 128") << QColor(128, 128, 128) << QColor(Qt::black);
    QTest::newRow("grey 127") << QColor(127, 127, 127) << QColor(Qt::white);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("orange") << QColor("#fd5e0f") << QColor(Qt::white);
    QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::black);
}

void TestTheme::contrasted()
{
    QFETCH(QColor, colour);
    QFETCH(QColor, expected);
    QCOMPARE(Theme::instance()->contrasted(colour), expected);
}

// Negative codes give full transparency; other codes read as an opaque 0xRRGGBB value, so 0x00ff00
// is green and 0 is black.
void TestTheme::colorFromPalette_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("undefined") << int(AgendaPalette::UNDEFINED) << QColor(Qt::transparent);
    QTest::newRow("any negative") << -5 << QColor(Qt::transparent);
    QTest::newRow("green") << 0x00ff00 << QColor(0, 255, 0);
    QTest::newRow("COLOR_01") << int(AgendaPalette::COLOR_01) << QColor("#ff0059");
    QTest::newRow("COLOR_07") << int(AgendaPalette::COLOR_07) << QColor("#009790");
    QTest::newRow("black") << 0 << QColor(Qt::black);
}

void TestTheme::colorFromPalette()
{
    QFETCH(int, code);
    QFETCH(QColor, expected);
    const QColor colour = Theme::instance()->colorFromPalette(AgendaPalette::Type(code));
    QCOMPARE(colour, expected);
    QCOMPARE(colour.alpha(), code < 0 ? 0 : 255);
}

// Counts up to 1, including 0 and −1, take the singular; formatQuantity puts the number and a
// space before the chosen word.
void TestTheme::quantities_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("-1") << -1 << "chien" << "-1 chien";
    QTest::newRow("0") << 0 << "chien" << "0 chien";
    QTest::newRow("1") << 1 << "chien" << "1 chien";
    QTest::newRow("2") << 2 << "chiens" << "2 chiens";
}

void TestTheme::quantities()
{
    QFETCH(int, count);
    QFETCH(QString, condition);
    QFETCH(QString, quantity);
    QCOMPARE(Theme::instance()->conditionQuantity(count, "chien", "chiens"), condition);
    QCOMPARE(Theme::instance()->formatQuantity(count, "chien", "chiens"), quantity);
}

void TestTheme::textHelpers()
{
    Theme *theme = Theme::instance();
    // Three items get a comma before et; two items are joined by et alone.
    QCOMPARE(theme->formatPrettyList({"a", "b", "c"}, "Pour "), QStringLiteral("Pour a, b, et c"));
    QCOMPARE(theme->formatPrettyList({"a", "b"}), QStringLiteral("a et b"));
    QCOMPARE(theme->formatChunked("0612345678", 2), QStringLiteral("06 12 34 56 78"));
    // A chunk size of 0 gives a null string rather than the unchunked text.
    QCOMPARE(theme->formatChunked("0612345678", 0), QString());
    QCOMPARE(theme->formatCountryCode(Country::UNITED_KINGDOM), QStringLiteral("GB"));
    QCOMPARE(theme->formatCountryDisplayName(Country::UNITED_KINGDOM), QStringLiteral("Royaume-Uni"));
    QCOMPARE(theme->formatCountryDisplayName(Country::UNKNOWN), QStringLiteral("N/C"));
    QCOMPARE(theme->formatCountryIndicator(Country::UNITED_KINGDOM), QStringLiteral("+44"));
    QCOMPARE(theme->formatCountryIndicator(Country::UNKNOWN), QString());
    QCOMPARE(theme->formatCountryCode(Country::Type(37)), QString());
    // Guessing needs an international prefix, so a national number gives UNKNOWN; phone validation
    // likewise rejects the national form.
    QCOMPARE(theme->guessCountryForPhoneNumber("+44 20 7946 0000"), Country::UNITED_KINGDOM);
    QCOMPARE(theme->guessCountryForPhoneNumber("0612345678"), Country::UNKNOWN);
    QVERIFY(theme->isEmailAddressValid("jean.dupont+chiens@pension-du-parc.fr"));
    QVERIFY(!theme->isEmailAddressValid("a@b"));
    QVERIFY(theme->isPhoneNumberValid("+33 612345678"));
    QVERIFY(!theme->isPhoneNumberValid("06 12 34 56 78"));
    // canonized must agree with the free function canonize.
    QCOMPARE(theme->canonized(QString::fromUtf8("  Hôtel   du PARC ")), canonize(QString::fromUtf8("  Hôtel   du PARC ")));
    QObject a;
    QObject b;
    // isSame compares identity: two nulls match, but a null and an object do not.
    QVERIFY(theme->isSame(&a, &a));
    QVERIFY(!theme->isSame(&a, &b));
    QVERIFY(theme->isSame(nullptr, nullptr));
    QVERIFY(!theme->isSame(&a, nullptr));
}

void TestTheme::clientBase()
{
    // Only OMBREL_APP and OMBREL_MAN count as mobile, and isAppMobile is constant, fixed by the
    // application passed at construction.
    QVERIFY(MobileClient(Application::OMBREL_APP).isAppMobile());
    QVERIFY(MobileClient(Application::OMBREL_MAN).isAppMobile());
    QVERIFY(!MobileClient(Application::OMBREL_PMS).isAppMobile());
    QVERIFY(!MobileClient(Application::OMBREL_BO).isAppMobile());
    QVERIFY(!MobileClient(Application::UNKNOWN).isAppMobile());
    const QMetaProperty mobile = ClientBase::staticMetaObject.property(ClientBase::staticMetaObject.indexOfProperty("isAppMobile"));
    QVERIFY(mobile.isConstant());

    Theme *theme = Theme::instance();
    SignalRecorder recorder;
    recorder.watch(theme, "clientBaseChanged");
    auto client = std::make_unique<MobileClient>(Application::OMBREL_APP);
    // setClientBase follows the write rule: setting the same pointer a second time is refused.
    QVERIFY(theme->setClientBase(client.get()));
    QVERIFY(!theme->setClientBase(client.get()));
    QCOMPARE(theme->clientBase(), client.get());

    auto other = std::make_unique<MobileClient>(Application::OMBREL_PMS);
    QVERIFY(theme->setClientBase(other.get()));
    client.reset(); // the replaced client no longer concerns the theme
    QCOMPARE(theme->clientBase(), other.get());
    // Destroying the current client clears the theme's pointer and emits a third change carrying
    // null; destroying the replaced client emitted nothing.
    other.reset();
    QVERIFY(!theme->clientBase());
    QCOMPARE(recorder.names(), QStringList({"clientBaseChanged", "clientBaseChanged", "clientBaseChanged"}));
    QCOMPARE(recorder.arguments().last().at(0).value<ClientBase *>(), nullptr);
}

// Reads the theme through QML bindings with a mobile client set, then drives the zoom from a QML
// function.
void TestTheme::readFromQml()
{
    MobileClient client(Application::OMBREL_MAN);
    Theme::instance()->setClientBase(&client);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Colours need QtQuick's value types.
    component.setData(R"QML(
import QtQuick 2.15
import OmbrelCommon 1.0
QtObject {
    property color primary: Theme.bgPrimary
    property int fontL: Theme.fontL
    property string date: Theme.isoDateToLocaleDate("2024-03-07 10:15:00")
    property string fallback: Theme.isoDateToLocaleDate("", "-")
    property color agenda: Theme.colorFromPalette(AgendaPalette.COLOR_08)
    property string prefix: Theme.formatCountryIndicator(Country.UNITED_KINGDOM)
    property int guessed: Theme.guessCountryForPhoneNumber("+33 6 12 34 56 78")
    property bool mobile: Theme.clientBase ? Theme.clientBase.isAppMobile : false
    function zoomTo(value) { Theme.zoomRatio = value; return Theme.zoomRatio }
}
)QML",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("primary").value<QColor>(), QColor("#ffffff"));
    QCOMPARE(object->property("fontL").toInt(), 20);
    QCOMPARE(object->property("date").toString(), QStringLiteral("07/03/2024"));
    QCOMPARE(object->property("fallback").toString(), QStringLiteral("-"));
    QCOMPARE(object->property("agenda").value<QColor>(), QColor("#1fc500"));
    QCOMPARE(object->property("prefix").toString(), QStringLiteral("+44"));
    QCOMPARE(object->property("guessed").toInt(), int(Country::FRANCE));
    QVERIFY(object->property("mobile").toBool());

    QVariant zoom;
    // QML functions take and return QVariant; a NaN zoom is refused there too, leaving 1.0.
    QMetaObject::invokeMethod(object.get(), "zoomTo", Q_RETURN_ARG(QVariant, zoom), Q_ARG(QVariant, qQNaN()));
    QCOMPARE(zoom.toDouble(), 1.0);
    QMetaObject::invokeMethod(object.get(), "zoomTo", Q_RETURN_ARG(QVariant, zoom), Q_ARG(QVariant, 1.25));
    QCOMPARE(zoom.toDouble(), 1.25);
    // The fontL binding follows the new ratio: 20 × 1.25 = 25.
    QTRY_COMPARE(object->property("fontL").toInt(), 25);

    // Clearing the client base makes the binding read false and leaves the shared theme without a
    // pointer to this stack object.
    Theme::instance()->setClientBase(nullptr);
    QVERIFY(!object->property("mobile").toBool());
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
