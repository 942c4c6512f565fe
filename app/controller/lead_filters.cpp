/*
 * Turns the lead filters into query parts for the server and into chips for the screen, and resets
 * them one at a time or all together. A chip carries a key, and for multiple choices also a value,
 * which remove() takes back to find the field. Chip keys are not always query keys: "company_text"
 * and "company" are separate chips but both are sent as "company". A new filter therefore needs
 * its place in queryParts, chips, remove, clear and watch alike.
 */
#include "controller/lead_filters.h"

#include "utils/query_encoder.h"

#include <QObject>

#include <cmath>

namespace {

// No date gives an empty text, which chips() leaves out. queryParts checks for the date itself,
// since it joins the text to a key.
QString leadDate(const std::optional<QDate>& d)
{
    return d ? d->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Splits a comma-separated selection and drops blank entries, so "a, ,b" gives "a" and "b".
QStringList leadFilterParts(const QString& selection)
{
    QStringList out;
    for (const QString& part : selection.split(u','))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

// Takes out every entry equal to the value after trimming, so `value` must come trimmed, as
// leadFilterParts yields it. Kept entries stay as written: "a, b,a" without "a" leaves " b", whose
// space is trimmed at the next split.
QString withoutValue(const QString& selection, const QString& value)
{
    QStringList kept;
    for (const QString& part : selection.split(u','))
        if (!part.trimmed().isEmpty() && part.trimmed() != value)
            kept << part;
    return kept.join(u',');
}

} // namespace

// Returns separate "key=value" texts without "?" or "&", which are the caller's to add. An empty
// `search` adds no part, so a caller that sends the search itself can pass an empty one.
QStringList LeadFilterState::queryParts(const QString& search) const
{
    QStringList parts;
    // Only the value is encoded. Keys are literals from this function, and the dates, ranges and
    // ids joined by hand below consist of digits and hyphens.
    const auto add = [&parts](const char* key, const QString& value) {
        parts << QLatin1String(key) + u'=' + query::encodeComponent(value);
    };
    const auto addTrimmed = [&add](const char* key, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(key, text.trimmed());
    };
    if (createdAfter.peek())
        parts << QStringLiteral("created_on_after=") + leadDate(createdAfter.peek());
    if (createdBefore.peek())
        parts << QStringLiteral("created_on_before=") + leadDate(createdBefore.peek());
    addTrimmed("name", nameFilter.text());
    addTrimmed("email", emailFilter.text());
    // The typed and the picked company each add a part under the same key, so the query can hold
    // "company" twice. The two state filters do the same.
    addTrimmed("company", companyTextFilter.text());
    addTrimmed("company", companyFilter.peek());
    addTrimmed("designation", designationFilter.text());
    addTrimmed("state__in", stateTextFilter.text());
    addTrimmed("state__in", stateFilter.peek());
    addTrimmed("tags__tag_name", tagsFilter.text());
    // Built from the whole-number bounds and not from employeesRange, so these must be up to date:
    // 10 and 200 give "employees_range=10-200".
    if (employeesSet())
        parts << QStringLiteral("employees_range=%1-%2").arg(employeesMin).arg(employeesMax);
    if (revenueSet())
        parts << QStringLiteral("revenue_range=%1-%2").arg(revenueMin).arg(revenueMax);
    addTrimmed("search", search);
    if (!assignmentStatus.peek().isEmpty())
        add("status", assignmentStatus.peek());
    if (!leadStatusFilter.peek().trimmed().isEmpty())
        add("lead_status", leadStatusFilter.peek());
    if (!callRemarkFilter.peek().trimmed().isEmpty())
        add("call_remark", callRemarkFilter.peek());
    if (!leadStageFilter.peek().isEmpty())
        add("lead_stage", leadStageFilter.peek());
    if (!sourceFilter.peek().isEmpty())
        add("source", sourceFilter.peek());
    addTrimmed("industry", industryFilter.text());
    if (!countryFilter.peek().isEmpty())
        add("country__in", countryFilter.peek());
    // An id of 0 means that no user is chosen; the name plays no part in the query.
    if (createdById != 0)
        parts << QStringLiteral("created_by=%1").arg(createdById);
    if (updatedById != 0)
        parts << QStringLiteral("updated_by=%1").arg(updatedById);
    return parts;
}

// The chips come in the fixed order of the calls below, whatever order the filters were set in.
QList<LeadFilterChip> LeadFilterState::chips(const Labels& labels) const
{
    QList<LeadFilterChip> out;
    const auto text = [&out](const char* key, const QString& t) {
        if (!t.isEmpty())
            out.append({ QLatin1String(key), t, std::nullopt });
    };
    // One chip for each chosen entry. The label changes only the shown text, while the raw entry
    // travels along as the value for remove(). With "IN,US" there are two country chips, and
    // removing "IN" leaves "US". An empty label function shows the entry itself.
    const auto perValue
        = [&out](const char* key, const QString& selection, const std::function<QString(const QString&)>& label) {
              for (const QString& part : leadFilterParts(selection))
                  out.append({ QLatin1String(key), label ? label(part) : part, part });
          };
    text("name", nameFilter.text());
    text("email", emailFilter.text());
    text("company_text", companyTextFilter.text());
    perValue("company", companyFilter.peek(), {});
    text("designation", designationFilter.text());
    text("state_text", stateTextFilter.text());
    perValue("state", stateFilter.peek(), {});
    text("tag", tagsFilter.text());
    if (employeesSet())
        out.append({ QStringLiteral("employees"), QStringLiteral("%1-%2").arg(employeesMin).arg(employeesMax), {} });
    if (revenueSet())
        out.append({ QStringLiteral("revenue"), QStringLiteral("%1-%2").arg(revenueMin).arg(revenueMax), {} });
    text("assignment_status", assignmentStatus.peek());
    perValue("lead_status", leadStatusFilter.peek(), labels.leadStatus);
    perValue("call_remark", callRemarkFilter.peek(), labels.callRemark);
    // The stage is a single choice, so its chip has no value and removing it empties the field.
    if (!leadStageFilter.peek().isEmpty())
        out.append({ QStringLiteral("lead_stage"),
            labels.leadStage ? labels.leadStage(leadStageFilter.peek()) : leadStageFilter.peek(), {} });
    text("source", sourceFilter.peek());
    text("industry", industryFilter.text());
    perValue("country", countryFilter.peek(), {});
    text("created_after", leadDate(createdAfter.peek()));
    text("created_before", leadDate(createdBefore.peek()));
    // The id decides whether there is a chip, and the name is only its text, so the two have to be
    // set together.
    if (createdById != 0)
        out.append({ QStringLiteral("created_by"), createdByName, {} });
    if (updatedById != 0)
        out.append({ QStringLiteral("updated_by"), updatedByName, {} });
    return out;
}

// Without a value the whole field is emptied; with one, only that entry of a multiple choice goes.
// Fields that hold a single text or choice ignore the value, and an unknown key changes nothing.
void LeadFilterState::remove(const QString& key, const std::optional<QString>& value)
{
    const auto selection
        = [&value](core::Rx<QString>& field) { field = value ? withoutValue(field.peek(), *value) : QString(); };
    if (key == u"name")
        nameFilter.clear();
    else if (key == u"email")
        emailFilter.clear();
    else if (key == u"company_text")
        companyTextFilter.clear();
    else if (key == u"designation")
        designationFilter.clear();
    else if (key == u"state_text")
        stateTextFilter.clear();
    else if (key == u"tag")
        tagsFilter.clear();
    else if (key == u"industry")
        industryFilter.clear();
    else if (key == u"company")
        selection(companyFilter);
    else if (key == u"state")
        selection(stateFilter);
    else if (key == u"country")
        selection(countryFilter);
    else if (key == u"lead_status")
        selection(leadStatusFilter);
    else if (key == u"call_remark")
        selection(callRemarkFilter);
    else if (key == u"employees") {
        // The bounds are written here as well as the range, because the copying from range to
        // bounds exists only once watch() has been called.
        employeesRange = { 0, kEmployeesMax };
        employeesMin = 0;
        employeesMax = qint64(kEmployeesMax);
    } else if (key == u"revenue") {
        revenueRange = { 0, kRevenueMax };
        revenueMin = 0;
        revenueMax = qint64(kRevenueMax);
    } else if (key == u"assignment_status")
        assignmentStatus = QString();
    else if (key == u"lead_stage")
        leadStageFilter = QString();
    else if (key == u"source")
        sourceFilter = QString();
    else if (key == u"created_by") {
        createdById = 0;
        createdByName.clear();
    } else if (key == u"updated_by") {
        updatedById = 0;
        updatedByName.clear();
    } else if (key == u"created_after")
        createdAfter = std::nullopt;
    else if (key == u"created_before")
        createdBefore = std::nullopt;
}

// Sets the same defaults as remove() does for each key. The search text is not held here and stays
// as it is.
void LeadFilterState::clear()
{
    createdAfter = std::nullopt;
    createdBefore = std::nullopt;
    for (TextEditingController* t : { &nameFilter, &emailFilter, &companyTextFilter, &designationFilter,
             &stateTextFilter, &tagsFilter, &industryFilter })
        t->clear();
    employeesRange = { 0, kEmployeesMax };
    revenueRange = { 0, kRevenueMax };
    employeesMin = 0;
    employeesMax = qint64(kEmployeesMax);
    revenueMin = 0;
    revenueMax = qint64(kRevenueMax);
    for (core::Rx<QString>* f : { &companyFilter, &stateFilter, &assignmentStatus, &leadStatusFilter, &callRemarkFilter,
             &leadStageFilter, &sourceFilter, &countryFilter })
        *f = QString();
    createdById = 0;
    createdByName.clear();
    updatedById = 0;
    updatedByName.clear();
}

// Ties the filters to `changed` for as long as `lifetime` lasts. The handlers use this object, so
// it must live at least that long. One clear() writes many watched fields, so `changed` may run
// several times for it. The created-by and updated-by ids are not watched, so whoever sets them
// has to trigger the reload.
void LeadFilterState::watch(core::Lifetime& lifetime, std::function<void()> changed)
{
    employeesRange.changes(lifetime, [this](const QPair<double, double>& r) {
        // The range holds fractions while the query needs whole numbers, so each end is rounded to
        // the nearest: 10.4 and 99.5 become 10 and 100.
        employeesMin = qint64(std::llround(r.first));
        employeesMax = qint64(std::llround(r.second));
    });
    revenueRange.changes(lifetime, [this](const QPair<double, double>& r) {
        revenueMin = qint64(std::llround(r.first));
        revenueMax = qint64(std::llround(r.second));
    });
    // Text fields report each change without delay; any waiting for the end of typing is up to
    // `changed`.
    for (TextEditingController* t : { &nameFilter, &emailFilter, &companyTextFilter, &designationFilter,
             &stateTextFilter, &tagsFilter, &industryFilter })
        QObject::connect(
            t, &TextEditingController::textChanged, t, lifetime.bind([changed](const QString&, bool) { changed(); }));
    for (const core::RxNotifier* n : { assignmentStatus.notifier(), leadStatusFilter.notifier(),
             callRemarkFilter.notifier(), leadStageFilter.notifier(), sourceFilter.notifier(), countryFilter.notifier(),
             stateFilter.notifier(), companyFilter.notifier(), createdAfter.notifier(), createdBefore.notifier(),
             employeesRange.notifier(), revenueRange.notifier() })
        core::onChange(n, lifetime, changed);
}
