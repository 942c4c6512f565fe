#pragma once

// The meeting endpoints: meetings, free slots, event types and working
// hours. Answers come back raw; status checks and decoding are the caller's. Ids that cannot name a record are never
// put into a path.

#include "service/api_service.h"

class MeetingService {
public:
    // page, page_size=20 and, when not empty, search.
    static QString listUrl(int page, const QString& search);
    static QString slotsUrl(const QString& day, const QString& zone);

    QCoro::Task<ApiResponse> list(int page, QString search) const;
    QCoro::Task<ApiResponse> create(boost::json::object body) const;
    QCoro::Task<ApiResponse> update(qint64 id, boost::json::object body) const;
    // DELETE with {"id__in": ids}.
    QCoro::Task<ApiResponse> bulkDelete(QList<qint64> ids) const;
    QCoro::Task<ApiResponse> slots(QString day, QString zone) const;

    QCoro::Task<ApiResponse> eventTypes() const;
    QCoro::Task<ApiResponse> createEventType(boost::json::object body) const;
    QCoro::Task<ApiResponse> updateEventType(qint64 id, boost::json::object body) const;
    QCoro::Task<ApiResponse> deleteEventType(qint64 id) const;

    QCoro::Task<ApiResponse> workingHours() const;
    QCoro::Task<ApiResponse> updateWorkingHours(qint64 id, boost::json::object body) const;

private:
    ApiService m_api;
};
