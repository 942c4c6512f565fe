/*
 * Each function checks the id before it calls `path(id)`, so an invalid id sends nothing and hands
 * the caller's `unsent` answer back unchanged. A valid id leads to one request through a temporary
 * `ApiService`, which lives until the awaited expression ends.
 */
#include "service/record_calls.h"

namespace record_calls {

QCoro::Task<ApiResponse> get(PathOf path, qint64 id, ApiResponse unsent)
{
    if (!isValidServerId(id))
        co_return unsent;
    co_return co_await ApiService().getRequest(path(id), true);
}

QCoro::Task<ApiResponse> put(PathOf path, qint64 id, boost::json::object body, ApiResponse unsent)
{
    if (!isValidServerId(id))
        co_return unsent;
    co_return co_await ApiService().putRequest(std::move(body), path(id));
}

QCoro::Task<ApiResponse> patch(PathOf path, qint64 id, boost::json::object body, ApiResponse unsent)
{
    if (!isValidServerId(id))
        co_return unsent;
    co_return co_await ApiService().patchRequest(std::move(body), path(id));
}

QCoro::Task<ApiResponse> remove(PathOf path, qint64 id, ApiResponse unsent)
{
    if (!isValidServerId(id))
        co_return unsent;
    co_return co_await ApiService().deleteRequest(path(id));
}

} // namespace record_calls
