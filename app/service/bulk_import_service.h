#pragma once

// The one upload of a bulk import: a multipart POST at the import's address
// with the session's bearer and its refresh step. Any 2xx answer is success.

#include "service/api_service.h"
#include "service/endpoint.h"

#include <QCoroTask>

namespace bulk_import_calls {

QCoro::Task<EndpointReply> upload(MultipartFields fields, MultipartFile file, QString url);

} // namespace bulk_import_calls
