#pragma once
// A calendar of a user's own on Google Calendar into which the establishment's agenda is
// synchronised: which kinds of events it shows and, for each kind, whose assignments it keeps.
// The calendar's identifier there (feed_gapi_uid) and the synchronisation mark (feed_dirty) stay
// on the server: they are never loaded or written.

#include "data/objects/modeldata.h"

namespace Ombrel {

class AgendaFeedModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AgendaFeedModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(feedId)
    OMBREL_MODELDATA_COLUMN(AgendaFeedGuidWrapper, feedId, agenda_feeds, feed_id)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, feedOwner, agenda_feeds, feed_owner)
    OMBREL_MODELDATA_COLUMN(StringWrapper, feedTitle, agenda_feeds, feed_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, feedShowHotel, agenda_feeds, feed_show_hotel)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, feedShowSitter, agenda_feeds, feed_show_sitter)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, feedShowTrainer, agenda_feeds, feed_show_trainer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, feedShowCustom, agenda_feeds, feed_show_custom)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, feedAssigneeHotel, agenda_feeds, feed_assignee_hotel)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, feedAssigneeSitter, agenda_feeds, feed_assignee_sitter)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, feedAssigneeTrainer, agenda_feeds, feed_assignee_trainer)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, feedAssigneeCustom, agenda_feeds, feed_assignee_custom)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, feedRemoval, agenda_feeds, feed_removal)
    // What the feed lists filter (owner, removal) and sort by (title).
    OMBREL_MODELDATA_CHANGED_BY(&feedTitle, &feedOwner, &feedRemoval)
};

class AgendaFeedModeldataListWrapper : public ListModelWrapper<AgendaFeedModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AgendaFeedModeldataListWrapper, AgendaFeedModeldata)
};

} // namespace Ombrel
