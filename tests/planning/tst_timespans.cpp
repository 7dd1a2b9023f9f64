// Time spans and their list editor over a free-standing array holder, and the weekly view: the week
// computation as a table over plain records, the recognition of the schedule lists, and the helper
// over real list wrappers.

#include "planning/timespans.h"
#include "planning/weeklytimespanshelper.h"

#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/schema/databasedef.h"
#include "planningfixtures.h"

#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <QtTest>

#include <memory>

using namespace Ombrel;
using PlanningTest::FixtureList;
using TestJson::compact;
using TestJson::parseArray;

namespace {

// Lets the queued checks run.
void turnEventLoop()
{
    // Delivers the posted MetaCall events, which carry queued slot calls and queued invocations,
    // without entering an event loop; the list's deferred checks run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

std::unique_ptr<ArrayWrapper> newField(const char *json = "[]")
{
    // The field is bound to the schedule table's sched_timespans column definition and has no
    // parent, so the unique_ptr alone owns it. Tests reset the pointer to destroy the field.
    auto field = std::make_unique<ArrayWrapper>(&DatabaseDef::instance()->schedule.sched_timespans, nullptr);
    // The list loads from the field's new value, so the parsed array is set there.
    field->setNewValue(parseArray(json));
    return field;
}

// "08:00-12:00 14:00-18:00" (titles after a slash when set).
QString spansOf(const TimespanList &list)
{
    QStringList spans;
    // Rows are read in display order, so the text shows any re-sort. An unset time prints as
    // nothing, so a span with neither time reads as "-".
    for (const Timespan *span : list.timespanRows().items()) {
        QString text = span->beginTime() + QLatin1Char('-') + span->endTime();
        if (!span->title().isEmpty())
            text += QLatin1Char('/') + span->title();
        spans << text;
    }
    return spans.join(QLatin1Char(' '));
}

QString flagsOf(const TimespanList &list)
{
    return QStringLiteral("%1%2%3")
        .arg(list.hasEmptyTitle() ? "E" : "-")
        .arg(list.hasInvalid() ? "I" : "-")
        .arg(list.hasOverlaping() ? "O" : "-");
}

// Weekly rows in a short text form: "weekday:label,..." and "first..last:label,..."; a label stands
// for the spans [[label]], "_" for an empty array.
QJsonArray spansLabel(const QString &label)
{
    // A label becomes one span whose only element is the label; weekText reads it back from the
    // same place.
    return label == QLatin1String("_") ? QJsonArray() : QJsonArray{QJsonArray{label}};
}

QVector<ScheduleOverlay::RegularRow> regularRows(const QString &text)
{
    QVector<ScheduleOverlay::RegularRow> rows;
    for (const QString &row : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char(':'));
        // The weekday goes through toInt, so "-1" and "7" pass as out-of-range days for the week
        // to skip, and text that is not a number gives 0.
        rows.append({parts.at(0).toInt(), spansLabel(parts.at(1))});
    }
    return rows;
}

QVector<ScheduleOverlay::ExtraRow> extraRows(const QString &text)
{
    QVector<ScheduleOverlay::ExtraRow> rows;
    for (const QString &row : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char(':'));
        const QStringList days = parts.at(0).split(QStringLiteral(".."));
        // An empty side, as in "2024-05-08..", parses to an unset date, which the week ignores.
        rows.append({parseStorageDate(days.at(0)), parseStorageDate(days.at(1)), spansLabel(parts.at(1))});
    }
    return rows;
}

// "first date | label label ... " with "." for an empty day.
QString weekText(const std::array<QDate, 7> &dates, const std::array<QJsonArray, 7> &spans)
{
    QStringList labels;
    for (const QJsonArray &day : spans)
        labels << (day.isEmpty() ? QStringLiteral(".") : day.at(0).toArray().at(0).toString());
    // Without a current date the dates are unset and format as empty text, giving ".. | ..." as in
    // the "no date" row.
    return formatStorageDate(dates[0]) + QLatin1String("..") + formatStorageDate(dates[6]) + QLatin1String(" | ")
           + labels.join(QLatin1Char(' '));
}

QString helperWeek(const WeeklyTimespansHelper &helper)
{
    // Index 0 is Monday, which matches the weekday number 0 of the regular rows.
    const std::array<QDate, 7> dates = {
        helper.dateMondayValue(),   helper.dateTuesdayValue(), helper.dateWednesdayValue(),
        helper.dateThursdayValue(), helper.dateFridayValue(),  helper.dateSaturdayValue(),
        helper.dateSundayValue(),
    };
    const std::array<QJsonArray, 7> spans = {
        helper.slotsMonday(), helper.slotsTuesday(),  helper.slotsWednesday(), helper.slotsThursday(),
        helper.slotsFriday(), helper.slotsSaturday(), helper.slotsSunday(),
    };
    return weekText(dates, spans);
}

using RegularList = FixtureList<ScheduleModeldataLiteListWrapper>;
using ExtraList = FixtureList<ExtraScheduleModeldataLiteListWrapper>;
using ServiceList = FixtureList<ServiceScheduleModeldataLiteListWrapper>;
using ServiceExtraList = FixtureList<ServiceExtraScheduleModeldataLiteListWrapper>;

// "weekday:label,..." of the regular rows and "first..last:label,..." of the exceptional rows of a
// list, read as the helper reads it; "none" for a list it does not recognise.
QString regularSummary(AbstractListModelWrapper *list)
{
    QVector<ScheduleOverlay::RegularRow> rows;
    // regularRowsOf returns false for a list it does not read as a regular schedule; rows are
    // filled only when it returns true.
    if (!ScheduleOverlay::regularRowsOf(list, rows))
        return QStringLiteral("none");
    QStringList texts;
    // Spans are shown as compact JSON, so an empty set reads as [].
    for (const ScheduleOverlay::RegularRow &row : rows)
        texts << QStringLiteral("%1:%2").arg(row.weekday).arg(compact(row.spans));
    return texts.join(QLatin1Char(','));
}

QString extraSummary(AbstractListModelWrapper *list)
{
    QVector<ScheduleOverlay::ExtraRow> rows;
    if (!ScheduleOverlay::extraRowsOf(list, rows))
        return QStringLiteral("none");
    QStringList texts;
    for (const ScheduleOverlay::ExtraRow &row : rows)
        texts << formatStorageDate(row.firstDay) + QLatin1String("..") + formatStorageDate(row.lastDay)
                     + QLatin1Char(':') + compact(row.spans);
    return texts.join(QLatin1Char(','));
}

// One list of each recognised class, loaded from rows in its own columns.
std::unique_ptr<AbstractListModelWrapper> newScheduleList(const QString &kind)
{
    if (kind == QLatin1String("schedule")) {
        // The second row's weekday, "funday", is no known weekday; recognisedLists expects it read
        // as -1 with empty spans.
        auto list = std::make_unique<RegularList>(&DatabaseDef::instance()->schedule);
        list->load(parseArray(R"([{"sched_guid": "s1", "sched_weekday": "TUESDAY", "sched_timespans": [["x"]]},
                                  {"sched_guid": "s2", "sched_weekday": "funday"}])"));
        return list;
    }
    if (kind == QLatin1String("service schedule")) {
        auto list = std::make_unique<ServiceList>(&DatabaseDef::instance()->service_schedules);
        list->load(parseArray(R"([{"servsched_guid": "s1", "servsched_weekday": "TUESDAY",
                                   "servsched_timespans": [["x"]]},
                                  {"servsched_guid": "s2", "servsched_weekday": "funday"}])"));
        return list;
    }
    if (kind == QLatin1String("extra schedule")) {
        auto list = std::make_unique<ExtraList>(&DatabaseDef::instance()->extra_schedule);
        list->load(parseArray(R"([{"extrasched_guid": "e1", "extrasched_first_day": "2024-05-01",
                                   "extrasched_last_day": "2024-05-02", "extrasched_timespans": [["y"]]}])"));
        return list;
    }
    // Any other kind gives the service exceptional list.
    auto list = std::make_unique<ServiceExtraList>(&DatabaseDef::instance()->service_extra_schedules);
    list->load(parseArray(R"([{"servextrasched_guid": "e1", "servextrasched_first_day": "2024-05-01",
                               "servextrasched_last_day": "2024-05-02", "servextrasched_timespans": [["y"]]}])"));
    return list;
}

} // namespace

// Covers single spans, the list editor over a field, the week computation and the helper over real
// lists.
class TestTimespans : public QObject
{
    Q_OBJECT

private slots:
    void timespanValues_data();
    void timespanValues();
    void overlaps_data();
    void overlaps();

    void loadAndCheck_data();
    void loadAndCheck();
    void titlesCheckedOnNextTurn();
    void editCheckedOnNextTurn();
    void createNewChecksAtOnce();
    void commitWritesOnlyADifference();
    void removeTimespanDeletesOnlyItsOwn();
    void staleFieldDoesNotReload();
    void spansEditedInPlaceFollowTheRecord_data();
    void spansEditedInPlaceFollowTheRecord();
    void destroyedFieldReadsAsNull();

    void week_data();
    void week();
    void recognisedLists_data();
    void recognisedLists();
    void otherListsContributeNothing();
    void helperOverLists();
    void helperNavigation();
    void helperReadsLoadedValuesOnly();
    void helperDestroyedListReadsAsNull();
};

void TestTimespans::timespanValues_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected"); // toJson, compact
    QTest::addColumn<bool>("valid");
    // Times are kept as HH:mm, and a missing title reads as "".
    QTest::newRow("plain") << R"(["08:00", "12:00", "Matin"])" << R"(["08:00","12:00","Matin"])" << true;
    QTest::newRow("seconds kept to minutes") << R"(["08:00:30", "12:00", ""])" << R"(["08:00","12:00",""])" << true;
    // Text that is not a time reads as an empty time and makes the span invalid.
    QTest::newRow("not a time") << R"(["noon", "12:00"])" << R"(["","12:00",""])" << false;
    // A span ending at midnight is invalid, because 00:00 is not after 22:00.
    QTest::newRow("to midnight") << R"(["22:00", "00:00"])" << R"(["22:00","00:00",""])" << false;
    // A zero-length span is invalid.
    QTest::newRow("empty length") << R"(["10:00", "10:00"])" << R"(["10:00","10:00",""])" << false;
    // Missing elements read as empty strings, so toJson still gives three.
    QTest::newRow("missing elements") << "[]" << R"(["","",""])" << false;
}

void TestTimespans::timespanValues()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QFETCH(bool, valid);
    // Built without a parent, straight from the parsed array.
    Timespan span(parseArray(json.toUtf8().constData()), nullptr);
    QCOMPARE(compact(span.toJson()), expected);
    QCOMPARE(span.isValid(), valid);
}

void TestTimespans::overlaps_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("overlap") << R"(["08:00","12:00"])" << R"(["11:00","14:00"])" << true;
    // Overlap is strict: a span ending where the other begins does not overlap it.
    QTest::newRow("touching ends") << R"(["08:00","12:00"])" << R"(["12:00","14:00"])" << false;
    QTest::newRow("inside") << R"(["08:00","18:00"])" << R"(["12:00","14:00"])" << true;
    QTest::newRow("apart") << R"(["08:00","10:00"])" << R"(["12:00","14:00"])" << false;
    // An unset time counts as earlier than every set time.
    QTest::newRow("unset begin") << R"(["","10:00"])" << R"(["09:00","14:00"])" << true;
    // The unset end counts as before 09:00, so the first span is over before the second starts.
    QTest::newRow("unset end") << R"(["08:00",""])" << R"(["09:00","14:00"])" << false;
}

void TestTimespans::overlaps()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, expected);
    Timespan first(parseArray(a.toUtf8().constData()), nullptr);
    Timespan second(parseArray(b.toUtf8().constData()), nullptr);
    // Both orders are checked, because the result must not depend on which span asks.
    QCOMPARE(first.overlaps(second), expected);
    QCOMPARE(second.overlaps(first), expected);
}

void TestTimespans::loadAndCheck_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("spans");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("resets"); // model resets of the check after the load
    // A valid list that is not in begin order is sorted once, with a single model reset.
    QTest::newRow("sorted with one reset") << R"([["14:00","18:00",""],["08:00","12:00",""]])"
                                           << "08:00-12:00 14:00-18:00" << "---" << 1;
    QTest::newRow("already in order") << R"([["08:00","12:00",""],["14:00","18:00",""]])"
                                      << "08:00-12:00 14:00-18:00" << "---" << 0;
    // Overlapping spans are still sorted, and the list reports O.
    QTest::newRow("overlap still sorted") << R"([["11:00","14:00",""],["08:00","12:00",""]])"
                                          << "08:00-12:00 11:00-14:00" << "--O" << 1;
    QTest::newRow("touching ends") << R"([["08:00","12:00",""],["12:00","14:00",""]])"
                                   << "08:00-12:00 12:00-14:00" << "---" << 0;
    // One invalid span stops the sort: the list keeps its given order and reports I.
    QTest::newRow("invalid, no sort") << R"([["14:00","18:00",""],["22:00","00:00",""],["08:00","12:00",""]])"
                                      << "14:00-18:00 22:00-00:00 08:00-12:00" << "-I-" << 0;
    // A non-array element becomes a span with both times empty, and a one-element array gives only
    // a begin; both are invalid.
    QTest::newRow("malformed elements") << R"([5, ["09:00"]])" << "- 09:00-" << "-I-" << 0;
    QTest::newRow("empty") << "[]" << "" << "---" << 0;
}

void TestTimespans::loadAndCheck()
{
    QFETCH(QString, json);
    QFETCH(QString, spans);
    QFETCH(QString, flags);
    QFETCH(int, resets);
    auto field = newField(json.toUtf8().constData());
    TimespanList list;
    SignalRecorder recorder;
    // Only modelReset is recorded, so the row insertions of the load do not count.
    recorder.watch(list.timespans(), "modelReset");
    // Setting the field loads and checks the rows at once.
    QVERIFY(list.set_timespansField(field.get()));
    // Setting the same field again is refused and does not reload.
    QVERIFY(!list.set_timespansField(field.get()));
    QCOMPARE(spansOf(list), spans);
    QCOMPARE(flagsOf(list), flags);
    // The load itself appends rows; only a re-sort resets.
    QCOMPARE(recorder.names().size(), resets);
}

void TestTimespans::titlesCheckedOnNextTurn()
{
    auto field = newField(R"([["08:00","12:00",""]])");
    TimespanList list;
    list.set_timespansField(field.get());
    QCOMPARE(flagsOf(list), QStringLiteral("---"));
    // The setter returns true at once, but the empty-title check waits for the next event turn, so
    // E appears only after turnEventLoop.
    QVERIFY(list.set_useTitles(true));
    QCOMPARE(flagsOf(list), QStringLiteral("---"));
    turnEventLoop();
    QCOMPARE(flagsOf(list), QStringLiteral("E--"));
}

void TestTimespans::editCheckedOnNextTurn()
{
    auto field = newField(R"([["08:00","12:00",""],["14:00","18:00",""]])");
    TimespanList list;
    list.set_timespansField(field.get());
    Timespan *afternoon = list.timespanRows().items().at(1);
    // The second row is edited in place so that it now begins before the first.
    afternoon->set_beginTime(QStringLiteral("06:00"));
    afternoon->set_endTime(QStringLiteral("07:00"));
    // Edits do not re-sort at once; the order check runs on the next turn.
    QCOMPARE(spansOf(list), QStringLiteral("08:00-12:00 06:00-07:00"));
    turnEventLoop();
    QCOMPARE(spansOf(list), QStringLiteral("06:00-07:00 08:00-12:00"));
    // The same object, moved.
    QCOMPARE(list.timespanRows().items().at(0), afternoon);
    // Edits stay in the objects: the field is untouched until a commit.
    QCOMPARE(compact(field->newValue()), QStringLiteral(R"([["08:00","12:00",""],["14:00","18:00",""]])"));
}

void TestTimespans::createNewChecksAtOnce()
{
    auto field = newField(R"([["08:00","12:00",""],["14:00","18:00",""]])");
    TimespanList list;
    list.set_timespansField(field.get());
    SignalRecorder recorder;
    recorder.watch(list.timespans(), "modelReset");
    list.createNew();
    // A span without times overlaps nothing: its unset end comes before every begin.
    QCOMPARE(flagsOf(list), QStringLiteral("-I-"));
    QCOMPARE(spansOf(list), QStringLiteral("08:00-12:00 14:00-18:00 -"));
    // No model reset: the new span is appended, not sorted in, and its invalid times would stop a
    // sort anyway.
    QCOMPARE(recorder.names(), QStringList());
    // The new span is parented to the list.
    QCOMPARE(list.timespanRows().items().at(2)->parent(), &list);
}

void TestTimespans::commitWritesOnlyADifference()
{
    auto field = newField(R"([["08:00","12:00","a"]])");
    TimespanList list;
    list.set_timespansField(field.get());
    SignalRecorder recorder;
    recorder.watch(field.get(), "newValueChanged");
    // Committing an unchanged list writes nothing, so newValueChanged stays silent.
    list.commitToFieldata();
    QCOMPARE(recorder.names(), QStringList());

    list.createNew();
    // The new span gets only a begin; the commit writes it as ["14:00","",""] with a single write.
    list.timespanRows().items().at(1)->set_beginTime(QStringLiteral("14:00"));
    list.commitToFieldata();
    QCOMPARE(recorder.names().size(), 1);
    QCOMPARE(compact(field->newValue()), QStringLiteral(R"([["08:00","12:00","a"],["14:00","",""]])"));
    // The list was rebuilt from what was written.
    QCOMPARE(spansOf(list), QStringLiteral("08:00-12:00/a 14:00-"));
    // Runs the pending deferred deletions before the test's objects go out of scope.
    flushDeferredDeletes();
}

void TestTimespans::removeTimespanDeletesOnlyItsOwn()
{
    auto field = newField(R"([["08:00","12:00",""],["14:00","18:00",""]])");
    TimespanList list;
    TimespanList other;
    list.set_timespansField(field.get());
    // Two lists over one field each build their own Timespan objects.
    other.set_timespansField(field.get());
    QPointer<Timespan> mine = list.timespanRows().items().at(0);
    QPointer<Timespan> foreign = other.timespanRows().items().at(0);
    // A span of another list is ignored, and this list keeps both rows.
    list.removeTimespan(foreign);
    QCOMPARE(list.timespanRows().items().size(), 2);
    list.removeTimespan(mine);
    // A null span is ignored.
    list.removeTimespan(nullptr);
    QCOMPARE(spansOf(list), QStringLiteral("14:00-18:00"));
    // The removed span is deleted later, not at once. After the flush its pointer is null, while
    // the other list's span lives on.
    flushDeferredDeletes();
    QVERIFY(mine.isNull());
    QVERIFY(!foreign.isNull());
    QCOMPARE(other.timespanRows().items().size(), 2);
}

void TestTimespans::staleFieldDoesNotReload()
{
    auto first = newField(R"([["08:00","12:00",""]])");
    auto second = newField(R"([["14:00","18:00",""]])");
    TimespanList list;
    list.set_timespansField(first.get());
    // The list now shows the second field only; createNew below adds an uncommitted span to it.
    list.set_timespansField(second.get());
    list.createNew();
    first->setNewValue(parseArray(R"([["09:00","10:00",""]])"));
    // The uncommitted new span survives a change of the holder no longer shown.
    QCOMPARE(spansOf(list), QStringLiteral("14:00-18:00 -"));
    // A change of the field being shown reloads the list, which drops the uncommitted span.
    second->setNewValue(parseArray(R"([["15:00","16:00",""]])"));
    QCOMPARE(spansOf(list), QStringLiteral("15:00-16:00"));
    flushDeferredDeletes();
}

// Spans edited in place belong to the record whose column the list shows: they go when the column
// itself is loaded, reset or cleared, or when the row holds another record, whatever the values,
// and stay through a load of the same record that leaves the column alone (another desk's change
// of the weekday, pushed by the server, rebuilt the list and dropped them).
void TestTimespans::spansEditedInPlaceFollowTheRecord_data()
{
    // Each row gives the change applied to the schedule and the spans shown after it; an empty
    // text means no spans.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("spans");

    const QString edited = QStringLiteral("08:00-11:00 14:00-");
    const QString loaded = QStringLiteral("08:00-12:00");
    // A load of other columns of the same record, or of its key alone, keeps the edits.
    QTest::newRow("the same record, another column") << R"({"sched_guid": "s-A", "sched_weekday": "TUESDAY"})" << edited;
    QTest::newRow("the same record, its key alone") << R"({"sched_guid": "s-A"})" << edited;
    // A load of the spans column itself drops the edits, even when its values equal the loaded
    // ones.
    QTest::newRow("the same record, its spans as they were")
        << R"({"sched_guid": "s-A", "sched_timespans": [["08:00", "12:00", ""]]})" << loaded;
    // A full load without the spans column clears it, and the list empties.
    QTest::newRow("the same record in full, without its spans")
        << R"(full {"sched_guid": "s-A", "sched_weekday": "TUESDAY"})" << QString();
    // Another record brings its own spans, which replace the edits even when they are equal.
    QTest::newRow("another record with the same spans")
        << R"({"sched_guid": "s-B", "sched_timespans": [["08:00", "12:00", ""]]})" << loaded;
    QTest::newRow("another record in full with the same spans")
        << R"(full {"sched_guid": "s-B", "sched_timespans": [["08:00", "12:00", ""]]})" << loaded;
    // The list ends empty when a partial load switches to another record without giving its spans.
    QTest::newRow("another record, another column") << R"({"sched_guid": "s-B", "sched_weekday": "TUESDAY"})"
                                                    << QString();
    // Setting the key by code makes it another record, and a reset of the record or of the spans
    // column also drops the edits, showing the loaded spans; a clear empties everything.
    QTest::newRow("the key set by code") << "setGuid" << loaded;
    QTest::newRow("the record reset") << "reset" << loaded;
    QTest::newRow("the spans' column reset") << "reset spans" << loaded;
    QTest::newRow("the record cleared") << "clear" << QString();
    // a schedule never saved holding the same spans, its creation sent: the answer keys the same
    // record, but a key set by a listener of that answer makes it another one
    QTest::newRow("a new record answered") << "new: answered" << edited;
    QTest::newRow("a new record answered, its key set on the answer") << "new: answered, key set on it" << loaded;
}

void TestTimespans::spansEditedInPlaceFollowTheRecord()
{
    QFETCH(QString, change);
    QFETCH(QString, spans);
    ScheduleModeldataLite schedule;
    // A "new: " change starts from a schedule never saved: it has no key, and its spans are set
    // directly on the column.
    const bool unsaved = change.startsWith(QLatin1String("new: "));
    if (unsaved)
        schedule.timespans.update(TestJson::parse(R"({"sched_timespans": [["08:00", "12:00", ""]]})"));
    else
        schedule.updateFromJson(
            TestJson::parse(R"({"sched_guid": "s-A", "sched_weekday": "MONDAY", "sched_timespans": [["08:00", "12:00", ""]]})"),
            true);
    // markCreation gives the ticket that the creation reply must quote to applyCreationReply.
    const int ticket = unsaved ? schedule.markCreation() : 0;
    TimespanList list;
    list.set_timespansField(&schedule.timespans);
    // The edits end the first span at 11:00 and begin a new one at 14:00; turnEventLoop lets the
    // deferred checks run before the change under test.
    list.timespanRows().items().at(0)->set_endTime(QStringLiteral("11:00"));
    list.createNew();
    list.timespanRows().items().at(1)->set_beginTime(QStringLiteral("14:00"));
    turnEventLoop();
    QCOMPARE(spansOf(list), QStringLiteral("08:00-11:00 14:00-"));

    if (unsaved) {
        if (change.endsWith(QLatin1String("key set on it"))) {
            // This listener turns the answered key s-N into s-X, so the record finally shown is
            // another one and the edits go.
            connect(&schedule.guid, &WrapperDef::newValueChanged, &list, [&schedule] {
                if (schedule.getGuid() == QLatin1String("s-N"))
                    schedule.setGuid(QStringLiteral("s-X"));
            });
        }
        // The reply carrying the matching ticket is accepted.
        QVERIFY(schedule.applyCreationReply(TestJson::parse(R"({"sched_guid": "s-N"})"), ticket));
    } else if (change == QLatin1String("setGuid")) {
        schedule.setGuid(QStringLiteral("s-B"));
    } else if (change == QLatin1String("reset")) {
        schedule.reset();
    } else if (change == QLatin1String("reset spans")) {
        schedule.timespans.reset();
    } else if (change == QLatin1String("clear")) {
        schedule.clear();
    } else {
        const bool full = change.startsWith(QLatin1String("full "));
        // "full " is five characters long; what follows it is the JSON row.
        const QByteArray row = (full ? change.mid(5) : change).toUtf8();
        schedule.updateFromJson(TestJson::parse(row.constData()), full);
    }
    QCOMPARE(spansOf(list), spans);
    // What a commit writes is what the list shows.
    list.commitToFieldata();
    QCOMPARE(spansOf(list), spans);
    flushDeferredDeletes();
}

void TestTimespans::destroyedFieldReadsAsNull()
{
    auto field = newField(R"([["08:00","12:00",""]])");
    TimespanList list;
    list.set_timespansField(field.get());
    // Destroying the field nulls the list's pointer to it. The commit then has nowhere to write,
    // and the rows stay.
    field.reset();
    QCOMPARE(list.timespansField(), nullptr);
    list.commitToFieldata(); // nothing to write into
    QCOMPARE(spansOf(list), QStringLiteral("08:00-12:00"));
}

void TestTimespans::week_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("regular"); // empty text: no list; "-": an empty list
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    // Weekday 0 is Monday, so Monday shows a and Sunday shows g.
    const QString regular = "0:a,1:b,2:c,3:d,4:e,5:f,6:g";
    // Weeks run from Monday to Sunday, so Sunday 2024-05-12 belongs to the week from Monday 05-06.
    QTest::newRow("sunday") << "2024-05-12" << regular << "-" << "2024-05-06..2024-05-12 | a b c d e f g";
    QTest::newRow("monday") << "2024-05-06" << regular << "-" << "2024-05-06..2024-05-12 | a b c d e f g";
    // Wednesday 2025-01-01 falls in the week starting Monday 2024-12-30 of the year before.
    QTest::newRow("across a year") << "2025-01-01" << regular << "-" << "2024-12-30..2025-01-05 | a b c d e f g";
    // The exceptional row is clipped to the shown week: 05-08 to 05-12 are Wednesday to Sunday,
    // and 05-13 and 05-14 fall outside.
    QTest::newRow("wednesday to next tuesday")
        << "2024-05-07" << regular << "2024-05-08..2024-05-14:X" << "2024-05-06..2024-05-12 | a b X X X X X";
    // A row whose last day comes before its first fills nothing.
    QTest::newRow("reversed row ignored") << "2024-05-07" << regular << "2024-05-10..2024-05-08:X"
                                          << "2024-05-06..2024-05-12 | a b c d e f g";
    QTest::newRow("unset day ignored") << "2024-05-07" << regular << "2024-05-08..:X"
                                       << "2024-05-06..2024-05-12 | a b c d e f g";
    // An exceptional row with no spans still replaces Monday's regular a with an empty day.
    QTest::newRow("empty exceptional row empties") << "2024-05-07" << regular << "2024-05-06..2024-05-06:_"
                                                   << "2024-05-06..2024-05-12 | . b c d e f g";
    // Tuesday lies in both rows, and the one listed later, Y, wins.
    QTest::newRow("later exceptional row wins") << "2024-05-07" << regular
                                                << "2024-05-06..2024-05-07:X,2024-05-07..2024-05-07:Y"
                                                << "2024-05-06..2024-05-12 | X Y c d e f g";
    // For the same weekday the later regular row replaces the earlier one; weekdays without a row
    // stay empty.
    QTest::newRow("two tuesdays, the later wins") << "2024-05-07" << "1:b,1:B" << "-"
                                                  << "2024-05-06..2024-05-12 | . B . . . . .";
    // -1 and 7 lie outside 0..6 and are skipped.
    QTest::newRow("unknown weekdays skipped") << "2024-05-07" << "-1:x,7:y,3:d" << "-"
                                              << "2024-05-06..2024-05-12 | . . . d . . .";
    // Without an exceptional list nothing is filled, not even from the regular rows; the same
    // holds without a regular list.
    QTest::newRow("no exceptional list") << "2024-05-07" << regular << "" << "2024-05-06..2024-05-12 | . . . . . . .";
    QTest::newRow("no regular list") << "2024-05-07" << "" << "2024-05-06..2024-05-07:X"
                                     << "2024-05-06..2024-05-12 | . . . . . . .";
    // With no date there are neither dates nor spans.
    QTest::newRow("no date") << "" << regular << "-" << ".. | . . . . . . .";
}

void TestTimespans::week()
{
    QFETCH(QString, current);
    QFETCH(QString, regular);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    // "-" stands for an empty list. It differs from empty text, which means no list at all and
    // passes nullptr below.
    const QVector<ScheduleOverlay::RegularRow> regularList = regularRows(regular == QLatin1String("-") ? QString() : regular);
    const QVector<ScheduleOverlay::ExtraRow> extraList = extraRows(extra == QLatin1String("-") ? QString() : extra);
    const WeekFill::Week result = WeekFill::compute(parseStorageDate(current), regular.isEmpty() ? nullptr : &regularList,
                                                    extra.isEmpty() ? nullptr : &extraList);
    QCOMPARE(weekText(result.dates, result.spans), expected);
}

void TestTimespans::recognisedLists_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("regular");
    QTest::addColumn<QString>("extra");
    // An unknown weekday key reads as UNKNOWN (-1), which the week skips.
    QTest::newRow("opening hours") << "schedule" << R"(1:[["x"]],-1:[])" << "none";
    QTest::newRow("tour slots") << "service schedule" << R"(1:[["x"]],-1:[])" << "none";
    // Each kind is recognised on one side only; the other summary reads "none".
    QTest::newRow("exceptional opening hours") << "extra schedule" << "none" << R"(2024-05-01..2024-05-02:[["y"]])";
    QTest::newRow("exceptional tour slots") << "service extra schedule" << "none"
                                            << R"(2024-05-01..2024-05-02:[["y"]])";
}

void TestTimespans::recognisedLists()
{
    QFETCH(QString, kind);
    QFETCH(QString, regular);
    QFETCH(QString, extra);
    const auto list = newScheduleList(kind);
    QCOMPARE(regularSummary(list.get()), regular);
    QCOMPARE(extraSummary(list.get()), extra);
}

void TestTimespans::otherListsContributeNothing()
{
    // The test owns this list and deletes it at the end.
    PlanningTest::EventList *events = PlanningTest::newEventList();
    QCOMPARE(regularSummary(events), QStringLiteral("none"));
    QCOMPARE(extraSummary(events), QStringLiteral("none"));
    // A list of another type in the regular place still lets the exceptional rows fill the week.
    auto extra = newScheduleList(QStringLiteral("extra schedule"));
    WeeklyTimespansHelper helper;
    // 2024-04-30 is a Tuesday, so the week runs from 04-29 to 05-05, and the exceptional
    // 05-01..05-02 fills Wednesday and Thursday.
    helper.set_currentDate(QStringLiteral("2024-04-30"));
    helper.set_regularSchedule(events);
    helper.set_extraSchedule(extra.get());
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-04-29..2024-05-05 | . . y y . . ."));
    delete events;
}

void TestTimespans::helperOverLists()
{
    RegularList regular(&DatabaseDef::instance()->schedule);
    regular.load(parseArray(R"([{"sched_guid": "s1", "sched_weekday": "MONDAY", "sched_timespans": [["a"]]},
                                {"sched_guid": "s2", "sched_weekday": "TUESDAY", "sched_timespans": [["b"]]}])"));
    ExtraList extra(&DatabaseDef::instance()->extra_schedule);
    WeeklyTimespansHelper helper;
    SignalRecorder recorder;
    recorder.watch(&helper);
    helper.set_currentDate(QStringLiteral("2024-05-07"));
    // With a date but no lists, the week has its dates and empty days.
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-06..2024-05-12 | . . . . . . ."));
    QVERIFY(helper.set_regularSchedule(&regular));
    // The same list again is refused.
    QVERIFY(!helper.set_regularSchedule(&regular));
    // Without the exceptional list nothing is filled.
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-06..2024-05-12 | . . . . . . ."));
    recorder.clear();
    QVERIFY(helper.set_extraSchedule(&extra));
    // Once the exceptional list is set, even empty, Monday and Tuesday take a and b.
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-06..2024-05-12 | a b . . . . ."));
    // The helper's own handler was connected first: the week is published inside the notification.
    QCOMPARE(recorder.names(),
             (QStringList{"slotsMondayChanged", "slotsTuesdayChanged", "extraScheduleChanged"}));
    // dateMonday gives Monday as storage text.
    QCOMPARE(helper.dateMonday(), QStringLiteral("2024-05-06"));

    // A reload of a list recomputes the week.
    extra.load(parseArray(R"([{"extrasched_guid": "e1", "extrasched_first_day": "2024-05-07",
                              "extrasched_last_day": "2024-05-08", "extrasched_timespans": [["X"]]}])"));
    // After the load the model's changed signal is emitted, and the helper recomputes on it.
    Q_EMIT extra.model()->changed();
    // X covers 05-07 and 05-08: it replaces b on Tuesday and fills Wednesday.
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-06..2024-05-12 | a X X . . . ."));
}

void TestTimespans::helperNavigation()
{
    WeeklyTimespansHelper helper;
    // With no current date, navigation leaves both the date and the week empty.
    helper.goToNextWeek();
    QCOMPARE(helper.currentDate(), QString());
    QCOMPARE(helper.dateMonday(), QString());
    // A date carrying a time is cut to its day.
    helper.setProperty("currentDate", QStringLiteral("2024-05-12 10:00:00"));
    QCOMPARE(helper.currentDate(), QStringLiteral("2024-05-12"));
    // Stepping from Sunday to Monday moves the shown week as well, and stepping back returns to
    // the week before.
    helper.goToNextDay();
    QCOMPARE(helper.currentDate(), QStringLiteral("2024-05-13"));
    QCOMPARE(helper.dateMonday(), QStringLiteral("2024-05-13"));
    helper.goToPrevDay();
    QCOMPARE(helper.dateMonday(), QStringLiteral("2024-05-06"));
    // A week step moves the date by seven days.
    helper.goToNextWeek();
    QCOMPARE(helper.currentDate(), QStringLiteral("2024-05-19"));
    QCOMPARE(helper.dateSunday(), QStringLiteral("2024-05-19"));
    helper.goToPrevWeek();
    QCOMPARE(helper.currentDate(), QStringLiteral("2024-05-12"));
    // Text that is not a date leaves the week without dates.
    helper.setProperty("currentDate", QStringLiteral("not a day"));
    QCOMPARE(helper.dateMonday(), QString());
}

void TestTimespans::helperReadsLoadedValuesOnly()
{
    RegularList regular(&DatabaseDef::instance()->schedule);
    regular.load(parseArray(R"([{"sched_guid": "s1", "sched_weekday": "MONDAY", "sched_timespans": [["a"]]}])"));
    ExtraList extra(&DatabaseDef::instance()->extra_schedule);
    WeeklyTimespansHelper helper;
    helper.set_currentDate(QStringLiteral("2024-05-07"));
    helper.set_regularSchedule(&regular);
    helper.set_extraSchedule(&extra);
    // An unsaved edit, even one announced as a change of the row, changes nothing.
    regular.row(0)->timespans.setNewValue(QJsonArray{QJsonArray{QStringLiteral("edited")}});
    // These new values are not loaded values; the helper reads only loaded ones, so a stays on
    // Monday.
    regular.row(0)->weekday.setNewValue(Weekday::FRIDAY);
    Q_EMIT regular.model()->changed();
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-06..2024-05-12 | a . . . . . ."));
}

void TestTimespans::helperDestroyedListReadsAsNull()
{
    auto regular = std::make_unique<RegularList>(&DatabaseDef::instance()->schedule);
    regular->load(parseArray(R"([{"sched_guid": "s1", "sched_weekday": "MONDAY", "sched_timespans": [["a"]]}])"));
    ExtraList extra(&DatabaseDef::instance()->extra_schedule);
    WeeklyTimespansHelper helper;
    helper.set_regularSchedule(regular.get());
    helper.set_extraSchedule(&extra);
    helper.set_currentDate(QStringLiteral("2024-05-07"));
    // Destroying the list nulls the helper's pointer to it.
    regular.reset();
    QCOMPARE(helper.regularSchedule(), nullptr);
    // Moving a week recomputes without the regular list, so nothing is filled.
    helper.goToNextWeek();
    QCOMPARE(helperWeek(helper), QStringLiteral("2024-05-13..2024-05-19 | . . . . . . ."));
}

QTEST_MAIN(TestTimespans)
#include "tst_timespans.moc"
