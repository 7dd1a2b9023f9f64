/*
 * Defines the proposal's members declared through OMBREL_MODELDATA.
 */
#include "baskets/simuresaproposalmodeldata.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(SimuResaProposalModeldata)

} // namespace Ombrel
