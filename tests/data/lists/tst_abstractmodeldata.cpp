#include "modeldatafixtures.h"

#include <QtTest>

using namespace ModeldataFixtures;

class TestAbstractModeldata : public QObject
{
    Q_OBJECT
private slots:
    void smoke()
    {
        OwnerModeldataFull owner;
        qDebug() << owner.toJson(true);
        owner.updateFromJson(QJsonObject{{"owner_guid", "g1"}, {"kids", QJsonArray{QJsonObject{{"kid_guid", "k1"}, {"toys", QJsonArray{QJsonObject{{"toy_guid", "t1"}}}}}}}});
        qDebug() << owner.toJson();
        qDebug() << owner.wrappersList().size() << owner.subWrappersList().size() << owner.kids.fields().size();
    }
};

QTEST_GUILESS_MAIN(TestAbstractModeldata)
#include "tst_abstractmodeldata.moc"
