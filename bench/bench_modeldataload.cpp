// Loading a list of data objects from one JSON array: 10,000 rows of a 40-column object, from the
// bytes to a filled list model, next to the floor measured in the same run: QJsonDocument parsing
// of the same bytes plus reading every value once. Also the parts of the load (parsing, building
// the objects, loading them) and the peak memory per row.
//
// Then 10,000 reservation rows, each of which re-evaluates its sign state on every tick of the
// global clock: their load beside the same kind of floor, and one tick that moves no state beside
// a tick fanning out to 10,000 receivers that do nothing. Then 10,000 sitter contracts, each of
// which re-evaluates its sign state and its state on every tick: one tick that moves neither.

#include "benchtiming.h"
#include "core/formats.h"
#include "core/globalclock.h"
#include "data/fields/fields.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/lists/listwrapper.h"
#include "data/lists/modeldatamacros.h"
#include "data/schema/tabledef.h"

#include <QFile>
#include <QQmlEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <malloc.h>
#include <time.h>
#include <functional>

namespace BenchModeldata {

using Ombrel::BooleanField;
using Ombrel::DateField;
using Ombrel::DateTimeField;
using Ombrel::DecimalField;
using Ombrel::GuidField;
using Ombrel::IntegerField;
using Ombrel::PriceField;
using Ombrel::StringField;

#define BENCH_COLUMN(Type, name, flag) Type name{QStringLiteral(#name), DataFlag::flag, QString(), QString(), this};

class WideTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit WideTable(QObject *parent)
        : TableDef(QStringLiteral("wide_rows"), QStringLiteral("Lignes larges"), false, parent)
    {
    }
    BENCH_COLUMN(GuidField, w_guid, PR_KEY)
    BENCH_COLUMN(GuidField, w_owner, MANDTY)
    BENCH_COLUMN(StringField, w_s01, NORMAL)
    BENCH_COLUMN(StringField, w_s02, NORMAL)
    BENCH_COLUMN(StringField, w_s03, NORMAL)
    BENCH_COLUMN(StringField, w_s04, NORMAL)
    BENCH_COLUMN(StringField, w_s05, NORMAL)
    BENCH_COLUMN(StringField, w_s06, NORMAL)
    BENCH_COLUMN(StringField, w_s07, NORMAL)
    BENCH_COLUMN(StringField, w_s08, NORMAL)
    BENCH_COLUMN(StringField, w_s09, NORMAL)
    BENCH_COLUMN(StringField, w_s10, NORMAL)
    BENCH_COLUMN(StringField, w_s11, NORMAL)
    BENCH_COLUMN(StringField, w_s12, NORMAL)
    BENCH_COLUMN(StringField, w_s13, NORMAL)
    BENCH_COLUMN(StringField, w_s14, NORMAL)
    BENCH_COLUMN(IntegerField, w_i01, NORMAL)
    BENCH_COLUMN(IntegerField, w_i02, NORMAL)
    BENCH_COLUMN(IntegerField, w_i03, NORMAL)
    BENCH_COLUMN(IntegerField, w_i04, NORMAL)
    BENCH_COLUMN(IntegerField, w_i05, NORMAL)
    BENCH_COLUMN(IntegerField, w_i06, NORMAL)
    BENCH_COLUMN(IntegerField, w_i07, NORMAL)
    BENCH_COLUMN(IntegerField, w_i08, NORMAL)
    BENCH_COLUMN(DecimalField, w_d01, NORMAL)
    BENCH_COLUMN(DecimalField, w_d02, NORMAL)
    BENCH_COLUMN(DecimalField, w_d03, NORMAL)
    BENCH_COLUMN(PriceField, w_p01, NORMAL)
    BENCH_COLUMN(PriceField, w_p02, NORMAL)
    BENCH_COLUMN(PriceField, w_p03, NORMAL)
    BENCH_COLUMN(BooleanField, w_b01, NORMAL)
    BENCH_COLUMN(BooleanField, w_b02, NORMAL)
    BENCH_COLUMN(BooleanField, w_b03, NORMAL)
    BENCH_COLUMN(BooleanField, w_b04, NORMAL)
    BENCH_COLUMN(DateField, w_date1, NORMAL)
    BENCH_COLUMN(DateField, w_date2, NORMAL)
    BENCH_COLUMN(DateField, w_date3, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt1, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt2, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt3, NORMAL)
};

class BenchSchema : public QObject
{
    Q_OBJECT
public:
    static BenchSchema *instance()
    {
        static BenchSchema schema;
        return &schema;
    }
    WideTable wide{this};
};

inline BenchSchema *ombrelSchema()
{
    return BenchSchema::instance();
}

// A data object as the library declares them: one line per column, in table order.
class WideModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(WideModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, wide, w_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, owner, wide, w_owner)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s01, wide, w_s01)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s02, wide, w_s02)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s03, wide, w_s03)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s04, wide, w_s04)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s05, wide, w_s05)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s06, wide, w_s06)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s07, wide, w_s07)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s08, wide, w_s08)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s09, wide, w_s09)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s10, wide, w_s10)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s11, wide, w_s11)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s12, wide, w_s12)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s13, wide, w_s13)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s14, wide, w_s14)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i01, wide, w_i01)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i02, wide, w_i02)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i03, wide, w_i03)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i04, wide, w_i04)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i05, wide, w_i05)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i06, wide, w_i06)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i07, wide, w_i07)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i08, wide, w_i08)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d01, wide, w_d01)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d02, wide, w_d02)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d03, wide, w_d03)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p01, wide, w_p01)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p02, wide, w_p02)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p03, wide, w_p03)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b01, wide, w_b01)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b02, wide, w_b02)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b03, wide, w_b03)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b04, wide, w_b04)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date1, wide, w_date1)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date2, wide, w_date2)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date3, wide, w_date3)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt1, wide, w_dt1)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt2, wide, w_dt2)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt3, wide, w_dt3)
    OMBREL_MODELDATA_CHANGED_BY(&s01, &s02, &i01)
};

OMBREL_MODELDATA_DEFINITION(WideModeldata)

class WideModeldataListWrapper : public Ombrel::ListModelWrapper<WideModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(WideModeldataListWrapper, WideModeldata)
};

class WideSublist : public WideModeldataListWrapper
{
public:
    WideSublist()
        : WideModeldataListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &ombrelSchema()->wide; }
    Ombrel::TableDef *table() override { return &ombrelSchema()->wide; }
};

// The reservation rows of a list, as a sub-list over the library's schema carries them.
class ResaRows : public Ombrel::ResaModeldataLiteListWrapper
{
public:
    ResaRows()
        : ResaModeldataLiteListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &Ombrel::ombrelSchema()->reservations; }
    Ombrel::TableDef *table() override { return &Ombrel::ombrelSchema()->reservations; }
};

// The sitter contract rows of a list, likewise.
class ContractRows : public Ombrel::ContractModeldataLiteListWrapper
{
public:
    ContractRows()
        : ContractModeldataLiteListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &Ombrel::ombrelSchema()->contracts; }
    Ombrel::TableDef *table() override { return &Ombrel::ombrelSchema()->contracts; }
};

// The floor of a tick: a receiver whose slot does nothing worth measuring.
class TickReceiver : public QObject
{
    Q_OBJECT
public:
    int ticks = 0;
public Q_SLOTS:
    void onTick() { ++ticks; }
};


// The same rules written by hand, as the floor of what the data objects themselves cost: a row is
// a QObject that holds one QObject per column (parented to the row, with its two change signals,
// holding the loaded and the edited value read and written by the library's own value rules),
// marked as owned by C++ for QML, with the same connections as the library's class. Rows are read
// from a list of columns written once per class instead of a walk over properties, and kept in a
// vector with a key index and one connection per row, as a list model keeps them.
class HandColumn : public QObject
{
    Q_OBJECT
public:
    explicit HandColumn(QObject *parent)
        : QObject(parent)
    {
    }
    virtual void load(const QJsonValue &value) = 0;
    virtual QJsonValue save() const = 0;
Q_SIGNALS:
    void oldValueChanged();
    void newValueChanged();
};

// A column of the value family of the library's wrapper class W.
template <typename W>
class HandValue final : public HandColumn
{
public:
    using Rules = typename W::Rules;
    using Value = typename Rules::Value;

    explicit HandValue(QObject *parent)
        : HandColumn(parent)
        , m_old(Rules::defaultValue())
        , m_new(m_old)
    {
    }
    const Value &oldValue() const { return m_old; }
    void load(const QJsonValue &value) override
    {
        const Value loaded = Rules::read(value);
        if (!Rules::equal(loaded, m_old)) {
            m_old = loaded;
            Q_EMIT oldValueChanged();
        }
        if (!Rules::equal(m_new, m_old)) {
            m_new = m_old;
            Q_EMIT newValueChanged();
        }
    }
    QJsonValue save() const override { return Rules::write(m_new); }

private:
    Value m_old;
    Value m_new;
};

// The columns of a hand-written row class, from one list X(wrapper class, member, column name).
#define HAND_MEMBER(W, member, column) HandValue<Ombrel::W> member{this};
#define HAND_ADDRESS(W, member, column) &member,
#define HAND_NAME(W, member, column) QStringLiteral(#column),
// The members of a row class from its list, the list of their addresses, that of their names, and
// the key (the first column, named guid).
#define HAND_ROW_COLUMNS(LIST) \
    LIST(HAND_MEMBER) \
    std::array<HandColumn *, count> columns() { return {LIST(HAND_ADDRESS)}; } \
    static const QVector<QString> &names() \
    { \
        static const QVector<QString> list{LIST(HAND_NAME)}; \
        return list; \
    } \
    const QString &key() const { return guid.oldValue(); }

// The base of both hand-written rows: the row's own marks and signals, its load and save through
// the class's list of columns.
class HandRow : public QObject
{
    Q_OBJECT
public:
    HandRow()
        : QObject(nullptr)
    {
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    }
    bool del = false;
Q_SIGNALS:
    void changed();
    void delChanged(bool del);
};

template <typename Row, int Count>
void handLoad(Row *row, const QJsonObject &json)
{
    static const QString deleteKey = Ombrel::deleteMarkField().name();
    const bool marked = json.value(deleteKey).toBool(false);
    if (marked != row->del) {
        row->del = marked;
        Q_EMIT row->delChanged(marked);
    }
    const std::array<HandColumn *, Count> columns = row->columns();
    const QVector<QString> &names = Row::names();
    const auto absent = json.constEnd();
    for (int i = 0; i < Count; ++i) {
        const auto member = json.constFind(names.at(i));
        if (member != absent)
            columns[i]->load(member.value());
    }
}

template <typename Row, int Count>
QJsonObject handSave(const Row *row)
{
    QJsonObject json;
    const std::array<HandColumn *, Count> columns = const_cast<Row *>(row)->columns();
    const QVector<QString> &names = Row::names();
    for (int i = 0; i < Count; ++i)
        json.insert(names.at(i), columns[i]->save());
    if (row->del)
        json.insert(Ombrel::deleteMarkField().name(), true);
    return json;
}

#define HAND_WIDE_COLUMNS(X) \
    X(GuidWrapper, guid, w_guid) X(GuidWrapper, owner, w_owner) X(StringWrapper, s01, w_s01) \
    X(StringWrapper, s02, w_s02) X(StringWrapper, s03, w_s03) X(StringWrapper, s04, w_s04) \
    X(StringWrapper, s05, w_s05) X(StringWrapper, s06, w_s06) X(StringWrapper, s07, w_s07) \
    X(StringWrapper, s08, w_s08) X(StringWrapper, s09, w_s09) X(StringWrapper, s10, w_s10) \
    X(StringWrapper, s11, w_s11) X(StringWrapper, s12, w_s12) X(StringWrapper, s13, w_s13) \
    X(StringWrapper, s14, w_s14) X(IntegerWrapper, i01, w_i01) X(IntegerWrapper, i02, w_i02) \
    X(IntegerWrapper, i03, w_i03) X(IntegerWrapper, i04, w_i04) X(IntegerWrapper, i05, w_i05) \
    X(IntegerWrapper, i06, w_i06) X(IntegerWrapper, i07, w_i07) X(IntegerWrapper, i08, w_i08) \
    X(DecimalWrapper, d01, w_d01) X(DecimalWrapper, d02, w_d02) X(DecimalWrapper, d03, w_d03) \
    X(PriceWrapper, p01, w_p01) X(PriceWrapper, p02, w_p02) X(PriceWrapper, p03, w_p03) \
    X(BooleanWrapper, b01, w_b01) X(BooleanWrapper, b02, w_b02) X(BooleanWrapper, b03, w_b03) \
    X(BooleanWrapper, b04, w_b04) X(DateWrapper, date1, w_date1) X(DateWrapper, date2, w_date2) \
    X(DateWrapper, date3, w_date3) X(DateTimeWrapper, dt1, w_dt1) X(DateTimeWrapper, dt2, w_dt2) \
    X(DateTimeWrapper, dt3, w_dt3)

class HandWideRow : public HandRow
{
public:
    static constexpr int count = 40;
    HandWideRow()
    {
        for (HandColumn *label : {static_cast<HandColumn *>(&s01), static_cast<HandColumn *>(&s02),
                                  static_cast<HandColumn *>(&i01)})
            connect(label, &HandColumn::oldValueChanged, this, &HandRow::changed);
    }
    HAND_ROW_COLUMNS(HAND_WIDE_COLUMNS)
};

#define HAND_RESA_COLUMNS(X) \
    X(ReservationGuidWrapper, guid, resa_guid) X(IntegerWrapper, number, resa_number) \
    X(DateWrapper, dateBegin, resa_start) X(DateWrapper, dateEnd, resa_end) \
    X(BooleanWrapper, deleted, resa_deleted) X(TimeWrapper, hourBegin, resa_start_time) \
    X(TimeWrapper, hourEnd, resa_end_time) X(ParentInfoGuidWrapper, clientGuid, resa_parent) \
    X(GenderWrapper, clientGender, parentinfo_gender) X(StringWrapper, clientFirstname, parentinfo_firstname) \
    X(StringWrapper, clientLastname, parentinfo_lastname) X(DateTimeWrapper, dateRequested, resa_request) \
    X(DateTimeWrapper, dateCreated, resa_create) X(DateTimeWrapper, dateConfirmed, resa_confirm) \
    X(DateTimeWrapper, dateInvited, resa_invited) X(DateTimeWrapper, dateSigned, resa_signed) \
    X(DateTimeWrapper, dateCheckin, resa_checkin) X(DateTimeWrapper, dateCheckout, resa_checkout) \
    X(TextBlkWrapper, checkoutReason, resa_checkout_reason) X(DateTimeWrapper, dateCanceled, resa_canceled) \
    X(PriceWrapper, totalPrice, resa_total) X(PriceWrapper, remainPrice, resa_remain) \
    X(StringWrapper, currencyCode, resa_currency) X(ApplicationWrapper, origin, resa_origin) \
    X(TextBlkWrapper, notes, resa_notes) X(TextBlkWrapper, notesPet, resa_notes_pet) \
    X(PriceWrapper, oAppDeposit, oapp_deposit) X(PriceWrapper, oAppDepositParentFees, oapp_deposit_parent_fees) \
    X(PriceWrapper, oAppDepositTotal, oapp_deposit_total) X(PriceWrapper, oAppRemainParentFees, oapp_remain_parent_fees) \
    X(PriceWrapper, oAppRemainTotal, oapp_remain_total) X(BillGuidWrapper, lastBillGuid, bill_guid) \
    X(DateWrapper, lastBillDate, bill_date) X(IntegerWrapper, lastBillNumber, bill_number) \
    X(BooleanWrapper, lastBillCredit, bill_crediting) X(HotelGuidWrapper, hotelGuid, hotel_guid) \
    X(BooleanWrapper, classDisable, class_is_disable) X(StringWrapper, canceledReason, resa_canceled_reason) \
    X(StringWrapper, canceledReasonParent, resa_canceled_reason_parent)

// The reservation row by hand: the same columns, the same connections in the same order, the same
// two recomputations.
class HandResaRow : public HandRow
{
    Q_OBJECT
public:
    static constexpr int count = 39;
    HandResaRow()
    {
        connect(Ombrel::GlobalClock::instance(), &Ombrel::GlobalClock::nowChanged, this, &HandResaRow::recomputeSignState);
        for (HandColumn *stamp : std::initializer_list<HandColumn *>{&guid, &dateSigned, &dateInvited, &dateCreated,
                                                                     &dateCheckout, &dateCanceled, &dateEnd})
            connect(stamp, &HandColumn::oldValueChanged, this, &HandResaRow::recomputeSignState);
        connect(&lastBillDate, &HandColumn::oldValueChanged, this, &HandResaRow::recomputeLastBillId);
        connect(&lastBillNumber, &HandColumn::oldValueChanged, this, &HandResaRow::recomputeLastBillId);
        for (HandColumn *label : std::initializer_list<HandColumn *>{
                 &lastBillCredit, &lastBillGuid, &totalPrice, &deleted, &number, &clientGuid, &remainPrice, &dateBegin,
                 &dateEnd, &hourBegin, &hourEnd, &dateCreated, &dateCanceled, &dateCheckout, &classDisable,
                 &clientFirstname, &clientLastname})
            connect(label, &HandColumn::oldValueChanged, this, &HandRow::changed);
        connect(this, &HandResaRow::lastBillIdChanged, this, &HandRow::changed);
        connect(this, &HandResaRow::signStateChanged, this, &HandRow::changed);
    }
    HAND_ROW_COLUMNS(HAND_RESA_COLUMNS)
    const QString &lastBillId() const { return m_lastBillId; }
    SignatureState::Type signState() const { return m_signState; }

Q_SIGNALS:
    void lastBillIdChanged();
    void signStateChanged(SignatureState::Type signState);

private:
    void recomputeLastBillId()
    {
        const QString id = Ombrel::yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false);
        if (id == m_lastBillId)
            return;
        m_lastBillId = id;
        Q_EMIT lastBillIdChanged();
    }
    void recomputeSignState()
    {
        SignatureState::Type state = SignatureState::UNSIGNED;
        const QDate end = dateEnd.oldValue();
        if (dateSigned.oldValue().isValid())
            state = SignatureState::SIGNED;
        else if (dateCanceled.oldValue().isValid() || dateCheckout.oldValue().isValid()
                 || !dateCreated.oldValue().isValid() || !end.isValid()
                 || end < Ombrel::GlobalClock::instance()->dateTime().date())
            state = SignatureState::UNSIGNABLE;
        else if (dateInvited.oldValue().isValid())
            state = SignatureState::SIGNING;
        if (state == m_signState)
            return;
        m_signState = state;
        Q_EMIT signStateChanged(m_signState);
    }

    QString m_lastBillId;
    SignatureState::Type m_signState = SignatureState::UNKNOWN;
};

// The hand-written list: rows in a vector, a key index, one connection per row that re-announces
// it, all entered once every row is loaded. Replaced rows are deleted later, outside the measured
// load, as the list model's are.
template <typename Row>
class HandList : public QObject
{
public:
    void load(const QJsonArray &array)
    {
        m_replaced += m_rows;
        m_rows.clear();
        m_byKey = QHash<QString, Row *>();
        m_rows.reserve(array.size());
        m_byKey.reserve(array.size());
        for (const QJsonValue &element : array) {
            Row *row = new Row;
            handLoad<Row, Row::count>(row, element.toObject());
            m_rows.append(row);
        }
        for (Row *row : qAsConst(m_rows)) {
            row->setParent(this);
            m_byKey.insert(row->key(), row);
            connect(row, &HandRow::changed, this, [this, row] { m_lastChanged = row; });
        }
    }
    QJsonArray save() const
    {
        QJsonArray array;
        for (const Row *row : m_rows)
            array.append(handSave<Row, Row::count>(row));
        return array;
    }
    void deleteReplaced()
    {
        qDeleteAll(m_replaced);
        m_replaced.clear();
    }
    ~HandList() override
    {
        deleteReplaced();
    }
    const QVector<Row *> &rows() const { return m_rows; }

private:
    QVector<Row *> m_rows;
    QVector<Row *> m_replaced;
    QHash<QString, Row *> m_byKey;
    Row *m_lastChanged = nullptr;
};

} // namespace BenchModeldata

using namespace BenchModeldata;

namespace {

const int rowCount = 10000;
const int repeats = 7;

QString guidText(int i)
{
    return QStringLiteral("%1-0000-4000-8000-%2").arg(i, 8, 16, QLatin1Char('0')).arg(i * 7, 12, 10, QLatin1Char('0'));
}

QByteArray makeRows()
{
    QJsonArray rows;
    const QDate day(2021, 1, 1);
    const QDateTime moment(day, QTime(8, 0), Qt::UTC);
    for (int i = 0; i < rowCount; ++i) {
        QJsonObject row;
        row.insert(QStringLiteral("w_guid"), guidText(i));
        row.insert(QStringLiteral("w_owner"), guidText(i / 3));
        for (int s = 1; s <= 14; ++s)
            row.insert(QStringLiteral("w_s%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("valeur %1 de la ligne %2").arg(s).arg(i));
        for (int n = 1; n <= 8; ++n)
            row.insert(QStringLiteral("w_i%1").arg(n, 2, 10, QLatin1Char('0')), i * n);
        for (int n = 1; n <= 3; ++n) {
            row.insert(QStringLiteral("w_d%1").arg(n, 2, 10, QLatin1Char('0')), i * 0.25 + n);
            row.insert(QStringLiteral("w_p%1").arg(n, 2, 10, QLatin1Char('0')), i * 1.5 + n);
        }
        for (int n = 1; n <= 4; ++n)
            row.insert(QStringLiteral("w_b%1").arg(n, 2, 10, QLatin1Char('0')), (i + n) % 2 == 0);
        for (int n = 1; n <= 3; ++n) {
            row.insert(QStringLiteral("w_date%1").arg(n), day.addDays(i % 365 + n).toString(QStringLiteral("yyyy-MM-dd")));
            row.insert(QStringLiteral("w_dt%1").arg(n),
                       moment.addSecs(qint64(i) * 3607 + n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// Deletes the rows a load replaced. Their memory stays with the allocator, as it would in the
// program: handing it back to the system after every run made each timed load fault its pages in
// again (a 10,000-row load measured five times slower). Only the peak-memory case trims.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArrayList lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the process's peak resident size to its current size (Linux 4.0 and later).
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double sink = 0;

void readEveryValue(const QJsonArray &rows)
{
    for (const QJsonValue &element : rows) {
        const QJsonObject row = element.toObject();
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            const QJsonValue value = it.value();
            switch (value.type()) {
            case QJsonValue::String:
                sink += value.toString().size();
                break;
            case QJsonValue::Double:
                sink += value.toDouble();
                break;
            case QJsonValue::Bool:
                sink += value.toBool() ? 1 : 0;
                break;
            default:
                break;
            }
        }
    }
}

void report(const char *what, qint64 ns, qint64 floorNs)
{
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1: %2 ms CPU for %3 rows (%4 us per row); floor %5 ms; ratio %6")
                             .arg(QLatin1String(what))
                             .arg(double(ns) / 1e6, 0, 'f', 1)
                             .arg(rowCount)
                             .arg(double(ns) / 1e3 / rowCount, 0, 'f', 2)
                             .arg(double(floorNs) / 1e6, 0, 'f', 1)
                             .arg(floorNs > 0 ? QString::number(double(ns) / double(floorNs), 'f', 2) : QStringLiteral("n/a"));
}

// A figure of the library beside both floors: the pure one (parsing and reading every value) and
// the same rules written by hand (HandRow above). The library's goal is 1.3 at most against the
// latter.
void reportAgainstHand(const char *what, qint64 ns, qint64 floorNs, qint64 handNs)
{
    const auto ratio = [ns](qint64 floor) {
        return floor > 0 ? QString::number(double(ns) / double(floor), 'f', 2) : QStringLiteral("n/a");
    };
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1: %2 ms CPU; pure floor %3 ms, ratio %4; by-hand floor %5 ms, "
                                        "ratio %6")
                             .arg(QLatin1String(what))
                             .arg(double(ns) / 1e6, 0, 'f', 1)
                             .arg(double(floorNs) / 1e6, 0, 'f', 1)
                             .arg(ratio(floorNs))
                             .arg(double(handNs) / 1e6, 0, 'f', 1)
                             .arg(ratio(handNs));
}

// One construction of rowCount empty rows, timed; the rows are deleted untimed, as a program's
// event loop would later.
template <typename Row>
qint64 constructionOnce()
{
    QVector<Row *> built;
    built.reserve(rowCount);
    const qint64 ns = BenchTiming::threadElapsedNs([&] {
        for (int i = 0; i < rowCount; ++i)
            built.append(new Row);
    });
    qDeleteAll(built);
    return ns;
}

// One load of the parsed rows into rows built beforehand, untimed.
template <typename Row, typename Load>
qint64 walkOnce(const QJsonArray &parsed, Load &&load)
{
    QVector<Row *> built;
    built.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i)
        built.append(new Row);
    const qint64 ns = BenchTiming::threadElapsedNs([&] {
        for (int i = 0; i < rowCount; ++i)
            load(built.at(i), parsed.at(i).toObject());
    });
    qDeleteAll(built);
    return ns;
}

void loadByLibrary(Ombrel::AbstractModeldata *row, const QJsonObject &json)
{
    row->updateFromJson(json, false);
}

// The best of each of two runs taken in turns, so that both meet the same state of the heap (the
// rows each keeps alive between its runs included).
template <typename RunA, typename RunB>
std::pair<qint64, qint64> bestOfInTurns(int rounds, RunA &&runA, RunB &&runB)
{
    qint64 bestA = -1;
    qint64 bestB = -1;
    for (int round = 0; round < rounds; ++round) {
        const qint64 a = runA();
        const qint64 b = runB();
        bestA = bestA < 0 ? a : std::min(bestA, a);
        bestB = bestB < 0 ? b : std::min(bestB, b);
    }
    return {bestA, bestB};
}

template <typename Row>
qint64 timedHandLoad(HandList<Row> &hand, const QByteArray &bytes)
{
    const qint64 ns = BenchTiming::threadElapsedNs([&] { hand.load(QJsonDocument::fromJson(bytes).array()); });
    hand.deleteReplaced();
    return ns;
}

} // namespace

class BenchModeldataLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void peakMemoryPerRow();
    void loadAgainstFloor();
    void loadMeasuredByQtTest();
    void resaRowsAndOneTick();

private:
    void load(WideSublist &list) const
    {
        list.readJson(QJsonObject{{QStringLiteral("wide_rows"), QJsonDocument::fromJson(m_bytes).array()}});
    }

    QByteArray m_bytes;
};

void BenchModeldataLoad::initTestCase()
{
    m_bytes = makeRows();
    // Build the schema and the class's walk once, as a running program has.
    WideModeldata warm;
    warm.updateFromJson(QJsonDocument::fromJson(m_bytes).array().first().toObject());
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1 rows of %2 columns, %3 bytes of JSON")
                             .arg(rowCount)
                             .arg(warm.wrappersList().size())
                             .arg(m_bytes.size());
}

void BenchModeldataLoad::loadAgainstFloor()
{
    const qint64 floorNs = BenchTiming::bestOf(repeats, [this] {
        return BenchTiming::threadElapsedNs([this] { readEveryValue(QJsonDocument::fromJson(m_bytes).array()); });
    });
    const qint64 parseNs = BenchTiming::bestOf(repeats, [this] { return BenchTiming::threadElapsedNs([this] { sink += QJsonDocument::fromJson(m_bytes).array().size(); }); });

    WideSublist list;
    HandList<HandWideRow> hand;
    const auto [loadNs, handLoadNs] = bestOfInTurns(
        repeats,
        [&] {
            const qint64 ns = BenchTiming::threadElapsedNs([&] { load(list); });
            flushDeferredDeletes();
            return ns;
        },
        [&] { return timedHandLoad(hand, m_bytes); });
    QCOMPARE(list.model()->length(), rowCount);
    QCOMPARE(list.items().items().last()->getGuid(), guidText(rowCount - 1));

    // The parts: building empty objects, and loading parsed rows into objects.
    const QJsonArray parsed = QJsonDocument::fromJson(m_bytes).array();
    const auto [constructNs, handConstructNs] =
        bestOfInTurns(repeats, &constructionOnce<WideModeldata>, &constructionOnce<HandWideRow>);
    const auto [walkNs, handWalkNs] =
        bestOfInTurns(repeats, [&parsed] { return walkOnce<WideModeldata>(parsed, &loadByLibrary); },
                      [&parsed] { return walkOnce<HandWideRow>(parsed, &handLoad<HandWideRow, HandWideRow::count>); });
    const auto [saveNs, handSaveNs] = bestOfInTurns(
        repeats,
        [&list] {
            return BenchTiming::threadElapsedNs([&list] {
                QJsonObject json;
                list.writeJson(json, true);
                sink += json.size();
            });
        },
        [&hand] {
            return BenchTiming::threadElapsedNs([&hand] {
                QJsonObject json;
                json.insert(QStringLiteral("wide_rows"), hand.save());
                sink += json.size();
            });
        });

    // The hand-written rows save exactly what the library's do.
    QJsonObject saved;
    list.writeJson(saved, true);
    QCOMPARE(QJsonObject({{QStringLiteral("wide_rows"), hand.save()}}), saved);

    report("floor: QJsonDocument::fromJson + reading every value once", floorNs, floorNs);
    report("by hand: the same rows loaded into hand-written objects (one QObject per column)", handLoadNs, floorNs);
    report("load: bytes to a filled list model (readJson)", loadNs, floorNs);
    report("  of which parsing alone", parseNs, floorNs);
    report("  of which building empty objects", constructNs, floorNs);
    report("  of which loading parsed rows into built objects (the property walk)", walkNs, floorNs);
    report("save: writeJson of the loaded list, full form", saveNs, floorNs);
    reportAgainstHand("load of rows", loadNs, floorNs, handLoadNs);
    reportAgainstHand("  building empty rows", constructNs, floorNs, handConstructNs);
    reportAgainstHand("  loading parsed rows into built rows", walkNs, floorNs, handWalkNs);
    reportAgainstHand("save of rows, full form", saveNs, floorNs, handSaveNs);
}

// Peak: the resident size reached during the load over the size before it, with freed memory
// handed back to the system first so that the load cannot hide in it. Kept: the heap bytes in use
// after the load over those before it.
void BenchModeldataLoad::peakMemoryPerRow()
{
    flushDeferredDeletes();
    malloc_trim(0);
    const size_t heapBefore = mallinfo2().uordblks;
    const qint64 before = statusKilobytes("VmRSS:");
    if (!resetPeak())
        QSKIP("cannot reset the peak resident size here");
    WideSublist list;
    load(list);
    const qint64 peak = statusKilobytes("VmHWM:");
    const size_t heapAfter = mallinfo2().uordblks;
    QCOMPARE(list.model()->length(), rowCount);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] memory: peak %1 bytes per row during the load, %2 bytes per row kept "
                                        "after it (JSON text %3 bytes per row)")
                             .arg((peak - before) * 1024 / rowCount)
                             .arg(qint64(heapAfter - heapBefore) / rowCount)
                             .arg(m_bytes.size() / rowCount);
}

// Qt Test's own figure for the same load (wall-clock time, one pass).
void BenchModeldataLoad::loadMeasuredByQtTest()
{
    WideSublist list;
    QBENCHMARK_ONCE {
        load(list);
    }
    QCOMPARE(list.model()->length(), rowCount);
    flushDeferredDeletes();
}

namespace {

const QDate benchToday(2026, 3, 14);
QDateTime benchNow(benchToday, QTime(12, 0, 0));

QDateTime benchTime()
{
    return benchNow;
}

// Reservations of a year around today: past and coming stays, created, invited, signed,
// cancelled, each with its owner's name and last bill.
QByteArray makeResaRows()
{
    QJsonArray rows;
    for (int i = 0; i < rowCount; ++i) {
        const QDate begin = benchToday.addDays(i % 365 - 100);
        QJsonObject row{{"resa_guid", guidText(i)},
                        {"resa_number", i + 1},
                        {"resa_start", begin.toString(QStringLiteral("yyyy-MM-dd"))},
                        {"resa_end", begin.addDays(i % 9).toString(QStringLiteral("yyyy-MM-dd"))},
                        {"resa_start_time", "08:30"},
                        {"resa_end_time", "18:00"},
                        {"resa_parent", guidText(i / 3)},
                        {"parentinfo_firstname", QStringLiteral("Prénom %1").arg(i)},
                        {"parentinfo_lastname", QStringLiteral("Nom %1").arg(i / 3)},
                        {"resa_create", "2026-01-10 09:30:00"},
                        {"resa_total", 100.0 + i},
                        {"resa_remain", double(i % 50)},
                        {"resa_currency", "EUR"},
                        {"resa_notes", QStringLiteral("note de la réservation %1").arg(i)},
                        {"bill_guid", guidText(i + rowCount)},
                        {"bill_date", "2026-01-11"},
                        {"bill_number", i + 1},
                        {"hotel_guid", guidText(0)}};
        if (i % 4 >= 1)
            row.insert(QStringLiteral("resa_invited"), QStringLiteral("2026-01-12 10:00:00"));
        if (i % 4 >= 2)
            row.insert(QStringLiteral("resa_signed"), QStringLiteral("2026-01-13 11:00:00"));
        if (i % 20 == 0)
            row.insert(QStringLiteral("resa_canceled"), QStringLiteral("2026-01-14 12:00:00"));
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// Sitter contracts around today: requested, validated, invited, signed, cancelled, recurring or
// closed, with a last visit in the past or to come, or none.
QByteArray makeContractRows()
{
    QJsonArray rows;
    for (int i = 0; i < rowCount; ++i) {
        QJsonObject row{{"contract_guid", guidText(i)},
                        {"contract_number", i + 1},
                        {"contract_parent", guidText(i / 3)},
                        {"parentinfo_lastname", QStringLiteral("Nom %1").arg(i / 3)},
                        {"contract_reccuring", i % 7 == 0},
                        {"contract_requested", "2026-01-10 09:30:00"},
                        {"contract_total_price", 100.0 + i},
                        {"bill_guid", guidText(i + rowCount)},
                        {"bill_date", "2026-01-11"},
                        {"bill_number", i + 1}};
        if (i % 11 != 0)
            row.insert(QStringLiteral("contract_last_inter_date"), benchToday.addDays(i % 120 - 40).toString(QStringLiteral("yyyy-MM-dd")));
        if (i % 5 >= 1)
            row.insert(QStringLiteral("contract_validated"), QStringLiteral("2026-01-11 10:00:00"));
        if (i % 5 >= 2)
            row.insert(QStringLiteral("contract_invited"), QStringLiteral("2026-01-12 10:00:00"));
        if (i % 5 >= 3)
            row.insert(QStringLiteral("contract_signed"), QStringLiteral("2026-01-13 11:00:00"));
        if (i % 14 == 0)
            row.insert(QStringLiteral("contract_finished"), QStringLiteral("2026-02-01 12:00:00"));
        if (i % 20 == 3)
            row.insert(QStringLiteral("contract_canceled"), QStringLiteral("2026-01-14 12:00:00"));
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// One tick of the clock at the next second of the same day: every receiver runs, no state moves.
qint64 oneTick()
{
    benchNow = benchNow.addSecs(1);
    return BenchTiming::threadElapsedNs([] { Ombrel::GlobalClock::instance()->tick(); });
}

} // namespace

void BenchModeldataLoad::resaRowsAndOneTick()
{
    Ombrel::GlobalClock *clock = Ombrel::GlobalClock::instance();
    clock->setTimeSource(&benchTime);
    clock->tick();
    const QByteArray bytes = makeResaRows();

    const qint64 loadFloorNs = BenchTiming::bestOf(repeats, [&bytes] {
        return BenchTiming::threadElapsedNs([&bytes] { readEveryValue(QJsonDocument::fromJson(bytes).array()); });
    });
    ResaRows list;
    // The hand-written rows leave before the ticks are measured.
    auto hand = std::make_unique<HandList<HandResaRow>>();
    const auto [loadNs, handLoadNs] = bestOfInTurns(
        repeats,
        [&] {
            const qint64 ns = BenchTiming::threadElapsedNs([&] {
                list.readJson(QJsonObject{{QStringLiteral("reservations"), QJsonDocument::fromJson(bytes).array()}});
            });
            flushDeferredDeletes();
            return ns;
        },
        [&] { return timedHandLoad(*hand, bytes); });
    QCOMPARE(list.model()->length(), rowCount);
    // The part of it that builds empty reservations (each connects itself to the clock), and the
    // part that loads parsed rows into built reservations (the walk and the recomputes).
    const QJsonArray parsed = QJsonDocument::fromJson(bytes).array();
    const auto [constructNs, handConstructNs] =
        bestOfInTurns(repeats, &constructionOnce<Ombrel::ResaModeldataLite>, &constructionOnce<HandResaRow>);
    const auto [walkNs, handWalkNs] = bestOfInTurns(
        repeats, [&parsed] { return walkOnce<Ombrel::ResaModeldataLite>(parsed, &loadByLibrary); },
        [&parsed] { return walkOnce<HandResaRow>(parsed, &handLoad<HandResaRow, HandResaRow::count>); });

    // The hand-written rows hold the same columns, states and bill numbers as the library's.
    {
        const QList<Ombrel::WrapperDef *> columns = list.items().items().first()->wrappersList();
        QStringList names;
        for (const Ombrel::WrapperDef *column : columns)
            names.append(column->fieldName());
        QCOMPARE(names, QStringList(HandResaRow::names().toList()));
        QCOMPARE(hand->rows().size(), rowCount);
        for (int i = 0; i < rowCount; ++i) {
            const Ombrel::ResaModeldataLite *resa = list.items().items().at(i);
            const HandResaRow *byHand = hand->rows().at(i);
            QCOMPARE(byHand->key(), resa->getGuid());
            QCOMPARE(byHand->signState(), resa->signState());
            QCOMPARE(byHand->lastBillId(), resa->lastBillId());
        }
    }
    hand.reset();

    // The floor: the same clock, 10,000 receivers, no reservation left.
    QVector<int> before;
    int changes = 0;
    for (Ombrel::ResaModeldataLite *resa : list.items().items()) {
        before.append(int(resa->signState()));
        QObject::connect(resa, &Ombrel::ResaModeldataLite::signStateChanged, [&changes] { ++changes; });
    }
    const qint64 tickNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(changes, 0);
    QVector<int> after;
    for (Ombrel::ResaModeldataLite *resa : list.items().items())
        after.append(int(resa->signState()));
    QCOMPARE(after, before);
    QVERIFY(before.contains(int(SignatureState::UNSIGNABLE)));
    QVERIFY(before.contains(int(SignatureState::SIGNED)));
    QVERIFY(before.contains(int(SignatureState::SIGNING)));
    list.clearAll();
    flushDeferredDeletes();

    // Sitter contracts: both states on every tick, the sign state first.
    ContractRows contracts;
    contracts.readJson(QJsonObject{{QStringLiteral("contracts"), QJsonDocument::fromJson(makeContractRows()).array()}});
    QCOMPARE(contracts.model()->length(), rowCount);
    QSet<int> contractStates;
    int contractChanges = 0;
    for (Ombrel::ContractModeldataLite *contract : contracts.items().items()) {
        contractStates.insert(int(contract->state()) * 10 + int(contract->signState()));
        QObject::connect(contract, &Ombrel::AbstractModeldata::changed, [&contractChanges] { ++contractChanges; });
    }
    const qint64 contractTickNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(contractChanges, 0);
    QVERIFY(contractStates.size() >= 6);
    contracts.clearAll();
    flushDeferredDeletes();

    QVector<TickReceiver *> receivers;
    for (int i = 0; i < rowCount; ++i) {
        receivers.append(new TickReceiver);
        QObject::connect(clock, &Ombrel::GlobalClock::nowChanged, receivers.last(), &TickReceiver::onTick);
    }
    const qint64 tickFloorNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(receivers.first()->ticks, repeats);
    qDeleteAll(receivers);
    clock->setTimeSource(nullptr);
    clock->tick();

    report("floor: QJsonDocument::fromJson + reading every value once, reservations", loadFloorNs, loadFloorNs);
    report("load: reservation bytes to a filled list model (readJson)", loadNs, loadFloorNs);
    report("  of which building empty reservations", constructNs, loadFloorNs);
    report("  of which loading parsed rows into built reservations", walkNs, loadFloorNs);
    report("by hand: the same reservations loaded into hand-written objects", handLoadNs, loadFloorNs);
    reportAgainstHand("load of reservations", loadNs, loadFloorNs, handLoadNs);
    reportAgainstHand("  building empty reservations", constructNs, loadFloorNs, handConstructNs);
    reportAgainstHand("  loading parsed rows into built reservations", walkNs, loadFloorNs, handWalkNs);
    // A tick is far below a millisecond: in microseconds.
    qInfo().noquote() << QStringLiteral(">>> [BENCH] floor: one tick fanning out to %1 receivers that do nothing: %2 us CPU")
                             .arg(rowCount)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] tick: one tick re-evaluating %1 reservations' sign states, none "
                                        "moving: %2 us CPU; floor %3 us; ratio %4")
                             .arg(rowCount)
                             .arg(double(tickNs) / 1e3, 0, 'f', 1)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1)
                             .arg(tickFloorNs > 0 ? QString::number(double(tickNs) / double(tickFloorNs), 'f', 2)
                                                  : QStringLiteral("n/a"));
    qInfo().noquote() << QStringLiteral(">>> [BENCH] tick: one tick re-evaluating %1 sitter contracts' sign states and "
                                        "states, none moving: %2 us CPU; floor %3 us; ratio %4")
                             .arg(rowCount)
                             .arg(double(contractTickNs) / 1e3, 0, 'f', 1)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1)
                             .arg(tickFloorNs > 0 ? QString::number(double(contractTickNs) / double(tickFloorNs), 'f', 2)
                                                  : QStringLiteral("n/a"));
}

QTEST_GUILESS_MAIN(BenchModeldataLoad)
#include "bench_modeldataload.moc"
