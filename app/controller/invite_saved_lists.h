#pragma once

// The saved lists the send-invite page offers, of one kind: newest first,
// every list (not a page), the search always sent (empty too).

#include "models/invites/invite_saved_list.h"
#include "service/service_result.h"

#include <QCoroTask>

namespace invite_lists {

QString url(const QString& sourceModel, const QString& search);
// The lists, or "Server error (<status>)" / the reason of a failure.
QCoro::Task<Result<QList<InviteSavedList>>> load(QString sourceModel, QString search);

} // namespace invite_lists
