// Quick Test runner of the component library: the program's module registration, the presentation
// types it does not list yet, the resource import path, and the native fixtures the components
// edit (column wrappers) or call out to (the desktop's URL handler, captured for the whole run).
#include "componentfixtures.h"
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

class ComponentTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        Ombrel::registerCommonModule();
        registerPresentationTypes();
        m_fixtures.captureDesktopUrls();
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
