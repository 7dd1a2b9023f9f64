// The sitter basket's slot filter: the tasks of one date and time slot, ordered by their
// routine's service title, over a task list that re-announces a task on its changed().

#include "sitterbaskettasks.h"

#include "baskets/sitterbasketfilter.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;
using SitterBasketTasks::Basket;
using SitterBasketTasks::fill;
using SitterBasketTasks::shownTasks;

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that its
// namesake reads with QFETCH, so the pair must keep the same column names and types.
class TestSitterBasketFilter : public QObject
{
    Q_OBJECT

private slots:
    void showsOneSlotInTitleOrder_data();
    void showsOneSlotInTitleOrder();
    void criteriaReadBackAsText();
    void sameTimeWrittenAgainDoesNotInvalidate();
    void taskChangesRefilterTheirRow();
    void tasksWithoutRoutineComeLast();
};

// Each row pairs a settings text for ProxyTests::applySettings with the task names,
// space-separated, that shownTasks should return; a slot shows anything only when its date, begin
// and end are all set and readable.
void TestSitterBasketFilter::showsOneSlotInTitleOrder_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    // Capitalised titles first (code-unit order); equal titles keep the list's order.
    QTest::newRow("one slot") << "date=2024-06-10;timeBegin=08:00;timeEnd=09:00" << "t6 t2 t7 t1 t4";
    // With no criterion set, the filter shows no task at all rather than every task.
    QTest::newRow("nothing set") << "" << "";
    // A date alone, a date with only a begin, or times without a date are each an incomplete slot,
    // and each shows nothing.
    QTest::newRow("date without times") << "date=2024-06-10" << "";
    QTest::newRow("date and begin only") << "date=2024-06-10;timeBegin=08:00" << "";
    QTest::newRow("times without date") << "timeBegin=08:00;timeEnd=09:00" << "";
    // Only the exact slot matches: t3 shares the date and the 08:00 begin but ends at 10:00, so it
    // shows here and in no other row.
    QTest::newRow("same begin, other end") << "date=2024-06-10;timeBegin=08:00;timeEnd=10:00" << "t3";
    QTest::newRow("another date") << "date=2024-06-11;timeBegin=08:00;timeEnd=09:00" << "t5";
    // Only the head of each text is read: the date's first ten characters and each time's hours
    // and minutes. This row therefore shows the same five tasks as the "one slot" row.
    QTest::newRow("heads of longer texts") << "date=2024-06-10 12:00:00;timeBegin=08:00:30;timeEnd=09:00 h"
                                           << "t6 t2 t7 t1 t4";
    // "8h" is no HH:MM time, so the begin stays empty and the slot is incomplete.
    QTest::newRow("unparsable time") << "date=2024-06-10;timeBegin=8h;timeEnd=09:00" << "";
}

// Every row runs on two fresh baskets, so the order of attaching and configuring must not change
// the result.
void TestSitterBasketFilter::showsOneSlotInTitleOrder()
{
    QFETCH(QString, settings);
    QFETCH(QString, expected);

    // Criteria written before the list is attached, as QML does ...
    Basket before;
    fill(before);
    SitterBasketFilter early;
    ProxyTests::applySettings(&early, settings);
    ProxyTests::attach(early, &before.tasks);
    QCOMPARE(shownTasks(early), expected);
    // length() is the shown row count; splitting with SkipEmptyParts makes the empty expectation
    // count 0 rather than 1.
    QCOMPARE(early.length(), expected.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());

    // ... and after: each write filters and sorts again at once.
    Basket after;
    fill(after);
    SitterBasketFilter late;
    ProxyTests::attach(late, &after.tasks);
    // Written after attach, each criterion refilters and resorts at once, with no explicit
    // invalidate.
    ProxyTests::applySettings(&late, settings);
    QCOMPARE(shownTasks(late), expected);
}

// Setters normalise their text and keep only what they can read; a change signal fires only when
// the stored value actually changes.
void TestSitterBasketFilter::criteriaReadBackAsText()
{
    SitterBasketFilter filter;
    QCOMPARE(filter.date(), QString());
    QCOMPARE(filter.timeBegin(), QString());
    QSignalSpy dates(&filter, &SitterBasketFilter::dateChanged);
    QSignalSpy begins(&filter, &SitterBasketFilter::timeBeginChanged);
    QSignalSpy ends(&filter, &SitterBasketFilter::timeEndChanged);
    filter.setProperty("date", QStringLiteral("2024-06-10T08:00"));
    filter.setProperty("timeBegin", QStringLiteral("08:05:59"));
    // 25:00 is no valid time, so timeEnd stays empty and unchanged: ends counts 0, while dates and
    // begins each count 1.
    filter.setProperty("timeEnd", QStringLiteral("25:00"));
    QCOMPARE(filter.property("date").toString(), QStringLiteral("2024-06-10"));
    QCOMPARE(filter.property("timeBegin").toString(), QStringLiteral("08:05"));
    QCOMPARE(filter.property("timeEnd").toString(), QString());
    QCOMPARE(dates.count(), 1);
    QCOMPARE(begins.count(), 1);
    QCOMPARE(ends.count(), 0);

    // The signals in this order, each without argument.
    const QMetaObject *meta = filter.metaObject();
    QStringList own;
    // Starting at methodOffset skips the base classes' methods, so the list holds only what
    // SitterBasketFilter declares itself: exactly three signals, with no slot or invokable of its
    // own.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).methodSignature());
    QCOMPARE(own, QStringList({"dateChanged()", "timeBeginChanged()", "timeEndChanged()"}));
}

void TestSitterBasketFilter::sameTimeWrittenAgainDoesNotInvalidate()
{
    Basket basket;
    fill(basket);
    SitterBasketFilter filter;
    ProxyTests::applySettings(&filter, "date=2024-06-10;timeBegin=08:00;timeEnd=09:00");
    ProxyTests::attach(filter, &basket.tasks);
    QCOMPARE(shownTasks(filter), QStringLiteral("t6 t2 t7 t1 t4"));

    // A renamed service moves its task at once; the same time written again lays nothing out.
    basket.task(0)->routine()->title.setOldValue(QStringLiteral("Aaa"));
    // After the rename above, t1 sorts first, because "Aaa" comes before every capitalised title;
    // the task's change alone was enough to make the filter resort.
    QCOMPARE(shownTasks(filter), QStringLiteral("t1 t6 t2 t7 t4"));
    QSignalSpy begins(&filter, &SitterBasketFilter::timeBeginChanged);
    // layoutChanged is how the filter announces a resort, so its count shows whether writing the
    // begin laid the rows out again.
    QSignalSpy layouts(&filter, &QAbstractItemModel::layoutChanged);
    filter.setTimeBegin(QStringLiteral("08:00"));
    QCOMPARE(begins.count(), 0);
    QCOMPARE(layouts.count(), 0);
    // Moving to 08:01 and back makes two real changes: two signals and two layouts, and the rows
    // end in the same order as before.
    filter.setTimeBegin(QStringLiteral("08:01"));
    filter.setTimeBegin(QStringLiteral("08:00"));
    QCOMPARE(begins.count(), 2);
    QCOMPARE(layouts.count(), 2);
    QCOMPARE(shownTasks(filter), QStringLiteral("t1 t6 t2 t7 t4"));
}

// Changing a task's fields makes the filter test that task's row again: a task enters once its
// date, begin and end all match, and leaves when any of them stops matching.
void TestSitterBasketFilter::taskChangesRefilterTheirRow()
{
    Basket basket;
    fill(basket);
    SitterBasketFilter filter;
    ProxyTests::attach(filter, &basket.tasks);
    ProxyTests::applySettings(&filter, "date=2024-06-11;timeBegin=08:00;timeEnd=09:00");
    QCOMPARE(shownTasks(filter), QStringLiteral("t5"));

    basket.task(2)->set_tourDate(QStringLiteral("2024-06-11"));
    // The date alone is not enough: t3 still ends at 10:00.
    QCOMPARE(shownTasks(filter), QStringLiteral("t5"));
    basket.task(2)->set_timeEnd(QStringLiteral("09:00"));
    // With its end at 09:00, t3 matches all three fields and sorts before t5 by title.
    QCOMPARE(shownTasks(filter), QStringLiteral("t3 t5"));
    basket.task(4)->set_routine(nullptr);
    // Losing its routine moves t5 to the end of the order but not out of the slot, and it is
    // already last.
    QCOMPARE(shownTasks(filter), QStringLiteral("t3 t5"));
    basket.task(2)->set_timeBegin(QStringLiteral("07:00"));
    // A begin of 07:00 takes t3 out of the slot again.
    QCOMPARE(shownTasks(filter), QStringLiteral("t5"));
    // Slot title and lock are no task change the list reports.
    QSignalSpy changed(basket.task(4), &SitterBasketTaskModeldata::changed);
    // Neither setter emits changed(), so the filter never refilters on a slot title or a lock.
    basket.task(4)->set_slotTitle(QStringLiteral("Matin"));
    basket.task(4)->set_locked(true);
    QCOMPARE(changed.count(), 0);
}

// Tasks with a routine sort by its title; tasks without one follow them, in the list's own order.
void TestSitterBasketFilter::tasksWithoutRoutineComeLast()
{
    Basket basket;
    basket.add(QStringLiteral("a 2024-06-10 08:00 09:00 -"));
    basket.add(QStringLiteral("b 2024-06-10 08:00 09:00 Zen"));
    basket.add(QStringLiteral("c 2024-06-10 08:00 09:00 -"));
    basket.add(QStringLiteral("d 2024-06-10 08:00 09:00 Abc"));
    SitterBasketFilter filter;
    ProxyTests::applySettings(&filter, "date=2024-06-10;timeBegin=08:00;timeEnd=09:00");
    ProxyTests::attach(filter, &basket.tasks);
    // Abc comes before Zen, then a and c, which have no routine, in the order they were added.
    QCOMPARE(shownTasks(filter), QStringLiteral("d b a c"));

    // A routine that goes away leaves its task without routine, never a dangling one.
    basket.routines.erase(basket.routines.begin() + 1);
    filter.invalidate();
    QCOMPARE(shownTasks(filter), QStringLiteral("b a c d"));
}

QTEST_GUILESS_MAIN(TestSitterBasketFilter)
#include "tst_sitterbasketfilter.moc"
