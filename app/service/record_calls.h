#pragma once

// The calls on one record at the address its id names (`path(id)`, a getter
// of ApiPath). An id that cannot name a record is never put into a path:
// the call is answered `unsent` instead, as the service words it. Answers
// come back as sent; the caller judges status and body.

#include "service/api_path.h"
#include "service/api_service.h"

#include <QCoroTask>

#include <boost/json/object.hpp>

namespace record_calls {

using PathOf = QString (*)(const PathArg&);

// GET, refreshing the session when it has run out.
QCoro::Task<ApiResponse> get(PathOf path, qint64 id, ApiResponse unsent);
QCoro::Task<ApiResponse> put(PathOf path, qint64 id, boost::json::object body, ApiResponse unsent);
QCoro::Task<ApiResponse> patch(PathOf path, qint64 id, boost::json::object body, ApiResponse unsent);
QCoro::Task<ApiResponse> remove(PathOf path, qint64 id, ApiResponse unsent);

} // namespace record_calls
