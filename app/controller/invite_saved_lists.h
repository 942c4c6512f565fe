#pragma once

// The saved lists the send-invite page offers, of one kind: newest first,
// in the server's pages, the search always sent (empty too).

#include "models/invites/invite_saved_list.h"
#include "service/service_result.h"

#include <QCoroTask>

namespace invite_lists {

QString url(const QString& sourceModel, const QString& search, int page = 1);
// Page `page` of the lists, or the text of its failure.
QCoro::Task<Result<InviteSavedListPage>> load(QString sourceModel, QString search, int page = 1);

} // namespace invite_lists
