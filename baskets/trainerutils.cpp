/*
 * Builds and edits participant lists held as plain guid lists. The list methods take the list by
 * value and return the result, so QML must store what they return.
 */
#include "baskets/trainerutils.h"

#include "data/objects/clients/clienttexts.h"

namespace Ombrel {

TrainerUtils::TrainerUtils(QObject *parent)
    : QObject(parent)
{
}

QStringList TrainerUtils::generateParticipantsList(AnimalType::Type participantsType,
                                                   ParentInfoModeldataLite *parentInfo,
                                                   PetInfoModeldataLiteListWrapper *petInfosWrapper) const
{
    QStringList participants;
    // Any null input, or a kind outside DOG to HUMAN, yields an empty list rather than a partial
    // one.
    if (parentInfo == nullptr || petInfosWrapper == nullptr || participantsType < AnimalType::DOG
        || participantsType > AnimalType::HUMAN) {
        return participants;
    }
    if (participantsType == AnimalType::HUMAN) {
        participants.append(parentInfo->getGuid());
        return participants;
    }
    const QString &ownerGuid = parentInfo->getGuid();
    for (const PetInfoModeldataLite *petInfo : petInfosWrapper->items().items()) {
        // An animal must be of the kind and belong to this client; other owners' animals in the
        // same wrapper are skipped.
        if (mergedOldValue(petInfo->type, petInfo->typeAlt) == participantsType
            && petInfo->ownerGuid.oldValue() == ownerGuid) {
            participants.append(petInfo->getGuid());
        }
    }
    return participants;
}

QStringList TrainerUtils::toggleParticipant(QStringList list, AbstractModeldata *modeldata) const
{
    if (modeldata == nullptr)
        return list;
    const QString &guid = modeldata->getGuid();
    // Only the first occurrence is found, so a guid listed twice keeps its second copy after one
    // toggle and still reads as selected.
    const int index = list.indexOf(guid);
    if (index >= 0)
        list.removeAt(index);
    else
        list.append(guid);
    return list;
}

bool TrainerUtils::isParticipantSelected(QStringList list, AbstractModeldata *modeldata) const
{
    // A null row is never selected, and guids that differ only in case do not match.
    return modeldata != nullptr && list.contains(modeldata->getGuid(), Qt::CaseSensitive);
}

} // namespace Ombrel
