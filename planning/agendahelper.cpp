/*
 * Builds the assignee rows for one day. Every change of a property calls refresh, and so does any
 * change of the user list. refresh reads the day's entry from the counters dictionary and leaves
 * out excluded assignees. It also leaves out modules that the logged user's module usage does not
 * allow, and excluded modules. It then replaces the whole list. paletteOf picks the colour of each
 * row from the user list.
 */
#include "planning/agendahelper.h"

#include "data/fields/enumhelper.h"
#include "planning/moduleusage.h"
#include "planning/planningenums.h"

namespace Ombrel {

AgendaHelper::AgendaHelper(QObject *parent)
    : QObject(parent)
{
    for (auto changed : {&AgendaHelper::loggedUserGuidChanged, &AgendaHelper::loggedUserUsingHotelChanged,
                         &AgendaHelper::loggedUserUsingShopChanged, &AgendaHelper::loggedUserUsingSitterChanged,
                         &AgendaHelper::loggedUserUsingTrainerChanged, &AgendaHelper::dateChanged,
                         &AgendaHelper::countersDictChanged, &AgendaHelper::excludedAssigneeGuidsChanged,
                         &AgendaHelper::excludedModuleIdsChanged})
        connect(this, changed, this, &AgendaHelper::refresh);
}

bool AgendaHelper::set_allUsers(UserModeldataLiteListWrapper *allUsers)
{
    if (m_allUsers.data() == allUsers)
        return false;
    // Only the list shown is listened to.
    disconnect(m_usersConnection);
    m_allUsers = allUsers;
    if (allUsers)
        m_usersConnection = connect(allUsers->model(), &ObjectListModelBase::changed, this, &AgendaHelper::refresh);
    emit allUsersChanged(allUsers);
    // A new list takes effect at once, not on a later turn.
    refresh();
    return true;
}

int AgendaHelper::paletteOf(const QString &key, UserModeldataLiteListWrapper *users) const
{
    // The two keys that name no user, "" and "any", never look in the user list.
    if (key.isEmpty())
        return NobodyPalette;
    if (key == QLatin1String("any"))
        return AnyonePalette;
    // refresh only calls this with a non-null list. An unknown guid gives UNDEFINED, while a known
    // user whose palette is UNDEFINED gets NobodyPalette.
    const auto *user = qobject_cast<const UserModeldataLite *>(users->model()->find(key));
    if (!user)
        return AgendaPalette::UNDEFINED;
    const int palette = user->palette.oldValue();
    return palette == AgendaPalette::UNDEFINED ? NobodyPalette : palette;
}

void AgendaHelper::refresh()
{
    QVector<AgendaAssigneeModeldata *> result;
    UserModeldataLiteListWrapper *users = m_allUsers.data();
    // If there is no date, no user list or an empty dictionary, the list is cleared.
    if (m_date.isValid() && users && !m_countersDict.isEmpty()) {
        const ModuleUsage usage{m_loggedUserUsingHotel, m_loggedUserUsingShop, m_loggedUserUsingSitter,
                                m_loggedUserUsingTrainer};
        // A day missing from the dictionary reads as an empty object, so the rows come out empty.
        const QJsonObject day = m_countersDict.value(formatStorageDate(m_date)).toObject();
        for (auto assignee = day.constBegin(); assignee != day.constEnd(); ++assignee) {
            const QString key = assignee.key();
            if (m_excludedAssigneeGuids.contains(QJsonValue(key)))
                continue;
            QVector<AgendaCounterModeldata *> counters;
            const QJsonObject perModule = assignee.value().toObject();
            for (auto counter = perModule.constBegin(); counter != perModule.constEnd(); ++counter) {
                const int module = EnumHelper<Module>::fromString(counter.key());
                if (!usage.allows(module) || m_excludedModuleIds.contains(QJsonValue(module)))
                    continue;
                // A count that is not an integer becomes 0.
                counters.append(new AgendaCounterModeldata(module, counter.value().toInt(0)));
            }
            // An assignee that has no counter left after the filters gets no row.
            if (counters.isEmpty())
                continue;
            auto *row = new AgendaAssigneeModeldata(key, paletteOf(key, users));
            row->counters().setItems(counters);
            result.append(row);
        }
    }
    // This runs even when result is empty, which is how the old rows are removed.
    m_assignees.setItems(result);
}

} // namespace Ombrel
