#pragma once
// The base of every table definition: name (also the JSON key of sub-lists of the table's rows),
// French description and sharing flag, fixed at construction; the modules and applications that
// use the table; and its columns, which a subclass declares as member properties (tablemacros.h)
// and which are also its QObject children.

#include "data/schema/schemaflags.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

// moc registers the meta-types of pointer properties only for classes it has seen declared; the
// compiler gets FieldDef from the source file (FieldDef's header includes this one).
#ifdef Q_MOC_RUN
#include "data/fields/fielddef.h"
#endif

namespace Ombrel {

class FieldDef;

class TableDef : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Creatable", "false")
    Q_CLASSINFO("QML.UncreatableReason", "C++ constructed class !")
    Q_CLASSINFO("QML.Element", "TableDef")
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(QString desc READ desc CONSTANT FINAL)
    Q_PROPERTY(bool shared READ shared CONSTANT FINAL)
    Q_PROPERTY(ModuleFlags modules READ modules CONSTANT FINAL)
    Q_PROPERTY(Ombrel::FieldDef *pkey READ pkey CONSTANT FINAL)
    Q_PROPERTY(QList<Ombrel::FieldDef *> fields READ fields CONSTANT FINAL)

public:
    TableDef(QString name, QString desc, bool shared, QObject *parent);
    ~TableDef() override;

    const QString &name() const { return m_name; }
    const QString &desc() const { return m_desc; }
    bool shared() const { return m_shared; }

    // Bits of EventFlag::Type naming the applications interested in the table's changes.
    virtual int eventFlags() const;
    virtual ModuleFlags modules() const;
    // The key column, the first one; null for a table without a key.
    virtual const FieldDef *pkey() const;
    virtual FieldDef *pkey();

    // The columns in declaration order, built anew at each call.
    QList<FieldDef *> fields() const;
    // The same walk without leaving out properties named "...Merged".
    QVector<FieldDef *> allFields() const;

private:
    QString m_name;
    QString m_desc;
    bool m_shared;
};

} // namespace Ombrel
