#pragma once
// Helpers of the proxy tests: lists of data objects built from JSON rows holding only the columns
// a proxy reads, and what a proxy shows, read back through its own interface.

#include "data/lists/abstractmodeldata.h"
#include "data/lists/listjson.h"
#include "data/lists/objectlistmodel.h"
#include "proxies/abstractmodelproxybase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace ProxyTests {

// A keyed list of T whose rows are re-announced on changed(), as the list wrappers hold them.
template <typename T>
class RowList : public ObjectListModel<T>
{
public:
    explicit RowList(QObject *parent = nullptr)
        : ObjectListModel<T>(parent, &Ombrel::AbstractModeldata::getGuid)
    {
        this->addTriggerSignal(&Ombrel::AbstractModeldata::changed);
    }

    // Rows given as a JSON array text (single quotes stand for double quotes).
    void load(const char *jsonRows)
    {
        QByteArray text(jsonRows);
        text.replace('\'', '"');
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError)
            qFatal("bad test rows: %s in %s", qPrintable(error.errorString()), text.constData());
        Ombrel::listFromJsonArray<T>(document.array(), this);
    }

    T *row(int idx) const { return this->items().value(idx); }
};

// Attaches the proxy to the list as QML does: model first, then completion.
inline void attach(Ombrel::AbstractModelProxyBase &proxy, ObjectListModelBase *list)
{
    proxy.set_model(list);
    proxy.componentComplete();
}

// One text per visible row, from the item `get` returns.
template <typename Text>
QStringList shown(const Ombrel::AbstractModelProxyBase &proxy, Text text)
{
    QStringList rows;
    for (int i = 0; i < proxy.length(); ++i) {
        QObject *item = proxy.get(i);
        rows << (item ? text(item) : QStringLiteral("<null>"));
    }
    return rows;
}

} // namespace ProxyTests
