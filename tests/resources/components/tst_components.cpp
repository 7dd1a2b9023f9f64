// Quick Test runner of the component library: the program's module registration, the presentation
// types it does not list yet, the resource import path, and a few native objects the components
// edit (a boolean column's wrapper).
#include "data/fields/fields.h"
#include "data/schema/tabledef.h"
#include "launcher/commonmodule.h"
#include "qml/numbervalidator.h"
#include "qml/roundedrectangle.h"
#include "qml/roundedrectanglematerials.h"
#include "qml/theme.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QtQuickTest/quicktest.h>

namespace {

const char *const componentsUri = "OmbrelCommon";

template <typename T>
void registerCreatableIfMissing(const char *name)
{
    if (qmlTypeId(componentsUri, 1, 0, name) < 0)
        qmlRegisterType<T>(componentsUri, 1, 0, name);
}

template <typename T>
void registerAbstractIfMissing(const char *name)
{
    if (qmlTypeId(componentsUri, 1, 0, name) < 0)
        qmlRegisterUncreatableType<T>(componentsUri, 1, 0, name, QStringLiteral("Abstract base class !"));
}

// The components draw with these native types; whichever of them the program's registration does
// not provide yet, the runner registers itself.
void registerPresentationTypes()
{
    registerAbstractIfMissing<QQmlAbstractMaterial>("AbstractMaterial");
    registerAbstractIfMissing<QQmlAbstractGradientMaterial>("AbstractGradientMaterial");
    registerCreatableIfMissing<QQmlFlatColorMaterial>("FlatColorMaterial");
    registerCreatableIfMissing<QQmlVerticalGradientMaterial>("VerticalGradientMaterial");
    registerCreatableIfMissing<QQmlHorizontalGradientMaterial>("HorizontalGradientMaterial");
    registerCreatableIfMissing<QQuickRoundedRectangleItem>("RoundedRectangle");
    registerCreatableIfMissing<Ombrel::NumberValidator>("NumberValidator");
    registerAbstractIfMissing<Ombrel::ClientBase>("ClientBase");
    if (qmlTypeId(componentsUri, 1, 0, "Theme") < 0) {
        qmlRegisterSingletonType<Ombrel::Theme>(componentsUri, 1, 0, "Theme",
                                                [](QQmlEngine *, QJSEngine *) -> QObject * {
                                                    return Ombrel::Theme::instance();
                                                });
    }
}

} // namespace

// Native objects that the test files ask for.
class ComponentFixtures : public QObject
{
    Q_OBJECT

public:
    explicit ComponentFixtures(QObject *parent = nullptr)
        : QObject(parent)
        , m_table(QStringLiteral("fixtures"), QString(), false, this)
        , m_flag(new Ombrel::BooleanField(QStringLiteral("flag"), DataFlag::NORMAL, QString(), QString(), &m_table))
    {
    }

    // A fresh wrapper of a yes/no column, owned by the test that asked for it.
    Q_INVOKABLE QObject *booleanWrapper()
    {
        QObject *wrapper = m_flag->createWrapper(nullptr);
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
        return wrapper;
    }

    // Where the gallery test leaves its picture; empty when nobody asked for one.
    Q_INVOKABLE QString galleryPicturePath() const
    {
        return qEnvironmentVariable("OMBREL_GALLERY_PICTURE");
    }

private:
    Ombrel::TableDef m_table;
    Ombrel::BooleanField *m_flag;
};

class ComponentTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        Ombrel::registerCommonModule();
        registerPresentationTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // the component files live under qml/OmbrelCommon in the resources
        engine->addImportPath(QStringLiteral("qrc:/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("fixtures"), &m_fixtures);
    }

private:
    ComponentFixtures m_fixtures;
};

QUICK_TEST_MAIN_WITH_SETUP(components, ComponentTestSetup)

#include "tst_components.moc"
