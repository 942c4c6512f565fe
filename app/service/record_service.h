#pragma once

// The calls a record resource shares (roles, team members, templates,
// campaigns): a page of the list at the resource's list address, one record
// read, replaced or deleted at the address its id names (`record_calls`),
// and a new one posted to the resource's create address. An id that names
// no record is answered "Invalid … id", unsent. Answers come back as sent;
// the caller judges status and body.

#include "service/api_service.h"
#include "service/record_calls.h"
#include "utils/query_encoder.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

class RecordService {
public:
    // GET of the list with these query parameters, in their order.
    QCoro::Task<ApiResponse> list(query::Pairs query) const;
    QCoro::Task<ApiResponse> details(qint64 id) const;
    QCoro::Task<ApiResponse> create(boost::json::object body) const;
    QCoro::Task<ApiResponse> update(qint64 id, boost::json::object body) const;
    // 200 or 204 on success.
    QCoro::Task<ApiResponse> remove(qint64 id) const;

protected:
    struct Resource {
        record_calls::PathOf record; // one record's address
        QString (*create)(); // the address a new record is posted to
        QString (*listUrl)(const query::Pairs&); // the list's address for a query
        const char* invalidId; // "Invalid role id"
    };
    explicit RecordService(Resource resource)
        : m_resource(resource)
    {
    }
    // The answer of a call on an id that names no record.
    ApiResponse invalidId() const;
    // The list at `path`: its own parameters, then `query` in order.
    static QString listAddress(QString path, const query::Pairs& query);

    ApiService m_api;

private:
    Resource m_resource;
};
