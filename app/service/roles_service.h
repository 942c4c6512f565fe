#pragma once

// The roles (/group/) and the permission catalogue. The record calls answer
// as sent; the catalogue answers with its verdict.

#include "service/api_service.h"
#include "service/endpoint.h"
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
    QCoro::Task<EndpointReply> getAllPermissions() const;
};
