#pragma once

// The leads assigned to a member (a team member or a partner) as a record
// list: the server's first page of the records list narrowed to the member
// (no page or page size is sent), the member asked for last winning. A
// refusal reads as `refusal`, a transport failure as its own reason.

#include "controller/list/record_list.h"
#include "models/lead/lead_model.h"
#include "service/partners_service.h"

#include <QCoroTask>

#include <functional>
#include <utility>

namespace assigned_leads {

inline RecordList<Lead>::Config list(std::function<std::optional<qint64>()> member, QString refusal)
{
    RecordList<Lead>::Config c;
    c.url = [member = std::move(member)](
                int, int, const QString&) { return PartnersService::assignedLeadsUrl(member().value_or(0)); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<Lead>> {
        std::optional<AssignedLeadsPage> page = AssignedLeadsPage::fromBytes(body, error);
        if (!page)
            return std::nullopt;
        PagedResponse<Lead> out;
        out.count = page->count;
        out.results = std::move(page->leads);
        return out;
    };
    c.failureText = refusal;
    c.failure = [refusal](const EndpointReply& reply, const QString& readError) {
        if (!readError.isEmpty())
            return readError;
        return reply.unanswered() ? reply.error : refusal;
    };
    return c;
}

// Shows the leads of member `id` in `leads`, `shownFor` the member they are
// of: another member's rows never stand for this one's while they load.
inline QCoro::Task<> show(RecordList<Lead>& leads, std::optional<qint64>& shownFor, qint64 id)
{
    if (shownFor != id)
        leads.reset();
    shownFor = id;
    co_await leads.load();
}

// Takes lead `leadId` out of the rows held, the count with it.
inline void drop(RecordList<Lead>& leads, qint64 leadId)
{
    leads.state.rows.removeIf([leadId](const Lead& l) { return l.id == leadId; });
    leads.state.total = leads.state.rows.peek().size();
}

} // namespace assigned_leads
