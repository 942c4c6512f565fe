#pragma once

// The team members of the partners resource: list, one member, create,
// update, delete (the record calls, answered as sent), and the moves of
// members: to the partners, onto business records, off a lead (answered
// with their verdict).

#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/record_service.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/object.hpp>

class TeamsService : public RecordService {
public:
    TeamsService();

    using Query = QList<QPair<QString, QString>>; // in the order sent

    // The list's address: its path's own parameters, then `query` in order.
    static QString listUrl(const Query& query);
    QCoro::Task<EndpointReply> moveToPartners(QList<qint64> ids) const;
    QCoro::Task<EndpointReply> bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const;
    // DELETE with {"lead_id", "partner_id"}.
    QCoro::Task<EndpointReply> unassignLead(qint64 leadId, qint64 memberId) const;
};
