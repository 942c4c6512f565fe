// The meeting forms: the zone, the day's slot grid, create and update, the
// edit prefill and the attendees.

#include "controller/meeting_controller.h"

#include "service/endpoint.h"
#include "utils/app_clock.h"
#include "utils/log.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QTimer>

namespace ms = meeting_schedule;

namespace {

// Takes the "message" text out of an answer body. A body that is not a JSON object gives an empty
// string, which the callers replace with their own wording.
QString meetingFormAnswerMessage(const EndpointReply& r)
{
    const auto o = json::parseObject(r.body);
    return o ? json::Reader(*o).string("message") : QString();
}

} // namespace

// Puts the device's zone into all three zone fields. Both id fields get the same id, so
// storedZoneId gives that id whichever of the two it reads.
void MeetingController::initTimeZone()
{
    const QTimeZone zone = ms::deviceZone();
    const QString id = QString::fromUtf8(zone.id());
    timeZoneName = id;
    selectedTimeZoneId = id;
    timeZoneLabel = ms::zoneLabel(zone, app_clock::nowUtc(), id);
}

// The selected id wins and timeZoneName is the fallback: with selectedTimeZoneId empty and
// timeZoneName "Asia/Tokyo" the result is "Asia/Tokyo". After clearMeetingEditFields both are
// empty, and so is the result.
QString MeetingController::storedZoneId() const
{
    return selectedTimeZoneId.peek().isEmpty() ? timeZoneName.peek() : selectedTimeZoneId.peek();
}

QString MeetingController::zoneToSend() const
{
    return ms::zoneToSend(timeZoneLabel.peek(), storedZoneId());
}

// Without a chosen day there is nothing to reload. The choice and the grid are dropped before the
// request because fetchAvailableTimeSlots replaces the grid only on a readable answer; after a
// failure the old slots would otherwise still be on offer.
void MeetingController::reloadSlotsForFormChange()
{
    const auto day = selectedDate.peek();
    if (!day)
        return;
    clearSlot();
    timeSlots.clear();
    lifetime().start(fetchAvailableTimeSlots(*day));
}

QCoro::Task<> MeetingController::fetchAvailableTimeSlots(QDate day)
{
    // Taken before the wait, since the controller may be gone when the answer comes. No member may
    // be touched after a co_await until this has been checked.
    auto alive = lifetime().guard();
    // Numbers this request. A later request, resetForm and loadSlotsFromMeetingOnly each raise the
    // counter: if this is request 4 and the form is reset meanwhile, the counter is 5 and answer 4
    // is dropped.
    const quint64 serial = ++m_slotSerial;
    // Zone and duration are read before the wait, so the grid is built for the zone that was asked
    // about even if the form changes in between.
    const QString zone = zoneToSend();
    const int minutes = ms::durationMinutes(selectedDuration.peek());
    hasFreeSlots = true;
    isSlotsLoading = true;
    const EndpointReply r = co_await m_service.slots(day.toString(QStringLiteral("yyyy-MM-dd")), zone);
    // Only the newest request fills the grid.
    if (!alive || serial != m_slotSerial)
        co_return;
    isSlotsLoading = false;
    if (r.ok()) {
        QString error;
        const auto object = json::parseObject(r.body, &error);
        // Both reading steps write their reason into the same `error`, so the log line below
        // covers bad JSON as well as an object that breaks the model's rules.
        const auto answer = object ? TimeSlotModel::fromJson(*object, &error) : std::nullopt;
        if (answer) {
            // An id that Qt does not know falls back to UTC, so gridFor gets a valid zone.
            QTimeZone qz(zone.toUtf8());
            if (!qz.isValid())
                qz = QTimeZone(QByteArrayLiteral("UTC"));
            timeSlots.assign(ms::gridFor(day, minutes, qz, answer->freeSlots, app_clock::nowUtc()));
            // A readable answer without free slots still fills the grid and only lowers this flag.
            // The return then skips the toast at the end.
            hasFreeSlots = !answer->freeSlots.isEmpty();
            co_return;
        }
        qCDebug(lcApp).noquote() << "free slots unreadable:" << error;
        hasFreeSlots = false;
    } else if (r.unanswered()) {
        hasFreeSlots = false;
    } else {
        // A refusal lowers the flag when its body is no JSON object or its error is exactly
        // "Invalid timezone". With another error text the flag stays true and only the toast tells
        // the user.
        const auto object = json::parseObject(r.body);
        hasFreeSlots = !object || json::Reader(*object).string("error") != u"Invalid timezone";
        if (!object)
            hasFreeSlots = false;
    }
    customSnackBar(QStringLiteral("Time Slots Not Available"), ToastType::failed);
}

void MeetingController::selectSlot(const ms::Slot& slot)
{
    if (!slot.enabled)
        return;
    // Label, start and end describe one slot and change together, here and in clearSlot.
    // currentForm passes on all three, so setting one alone would send a label that disagrees with
    // its instants.
    selectedSlotStart = slot.start;
    selectedSlotEnd = slot.end;
    selectedSlot = slot.label;
}

void MeetingController::clearSlot()
{
    selectedSlot = std::nullopt;
    selectedSlotStart = std::nullopt;
    selectedSlotEnd = std::nullopt;
}

// A snapshot of the fields for both the create and the update body; each builder gets the whole
// form. The organizer is the session's user id, not the text of organizerNameController.
ms::MeetingForm MeetingController::currentForm() const
{
    ms::MeetingForm f;
    f.date = selectedDate.peek();
    f.slot = selectedSlot.peek();
    f.slotStart = selectedSlotStart.peek();
    f.slotEnd = selectedSlotEnd.peek();
    f.duration = selectedDuration.peek();
    f.zoneLabel = timeZoneLabel.peek();
    f.storedZoneId = storedZoneId();
    f.title = titleController.text();
    f.description = descriptionController.text();
    f.attendees = attendees.peek();
    f.organizer = Session::userId;
    f.modelId = modelId.peek();
    f.modelName = modelName.peek();
    f.internalName = internalNameController.text();
    f.eventTitle = eventTitleController.text();
    f.schedulingTitle = schedulingTitleController.text();
    f.cancelReschedule = cancelReschedule.peek();
    return f;
}

ms::BodyResult MeetingController::generateMeetingBody() const
{
    return ms::createBody(currentForm());
}

QCoro::Task<bool> MeetingController::saveMeeting()
{
    // A second call while the first still waits for the server ends here, so a double tap creates
    // one meeting.
    if (isSubmitting.peek())
        co_return false;
    auto alive = lifetime().guard();
    const ms::BodyResult body = generateMeetingBody();
    if (!body.body) {
        if (!body.toast.isEmpty())
            customSnackBar(body.toast, ToastType::failed);
        qCDebug(lcApp).noquote() << "Meeting Section Error:" << body.failure;
        customSnackBar(body.failure, ToastType::failed);
        co_return false;
    }
    isSubmitting = true;
    const EndpointReply r = co_await m_service.create(*body.body);
    if (!alive)
        co_return false;
    isSubmitting = false;
    // With no answer there is no server message to show, so the transport's error is used. A
    // refusal below prefers the server's own words. Both return before resetForm and leave the
    // typed input in place.
    if (r.unanswered()) {
        qCDebug(lcApp).noquote() << "Meeting Section Error:" << r.error;
        customSnackBar(r.error, ToastType::failed);
        co_return false;
    }
    if (!r.ok()) {
        const QString message = meetingFormAnswerMessage(r);
        customSnackBar(message.isEmpty() ? QStringLiteral("Failed to create meeting") : message, ToastType::failed);
        co_return false;
    }
    const auto object = json::parseObject(r.body);
    // Shows the new row at once if the answer carries a readable meeting. An answer without one
    // still counts as success, and the reload started below fetches the list anyway.
    if (object) {
        const json::Reader reader(*object);
        if (const json::Value* m = reader.get("meeting"); m && m->is_object())
            if (auto meeting = MeetingModel::fromJson(m->get_object()))
                meetings.state.addFirst(*meeting);
    }
    const QString message = meetingFormAnswerMessage(r);
    customSnackBar(message.isEmpty() ? QStringLiteral("Meeting created successfully") : message, ToastType::success);
    // Started, not awaited: the caller gets its result without waiting for the list.
    lifetime().start(refreshMeetings());
    resetForm();
    co_return true;
}

void MeetingController::resetForm()
{
    // Raised around the writes of duration and zone, so that they count as the form's own and
    // start no slot request.
    m_prefilling = true;
    selectedDate = std::nullopt;
    clearSlot();
    selectedDuration = QStringLiteral("30m");
    initTimeZone();
    m_prefilling = false;
    // A zone change still waiting in the timer must not fire on the emptied form. The timer has to
    // exist by now, as its field starts out null.
    m_zoneDebounce->stop();
    descriptionController.clear();
    attendeeEmailController.clear();
    titleController.clear();
    attendees.clear();
    hasFreeSlots = true;
    isSlotsLoading = false;
    // Makes a slot request still under way outdated. Such a request returns before it lowers
    // isSlotsLoading, which is why the flag is lowered by hand above.
    ++m_slotSerial;
}

ms::BodyResult MeetingController::generateUpdateMeetingBody() const
{
    return ms::updateBody(currentForm());
}

QCoro::Task<bool> MeetingController::saveUpdateMeeting()
{
    const qint64 id = editingMeetingId.peek();
    // Id 0 means that no meeting is being edited. meetingArguments sets the id and
    // clearMeetingEditFields puts it back to 0, so after a successful update another save does
    // nothing until the next prefill.
    if (id == 0 || isUpdating.peek())
        co_return false;
    auto alive = lifetime().guard();
    isUpdating = true;
    const ms::BodyResult body = generateUpdateMeetingBody();
    if (!body.body) {
        customSnackBar(body.toast, ToastType::failed);
        // The flag went up before the body was built, so this early exit has to lower it too;
        // otherwise every later update would be turned away.
        isUpdating = false;
        co_return false;
    }
    const EndpointReply r = co_await m_service.update(id, *body.body);
    if (!alive)
        co_return false;
    isUpdating = false;
    if (r.unanswered()) {
        customSnackBar(r.error, ToastType::failed);
        co_return false;
    }
    if (!r.ok()) {
        const QString message = meetingFormAnswerMessage(r);
        customSnackBar(message.isEmpty() ? QStringLiteral("Failed to update meeting") : message, ToastType::failed);
        co_return false;
    }
    customSnackBar(QStringLiteral("Meeting updated successfully"), ToastType::success);
    lifetime().start(refreshMeetings());
    clearMeetingEditFields();
    co_return true;
}

// Unlike resetForm, this empties the zone instead of going back to the device's.
void MeetingController::clearMeetingEditFields()
{
    m_prefilling = true;
    internalNameController.clear();
    eventTitleController.clear();
    descriptionController.clear();
    organizerNameController.clear();
    schedulingTitleController.clear();
    selectedDate = std::nullopt;
    clearSlot();
    selectedDuration = QStringLiteral("30m");
    timeZoneLabel = QString();
    selectedTimeZoneId = QString();
    timeZoneName = QString();
    m_prefilling = false;
    attendees.clear();
    attendeeEmailController.clear();
    cancelReschedule = false;
    editingMeetingId = 0;
}

// Fills the edit form from selectedMeeting. Duration and zone must be written before
// loadSlotsFromMeetingOnly runs, because it builds the grid from them.
void MeetingController::meetingArguments()
{
    const MeetingModel m = selectedMeeting.peek();
    editingMeeting = m;
    // The prefill's own writes of duration and zone reload nothing.
    m_prefilling = true;
    internalNameController.setText(m.internalName);
    eventTitleController.setText(m.eventTitle);
    descriptionController.setText(m.desc);
    organizerNameController.setText(m.organizerName);
    schedulingTitleController.setText(m.eventTitle);
    // The form holds durations as text: 45 becomes "45m", while 0 or a negative number becomes
    // "30m".
    selectedDuration = QString::number(m.duration > 0 ? m.duration : 30) + u'm';
    selectedTimeZoneId = m.timezone;
    timeZoneName = m.timezone;
    // Trimming removes the joining space when either part is empty: no gmt and "Asia/Tokyo" gives
    // "Asia/Tokyo".
    timeZoneLabel = QString(m.gmt + u' ' + m.timezone).trimmed();
    m_prefilling = false;
    attendees.assign(m.guests);
    // Any status other than exactly "SCHEDULED", an empty one included, turns this on.
    cancelReschedule = m.status != u"SCHEDULED";
    editingMeetingId = m.id;
    loadSlotsFromMeetingOnly(m);
}

// Builds the day's grid locally, without asking the server for free slots, and selects the
// meeting's own place in it.
void MeetingController::loadSlotsFromMeetingOnly(const MeetingModel& meeting)
{
    const auto place = ms::meetingPlace(meeting);
    if (!place) {
        // A meeting with neither date nor slot has nothing to show and passes silently; the toast
        // is for one that has either but cannot be placed.
        if (!meeting.date.isEmpty() || !meeting.slot.isEmpty())
            customSnackBar(QStringLiteral("Failed to load meeting details"), ToastType::failed);
        return;
    }
    ms::MeetingForm f = currentForm();
    const QTimeZone zone = ms::formZone(f);
    QList<ms::Slot> grid = ms::dayGrid(place->date, ms::durationMinutes(selectedDuration.peek()), zone);
    // Compares instants when the place has a start, and labels otherwise. The first match is
    // enabled, since selectSlot ignores disabled slots.
    for (ms::Slot& s : grid)
        if (place->start ? s.start == *place->start : s.label == place->slot) {
            s.enabled = true;
            break;
        }
    // Keeps a late answer to an earlier slot request from overwriting this grid.
    ++m_slotSerial;
    timeSlots.assign(grid);
    selectedDate = place->date;
    // The selection comes from the meeting's place, not from the grid, so it is set even when no
    // grid slot matched.
    selectedSlotStart = place->start;
    selectedSlotEnd = place->end;
    selectedSlot = place->slot;
}

bool MeetingController::isValidEmail(const QString& text)
{
    return ms::isValidEmail(text);
}

// The text is trimmed before the checks. The duplicate check is exact, so spellings that differ in
// case count as two attendees. The field is cleared only on success, which leaves a rejected entry
// there to correct.
bool MeetingController::addEmail()
{
    const QString text = attendeeEmailController.text().trimmed();
    if (text.isEmpty())
        return false;
    if (!isValidEmail(text)) {
        customSnackBar(QStringLiteral("Please enter a valid email"), ToastType::failed);
        return false;
    }
    if (attendees.peek().contains(text)) {
        customSnackBar(QStringLiteral("Email already added"), ToastType::warning);
        return false;
    }
    attendees.append(text);
    attendeeEmailController.clear();
    return true;
}

void MeetingController::removeEmail(const QString& email)
{
    const QList<QString>& list = attendees.peek();
    const qsizetype i = list.indexOf(email);
    // indexOf gives -1 for an address that is not in the list, and removeAt must not get that.
    if (i >= 0)
        attendees.removeAt(i);
}

// The pair goes into every form snapshot and outlives resetForm, so it holds until the next call.
void MeetingController::setRecord(const QString& name, const QString& id)
{
    modelName = name;
    modelId = id;
}
