#pragma once

// The calls the business and partner services share: add records of a
// source model to a saved list, delete a list, read one list with its
// members, and read, replace or delete one record. An id that is no server
// id is refused unsent.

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

// The calls on one member record (a business record, a partner) at `url`;
// an id that is no server id is answered `invalid`, unsent.
namespace member_records {

// GET of record `id`.
QCoro::Task<EndpointReply> details(QString url, qint64 id, EndpointReply invalid, QString failure);
// PUT of record `id`, a success when the status is one of `codes`.
QCoro::Task<EndpointReply> replace(
    QString url, qint64 id, json::Object body, EndpointReply invalid, QString failure, QList<int> codes = { 200 });
// DELETE of record `id`.
QCoro::Task<EndpointReply> remove(QString url, qint64 id, EndpointReply invalid, QString failure);

} // namespace member_records
