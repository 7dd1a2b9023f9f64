#pragma once
// Participant lists of a training session kept as plain lists of guids, for the screens that do
// not use the trainer basket's participant rows. Stateless: QML gets one instance per engine.

#include "data/lists/abstractmodeldata.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/petinfomodeldata.h"

#include <QObject>
#include <QStringList>

namespace Ombrel {

class TrainerUtils : public QObject
{
    Q_OBJECT

public:
    explicit TrainerUtils(QObject *parent = nullptr);

    // Who may take part for the kind: the client itself for HUMAN, else the client's own animals
    // of that kind (the portal kind standing in for an unknown one), in list order.
    Q_INVOKABLE QStringList generateParticipantsList(AnimalType::Type participantsType,
                                                     Ombrel::ParentInfoModeldataLite *parentInfo,
                                                     Ombrel::PetInfoModeldataLiteListWrapper *petInfosWrapper) const;
    // Removes the row's first occurrence, or appends the row when it is not listed.
    Q_INVOKABLE QStringList toggleParticipant(QStringList list, Ombrel::AbstractModeldata *modeldata) const;
    Q_INVOKABLE bool isParticipantSelected(QStringList list, Ombrel::AbstractModeldata *modeldata) const;
};

} // namespace Ombrel
