/*
 * Fetches one saved list by handing answer_read::getSavedList the address builder, the record
 * parser, the failure text and the log prefix.
 */
#include "service/company_list_service.h"

#include "models/record_bytes.h"
#include "service/answer_read.h"
#include "service/api_path.h"

QCoro::Task<Result<CompanyListDetail>> CompanyListService::fetchCompanyListById(qint64 id) const
{
    co_return co_await answer_read::getSavedList<CompanyListDetail>(m_api, id, &ApiPath::getCompanyListById,
        &readParsedRecord<CompanyListDetail>, QStringLiteral("Failed to load company list"),
        "Error in fetchCompanyListById:");
}
