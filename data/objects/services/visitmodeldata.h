/*
 * Each class binds wrapper types to table columns through macros, with guid as the key. JOINED
 * members are read from another table rather than stored in the row's own table. Every kind of row
 * comes as a Lite class, an empty Full subclass and a list wrapper over the Lite class. CHANGED_BY
 * names the members whose reload matters to the lists.
 */
#pragma once
// The sitter's catalogue of visits: visit categories with their pricing per animal, options sold
// with a visit, packs of visits of one category, and the services a category includes. A reload
// refreshes the list rows of what their lists filter and sort by; the Full classes add nothing.

#include "data/objects/modeldata.h"
#include "data/objects/services/serviceenums.h"

namespace Ombrel {

// The pricing columns come in parallel groups: accept, incl, max and suppl, each covering dog,
// cat, horse and other, and all but accept also with an All member. Adding an animal kind means
// one member in each group. Only the title and the four accept flags are named in CHANGED_BY, so a
// new column that the category lists filter or sort by must be added there too.
class VisitCategoryModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitCategoryModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(VisitCategoryGuidWrapper, guid, visit_categories, visitcat_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, visit_categories, visitcat_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, description, visit_categories, visitcat_description)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, basePrice, visit_categories, visitcat_base_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, useCommon, visit_categories, visitcat_use_common)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptDog, visit_categories, visitcat_accept_dog)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptCat, visit_categories, visitcat_accept_cat)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptHorse, visit_categories, visitcat_accept_horse)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptOther, visit_categories, visitcat_accept_other)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclAll, visit_categories, visitcat_incl_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclDog, visit_categories, visitcat_incl_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclCat, visit_categories, visitcat_incl_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclHorse, visit_categories, visitcat_incl_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclOther, visit_categories, visitcat_incl_other)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxAll, visit_categories, visitcat_max_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxDogs, visit_categories, visitcat_max_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxCats, visit_categories, visitcat_max_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxHorses, visit_categories, visitcat_max_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxOthers, visit_categories, visitcat_max_other)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplAll, visit_categories, visitcat_suppl_all)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplDog, visit_categories, visitcat_suppl_dog)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplCat, visit_categories, visitcat_suppl_cat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplHorse, visit_categories, visitcat_suppl_horse)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplOther, visit_categories, visitcat_suppl_other)
    // What the category lists filter by animal and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &acceptDog, &acceptCat, &acceptHorse, &acceptOther)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

// Declared over the Lite class with the same columns, so code that asks for the full form of a
// category gets the same data.
class VisitCategoryModeldataFull : public VisitCategoryModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitCategoryModeldataFull, VisitCategoryModeldataLite)
};

// Wraps a list model of Lite category rows. This wrapper, not the Full class, is the one the
// source file enters into the types module.
class VisitCategoryModeldataLiteListWrapper : public ListModelWrapper<VisitCategoryModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(VisitCategoryModeldataLiteListWrapper, VisitCategoryModeldataLite)
};

// Unlike the other three Lite classes, it has no CHANGED_BY line, so no option column is named as
// one the option lists depend on.
class VisitOptionModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitOptionModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(VisitOptionGuidWrapper, guid, visit_options, visitopt_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, visit_options, visitopt_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, visit_options, visitopt_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, repeated, visit_options, visitopt_repeated)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

// Same columns as the Lite option row.
class VisitOptionModeldataFull : public VisitOptionModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitOptionModeldataFull, VisitOptionModeldataLite)
};

// The list form of option rows entered into the types module.
class VisitOptionModeldataLiteListWrapper : public ListModelWrapper<VisitOptionModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(VisitOptionModeldataLiteListWrapper, VisitOptionModeldataLite)
};

// visitCategoryGuid is stored in visit_packs, while visitCategoryTitle is joined from
// visit_categories. The display text therefore follows the category's title as loaded, not a title
// kept by the pack. Both members and quantity are in CHANGED_BY, so moving a pack to another
// category or changing its size is a change the pack lists depend on.
class VisitPackModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitPackModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(VisitPackGuidWrapper, guid, visit_packs, visitpack_guid)
    OMBREL_MODELDATA_COLUMN(VisitCategoryGuidWrapper, visitCategoryGuid, visit_packs, visitpack_visitcat)
    OMBREL_MODELDATA_JOINED(StringWrapper, visitCategoryTitle, visit_categories, visitcat_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, visit_packs, visitpack_price)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, quantity, visit_packs, visitpack_quantity)
    // What the pack lists filter, search and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&visitCategoryGuid, &visitCategoryTitle, &quantity)

public:
    // The loaded title of the category sold; a pack has no title of its own.
    QString getGenericDisplay() const override;
};

// Same columns as the Lite pack row.
class VisitPackModeldataFull : public VisitPackModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitPackModeldataFull, VisitPackModeldataLite)
};

// The list form of pack rows entered into the types module.
class VisitPackModeldataLiteListWrapper : public ListModelWrapper<VisitPackModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(VisitPackModeldataLiteListWrapper, VisitPackModeldataLite)
};

// Two references are stored here: the visit category and the service. Title and category are then
// joined from services. serviceCategory is the service's own category, not the visit category that
// this row attaches the service to.
class VisitServiceModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitServiceModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(VisitServiceGuidWrapper, guid, visit_services, visitserv_guid)
    OMBREL_MODELDATA_COLUMN(VisitCategoryGuidWrapper, visitCategoryGuid, visit_services, visitserv_visitcat)
    OMBREL_MODELDATA_JOINED(StringWrapper, visitCategoryTitle, visit_categories, visitcat_title)
    OMBREL_MODELDATA_COLUMN(ServiceGuidWrapper, serviceGuid, visit_services, visitserv_service)
    OMBREL_MODELDATA_JOINED(StringWrapper, serviceTitle, services, service_title)
    OMBREL_MODELDATA_JOINED(ServiceCategoryWrapper, serviceCategory, services, service_category)
    // What the lists of a category's services filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&visitCategoryGuid, &serviceTitle)

public:
    // "Visite courte / Repas": the category's title, then the service's.
    QString getGenericDisplay() const override;
};

// Same columns as the Lite service row.
class VisitServiceModeldataFull : public VisitServiceModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(VisitServiceModeldataFull, VisitServiceModeldataLite)
};

// The list form of service rows entered into the types module.
class VisitServiceModeldataLiteListWrapper : public ListModelWrapper<VisitServiceModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(VisitServiceModeldataLiteListWrapper, VisitServiceModeldataLite)
};

} // namespace Ombrel
