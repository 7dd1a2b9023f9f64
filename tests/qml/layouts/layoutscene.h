#pragma once
// A Qt Quick scene built from QML text for layout tests: shown in a window under the software
// back end, settled (every pending polish pass done) and checked with one compact line per fact.

#include "launcher/commonmodule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>
#include <QtTest>

#include <memory>

namespace LayoutTest {

// The containers under the module and names the program gives them.
inline const char *uri() { return "OmbrelCommon"; }

inline void registerOnce()
{
    static bool done = false;
    if (!done) {
        Ombrel::registerCommonModule();
        done = true;
    }
}

inline QString number(qreal value) { return QString::number(value, 'g', 10); }

class Scene
{
public:
    // `body` is the content of the root Item, which has the window's size.
    explicit Scene(const QString &body, QSize size = QSize(400, 400))
    {
        registerOnce();
        m_window.resize(size);
        QQmlComponent component(&m_engine);
        const QString text = QStringLiteral("import QtQuick 2.15\nimport %1 1.0\nItem { id: root\n%2\n}\n")
                                     .arg(QLatin1String(uri()), body);
        component.setData(text.toUtf8(), QUrl(QStringLiteral("qrc:/scene.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root) {
            m_errors = component.errorString();
            return;
        }
        m_root->setSize(size);
        m_root->setParentItem(m_window.contentItem());
        m_window.show();
        m_exposed = QTest::qWaitForWindowExposed(&m_window);
    }

    ~Scene() { m_root.reset(); }

    bool ready() const { return m_root && m_exposed; }
    QString errors() const { return m_errors; }
    QQuickItem *root() const { return m_root.get(); }
    QQuickWindow *window() { return &m_window; }
    QQmlEngine *engine() { return &m_engine; }

    QObject *object(const QString &name) const
    {
        return findNamed(m_root.get(), name);
    }
    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(object(name)); }

    // Runs frames until no item of the scene waits for its polish pass.
    bool settle()
    {
        for (int round = 0; round < 50; ++round) {
            QQuickItem *pending = firstPending(m_root.get());
            if (!pending)
                return true;
            if (!QQuickTest::qWaitForItemPolished(pending, 10000))
                return false;
        }
        return false;
    }

    // One fact per line: "name=x,y,w,h" for an item's geometry, "name.property=value" for a
    // property read through QML.
    QStringList check(const QStringList &expected) const
    {
        QStringList mismatches;
        for (const QString &line : expected) {
            const int eq = line.indexOf(QLatin1Char('='));
            const QString key = line.left(eq);
            const QString want = line.mid(eq + 1);
            const int dot = key.indexOf(QLatin1Char('.'));
            const QString name = dot < 0 ? key : key.left(dot);
            QObject *target = object(name);
            QString got;
            if (!target) {
                got = QStringLiteral("<missing>");
            } else if (dot < 0) {
                const QQuickItem *it = qobject_cast<QQuickItem *>(target);
                got = it ? QStringList{number(it->x()), number(it->y()), number(it->width()), number(it->height())}
                                   .join(QLatin1Char(','))
                         : QStringLiteral("<not an item>");
            } else {
                const QVariant value = QQmlProperty(target, key.mid(dot + 1), qmlContext(target)).read();
                got = value.type() == QVariant::Double ? number(value.toDouble()) : value.toString();
            }
            if (got != want)
                mismatches << QStringLiteral("%1: got %2").arg(line, got);
        }
        return mismatches;
    }

private:
    // Searches the visual tree too: a repeater's delegates have no QObject parent.
    static QObject *findNamed(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        if (QObject *found = item->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
            return found;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QObject *found = findNamed(child, name))
                return found;
        }
        return nullptr;
    }

    static QQuickItem *firstPending(QQuickItem *item)
    {
        if (!item)
            return nullptr;
        if (QQuickTest::qIsPolishScheduled(item))
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *pending = firstPending(child))
                return pending;
        }
        return nullptr;
    }

    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    QString m_errors;
    bool m_exposed = false;
};

} // namespace LayoutTest

// Builds the scene of a data row, settles it and compares every expected fact at once, so a
// failure lists all the differences of the row.
#define LAYOUT_SCENE(scene, body, size)                                                           \
    LayoutTest::Scene scene(body, size);                                                          \
    QVERIFY2(scene.ready(), qPrintable(scene.errors()));                                          \
    QVERIFY(scene.settle())

#define LAYOUT_CHECK(scene, expected)                                                             \
    do {                                                                                          \
        const QStringList mismatches_ = (scene).check(expected);                                  \
        QVERIFY2(mismatches_.isEmpty(), qPrintable(mismatches_.join(QStringLiteral("; "))));      \
    } while (false)
