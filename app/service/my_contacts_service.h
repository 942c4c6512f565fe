#pragma once

// The signed-in user's own contacts: one page of /contacts/ with the list's
// search and filter suffix.

#include "models/contact/contact_model.h"
#include "service/api_service.h"
#include "service/service_result.h"

#include <QCoroTask>

class MyContactsService {
public:
    QCoro::Task<Result<ContactModel>> fetchMyContacts(
        QString filterParams, int page, int pageSize, QString search) const;

    // page, page_size, the encoded search when not empty,
    // "&ordering=-createdAt&all=false&is_master=true", then the filter suffix.
    static QString myContactsUrl(const QString& filterParams, int page, int pageSize, const QString& search);

private:
    ApiService m_api;
};
