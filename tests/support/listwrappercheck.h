#pragma once
// The checks every typed list wrapper passes: abstract, named for QML after its class, in the
// value module, nothing of its own beyond the name, and describing the columns of its row type.

#include "data/lists/abstractlistmodelwrapper.h"
#include "data/lists/listwrapper.h"
#include "launcher/typesmodule.h"

#include <QMetaObject>
#include <QtTest>

#include <type_traits>

namespace ListWrapperCheck {

struct Info
{
    const QMetaObject *meta;
    QList<Ombrel::FieldDef *> (*fields)();
};

template <typename W>
Info infoOf()
{
    static_assert(std::is_abstract<W>::value, "a typed list wrapper names no table");
    static_assert(std::is_base_of<Ombrel::AbstractListModelWrapper, W>::value, "a list wrapper");
    return {&W::staticMetaObject, &Ombrel::fieldsOf<typename W::Item>};
}

// Use from a data-driven test whose row tag is the wrapper's class name.
inline void verify(const Info &info, int columns)
{
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QCOMPARE(QString::fromLatin1(info.meta->className()), QStringLiteral("Ombrel::") + name);
    QCOMPARE(QString::fromLatin1(info.meta->classInfo(info.meta->indexOfClassInfo("QML.Element")).value()), name);
    QCOMPARE(info.meta->superClass(), &Ombrel::AbstractListModelWrapper::staticMetaObject);
    QCOMPARE(info.meta->propertyCount(), info.meta->propertyOffset());
    QCOMPARE(info.meta->methodCount(), info.meta->methodOffset());
    QVERIFY(Ombrel::typesModuleMemberNames().contains(QStringLiteral("Ombrel::") + name));
    const QList<Ombrel::FieldDef *> fields = info.fields();
    QCOMPARE(fields.size(), columns);
    for (const Ombrel::FieldDef *field : fields)
        QVERIFY2(!field->name().endsWith(QLatin1String("Merged")) && field->table(), qPrintable(field->name()));
}

} // namespace ListWrapperCheck

Q_DECLARE_METATYPE(ListWrapperCheck::Info)
