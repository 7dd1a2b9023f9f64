#pragma once

#include "qml/layouts/attachedlookup.h"
#include "qml/layouts/layoutproperty.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVector>
#include <QtQml/qqml.h>

// Horizontal alignment of a cell inside its column.
class QQmlTableCellPosH
{
    Q_GADGET
public:
    enum Type : int { LEFT = 0, RIGHT = 1, H_FILL = 2, H_CENTER = 3 };
    Q_ENUM(Type)
};

// Vertical alignment of a cell inside its row.
class QQmlTableCellPosV
{
    Q_GADGET
public:
    enum Type : int { TOP = 0, BOTTOM = 1, V_FILL = 2, V_CENTER = 3 };
    Q_ENUM(Type)
};

// One column or row of a table: sized by its content, by a fixed size or by a share of the free
// length. The table publishes the outcome of each pass here so QML can bind to it (separators).
class QQmlTableDivision : public QObject
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, fixedSize, -1)
    OMBREL_RW_PROPERTY(int, stretchFactor, 0)
    OMBREL_RO_PROPERTY(int, implicitSize, 0)
    OMBREL_RO_PROPERTY(int, optimalSize, 0)
    OMBREL_RO_PROPERTY(int, actualSize, 0)
    OMBREL_RO_PROPERTY(int, beginPos, 0)
    OMBREL_RO_PROPERTY(int, endPos, 0)

public:
    explicit QQmlTableDivision(QObject *parent = nullptr);

    bool isFixed() const { return m_fixedSize >= 1; }
    // A division with a fixed size stays fixed even when it also names a stretch factor.
    bool isStretched() const { return !isFixed() && m_stretchFactor >= 1; }

    int measuredSize = 0;
};

// Where a child sits in its table: indexes into the table's rows and columns, and its alignment.
class QQmlTableAttachedObject : public QObject
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, row, -1)
    OMBREL_RW_PROPERTY(int, col, -1)
    OMBREL_RW_PROPERTY(int, rowPos, 0)
    OMBREL_RW_PROPERTY(int, colPos, 0)

public:
    explicit QQmlTableAttachedObject(QObject *parent = nullptr);

    static QQmlTableAttachedObject *qmlAttachedProperties(QObject *object);
};

// Lays its children out as cells of declared columns and rows.
class QQuickTableContainer : public QQuickItem
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, rowSpacing, 0)
    OMBREL_RW_PROPERTY(int, colSpacing, 0)
    Q_PROPERTY(QQmlListProperty<QQmlTableDivision> rows READ rows CONSTANT)
    Q_PROPERTY(QQmlListProperty<QQmlTableDivision> cols READ cols CONSTANT)

public:
    explicit QQuickTableContainer(QQuickItem *parent = nullptr);
    ~QQuickTableContainer() override;

    QQmlListProperty<QQmlTableDivision> rows();
    QQmlListProperty<QQmlTableDivision> cols();

    // The divisions are not owned by the lists; one destroyed elsewhere reads as null and holds
    // no cells.
    using Divisions = QVector<QPointer<QQmlTableDivision>>;
    const Divisions &rowDivisions() const { return m_rows; }
    const Divisions &colDivisions() const { return m_cols; }

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void classBegin() override;
    void componentComplete() override;
    void updatePolish() override;

private:
    static void appendDivision(QQmlListProperty<QQmlTableDivision> *list, QQmlTableDivision *division);
    static int countDivisions(QQmlListProperty<QQmlTableDivision> *list);
    static QQmlTableDivision *divisionAt(QQmlListProperty<QQmlTableDivision> *list, int index);
    static void clearDivisions(QQmlListProperty<QQmlTableDivision> *list);

    void watchDivision(QQmlTableDivision *division);
    template <typename Layout>
    friend void Ombrel::followChildChange(Layout *, QQuickItem::ItemChange, const QQuickItem::ItemChangeData &);
    void watchChild(QQuickItem *child);
    void unwatchChild(QQuickItem *child);

    Divisions m_rows;
    Divisions m_cols;
};

QML_DECLARE_TYPEINFO(QQmlTableAttachedObject, QML_HAS_ATTACHED_PROPERTIES)
