/*
 * Loads one settings record into editable fields and turns those fields back into request bodies
 * for three separate saves. The table from filterKeys ties each JSON key to its field, and
 * prefill, filtersBody and resetFilters all walk it, so the three agree on the set of filters.
 * Every save goes through the shared save coroutine, which like runNow needs the settingsId that
 * fetchSettings stores. Edits stay local until a save sends them.
 */
#include "controller/email/outreach_settings_controller.h"

#include "utils/toast.h"

#include <QPointer>

namespace outreach_settings {

const QString kSaveFailed = QStringLiteral("Failed to save. Please try again.");
const QString kRunFailed = QStringLiteral("Failed to start. Please try again.");

// The text filters and the list filters in the order the filters body holds them.
struct FilterKey {
    const char* key;
    // Exactly one of the two pointers is set in each row. The loops test `text` and otherwise use
    // `list` without a check, so a row with neither would crash them.
    core::Rx<QString>* text;
    core::RxList<QString>* list;
};

// Builds the rows anew on each call, with pointers into `c`, so they must not outlive it. A new
// filter needs a row here and, separately, a term in one of the count methods below, which do not
// use this table.
QList<FilterKey> filterKeys(OutreachSettingsController& c)
{
    return {
        { "company_domains", nullptr, &c.companyDomains },
        { "company_name", &c.companyName, nullptr },
        { "keyword_tags", nullptr, &c.keywordTags },
        { "employee_range", &c.employeeRange, nullptr },
        { "hq_locations", nullptr, &c.hqLocations },
        { "exclude_hq_locations", nullptr, &c.excludeHqLocations },
        { "revenue_min", &c.revenueMin, nullptr },
        { "revenue_max", &c.revenueMax, nullptr },
        { "technologies", &c.technologies, nullptr },
        { "latest_funding_min", &c.latestFundingMin, nullptr },
        { "latest_funding_max", &c.latestFundingMax, nullptr },
        { "total_funding_min", &c.totalFundingMin, nullptr },
        { "total_funding_max", &c.totalFundingMax, nullptr },
        { "funding_date_from", &c.fundingDateFrom, nullptr },
        { "funding_date_to", &c.fundingDateTo, nullptr },
        { "job_titles", nullptr, &c.jobTitles },
        { "job_locations", nullptr, &c.jobLocations },
        { "job_count_min", &c.jobCountMin, nullptr },
        { "job_count_max", &c.jobCountMax, nullptr },
        { "job_date_from", &c.jobDateFrom, nullptr },
        { "job_date_to", &c.jobDateTo, nullptr },
    };
}

// Looks only at emptiness, so a text of "0" counts as a set filter.
bool set(const core::Rx<QString>& text)
{
    return !text.peek().isEmpty();
}

bool set(const core::RxList<QString>& list)
{
    return !list.peek().isEmpty();
}

} // namespace outreach_settings

OutreachSettingsController::OutreachSettingsController()
{
    // Carries what is typed into the field that filtersBody reads. The other way is not automatic:
    // code that changes companyName itself must also update the text box, as prefill and
    // resetFilters do.
    connect(&companyNameController, &TextEditingController::textChanged, this,
        [this](const QString& text) { companyName = text; });
}

OutreachSettingsController::~OutreachSettingsController() = default;

void OutreachSettingsController::onInit()
{
    QCoro::connect(loadAll(), this, [] {});
}

QCoro::Task<> OutreachSettingsController::loadAll()
{
    QPointer<OutreachSettingsController> guard(this);
    isLoading = true;
    auto settings = fetchSettings();
    auto status = fetchIntegrationsStatus();
    co_await settings;
    co_await status;
    if (guard)
        isLoading = false;
}

QCoro::Task<> OutreachSettingsController::fetchSettings()
{
    QPointer<OutreachSettingsController> guard(this);
    const std::optional<OutreachSettingsModel> record = co_await m_service.fetchSettings();
    // Without a record the id and the fields stay as they were; after a first failed load that is
    // id 0 and the defaults, and saves are refused.
    if (!guard || !record)
        co_return;
    settingsId = record->id;
    prefill(*record);
}

// Turns the server's times into the display form the fields hold; the body methods below turn them
// back. The filters arrive as one JSON object and are looked up by key, so their order in the
// record does not matter.
void OutreachSettingsController::prefill(const OutreachSettingsModel& record)
{
    outreachEnabled = record.outreachEnabled;
    sendLinkedin = record.sendLinkedin;
    maxEmailsPerDay = record.maxEmailsPerDay;
    emailWindowStart = OutreachSettingsService::apiTimeToDisplay(record.emailSendWindowStart);
    emailWindowEnd = OutreachSettingsService::apiTimeToDisplay(record.emailSendWindowEnd);
    discoveryEnabled = record.discoveryEnabled;
    discoveryTime = OutreachSettingsService::apiTimeToDisplay(record.discoveryTime);
    const json::Object& filters = record.advancedSearchSettings;
    for (const outreach_settings::FilterKey& f : outreach_settings::filterKeys(*this)) {
        const json::Value* v = filters.if_contains(f.key);
        if (f.text) {
            // A value of another kind is read as not set.
            *f.text = v && v->is_string() ? json::toQString(v->get_string()) : QString();
        } else if (v && v->is_array()) {
            QStringList items;
            for (const json::Value& item : v->get_array())
                items.append(json::displayText(item));
            f.list->assign(items);
        }
    }
    // The loop wrote only the field, so the text box is filled from it here.
    companyNameController.setText(companyName.peek());
}

QCoro::Task<> OutreachSettingsController::fetchIntegrationsStatus()
{
    QPointer<OutreachSettingsController> guard(this);
    const auto status = co_await m_service.fetchIntegrationsStatus();
    // An unanswered status leaves linkedinConnected at its former value instead of reporting a
    // disconnection.
    if (!guard || !status)
        co_return;
    linkedinConnected = status->linkedinConnected;
    // The LinkedIn area's selected agent gives the avatar while that area's
    // controller is registered; it is not built yet, so the avatar stays empty.
}

// Holds the schedule's keys only. It is sent as a partial update, so unsaved discovery edits on
// another screen are not sent along with it.
json::Object OutreachSettingsController::outreachScheduleBody() const
{
    json::Object body { { "outreach_enabled", outreachEnabled.peek() }, { "send_linkedin", sendLinkedin.peek() },
        { "max_emails_per_day", maxEmailsPerDay.peek() } };
    body["email_send_window_start"]
        = json::toJsonString(OutreachSettingsService::displayTimeToApi(emailWindowStart.peek()));
    body["email_send_window_end"]
        = json::toJsonString(OutreachSettingsService::displayTimeToApi(emailWindowEnd.peek()));
    return body;
}

json::Object OutreachSettingsController::discoveryFrequencyBody() const
{
    json::Object body;
    body["discovery_enabled"] = discoveryEnabled.peek();
    body["discovery_time"] = json::toJsonString(OutreachSettingsService::displayTimeToApi(discoveryTime.peek()));
    return body;
}

// Names every filter, set or not, because this body replaces the stored ones: an emptied text goes
// out as an empty string and an emptied list as an empty list, which is how a filter gets removed.
json::Object OutreachSettingsController::filtersBody() const
{
    json::Object body;
    for (const outreach_settings::FilterKey& f :
        outreach_settings::filterKeys(const_cast<OutreachSettingsController&>(*this))) {
        if (f.text)
            body[f.key] = json::toJsonString(f.text->peek());
        else
            body[f.key] = json::fromStringList(QStringList(f.list->peek()));
    }
    return body;
}

// The body and the success text are taken by value because the coroutine still needs them after
// the caller's temporaries are gone. `send` picks the service method, so the id check, the saving
// flag and the toasts are the same for all three saves.
QCoro::Task<> OutreachSettingsController::save(
    QCoro::Task<bool> (OutreachSettingsService::*send)(qint64, boost::json::object) const, boost::json::object body,
    QString successText)
{
    if (settingsId == 0) {
        customSnackBar(outreach_settings::kSaveFailed, ToastType::failed);
        co_return;
    }
    QPointer<OutreachSettingsController> guard(this);
    isSaving = true;
    const bool ok = co_await (m_service.*send)(settingsId, std::move(body));
    // With the controller gone there is neither a flag to lower nor a toast to show, even if the
    // save went through.
    if (!guard)
        co_return;
    isSaving = false;
    customSnackBar(ok ? successText : outreach_settings::kSaveFailed, ok ? ToastType::success : ToastType::failed);
}

QCoro::Task<> OutreachSettingsController::saveOutreachSchedule()
{
    co_await save(
        &OutreachSettingsService::patchSettings, outreachScheduleBody(), QStringLiteral("Outreach settings saved"));
}

QCoro::Task<> OutreachSettingsController::saveDiscoveryFrequency()
{
    co_await save(
        &OutreachSettingsService::patchSettings, discoveryFrequencyBody(), QStringLiteral("Discovery settings saved"));
}

QCoro::Task<> OutreachSettingsController::saveFilters()
{
    // Uses the replacing call, unlike the two partial updates above, so it must be given the full
    // set of filters.
    co_await save(&OutreachSettingsService::putAdvancedSearchSettings, filtersBody(), QStringLiteral("Filters saved"));
}

QString OutreachSettingsController::runNowMessage(const QString& taskId)
{
    // Ids longer than 8 characters are cut: "3f9a1c27be" reads "Task queued (id: 3f9a1c27…) —
    // check companies tab in a minute." The two code points are the ellipsis and the em dash.
    const QString shown = taskId.size() > 8 ? taskId.left(8) : taskId;
    return QStringLiteral("Task queued (id: ") + shown + QChar(0x2026) + QStringLiteral(") ") + QChar(0x2014)
        + QStringLiteral(" check companies tab in a minute.");
}

QCoro::Task<> OutreachSettingsController::runNow()
{
    if (settingsId == 0) {
        customSnackBar(outreach_settings::kRunFailed, ToastType::failed);
        co_return;
    }
    QPointer<OutreachSettingsController> guard(this);
    // Shares its flag with the saves, so a screen watching isSaving sees a queued run in the same
    // way as a save.
    isSaving = true;
    const std::optional<QString> task = co_await m_service.runNow(settingsId);
    if (!guard)
        co_return;
    isSaving = false;
    // The optional is both the outcome and the id: a value means the run was queued, none means it
    // failed.
    if (task)
        customSnackBar(runNowMessage(*task), ToastType::success);
    else
        customSnackBar(outreach_settings::kRunFailed, ToastType::failed);
}

void OutreachSettingsController::increment()
{
    maxEmailsPerDay = maxEmailsPerDay.peek() + 1;
}

void OutreachSettingsController::decrement()
{
    // The limit stops at 1: 2 becomes 1, and a further call changes nothing. increment has no
    // upper bound.
    if (maxEmailsPerDay.peek() > 1)
        maxEmailsPerDay = maxEmailsPerDay.peek() - 1;
}

void OutreachSettingsController::addToList(core::RxList<QString>& list, const QString& text)
{
    const QString entry = text.trimmed();
    // With "Berlin" in the list, " Berlin " adds nothing while "berlin" is appended.
    if (entry.isEmpty() || list.peek().contains(entry))
        return;
    list.append(entry);
}

// Empties the local fields only; the server keeps its filters until saveFilters sends the empty
// ones.
void OutreachSettingsController::resetFilters()
{
    for (const outreach_settings::FilterKey& f : outreach_settings::filterKeys(*this)) {
        if (f.text)
            *f.text = QString();
        else
            f.list->clear();
    }
    companyNameController.clear();
}

// Counts filters as the user sees them, not fields: a minimum and a maximum make one filter, so
// setting one or both revenue ends adds 1. The highest result is 8, from 9 fields.
int OutreachSettingsController::advancedFilterCount() const
{
    using outreach_settings::set;
    return int(set(companyDomains)) + int(set(companyName)) + int(set(keywordTags)) + int(set(employeeRange))
        + int(set(hqLocations)) + int(set(excludeHqLocations)) + int(set(revenueMin) || set(revenueMax))
        + int(set(technologies));
}

// Three from-to pairs, so the result runs from 0 to 3 although six fields are looked at.
int OutreachSettingsController::fundingFilterCount() const
{
    using outreach_settings::set;
    return int(set(latestFundingMin) || set(latestFundingMax)) + int(set(totalFundingMin) || set(totalFundingMax))
        + int(set(fundingDateFrom) || set(fundingDateTo));
}

// Two lists and two pairs give at most 4: two job titles and a minimum job count make 2, since a
// list counts once however many entries it has.
int OutreachSettingsController::jobFilterCount() const
{
    using outreach_settings::set;
    return int(set(jobTitles)) + int(set(jobLocations)) + int(set(jobCountMin) || set(jobCountMax))
        + int(set(jobDateFrom) || set(jobDateTo));
}
