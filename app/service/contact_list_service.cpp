/*
 * Builds the address of a page of saved lists and fetches either that page or one list by id. Both
 * fetches hand answer_read a record parser, a failure text and a log prefix, and use m_api through
 * this, so the service has to outlive the task.
 */
#include "service/contact_list_service.h"

#include "models/record_bytes.h"
#include "service/answer_read.h"
#include "service/api_path.h"
#include "utils/query_encoder.h"

QString ContactListService::contactListsUrl(int page, const QString& search)
{
    // The minus sign in the ordering asks for descending order, newest lists first.
    return query::ListUrl(ApiPath::getContactLists())
        .page(page)
        .pageSize(20)
        .search(search)
        .param(QStringLiteral("ordering"), QStringLiteral("-created_on"))
        .toString();
}

QCoro::Task<Result<ContactListResponse>> ContactListService::fetchContactLists(int page, QString search) const
{
    co_return co_await answer_read::get<ContactListResponse>(m_api, contactListsUrl(page, search),
        &readParsedRecord<ContactListResponse>, QStringLiteral("Failed to load contact lists"),
        "Error in fetchContactLists:");
}

QCoro::Task<Result<ContactListDetail>> ContactListService::fetchContactListById(qint64 id) const
{
    co_return co_await answer_read::getSavedList<ContactListDetail>(m_api, id, &ApiPath::getContactListById,
        &readParsedRecord<ContactListDetail>, QStringLiteral("Failed to load contact list"),
        "Error in fetchContactListById:");
}
