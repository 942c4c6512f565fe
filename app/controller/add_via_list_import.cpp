#include "controller/add_via_list_import.h"

#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "service/contact_list_service.h"
#include "utils/json.h"

namespace add_via_list {

QCoro::Task<ListContacts> loadListContacts(qint64 listId)
{
    const auto result = co_await ContactListService().fetchContactListById(listId);
    ListContacts out;
    if (!result.ok())
        co_return out;
    out.loaded = true;
    for (const ListRecord& record : result.value->listRecords) {
        if (!record.recordData)
            continue;
        const RecordData& d = *record.recordData;
        out.contacts.append(QVariantMap {
            { QStringLiteral("name"), d.name.value_or(QString()) },
            { QStringLiteral("email"), d.email.value_or(QString()) },
            { QStringLiteral("title"), d.title.value_or(QString()) },
            { QStringLiteral("company_name"), QString() },
            { QStringLiteral("website"), QString() },
        });
    }
    co_return out;
}

QCoro::Task<AgentImport> importIntoAgent(QPointer<VendaroV2Controller> agent, QList<QVariantMap> contacts)
{
    AgentImport out;
    if (!agent)
        co_return out;
    QList<json::Object> bodies = VendaroV2Controller::contactBodies(contacts);
    const std::optional<json::Object> reply = co_await agent->importContacts(std::move(bodies));
    if (!reply)
        co_return out;
    const json::Value* errors = reply->if_contains("errors");
    if (errors && !(errors->is_null() || (errors->is_array() && errors->as_array().empty())))
        co_return out;
    out.ok = true;
    out.imported = contacts.size();
    if (const json::Value* people = reply->if_contains("people"); people && people->is_int64())
        out.imported = qsizetype(people->as_int64());
    co_return out;
}

} // namespace add_via_list
