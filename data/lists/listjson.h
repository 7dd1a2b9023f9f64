#pragma once
// The JSON form of a list of data objects: one JSON object per row, in row order. Written over
// the item type's own interface, so any item class fits that has
//   T(QObject *parent)                                   construction with a parent,
//   QJsonObject toJson(bool full) const                  its own JSON form,
//   void updateFromJson(const QJsonObject &, bool full)  its own loading,
// and, if it has one, void loadNewRow(const QJsonObject &), the first load of an item just built,
// which createFromJson then uses. An item that holds sub-lists writes and reads them with these
// same routines, so rows nest to any depth.

#include "data/lists/objectlistmodel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QVector>

#include <type_traits>
#include <utility>

namespace Ombrel {

template<typename T, typename = void>
struct LoadsNewRows : std::false_type
{
};
template<typename T>
struct LoadsNewRows<T, std::void_t<decltype(std::declval<T &>().loadNewRow(QJsonObject()))>> : std::true_type
{
};

// A new item, loaded in change form (only the columns that `json` names). Never null.
template<typename T>
T *createFromJson(const QJsonObject &json, QObject *parent)
{
    T *item = new T(parent);
    if constexpr (LoadsNewRows<T>::value)
        item->loadNewRow(json);
    else
        item->updateFromJson(json, false);
    return item;
}

template<typename T>
QJsonArray listToJsonArray(const ObjectListModel<T> &model, bool full)
{
    QJsonArray array;
    // Read in place: the model's storage must not detach.
    const QVector<T *> &items = model.items();
    for (const T *item : items)
        array.append(QJsonValue(item->toJson(full)));
    return array;
}

// Every element gives a new item, also one that is not a JSON object (it loads as an empty
// object). All items are built and loaded before the model is touched, so listeners see one
// reset with complete rows, and the items' own signals during loading reach no model.
template<typename T>
void listFromJsonArray(const QJsonArray &array, ObjectListModel<T> *model)
{
    QVector<T *> items;
    items.reserve(array.size());
    for (int i = 0; i < array.size(); ++i)
        items.append(createFromJson<T>(array.at(i).toObject(), nullptr));
    model->setItems(items);
}

} // namespace Ombrel
