/*
 * Declares login accounts for two kinds of staff, users and agents, each as a Lite row keyed by
 * guid and a Full class that derives from it and adds the password column and the rights.
 * UserModeldataLite holds identity, the hidden and disabled flags, the per-module and tour and
 * course flags, manageSessions and a palette; of these, manageSessions and palette are the ones
 * left out of its OMBREL_MODELDATA_CHANGED_BY list. UserModeldataFull adds the manage and access
 * rights, one notification duration per module and two API token columns. Agents have only key and
 * e-mail in the row. The two list wrappers hold Lite rows, so lists never carry password or token
 * columns.
 */
#pragma once
// Login accounts: the establishment's staff (users) and the service's own operating staff
// (agents), each as a list row and a complete account. Passwords stay in their secret columns and
// are never part of a display text.

#include "data/objects/modeldata.h"

namespace Ombrel {

// The establishment a user works for (user_hotel) is no column of the account: it is never
// loaded or written.
class UserModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(UserModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, guid, users, user_guid)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, email, users, user_identifier)
    OMBREL_MODELDATA_COLUMN(StringWrapper, firstname, users, user_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lastname, users, user_lastname)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, hidden, users, user_hidden)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, disabled, users, user_disabled)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usingModuleHotel, users, user_using_module_hotel)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usingModuleShop, users, user_using_module_shop)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usingModuleSitter, users, user_using_module_sitter)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usingModuleTrainer, users, user_using_module_trainer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, assignTour, users, user_assign_tour)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, performTour, users, user_perform_tour)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, animateCourse, users, user_animate_course)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageSessions, users, user_manage_sessions)
    OMBREL_MODELDATA_COLUMN(PaletteWrapper, palette, users, user_palette)
    // What the user lists filter, search and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&guid, &email, &firstname, &lastname, &hidden, &disabled, &usingModuleHotel,
                                &usingModuleShop, &usingModuleSitter, &usingModuleTrainer, &performTour, &assignTour,
                                &animateCourse)

public:
    // "Jean Dupont\n(a@b.fr) INCOGNITO - désactivé": the name line (left out when empty), then
    // the e-mail in parentheses and the hidden and disabled marks.
    QString getGenericDisplay() const override;
};

// Two names differ from their columns: manageOptions is the right over the hotel's services
// (user_manage_services), manageServices the one over the sitter's (user_manage_sitter_services).
class UserModeldataFull : public UserModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(UserModeldataFull, UserModeldataLite)
    OMBREL_MODELDATA_COLUMN(SecretWrapper, password, users, user_password)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, managePermissions, users, user_manage_permissions)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, managePromotions, users, user_manage_promotions)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageClients, users, user_manage_clients)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, managePets, users, user_manage_pets)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageResa, users, user_manage_resa)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageOptions, users, user_manage_services)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageRooms, users, user_manage_rooms)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, managePrices, users, user_manage_prices)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageInfo, users, user_manage_info)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageStocks, users, user_manage_stocks)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageSms, users, user_manage_sms)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, accessStats, users, user_access_stats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, accessCompta, users, user_access_compta)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageServices, users, user_manage_sitter_services)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageContracts, users, user_manage_contracts)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageCourseOffer, users, user_manage_course_offer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageSubscriptions, users, user_manage_subscriptions)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manageODocs, users, user_manage_odocs)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPrefHotel, users, user_notif_pref_hotel)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPrefShop, users, user_notif_pref_shop)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPrefSitter, users, user_notif_pref_sitter)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPrefTrainer, users, user_notif_pref_trainer)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPrefGroomer, users, user_notif_pref_groomer)
    OMBREL_MODELDATA_COLUMN(ApiTokenWrapper, gcalAccessToken, users, user_gapi_access_token)
    OMBREL_MODELDATA_COLUMN(ApiTokenWrapper, gcalRefreshToken, users, user_gapi_refresh_token)
};

// The agent row reads both its members from the agents table and, unlike the user row, passes
// nothing to OMBREL_MODELDATA_CHANGED_BY. Its display text is the e-mail unchanged, with no name
// or marks, so an agent whose e-mail is empty displays as an empty string.
class AgentModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AgentModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(AgentGuidWrapper, guid, agents, agent_guid)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, email, agents, agent_email)

public:
    // The login e-mail as loaded.
    QString getGenericDisplay() const override;
};

// Adds the password in a SecretWrapper, as the full user does, and eleven capability flags, each a
// BooleanWrapper over an agent_can_ column. Being a subclass of the row, it keeps the row's key,
// e-mail and display text. Member and column names do not always match word for word:
// canUseAppDeployer reads agent_can_use_deployer.
class AgentModeldataFull : public AgentModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(AgentModeldataFull, AgentModeldataLite)
    OMBREL_MODELDATA_COLUMN(SecretWrapper, password, agents, agent_password)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canManageAgentsTeam, agents, agent_can_manage_agents_team)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canRegisterService, agents, agent_can_register_service)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canViewTechStats, agents, agent_can_view_tech_stats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canResetTechStats, agents, agent_can_reset_tech_stats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canReadServiceDb, agents, agent_can_read_service_db)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canWriteServiceDb, agents, agent_can_write_service_db)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canReadMyOmbrelDb, agents, agent_can_read_myombrel_db)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canWriteMyOmbrelDb, agents, agent_can_write_myombrel_db)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canUseAppDeployer, agents, agent_can_use_deployer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canListMangopayJobs, agents, agent_can_list_mpay_jobs)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canListSessions, agents, agent_can_list_sessions)
};

// Holds AgentModeldataLite rows, so an agent list has only key and e-mail and never the password
// or capability flags.
class AgentModeldataLiteListWrapper : public ListModelWrapper<AgentModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AgentModeldataLiteListWrapper, AgentModeldataLite)
};

// Holds UserModeldataLite rows: the list gets the module and tour flags the row declares, while
// the password, rights, notification durations and tokens of the full account stay out of it.
class UserModeldataLiteListWrapper : public ListModelWrapper<UserModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(UserModeldataLiteListWrapper, UserModeldataLite)
};

} // namespace Ombrel
