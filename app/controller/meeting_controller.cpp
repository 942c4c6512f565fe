/*
 * Runs the meetings page: the paged meeting list with its local filters, the event types with
 * their edit form, and the weekly working hours. Requests go through the meeting service, and each
 * answer is written to observable fields only after a lifetime guard confirms that the controller
 * still exists. The meeting filters narrow the rows already loaded and send nothing, whereas the
 * search text is part of the request. Working-hour edits appear at once and are undone if the
 * server doesn't accept them. Changes of time zone, duration or Gmail status lead to a reload of
 * the free slots.
 */
#include "controller/meeting_controller.h"

#include "controller/integration_controller.h"
#include "controller/list/bulk_action.h"
#include "controller/list/search_debounce.h"
#include "core/service_locator.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "utils/app_clock.h"
#include "utils/env.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

namespace ms = meeting_schedule;

namespace {

// A body that isn't a JSON object gives an empty text. Callers test for that and put their own
// wording in its place.
QString meetingAnswerMessage(const EndpointReply& r)
{
    const auto o = json::parseObject(r.body);
    return o ? json::Reader(*o).string("message") : QString();
}

// The prefix is 11 characters long, so "Exception: timed out" becomes "timed out". Only a leading
// prefix is cut; the same words later in the text stay.
QString meetingFailureText(const QString& text)
{
    QString t = text;
    if (t.startsWith(QLatin1String("Exception: ")))
        t.remove(0, 11);
    return t;
}

// A list of meeting records the server answered, into `into`; else its
// failure (`refused` for a refusal, the transport's or reader's text) into
// `error` and told; returns that text, empty when the list was read.
template <class T>
QString takeMeetingList(const EndpointReply& r, core::RxList<T>& into, core::Rx<QString>& error, const QString& refused)
{
    // An empty text here stands for success throughout the function.
    QString why;
    if (!r.ok()) {
        why = failure_text::orRefusal(r, refused);
    } else if (auto list = readMeetingRecordList<T>(r.body, &why)) {
        into.assign(*list);
    } else {
        why = failure_text::unreadable(why, u"meeting list unreadable:");
    }
    // The test is on the text and not on the branch taken, so a reason the reader leaves is
    // reported even if it also returned a list. On a failed read the list keeps its earlier rows.
    if (!why.isEmpty()) {
        error = meetingFailureText(why);
        customSnackBar(error.peek(), ToastType::failed);
        return error.peek();
    }
    return QString();
}

} // namespace

MeetingController::MeetingController()
    : meetings(RecordList<MeetingModel>::Config {})
{
    RecordList<MeetingModel>::Config& c = meetings.config();
    c.paging = Paging::Append;
    // The search is trimmed for the request only; the state keeps the text as typed.
    c.url = [](int page, int, const QString& search) { return MeetingService::listUrl(page, search.trimmed()); };
    c.read = [](const QByteArray& body, QString* error) -> std::optional<PagedResponse<MeetingModel>> {
        std::optional<MeetingPage> page = MeetingPage::fromBytes(body, error);
        if (!page)
            return std::nullopt;
        // Only a full page promises another.
        PagedResponse<MeetingModel> rows { page->count, QString(), std::move(page->results) };
        // Only results was moved out of the page, so this field is still valid to read.
        rows.unreadable = page->unreadable;
        return rows;
    };
    c.failureText = QStringLiteral("Failed to fetch meetings");
    c.serverReason = false;
    // A full page promises another, even when the answer names no next page.
    c.moreOnFullPage = true;
    meetings.state.pageSize = kPageSize;
    // A failed page ends the paging; the next first page opens it again.
    meetings.state.error.changes(lifetime(), [this](const QString& error) {
        if (!error.isEmpty())
            meetings.state.hasMore = false;
    });

    m_searchDebounce = searchDebounce(this, QStringLiteral("meetingSearchDebounce"), kSearchDebounceMs);
    connect(m_searchDebounce, &QTimer::timeout, this, [this] { lifetime().start(fetchMeetings()); });
    // A single-shot timer that is restarted by each zone change, so a quick run of changes ends in
    // one slot reload.
    m_zoneDebounce = new QTimer(this);
    m_zoneDebounce->setObjectName(QStringLiteral("meetingZoneDebounce"));
    m_zoneDebounce->setSingleShot(true);
    m_zoneDebounce->setInterval(kZoneDebounceMs);
    connect(m_zoneDebounce, &QTimer::timeout, this, [this] { reloadSlotsForFormChange(); });
}

MeetingController::~MeetingController() = default;

const QList<int>& MeetingController::durationOptions()
{
    static const QList<int> d { 15, 30, 45, 60 };
    return d;
}

// The first colour is also the one eventBody sends when the form has none, so reordering this list
// changes that default.
const QStringList& MeetingController::eventColors()
{
    static const QStringList c { QStringLiteral("#4CAF50"), QStringLiteral("#2197F3"), QStringLiteral("#FF9800"),
        QStringLiteral("#E91E63"), QStringLiteral("#9C27B0"), QStringLiteral("#1E9BE1") };
    return c;
}

void MeetingController::onInit()
{
    getLoginUserEmail();
    lifetime().start(getEventType());
    auto& locator = core::ServiceLocator::instance();
    // The page depends on the Gmail status, so it registers the integration controller itself when
    // nobody has yet. An existing one is kept, along with the status it already holds.
    if (!locator.isRegistered<IntegrationController>())
        locator.put(std::make_unique<IntegrationController>());
    // This call comes before the timeZoneLabel watcher is attached, so a label it sets straight
    // away isn't taken for a change by the user.
    initTimeZone();
    lifetime().start(fetchMeetings());

    // Without a chosen date there are no slots to reload, and changes made while m_prefilling is
    // set are not the user's own. Both cases are ignored.
    timeZoneLabel.changes(m_watchers, [this](const QString&) {
        if (m_prefilling || !selectedDate.peek())
            return;
        m_zoneDebounce->start();
    });
    selectedDuration.changes(m_watchers, [this](const QString&) {
        if (m_prefilling || !selectedDate.peek())
            return;
        // The reload below runs at once and covers a waiting zone change too; leaving the timer
        // running would load the same slots twice.
        m_zoneDebounce->stop();
        reloadSlotsForFormChange();
    });
    if (auto* integration = locator.find<IntegrationController>()) {
        // A status that is missing or not connected changes nothing. A connected one selects today
        // and loads its slots, replacing any date chosen before.
        integration->gmailStatus.changes(m_watchers, [this](const std::optional<GmailStatus>& status) {
            if (!status || !status->connected)
                return;
            selectedDate = app_clock::today();
            lifetime().start(fetchAvailableTimeSlots(app_clock::today()));
        });
        // The status is requested only if none is known and no load is running. The watcher above
        // is already attached, so it sees the answer. The task is tied to the integration
        // controller's lifetime, so closing this page doesn't end it.
        if (!integration->gmailStatus.peek() && !integration->isLoading.peek())
            integration->lifetime().start(integration->fetchStatus());
    }
}

void MeetingController::onClose()
{
    clearEvent();
    // Both timers stop before the cancel, so neither can start new work while the controller
    // closes.
    m_searchDebounce->stop();
    m_zoneDebounce->stop();
    meetings.cancel();
    ++m_slotSerial;
}

// --- list ---

QCoro::Task<> MeetingController::fetchMeetings(bool loadMore, std::optional<QString> overrideSearch)
{
    // A further page continues the current search, so overrideSearch is ignored here.
    if (loadMore) {
        co_await meetings.loadMore();
        co_return;
    }
    // No value keeps the current search, while an empty text given on purpose removes it.
    if (overrideSearch)
        meetings.state.searchText = *overrideSearch;
    co_await meetings.load();
}

QCoro::Task<> MeetingController::refreshMeetings()
{
    co_await fetchMeetings();
}

void MeetingController::onSearchChanged(const QString& text)
{
    searchAsTyped(meetings.state, m_searchDebounce, text);
}

void MeetingController::clearSearch()
{
    // Clearing the field is followed by an explicit call, so the empty text takes the same path as
    // typed text.
    searchController.clear();
    onSearchChanged(QString());
}

QList<MeetingModel> MeetingController::filteredMeetings() const
{
    // Text filters are trimmed and lowercased once here, then compared with lowercased fields. A
    // filter of spaces only therefore counts as unset.
    const QString title = filterTitleController.text().trimmed().toLower();
    const QString organizer = filterOrganizerController.text().trimmed().toLower();
    const QString status = filterStatus.value().trimmed().toLower();
    const std::optional<QDate> from = filterFromDate.value();
    const std::optional<QDate> to = filterToDate.value();
    const QList<MeetingModel>& all = meetings.state.rows.value();
    if (title.isEmpty() && organizer.isEmpty() && status.isEmpty() && !from && !to)
        return all;
    QList<MeetingModel> out;
    for (const MeetingModel& m : all) {
        // Either name may contain the text: "stand" finds "Daily Standup". A row must pass each
        // filter that is set, so the first failed test drops it.
        if (!title.isEmpty() && !m.eventTitle.toLower().contains(title) && !m.internalName.toLower().contains(title))
            continue;
        if (!organizer.isEmpty() && !m.organizerName.toLower().contains(organizer)
            && !m.organizerEmail.toLower().contains(organizer))
            continue;
        // Unlike the texts above, a status has to match in full, though either the stored or the
        // computed one will do.
        if (!status.isEmpty() && m.status.toLower() != status && m.computedStatus.toLower() != status)
            continue;
        if (from || to) {
            // The start text stands in when a meeting has no separate date.
            const QString dayText = m.date.isEmpty() ? m.start : m.date;
            QDateTime day = QDateTime::fromString(dayText, Qt::ISODateWithMs);
            if (!day.isValid()) {
                // Text that doesn't read as a date with time is tried as a plain date and then
                // counts as midnight.
                const QDate d = QDate::fromString(dayText, Qt::ISODate);
                if (d.isValid())
                    day = QDateTime(d, QTime(0, 0));
            }
            // With a date bound set, a meeting without a readable date can't be placed and is left
            // out. Without a bound, it stays.
            if (!day.isValid())
                continue;
            // The bounds are built in local time, so the meeting is converted before comparing;
            // near midnight the two could otherwise fall on different days.
            const QDateTime local = app_clock::local(day);
            // The lower bound includes its own first moment: a meeting at 00:00 on the chosen day
            // stays.
            if (from && local < QDateTime(*from, QTime(0, 0)))
                continue;
            if (to && local > QDateTime(*to, QTime(0, 0)))
                continue;
        }
        out.append(m);
    }
    return out;
}

// The form holds pointers to this controller's filter fields and no values of its own. A fresh one
// per call is therefore enough, and clear() or remove() on a temporary still changes the real
// fields. It must not outlive the controller.
FilterForm MeetingController::filterForm()
{
    FilterForm form;
    form.texts = { { QStringLiteral("title"), &filterTitleController },
        { QStringLiteral("organizer"), &filterOrganizerController } };
    form.choices = { { QStringLiteral("status"), &filterStatus } };
    form.dates = FilterForm::Dates { QStringLiteral("date"), &filterFromDate, &filterToDate, QString() };
    return form;
}

void MeetingController::calculateAppliedFilters()
{
    appliedFilters.assign(filterForm().chips());
}

void MeetingController::applyMeetingFilter()
{
    calculateAppliedFilters();
    // The rows themselves haven't changed, so their observers are notified by hand to run
    // filteredMeetings again. No request is needed.
    meetings.state.rows.refresh();
}

void MeetingController::clearMeetingFilter()
{
    appliedFilters.clear();
    filterForm().clear();
}

void MeetingController::removeAppliedFilter(const QString& key)
{
    // The field is reset first, and the chips are then rebuilt from the filters that remain.
    filterForm().remove(key);
    calculateAppliedFilters();
}

void MeetingController::toggleMeetingSelection(qint64 id)
{
    meetings.state.toggleKeepingMode(id);
}

void MeetingController::clearSelection()
{
    meetings.state.clearSelection();
}

void MeetingController::toggleSearch()
{
    isSearchVisible = false;
}

void MeetingController::toggleSelectionMode()
{
    meetings.state.setSelectionMode(!meetings.state.selectionMode.peek());
}

QCoro::Task<bool> MeetingController::deleteRows(QList<qint64> ids)
{
    // An empty list sends nothing, and a second call during a running delete is turned away, so
    // the same ids aren't sent twice.
    if (ids.isEmpty() || isSubmitting.peek())
        co_return false;
    auto alive = lifetime().guard();
    isSubmitting = true;
    errorMessage = QString();
    const EndpointReply r = co_await m_service.bulkDelete(ids);
    // After this check fails no member may be touched, not even to reset isSubmitting.
    if (!alive)
        co_return false;
    isSubmitting = false;
    // One request for all: the server removes every id or none.
    if (!r.ok()) {
        const QString message = meetingAnswerMessage(r);
        // The text is chosen in order: the transport error if no answer came, then the server's
        // own message, then the fixed wording.
        errorMessage
            = r.unanswered() ? r.error : (message.isEmpty() ? QStringLiteral("Failed to delete meetings") : message);
        co_return false;
    }
    // The accepted request covers all ids, so the outcome lists every one as done and the rows
    // leave the list without a reload.
    BulkOutcome outcome;
    outcome.done = ids;
    bulk::applyRemoval(meetings.state, outcome);
    co_return true;
}

void MeetingController::getLoginUserEmail()
{
    loginUserEmail = SharedPref::readString(QString::fromLatin1(prefkeys::userEmailKey));
}

// --- event types ---

QCoro::Task<QList<MeetingTypeModel>> MeetingController::getEventType()
{
    auto alive = lifetime().guard();
    isEventTypesLoading = true;
    const EndpointReply r = co_await m_service.eventTypes();
    if (!alive)
        co_return QList<MeetingTypeModel>();
    isEventTypesLoading = false;
    // The result is empty after a good read, so this also clears the error of an earlier attempt.
    eventTypesError = takeMeetingList(r, eventTypes, errorMessage, QStringLiteral("Failed to fetch event types"));
    // A copy is returned, taken after the update. If the fetch failed, it holds the types from the
    // last good one.
    co_return QList<MeetingTypeModel>(eventTypes.peek());
}

// Shared by create and update, so both send the same fields. Name and description are trimmed, and
// an empty colour becomes the first entry of eventColors().
json::Object MeetingController::eventBody() const
{
    json::Object b { { "name", json::fromQString(eventName.peek().trimmed()) }, { "duration", eventDuration.peek() },
        { "description", json::fromQString(eventDescription.peek().trimmed()) },
        { "color", json::fromQString(eventColor.peek().isEmpty() ? eventColors().first() : eventColor.peek()) },
        { "location_type", "google_meet" }, { "max_days_in_future", eventMaxDays.peek() },
        { "min_notice_hours", eventMinNotice.peek() } };
    return b;
}

QCoro::Task<bool> MeetingController::saveEvent()
{
    // A name of spaces only counts as empty. The check comes before the saving flag is set, so
    // this early return has nothing to undo.
    if (eventName.peek().trimmed().isEmpty()) {
        eventErrorMessage = QStringLiteral("Event name is required");
        co_return false;
    }
    auto alive = lifetime().guard();
    isEventSaving = true;
    eventErrorMessage = QString();
    const EndpointReply r = co_await m_service.createEventType(eventBody());
    if (!alive)
        co_return false;
    isEventSaving = false;
    // No answer and a refusal are told apart, because only a refusal can carry a message from the
    // server in its body.
    if (r.unanswered()) {
        eventErrorMessage = r.error;
        co_return false;
    }
    if (!r.ok()) {
        const QString message = meetingAnswerMessage(r);
        eventErrorMessage = message.isEmpty() ? QStringLiteral("Failed to save event") : message;
        co_return false;
    }
    // The form is emptied only after success, so a failed save leaves the user's input in place
    // for another try.
    clearEvent();
    co_return true;
}

QCoro::Task<bool> MeetingController::updateEvent(qint64 id)
{
    if (eventName.peek().trimmed().isEmpty()) {
        eventErrorMessage = QStringLiteral("Event name is required");
        co_return false;
    }
    auto alive = lifetime().guard();
    isUpdating = true;
    eventErrorMessage = QString();
    // The id goes to the service as a separate argument, since eventBody doesn't contain it.
    const EndpointReply r = co_await m_service.updateEventType(id, eventBody());
    if (!alive)
        co_return false;
    isUpdating = false;
    if (r.unanswered()) {
        eventErrorMessage = r.error;
        co_return false;
    }
    if (!r.ok()) {
        const QString message = meetingAnswerMessage(r);
        eventErrorMessage = message.isEmpty() ? QStringLiteral("Failed to update event") : message;
        co_return false;
    }
    // As with a new event, the form survives a failure and is emptied only here.
    clearEvent();
    co_return true;
}

QCoro::Task<> MeetingController::deleteEventMeeting(qint64 id)
{
    auto alive = lifetime().guard();
    isEventTypesLoading = true;
    const EndpointReply r = co_await m_service.deleteEventType(id);
    if (!alive)
        co_return;
    isEventTypesLoading = false;
    // A missing answer is stored in errorMessage and shown, while a refusal below is only shown
    // and leaves that field alone.
    if (r.unanswered()) {
        errorMessage = meetingFailureText(r.error);
        customSnackBar(errorMessage.peek(), ToastType::failed);
        co_return;
    }
    if (!r.ok()) {
        customSnackBar(QStringLiteral("Failed to delete"), ToastType::failed);
        co_return;
    }
    const QString message = meetingAnswerMessage(r);
    customSnackBar(message.isEmpty() ? QStringLiteral("Event type deleted") : message, ToastType::success);
    // The reload is started but not awaited, so this task ends before the new list has arrived.
    // The deleted type stays in eventTypes until then.
    lifetime().start(getEventType());
}

// The values are copied into the form fields, so editing them doesn't alter the listed type. The
// id isn't kept here; the caller passes it to updateEvent.
void MeetingController::loadEventForEdit(const MeetingTypeModel& type)
{
    eventName = type.name;
    eventDescription = type.description;
    eventDuration = int(type.duration);
    eventColor = type.color;
    eventMaxDays = int(type.maxDaysInFuture);
    eventMinNotice = int(type.minNoticeHours);
}

void MeetingController::clearEvent()
{
    eventName = QString();
    eventDescription = QString();
    eventColor = QString();
    eventErrorMessage = QString();
    // 60 and 4 are the starting values of a new event. loadEventForEdit overwrites them with those
    // of the type being edited.
    eventMaxDays = 60;
    eventMinNotice = 4;
}

QString MeetingController::defaultInviteUrl() const
{
    // Despite the name, this is the text stored under the invitation code key. It is read anew on
    // each call, so a code stored later is picked up without reopening the page.
    return KeyValueBox::read(QString::fromLatin1(boxkeys::invitationCode)).toString();
}

QString MeetingController::bookingLinkFor(const MeetingTypeModel& type) const
{
    // Without the invitation code the link would be ".../ext/meeting//slug".
    if (defaultInviteUrl().trimmed().isEmpty())
        return {};
    return ms::bookingLink(env::value(env::kWebAppUrl), defaultInviteUrl(), type.slug);
}

void MeetingController::copyMeetingLink(const QString& link)
{
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link);
    customSnackBar(QStringLiteral("Link copied to clipboard"), ToastType::success);
}

bool MeetingController::copyBookingLink(const MeetingTypeModel& type)
{
    // Checked before copying, because bookingLinkFor returns an empty text without a code, and
    // copying that would replace the clipboard's content with nothing.
    if (defaultInviteUrl().trimmed().isEmpty()) {
        customSnackBar(QStringLiteral("The booking link is not ready yet, try again in a moment"), ToastType::failed);
        return false;
    }
    copyMeetingLink(bookingLinkFor(type));
    return true;
}

// --- working hours ---

QCoro::Task<> MeetingController::getAvailiablity()
{
    auto alive = lifetime().guard();
    isAvailabilityLoading = true;
    const EndpointReply r = co_await m_service.workingHours();
    if (!alive)
        co_return;
    isAvailabilityLoading = false;
    // The returned text can be dropped here, since the helper has already stored the failure and
    // shown it.
    takeMeetingList(r, availabilityList, errorMessage, QStringLiteral("Failed to fetch select availability types"));
}

QCoro::Task<bool> MeetingController::saveAvailability(int index, AvailabilityModel before)
{
    auto alive = lifetime().guard();
    // The index must be valid, which the three callers check. The row already holds the edit and
    // is copied before the request, because the list may change while the answer is awaited.
    const AvailabilityModel row = availabilityList.peek().at(index);
    isAvailabilityLoading = true;
    const EndpointReply r = co_await m_service.updateWorkingHours(row.id, row.toJson());
    if (!alive)
        co_return false;
    isAvailabilityLoading = false;
    if (r.ok()) {
        const QString message = meetingAnswerMessage(r);
        customSnackBar(message.isEmpty() ? QStringLiteral("Working hours saved") : message, ToastType::success);
        co_return true;
    }
    // A refused save puts the row back as the server still has it.
    const QList<AvailabilityModel>& rows = availabilityList.peek();
    // The row is looked up again by id, as its position may have changed. It must also still equal
    // what was sent: if a day was switched off and its start time then edited before the refusal
    // came, the newer edit is kept.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).id == before.id && rows.at(i) == row) {
            availabilityList.replace(i, before);
            break;
        }
    if (r.unanswered()) {
        errorMessage = meetingFailureText(r.error);
    } else {
        const QString message = meetingAnswerMessage(r);
        errorMessage = message.isEmpty() ? QStringLiteral("Failed to fetch time availability") : message;
    }
    customSnackBar(errorMessage.peek(), ToastType::failed);
    co_return false;
}

QCoro::Task<bool> MeetingController::toggleAvailability(int index, bool value)
{
    if (index < 0 || index >= availabilityList.peek().size())
        co_return false;
    const AvailabilityModel before = availabilityList.peek().at(index);
    // The switch changes at once, ahead of the server's answer. The earlier row goes along so that
    // saveAvailability can put it back.
    availabilityList.replace(index, before.copyWith(std::nullopt, std::nullopt, value));
    co_return co_await saveAvailability(index, before);
}

QCoro::Task<bool> MeetingController::setStartTime(int index, const QString& time)
{
    if (index < 0 || index >= availabilityList.peek().size())
        co_return false;
    const AvailabilityModel before = availabilityList.peek().at(index);
    // Only the first argument is given, so the end time and the switch are left to their defaults
    // in copyWith.
    availabilityList.replace(index, before.copyWith(time));
    co_return co_await saveAvailability(index, before);
}

QCoro::Task<bool> MeetingController::setEndTime(int index, const QString& time)
{
    if (index < 0 || index >= availabilityList.peek().size())
        co_return false;
    const AvailabilityModel before = availabilityList.peek().at(index);
    // The empty first argument holds the place of the start time, which this edit doesn't set.
    availabilityList.replace(index, before.copyWith(std::nullopt, time));
    co_return co_await saveAvailability(index, before);
}
