/*
 * Declares the catalogue row types, each keyed by its guid column, with their table and joined
 * columns. The CHANGED_BY lists name the columns whose change fires a row's changed(). The pack
 * owns a sublist of its included trainings, and the source forwards that list's changes as the
 * pack's own. Each list wrapper at the end is registered in the types module by the source.
 */
#pragma once
// The trainer's and groomer's catalogue: the trainings offered, the packs that bundle them, the
// trainings a pack includes, the discounts a training grants from a number of participants on,
// and the options a booking may add.

#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

// Only title, module, pet type and internal drive changed(). Edits of the description, duration,
// base price, availability or participant count do not fire it.
class TrainingModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingGuidWrapper, guid, trainings, training_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, trainings, training_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, description, trainings, training_description)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, trainings, training_module)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, trainings, training_pet_type)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, participantsNb, trainings, training_nb_participants)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, internal, trainings, training_internal)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, available, trainings, training_available)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, duration, trainings, training_duration)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, priceBase, trainings, training_single_price)
    OMBREL_MODELDATA_CHANGED_BY(&title, &module, &petType, &internal)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

// The booking basket's selected course: the same row under its own type.
class TrainingModeldataFull : public TrainingModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingModeldataFull, TrainingModeldataLite)
};

// The back reference to the pack is not held: the pack owns the list.
class TrainingPackTrainingModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingPackTrainingModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingPackTrainingGuidWrapper, guid, training_pack_trainings, tpt_guid)
    OMBREL_MODELDATA_COLUMN(TrainingGuidWrapper, trainingGuid, training_pack_trainings, tpt_training)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainingTitle, trainings, training_title)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, trainingPetType, trainings, training_pet_type)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, quantity, training_pack_trainings, tpt_quantity)
    // What the pack lists test a pack's trainings by.
    OMBREL_MODELDATA_CHANGED_BY(&trainingGuid)
};

// Row type of a pack's items sublist; the source registers it in the types module.
class TrainingPackTrainingModeldataListWrapper : public ListModelWrapper<TrainingPackTrainingModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingPackTrainingModeldataListWrapper, TrainingPackTrainingModeldata)
};

// Has no CHANGED_BY list. Its constructor ties title, module and the items list to changed(), so
// price and validity edits do not fire it.
class TrainingPackModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingPackModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingPackGuidWrapper, guid, training_packs, tp_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, training_packs, tp_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, training_packs, tp_price)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, training_packs, tp_module)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, validity, training_packs, tp_duration)
    OMBREL_MODELDATA_SUBLIST(Ombrel::TrainingPackTrainingModeldataListWrapper, TrainingPackTrainingSublist, items,
                             training_pack_trainings)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

// A change of the training or of the participant threshold fires changed(). Value and unit only
// shape the display text.
class TrainingDiscountModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingDiscountModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingDiscountGuidWrapper, guid, training_discounts, td_guid)
    OMBREL_MODELDATA_COLUMN(TrainingGuidWrapper, trainingGuid, training_discounts, td_training)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainingTitle, trainings, training_title)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, participantsCount, training_discounts, td_participant_count)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, value, training_discounts, td_value)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, unit, training_discounts, td_unit)
    OMBREL_MODELDATA_CHANGED_BY(&trainingGuid, &participantsCount)

public:
    // "≥ 4 participants (Agility) : -10.0 %" for a percentage, "… : -5.00/s" otherwise, from the
    // loaded values, every part put as it is.
    QString getGenericDisplay() const override;
};

// Title and module fire changed(); price and repeated do not.
class TrainingOptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TrainingOptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TrainingOptionGuidWrapper, guid, training_options, to_guid)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, training_options, to_module)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, training_options, to_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, training_options, to_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, repeated, training_options, to_repeated)
    OMBREL_MODELDATA_CHANGED_BY(&title, &module)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

// Registered in the types module by the source; its rows are the light training records.
class TrainingModeldataLiteListWrapper : public ListModelWrapper<TrainingModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingModeldataLiteListWrapper, TrainingModeldataLite)
};

// Registered in the types module by the source; each row carries its own items sublist.
class TrainingPackModeldataListWrapper : public ListModelWrapper<TrainingPackModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingPackModeldataListWrapper, TrainingPackModeldata)
};

// Registered in the types module by the source.
class TrainingDiscountModeldataListWrapper : public ListModelWrapper<TrainingDiscountModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingDiscountModeldataListWrapper, TrainingDiscountModeldata)
};

// Registered in the types module by the source.
class TrainingOptionModeldataListWrapper : public ListModelWrapper<TrainingOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TrainingOptionModeldataListWrapper, TrainingOptionModeldata)
};

} // namespace Ombrel
