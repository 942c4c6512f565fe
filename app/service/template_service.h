#pragma once

// The message template endpoints (/templates/). Answers come back raw:
// status checks and decoding are the caller's. Every call carries the
// bearer token and goes through the refresh-and-retry of ApiService.
// No state beyond its ApiService: create one wherever needed.

#include "service/api_service.h"
#include "service/record_service.h"
#include "utils/query_encoder.h"

class TemplateService : public RecordService {
public:
    TemplateService();

    // The list address for `query` (page, page_size, ordering, search,
    // template_type, as the caller needs), in its order.
    static QString listUrl(const query::Pairs& query);
};
