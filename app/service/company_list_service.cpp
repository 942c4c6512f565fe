#include "service/company_list_service.h"

#include "models/record_bytes.h"
#include "service/answer_read.h"
#include "service/api_path.h"

QCoro::Task<Result<CompanyListDetail>> CompanyListService::fetchCompanyListById(qint64 id) const
{
    constexpr const char* kLog = "Error in fetchCompanyListById:";
    if (!isValidServerId(id))
        co_return answer_read::failure<CompanyListDetail>(kLog, QStringLiteral("Invalid list id"));
    co_return co_await answer_read::get<CompanyListDetail>(m_api, ApiPath::getCompanyListById(id),
        &readParsedRecord<CompanyListDetail>, QStringLiteral("Failed to load company list"), kLog);
}
