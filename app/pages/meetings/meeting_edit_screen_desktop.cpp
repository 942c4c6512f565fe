/*
 * Edits one existing meeting on a desktop page whose form state lives in the shared
 * MeetingController. The constructor settles which meeting is selected, lets the controller
 * prepare the form, and then binds the fields to the controller's own text objects, so typing
 * changes the controller directly. Subscriptions to the day, slot, attendees and saving flag lead
 * to updateHeader(), which refreshes the summary, the email count and the Update button. Close
 * resets the shared form before leaving.
 */
#include "pages/meetings/meeting_edit_screen_desktop.h"

#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/meeting_controller.h"
#include "pages/meetings/add_meeting_screen_desktop.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

MeetingEditScreenDesktop::MeetingEditScreenDesktop(qint64 meetingId, QWidget* parent)
    : QWidget(parent)
    , m_c(meeting_pages::meetingController())
    , m_id(meetingId)
{
    setObjectName(QStringLiteral("meetingEditScreenDesktop"));
    MeetingController* c = m_c;
    // The page shows the meeting it was opened for.
    if (c->selectedMeeting.peek().id != meetingId) {
        // Looks for the meeting among the rows already loaded and sends no request. This is
        // skipped when the right meeting is selected already, as when the list chose it before
        // navigating.
        for (const MeetingModel& m : c->meetings.state.rows.peek())
            if (m.id == meetingId)
                c->selectedMeeting = m;
    }
    // The order counts here: the selection is settled before this call, and selectedDate is read
    // only after it.
    c->meetingArguments();
    // Slots are requested only if a day is set. The request runs on the controller's lifetime, so
    // it doesn't depend on this page.
    if (const auto day = c->selectedDate.peek())
        c->lifetime().start(c->fetchAvailableTimeSlots(*day));

    auto* outer = box::column(this, QMargins(24, 16, 24, 16), 12);
    auto* header = new QHBoxLayout;
    header->addWidget(meeting_parts::label(QStringLiteral("Meeting Details"), 20, true, this), 1);
    auto* close = styledButton(QStringLiteral("Close"), QStringLiteral("editClose"),
        QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; padding: 0 12px; }")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    close->setFlat(true);
    // The form belongs to the controller and not to the page, so it is reset before closing;
    // otherwise the edited values would stay there.
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_c)
            m_c->resetForm();
        meeting_pages::closePage(this);
    });
    header->addWidget(close);
    m_update = meeting_parts::filledButton(QStringLiteral("Update"), this);
    m_update->setObjectName(QStringLiteral("editUpdate"));
    // Passes the save method itself for the helper to call. It takes no field values from the
    // page, since the fields are bound to the controller.
    meeting_pages::sendThenClose(m_update, this, m_c, &MeetingController::saveUpdateMeeting);
    header->addWidget(m_update);
    outer->addLayout(header);

    auto* body = new QWidget;
    // Down only: the slot tiles wrap to the width.
    outer->addWidget(clearScrollOf(body, this), 1);
    auto* v = box::column(body, QMargins(0, 0, 4, 0), 12);
    v->addWidget(fieldCaption(QStringLiteral("Select Date & Slot *"), body));
    v->addLayout(meeting_parts::dayAndSlotCards(c,
        { QStringLiteral("editCard"), { MeetingCalendar::Mode::MonthAnyDay, false }, { 3, false, false, true }, 300,
            { 1, 1 } },
        body));
    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("editSummary"));
    // Shows the slot text literally, so characters such as "<" are not read as rich text.
    m_summary->setTextFormat(Qt::PlainText);
    v->addWidget(m_summary);

    v->addWidget(meeting_parts::label(QStringLiteral("Basic Details"), 14, true, body));
    auto* names = new QHBoxLayout;
    names->setSpacing(16);
    auto* internal = meeting_parts::lineEdit(QString());
    internal->setObjectName(QStringLiteral("editInternalName"));
    // The page keeps no copy of the text. This field and the others bound the same way work on the
    // controller's text objects, which are what a save has to go by.
    meeting_pages::bindText(internal, &c->internalNameController);
    names->addWidget(meeting_parts::captioned(QStringLiteral("Internal Name *"), internal, body), 1);
    auto* organizer = meeting_parts::lineEdit(QStringLiteral("Priya Raman"));
    organizer->setObjectName(QStringLiteral("editOrganizer"));
    meeting_pages::bindText(organizer, &c->organizerNameController);
    names->addWidget(meeting_parts::captioned(QStringLiteral("Organizer *"), organizer, body), 1);
    v->addLayout(names);
    auto* eventTitle = meeting_parts::lineEdit(QString());
    eventTitle->setObjectName(QStringLiteral("editEventTitle"));
    meeting_pages::bindText(eventTitle, &c->eventTitleController);
    v->addWidget(meeting_parts::captioned(QStringLiteral("Event Title *"), eventTitle, body));

    v->addWidget(meeting_parts::label(QStringLiteral("Scheduling"), 14, true, body));
    auto* scheduling = meeting_parts::lineEdit(QString());
    scheduling->setObjectName(QStringLiteral("editSchedulingTitle"));
    meeting_pages::bindText(scheduling, &c->schedulingTitleController);
    v->addWidget(meeting_parts::captioned(QStringLiteral("Scheduling Title *"), scheduling, body));
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(fieldCaption(QStringLiteral("Email(s) *"), body));
    emailRow->addStretch(1);
    m_count = new QLabel(body);
    emailRow->addWidget(m_count);
    v->addLayout(emailRow);
    v->addWidget(new MeetingEmailField(
        c, MeetingEmailField::Rule::ErrorFlag, QStringLiteral("Enter Email And Press Enter"), body));
    v->addWidget(meeting_parts::captioned(QStringLiteral("Time Duration *"),
        new MeetingDurationBox(c, { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("1h") }), body));
    v->addStretch(1);

    // The generic parameter lets one handler serve values of different types. It ignores the value
    // it is given, because updateHeader() reads the current state itself.
    auto again = [this](const auto&) { updateHeader(); };
    core::onAnyChange(m_lifetime, again, c->selectedDate, c->selectedSlot, c->isUpdating);
    c->attendees.changes(m_lifetime, [this](const QList<QString>&) { updateHeader(); });
    // Fills the labels for the first time, as the subscriptions only report later changes. It has
    // to follow the creation of the summary, the count and the Update button, which it uses
    // without testing.
    updateHeader();
}

MeetingEditScreenDesktop::~MeetingEditScreenDesktop() = default;

// Rewrites all three parts from the current state on each call, so it doesn't matter which value
// changed.
void MeetingEditScreenDesktop::updateHeader()
{
    if (!m_c)
        return;
    const auto day = m_c->selectedDate.peek();
    const auto slot = m_c->selectedSlot.peek();
    // Needs both a day and a slot that isn't empty. 5 January 2030 with slot "10:00" gives
    // "2030-01-05 , 10:00"; if either is missing, the line is emptied, so an earlier choice
    // doesn't linger.
    m_summary->setText(day && slot && !slot->isEmpty()
            ? day->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" , ") + *slot
            : QString());
    m_count->setText(QString::number(m_c->attendees.peek().size()) + QStringLiteral(" emails"));
    const bool busy = m_c->isUpdating.peek();
    // Disabled while a save runs, so a second click can't start another. It is enabled again as
    // soon as the flag drops, whether or not the save succeeded.
    m_update->setEnabled(!busy);
    m_update->setText(busy ? QStringLiteral("Updating…") : QStringLiteral("Update"));
}
