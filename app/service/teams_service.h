#pragma once

// The team members of the partners resource: list, one member, create,
// update, delete, move to the partners, assign to business records. Answers
// come back as sent; the caller judges status and body.

#include "service/api_service.h"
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
    QCoro::Task<ApiResponse> moveToPartners(QList<qint64> ids) const;
    QCoro::Task<ApiResponse> bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const;
};
