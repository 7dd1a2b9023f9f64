#pragma once
// The assignees shown beside the agenda for one day, each with its colour and one counter per
// module, built from the server's per-day dictionary of event counts:
//     { "yyyy-MM-dd": { "<user guid>" | "any" | "": { "HOTEL": 2, "SITTER": 1, ... } } }
// The list is rebuilt from scratch, synchronously, on every change of what it depends on.

#include "data/objects/clients/usermodeldata.h"
#include "planning/agendaassignees.h"
#include "planning/planningproperties.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace Ombrel {

class AgendaHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::UserModeldataLiteListWrapper *allUsers READ allUsers WRITE set_allUsers NOTIFY allUsersChanged FINAL)
    Q_PROPERTY(ObjectListModelBase *assigneesList READ assigneesList CONSTANT FINAL)
    OMBREL_DATE_TEXT_PROPERTY(date)
    OMBREL_BARE_NOTIFY_PROPERTY(QJsonArray, excludedModuleIds)
    OMBREL_BARE_NOTIFY_PROPERTY(QJsonArray, excludedAssigneeGuids)
    OMBREL_BARE_NOTIFY_PROPERTY(QJsonObject, countersDict)
    OMBREL_BARE_NOTIFY_PROPERTY(QString, loggedUserGuid)
    OMBREL_BARE_NOTIFY_PROPERTY(bool, loggedUserUsingHotel, false)
    OMBREL_BARE_NOTIFY_PROPERTY(bool, loggedUserUsingShop, false)
    OMBREL_BARE_NOTIFY_PROPERTY(bool, loggedUserUsingSitter, false)
    OMBREL_BARE_NOTIFY_PROPERTY(bool, loggedUserUsingTrainer, false)

public:
    explicit AgendaHelper(QObject *parent = nullptr);

    // Held by a guarded pointer: a list destroyed elsewhere reads as no list.
    UserModeldataLiteListWrapper *allUsers() const { return m_allUsers.data(); }
    ObjectListModelBase *assigneesList() { return &m_assignees; }
    const ObjectListModel<AgendaAssigneeModeldata> &assignees() const { return m_assignees; }

    // Colours of the two keys that name no user.
    static constexpr int NobodyPalette = 0x989898; // AgendaPalette::COLOR_00
    static constexpr int AnyonePalette = 0xFD5E0F; // AgendaPalette::COLOR_12

public Q_SLOTS:
    bool set_allUsers(Ombrel::UserModeldataLiteListWrapper *allUsers);

Q_SIGNALS:
    void allUsersChanged(Ombrel::UserModeldataLiteListWrapper *allUsers);

private:
    void refresh();
    int paletteOf(const QString &key, UserModeldataLiteListWrapper *users) const;

    QPointer<UserModeldataLiteListWrapper> m_allUsers;
    QMetaObject::Connection m_usersConnection;
    ObjectListModel<AgendaAssigneeModeldata> m_assignees{this};
};

} // namespace Ombrel
