// Loading date-time columns: the wrapper's zone-less read against Qt's format parser in local
// time (the reading it replaces), on the same 10k rows.

#include "core/formats.h"
#include "data/fields/datefields.h"

#include <QtTest>

using namespace Ombrel;

// Times DateTimeWrapper reading and writing a "start" column against Qt's own QDateTime parsing
// and formatting with isoDateTimeFormat, on the same rows. initTestCase fills m_rows once, before
// any benchmark slot runs. Each read pass walks every row, and each write pass writes as many
// times as there are rows, so the wrapper and baseline figures compare like for like.
class BenchFieldWrappers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wrapperUpdate();
    void qtFormatParseBaseline();
    void wrapperWrite();
    void qtFormatWriteBaseline();

private:
    QVector<QJsonObject> m_rows;
};

void BenchFieldWrappers::initTestCase()
{
    QDateTime moment(QDate(2024, 1, 1), QTime(0, 0, 7), Qt::UTC);
    // Starting at 00:00:07 UTC and stepping 3607 s moves seconds, minutes and hours on every row;
    // 10,000 steps span about 417 days.
    for (int i = 0; i < 10000; ++i, moment = moment.addSecs(3607))
        m_rows.append(QJsonObject { { "start", moment.toString(isoDateTimeFormat) } });
}

void BenchFieldWrappers::wrapperUpdate()
{
    DateTimeField field(QStringLiteral("start"), DataFlag::NORMAL, QString(), QString(), nullptr);
    DateTimeWrapper wrapper(&field, nullptr);
    QBENCHMARK {
        for (const QJsonObject &row : qAsConst(m_rows))
            wrapper.update(row);
    }
}

void BenchFieldWrappers::qtFormatParseBaseline()
{
    QDateTime last;
    QBENCHMARK {
        for (const QJsonObject &row : qAsConst(m_rows))
            last = QDateTime::fromString(row.value(QLatin1String("start")).toString().left(19), isoDateTimeFormat);
    }
    QVERIFY(last.isValid());
}

void BenchFieldWrappers::wrapperWrite()
{
    DateTimeField field(QStringLiteral("start"), DataFlag::NORMAL, QString(), QString(), nullptr);
    DateTimeWrapper wrapper(&field, nullptr);
    // One load gives toJson a value; the write is then repeated m_rows.size() times, matching the
    // read count.
    wrapper.update(m_rows.first());
    QJsonValue out;
    QBENCHMARK {
        for (int i = 0; i < m_rows.size(); ++i)
            out = wrapper.toJson();
    }
    // The written text must equal the first row's text exactly.
    QCOMPARE(out.toString(), m_rows.first().value(QLatin1String("start")).toString());
}

void BenchFieldWrappers::qtFormatWriteBaseline()
{
    const QDateTime local = QDateTime::fromString(m_rows.first().value(QLatin1String("start")).toString(), isoDateTimeFormat);
    QJsonValue out;
    QBENCHMARK {
        for (int i = 0; i < m_rows.size(); ++i)
            out = QJsonValue(local.toString(isoDateTimeFormat));
    }
    QVERIFY(!out.toString().isEmpty());
}

QTEST_GUILESS_MAIN(BenchFieldWrappers)
#include "bench_fieldwrappers.moc"
