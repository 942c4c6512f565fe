#include "controller/contact_filter_controller.h"

#include "models/contact/lenient_numbers.h"
#include "utils/query_encoder.h"

#include <QStringList>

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

void appendPair(QString& out, const char* key, const QString& value, bool encode = true)
{
    out += u'&' + QLatin1String(key) + u'=' + (encode ? query::encodeComponent(value) : value);
}

template <class T> void removeEntry(core::RxList<T>& list, const QVariant& value)
{
    if (!value.isValid()) {
        list.clear();
        return;
    }
    if (value.metaType() != QMetaType::fromType<T>())
        return;
    const T wanted = value.value<T>();
    const auto& items = list.peek();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i) == wanted) {
            list.removeAt(i);
            return;
        }
    }
}

} // namespace

QString ContactFilterController::generateFilterParams() const
{
    QString out;
    if (!titleController.text().isEmpty())
        appendPair(out, "title", titleController.text());
    if (const QString& status = assignationStatus.peek(); !status.isEmpty()) {
        QString v = status;
        if (status == u"Assigned Contacts")
            v = QStringLiteral("assigned");
        else if (status == u"UnAssigned Contacts")
            v = QStringLiteral("unassigned");
        appendPair(out, "assignation_status", v);
    }
    if (!selectedAssignees.peek().isEmpty())
        appendPair(out, "assigned_to_user", userIds(selectedAssignees.peek()));
    if (!selectedCreatedBy.peek().isEmpty())
        appendPair(out, "created_by", userIds(selectedCreatedBy.peek()));
    if (!selectedUpdatedBy.peek().isEmpty())
        appendPair(out, "updated_by", userIds(selectedUpdatedBy.peek()));
    {
        QStringList tagIds;
        for (const json::Object& tag : selectedTags.peek())
            if (const QString id = memberText(tag, "id"); !id.isEmpty())
                tagIds << id;
        if (const QString joined = tagIds.join(u','); !joined.isEmpty())
            appendPair(out, "tags", joined);
    }
    const std::pair<const char*, const TextEditingController*> texts[] = {
        { "email", &emailController },
        { "corporate_phone", &corporatePhoneController },
        { "seniority", &seniorityController },
        { "departments", &departmentsController },
        { "lead_from", &leadFromController },
    };
    for (const auto& [key, field] : texts)
        if (!field->text().isEmpty())
            appendPair(out, key, field->text());
    if (!selectedCallStatuses.peek().isEmpty())
        appendPair(out, "call_status", memberList(selectedCallStatuses.peek(), "value"));
    if (!selectedCallRemarks.peek().isEmpty())
        appendPair(out, "call_remark", memberList(selectedCallRemarks.peek(), "value"));
    if (!selectedCompanies.peek().isEmpty()) {
        QStringList ids;
        for (const CompanyInfo& c : selectedCompanies.peek())
            ids << QString::number(c.id);
        appendPair(out, "associated_company__id", ids.join(u','));
    }
    if (!selectedSources.peek().isEmpty())
        appendPair(out, "source", selectedSources.peek().join(u','));
    if (!selectedBusinesses.peek().isEmpty())
        appendPair(out, "business__id", memberList(selectedBusinesses.peek(), "id"));
    if (!selectedCountries.peek().isEmpty())
        appendPair(out, "country__in", selectedCountries.peek().join(u','));
    // The date row only ever writes yyyy-MM-dd.
    if (!createdStartController.text().isEmpty())
        appendPair(out, "created_on_after", createdStartController.text(), false);
    if (!createdEndController.text().isEmpty())
        appendPair(out, "created_on_before", createdEndController.text(), false);
    return out;
}

void ContactFilterController::calculateAppliedFilters()
{
    QList<AppliedFilter> out;
    auto add = [&out](const char* key, const QString& label, QVariant value = {}) {
        out.append(AppliedFilter { QString::fromLatin1(key), label, std::move(value) });
    };
    if (!titleController.text().isEmpty())
        add("title", titleController.text());
    for (const json::Object& tag : selectedTags.peek())
        if (const QString label = tagLabel(tag); !label.isEmpty())
            add("tags", label, QVariant::fromValue(tag));
    const std::pair<const char*, const TextEditingController*> texts[] = {
        { "email", &emailController },
        { "corporate_phone", &corporatePhoneController },
        { "seniority", &seniorityController },
        { "departments", &departmentsController },
        { "lead_from", &leadFromController },
    };
    for (const auto& [key, field] : texts)
        if (!field->text().isEmpty())
            add(key, field->text());
    for (const json::Object& s : selectedCallStatuses.peek())
        add("call_status", memberText(s, "label"), QVariant::fromValue(s));
    for (const json::Object& s : selectedCallRemarks.peek())
        add("call_remark", memberText(s, "label"), QVariant::fromValue(s));
    for (const CompanyInfo& c : selectedCompanies.peek())
        add("company", c.companyName, QVariant::fromValue(c));
    for (const QString& s : selectedSources.peek())
        add("source", s, s);
    for (const json::Object& b : selectedBusinesses.peek())
        add("business",
            lenient::firstText(json::Reader(b), { "business_name", "name" }).value_or(QStringLiteral("Unknown")),
            QVariant::fromValue(b));
    for (const QString& c : selectedCountries.peek())
        add("country", c, c);
    if (!createdStartController.text().isEmpty())
        add("created_after", createdStartController.text());
    if (!assignationStatus.peek().isEmpty())
        add("assignation_status", assignationStatus.peek());
    for (const json::Object& a : selectedAssignees.peek()) {
        const json::Reader user = json::Reader(a).child("user");
        const auto name = user.isObject() ? lenient::text(user.get("name")) : std::nullopt;
        add("assigned_to_user", name.value_or(QStringLiteral("Unknown")), QVariant::fromValue(a));
    }
    if (!createdEndController.text().isEmpty())
        add("created_before", createdEndController.text());
    // Always notifies: the chips follow every recomputation.
    appliedFilters.update([&out](QList<AppliedFilter>& list) { list = std::move(out); });
}

void ContactFilterController::removeAppliedFilter(const QString& key, const QVariant& value)
{
    if (key == u"title")
        titleController.clear();
    else if (key == u"email")
        emailController.clear();
    else if (key == u"corporate_phone")
        corporatePhoneController.clear();
    else if (key == u"seniority")
        seniorityController.clear();
    else if (key == u"departments")
        departmentsController.clear();
    else if (key == u"lead_from")
        leadFromController.clear();
    else if (key == u"created_after")
        createdStartController.clear();
    else if (key == u"created_before")
        createdEndController.clear();
    else if (key == u"assignation_status")
        assignationStatus = QString();
    else if (key == u"tags")
        removeEntry(selectedTags, value);
    else if (key == u"call_status")
        removeEntry(selectedCallStatuses, value);
    else if (key == u"call_remark")
        removeEntry(selectedCallRemarks, value);
    else if (key == u"company")
        removeEntry(selectedCompanies, value);
    else if (key == u"source")
        removeEntry(selectedSources, value);
    else if (key == u"business")
        removeEntry(selectedBusinesses, value);
    else if (key == u"country")
        removeEntry(selectedCountries, value);
    else if (key == u"assigned_to_user")
        removeEntry(selectedAssignees, value);
    else if (key == u"created_by")
        removeEntry(selectedCreatedBy, value);
    else if (key == u"updated_by")
        removeEntry(selectedUpdatedBy, value);
    calculateAppliedFilters();
}

void ContactFilterController::clear()
{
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
