/*
 * Checks the OmbrelCommon QML module against a hand-written copy of its registration table and
 * against live QML engines. Ombrel::registerCommonModule runs once in initTestCase. Each test then
 * walks Ombrel::commonModuleRows(), most of them skipping rows whose isBuilt() is false, and
 * checks one side of the registration: row order and counts, QML names derived from class names,
 * type ids, creation or the refusal reason, meta-types for pointers, lists and nested enums, and
 * singleton identity. The anonymous-namespace helpers flatten the expected groups into rows,
 * format rows as text, and wrap QML bodies in the module import so snippets compile from in-memory
 * data.
 */
#include "launcher/commonmodule.h"

#include "core/enums.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QScopedPointer>
#include <QtTest>

namespace {

using Ombrel::CommonModuleRow;
using Ombrel::QmlRegistrationKind;

// The module's registrations as the product defines them, written down here independently of the
// library's table: group, kind, reason, then the QML names in order (a name listed twice is
// registered twice).
struct ExpectedGroup
{
    // Group number as the table stores it; groups with the same kind and reason, such as 3 and 5,
    // still count as separate groups because this number differs.
    int group;
    // Must be one of the three words kindText produces, or every row of the group mismatches.
    const char* kind;
    // Compared exactly, so the double space in "Model data  !" matters; it is empty for creatable
    // and singleton groups, which tableCountsEveryRegistrationCall also requires.
    const char* reason;
    // Space-separated QML names, each followed by a space.
    const char* names;
};

// expectedRows flattens the groups in this order, so moving a name here changes which table index
// it is compared against.
const ExpectedGroup expectedGroups[] = {
        {1, "uncreatable", "Attached-object class !",
           "TableCell Container ExtraAnchors "},
        {2, "uncreatable", "Abstract base class !",
           "ObjectListModel AbstractGradientMaterial AbstractMaterial "},
        {3, "uncreatable", "Enum-class !",
           "FlowDirections HorizontalDirections TableCellPosH TableCellPosV VerticalDirections "},
        {4, "creatable", "",
           "FlatColorMaterial HorizontalGradientMaterial TableDiv VerticalGradientMaterial "
           "ColumnContainer GridContainer RoundedRectangle RowContainer StackContainer "
           "TableContainer WindowIconHelper "},
        {5, "uncreatable", "Enum-class !",
           "AddressType AnimalType BookingType Callbacks CommandType ContactType ContractStates "
           "Country DataFlag DocCategory DurationUnit FileType FrameType Gender Gift GraphType "
           "MangoPayJobType Module ModuleFlag OnlinePayStatus OrderStates Origin PageIds "
           "ParticipantState PayMode Payment PlanningState ResaStates ServiceCategory SignatureState "
           "TableExportFormat TimeRange TodoType TriState Unit Weekday ZoomLevel Apps "},
        {6, "uncreatable", "Model data  !",
           "AddressesTableDef AgendaEntriesTableDef AgendaFeedsTableDef BasePricesTableDef "
           "BillLinesTableDef BillPayTableDef BillsTableDef CalendarClassTableDef "
           "CalendarRoomTableDef CategoryTableDef ClassesTableDef ContactsTableDef "
           "ContractOptionsTableDef ContractPaysTableDef ContractServicesTableDef ContractsTableDef "
           "DatabaseDef DiscountsTableDef ExternalDocumentsTableDef ExtraScheduleTableDef "
           "FeesTableDef FieldDef HotelsTableDef InternalDocumentsTableDef InterventionTasksTableDef "
           "InterventionsTableDef MeetingsTableDef MyOmbrelBillsTableDef OffersTableDef "
           "OptionsTableDef OrderLineTableDef OrderPayTableDef OrderTableDef ParentInfoTableDef "
           "ParentKeyUsesTableDef ParentKeysTableDef ParentServicePacksTableDef "
           "ParentTrainingPacksPaysTableDef ParentTrainingPacksTableDef "
           "ParentTrainingPacksTrainingsTableDef ParentsTableDef PaymentsTableDef PetInfoTableDef "
           "PetTagsPetsTableDef PetTagsTableDef PetsTableDef PetsTableDef PricesTableDef "
           "ProductTableDef RebatesTableDef ReceiptLineTableDef ReceiptPayTableDef ReceiptTableDef "
           "ResaOffersTableDef ResaOptionsTableDef ResaPaysTableDef ResaPetsTableDef "
           "ResaPricesTableDef ResaRoomsTableDef ReservationsTableDef RoomsTableDef ScheduleTableDef "
           "ServiceExtraSchedulesTableDef ServicePacksTableDef ServiceSchedulesTableDef "
           "ServicesTableDef StockTableDef SupplierTableDef TableDef TaskTableDef "
           "TrainingContractMeetingsTableDef TrainingContractOptionsTableDef "
           "TrainingContractPaysTableDef TrainingContractsTableDef TrainingDiscountsTableDef "
           "TrainingOptionsTableDef TrainingPackTrainingsTableDef TrainingPacksTableDef "
           "TrainingsTableDef UsersTableDef MeetingPetsTableDef "},
        {7, "uncreatable", "Abstract base class !",
           "AbstractModeldata "},
        {8, "uncreatable", "Model data  !",
           "AddressModeldata AgendaFeedModeldata AgentModeldataFull AgentModeldataLite "
           "BasePriceModeldata BillLineModeldata BillModeldataFull BillModeldataLite "
           "BillPayModeldata CalendarClassModeldataFull CalendarClassModeldataLite "
           "CalendarRoomModeldataFull CalendarRoomModeldataLite CategoryModeldataFull "
           "CategoryModeldataLite ClassModeldataFull ClassModeldataLite ContactModeldata "
           "ContractModeldataFull ContractModeldataLite ContractOptionModeldata ContractPayModeldata "
           "ContractPetModeldata ContractServiceModeldata DiscountModeldataFull "
           "DiscountModeldataLite DocumentTagModeldata ExternalDocModeldata "
           "ExtraScheduleModeldataFull ExtraScheduleModeldataLite FeeModeldataFull FeeModeldataLite "
           "HotelModeldataFull HotelModeldataLite InternalDocModeldata InterventionModeldata "
           "InterventionTaskModeldata MeetingModeldata MeetingModeldataFull "
           "MeetingParticipantModeldata MeetingSubscriptionModeldata MyOmbrelBillModeldataFull "
           "MyOmbrelBillModeldataLite OptionModeldataFull OptionModeldataLite OrderLineModeldata "
           "OrderModeldataFull OrderModeldataLite OrderPayModeldata ParentInfoModeldataFull "
           "ParentInfoModeldataLite ParentKeyModeldataFull ParentKeyModeldataLite "
           "ParentKeyUseModeldata ParentModeldataFull ParentModeldataLite "
           "ParentServicePackModeldataFull ParentServicePackModeldataLite "
           "ParentTrainingPackModeldataFull ParentTrainingPackModeldataLite "
           "ParentTrainingPackOptionModeldata ParentTrainingPackPayModeldata "
           "ParentTrainingPackTrainingModeldata ParentVisitPackModeldataFull "
           "ParentVisitPackModeldataLite PaymentModeldata PetInfoContactModeldata "
           "PetInfoModeldataFull PetInfoModeldataLite PetModeldataFull PetModeldataLite "
           "PetTrainingParticipationModeldata PriceModeldataFull PriceModeldataLite "
           "ProductModeldataFull ProductModeldataLite PromoModeldataFull PromoModeldataLite "
           "RebateModeldataFull RebateModeldataLite ReceiptLineModeldata ReceiptModeldataFull "
           "ReceiptModeldataLite ReceiptPayModeldata ResaModeldataFull ResaModeldataLite "
           "ResaOfferModeldata ResaOptionModeldata ResaPayModeldata ResaPetModeldata "
           "ResaPriceModeldata ResaRoomModeldata RoomModeldataFull RoomModeldataLite "
           "ScheduleModeldataFull ScheduleModeldataLite ServiceExtraScheduleModeldataFull "
           "ServiceExtraScheduleModeldataLite ServiceModeldataFull ServiceModeldataLite "
           "ServicePackModeldataFull ServicePackModeldataLite ServiceScheduleModeldataFull "
           "ServiceScheduleModeldataLite StockModeldata SupplierModeldataFull SupplierModeldataLite "
           "TagModeldata TaskModeldataFull TaskModeldataLite TrainingContractMeetingModeldata "
           "TrainingContractModeldataFull TrainingContractModeldataLite "
           "TrainingContractOptionModeldata TrainingContractParticipantModeldata "
           "TrainingContractPayModeldata TrainingDiscountModeldata TrainingModeldataFull "
           "TrainingModeldataLite TrainingOptionModeldata TrainingPackModeldata "
           "TrainingPackTrainingModeldata UserModeldataFull UserModeldataLite "
           "VisitCategoryModeldataFull VisitCategoryModeldataLite VisitOptionModeldataFull "
           "VisitOptionModeldataFull VisitOptionModeldataLite VisitOptionModeldataLite "
           "VisitPackModeldataFull VisitPackModeldataLite VisitServiceModeldataFull "
           "VisitServiceModeldataLite "},
        {9, "uncreatable", "Abstract base class !",
           "AbstractModelProxyBase "},
        {10, "creatable", "",
           "AgendaFeedModelProxy BasePriceModelProxy BillModelProxy CalendarClassModelProxy "
           "CalendarRoomModelProxy CategoryModelProxy CheckInCheckOutModelProxy ClassModelProxy "
           "ContactsModelProxy ContractModelProxy DashboardCheckInOutProxy DashboardServiceProxy "
           "DiscountModelProxy ExternalDocModelProxy ExtraScheduleModelProxy FeeModelProxy "
           "InternalDocModelProxy MeetingModelProxy OptionModelProxy OrderModelProxy "
           "ParentInfoModelProxy ParentKeyModelProxy ParentModelProxy ParentServicePackModelProxy "
           "ParentTrainingPackModelProxy ParentVisitPackModelProxy PetInfoModelProxy PetModelProxy "
           "PriceModelProxy ProductModelProxy PromoModelProxy RebateModelProxy ReceiptModelProxy "
           "ResaModelProxy ResaOptModelProxy ResaRoomModelProxy ResaStateProxy RoomModelProxy "
           "ScheduleModelProxy ServiceExtraScheduleModelProxy ServiceModelProxy "
           "ServicePackModelProxy SitterTourPlanModelProxy StockModelProxy SupplierModelProxy "
           "TagModelProxy TrainingContractModelProxy TrainingContractParticipantModelProxy "
           "TrainingDiscountModelProxy TrainingModelProxy TrainingOptionModelProxy "
           "TrainingPackModelProxy UserModelProxy VisitCategoryModelProxy VisitPackModelProxy "
           "VisitServiceModelProxy CalendarHelper WeeklyTimespansHelper "},
        {11, "uncreatable", "Model data  !",
           "CalendarModeldata SimuResa SimuResaParams SimuResaProposalModeldata Dashboard "
           "DashboardCheckInOut DashboardCheckInOutPet DashboardPromo DashboardResa DashboardService "
           "DashboardShopOrder DashboardShopPromo DashboardShopStock BasketEntryModeldata "
           "BasketGroupModeldata BasketModeldata "},
        {12, "creatable", "",
           "SitterBasketComputeHelper SitterBasketCounterHelper SitterBasketFilter Timespan "
           "TimespanList "},
        {13, "uncreatable", "Model data  !",
           "SitterBasketCounterModeldata SitterBasketHelper SitterBasketOptionModeldata "
           "SitterBasketPetModeldata SitterBasketRoutineModeldata SitterBasketTaskModeldata "
           "SitterBasketTimeslotModeldata SitterTasklistEntryModeldata SitterTasklistModeldata "
           "SitterTourPlanModeldata "},
        {14, "creatable", "",
           "TrainerBasketMeetingModelProxy TrainerPlanningSessionsModelProxy TrainingPackHelper "},
        {15, "uncreatable", "Model data  !",
           "TrainerBasketHelper TrainerBasketMeetingModeldata TrainerBasketOptionModeldata "
           "TrainerBasketParticipantModeldata "},
        {16, "singleton", "",
           "TrainerUtils "},
        {17, "uncreatable", "Enum-class !",
           "AgendaMode AgendaPalette "},
        {18, "creatable", "",
           "AgendaBoundsCalculator AgendaContainer AgendaHelper AgendaItem AgendaModelProxy "},
        {19, "uncreatable", "Model data  !",
           "AgendaAssigneeModeldata AgendaCounterModeldata AgendaEventVirtualTableDef "
           "AgendaModeldata AgendaParentModeldata AgendaPetModeldata StatFilter StatsDataset "},
        {20, "uncreatable", "Abstract base class !",
           "ClientBase "},
        {21, "creatable", "",
           "AutoScrollHelper DrawableArea FileUploadHelper NumberValidator RingArc "},
        {22, "uncreatable", "Model data  !",
           "DownloadEntry DownloadPack ImageCacheEntry "},
        {23, "singleton", "",
           "Theme "},
};

// Every QML name that is not simply the class name without its namespace or "QQml"/"QQuick" prefix.
const QHash<QString, QString> renamedClasses = {
    {"QQmlTableAttachedObject", "TableCell"},
    {"QQuickContainerAttachedObject", "Container"},
    {"ObjectListModelBase", "ObjectListModel"},
    {"QQmlTableDivision", "TableDiv"},
    {"QQuickRoundedRectangleItem", "RoundedRectangle"},
    {"Application", "Apps"},
    {"Ombrel::TrainingContractMeetingParticipantsTableDef", "MeetingPetsTableDef"},
};

// One flattened registration with the same four fields rowText prints, so expected and actual rows
// can be compared as text.
struct ExpectedRow
{
    int group;
    QString kind;
    QString reason;
    QString name;
};

// Expands each group into one row per name, copying the group's number, kind and reason onto each
// row.
QVector<ExpectedRow> expectedRows()
{
    QVector<ExpectedRow> rows;
    for (const ExpectedGroup& group : expectedGroups) {
        // SkipEmptyParts drops the empty piece left by the trailing space, so "ClientBase " yields
        // the single name ClientBase.
        const QStringList names = QString::fromLatin1(group.names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& name : names) {
            rows.append({group.group, QString::fromLatin1(group.kind), QString::fromUtf8(group.reason), name});
        }
    }
    return rows;
}

// Maps the library's kind enum to the words used in expectedGroups; a value outside the switch
// falls through to an empty string, which matches no expected kind.
QString kindText(QmlRegistrationKind kind)
{
    switch (kind) {
    case QmlRegistrationKind::Creatable: return QStringLiteral("creatable");
    case QmlRegistrationKind::Singleton: return QStringLiteral("singleton");
    case QmlRegistrationKind::Uncreatable: return QStringLiteral("uncreatable");
    }
    return QString();
}

// Formats one row for comparisons and failure messages; for example group 4, kind creatable, empty
// reason and TableDiv give: group 4 creatable "" TableDiv, where the quotes keep an empty reason
// visible.
QString rowText(int group, const QString& kind, const QString& reason, const QString& name)
{
    return QStringLiteral("group %1 %2 \"%3\" %4").arg(group).arg(kind, reason, name);
}

// Prefixes the QtQuick and OmbrelCommon 1.0 imports so a bare body such as TableDiv {} compiles as
// a complete document.
QByteArray importSnippet(const QByteArray& body)
{
    return "import QtQuick 2.12\nimport OmbrelCommon 1.0\n" + body + "\n";
}

// Reads a singleton through a throwaway QtObject whose value property is bound to the singleton's
// name; returns the resolved object, or nullptr after logging the component's errors if the
// snippet fails.
QObject* singletonFromEngine(QQmlEngine& engine, const QByteArray& name)
{
    QQmlComponent component(&engine);
    component.setData(importSnippet("QtObject { property QtObject value: " + name + " }"), QUrl("qrc:/snippet.qml"));
    QObject* holder = component.create();
    if (holder == nullptr) {
        qWarning() << component.errors();
        return nullptr;
    }
    QObject* value = holder->property("value").value<QObject*>();
    // Only the holder is deleted; the singleton it referred to stays alive, and the callers
    // compare these pointers after this returns.
    delete holder;
    return value;
}

// Reports whether the first table row with this QML name is built; a name absent from the table
// counts as not built, so the singleton tests stop at their first check.
bool rowBuilt(const QString& qmlName)
{
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (QString::fromLatin1(row.qmlName) == qmlName) {
            return row.isBuilt();
        }
    }
    return false;
}

} // namespace

// QtTest runs the private slots in declaration order, after initTestCase. The class also declares
// the signal used by the queued-connection test, which is why it needs Q_OBJECT and the moc
// include at the end of the file.
class TestCommonModule : public QObject
{
    Q_OBJECT

signals:
    // Takes Application::Type, so a queued connection has to copy the enum through its registered
    // meta-type.
    void applicationChosen(Application::Type type);

private slots:
    void initTestCase();
    void tableFollowsTheModuleOrder();
    void tableCountsEveryRegistrationCall();
    void qmlNamesComeFromTheClasses();
    void builtRowsAreRegistered();
    void creatableTypesAreCreated();
    void uncreatableTypesReportTheirReason();
    void enumValuesReadFromQml_data();
    void enumValuesReadFromQml();
    void holderEnumsAreMetaTypes();
    void classesAreKnownAsPointersAndLists();
    void objectAndListPropertiesTakeRegisteredTypes();
    void holderEnumCrossesQueuedConnections();
    void componentsLoadWithoutWarnings_data();
    void componentsLoadWithoutWarnings();
    void themeIsSharedAcrossEngines();
    void trainerUtilsIsOnePerEngine();
};

// Registers the whole module once for the process; every later test reads these same registrations
// and the same row table.
void TestCommonModule::initTestCase()
{
    Ombrel::registerCommonModule();
}

void TestCommonModule::tableFollowsTheModuleOrder()
{
    const QVector<ExpectedRow> expected = expectedRows();
    const QVector<CommonModuleRow>& rows = Ombrel::commonModuleRows();
    QMap<int, QPair<int, int>> builtPerGroup;
    // Walks only the shared prefix, so when the lengths differ the first differing row is still
    // reported before the size check below fails.
    for (int i = 0; i < qMin(expected.size(), rows.size()); ++i) {
        const CommonModuleRow& row = rows.at(i);
        const ExpectedRow& want = expected.at(i);
        const QString got = rowText(row.group, kindText(row.kind), row.reason, QString::fromLatin1(row.qmlName));
        QVERIFY2(got == rowText(want.group, want.kind, want.reason, want.name),
                 qPrintable(QStringLiteral("row %1: %2, expected %3")
                                .arg(i).arg(got, rowText(want.group, want.kind, want.reason, want.name))));
        // first counts built rows and second counts all rows of the group; the map's default pair
        // starts both at zero.
        builtPerGroup[row.group].first += (row.isBuilt() ? 1 : 0);
        builtPerGroup[row.group].second += 1;
    }
    // Checked after the loop, so missing or extra trailing rows fail here with both sizes shown.
    QCOMPARE(rows.size(), expected.size());
    QStringList summary;
    for (auto it = builtPerGroup.cbegin(); it != builtPerGroup.cend(); ++it) {
        summary << QStringLiteral("%1:%2/%3").arg(it.key()).arg(it->first).arg(it->second);
    }
    // Prints entries such as 21:5/5 for a group whose five rows are all built; this is
    // informational and no built count is asserted.
    qInfo("rows built per group: %s", qPrintable(summary.join(QLatin1Char(' '))));
}

// Counts every row, built or not, so the totals cover every registration call the table records,
// including names registered twice.
void TestCommonModule::tableCountsEveryRegistrationCall()
{
    QHash<QString, int> byKind;
    QHash<QString, int> byReason;
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        ++byKind[kindText(row.kind)];
        // Only uncreatable rows may carry a reason; a creatable or singleton row with a non-empty
        // reason fails and reports its QML name.
        if (row.kind == QmlRegistrationKind::Uncreatable) {
            ++byReason[row.reason];
        } else {
            QVERIFY2(row.reason.isEmpty(), row.qmlName.constData());
        }
    }
    // The kind totals, 87 + 2 + 310, must equal the row count checked in
    // tableFollowsTheModuleOrder, and the four reason counts, 6 + 3 + 45 + 256, add up to the 310
    // uncreatable rows.
    QCOMPARE(byKind.value("creatable"), 87);
    QCOMPARE(byKind.value("singleton"), 2);
    QCOMPARE(byKind.value("uncreatable"), 310);
    QCOMPARE(byReason.value("Abstract base class !"), 6);
    QCOMPARE(byReason.value("Attached-object class !"), 3);
    QCOMPARE(byReason.value("Enum-class !"), 45);
    QCOMPARE(byReason.value("Model data  !"), 256);
    // Exactly four distinct reason texts are allowed, so a new or misspelled reason fails here as
    // well as in the per-reason counts.
    QCOMPARE(byReason.size(), 4);
}

void TestCommonModule::qmlNamesComeFromTheClasses()
{
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (!row.isBuilt()) {
            continue;
        }
        const QString className = QString::fromLatin1(row.className);
        // A class listed in renamedClasses must use its mapped name; any other class drops one
        // leading Ombrel::, QQuick or QQml, so Ombrel::HotelsTableDef becomes HotelsTableDef.
        QString expected = renamedClasses.value(className);
        if (expected.isEmpty()) {
            expected = className;
            // The ^ anchor matches only at position 0, so at most one prefix is removed.
            expected.remove(QRegularExpression(QStringLiteral("^(Ombrel::|QQuick|QQml)")));
        }
        QVERIFY2(QString::fromLatin1(row.qmlName) == expected,
                 qPrintable(QStringLiteral("%1 registered as %2").arg(className, QString::fromLatin1(row.qmlName))));
    }
}

void TestCommonModule::builtRowsAreRegistered()
{
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (row.isBuilt()) {
            // qmlTypeId returns -1 for a name not registered under OmbrelCommon 1.0, so any id of
            // 0 or above passes.
            QVERIFY2(qmlTypeId("OmbrelCommon", 1, 0, row.qmlName.constData()) >= 0, row.qmlName.constData());
        }
    }
}

void TestCommonModule::creatableTypesAreCreated()
{
    int created = 0;
    QQmlEngine engine;
    Ombrel::addCommonImportPath(&engine);
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (!row.isBuilt() || row.kind != QmlRegistrationKind::Creatable) {
            continue;
        }
        QQmlComponent component(&engine);
        // Each creatable type must build from an empty body, so a type that needs properties set
        // in order to be created fails here with the engine's error text.
        component.setData(importSnippet(row.qmlName + " {}"), QUrl("qrc:/snippet.qml"));
        // QScopedPointer deletes each instance before the next row is tried.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(row.qmlName + ": " + component.errorString()));
        // inherits checks the C++ class name stored in the row, so a QML name paired with the
        // wrong class fails even though creation succeeded.
        QVERIFY(object->inherits(row.className.constData()));
        ++created;
    }
    qInfo("%d creatable types created", created);
}

void TestCommonModule::uncreatableTypesReportTheirReason()
{
    QSet<QString> reasonsSeen;
    QQmlEngine engine;
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (!row.isBuilt() || row.kind != QmlRegistrationKind::Uncreatable) {
            continue;
        }
        QQmlComponent component(&engine);
        component.setData(importSnippet(row.qmlName + " {}"), QUrl("qrc:/snippet.qml"));
        // setData with inline data compiles at once, so the refusal already shows as a component
        // error without calling create.
        QVERIFY2(component.isError(), row.qmlName.constData());
        // value(0) gives a default QQmlError with an empty description when the list is empty, so
        // the comparison fails instead of indexing past the end; the first error's text must equal
        // the reason exactly.
        QCOMPARE(component.errors().value(0).description(), row.reason);
        reasonsSeen.insert(row.reason);
    }
    // Requires at least one built enum-holder row, so the test cannot pass with every enum group
    // unbuilt.
    QVERIFY(reasonsSeen.contains(Ombrel::QmlReasonEnumClass));
    qInfo("reasons checked: %s", qPrintable(QStringList(reasonsSeen.values()).join(QStringLiteral(" | "))));
}

void TestCommonModule::enumValuesReadFromQml_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<int>("value");
    // The strict comparison yields a bool, and the ternary turns it into the int the property
    // expects, so this row passes only when OMBREL_PMS equals 1.
    QTest::newRow("Apps") << QByteArray("(Apps.OMBREL_PMS === 1) ? 1 : 0") << 1;
    // Expects -1 here, so this row also checks that a negative value arrives intact in an int
    // property.
    QTest::newRow("Apps unknown") << QByteArray("Apps.UNKNOWN") << -1;
    QTest::newRow("Country") << QByteArray("Country.NEW_CALEDONIA") << 36;
    QTest::newRow("DurationUnit") << QByteArray("DurationUnit.YEARS") << 7;
    QTest::newRow("PageIds") << QByteArray("PageIds.STATS") << 19;
    QTest::newRow("ServiceCategory") << QByteArray("ServiceCategory.WALK") << 1;
    QTest::newRow("TimeRange") << QByteArray("TimeRange.PAST") << 1;
    QTest::newRow("ResaStates") << QByteArray("ResaStates.INCOMING") << 2;
    QTest::newRow("AgendaPalette") << QByteArray("AgendaPalette.COLOR_07") << 38800;
    QTest::newRow("layout enumeration") << QByteArray("HorizontalDirections.RIGHT_TO_LEFT") << 1;
    // Theme is a singleton, so this row reads a property of its instance rather than an
    // enumerator; the int column serves both.
    QTest::newRow("theme") << QByteArray("Theme.lineStrong") << 2;
}

void TestCommonModule::enumValuesReadFromQml()
{
    QFETCH(QByteArray, expression);
    QFETCH(int, value);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Binds the expression to an int property of a plain QtObject, so a name the engine cannot
    // resolve either makes create fail or leaves a value that the comparison rejects.
    component.setData(importSnippet("QtObject { property int value: " + expression + " }"), QUrl("qrc:/snippet.qml"));
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("value").toInt(), value);
}

void TestCommonModule::holderEnumsAreMetaTypes()
{
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (row.isBuilt() && row.reason == Ombrel::QmlReasonEnumClass) {
            // Enum holders expose their values as a nested Type, whose meta-type name is the
            // stored class name plus ::Type, for example Application::Type.
            const QByteArray typeName = row.className + "::Type";
            QVERIFY2(QMetaType::type(typeName.constData()) != QMetaType::UnknownType, typeName.constData());
        }
    }
    // Application is named Apps in QML, yet its meta-type keeps the C++ name: Application::Type
    // gives the same id as qMetaTypeId, while Apps::Type stays unknown.
    QCOMPARE(QMetaType::type("Application::Type"), qMetaTypeId<Application::Type>());
    QCOMPARE(QMetaType::type("Apps::Type"), int(QMetaType::UnknownType));
    // A QVariant holding the enum reports that same type name and returns the value unchanged.
    const QVariant stored = QVariant::fromValue(Application::OMBREL_PMS);
    QCOMPARE(QByteArray(stored.typeName()), QByteArray("Application::Type"));
    QCOMPARE(stored.value<Application::Type>(), Application::OMBREL_PMS);
}

// Every row makes its class known the way Qt's registration helpers do: its pointer under
// "<Class>*", bound to the class's meta-object, and, but for singletons, its QML list under
// "QQmlListProperty<Class>".
void TestCommonModule::classesAreKnownAsPointersAndLists()
{
    for (const CommonModuleRow& row : Ombrel::commonModuleRows()) {
        if (!row.isBuilt()) {
            continue;
        }
        // Built from the class name exactly as stored in the row, so a namespaced class keeps its
        // Ombrel:: prefix in the pointer name.
        const QByteArray pointerName = row.className + '*';
        const int pointer = QMetaType::type(pointerName.constData());
        QVERIFY2(pointer != QMetaType::UnknownType, pointerName.constData());
        const QMetaObject* metaObject = QMetaType::metaObjectForType(pointer);
        // The meta-type must lead back to the class's own meta-object, so a pointer bound to a
        // base class fails the name comparison.
        QVERIFY2(metaObject != nullptr && row.className == metaObject->className(), pointerName.constData());
        // Either pointer flag is accepted, so gadget classes pass here alongside QObject
        // subclasses.
        QVERIFY2(QMetaType::typeFlags(pointer) & (QMetaType::PointerToQObject | QMetaType::PointerToGadget),
                 pointerName.constData());
        if (row.kind != QmlRegistrationKind::Singleton) {
            const QByteArray listName = "QQmlListProperty<" + row.className + '>';
            QVERIFY2(QMetaType::type(listName.constData()) != QMetaType::UnknownType, listName.constData());
        }
    }
}

void TestCommonModule::objectAndListPropertiesTakeRegisteredTypes()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // HotelsTableDef is uncreatable but still usable as a property type, so it is declared as
    // null, while the creatable RoundedRectangle and TableDiv are instantiated inline.
    component.setData(importSnippet("QtObject {\n"
                                    "    property HotelsTableDef table: null\n"
                                    "    property RoundedRectangle shape: RoundedRectangle {}\n"
                                    "    property list<TableDiv> divisions: [TableDiv {}, TableDiv {}]\n"
                                    "}"),
                      QUrl("qrc:/snippet.qml"));
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // The shape property holds the instance created inline; its C++ class is
    // QQuickRoundedRectangleItem, which renamedClasses maps to RoundedRectangle.
    QVERIFY(object->property("shape").value<QObject*>()->inherits("QQuickRoundedRectangleItem"));
    // Both TableDiv elements must arrive in the typed list property, so the count must be exactly
    // 2.
    QCOMPARE(QQmlListReference(object.data(), "divisions").count(), 2);
}

void TestCommonModule::holderEnumCrossesQueuedConnections()
{
    QVector<Application::Type> received;
    // Queued delivery copies the argument into the posted event, which works only because
    // Application::Type is a registered meta-type.
    connect(this, &TestCommonModule::applicationChosen, this,
            [&received](Application::Type type) { received.append(type); }, Qt::QueuedConnection);
    emit applicationChosen(Application::OMBREL_BO);
    // Nothing arrives during the emit itself, because the call is only posted to the event loop.
    QVERIFY(received.isEmpty());
    // QTRY_COMPARE spins the event loop until the one posted call has delivered OMBREL_BO, or
    // until its timeout expires.
    QTRY_COMPARE(received, QVector<Application::Type>({Application::OMBREL_BO}));
}

void TestCommonModule::componentsLoadWithoutWarnings_data()
{
    QTest::addColumn<QByteArray>("body");
    for (const char* name : {"Label", "LabelTitle", "SectionHeaderLabel", "SectionTitleSeparator", "LineSoftH",
                             "LineSoftV", "LineAccentH", "LineAccentV", "BackgroundPrimary", "BackgroundSecondary",
                             "ColoredIcon", "BlinkingColoredIcon", "CircularImage", "LogoAnimated"}) {
        // Places each component file in a 100 by 100 Item so it has a sized parent; the Label row,
        // for example, compiles Item { width: 100; height: 100; Label {} }.
        QTest::newRow(name) << QByteArray("Item { width: 100; height: 100; ") + name + " {} }";
    }
    // Native types and component files through the same import, with the singleton helpers.
    QTest::newRow("mixed") << QByteArray("RowContainer {\n"
                                         "    property string icon: ServiceCategoryHelpers.valueToIcon(ServiceCategory.MEAL)\n"
                                         "    property bool pms: (Apps.OMBREL_PMS === 1)\n"
                                         "    Label { text: \"x\"; Container.horizontalStretch: 1 }\n"
                                         "    ColoredIcon { icon: parent.icon; color: Theme.fgSelected }\n"
                                         "}");
}

namespace {
// Shared between the message handler and componentsLoadWithoutWarnings; it is cleared at the start
// of each data row.
QStringList capturedWarnings;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Keeps warning, critical and fatal messages and drops debug and info ones, so the test's own
    // qInfo output never counts as a warning.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        capturedWarnings << message;
    }
}
} // namespace

void TestCommonModule::componentsLoadWithoutWarnings()
{
    QFETCH(QByteArray, body);
    QQmlEngine engine;
    Ombrel::addCommonImportPath(&engine);
    capturedWarnings.clear();
    // Installed before setData, so warnings raised while the snippet compiles are captured along
    // with those raised by create.
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    QQmlComponent component(&engine);
    component.setData(importSnippet(body), QUrl("qrc:/snippet.qml"));
    QScopedPointer<QObject> object(component.create());
    // The previous handler is restored before any QVERIFY, so a failing check, which returns
    // early, leaves normal message output in place.
    qInstallMessageHandler(previous);
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join(QLatin1Char('\n'))));
}

void TestCommonModule::themeIsSharedAcrossEngines()
{
    // Checks that the row is built first, so a missing registration fails plainly instead of
    // through a null pointer from the snippet.
    QVERIFY(rowBuilt("Theme"));
    QQmlEngine first;
    QQmlEngine second;
    QObject* one = singletonFromEngine(first, "Theme");
    QObject* other = singletonFromEngine(second, "Theme");
    QVERIFY(one != nullptr);
    // Two separate engines returning one pointer shows that a single Theme instance is shared
    // rather than created per engine.
    QCOMPARE(one, other);
    // C++ ownership means neither engine, when destroyed at the end of this test, deletes the
    // shared instance.
    QCOMPARE(QQmlEngine::objectOwnership(one), QQmlEngine::CppOwnership);
}

void TestCommonModule::trainerUtilsIsOnePerEngine()
{
    QVERIFY(rowBuilt("TrainerUtils"));
    QQmlEngine first;
    QQmlEngine second;
    QObject* one = singletonFromEngine(first, "TrainerUtils");
    QObject* again = singletonFromEngine(first, "TrainerUtils");
    QObject* other = singletonFromEngine(second, "TrainerUtils");
    QVERIFY(one != nullptr && other != nullptr);
    // A second lookup in the same engine returns the same instance, while a second engine gets its
    // own, so both engines stay alive while the pointers are compared.
    QCOMPARE(one, again);
    QVERIFY(one != other);
}

// Supplies main, creating the application object that QQmlEngine needs and running every private
// slot; the moc include below compiles the Q_OBJECT class declared in this file.
QTEST_MAIN(TestCommonModule)
#include "tst_commonmodule.moc"
