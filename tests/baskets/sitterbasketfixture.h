#pragma once
// The reference lists that a host hands to the sitter basket, filled from JSON rows, and the
// basket built over them.

#include "baskets/sitterbaskethelper.h"
#include "data/lists/listjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedPointer>

namespace SitterFixture {

// A reference list outside any owner: it never reads or writes its own JSON key.
template <typename Wrapper>
class FreeList : public Wrapper
{
public:
    FreeList()
        : Wrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return nullptr; }
    Ombrel::TableDef *table() override { return nullptr; }

    // Rows from a JSON array text, appended in order.
    void load(const char *json)
    {
        for (const QJsonValue &row : QJsonDocument::fromJson(json).array())
            this->items().append(Ombrel::createFromJson<typename Wrapper::Item>(row.toObject(), nullptr));
    }
};

struct Catalogue
{
    FreeList<Ombrel::ParentInfoModeldataLiteListWrapper> parentInfos;
    FreeList<Ombrel::PetInfoModeldataLiteListWrapper> petInfos;
    FreeList<Ombrel::VisitCategoryModeldataLiteListWrapper> visitCategories;
    FreeList<Ombrel::VisitServiceModeldataLiteListWrapper> visitServices;
    FreeList<Ombrel::VisitOptionModeldataLiteListWrapper> visitOptions;
    FreeList<Ombrel::ServiceModeldataLiteListWrapper> services;
    FreeList<Ombrel::ServiceScheduleModeldataLiteListWrapper> schedules;
    FreeList<Ombrel::ServiceExtraScheduleModeldataLiteListWrapper> extraSchedules;

    Ombrel::SitterBasketHelper *makeBasket()
    {
        return new Ombrel::SitterBasketHelper(&parentInfos, &petInfos, &visitCategories, &visitServices, &visitOptions,
                                              &services, &schedules, &extraSchedules);
    }
};

// Slot arrays as the schedules write them.
inline QJsonArray slot(const QString &begin, const QString &end, const QString &title = QString())
{
    return QJsonArray{begin, end, title};
}

} // namespace SitterFixture
