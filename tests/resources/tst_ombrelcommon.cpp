// One Quick Test runner for the component library: the program's registration and the resource
// import path, so that every test file reaches native types and components through one import;
// and the pictures the drawn checks show, made as a camera writes them.
#include "launcher/commonmodule.h"
#include "support/craftedpictures.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Pictures : public QObject
{
    Q_OBJECT

public:
    // A data URL of the small phone photo of `orientation` (1 to 8), its stored top left quarter
    // red and the rest blue.
    Q_INVOKABLE QString orientedPhoto(int orientation) const
    {
        return QString::fromLatin1(CraftedPictures::dataUrl("image/jpeg", CraftedPictures::orientedPhoto(orientation)));
    }
};

class OmbrelCommonSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { Ombrel::registerCommonModule(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        Ombrel::addCommonImportPath(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("pictures"), &m_pictures);
    }

private:
    Pictures m_pictures;
};

QUICK_TEST_MAIN_WITH_SETUP(ombrelcommon, OmbrelCommonSetup)

#include "tst_ombrelcommon.moc"
