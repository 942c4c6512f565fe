/*
 * Backs a four-step campaign form: basic details, recipients, template and frequency, with one
 * "done" flag for each step. The route's arguments decide between a new campaign and an edit, and
 * an edit fills the same fields from the server before the user changes them. Saving a step stores
 * its values and may start the load that the next step needs, while the canProceed checks hold the
 * steps in order. saveCampaign demands all four flags, has saveBody turn the fields into JSON,
 * sends a create or an update, then refreshes the campaign list and leaves the page. Work resumed
 * after a wait first checks that the controller still exists.
 */
#include "controller/campaigns/add_edit_campaign_controller.h"

#include "controller/campaigns/campaign_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "service/failure_text.h"
#include "service/api_path.h"
#include "service/endpoint.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/query_encoder.h"
#include "utils/toast.h"

#include <QLocale>
#include <QPointer>
#include <QTimeZone>
#include <QVariantMap>

namespace {

const QString kAddEditCampaignRoute = QStringLiteral("/add-edit-campaign");

// Writes a UTC offset as sign, two-digit hours and two-digit minutes: 19800 seconds is 330 minutes
// and gives "+0530", -12600 gives "-0330". The sign is taken from the input because the minutes
// are made absolute first.
QString campaignOffsetDigits(int offsetSeconds)
{
    const int minutes = std::abs(offsetSeconds) / 60;
    return (offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Gives the three digits that follow the milliseconds: 123456 gives "456" and 5 gives "005". A
// remainder of zero gives nothing, so such a time keeps three decimals.
QString campaignMicros(int microseconds)
{
    return microseconds % 1000 ? QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QLatin1Char('0')) : QString();
}

// What a load of the form answered, read by `read`: none for a refusal, and
// none with the toast "<failed><reason>" when no answer came or the answer
// could not be read.
template <class T, class Read>
std::optional<T> campaignFormLoaded(const EndpointReply& r, const QString& failed, Read read)
{
    if (r.unanswered()) {
        customSnackBar(failed + r.error, ToastType::failed);
        return std::nullopt;
    }
    if (!r.ok())
        return std::nullopt;
    QString error;
    std::optional<T> value = read(r.body, &error);
    if (!value)
        customSnackBar(failed + failure_text::unreadable(error, u"campaign answer unreadable:"), ToastType::failed);
    return value;
}

// Builds a list-style template from the short form embedded in a campaign, so the form has a
// selection before the template rows arrive. The active and default marks are fixed here, not read
// from `info`.
Template campaignTemplateFromInfo(const MessageTemplateInfo& info)
{
    Template t;
    t.id = info.id;
    t.templateName = info.templateName;
    t.templateStatus = info.templateStatus;
    t.templateType = info.templateType;
    t.templateBody = info.templateBody;
    t.templateSubject = info.templateSubject;
    t.createdOn = info.createdOn;
    t.isActive = true;
    t.isDefault = false;
    return t;
}

// An absent, blank or unreadable time gives none, so the form shows no date rather than an invalid
// one.
std::optional<QDateTime> campaignParsedTime(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    QDateTime t = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(text->trimmed(), Qt::ISODate);
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

} // namespace

AddEditCampaignController::AddEditCampaignController(QVariant arguments)
    : m_arguments(std::move(arguments))
{
}

AddEditCampaignController::~AddEditCampaignController() = default;

// Builds the prefix of a zone label: 19800 gives "(GMT+5:30) " and -12600 gives "(GMT-3:30) ". A
// negative hour brings its own minus sign, but -1800 has hour 0, so the "-" must be added by hand
// to give "(GMT-0:30) ".
QString AddEditCampaignController::gmtPrefix(int offsetSeconds)
{
    const int totalMinutes = offsetSeconds / 60;
    const int hours = totalMinutes / 60; // toward zero
    const int minutes = std::abs(totalMinutes % 60);
    return QStringLiteral("(GMT%1%2:%3) ")
        .arg(hours >= 0 && totalMinutes >= 0 ? QStringLiteral("+") : (hours == 0 ? QStringLiteral("-") : QString()))
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

// Describes a zone as it stands at the moment `at`, since daylight saving changes both offset and
// abbreviation. An id Qt does not know gets offset 0, the abbreviation "UTC" and an empty long
// name.
AddEditCampaignController::ZoneInfo AddEditCampaignController::zoneInfoFor(
    const QByteArray& ianaId, const QDateTime& at)
{
    const QTimeZone zone(ianaId);
    ZoneInfo info;
    info.value = QString::fromLatin1(ianaId);
    const int offset = zone.isValid() ? zone.offsetFromUtc(at) : 0;
    // Offset in hours, whole minutes only: 19800 seconds is 330 minutes, which gives 5.5.
    info.offset = double(offset / 60) / 60.0;
    info.abbrev = zone.isValid() ? zone.abbreviation(at) : QString();
    if (info.abbrev.isEmpty())
        info.abbrev = QStringLiteral("UTC");
    info.altName = zone.isValid() ? zone.displayName(at, QTimeZone::LongName, QLocale(QLocale::English)) : QString();
    QString location;
    // Both ids name the same Indian zone and share one list of cities. Other zones show their id
    // with spaces for underscores, so "America/New_York" reads "America/New York".
    if (ianaId == "Asia/Kolkata" || ianaId == "Asia/Calcutta") {
        location = QStringLiteral("Chennai, Kolkata, Mumbai, New Delhi");
    } else {
        location = info.value;
        location.replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    info.label = gmtPrefix(offset) + location;
    return info;
}

// Writes the time in the given zone with its offset at the end, for example "+0530", falling back
// to UTC for an unknown zone. Extra microsecond digits go before the offset.
QString AddEditCampaignController::toTzIso(const QDateTime& at, const QByteArray& ianaId, int microseconds)
{
    const QTimeZone zone(ianaId);
    const QDateTime local = app_clock::inZone(at, zone.isValid() ? zone : QTimeZone(QByteArrayLiteral("UTC")));
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + campaignMicros(microseconds)
        + campaignOffsetDigits(local.offsetFromUtc());
}

QString AddEditCampaignController::toUtcIso(const QDateTime& at, int microseconds)
{
    // Microseconds go between the milliseconds and the "Z".
    return app_clock::isoUtc(at).chopped(1) + campaignMicros(microseconds) + QStringLiteral("Z");
}

// Reads the route's arguments and starts the load of an existing campaign. The load runs on its
// own, so the zone set-up below does not wait for it.
void AddEditCampaignController::onInit()
{
    const QVariantMap args = m_arguments.toMap();
    if (m_arguments.isValid()) {
        const QVariant id = args.value(QStringLiteral("id"));
        bool ok = false;
        const qint64 n = id.toLongLong(&ok);
        // An id that is absent or not a number leaves this empty, which makes the later save a
        // create instead of an update.
        editingCampaignId = id.isValid() && ok ? std::optional<qint64>(n) : std::nullopt;
        // For an edit this value is provisional: the loaded campaign's own type replaces it.
        campaignType = args.value(QStringLiteral("type")).toString();
        if (editingCampaignId)
            QCoro::connect(loadCampaignForEdit(), this, [] {});
    }
    // A zone chosen later updates the zone fields that saveBody sends; an empty id is ignored.
    timeZoneId.changes(lifetime(), [this](const QString& id) {
        if (!id.isEmpty())
            applyZone(id.toLatin1());
    });
    loadTimeZone();
}

// Starts the form in the app's zone, or in UTC when that id is empty or unknown to Qt.
void AddEditCampaignController::loadTimeZone()
{
    QByteArray id = app_clock::zoneId();
    if (id.isEmpty() || !QTimeZone(id).isValid())
        id = QByteArrayLiteral("UTC");
    const ZoneInfo info = zoneInfoFor(id, app_clock::nowUtc());
    timeZoneValue = info.value;
    timeZoneOffset = info.offset;
    timeZoneAbbrev = info.abbrev;
    timeZoneAltName = info.altName;
    timeZoneLabel = info.label;
}

void AddEditCampaignController::applyZone(const QByteArray& ianaId)
{
    // An unknown id changes nothing, so the last good zone stays in use.
    if (!QTimeZone(ianaId).isValid())
        return;
    const ZoneInfo info = zoneInfoFor(ianaId, app_clock::nowUtc());
    timeZoneValue = info.value;
    timeZoneOffset = info.offset;
    timeZoneAbbrev = info.abbrev;
    timeZoneAltName = info.altName;
}

// Fills the form from the saved campaign in two stages: first the values the record holds itself,
// then the list and template, which must be matched against loaded rows. If the campaign cannot be
// read, the fields stay as they were and only the loading flag is cleared.
QCoro::Task<> AddEditCampaignController::loadCampaignForEdit()
{
    QPointer<AddEditCampaignController> self(this);
    isLoadingCampaign = true;
    const EndpointReply r = co_await m_campaigns.details(editingCampaignId.value_or(0));
    // The controller may be destroyed or closed during the wait. `self` must be tested first,
    // because isClosed is itself a member call.
    if (!self || isClosed())
        co_return;
    const std::optional<Campaign> c
        = campaignFormLoaded<Campaign>(r, QStringLiteral("Failed to load campaign: "), &Campaign::fromBytes);
    if (c) {
        campaignName = c->campaignName;
        description = c->description.value_or(QString());
        // Must be set before fetchTemplates is called, which returns at once on an empty type and
        // picks its filter by this value.
        campaignType = c->isWhatsapp() ? QStringLiteral("whatsapp") : QStringLiteral("email");
        startDateTime = campaignParsedTime(c->startDatetime);
        endDateTime = campaignParsedTime(c->endDatetime);
        // A record without a time span gets the range 1 to 2 in "SECONDS".
        spanUnit = c->timeSpanType.value_or(QStringLiteral("SECONDS"));
        spanStart = int(c->timeSpanStartRange.value_or(1));
        spanEnd = int(c->timeSpanEndRange.value_or(2));
        isBasicDetailsDone = true;
        isFrequencyDone = true;
        if (c->messageTemplateInfo) {
            selectedTemplate = campaignTemplateFromInfo(*c->messageTemplateInfo);
            isTemplateDone = true;
        }
        // Both loads start here, before either is awaited, so they overlap instead of running one
        // after the other.
        auto lists = fetchLists();
        auto loadedTemplates = fetchTemplates();
        co_await lists;
        if (!self || isClosed())
            co_return;
        co_await loadedTemplates;
        if (!self || isClosed())
            co_return;
        // The list is found by name, ignoring case, and the first match wins. Without a match the
        // selection is cleared and the recipients step stays open, so the user must choose a list
        // again before saving.
        if (c->listName && !c->listName->isEmpty()) {
            std::optional<ContactList> found;
            for (const ContactList& l : contactLists.peek())
                if (l.listName.compare(*c->listName, Qt::CaseInsensitive) == 0) {
                    found = l;
                    break;
                }
            selectedList = found;
            isRecipientsDone = found.has_value();
        }
        if (c->messageTemplateInfo) {
            const qint64 templateId = c->messageTemplateInfo->id;
            std::optional<Template> loaded;
            for (const Template& t : templates.peek())
                if (t.id == templateId)
                    loaded = t;
            if (loaded) {
                // The row from the loaded list replaces the shorter copy built from the campaign.
                selectedTemplate = loaded;
            } else {
                // The template is not among the loaded rows, so it is asked for by its id.
                const EndpointReply tr = co_await m_templates.details(templateId);
                if (!self || isClosed())
                    co_return;
                // Holds the reason for the log: the transport error when no answer came, the
                // parser's text when the body was unreadable, or otherwise the status, such as
                // "status 404".
                QString templateError = tr.unanswered() ? tr.error : QString();
                std::optional<Template> fetched;
                if (tr.ok())
                    fetched = Template::fromBytes(tr.body, &templateError);
                else if (templateError.isEmpty())
                    templateError = QStringLiteral("status %1").arg(tr.status);
                if (fetched) {
                    selectedTemplate = fetched;
                    // The rows are searched again because they may have changed during the wait;
                    // appending without this could show the template twice.
                    const bool known = std::any_of(templates.peek().begin(), templates.peek().end(),
                        [&](const Template& t) { return t.id == fetched->id; });
                    if (!known)
                        templates.append(*fetched);
                } else {
                    // Failure here is only logged: the copy taken from the campaign stays
                    // selected, and its id is all that saveBody needs.
                    qCDebug(lcApp).noquote() << "Failed to fetch template details: " + templateError;
                }
            }
            isTemplateDone = selectedTemplate.peek().has_value();
        }
    }
    isLoadingCampaign = false;
}

// Loads the newest templates of the campaign's type; any type but "whatsapp" counts as e-mail. A
// failed load keeps the rows already held.
QCoro::Task<> AddEditCampaignController::fetchTemplates()
{
    if (campaignType.peek().isEmpty())
        co_return;
    QPointer<AddEditCampaignController> self(this);
    isLoadingTemplates = true;
    query::Pairs query { { QStringLiteral("ordering"), QStringLiteral("-created_on") },
        { QStringLiteral("template_type"),
            campaignType.peek() == u"whatsapp" ? QStringLiteral("WHATSAPP") : QStringLiteral("EMAIL") } };
    const EndpointReply r = co_await m_templates.list(std::move(query));
    if (!self || isClosed())
        co_return;
    if (std::optional<TemplatesModel> page = campaignFormLoaded<TemplatesModel>(
            r, QStringLiteral("Failed to load templates: "), &TemplatesModel::fromBytes))
        templates.assign(std::move(page->results));
    isLoadingTemplates = false;
}

QCoro::Task<> AddEditCampaignController::fetchLists()
{
    QPointer<AddEditCampaignController> self(this);
    isLoadingLists = true;
    const QString url = query::ListUrl(ApiPath::getContactLists())
                            .param(QStringLiteral("ordering"), QStringLiteral("-createdAt"))
                            .param(QStringLiteral("all"), QStringLiteral("true"))
                            .toString();
    const EndpointReply r = co_await endpoint::list(url, {});
    if (!self || isClosed())
        co_return;
    // Joins parsing the bytes and reading the object into the one call shape campaignFormLoaded
    // expects, with either failure reported through the same `error`.
    const auto readLists = [](const QByteArray& body, QString* error) -> std::optional<ContactListResponse> {
        const auto object = json::parseObject(body, error);
        return object ? ContactListResponse::fromJson(*object, error) : std::nullopt;
    };
    if (const auto page
        = campaignFormLoaded<ContactListResponse>(r, QStringLiteral("Failed to load lists: "), readLists))
        contactLists.assign(page->results);
    isLoadingLists = false;
}

// Stores the first step and loads the contact lists for the next one, unless some are already
// held, so returning to this step does not fetch them again.
void AddEditCampaignController::saveBasicDetails(const QString& name, const QString& desc,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    campaignName = name;
    description = desc;
    startDateTime = start;
    endDateTime = end;
    isBasicDetailsDone = true;
    if (contactLists.peek().isEmpty())
        QCoro::connect(fetchLists(), this, [] {});
}

// Stores the chosen list and, when no templates are held yet, loads them for the template step.
void AddEditCampaignController::saveRecipients(const ContactList& list)
{
    selectedList = list;
    isRecipientsDone = true;
    if (templates.peek().isEmpty())
        QCoro::connect(fetchTemplates(), this, [] {});
}

void AddEditCampaignController::saveTemplate(const Template& t)
{
    selectedTemplate = t;
    isTemplateDone = true;
}

// Stores the sending range and sets one of the four flags that saveCampaign demands.
void AddEditCampaignController::saveFrequency(const QString& unit, int start, int end)
{
    spanUnit = unit;
    spanStart = start;
    spanEnd = end;
    isFrequencyDone = true;
}

bool AddEditCampaignController::canProceedToRecipients() const
{
    if (!isBasicDetailsDone.peek()) {
        customSnackBar(QStringLiteral("Please complete Basic Details first"), ToastType::warning);
        return false;
    }
    return true;
}

bool AddEditCampaignController::canProceedToTemplate() const
{
    // The check before this one shows its own toast, so a user who skipped several steps is told
    // only of the first one missing.
    if (!canProceedToRecipients())
        return false;
    if (!isRecipientsDone.peek()) {
        customSnackBar(QStringLiteral("Please select Recipients first"), ToastType::warning);
        return false;
    }
    return true;
}

bool AddEditCampaignController::canProceedToFrequency() const
{
    if (!canProceedToTemplate())
        return false;
    if (!isTemplateDone.peek()) {
        customSnackBar(QStringLiteral("Please select Template first"), ToastType::warning);
        return false;
    }
    return true;
}

// Builds the body shared by create and update, or returns none with the first missing item named
// in `error`, which may be null.
std::optional<json::Object> AddEditCampaignController::saveBody(QString* error) const
{
    auto missing = [error](const char* what) -> std::optional<json::Object> {
        if (error)
            *error = QString::fromLatin1(what);
        return std::nullopt;
    };
    if (!selectedTemplate.peek())
        return missing("No template selected");
    if (!selectedList.peek())
        return missing("No list selected");
    if (!startDateTime.peek() || !endDateTime.peek())
        return missing("Start and end date are required");
    // The start and end go out twice: as times in this zone with its offset, and in the "_gmt"
    // keys as UTC. Both pairs come from the same stored values.
    const QByteArray zone = timeZoneValue.peek().toLatin1();
    json::Object body { { "campaign_name", json::toJsonString(campaignName.peek()) },
        { "campaign_type", campaignType.peek() == u"whatsapp" ? "BULK_WHATSAPP" : "BULK_EMAIL" },
        { "source_model_name", "Contact" }, { "message_template", selectedTemplate.peek()->id },
        { "list_id", selectedList.peek()->id }, { "description", json::toJsonString(description.peek()) },
        { "start_datetime", json::toJsonString(toTzIso(*startDateTime.peek(), zone)) },
        { "end_datetime", json::toJsonString(toTzIso(*endDateTime.peek(), zone)) },
        { "start_datetime_gmt", json::toJsonString(toUtcIso(*startDateTime.peek())) },
        { "end_datetime_gmt", json::toJsonString(toUtcIso(*endDateTime.peek())) } };
    json::Object tz;
    tz["value"] = json::toJsonString(timeZoneValue.peek());
    tz["label"] = json::toJsonString(timeZoneLabel.peek());
    tz["offset"] = double(timeZoneOffset.peek()); // a real even at 0
    tz["abbrev"] = json::toJsonString(timeZoneAbbrev.peek());
    tz["altName"] = json::toJsonString(timeZoneAltName.peek());
    body["time_zone"] = std::move(tz);
    body["time_span_type"] = json::toJsonString(spanUnit.peek());
    body["time_span_start_range"] = spanStart.peek();
    body["time_span_end_range"] = spanEnd.peek();
    return body;
}

// Sends the campaign and answers true only when the server accepted it; other outcomes show a
// toast and answer false, except when the controller is gone, which ends silently.
QCoro::Task<bool> AddEditCampaignController::saveCampaign()
{
    if (!isBasicDetailsDone.peek() || !isRecipientsDone.peek() || !isTemplateDone.peek() || !isFrequencyDone.peek()) {
        customSnackBar(QStringLiteral("Please complete all steps before saving"), ToastType::warning);
        co_return false;
    }
    QPointer<AddEditCampaignController> self(this);
    isSaving = true;
    QString error;
    // The flags alone do not prove that the values exist: the basic details count as done even
    // with no dates, so saveBody checks again.
    std::optional<json::Object> body = saveBody(&error);
    if (!body) {
        customSnackBar(QStringLiteral("Error: ") + error, ToastType::failed);
        isSaving = false;
        co_return false;
    }
    // Fixed before the wait, so the success text and the list update match the request that was
    // sent.
    const bool editing = editingCampaignId.has_value();
    EndpointReply r;
    if (editing)
        r = co_await m_campaigns.update(*editingCampaignId, std::move(*body));
    else
        r = co_await m_campaigns.create(std::move(*body));
    if (!self)
        co_return false;
    bool saved = false;
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
    } else if (r.ok()) {
        saved = true;
        customSnackBar(
            editing ? QStringLiteral("Campaign updated successfully") : QStringLiteral("Campaign created successfully"),
            ToastType::success);
        // The list controller exists only if it has been registered, so it may be null here.
        if (auto* list = core::ServiceLocator::instance().find<CampaignController>()) {
            // A new campaign is shown at once where the list holds it.
            if (!editing)
                if (std::optional<Campaign> made = Campaign::fromBytes(r.body))
                    list->campaigns.state.addFirst(*made);
            // Tied to `list`, not to this controller, because going back below may end this one
            // while the refresh still runs.
            QCoro::connect(list->onRefresh(), list, [] {});
        }
        core::Navigator& nav = core::Navigator::instance();
        // Goes back only while this form is the current route; if the user has already moved on,
        // going back would close a different page.
        if (nav.currentRoute() == kAddEditCampaignRoute)
            nav.back();
    } else if (r.hasProgramText()) {
        customSnackBar(r.error, ToastType::failed);
    } else {
        QString decodeError;
        const std::optional<json::Value> answer = json::parse(r.body, &decodeError);
        if (!answer) {
            customSnackBar(failure_text::unreadable(decodeError, u"campaign save answer:"), ToastType::failed);
        } else {
            // Picks the text for a refusal. An answer {"message": "Name taken"} shows "Name
            // taken"; a missing or null message, or an answer that is no object, shows the general
            // text; a message of another type, such as a number, is reported as unreadable.
            const json::Value* message = answer->is_object() ? answer->get_object().if_contains("message") : nullptr;
            if (message && !message->is_null() && !message->is_string())
                customSnackBar(
                    failure_text::unreadable(u"message: expected a text", u"campaign save answer:"), ToastType::failed);
            else
                customSnackBar(message && message->is_string() ? json::toQString(message->get_string())
                                                               : QStringLiteral("Failed to save campaign"),
                    ToastType::failed);
        }
    }
    isSaving = false;
    co_return saved;
}
