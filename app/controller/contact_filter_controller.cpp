/*
 * Translates one set of filter fields into two outputs: the query suffix for list requests and the
 * chips for the applied filters. A static table describes each filter, and its kind steers three
 * switches that read the query value, build chips or clear the value. Each chip carries its table
 * key and, for list filters, the entry itself, so removing it leads back to the right row and
 * element. The suffix is computed on demand, while the chips are a stored snapshot that needs
 * `calculateAppliedFilters` after an edit.
 */
#include "controller/contact_filter_controller.h"

#include "models/contact/lenient_numbers.h"
#include "utils/query_encoder.h"
#include "utils/text_table.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// The text form of a member, "" when absent or null.
QString memberText(const json::Object& object, std::string_view key)
{
    return lenient::text(json::Reader(object).get(key)).value_or(QString());
}

// The `id` of each entry's `user` map.
QString userIds(const QList<json::Object>& entries)
{
    QStringList ids;
    for (const json::Object& e : entries) {
        const json::Reader user = json::Reader(e).child("user");
        // An entry without a `user` object or id still adds an empty string, so positions are
        // kept: ids 4, none and 7 join to "4,,7".
        ids << (user.isObject() ? lenient::text(user.get("id")).value_or(QString()) : QString());
    }
    return ids.join(u',');
}

QString memberList(const QList<json::Object>& entries, std::string_view key)
{
    QStringList values;
    for (const json::Object& e : entries)
        values << memberText(e, key);
    return values.join(u',');
}

QString tagLabel(const json::Object& tag)
{
    return lenient::firstText(json::Reader(tag), { "tag_name", "name" }).value_or(QString());
}

// Lists are joined into one string before they get here, so encoding covers the separators too:
// ids 3 and 8 under `tags` become `&tags=3%2C8`. `key` is written unencoded, which suits the plain
// literals in the table.
void appendPair(QString& out, const char* key, const QString& value, bool encode = true)
{
    out += u'&' + QLatin1String(key) + u'=' + (encode ? query::encodeComponent(value) : value);
}

// Finds the element by value rather than by index, since a chip holds only a copy of its entry. An
// invalid variant stands for the whole filter and empties the list.
template <class T> void removeEntry(core::RxList<T>& list, const QVariant& value)
{
    if (!value.isValid()) {
        list.clear();
        return;
    }
    // A variant of another type leaves the list unchanged; without this check `value<T>()` could
    // convert it or yield a default-constructed T and match an entry by accident.
    if (value.metaType() != QMetaType::fromType<T>())
        return;
    const T wanted = value.value<T>();
    const auto& items = list.peek();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Stops at the first match, so one of two equal entries stays. Returning at once also
        // avoids using `items` after the list has changed.
        if (items.at(i) == wanted) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

namespace contact_filter_keys {

using Ctl = ContactFilterController;

// The kind decides which member pointer of a `Field` is followed, without a null check: `text` for
// Text and Date, `objects` for Users, Tags, Options and Businesses, `strings` for Strings.
// Assignation and Companies go straight to their own controller members. A new kind needs a branch
// in `paramValue`, `appendChips` and `clearValue`.
enum class Kind {
    Text, // a text field, URI-component encoded
    Date, // a yyyy-MM-dd field, sent as it stands
    Assignation, // the assignation choice
    Users, // {user: {id, name}} entries
    Tags, // {id, tag_name | name} entries
    Options, // {value, label} entries
    Companies,
    Strings, // plain texts (sources, countries)
    Businesses, // {id, business_name | name} entries
};

// One filter: the key its chip and its removal use, the query key, where
// its chips come among the others (-1: it shows none) and what holds it.
struct Field {
    const char* key;
    // May differ from `key`: the `company` filter is sent as `associated_company__id`. Renaming
    // this changes the request, while renaming `key` affects the chips and the callers that remove
    // them.
    const char* param;
    // Values of zero or more are distinct in the table, which keeps the sorted order definite
    // although `std::sort` isn't stable.
    int chipOrder;
    Kind kind;
    TextEditingController Ctl::*text = nullptr;
    core::RxList<json::Object> Ctl::*objects = nullptr;
    core::RxList<QString> Ctl::*strings = nullptr;
};

// In the order of the query suffix.
const Field kFields[] = {
    { "title", "title", 0, Kind::Text, &Ctl::titleController },
    { "assignation_status", "assignation_status", 14, Kind::Assignation },
    { "assigned_to_user", "assigned_to_user", 15, Kind::Users, nullptr, &Ctl::selectedAssignees },
    { "created_by", "created_by", -1, Kind::Users, nullptr, &Ctl::selectedCreatedBy },
    { "updated_by", "updated_by", -1, Kind::Users, nullptr, &Ctl::selectedUpdatedBy },
    { "tags", "tags", 1, Kind::Tags, nullptr, &Ctl::selectedTags },
    { "email", "email", 2, Kind::Text, &Ctl::emailController },
    { "corporate_phone", "corporate_phone", 3, Kind::Text, &Ctl::corporatePhoneController },
    { "seniority", "seniority", 4, Kind::Text, &Ctl::seniorityController },
    { "departments", "departments", 5, Kind::Text, &Ctl::departmentsController },
    { "lead_from", "lead_from", 6, Kind::Text, &Ctl::leadFromController },
    { "call_status", "call_status", 7, Kind::Options, nullptr, &Ctl::selectedCallStatuses },
    { "call_remark", "call_remark", 8, Kind::Options, nullptr, &Ctl::selectedCallRemarks },
    { "company", "associated_company__id", 9, Kind::Companies },
    { "source", "source", 10, Kind::Strings, nullptr, nullptr, &Ctl::selectedSources },
    { "business", "business__id", 11, Kind::Businesses, nullptr, &Ctl::selectedBusinesses },
    { "country", "country__in", 12, Kind::Strings, nullptr, nullptr, &Ctl::selectedCountries },
    { "created_after", "created_on_after", 13, Kind::Date, &Ctl::createdStartController },
    { "created_before", "created_on_before", 16, Kind::Date, &Ctl::createdEndController },
};

// The query value of a filter; nullopt when it is not set.
std::optional<QString> paramValue(const Ctl& c, const Field& f)
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::Date: {
        const QString& t = (c.*f.text).text();
        return t.isEmpty() ? std::nullopt : std::optional(t);
    }
    case Kind::Assignation: {
        const QString& status = c.assignationStatus.peek();
        if (status.isEmpty())
            return std::nullopt;
        return valueFor(status,
            { { u"Assigned Contacts", QStringLiteral("assigned") },
                { u"UnAssigned Contacts", QStringLiteral("unassigned") } },
            status);
    }
    case Kind::Users: {
        const auto& entries = (c.*f.objects).peek();
        // Counts as set once one user is picked, even when no id can be read: a single such entry
        // gives an empty value, and the pair is still appended.
        return entries.isEmpty() ? std::nullopt : std::optional(userIds(entries));
    }
    case Kind::Tags: {
        // Unlike users, tags without an id are left out, so ids 3, none and 8 give "3,8", and a
        // selection with no ids at all sends no parameter.
        QStringList ids;
        for (const json::Object& tag : (c.*f.objects).peek())
            if (const QString id = memberText(tag, "id"); !id.isEmpty())
                ids << id;
        const QString joined = ids.join(u',');
        return joined.isEmpty() ? std::nullopt : std::optional(joined);
    }
    case Kind::Options:
    case Kind::Businesses: {
        const auto& entries = (c.*f.objects).peek();
        if (entries.isEmpty())
            return std::nullopt;
        return memberList(entries, f.kind == Kind::Options ? "value" : "id");
    }
    case Kind::Companies: {
        if (c.selectedCompanies.peek().isEmpty())
            return std::nullopt;
        QStringList ids;
        for (const CompanyInfo& company : c.selectedCompanies.peek())
            ids << QString::number(company.id);
        return ids.join(u',');
    }
    case Kind::Strings: {
        const auto& values = (c.*f.strings).peek();
        return values.isEmpty() ? std::nullopt : std::optional(values.join(u','));
    }
    }
    return std::nullopt;
}

void appendChips(const Ctl& c, const Field& f, QList<AppliedFilter>& out)
{
    // Single-valued filters pass no value, leaving an invalid variant that `clearValue` ignores
    // for them. List filters pass the entry, which `removeEntry` later compares.
    auto add = [&out, &f](const QString& label, QVariant value = {}) {
        out.append(AppliedFilter { QString::fromLatin1(f.key), label, std::move(value) });
    };
    switch (f.kind) {
    case Kind::Text:
    case Kind::Date:
        if (const QString& t = (c.*f.text).text(); !t.isEmpty())
            add(t);
        break;
    case Kind::Assignation:
        if (!c.assignationStatus.peek().isEmpty())
            add(c.assignationStatus.peek());
        break;
    case Kind::Users:
        for (const json::Object& a : (c.*f.objects).peek()) {
            const json::Reader user = json::Reader(a).child("user");
            const auto name = user.isObject() ? lenient::text(user.get("name")) : std::nullopt;
            // The whole entry is stored, not just the name, so two different users both shown as
            // "Unknown" can still be told apart on removal.
            add(name.value_or(QStringLiteral("Unknown")), QVariant::fromValue(a));
        }
        break;
    case Kind::Tags:
        for (const json::Object& tag : (c.*f.objects).peek())
            if (const QString label = tagLabel(tag); !label.isEmpty())
                add(label, QVariant::fromValue(tag));
        break;
    case Kind::Options:
        for (const json::Object& s : (c.*f.objects).peek())
            add(memberText(s, "label"), QVariant::fromValue(s));
        break;
    case Kind::Businesses:
        for (const json::Object& b : (c.*f.objects).peek())
            add(lenient::firstText(json::Reader(b), { "business_name", "name" }).value_or(QStringLiteral("Unknown")),
                QVariant::fromValue(b));
        break;
    case Kind::Companies:
        for (const CompanyInfo& company : c.selectedCompanies.peek())
            add(company.companyName, QVariant::fromValue(company));
        break;
    case Kind::Strings:
        for (const QString& s : (c.*f.strings).peek())
            add(s, s);
        break;
    }
}

void clearValue(Ctl& c, const Field& f, const QVariant& value)
{
    switch (f.kind) {
    case Kind::Text:
    case Kind::Date:
        (c.*f.text).clear();
        break;
    case Kind::Assignation:
        c.assignationStatus = QString();
        break;
    case Kind::Users:
    case Kind::Tags:
    case Kind::Options:
    case Kind::Businesses:
        removeEntry(c.*f.objects, value);
        break;
    case Kind::Companies:
        removeEntry(c.selectedCompanies, value);
        break;
    case Kind::Strings:
        removeEntry(c.*f.strings, value);
        break;
    }
}

} // namespace contact_filter_keys

QString ContactFilterController::generateFilterParams() const
{
    using namespace contact_filter_keys;
    QString out;
    // Unset filters add nothing. With title "ceo" and tags 3 and 8 the result is
    // `&title=ceo&tags=3%2C8`; the first pair starts with `&` too, so the suffix can't open a
    // query string by itself.
    for (const Field& f : kFields)
        if (const auto value = paramValue(*this, f))
            appendPair(out, f.param, *value, f.kind != Kind::Date); // the date row only ever writes yyyy-MM-dd
    return out;
}

void ContactFilterController::calculateAppliedFilters()
{
    using namespace contact_filter_keys;
    // Holds pointers into the constant table, so sorting for display leaves the query order
    // untouched. The two orders differ: `assignation_status` is second in the suffix but comes
    // after `created_after` among the chips.
    QList<const Field*> inChipOrder;
    for (const Field& f : kFields)
        if (f.chipOrder >= 0)
            inChipOrder << &f;
    std::sort(inChipOrder.begin(), inChipOrder.end(),
        [](const Field* a, const Field* b) { return a->chipOrder < b->chipOrder; });
    QList<AppliedFilter> out;
    for (const Field* f : std::as_const(inChipOrder))
        appendChips(*this, *f, out);
    // Always notifies: the chips follow every recomputation.
    appliedFilters.update([&out](QList<AppliedFilter>& list) { list = std::move(out); });
}

void ContactFilterController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    using namespace contact_filter_keys;
    // Keys are unique in the table, so the search ends at the first hit. An unknown key clears
    // nothing, yet the chips are rebuilt all the same.
    for (const Field& f : kFields) {
        if (key == QLatin1String(f.key)) {
            clearValue(*this, f, value);
            break;
        }
    }
    calculateAppliedFilters();
}

void ContactFilterController::clear()
{
    // The members are named here one by one and `kFields` isn't used, so a filter added to the
    // table must be added here too or it survives a reset. `productTagsController` has no row in
    // that table.
    for (TextEditingController* field :
        { &titleController, &productTagsController, &emailController, &corporatePhoneController, &seniorityController,
            &departmentsController, &leadFromController, &createdStartController, &createdEndController })
        field->clear();
    selectedCallStatuses.clear();
    selectedCallRemarks.clear();
    selectedCompanies.clear();
    selectedSources.clear();
    selectedBusinesses.clear();
    selectedCountries.clear();
    selectedTags.clear();
    selectedAssignees.clear();
    selectedCreatedBy.clear();
    selectedUpdatedBy.clear();
    appliedFilters.clear();
    assignationStatus = QString();
}
