#pragma once

// The calls a record resource shares (roles, team members, templates,
// campaigns): a page of the list at the resource's list address, one record
// read, replaced or deleted at the address its id names (`record_calls`),
// and a new one posted to the resource's create address. An id that names
// no record is answered "Invalid … id", unsent. Each call answers with its
// verdict; `fallback` is the text of a refusal without a reason.

#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/record_calls.h"
#include "utils/query_encoder.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

class RecordService {
public:
    // GET of the list with these query parameters, in their order.
    QCoro::Task<EndpointReply> list(query::Pairs query, QString fallback = {}) const;
    QCoro::Task<EndpointReply> details(qint64 id, QString fallback = {}) const;
    QCoro::Task<EndpointReply> create(boost::json::object body, QString fallback = {}) const;
    // PUT; saved when answered 200 or 201.
    QCoro::Task<EndpointReply> update(qint64 id, boost::json::object body, QString fallback = {}) const;
    // 200 or 204 on success.
    QCoro::Task<EndpointReply> remove(qint64 id, QString fallback = {}) const;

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
    // Its verdict.
    EndpointReply unsentReply() const;
    // The list at `path`: its own parameters, then `query` in order.
    static QString listAddress(QString path, const query::Pairs& query);

    ApiService m_api;

private:
    Resource m_resource;
};
