/*
 * Holds the draft of one schedule and turns it into a save or a delete. Set-up fills the draft
 * from the schedule being edited, or picks an ICP for a new one; after that the setters write
 * through one helper that copies, edits and assigns. Submitting checks the draft, then hands a
 * snapshot to the find-leads controller, which owns the ICP list and the schedule list; deleting
 * goes through it too. Both share one saving flag, so neither starts while the other is waiting.
 */
#include "controller/find_leads/add_schedule_controller.h"

#include "controller/find_leads/find_leads_controller.h"
#include "core/service_locator.h"
#include "utils/toast.h"

AddScheduleController::AddScheduleController(std::optional<FindLeadsScheduleModel> schedule)
    : m_schedule(std::move(schedule))
{
}

void AddScheduleController::onInit()
{
    // Kept in a QPointer, which turns null once that controller is destroyed, so later uses test
    // it first.
    m_flc = core::find<FindLeadsController>();
    if (m_schedule) {
        draft = FindLeadsScheduleDraft::of(*m_schedule);
        return;
    }
    const QList<UserIcpModel> list = icps();
    if (list.isEmpty())
        return;
    const auto def = std::find_if(list.begin(), list.end(), [](const UserIcpModel& i) { return i.isDefault; });
    // The ICP marked as default wins, else the first one: with ids 4, 7 and 9 and 7 marked, the
    // draft gets 7.
    setIcp(def != list.end() ? def->id : list.first().id);
}

QList<UserIcpModel> AddScheduleController::icps() const
{
    return m_flc ? m_flc->icps.peek() : QList<UserIcpModel>();
}

QString AddScheduleController::icpLabel(const UserIcpModel& icp)
{
    return icp.name + (icp.isDefault ? QStringLiteral(" (Default)") : QString());
}

std::optional<QString> AddScheduleController::selectedIcpName() const
{
    const qint64 id = draft.value().userIcp;
    for (const UserIcpModel& icp : icps())
        if (icp.id == id)
            return icpLabel(icp);
    return std::nullopt;
}

void AddScheduleController::change(const std::function<void(FindLeadsScheduleDraft&)>& edit)
{
    // The edit works on a copy that is assigned whole, so a change of two fields, such as
    // frequency and day, reaches the draft as one assignment.
    FindLeadsScheduleDraft d = draft.peek();
    edit(d);
    draft = d;
}

void AddScheduleController::setName(const QString& name)
{
    change([&](FindLeadsScheduleDraft& d) { d.name = name; });
}

void AddScheduleController::setIcp(qint64 id)
{
    change([&](FindLeadsScheduleDraft& d) { d.userIcp = id; });
}

void AddScheduleController::setFrequency(const QString& frequency)
{
    // An unknown frequency is turned away before its days are looked up, because first() must not
    // be called on an empty list.
    if (frequency == draft.peek().frequency || !schedule_options::frequencies().contains(frequency))
        return;
    change([&](FindLeadsScheduleDraft& d) {
        d.frequency = frequency;
        d.day = schedule_options::daysOf(frequency).first().value;
    });
}

void AddScheduleController::setDay(const QString& day)
{
    change([&](FindLeadsScheduleDraft& d) { d.day = day; });
}

void AddScheduleController::setRunTime(QTime time)
{
    // Seconds are dropped, so 09:30:45 is kept as 09:30. An invalid time leaves the draft as it
    // was.
    if (time.isValid())
        change([&](FindLeadsScheduleDraft& d) { d.runTime = QTime(time.hour(), time.minute()); });
}

void AddScheduleController::setCap(qint64 cap)
{
    change([&](FindLeadsScheduleDraft& d) {
        d.cap = std::clamp<qint64>(cap, schedule_options::kCapMin, schedule_options::kCapMax);
    });
}

void AddScheduleController::setDestination(const QString& destination)
{
    change([&](FindLeadsScheduleDraft& d) { d.destination = destination; });
}

void AddScheduleController::setNotify(bool on)
{
    change([&](FindLeadsScheduleDraft& d) { d.notify = on; });
}

void AddScheduleController::setActive(bool on)
{
    change([&](FindLeadsScheduleDraft& d) { d.active = on; });
}

QList<AddScheduleController::Destination> AddScheduleController::destinations()
{
    return { { QStringLiteral("Add to Contacts"), QStringLiteral("contacts"), QStringLiteral("person_add") },
        { QStringLiteral("Push to Deals"), QStringLiteral("deals"), QStringLiteral("monetization_on") },
        { QStringLiteral("Assign to teammate"), QStringLiteral("assign"), QStringLiteral("groups") },
        { QStringLiteral("Start email outreach"), QStringLiteral("sequence"), QStringLiteral("play_arrow") } };
}

QCoro::Task<AddScheduleController::Outcome> AddScheduleController::submit()
{
    if (isSaving.peek())
        co_return Outcome::Failed;
    // Edits made while the request runs change the live draft but not this copy, which is what
    // gets sent.
    const FindLeadsScheduleDraft d = draft.peek();
    if (d.name.trimmed().isEmpty())
        co_return Outcome::BlankName;
    // An id that is not in the ICP list counts as no choice, even though the draft holds a number.
    if (!selectedIcpName()) {
        customSnackBar(QStringLiteral("Please select an ICP"), ToastType::warning);
        co_return Outcome::NoIcp;
    }
    const QPointer<FindLeadsController> flc = m_flc;
    if (!flc)
        co_return Outcome::Failed;
    const core::Lifetime::Guard alive = lifetime().guard();
    isSaving = true;
    std::optional<qint64> id;
    if (m_schedule)
        id = m_schedule->id;
    const QString error = co_await flc->saveSchedule(id, d);
    // The controller may have ended during the wait, so this test comes before any member is
    // touched again.
    if (!alive)
        co_return Outcome::Failed;
    isSaving = false;
    if (!error.isEmpty()) {
        customSnackBar(id ? QStringLiteral("Failed to update schedule") : QStringLiteral("Failed to create schedule"),
            ToastType::failed);
        co_return Outcome::Failed;
    }
    customSnackBar(id ? QStringLiteral("Schedule updated") : QStringLiteral("Schedule created"));
    co_return Outcome::Saved;
}

QCoro::Task<bool> AddScheduleController::remove()
{
    const QPointer<FindLeadsController> flc = m_flc;
    // A new schedule has nothing to delete, so the answer is false at once, with no request and no
    // toast.
    if (!m_schedule || !flc || isSaving.peek())
        co_return false;
    const core::Lifetime::Guard alive = lifetime().guard();
    isSaving = true;
    const bool gone = co_await flc->deleteSchedule(m_schedule->id);
    if (!alive)
        co_return false;
    isSaving = false;
    customSnackBar(gone ? QStringLiteral("Schedule deleted") : QStringLiteral("Failed to delete schedule"),
        gone ? ToastType::success : ToastType::failed);
    co_return gone;
}
