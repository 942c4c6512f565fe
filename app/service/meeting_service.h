#pragma once

// The meeting endpoints: meetings, free slots, event types and working
// hours. Each call answers with its verdict; decoding the body is the
// caller's. Ids that cannot name a record are never put into a path.

#include "service/api_service.h"
#include "service/endpoint.h"

class MeetingService {
public:
    // page, page_size=20 and, when not empty, search.
    static QString listUrl(int page, const QString& search);
    static QString slotsUrl(const QString& day, const QString& zone);

    QCoro::Task<EndpointReply> create(boost::json::object body) const;
    QCoro::Task<EndpointReply> update(qint64 id, boost::json::object body) const;
    // DELETE with {"id__in": ids}; the server removes every id or none.
    QCoro::Task<EndpointReply> bulkDelete(QList<qint64> ids) const;
    QCoro::Task<EndpointReply> slots(QString day, QString zone) const;

    QCoro::Task<EndpointReply> eventTypes() const;
    QCoro::Task<EndpointReply> createEventType(boost::json::object body) const;
    QCoro::Task<EndpointReply> updateEventType(qint64 id, boost::json::object body) const;
    QCoro::Task<EndpointReply> deleteEventType(qint64 id) const;

    QCoro::Task<EndpointReply> workingHours() const;
    QCoro::Task<EndpointReply> updateWorkingHours(qint64 id, boost::json::object body) const;

private:
    ApiService m_api;
};
