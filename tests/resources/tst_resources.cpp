/*
 * Checks that the resource bundles the program ships hold exactly what the code and the QML module
 * name, and that each file in them is well formed. A probe built during static initialisation
 * records which key resources already existed before main, for a data-driven test to confront with
 * the state at run time. Word lists of components, images, flags, MIME kinds and logos are split
 * into names and compared with the folder listings, so a file added or removed on only one side
 * fails. Shader packs are opened through the "+qsb" file selector and written out line by line, as
 * inputs, outputs, uniform blocks with their members, and samplers, so that a data row reads like
 * the shader's interface.
 */
#include "core/countries.h"
#include "core/enums.h"

#include <QDirIterator>
#include <QFile>
#include <QFileSelector>
#include <QFontDatabase>
#include <QImage>
#include <QMetaEnum>
#include <QSvgRenderer>
#include <QTextDocumentFragment>
#include <QtEndian>
#include <QtGui/private/qshader_p.h>
#include <QtTest>

namespace {

// The resource bundles are compiled into the library and must be there before main runs: this
// probe is built during static initialisation of the test program, after the library's own.
struct EarlyResourceProbe
{
    // Each probed path mapped to whether QFile found it when the probe was built; the keys also
    // become the rows of bundlesAreRegisteredBeforeMain.
    QHash<QString, bool> seen;
    EarlyResourceProbe()
    {
        // One path per bundle: the QML module, images, flags, the shader source and its baked
        // pack, the raster logo, the font and the launcher root, so a bundle registered only after
        // main shows as a false entry here.
        for (const char* path : {":/qml/OmbrelCommon/qmldir", ":/img/round-warning.svg", ":/flags/FR.svg",
                                 ":/shaders/colorize.frag", ":/shaders/+qsb/mask.frag", ":/res/logo-Varo.png", ":/fonts/Ubuntu-R.ttf",
                                 ":/ui_launcher.qml"}) {
            // QFile::exists is evaluated inside the constructor, so the recorded value is the
            // state during static initialisation and not the state when the tests run.
            seen.insert(QString::fromLatin1(path), QFile::exists(QString::fromLatin1(path)));
        }
    }
};
// A const object at namespace scope, so its constructor runs before main; the test slots only read
// it.
const EarlyResourceProbe earlyResourceProbe;

// The components the module declares, in their declaration order.
const char* const declaredComponents =
    "AbstractDelegate AbstractForm AbstractPopup AccordionBlock AvailabilityLabel "
    "BackgroundPrimary BackgroundSecondary BlinkingColoredIcon Calendar CircularImage "
    "CircularUploadable Clock ColoredIcon CountryBox CsvTable DateSingleBox DateSpanBox "
    "DateTimeBox DayTimespanBlocks DecoratedBlockBox DecoratedBoolBox DecoratedBoxH DecoratedBoxV "
    "DecoratedChoiceBox DecoratedCountryBox DecoratedDateBox DecoratedDatespanBox "
    "DecoratedDecimalBox DecoratedEmailBox DecoratedEnumBox DecoratedIntBox DecoratedLocationBox "
    "DecoratedPhoneBox DecoratedSmsBox DecoratedTaxesListBox DecoratedTextBox DropdownBox "
    "FilterBox FormClientEmcyContact FormClientHomeInfo FormClientPersonalInfo "
    "FormClientProfessionalInfo FormClientsList FormPetAdditionalInfo FormPetGeneralInfo "
    "FormPetVaxInfo FormPetVetoInfo FormReduxList Histogram Jauge Label LabelTitle LabeledToggle "
    "LineAccentH LineAccentV LineSoftH LineSoftV LogoAnimated ModalDialog MultiChoiceButton "
    "MultiLineTextBox MyOmbrelBanner MyOmbrelIndicator NumberBox OnOffSwitcher PieChart "
    "PopupConfirm PopupContactsBook PopupDownloadManager PopupDrawSignature PopupEditBlock "
    "PopupEditServerHost PopupImagePreview PopupMessage PopupTimeSpan RectangleUploadable "
    "RoundedTile ScrollableArea ScrollableListView Scrollbar ScrollbarH SectionHeaderLabel "
    "SectionTitleSeparator SingleLineTextBox StatTile SuperTileH SuperTileV TabBar TaxInfo "
    "TextIconButton TimePicker TimeSlotsEditor TimeSpanPicker TimespanBlock UpgradeBanner "
    "VerticalSoftSeparator WindowDrawSignature YearMonthDayBox ";

// 196 names, 11 of them .png and 185 .svg; imageFoldersHoldExactlyTheirNames checks both counts,
// and the .svg count feeds the total in vectorImagesParse.
const char* const imageNames =
    "address-book.svg age.svg agenda.svg agree.svg allergies.svg angel.svg attach.svg barcode.svg "
    "baseline-ac_unit.svg baseline-add.svg baseline-calendar_today.svg baseline-card_giftcard.svg "
    "baseline-check.svg baseline-clear.svg baseline-contact_mail.svg baseline-contact_phone.svg "
    "baseline-dashboard.svg baseline-date_range.svg baseline-delete.svg baseline-edit.svg "
    "baseline-email.svg baseline-event.svg baseline-home.svg baseline-info.svg "
    "baseline-keyboard_arrow_down.svg baseline-keyboard_arrow_left.svg "
    "baseline-keyboard_arrow_right.svg baseline-keyboard_arrow_up.svg "
    "baseline-keyboard_backspace.svg baseline-location_on.svg baseline-lock.svg "
    "baseline-meeting_room.svg baseline-music_note.svg baseline-nature_people.svg "
    "baseline-people.svg baseline-person.svg baseline-person_add.svg baseline-pets.svg "
    "baseline-phone.svg baseline-print.svg baseline-remove.svg baseline-room_service.svg "
    "baseline-save.svg baseline-save_alt.svg baseline-schedule.svg baseline-search.svg "
    "baseline-today.svg baseline-toggle_off.svg baseline-toggle_on.svg baseline-trending_flat.svg "
    "baseline-tv.svg baseline-waves.svg baseline_room_service_white.png basket.svg box.svg "
    "breeder.svg burger.svg business.svg buy.svg calc.svg cancelled.svg card.svg "
    "cat-face-outline.svg cat-face.png cat.svg cat_origami.svg clear.svg collar.svg "
    "commission-discounts.svg contract.svg copy.svg credits.svg crown.svg delete.svg desktop.svg "
    "dog-face-outline.svg dog-face.png dog.svg dog_origami.svg export-file.svg export_csv.svg "
    "export_pdf.svg external.svg facade.svg female.svg filter.svg fire-alarm.svg fire.svg "
    "folder-closed.svg folder-opened.svg food.svg format_csv.svg format_ods.svg format_xlsx.svg "
    "fountain.svg fullscreen.svg health.svg heart-broken.svg heart.svg heater.svg hidden.svg "
    "home.svg horse-face-inline.svg horse-face-outline.svg horse-face.svg horse-shoe.svg "
    "hospital.svg human-face.svg icons-luxe.png import.svg import_contacts.svg incognito.svg "
    "invoice.svg key-3d.png key.svg keypad.svg link.svg login.svg loginandout.svg logout.svg "
    "male.svg map.svg map_marker.svg mark.svg money-bag.svg money.png moon-phase-outline.svg "
    "new-client.svg no-avatar.png no_img.svg notes-icon.svg open-door.svg pack.svg palette.svg "
    "parameter_icon.png payment-amount.svg pet-service.svg pet_grooming.svg pet_toys.svg pie.svg "
    "pill.svg rabbit-face-outline.svg rabbit-face.svg refresh-24px.svg restore.svg return.svg "
    "room.svg round-add_a_photo.svg round-add_circle_outline.svg round-done.svg "
    "round-fast_forward.svg round-fast_rewind.svg round-notes.svg round-replay.svg round-send.svg "
    "round-smartphone.svg round-warning.svg search-man.svg see.svg shield.svg shutter.svg "
    "signature.svg slide.svg slideshow.svg sterilization.svg study.svg sub.svg subscribe.svg "
    "sun.svg surveillance-camera.svg switch.svg sync-24px.svg sync_disabled-24px.svg syringe.svg "
    "tag.svg target.svg telephone-of-old-design.svg temporary.svg thermometer.svg time_start.png "
    "time_stop.png tooth.svg trainer.svg truck.svg two-keys-on-keychain.svg veto.svg walk.png "
    "walker.svg waves.svg webcam.svg weight.svg wildcard.svg zoom-fit.svg zoom-in.svg "
    "zoom-original.svg zoom-out.svg ";

// 37 country codes plus UNKNOWN, giving the 38 files expected under :/flags; the 37 matches the
// count in everyCountryHasAFlag.
const char* const flagCodes = "AD AT BE BL CA CH CI CM DE DZ ES FR GB GP GY IE IL IT LB LI LU MA MC MF MQ NC NL NO PL PM "
                              "PT RE SE SN TN TR YT UNKNOWN";
// 20 kinds, each expected as "<kind>.svg" under :/mimetypes.
const char* const mimeKinds = "archive binary code database disk-image document drawing executable file image key pdf "
                              "script slideshow sound spreadsheet text video webpage xml";
// Seven modules, each giving "logo_compact_<module>.svg"; with logo_mono.svg that makes the 8
// files under :/logo.
const char* const moduleLogos = "opethotel oagenda oshop osign otrainer omanager ositter";

// The components this library ships so far (the others arrive with the parts of the library that
// use them, or are declared without a file).
const char* const providedComponents =
    "Label LabelTitle SectionHeaderLabel SectionTitleSeparator LineSoftH LineSoftV LineAccentH LineAccentV "
    "BackgroundPrimary BackgroundSecondary ColoredIcon BlinkingColoredIcon CircularImage LogoAnimated";

// Splits on single spaces and skips empty parts, so the trailing space that ends some lists adds
// no empty name; a name must never contain a space.
QStringList words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Answers an empty array when the resource cannot be opened, so callers fail on a comparison or a
// size check instead of on a read error.
QByteArray readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

// Lists only the plain files directly in the folder (no Subdirectories flag, so "+qsb" below
// :/shaders would not be listed) and sorts them, so the result does not depend on the iterator's
// order and can be compared with a sorted name list.
QStringList entriesOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        names << it.fileName();
    }
    names.sort();
    return names;
}

// Takes the list by value and sorts the copy, so the constant lists stay in their written order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A shader pack's parts written out one per line, so that a data row reads like the shader.
QString typeName(QShaderDescription::VariableType type)
{
    // Any type not named here becomes "type <number>", so an unexpected type shows in the failing
    // comparison instead of matching an empty name.
    switch (type) {
    case QShaderDescription::Float: return QStringLiteral("float");
    case QShaderDescription::Vec2: return QStringLiteral("vec2");
    case QShaderDescription::Vec4: return QStringLiteral("vec4");
    case QShaderDescription::Mat4: return QStringLiteral("mat4");
    case QShaderDescription::Sampler2D: return QStringLiteral("sampler2D");
    default: return QStringLiteral("type %1").arg(int(type));
    }
}

QString variantName(const QShaderKey& key)
{
    // Indexed by the key's source value, so the names follow the order of QShader's Source values.
    static const char* const sources[] = {"SPIR-V", "GLSL", "HLSL", "DXBC", "MSL", "DXIL", "metallib"};
    const QShaderVersion version = key.sourceVersion();
    // For example a GLSL key of version 100 with the GlslEs flag gives "GLSL 100 es", and a Metal
    // key of version 12 gives "MSL 12".
    return QStringLiteral("%1 %2%3")
        .arg(QLatin1String(sources[key.source()]))
        .arg(version.version())
        .arg(version.flags().testFlag(QShaderVersion::GlslEs) ? QStringLiteral(" es") : QString());
}

// The order is fixed: inputs, then outputs, then each uniform block followed by its members
// indented by two spaces, then the combined image samplers; the expected rows in
// shaderPacksReadBack_data list the same order.
QStringList interfaceLines(const QShaderDescription& description)
{
    QStringList lines;
    for (const auto& input : description.inputVariables()) {
        lines << QStringLiteral("in %1 %2 location %3").arg(typeName(input.type), input.name).arg(input.location);
    }
    for (const auto& output : description.outputVariables()) {
        lines << QStringLiteral("out %1 %2 location %3").arg(typeName(output.type), output.name).arg(output.location);
    }
    for (const auto& block : description.uniformBlocks()) {
        // For colorize the block is 96 bytes: a 64-byte mat4 at 0, a float at 64, then a vec4
        // aligned to 16 at 80 that ends at 96.
        lines << QStringLiteral("block %1 binding %2 size %3").arg(block.blockName).arg(block.binding).arg(block.size);
        for (const auto& member : block.members) {
            lines << QStringLiteral("  %1 %2 offset %3 size %4").arg(typeName(member.type), member.name).arg(member.offset).arg(member.size);
        }
    }
    for (const auto& sampler : description.combinedImageSamplers()) {
        lines << QStringLiteral("%1 %2 binding %3").arg(typeName(sampler.type), sampler.name).arg(sampler.binding);
    }
    return lines;
}

} // namespace

// Each slot ending in _data fills a table whose rows QTest runs through the slot of the same name
// without the suffix, once per row.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void bundlesAreRegisteredBeforeMain_data();
    void bundlesAreRegisteredBeforeMain();
    void moduleDeclarationIsExact();
    void componentFilesAreDeclared();
    void everyCountryHasAFlag();
    void imageFoldersHoldExactlyTheirNames();
    void pathsNamedByCodeResolve_data();
    void pathsNamedByCodeResolve();
    void vectorImagesParse();
    void rasterImagesDecode();
    void appleIconsHoldAPicture_data();
    void appleIconsHoldAPicture();
    void fontLoads();
    void helpPageIsFrenchHtml();
    void helpPageSaysEachPoint_data();
    void helpPageSaysEachPoint();
    void shaderSourcesDeclareTheirInputs_data();
    void shaderSourcesDeclareTheirInputs();
    void shaderPacksReadBack_data();
    void shaderPacksReadBack();
};

// Row order follows the QHash iteration and is unspecified, which does not matter because each row
// stands alone.
void TestResources::bundlesAreRegisteredBeforeMain_data()
{
    QTest::addColumn<QString>("path");
    for (auto it = earlyResourceProbe.seen.cbegin(); it != earlyResourceProbe.seen.cend(); ++it) {
        QTest::newRow(qPrintable(it.key())) << it.key();
    }
}

void TestResources::bundlesAreRegisteredBeforeMain()
{
    QFETCH(QString, path);
    // Both checks are needed: a path found now but recorded as false means its bundle was
    // registered only after static initialisation.
    QVERIFY(QFile::exists(path));
    QVERIFY(earlyResourceProbe.seen.value(path));
}

void TestResources::moduleDeclarationIsExact()
{
    // The qmldir must start with the module line, a blank line, the singleton line and another
    // blank line, followed by one line per component.
    QByteArray expected = "module OmbrelCommon\n\nsingleton ServiceCategoryHelpers 1.0 ServiceCategoryHelpers.qml\n\n";
    const QStringList components = words(declaredComponents);
    // Pins the list length so that a name dropped or merged by a missing space fails here first,
    // with a clear message.
    QCOMPARE(components.size(), 98);
    for (const QString& name : components) {
        // The version starts in column 29.
        expected += name.leftJustified(28, QLatin1Char(' ')).toLatin1() + "1.0 " + name.toLatin1() + ".qml\n";
    }
    const QByteArray actual = readResource(QStringLiteral(":/qml/OmbrelCommon/qmldir"));
    // Checked before the full comparison so that Windows line endings or a missing final newline
    // show as a specific failure rather than a long byte diff.
    QVERIFY(!actual.contains('\r'));
    QVERIFY(actual.endsWith("qml\n"));
    QCOMPARE(actual, expected);

    // Capitals sort first: a byte-wise order.
    QStringList byteOrder = components;
    // Latin-1 comparison puts 'T' (0x54) before 'e' (0x65), so "LabelTitle" must precede
    // "LabeledToggle", which a case-insensitive sort would reverse.
    std::sort(byteOrder.begin(), byteOrder.end(), [](const QString& a, const QString& b) { return a.toLatin1() < b.toLatin1(); });
    QCOMPARE(components, byteOrder);
}

void TestResources::componentFilesAreDeclared()
{
    const QStringList declared = words(declaredComponents);
    QStringList missing;
    for (const QString& name : declared) {
        // A declared component may still have no file; only the names in providedComponents must
        // be present.
        if (!QFile::exists(QStringLiteral(":/qml/OmbrelCommon/%1.qml").arg(name))) {
            missing << name;
        }
    }
    for (const QString& name : words(providedComponents)) {
        QVERIFY2(declared.contains(name), qPrintable(name));
        QVERIFY2(!missing.contains(name), qPrintable(name));
    }
    QVERIFY(QFile::exists(QStringLiteral(":/qml/OmbrelCommon/ServiceCategoryHelpers.qml")));
    // The reverse direction: every file in the folder, apart from qmldir and the singleton, must
    // be a .qml file whose name without its four-letter suffix is declared.
    for (const QString& file : entriesOf(QStringLiteral(":/qml/OmbrelCommon"))) {
        if (file == QLatin1String("qmldir") || file == QLatin1String("ServiceCategoryHelpers.qml")) {
            continue;
        }
        QVERIFY2(file.endsWith(QLatin1String(".qml")), qPrintable(file));
        QVERIFY2(declared.contains(file.chopped(4)), qPrintable(file + QLatin1String(" is not declared")));
    }
    // Reports the gap without failing, so the count shows in the log as more component files
    // arrive.
    qInfo("%d of %d declared components have no file yet", missing.size(), declared.size());
}

void TestResources::everyCountryHasAFlag()
{
    // Walks every key of the enum, not a hand-kept list, so a country added to the enum without a
    // flag fails here.
    const QMetaEnum countries = QMetaEnum::fromType<Country::Type>();
    int codes = 0;
    for (int i = 0; i < countries.keyCount(); ++i) {
        const auto country = Country::Type(countries.value(i));
        const QString code = Ombrel::countryCode(country);
        // A country with no code is shown with UNKNOWN.svg, so that file must exist as well.
        const QString path = QStringLiteral(":/flags/%1.svg").arg(code.isEmpty() ? QStringLiteral("UNKNOWN") : code);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // Counts enum values with a code rather than distinct codes; 37 matches the codes in
        // flagCodes.
        codes += (code.isEmpty() ? 0 : 1);
    }
    QCOMPARE(codes, 37);
    QVERIFY(QFile::exists(QStringLiteral(":/flags/UNKNOWN.svg")));
}

void TestResources::imageFoldersHoldExactlyTheirNames()
{
    QStringList flags;
    for (const QString& code : words(flagCodes)) {
        flags << code + QLatin1String(".svg");
    }
    // Comparing full sorted listings fails on an extra file as well as on a missing one.
    QCOMPARE(entriesOf(QStringLiteral(":/flags")), sorted(flags));

    const QStringList images = words(imageNames);
    QCOMPARE(images.size(), 196);
    QCOMPARE(entriesOf(QStringLiteral(":/img")), sorted(images));
    int pngCount = 0;
    for (const QString& name : images) {
        pngCount += (name.endsWith(QLatin1String(".png")) ? 1 : 0);
    }
    // 11 .png files out of 196 leaves 185 .svg, the figure vectorImagesParse relies on.
    QCOMPARE(pngCount, 11);

    QStringList mimeTypes;
    for (const QString& kind : words(mimeKinds)) {
        mimeTypes << kind + QLatin1String(".svg");
    }
    QCOMPARE(entriesOf(QStringLiteral(":/mimetypes")), sorted(mimeTypes));

    QStringList logos{QStringLiteral("logo_mono.svg")};
    for (const QString& module : words(moduleLogos)) {
        logos << QStringLiteral("logo_compact_%1.svg").arg(module);
    }
    QCOMPARE(entriesOf(QStringLiteral(":/logo")), sorted(logos));

    // Single files outside the listed folders, checked only for existence; the .ico, .icns, .html
    // and font files are read or decoded further by the later slots.
    for (const char* path : {":/res/ombrel.ico", ":/res/ombrel_test.ico", ":/res/logo-Varo.png", ":/res/logo-Varo-test.png",
                             ":/res/logo-Varo.icns", ":/res/logo-Varo-test.icns", ":/res/myombrel_twins.html",
                             ":/fonts/Ubuntu-R.ttf", ":/shaders/colorize.frag", ":/shaders/mask.frag",
                             ":/shaders/src/colorize.frag", ":/shaders/src/mask.frag"}) {
        QVERIFY2(QFile::exists(QString::fromLatin1(path)), path);
    }
}

void TestResources::pathsNamedByCodeResolve_data()
{
    QTest::addColumn<QString>("url");
    for (const char* url : {"qrc:///res/logo-Varo.png", "qrc:///flags/UNKNOWN.svg", "qrc:///img/round-warning.svg",
                            "qrc:shaders/colorize.frag", "qrc:shaders/mask.frag", "qrc:///img/wildcard.svg",
                            "qrc:///img/food.svg", "qrc:///img/walk.png", "qrc:///img/health.svg",
                            "qrc:///img/pet_grooming.svg", "qrc:///img/home.svg", "qrc:///img/mark.svg",
                            ":/res/myombrel_twins.html", "qrc:///ui_launcher.qml", ":/res/OPMS.png",
                            "qrc:///res/OPMS.png", "qrc:///res/OAPP.png", "qrc:///res/OBO.png", "qrc:///res/OMAN.png"}) {
        QTest::newRow(url) << QString::fromLatin1(url);
    }
}

void TestResources::pathsNamedByCodeResolve()
{
    QFETCH(QString, url);
    QString path = url;
    if (url.startsWith(QLatin1String("qrc:"))) {
        // What the engine does with a resource URL: ":" followed by the URL's path.
        path = QLatin1Char(':') + QUrl(url).path();
    }
    QVERIFY2(QFile::exists(path), qPrintable(path));
}

void TestResources::vectorImagesParse()
{
    int parsed = 0;
    // Searches every bundle recursively, so an .svg anywhere in the resources is parsed and
    // counted.
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Qt registers resources of its own under this prefix; they are not the program's and
        // would change the count.
        if (path.startsWith(QLatin1String(":/qt-project.org"))) {
            continue;
        }
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        // An empty view box would give a zero-sized icon even when the file parses.
        QVERIFY2(!renderer.viewBoxF().isEmpty(), qPrintable(path));
        ++parsed;
    }
    // 38 flags, 185 images, 8 logos and 20 MIME icons: the sum of the folder lists, so any .svg
    // elsewhere in the bundles changes the total and fails.
    QCOMPARE(parsed, 38 + 185 + 8 + 20);
}

void TestResources::rasterImagesDecode()
{
    int decoded = 0;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.png"), QStringLiteral("*.ico")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(QLatin1String(":/qt-project.org"))) {
            continue;
        }
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // Every raster picture must carry an alpha channel, so an opaque image fails here even
        // when it decodes.
        QVERIFY2(image.hasAlphaChannel(), qPrintable(path));
        ++decoded;
    }
    // A lower bound: the 11 .png of :/img plus the two .ico and the two logo .png of :/res; other
    // raster files such as the ones under :/res named in pathsNamedByCodeResolve_data raise the
    // count.
    QVERIFY(decoded >= 11 + 2 + 2);
}

void TestResources::appleIconsHoldAPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("release") << QStringLiteral(":/res/logo-Varo.icns");
    QTest::newRow("test") << QStringLiteral(":/res/logo-Varo-test.icns");
}

void TestResources::appleIconsHoldAPicture()
{
    QFETCH(QString, path);
    const QByteArray data = readResource(path);
    // More than 16 bytes are needed before the header fields at offsets 4 and 12 and the data from
    // offset 16 can be read.
    QVERIFY(data.size() > 16);
    QCOMPARE(data.left(4), QByteArray("icns"));
    // An ICNS file starts with "icns" and its total length as a big-endian 32-bit value.
    QCOMPARE(qFromBigEndian<quint32>(data.constData() + 4), quint32(data.size()));
    const quint32 elementSize = qFromBigEndian<quint32>(data.constData() + 12);
    // The first element's length, read at offset 12, equal to the file length minus the 8-byte
    // file header means the file holds exactly one element; its own 8-byte header ends at offset
    // 16, where the PNG data starts.
    QCOMPARE(elementSize, quint32(data.size() - 8));
    const QImage picture = QImage::fromData(data.mid(16), "PNG");
    QCOMPARE(picture.size(), QSize(128, 128));
}

void TestResources::fontLoads()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Ubuntu-R.ttf"));
    QVERIFY(id >= 0);
    QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
    // Removes the font again so that the application's font database is left as it was for the
    // other slots.
    QFontDatabase::removeApplicationFont(id);
}

void TestResources::helpPageIsFrenchHtml()
{
    const QByteArray bytes = readResource(QStringLiteral(":/res/myombrel_twins.html"));
    const QString text = QString::fromUtf8(bytes);
    // Re-encoding reproduces the bytes only when they are valid UTF-8, since invalid sequences
    // decode to replacement characters.
    QCOMPARE(text.toUtf8(), bytes);
    QVERIFY(text.contains(QLatin1String("<html lang=\"fr\">")));
    const QString title = QStringLiteral("Des informations plus claires et compartimentées");
    QVERIFY(text.contains(QStringLiteral("<title>%1</title>").arg(title)));
    QVERIFY(text.contains(QStringLiteral("<h1>%1</h1>").arg(title)));
    // The two colours are those the forms give each side.
    QVERIFY(text.contains(QStringLiteral(".portal { color: #0899b1;")));
    QVERIFY(text.contains(QStringLiteral(".establishment { color: #000000;")));
    QVERIFY(text.contains(QStringLiteral("<span class=\"portal\">En bleu</span>")));
    QVERIFY(text.contains(QStringLiteral("<span class=\"establishment\">En noir</span>")));
}

void TestResources::helpPageSaysEachPoint_data()
{
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("portal values in blue, not editable")
        << QStringList{"En bleu : les informations saisies par le client sur le portail myOmbrel.",
                       "Elles ne peuvent pas être modifiées depuis votre établissement"};
    QTest::newRow("own values in black, first")
        << QStringList{"En noir : les informations propres à votre établissement.",
                       "elles sont prioritaires sur celles du client"};
    QTest::newRow("own values in every operation")
        << QStringList{"Vos propres informations sont utilisées pour toutes les opérations : contrats, factures, exports."};
    QTest::newRow("own values never shared")
        << QStringList{"Elles ne sont jamais partagées, ni avec le client, ni avec un autre établissement."};
    QTest::newRow("portal value where no own value")
        << QStringList{"Là où votre établissement n’a rien saisi, l’information du client sur le portail est utilisée à la place."};
    QTest::newRow("linked by the same e-mail address")
        << QStringList{"Une fiche client existante est liée au profil du client sur le portail lorsque ce client a utilisé "
                       "la même adresse e-mail sur le portail."};
    QTest::newRow("created by a booking on the portal")
        << QStringList{"Une fiche client est créée automatiquement lorsqu’un client réserve par le portail."};
}

// Read as the user reads it: the page's text without its markup, spaces and line breaks as one.
void TestResources::helpPageSaysEachPoint()
{
    QFETCH(QStringList, phrases);
    const QString html = QString::fromUtf8(readResource(QStringLiteral(":/res/myombrel_twins.html")));
    // simplified() collapses runs of whitespace to one space, so a phrase broken across source
    // lines or split by inline tags still matches; a straight apostrophe would not match the
    // typographic one in the phrases.
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    for (const QString &phrase : phrases)
        QVERIFY2(text.contains(phrase), qPrintable(phrase));
}

void TestResources::shaderSourcesDeclareTheirInputs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("declarations");
    QTest::newRow("colorize") << QStringLiteral(":/shaders/colorize.frag")
                              << QStringList{"uniform lowp float qt_Opacity;", "uniform lowp sampler2D source;",
                                             "uniform lowp vec4 color;"};
    QTest::newRow("mask") << QStringLiteral(":/shaders/mask.frag")
                          << QStringList{"uniform lowp float qt_Opacity;", "uniform lowp sampler2D source;",
                                         "uniform lowp sampler2D maskSource;"};
    QTest::newRow("colorize 440") << QStringLiteral(":/shaders/src/colorize.frag")
                                  << QStringList{"#version 440", "binding = 0) uniform buf {\n    mat4 qt_Matrix;\n"
                                                 "    float qt_Opacity;\n    vec4 color;\n};",
                                                 "layout(binding = 1) uniform sampler2D source;"};
    QTest::newRow("mask 440") << QStringLiteral(":/shaders/src/mask.frag")
                              << QStringList{"#version 440", "binding = 0) uniform buf {\n    mat4 qt_Matrix;\n"
                                             "    float qt_Opacity;\n};",
                                             "layout(binding = 1) uniform sampler2D source;",
                                             "layout(binding = 2) uniform sampler2D maskSource;"};
}

void TestResources::shaderSourcesDeclareTheirInputs()
{
    QFETCH(QString, path);
    QFETCH(QStringList, declarations);
    const QString source = QString::fromUtf8(readResource(path));
    for (const QString& declaration : declarations) {
        // Plain substring checks, one message per missing declaration so the failure names it.
        QVERIFY2(source.contains(declaration), qPrintable(declaration));
    }
}

void TestResources::shaderPacksReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("interface");
    // Every pack's fragment stage reads the texture coordinate at location 0 and writes the colour
    // at location 0; each row appends its own block and samplers.
    const QStringList stageInterface{"in vec2 qt_TexCoord0 location 0", "out vec4 fragColor location 0"};
    QTest::newRow("colorize") << QStringLiteral("colorize.frag")
                              << stageInterface + QStringList{"block buf binding 0 size 96",
                                                              "  mat4 qt_Matrix offset 0 size 64",
                                                              "  float qt_Opacity offset 64 size 4",
                                                              "  vec4 color offset 80 size 16",
                                                              "sampler2D source binding 1"};
    QTest::newRow("mask") << QStringLiteral("mask.frag")
                          << stageInterface + QStringList{"block buf binding 0 size 68",
                                                          "  mat4 qt_Matrix offset 0 size 64",
                                                          "  float qt_Opacity offset 64 size 4",
                                                          "sampler2D source binding 1",
                                                          "sampler2D maskSource binding 2"};
}

// The packs are baked by the build from shaders/src; Qt Quick finds them through the "+qsb"
// selector on the path the components name.
void TestResources::shaderPacksReadBack()
{
    QFETCH(QString, name);
    QFETCH(QStringList, interface);
    QFileSelector selector;
    selector.setExtraSelectors({QStringLiteral("qsb")});
    // With the extra selector "qsb", select() answers ":/shaders/+qsb/<name>" when that file
    // exists and the plain path otherwise, so the comparison fails when the build did not bake the
    // pack.
    const QString path = selector.select(QStringLiteral(":/shaders/") + name);
    QCOMPARE(path, QStringLiteral(":/shaders/+qsb/") + name);

    // fromSerialized on an empty array gives an invalid shader, which the next check reports.
    const QShader shader = QShader::fromSerialized(readResource(path));
    QVERIFY(shader.isValid());
    QCOMPARE(shader.stage(), QShader::FragmentStage);
    QStringList variants;
    for (const QShaderKey& key : shader.availableShaders()) {
        variants << variantName(key);
        // The message names the variant just added, so an empty variant is identified in the
        // output.
        QVERIFY2(!shader.shader(key).shader().isEmpty(), qPrintable(variants.constLast()));
    }
    // Both sides are sorted because availableShaders() gives no fixed order; an extra or missing
    // variant fails the comparison.
    QCOMPARE(sorted(variants), sorted({"SPIR-V 100", "GLSL 100 es", "GLSL 120", "GLSL 150", "HLSL 50", "MSL 12"}));
    QCOMPARE(interfaceLines(shader.description()), interface);

    const QByteArray spirv = shader.shader(QShaderKey(QShader::SpirvShader, QShaderVersion(100))).shader();
    // A SPIR-V module starts with its magic number 0x07230203 in the byte order it was written in,
    // read here as little-endian.
    QCOMPARE(qFromLittleEndian<quint32>(spirv.constData()), quint32(0x07230203));
    const QShaderCode metal = shader.shader(QShaderKey(QShader::MslShader, QShaderVersion(12)));
    // The Metal variant must name its entry point "main0" and bind the source texture at slot 1,
    // as the HLSL variant must at register t1, matching binding 1 in the description.
    QCOMPARE(metal.entryPoint(), QByteArray("main0"));
    QVERIFY(metal.shader().contains("[[texture(1)]]"));
    QVERIFY(shader.shader(QShaderKey(QShader::HlslShader, QShaderVersion(50))).shader().contains("register(t1)"));
    // Qt's OpenGL back end sets a block member as "<instance>.<member>": the description's
    // instance name must be the one each GLSL variant declares.
    const QByteArray declaration = "uniform buf " + shader.description().uniformBlocks().constFirst().structName.toUtf8() + ";";
    for (const QShaderVersion& version : {QShaderVersion(100, QShaderVersion::GlslEs), QShaderVersion(120), QShaderVersion(150)}) {
        const QByteArray glsl = shader.shader(QShaderKey(QShader::GlslShader, version)).shader();
        // For the ES variant the number is 100, so each GLSL text must begin with "#version " and
        // exactly its own version number.
        QVERIFY2(glsl.startsWith("#version " + QByteArray::number(version.version())), glsl.constData());
        QVERIFY2(glsl.contains(declaration), glsl.constData());
    }
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
