/*
 * Holds the pack sale's state in three objects created once in the constructor. Selecting copies
 * columns into them through a JSON round trip rather than replacing them, so QML bindings to the
 * client and the pack stay valid.
 */
#include "baskets/trainingpackhelper.h"

namespace Ombrel {

TrainingPackHelper::TrainingPackHelper(QObject *parent)
    : QObject(parent)
    , m_client(new ParentInfoModeldataLite(this))
    , m_pack(new TrainingPackModeldata(this))
    , m_options(new ObjectListModel<ParentTrainingPackOptionModeldata>(this))
{
}

void TrainingPackHelper::selectClient(ParentInfoModeldataLite *client)
{
    // A null selection leaves the previous copy in place.
    if (client != nullptr)
        m_client->updateFromJson(client->toJson(true), true);
}

void TrainingPackHelper::selectPack(TrainingPackModeldata *pack)
{
    if (pack != nullptr)
        m_pack->updateFromJson(pack->toJson(true), true);
}

void TrainingPackHelper::addOption(QString title, double price, double coef)
{
    // Written as "not above 0" so that a NaN coef adds nothing either.
    if (title.isEmpty() || !(coef > 0))
        return;
    auto *option = new ParentTrainingPackOptionModeldata();
    option->title.setOldValue(title);
    option->price.setOldValue(price);
    option->coef.setOldValue(coef);
    option->repeat.setOldValue(false);
    option->reset();
    m_options->append(option);
}

void TrainingPackHelper::delOption(ParentTrainingPackOptionModeldata *option)
{
    // The membership check means an option from another list, or one already removed, is ignored.
    if (option != nullptr && m_options->items().contains(option))
        m_options->remove(option);
}

} // namespace Ombrel
