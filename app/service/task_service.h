#pragma once

// The task endpoints: the list, the three option lists, the task tags and
// the writes of one task. Answers come back raw; status checks and decoding
// are the caller's. Ids that cannot name a record are never put into a path.

#include "service/api_service.h"

class TaskService {
public:
    QCoro::Task<ApiResponse> get(QString url) const;
    // POST /tasks/.
    QCoro::Task<ApiResponse> create(boost::json::object body) const;
    // PUT /tasks/{id}/ with the whole task.
    QCoro::Task<ApiResponse> update(qint64 id, boost::json::object body) const;
    // PATCH /tasks/{id}/ with the changed fields only.
    QCoro::Task<ApiResponse> updateDropdown(qint64 id, boost::json::object body) const;
    QCoro::Task<ApiResponse> remove(qint64 id) const;

    static QString taskTagsUrl();

private:
    ApiService m_api;
};
