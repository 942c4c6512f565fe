#pragma once

// The saved-list calls the business and partner services share: add
// records of a source model to a saved list, delete a list, and read one
// list with its members. An id that is no server id is refused unsent.

#include "service/endpoint.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace member_lists {

// The records `ids` (of `sourceModel`, "lead.Partners") into list `listId`.
QCoro::Task<EndpointReply> add(QString url, qint64 listId, QList<qint64> ids, const char* sourceModel, QString failure);
// DELETE of list `listId` at `url`.
QCoro::Task<EndpointReply> remove(QString url, qint64 listId);
// GET of list `listId` at `url`.
QCoro::Task<EndpointReply> detail(QString url, qint64 listId, QString failure);

} // namespace member_lists
