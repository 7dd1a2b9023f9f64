/*
 * Runs the QML test files with a setup object that, once the application exists, registers the
 * abstract list model base as an uncreatable type, and gives each engine a context property pets
 * holding a PetList parented to that engine. PetList owns a typed list of Pet objects built with a
 * name getter and with nameChanged as a trigger signal. It exposes fill, append, removeAt and
 * rename, so QML tests can drive replacing the list, inserting, removing and renaming in place.
 */
#include "data/lists/objectlistmodel.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest>

namespace QmlFixtures {

class Pet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    explicit Pet(const QString &name, QObject *parent = nullptr)
        : QObject(parent)
        , m_name(name)
    {
    }
    const QString &name() const { return m_name; }
    void rename(const QString &name)
    {
        // A rename to the current name emits nothing, so the list is not triggered for it.
        if (name == m_name)
            return;
        m_name = name;
        emit nameChanged();
    }

signals:
    void nameChanged();

private:
    QString m_name;
};

// What an owner does with its list, driven from QML: a list keyed by the pets' names, whose
// rows refresh when a pet is renamed.
class PetList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ObjectListModelBase *list READ list CONSTANT)

public:
    explicit PetList(QObject *parent = nullptr)
        : QObject(parent)
        , m_list(this, &Pet::name)
    {
        m_list.addTriggerSignal(&Pet::nameChanged);
    }
    ObjectListModelBase *list() { return &m_list; }

    Q_INVOKABLE void fill(const QStringList &names)
    {
        QVector<Pet *> pets;
        for (const QString &name : names)
            pets << new Pet(name);
        m_list.setItems(pets);
    }
    Q_INVOKABLE void append(const QString &name) { m_list.append(new Pet(name)); }
    // items().value(row) gives nullptr for a row out of range, so remove is then called with null.
    Q_INVOKABLE void removeAt(int row) { m_list.remove(m_list.items().value(row)); }
    Q_INVOKABLE void rename(int row, const QString &name)
    {
        if (Pet *pet = m_list.items().value(row))
            pet->rename(name);
    }

private:
    ObjectListModel<Pet> m_list;
};

} // namespace QmlFixtures

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // The application's module registers the type the same way.
        qmlRegisterUncreatableType<ObjectListModelBase>("Ombrel.ListsTest", 1, 0, "ObjectListModel",
                                                        QStringLiteral("Abstract base class !"));
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Parented to the engine, so it is deleted along with that engine.
        engine->rootContext()->setContextProperty(QStringLiteral("pets"), new QmlFixtures::PetList(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(objectlistmodel, Setup)
#include "tst_objectlistmodel_qml.moc"
