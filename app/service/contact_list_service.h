#pragma once

// Saved lists (/lists/): one page of lists, and one list with its members.
// Failures come back as the error text the controllers show.

#include "models/contact/contact_list_detail.h"
#include "models/contact/contact_list_response.h"
#include "service/api_service.h"
#include "service/service_result.h"

#include <QCoroTask>

class ContactListService {
public:
    // page, page_size=20, the encoded search when not empty, ordering=-created_on.
    QCoro::Task<Result<ContactListResponse>> fetchContactLists(int page, QString search) const;
    QCoro::Task<Result<ContactListDetail>> fetchContactListById(qint64 id) const;

    static QString contactListsUrl(int page, const QString& search);

private:
    ApiService m_api;
};
