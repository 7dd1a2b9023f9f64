#include "data/objects/services/contractmodeldata.h"

#include "core/cents.h"
#include "core/formats.h"
#include "core/formatting.h"
#include "core/globalclock.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

#include <QHash>
#include <QJsonArray>

#include <array>

namespace Ombrel {

namespace {

// A missing or invalid day counts as before every day.
bool beforeToday(const QDate &day)
{
    return !day.isValid() || day < GlobalClock::instance()->dateTime().date();
}

// Animals counted by kind: dogs, cats, horses, others.
using KindCounts = std::array<int, 4>;

void countKind(KindCounts &counts, int kind)
{
    if (kind >= AnimalType::DOG && kind <= AnimalType::OTHER)
        ++counts[static_cast<std::size_t>(kind)];
}

struct Pricing
{
    bool useCommon;
    int inclAll;
    std::array<int, 4> incl;
    double supplAll;
    std::array<double, 4> suppl;
};

// The supplement for the animals beyond the included ones: one rate for every kind, or one per
// kind in the order dog, cat, horse, other. Counted in whole cents, as the sitter basket counts
// it; an extreme included count from a row never wraps into an amount of the other sign.
double supplement(const KindCounts &counts, const Pricing &pricing)
{
    if (pricing.useCommon)
        return Cents::toAmount(Cents::perUnitBeyond(pricing.supplAll, qint64(counts[0]) + counts[1] + counts[2] + counts[3],
                                                    pricing.inclAll));
    double cents = 0.0;
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        cents += Cents::perUnitBeyond(pricing.suppl[kind], counts[kind], pricing.incl[kind]);
    return Cents::toAmount(cents);
}

} // namespace

bool ContractServiceModeldata::setServiceSuppl(double value)
{
    // Unequal or unordered: a NaN on either side counts as a change.
    if (value == m_serviceSuppl)
        return false;
    m_serviceSuppl = value;
    Q_EMIT serviceSupplChanged();
    return true;
}

QString InterventionModeldata::getGenericDisplay() const
{
    const QString assignee = sitterGuid.oldValue().isEmpty() ? QStringLiteral("non assigné")
                                                             : QStringLiteral("par ") + sitterFirstname.oldValue();
    const QTime begin = estimatedBeginTime.oldValue();
    // One pass: a "%1" in a name stays as typed.
    return QStringLiteral("le %1 à %2 (chez %3, %4)")
        .arg(formatLocaleDate(date.oldValue()), begin.isValid() ? begin.toString(timeFormat) : QString(),
             parentLastname.oldValue(), assignee);
}

// The connections are made in this order on purpose: on a tick the sign state is evaluated before
// the state, and a change of the validation runs the state, then changed(), then the sign state.
// Nothing is computed here: the first tick or the first change of a date does it.
ContractModeldataLite::ContractModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    const auto toState = [this](WrapperDef *column) {
        connect(column, &WrapperDef::oldValueChanged, this, &ContractModeldataLite::recomputeState);
    };
    const auto toSignState = [this](WrapperDef *column) {
        connect(column, &WrapperDef::oldValueChanged, this, &ContractModeldataLite::recomputeSignState);
    };
    const auto toChanged = [this](WrapperDef *column) {
        connect(column, &WrapperDef::oldValueChanged, this, &AbstractModeldata::changed);
    };
    connect(GlobalClock::instance(), &GlobalClock::nowChanged, this, &ContractModeldataLite::recomputeSignState);
    connect(GlobalClock::instance(), &GlobalClock::nowChanged, this, &ContractModeldataLite::recomputeState);
    toChanged(&deleted);
    toState(&requested);
    toState(&validated);
    toChanged(&lastBillCredit);
    toChanged(&lastBillGuid);
    toChanged(&totalPrice);
    toChanged(&validated);
    toChanged(&remainPrice);
    toState(&confirmed);
    toState(&finished);
    toState(&canceled);
    toSignState(&guid);
    toSignState(&signature);
    toSignState(&invited);
    toSignState(&validated);
    toSignState(&canceled);
    toSignState(&lastInterDate);
    toState(&reccuring);
    toState(&lastInterDate);
    connect(&lastBillDate, &WrapperDef::oldValueChanged, this, &ContractModeldataLite::recomputeLastBillId);
    connect(&lastBillNumber, &WrapperDef::oldValueChanged, this, &ContractModeldataLite::recomputeLastBillId);
    connect(this, &ContractModeldataLite::lastBillIdChanged, this, &AbstractModeldata::changed);
    connect(this, &ContractModeldataLite::stateChanged, this, &AbstractModeldata::changed);
    connect(this, &ContractModeldataLite::signStateChanged, this, &AbstractModeldata::changed);
    // The other columns the contract lists filter, search and sort by.
    connectToChanged(this, { &canceled, &parentGuid, &parentFirstname, &parentLastname, &number });
}

ContractModeldataLite::~ContractModeldataLite() = default;

QString ContractModeldataLite::getGenericDisplay() const
{
    QString text = QStringLiteral("Contrat n°") + formatInteger(number.oldValue());
    text += QStringLiteral(" (") + parentLastname.oldValue().toUpper() + QLatin1Char(')');
    if (canceled.oldValue().isValid())
        text += QStringLiteral(" - annulé");
    return text;
}

void ContractModeldataLite::recomputeState()
{
    // A recurring contract finishes only when closed; a one-off one only when its last visit is
    // past, or when it has none.
    ContractStates::Type state = ContractStates::UNKNOWN;
    if (canceled.oldValue().isValid())
        state = ContractStates::CANCELED;
    else if (reccuring.oldValue() ? finished.oldValue().isValid() : beforeToday(lastInterDate.oldValue()))
        state = ContractStates::FINISHED;
    else if (validated.oldValue().isValid())
        state = ContractStates::VALIDATED;
    else if (requested.oldValue().isValid())
        state = ContractStates::REQUESTED;
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void ContractModeldataLite::recomputeSignState()
{
    // A signature wins over everything; a last visit today is not past yet.
    SignatureState::Type state = SignatureState::UNSIGNED;
    if (signature.oldValue().isValid())
        state = SignatureState::SIGNED;
    else if (canceled.oldValue().isValid() || !validated.oldValue().isValid() || beforeToday(lastInterDate.oldValue()))
        state = SignatureState::UNSIGNABLE;
    else if (invited.oldValue().isValid())
        state = SignatureState::SIGNING;
    if (state == m_signState)
        return;
    m_signState = state;
    Q_EMIT signStateChanged(m_signState);
}

void ContractModeldataLite::recomputeLastBillId()
{
    if (BillingTexts::storeIfChanged(m_lastBillId, yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false)))
        Q_EMIT lastBillIdChanged();
}

// The supplements follow the copied pricing and the animal and service lists; an edit or a
// partial load of an animal's or a service's own columns moves nothing until its list changes.
ContractModeldataFull::ContractModeldataFull(QObject *parent)
    : ModeldataBase(parent)
{
    for (WrapperDef *pricing : std::initializer_list<WrapperDef *>{
             &visitUseCommon, &visitInclAll, &visitInclDog, &visitInclCat, &visitInclHorse, &visitInclOther,
             &visitSupplAll, &visitSupplDog, &visitSupplCat, &visitSupplHorse, &visitSupplOther })
        connect(pricing, &WrapperDef::oldValueChanged, this, &ContractModeldataFull::recomputeSuppl);
    connect(&pets.items(), &ObjectListModelBase::changed, this, &ContractModeldataFull::recomputeSuppl);
    connect(&services.items(), &ObjectListModelBase::changed, this, &ContractModeldataFull::recomputeSuppl);
}

ContractModeldataFull::~ContractModeldataFull() = default;

void ContractModeldataFull::recomputeSuppl()
{
    // The contract's animals by their own record (contractpet_pet): animals without a portal
    // account all have an empty portal key, so that key alone would count them as one. A row
    // without a record falls back on its portal key. A later row with the same key replaces the
    // kind.
    QHash<QString, int> kinds;
    // The same animals by portal key: a service's list may name an animal either way (rows stored
    // before the basket sent record guids name portal keys).
    QHash<QString, QString> byPortalKey;
    kinds.reserve(pets.items().items().size());
    for (const ContractPetModeldata *pet : pets.items().items()) {
        const QString &record = pet->petInfoGuid.oldValue();
        const QString &portal = pet->petGuid.oldValue();
        const QString &identity = record.isEmpty() ? portal : record;
        kinds.insert(identity, pet->petType.oldValue());
        if (!portal.isEmpty())
            byPortalKey.insert(portal, identity);
    }
    KindCounts counts{};
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        countKind(counts, it.value());

    const double visit = supplement(counts, Pricing{
        visitUseCommon.oldValue(), visitInclAll.oldValue(),
        {visitInclDog.oldValue(), visitInclCat.oldValue(), visitInclHorse.oldValue(), visitInclOther.oldValue()},
        visitSupplAll.oldValue(),
        {visitSupplDog.oldValue(), visitSupplCat.oldValue(), visitSupplHorse.oldValue(), visitSupplOther.oldValue()}});
    // Unequal or unordered: a NaN on either side counts as a change.
    if (!(visit == m_visitSuppl)) {
        m_visitSuppl = visit;
        Q_EMIT visitSupplChanged();
    }

    // A service counts each listed animal the contract knows, as often as it is listed.
    for (ContractServiceModeldata *service : services.items().items()) {
        KindCounts serviceCounts{};
        for (const QJsonValue &element : service->pets.oldValue()) {
            const QString text = element.toString();
            auto kind = kinds.constFind(text);
            if (kind == kinds.cend())
                kind = kinds.constFind(byPortalKey.value(text, text));
            if (kind != kinds.cend())
                countKind(serviceCounts, kind.value());
        }
        service->setServiceSuppl(supplement(serviceCounts, Pricing{
            service->useCommon.oldValue(), service->inclAll.oldValue(),
            {service->inclDog.oldValue(), service->inclCat.oldValue(), service->inclHorse.oldValue(), service->inclOther.oldValue()},
            service->supplAll.oldValue(),
            {service->supplDog.oldValue(), service->supplCat.oldValue(), service->supplHorse.oldValue(), service->supplOther.oldValue()}}));
    }
}

OMBREL_MODELDATA_DEFINITION(ContractPetModeldata)
OMBREL_MODELDATA_DEFINITION(ContractServiceModeldata)
OMBREL_MODELDATA_DEFINITION(ContractOptionModeldata)
OMBREL_MODELDATA_DEFINITION(ContractPayModeldata)
OMBREL_MODELDATA_DEFINITION(InterventionModeldata)
OMBREL_MODELDATA_DEFINITION(InterventionTaskModeldata)

OMBREL_TYPES_MODULE_MEMBER(ContractModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ContractOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ContractPayModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ContractPetModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ContractServiceModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(InterventionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(InterventionTaskModeldataListWrapper)

} // namespace Ombrel
