#pragma once

// One saved company list with its members (/lists/<id>/).

#include "models/company/company_list.h"
#include "service/api_service.h"
#include "service/service_result.h"

#include <QCoroTask>

class CompanyListService {
public:
    // "Failed to load company list: <status>" for any status but 200; every
    // failure is logged once ("Error in fetchCompanyListById: ...").
    QCoro::Task<Result<CompanyListDetail>> fetchCompanyListById(qint64 id) const;

private:
    ApiService m_api;
};
