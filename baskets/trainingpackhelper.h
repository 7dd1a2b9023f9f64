#pragma once
// Selling a training pack: the screen picks a client and a pack and composes the extra options
// charged with it. The helper keeps its own copies of the client and the pack, so that the screen
// can show and edit them without touching the application's lists; it sends nothing and prices
// nothing.

#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/services/parenttrainingpackmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"

#include <QObject>
#include <QString>

namespace Ombrel {

class TrainingPackHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::ParentInfoModeldataLite *client READ client CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TrainingPackModeldata *pack READ pack CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *options READ options CONSTANT FINAL)

public:
    explicit TrainingPackHelper(QObject *parent = nullptr);

    ParentInfoModeldataLite *client() const { return m_client; }
    TrainingPackModeldata *pack() const { return m_pack; }
    ObjectListModelBase *options() const { return m_options; }
    const ObjectListModel<ParentTrainingPackOptionModeldata> &optionList() const { return *m_options; }

    // Both copy every column into the helper's own object, which stays the same object.
    Q_INVOKABLE void selectClient(Ombrel::ParentInfoModeldataLite *client);
    Q_INVOKABLE void selectPack(Ombrel::TrainingPackModeldata *pack);
    // A new option, unchanged from what it was given: no title or no positive coef adds nothing.
    Q_INVOKABLE void addOption(QString title, double price, double coef);
    Q_INVOKABLE void delOption(Ombrel::ParentTrainingPackOptionModeldata *option);

private:
    ParentInfoModeldataLite *const m_client;
    TrainingPackModeldata *const m_pack;
    ObjectListModel<ParentTrainingPackOptionModeldata> *const m_options;
};

} // namespace Ombrel
