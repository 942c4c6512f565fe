/*
 * Wraps the single file in a list for ApiService, awaits the answer and has endpoint::judgeAny2xx
 * form the verdict.
 */
#include "service/bulk_import_service.h"

namespace bulk_import_calls {

QCoro::Task<EndpointReply> upload(MultipartFields fields, MultipartFile file, QString url)
{
    const ApiResponse r
        = co_await ApiService().multipartRequest(std::move(fields), { std::move(file) }, std::move(url));
    co_return endpoint::judgeAny2xx(r, {});
}

} // namespace bulk_import_calls
