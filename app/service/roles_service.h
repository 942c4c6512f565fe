#pragma once

// The roles (/group/) and the permission catalogue. Answers come back as
// sent; the caller judges status and body.

#include "service/api_service.h"
#include "service/record_service.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/object.hpp>

class RolesService : public RecordService {
public:
    RolesService();

    using Query = QList<QPair<QString, QString>>; // in the order sent

    // The list's address: its path's own parameters, then `query` in order.
    static QString listUrl(const Query& query);
    QCoro::Task<ApiResponse> getAllPermissions() const;
};
