#include "data/objects/establishment/resamodeldata.h"

#include "core/formats.h"
#include "core/formatting.h"
#include "core/globalclock.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// The recomputations are connected before changed(), so that a list row refreshed by a reload
// already shows the new sign state. Nothing is computed here: the first tick or the first
// change of a stamp does it.
ResaModeldataLite::ResaModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    connect(GlobalClock::instance(), &GlobalClock::nowChanged, this, &ResaModeldataLite::recomputeSignState);
    for (WrapperDef *stamp : std::initializer_list<WrapperDef *>{ &guid, &dateSigned, &dateInvited, &dateCreated,
                                                                 &dateCheckout, &dateCanceled, &dateEnd })
        connect(stamp, &WrapperDef::oldValueChanged, this, &ResaModeldataLite::recomputeSignState);
    connect(&lastBillDate, &WrapperDef::oldValueChanged, this, &ResaModeldataLite::recomputeLastBillId);
    connect(&lastBillNumber, &WrapperDef::oldValueChanged, this, &ResaModeldataLite::recomputeLastBillId);
    // What the reservation lists filter and sort by.
    connectToChanged(this, { &lastBillCredit, &lastBillGuid, &totalPrice, &deleted, &number, &clientGuid,
                             &remainPrice, &dateBegin, &dateEnd, &hourBegin, &hourEnd, &dateCreated, &dateCanceled,
                             &dateCheckout, &classDisable, &clientFirstname, &clientLastname });
    connect(this, &ResaModeldataLite::lastBillIdChanged, this, &AbstractModeldata::changed);
    connect(this, &ResaModeldataLite::signStateChanged, this, &AbstractModeldata::changed);
}

ResaModeldataLite::~ResaModeldataLite() = default;

QString ResaModeldataLite::getGenericDisplay() const
{
    return BillingTexts::documentDisplay(QStringLiteral("Résa n°") + formatInteger(number.oldValue()),
                                         clientLastname.oldValue(), QString(), dateCanceled.oldValue().isValid());
}

void ResaModeldataLite::recomputeLastBillId()
{
    if (BillingTexts::storeIfChanged(m_lastBillId, yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false)))
        Q_EMIT lastBillIdChanged();
}

void ResaModeldataLite::recomputeSignState()
{
    // A signature wins over everything; a missing or invalid last day counts as past, and a stay
    // whose last day is today is not past yet.
    SignatureState::Type state = SignatureState::UNSIGNED;
    const QDate end = dateEnd.oldValue();
    if (dateSigned.oldValue().isValid())
        state = SignatureState::SIGNED;
    else if (dateCanceled.oldValue().isValid() || dateCheckout.oldValue().isValid() || !dateCreated.oldValue().isValid()
             || !end.isValid() || end < GlobalClock::instance()->dateTime().date())
        state = SignatureState::UNSIGNABLE;
    else if (dateInvited.oldValue().isValid())
        state = SignatureState::SIGNING;
    if (state == m_signState)
        return;
    m_signState = state;
    Q_EMIT signStateChanged(m_signState);
}

OMBREL_MODELDATA_DEFINITION(ResaModeldataFull)
OMBREL_MODELDATA_DEFINITION(ResaPetModeldata)
OMBREL_MODELDATA_DEFINITION(ResaRoomModeldata)
OMBREL_MODELDATA_DEFINITION(ResaPriceModeldata)
OMBREL_MODELDATA_DEFINITION(ResaOfferModeldata)
OMBREL_MODELDATA_DEFINITION(ResaOptionModeldata)
OMBREL_MODELDATA_DEFINITION(ResaPayModeldata)

OMBREL_TYPES_MODULE_MEMBER(ResaModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaOfferModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaPayModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaPetModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaPriceModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ResaRoomModeldataListWrapper)

} // namespace Ombrel
