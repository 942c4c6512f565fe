/*
 * Turns a body of saved lists into page values and supplies the fixed table of list kinds with
 * their count wording. The page reader hands each object row to the list reader, which takes both
 * numbers through one tolerant helper. Only a body that does not parse as an object fails; odd
 * fields and rows fall back or drop out.
 */
#include "models/invites/invite_saved_list.h"

namespace {

// Text is trimmed and must be a whole number: " 42 " gives 42, while "4.5" gives 0. A fractional
// JSON number also gives 0, so a caller cannot tell 0 sent from 0 by default.
qint64 savedListNumber(const json::Reader& r, std::string_view key)
{
    const json::Value* v = r.get(key);
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = json::toQString(v->get_string()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

} // namespace

InviteSavedList InviteSavedList::fromJson(const json::Object& object)
{
    const json::Reader r(object);
    InviteSavedList l;
    l.id = savedListNumber(r, "id");
    if (const json::Value* name = r.get("list_name"); name && name->is_string())
        l.name = json::toQString(name->get_string());
    l.recordCount = savedListNumber(r, "record_count");
    return l;
}

std::optional<InviteSavedListPage> InviteSavedListPage::fromBytes(const QByteArray& body, QString* error)
{
    const std::optional<json::Object> object = json::parseObject(body, error);
    if (!object)
        return std::nullopt;
    InviteSavedListPage page;
    const json::Reader r(*object);
    if (const json::Value* results = r.get("results"); results && results->is_array())
        for (const json::Value& row : results->get_array())
            if (row.is_object())
                page.lists.append(InviteSavedList::fromJson(row.get_object()));
    const json::Value* next = r.get("next");
    // A null, missing or empty `next` ends the paging; the text itself is not kept.
    page.hasMore = next && next->is_string() && !next->get_string().empty();
    return page;
}

namespace invite {

const QList<InviteListKind>& listKinds()
{
    static const QList<InviteListKind> kinds {
        { "Contact", "lead.Contact", "contact", "contact", "contacts" },
        { "Lead", "lead.DynamicDataRecord", "lead", "lead", "leads" },
        { "Deal", "lead.DealsAndOpportunity", "deal", "deal", "deals" },
        { "Company", "lead.Company", "company", "company", "companies" },
        { "Partners", "lead.Partners", "partner", "partner", "partners" },
        { "Business", "lead.BusinessRecord", "business", "business", "businesses" },
    };
    return kinds;
}

QString recordCountText(qint64 count, const InviteListKind& kind)
{
    // Only exactly 1 takes the singular, so 0 reads "0 contacts".
    return QString::number(count) + u' ' + (count == 1 ? kind.one : kind.many);
}

} // namespace invite
