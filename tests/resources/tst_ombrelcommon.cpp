// One Quick Test runner for the component library: the program's registration and the resource
// import path, so that every test file reaches native types and components through one import.
#include "launcher/commonmodule.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class OmbrelCommonSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { Ombrel::registerCommonModule(); }
    void qmlEngineAvailable(QQmlEngine* engine) { Ombrel::addCommonImportPath(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(ombrelcommon, OmbrelCommonSetup)

#include "tst_ombrelcommon.moc"
