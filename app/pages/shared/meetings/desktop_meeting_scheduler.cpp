/*
 * Lays out the booking form and keeps it in step with one MeetingController that is shared through
 * the service locator. The fields write into the controller, and its change notifications come
 * back to the fields and to updateSummary(), so the panel itself holds only the record's kind, id
 * and e-mail. Because other pages can use the same controller, the panel attaches its record when
 * built, whenever it is shown and again just before saving. The destructor takes the record off
 * again.
 */
#include "pages/shared/meetings/desktop_meeting_scheduler.h"

#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/meeting_controller.h"
#include "core/service_locator.h"
#include "pages/shared/meetings/meeting_form_parts.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace meeting_pages {

// The locator takes ownership of a controller made here, so callers hold a plain pointer and must
// not delete it. Every later call gets the same instance, and with it whatever date, slot and
// texts the form was left with.
MeetingController* meetingController()
{
    auto& locator = core::ServiceLocator::instance();
    if (auto* c = locator.isRegistered<MeetingController>() ? locator.find<MeetingController>() : nullptr)
        return c;
    return locator.put(std::make_unique<MeetingController>());
}

// The edit takes the controller's text first, so a half-filled form reappears when the page is
// built again. textEdited fires only for the user's typing, not for setText(), so a text set by
// the controller is not sent back to it.
void bindText(QLineEdit* edit, TextEditingController* text)
{
    edit->setText(text->text());
    QObject::connect(edit, &QLineEdit::textEdited, text, [text](const QString& t) { text->setText(t, true); });
    // Without the comparison each typed character would come back as a setText(), which moves the
    // cursor to the end and makes editing in the middle of the text impossible.
    QObject::connect(text, &TextEditingController::textChanged, edit, [edit](const QString& t) {
        if (edit->text() != t)
            edit->setText(t);
    });
}

void bindText(QPlainTextEdit* edit, TextEditingController* text)
{
    edit->setPlainText(text->text());
    // QPlainTextEdit has no signal for user edits alone: textChanged also fires after
    // setPlainText(). The comparison in the connection below ends that round trip, and it also
    // spares the cursor and the undo history, which setPlainText() resets.
    QObject::connect(
        edit, &QPlainTextEdit::textChanged, text, [edit, text] { text->setText(edit->toPlainText(), true); });
    QObject::connect(text, &TextEditingController::textChanged, edit, [edit](const QString& t) {
        if (edit->toPlainText() != t)
            edit->setPlainText(t);
    });
}

} // namespace meeting_pages

DesktopMeetingScheduler::DesktopMeetingScheduler(QString modelName, QString modelId, QString email, QWidget* parent)
    : QWidget(parent)
    , m_c(meeting_pages::meetingController())
    , m_modelName(std::move(modelName))
    , m_modelId(std::move(modelId))
    , m_email(email.trimmed())
{
    setObjectName(QStringLiteral("desktopMeetingScheduler"));
    MeetingController* c = m_c;
    // Runs before the fields are built, so that the attendee field already finds the record's
    // e-mail in its first rebuild().
    attachRecord();
    // A date already chosen in the shared controller is kept. Only when there is none does the
    // panel choose today and fetch its slots, so that the slot grid does not start without a day.
    if (!c->selectedDate.peek()) {
        c->selectedDate = app_clock::today();
        c->lifetime().start(c->fetchAvailableTimeSlots(app_clock::today()));
    }

    auto* outer = box::column(this, QMargins(0, 0, 0, 0));
    auto* content = new QWidget;
    outer->addWidget(clearScrollOf(content, this, ScrollSideways::AsNeeded));
    auto* col = box::column(content, QMargins(16, 16, 16, 16), 16);

    // Meeting time.
    auto* time = new QWidget;
    auto* tv = box::column(time, QMargins(0, 0, 0, 0), 10);
    auto* two = new QHBoxLayout;
    two->setSpacing(16);
    two->addWidget(
        meeting_parts::captioned(QStringLiteral("Time Duration *"),
            new MeetingDurationBox(
                c, { QStringLiteral("15m"), QStringLiteral("30m"), QStringLiteral("45m"), QStringLiteral("1h") })),
        1);
    two->addWidget(meeting_parts::captioned(QStringLiteral("Time Zone *"), new MeetingZoneBox(c)), 1);
    tv->addLayout(two);
    tv->addWidget(fieldCaption(QStringLiteral("Select Date & Slot *"), time));
    QFrame* box = meeting_parts::card(QStringLiteral("schedulerBox"), time);
    box->setFixedHeight(360);
    auto* bh = box::row(box, QMargins(12, 12, 12, 12), 12);
    bh->addWidget(new MeetingCalendar(c, { MeetingCalendar::Mode::SixWeeksFromToday, true }, box), 1);
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(tokens::css(tokens::kBorderGrey)));
    bh->addWidget(divider);
    auto* slotSide = new QWidget(box);
    auto* sv = box::column(slotSide, QMargins(0, 0, 0, 0));
    auto* slotTitle = new QLabel(QStringLiteral("Select Slot"), slotSide);
    QFont tf = slotTitle->font();
    tf.setBold(true);
    slotTitle->setFont(tf);
    sv->addWidget(slotTitle);
    sv->addWidget(new MeetingSlotGrid(c, { 2, true, false, false }, slotSide), 1);
    bh->addWidget(slotSide, 1);
    tv->addWidget(box);
    m_summary = new QLabel(time);
    m_summary->setObjectName(QStringLiteral("schedulerSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    tv->addWidget(m_summary);
    col->addWidget(meeting_parts::section(QStringLiteral("Meeting Time"), time, content));

    // Meeting details.
    auto* details = new QWidget;
    auto* dv = box::column(details, QMargins(0, 0, 0, 0), 10);
    auto* title = meeting_parts::lineEdit(QStringLiteral("Eg. Q4 Planning"));
    title->setObjectName(QStringLiteral("schedulerTitle"));
    meeting_pages::bindText(title, &c->titleController);
    dv->addWidget(meeting_parts::captioned(QStringLiteral("Event Title *"), title, details));
    auto* emailRow = new QHBoxLayout;
    emailRow->addWidget(fieldCaption(QStringLiteral("Email(s) *"), details));
    emailRow->addStretch(1);
    m_count = new QLabel(details);
    m_count->setObjectName(QStringLiteral("schedulerEmailCount"));
    emailRow->addWidget(m_count);
    dv->addLayout(emailRow);
    dv->addWidget(new MeetingEmailField(
        c, MeetingEmailField::Rule::ErrorFlag, QStringLiteral("Enter Email And Press Enter"), details));
    auto* description = new QPlainTextEdit(details);
    description->setObjectName(QStringLiteral("schedulerDescription"));
    description->setPlaceholderText(QStringLiteral("Add agenda, links, or notes for attendees…"));
    description->setFixedHeight(96);
    meeting_pages::bindText(description, &c->descriptionController);
    dv->addWidget(meeting_parts::captioned(QStringLiteral("Description"), description, details));
    col->addWidget(meeting_parts::section(QStringLiteral("Meeting Details"), details, content));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* resetButton = meeting_parts::outlinedButton(QStringLiteral("Reset"), content);
    resetButton->setObjectName(QStringLiteral("schedulerReset"));
    connect(resetButton, &QPushButton::clicked, this, &DesktopMeetingScheduler::reset);
    buttons->addWidget(resetButton);
    m_create = meeting_parts::filledButton(QStringLiteral("Create Meeting"), content);
    m_create->setObjectName(QStringLiteral("schedulerCreate"));
    // The record is attached again because another page may have set its own on the shared
    // controller since this panel was shown; without that the meeting could be saved under the
    // wrong record.
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (m_c) {
            attachRecord();
            m_c->lifetime().start(m_c->saveMeeting());
        }
    });
    buttons->addWidget(m_create);
    col->addLayout(buttons);
    col->addStretch(1);

    // These subscriptions come after all widgets exist, since updateSummary() writes to m_summary,
    // m_count and m_create without null checks. The call at the end shows the state the controller
    // holds already.
    auto summary = [this](const auto&) { updateSummary(); };
    c->selectedDate.changes(m_lifetime, summary);
    c->selectedSlot.changes(m_lifetime, summary);
    c->attendees.changes(m_lifetime, [this](const QList<QString>&) { updateSummary(); });
    c->isSubmitting.changes(m_lifetime, summary);
    updateSummary();
}

// The record is cleared only while it is still this panel's own. If this panel stands for lead 7
// and another has since attached deal 9, the kind and id differ and deal 9 stays attached.
DesktopMeetingScheduler::~DesktopMeetingScheduler()
{
    // Meetings made elsewhere carry no record.
    if (m_c && m_c->modelName.peek() == m_modelName && m_c->modelId.peek() == m_modelId)
        m_c->setRecord(QString(), QString());
}

MeetingController* DesktopMeetingScheduler::controller() const
{
    return m_c;
}

void DesktopMeetingScheduler::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    attachRecord();
}

// May be called any number of times: setting the same record again changes nothing, and the
// contains() check keeps the e-mail from being listed twice. An empty e-mail adds no attendee.
void DesktopMeetingScheduler::attachRecord()
{
    if (!m_c)
        return;
    m_c->setRecord(m_modelName, m_modelId);
    if (!m_email.isEmpty() && !m_c->attendees.peek().contains(m_email))
        m_c->attendees.append(m_email);
}

// Empties the texts, the attendees and the slot and puts the duration back to "30m", while the
// chosen date, the time zone and the attached record stay. The record's e-mail is appended last
// because clearing the list removed it too.
void DesktopMeetingScheduler::reset()
{
    if (!m_c)
        return;
    m_c->titleController.clear();
    m_c->descriptionController.clear();
    m_c->attendees.clear();
    m_c->clearSlot();
    m_c->selectedDuration = QStringLiteral("30m");
    if (!m_email.isEmpty())
        m_c->attendees.append(m_email);
}

// Needs both a date and a non-empty slot, otherwise it shows the grey prompt. With 3 March 2025
// and the slot "10:00 - 10:30" it shows "Mon, 03 Mar 2025 · 10:00 - 10:30"; the C locale keeps the
// day and month names English on every system.
void DesktopMeetingScheduler::updateSummary()
{
    if (!m_c)
        return;
    const auto day = m_c->selectedDate.peek();
    const auto slot = m_c->selectedSlot.peek();
    QPalette p = m_summary->palette();
    if (!day || !slot || slot->isEmpty()) {
        m_summary->setText(QStringLiteral("Pick a date and slot to continue."));
        p.setColor(QPalette::WindowText, QColor::fromRgba(tokens::kSecondaryGrey));
    } else {
        m_summary->setText(
            QLocale::c().toString(*day, QStringLiteral("ddd, dd MMM yyyy")) + QStringLiteral(" · ") + *slot);
        p.setColor(QPalette::WindowText, QColor::fromRgba(tokens::kBrandBlue));
    }
    m_summary->setPalette(p);
    const qsizetype n = m_c->attendees.peek().size();
    m_count->setText(QString::number(n) + (n == 1 ? QStringLiteral(" email") : QStringLiteral(" emails")));
    // The button stays disabled while a meeting is being submitted, so a second click cannot start
    // another save. A missing date or title does not disable it.
    const bool busy = m_c->isSubmitting.peek();
    m_create->setEnabled(!busy);
    m_create->setText(busy ? QStringLiteral("Creating…") : QStringLiteral("Create Meeting"));
}
