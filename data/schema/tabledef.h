#pragma once
// The base of every table definition: name, French description and sharing flag, fixed at
// construction; the table's columns are its QObject children.

#include "data/schema/schemaflags.h"

#include <QObject>
#include <QString>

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

public:
    TableDef(QString name, QString desc, bool shared, QObject *parent);

    const QString &name() const { return m_name; }
    const QString &desc() const { return m_desc; }
    bool shared() const { return m_shared; }

    virtual int eventFlags() const;
    virtual ModuleFlags modules() const;
    virtual const FieldDef *pkey() const;
    virtual FieldDef *pkey();

private:
    QString m_name;
    QString m_desc;
    bool m_shared;
};

} // namespace Ombrel
