/*
 * Starts a meeting from a record and gives two widgets that do it: one paints its own look, the
 * other wraps a ready-made button and swaps it for a spinner. Both hand their stored e-mail and
 * record to the same static coroutine, which stops with a message or a connect sheet, or fills the
 * meeting controller and then navigates. The coroutine touches no widget, so each caller ties it
 * to its own lifetime when starting it.
 */
#include "pages/shared/meetings/schedule_meeting_button.h"

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/google_calendar_connect_sheet.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "controller/integration_controller.h"
#include "controller/meeting_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/shared/records/contact_action_buttons.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QSvgRenderer>

ScheduleMeetingButton::ScheduleMeetingButton(
    std::optional<QString> email, QString modelName, QString modelId, QWidget* parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_modelName(std::move(modelName))
    , m_modelId(std::move(modelId))
{
    setObjectName(QStringLiteral("scheduleMeetingButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
}

QCoro::Task<> ScheduleMeetingButton::scheduleMeeting(std::optional<QString> email, QString modelName, QString modelId)
{
    // Held through a guarded pointer because the coroutine suspends below and the controller may
    // be destroyed before it resumes.
    QPointer<MeetingController> meetings(meeting_pages::meetingController());
    auto& locator = core::ServiceLocator::instance();
    // Reuses the registered controller, or creates one and hands its ownership to the locator, so
    // the raw pointer here is never deleted by this function.
    auto* integration = locator.isRegistered<IntegrationController>()
        ? locator.find<IntegrationController>()
        : locator.put(std::make_unique<IntegrationController>());
    QPointer<IntegrationController> guard(integration);
    co_await integration->fetchStatus();
    // Both guards are tested right after resuming, before anything is read through them. If either
    // controller has gone, the coroutine ends without a message.
    if (!guard || !meetings)
        co_return;
    // The fetch leaves its answer in the controller. No value means the status is unknown, which
    // gets a message, unlike a known "not connected", which opens the connect sheet.
    const std::optional<GmailStatus> status = guard->gmailStatus.peek();
    if (!status) {
        customSnackBar(QStringLiteral("Unable to check Google Calendar integration"), ToastType::failed);
        co_return;
    }
    if (!status->connected) {
        co_await CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet, GoogleCalendarConnectSheet::kSheetTitle,
            GoogleCalendarConnectSheet::kHeightFactor);
        // Ends here even if the user connected in the sheet; the next tap checks the status again.
        co_return;
    }
    // Only a missing value stops the flow. A blank one such as "  " trims to empty, is not listed
    // as an attendee, and the page still opens.
    if (!email) {
        customSnackBar(QStringLiteral("No email found"), ToastType::failed);
        co_return;
    }
    const QString address = email->trimmed();
    if (!address.isEmpty() && !meetings->attendees.peek().contains(address))
        meetings->attendees.append(address);
    // Attendee and record are set before navigating, so the page finds them in the controller when
    // it opens.
    meetings->setRecord(modelName, modelId);
    core::Navigator::instance().to(QStringLiteral("/add-new-meeting"));
}

QSize ScheduleMeetingButton::sizeHint() const
{
    return { 180, 40 };
}

void ScheduleMeetingButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dt::paintBox(p, QRectF(rect()), 6, Qt::white, QColor::fromRgba(tokens::kBorderGrey), 1);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    p.setFont(f);
    const QString text = QStringLiteral("Schedule Meeting");
    const int textWidth = QFontMetrics(f).horizontalAdvance(text);
    // Icon (20), gap (4) and text are centred as one block. In a 180 px widget with text 120 px
    // wide, the total is 144, the icon starts at 18 and the text at 42.
    const int total = 20 + 4 + textWidth;
    const int x = (width() - total) / 2;
    QSvgRenderer icon(QStringLiteral(":/assets/svg/meeting.svg"));
    icon.render(&p, QRectF(x, (height() - 20) / 2.0, 20, 20));
    p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
    p.drawText(QRect(x + 24, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

void ScheduleMeetingButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on a left release inside the widget, so dragging off before letting go cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The coroutine takes its arguments by value and so works on its own copies of these members.
    core::lifetimeOf(this).start(scheduleMeeting(m_email, m_modelName, m_modelId));
}

MeetingButtonUpdate::MeetingButtonUpdate(
    std::optional<QString> email, QString modelName, QString modelId, QWidget* parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_modelName(std::move(modelName))
    , m_modelId(std::move(modelId))
{
    setObjectName(QStringLiteral("meetingButtonUpdate"));
    // The order of adding matters: the button becomes page 0 and the spinner box page 1, the
    // indexes `tap` switches between.
    m_stack = new QStackedLayout(this);
    m_button = new ContactActionButton({ QStringLiteral("Meet"), QStringLiteral(":/assets/svg/meeting.svg"), {}, true,
                                           ContactActionButtonVariant::secondary, true },
        this);
    m_button->setObjectName(QStringLiteral("meetButton"));
    m_button->setTapAction([this] { tap(); });
    auto* busyBox = new QWidget(this);
    busyBox->setObjectName(QStringLiteral("meetBusy"));
    busyBox->setFixedHeight(48);
    auto* h = box::row(busyBox, QMargins(0, 0, 0, 0));
    auto* spinner = new CircularProgress(22, QColor::fromRgba(tokens::kBrandBlue), busyBox);
    spinner->setStrokeWidth(2);
    h->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_button);
    m_stack->addWidget(busyBox);
}

void MeetingButtonUpdate::tap()
{
    if (m_busy)
        return;
    // Set before the coroutine starts, so a second tap during the status check is turned away.
    m_busy = true;
    m_stack->setCurrentIndex(1);
    // The continuation is cut when the button goes, so nothing touches it then.
    core::lifetimeOf(this).then(ScheduleMeetingButton::scheduleMeeting(m_email, m_modelName, m_modelId), [this] {
        // Runs on the early exits as well as after navigation, since each of them completes the
        // task; the button therefore comes back after a message too.
        m_busy = false;
        m_stack->setCurrentIndex(0);
    });
}
