#pragma once

// The partner endpoints: the list (the getter's `user_group=Partner`, then
// the query in its order, form-encoded), one partner, create, update,
// delete, add to a saved list, move to the teams, assign to business
// records, the leads assigned to a partner with their unassign, and the
// saved partner lists. Each call is judged here; callers ask `ok()`.

#include "service/endpoint.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

class PartnersService {
public:
    using Query = QList<QPair<QString, QString>>; // in the order sent

    static QString listUrl(const Query& query);
    // GET /lists/ of the saved partner lists, newest first; no page size
    // when `pageSize` is 0.
    static QString partnerListsUrl(int page, int pageSize, const QString& search);
    static QString assignedLeadsUrl(qint64 partnerId);

    static QCoro::Task<EndpointReply> list(Query query);
    static QCoro::Task<EndpointReply> details(qint64 id);
    static QCoro::Task<EndpointReply> create(json::Object body);
    static QCoro::Task<EndpointReply> update(qint64 id, json::Object body);
    static QCoro::Task<EndpointReply> remove(qint64 id);
    static QCoro::Task<EndpointReply> addToList(qint64 listId, QList<qint64> ids);
    static QCoro::Task<EndpointReply> moveToTeams(QList<qint64> ids);
    static QCoro::Task<EndpointReply> bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> partnerIds);
    // DELETE with the JSON body {lead_id, partner_id}.
    static QCoro::Task<EndpointReply> unassignLead(qint64 leadId, qint64 partnerId);
    static QCoro::Task<EndpointReply> partnerLists(int page, QString search);
    static QCoro::Task<EndpointReply> removeList(qint64 listId);
    static QCoro::Task<EndpointReply> listDetail(qint64 listId);
};
