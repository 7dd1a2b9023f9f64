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
#include <QtTest>

#include <memory>

namespace ProxyTests {

// JSON given as text, single quotes standing for double quotes.
inline QJsonDocument parseJson(const char *text)
{
    QByteArray json(text);
    json.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s in %s", qPrintable(error.errorString()), json.constData());
    return document;
}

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
    void load(const char *jsonRows) { Ombrel::listFromJsonArray<T>(parseJson(jsonRows).array(), this); }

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

// A list of the proxy's item type and the proxy, attached once the settings are written.
struct Fixture
{
    std::unique_ptr<ObjectListModelBase> list;
    std::unique_ptr<Ombrel::AbstractModelProxyBase> proxy;
};

template <typename Proxy, typename Item>
Fixture make(const char *rows)
{
    auto list = std::make_unique<RowList<Item>>();
    list->load(rows);
    Fixture fixture;
    fixture.list = std::move(list);
    fixture.proxy = std::make_unique<Proxy>();
    return fixture;
}

// "name=value;name=value": each written through the property system, in order.
inline void applySettings(QObject *proxy, const QString &settings)
{
    for (const QString &setting : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = setting.indexOf(QLatin1Char('='));
        const QByteArray name = setting.left(eq).trimmed().toLatin1();
        if (!proxy->setProperty(name.constData(), setting.mid(eq + 1)))
            qFatal("cannot write %s", name.constData());
    }
}

// The keys of the visible rows, in order, blank-separated.
inline QString shownKeys(const Ombrel::AbstractModelProxyBase &proxy)
{
    return shown(proxy, [](QObject *item) { return qobject_cast<Ombrel::AbstractModeldata *>(item)->getGuid(); })
        .join(QLatin1Char(' '));
}

// A filter and order table row run twice: criteria written before attachment (as QML does) and
// after it (each write re-filters and re-sorts at once).
template <typename MakeFixture>
void checkBothWays(MakeFixture makeFixture, const QString &kind, const QByteArray &rows, const QString &settings,
                   const QString &expected)
{
    Fixture before = makeFixture(kind, rows);
    applySettings(before.proxy.get(), settings);
    attach(*before.proxy, before.list.get());
    QCOMPARE(shownKeys(*before.proxy), expected);
    QCOMPARE(before.proxy->length(), expected.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());

    Fixture after = makeFixture(kind, rows);
    attach(*after.proxy, after.list.get());
    applySettings(after.proxy.get(), settings);
    QCOMPARE(shownKeys(*after.proxy), expected);
}

} // namespace ProxyTests
