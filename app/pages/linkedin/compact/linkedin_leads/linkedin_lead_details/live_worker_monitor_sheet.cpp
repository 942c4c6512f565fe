/*
 * Shows a sheet that reports what a lead's worker is doing now, counts down to its next task,
 * lists the tasks after it and lets the user refresh or skip. The sheet keeps the last good
 * answer, the loading, error and skipping flags and the remaining time as members, and redraws
 * everything below its header from them. A request starts on opening, on Refresh, on the poll
 * timer and after a successful skip; each good answer replaces the status, resets the countdown
 * and then redraws. A one-second timer updates the countdown tile between answers. The sheet is
 * opened through the function at the end, which sizes it against the overlay host.
 */
#include "pages/linkedin/compact/linkedin_leads/linkedin_lead_details/live_worker_monitor_sheet.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "controller/linkedin/linkedin_lead_requests.h"
#include "core/lifetime.h"
#include "models/linkedin/linkedin_worker_sheet_status.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A rounded box in `fill` with a border in `border` (none when transparent).
class WorkerSheetBox : public QWidget {
public:
    WorkerSheetBox(QColor fill, QColor border, double radius, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::move(fill))
        , m_border(std::move(border))
        , m_radius(radius)
    {
    }

protected:
    // The border width follows the border's alpha: a fully transparent border gets width 0, while
    // any other alpha, even a faint 0.2, gets a 1 wide line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(rect()), m_radius, m_fill, m_border, m_border.alpha() ? 1 : 0);
    }

private:
    QColor m_fill;
    QColor m_border;
    double m_radius;
};

// Plain text format is set because QLabel otherwise guesses the format, and a label or message
// from the answer that looks like rich text would be rendered instead of shown as typed.
QLabel* workerSheetText(const QString& text, double px, int weight, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    dt::setLabelStyle(l, px, weight, colour);
    return l;
}

// State changes come first and a call to rebuild() follows, since the area's widgets are thrown
// away and made anew each time. Nothing that must survive a redraw may live only in a widget; the
// skipping flag, for example, is a member so that a poll answer arriving during a skip still draws
// the busy button.
class LiveWorkerSheet : public QWidget {
public:
    explicit LiveWorkerSheet(LinkedinLeadModel lead)
        : m_lead(std::move(lead))
    {
        setObjectName(QStringLiteral("liveWorkerSheet"));
        auto* column = box::column(this, QMargins(16, 12, 16, 16), 12);
        QLabel* name = linkedin_tiles::addSheetHeader(column, m_lead, true, QStringLiteral("Live Worker Monitor"),
            m_lead.fullName.value_or(QStringLiteral("-")), QStringLiteral("liveWorkerClose"), this);
        name->setObjectName(QStringLiteral("liveWorkerName"));
        // The header sits outside this area, so a redraw empties the area alone and leaves the
        // name and close button in place.
        m_area = new QWidget(this);
        m_areaColumn = box::column(m_area, QMargins(0, 0, 0, 0));
        column->addWidget(m_area, 1);

        m_tick.setInterval(1000);
        // The time left is counted in ticks, not read from a clock, and each good answer sets it
        // afresh. From 3 seconds the ticks leave 2, 1 and 0; the tile hides at 0, and the
        // following tick finds less than a second left and stops the timer.
        connect(&m_tick, &QTimer::timeout, this, [this] {
            if (m_remaining < std::chrono::seconds(1)) {
                m_tick.stop();
            } else {
                m_remaining -= std::chrono::seconds(1);
            }
            drawCountdown();
        });
        // The interval is read once here, so a changed value applies to sheets made afterwards,
        // not to this one.
        m_poll.setInterval(LiveWorkerMonitorBottomSheet::pollIntervalMs());
        connect(&m_poll, &QTimer::timeout, this, [this] { m_lifetime.start(fetch(false)); });
        rebuild();
        m_lifetime.start(fetch(true));
    }

private:
    // Asks for the status and shows the answer. With showLoader the spinner replaces the content
    // and a failure shows the error band. Without it the present content stays up while waiting,
    // and a failure changes nothing, so one missed poll does not wipe a good status.
    QCoro::Task<> fetch(bool showLoader)
    {
        auto guard = m_lifetime.guard();
        if (showLoader) {
            m_loading = true;
            m_error = false;
            rebuild();
        }
        const std::optional<WorkerSheetStatus> answer = co_await linkedin_lead_requests::workerSheetStatus(m_lead.id);
        // The sheet can be closed while the request is pending, so the guard is checked before any
        // member is touched again.
        if (!guard)
            co_return;
        if (!answer) {
            if (showLoader) {
                m_loading = false;
                m_error = true;
                rebuild();
            }
            co_return;
        }
        m_status = *answer;
        m_loading = false;
        m_error = false;
        // The countdown is set before the redraw, because body() draws the tile from the remaining
        // time and would otherwise show the old value until the next tick.
        startCountdown(m_status->countdownSeconds());
        rebuild();
        // Polling begins with the first good answer, not on opening. Starting a running QTimer
        // restarts its interval, so the check keeps a manual refresh from pushing the next poll
        // back.
        if (!m_poll.isActive())
            m_poll.start();
    }

    // Runs one skip at a time: the flag is set before the wait and turns the button into a
    // spinner, and a second call meanwhile returns at once. All three outcomes fall through to the
    // end, where the flag is cleared and the button is drawn ready again.
    QCoro::Task<> skip()
    {
        if (m_skipping)
            co_return;
        auto guard = m_lifetime.guard();
        m_skipping = true;
        rebuild();
        const linkedin_lead_requests::SkipOutcome outcome = co_await linkedin_lead_requests::skipNextOutcome(m_lead.id);
        if (!guard)
            co_return;
        switch (outcome) {
        case linkedin_lead_requests::SkipOutcome::skipped:
            customSnackBar(QStringLiteral("Next action skipped"), ToastType::success);
            // This fetch shows no loader, so the old task stays on screen until the new status
            // arrives.
            m_lifetime.start(fetch(false));
            break;
        case linkedin_lead_requests::SkipOutcome::refused:
            customSnackBar(QStringLiteral("Failed to skip next action"), ToastType::failed);
            break;
        case linkedin_lead_requests::SkipOutcome::unanswered:
            customSnackBar(QStringLiteral("Something went wrong"), ToastType::failed);
            break;
        }
        m_skipping = false;
        rebuild();
    }

    // Stopping first means a zero or negative count leaves no timer running; the remaining time
    // then becomes 0 and the tile is hidden.
    void startCountdown(qint64 seconds)
    {
        m_tick.stop();
        if (seconds > 0) {
            m_remaining = std::chrono::seconds(seconds);
            m_tick.start();
        } else {
            m_remaining = std::chrono::seconds(0);
        }
    }

    // Called on each tick and once when the tile is built. It does nothing while no tile exists,
    // which is the case during loading, after a failed load and when the status has no next task,
    // though the timer may still be running.
    void drawCountdown()
    {
        if (!m_countdown)
            return;
        m_countdown->setVisible(m_remaining >= std::chrono::seconds(1));
        if (auto* text = m_countdown->findChild<QLabel*>(QStringLiteral("liveWorkerCountdown")))
            text->setText(worker_sheet::countdown(m_remaining));
    }

    // Empties the area and draws one of three views: the spinner alone, the error band with the
    // buttons, or the status with the buttons.
    void rebuild()
    {
        // The tile is about to be deleted with its card, so the pointer is cleared first; a later
        // tick would otherwise write to a widget that is gone.
        m_countdown = nullptr;
        while (QLayoutItem* item = m_areaColumn->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        if (m_loading) {
            auto* spinner = new CircularProgress(28, tokens::color(tokens::kBrandBlue), m_area);
            spinner->setObjectName(QStringLiteral("liveWorkerSpinner"));
            m_areaColumn->addStretch(1);
            m_areaColumn->addWidget(spinner, 0, Qt::AlignCenter);
            m_areaColumn->addStretch(1);
            return;
        }
        const auto [scroll, inner, col] = thinScrollColumn(
            QString(), QStringLiteral("liveWorkerBody"), QStringLiteral("white"), QMargins(0, 0, 0, 0), 12, m_area);
        // Testing for a missing status as well as the error flag is what allows the other branch
        // to dereference it.
        if (m_error || !m_status) {
            auto* band = new QWidget(inner);
            band->setObjectName(QStringLiteral("liveWorkerFailed"));
            band->setFixedHeight(200);
            auto* v = new QVBoxLayout(band);
            v->addStretch(1);
            v->addWidget(new MaterialIcon(QStringLiteral("wifi_off"), 36, tokens::color(tokens::kSecondaryGrey), band),
                0, Qt::AlignHCenter);
            v->addWidget(workerSheetText(QStringLiteral("Failed to load worker status"), 14, 500,
                             tokens::color(tokens::kSecondaryGrey), band),
                0, Qt::AlignHCenter);
            v->addStretch(1);
            col->addWidget(band);
        } else {
            body(*m_status, inner, col);
        }
        // The stretch takes up the spare height, so a short status stays at the top instead of
        // spreading out.
        col->addStretch(1);
        scroll->setWidget(inner);
        m_areaColumn->addWidget(scroll, 1);
        // The buttons go into the area after the scroll view, not inside it, so they stay in reach
        // however long the list is.
        actions();
    }

    // Fills the column from top to bottom: status card, time of the check, next task, then the
    // tasks after it. Parts with no data are left out, except that missing details of the next
    // task show a dash.
    void body(const WorkerSheetStatus& s, QWidget* inner, QVBoxLayout* col)
    {
        // The comparison ignores case, so "Idle" and "IDLE" both count. Idle uses fixed greys and
        // upper-case text; any other state takes its colour from the state itself, solid on the
        // pill and as a faint tint of 0.08 for the card and 0.2 for its border.
        const bool idle = s.uiState.toLower() == u"idle";
        const QColor colour = idle ? tokens::color(tokens::kSecondaryGrey) : worker_sheet::statusColour(s.uiState);
        QColor fill = colour;
        fill.setAlphaF(0.08f);
        QColor border = colour;
        border.setAlphaF(0.2f);
        auto* card = new WorkerSheetBox(idle ? tokens::color(tokens::kSurfaceMuted) : fill,
            idle ? tokens::color(tokens::kBorderGrey) : border, 10, inner);
        card->setObjectName(QStringLiteral("liveWorkerStatus"));
        auto* v = box::column(card, QMargins(14, 14, 14, 14), 8);
        auto* pill = new WorkerSheetBox(idle ? tokens::color(tokens::kBorderGrey) : colour, Qt::transparent, 12, card);
        auto* pillRow = box::row(pill, QMargins(10, 4, 12, 4), 6);
        // Radius 4 on an 8 by 8 box gives a full circle; the icon circles further down do the same
        // with 16 on 32.
        auto* dot = new WorkerSheetBox(
            idle ? tokens::color(tokens::kSecondaryGrey) : QColor(Qt::white), Qt::transparent, 4, pill);
        dot->setFixedSize(8, 8);
        pillRow->addWidget(dot);
        QLabel* state = workerSheetText(idle ? s.uiState.toUpper() : worker_sheet::capitalizeWords(s.uiState), 12, 600,
            idle ? tokens::color(tokens::kSecondaryGrey) : QColor(Qt::white), pill);
        state->setObjectName(QStringLiteral("liveWorkerState"));
        pillRow->addWidget(state);
        v->addWidget(pill, 0, Qt::AlignHCenter);
        if (!s.statusMessage.isEmpty()) {
            QLabel* message = workerSheetText(
                worker_sheet::capitalizeWords(s.statusMessage), 13, 400, tokens::color(tokens::kTextBody), card);
            message->setObjectName(QStringLiteral("liveWorkerMessage"));
            message->setWordWrap(true);
            message->setAlignment(Qt::AlignCenter);
            v->addWidget(message);
        }
        col->addWidget(card);
        if (s.checkedAt) {
            QLabel* checked = workerSheetText(QStringLiteral("Checked at ") + worker_sheet::checkedTime(*s.checkedAt),
                12, 400, tokens::color(tokens::kSecondaryGrey), inner);
            checked->setObjectName(QStringLiteral("liveWorkerChecked"));
            col->addWidget(checked, 0, Qt::AlignHCenter);
        }
        if (s.nextTask) {
            const WorkerSheetAction& a = *s.nextTask;
            auto* action = new WorkerSheetBox(Qt::white, tokens::color(tokens::kBorderGrey), 10, inner);
            action->setObjectName(QStringLiteral("liveWorkerAction"));
            auto* av = box::column(action, QMargins(14, 12, 14, 12), 8);
            auto* top = new QHBoxLayout;
            QLabel* label = workerSheetText(a.label, 14, 600, tokens::color(tokens::kTextOnSurface), action);
            label->setWordWrap(true);
            top->addWidget(label, 1);
            // Kept as a member so the tick can update the text and hide the whole tile, background
            // included, without a redraw.
            m_countdown = new WorkerSheetBox(dt::withAlpha(tokens::kBrandBlue, 0.1), Qt::transparent, 10, action);
            auto* cRow = box::row(m_countdown, QMargins(8, 3, 8, 3));
            QLabel* count = workerSheetText(QString(), 12, 600, tokens::color(tokens::kBrandBlue), m_countdown);
            count->setObjectName(QStringLiteral("liveWorkerCountdown"));
            cRow->addWidget(count);
            top->addWidget(m_countdown, 0, Qt::AlignTop);
            av->addLayout(top);
            // Adds one row with the name on the left, stretched, and the value on the right. The
            // value passes through capitalizeWords, the dash for a missing one too.
            const auto detail = [&](const QString& name, const QString& value) {
                auto* row = new QHBoxLayout;
                row->addWidget(workerSheetText(name, 12, 400, tokens::color(tokens::kSecondaryGrey), action), 1);
                QLabel* v = workerSheetText(
                    worker_sheet::capitalizeWords(value), 12, 600, tokens::color(tokens::kTextOnSurface), action);
                v->setObjectName(QStringLiteral("liveWorkerDetail"));
                row->addWidget(v);
                av->addLayout(row);
            };
            detail(QStringLiteral("Dispatched at"),
                a.dispatchedAt ? worker_sheet::longTime(*a.dispatchedAt) : QStringLiteral("-"));
            detail(QStringLiteral("Scheduled at"),
                a.scheduledAt ? worker_sheet::longTime(*a.scheduledAt) : QStringLiteral("-"));
            detail(QStringLiteral("Worker State"), a.workerState.isEmpty() ? QStringLiteral("-") : a.workerState);
            col->addWidget(action);
            // The label was created empty, so this fills it at once and hides the tile if less
            // than a second is left, instead of waiting for the next tick.
            drawCountdown();
        }
        if (!s.upNext.isEmpty()) {
            auto* heading = new QLabel(QStringLiteral("UP NEXT"), inner);
            heading->setTextFormat(Qt::PlainText);
            heading->setFont(dt::font(12, 600, 0.8));
            QPalette pal = heading->palette();
            pal.setColor(QPalette::WindowText, tokens::color(tokens::kSecondaryGrey));
            heading->setPalette(pal);
            col->addWidget(heading);
            for (const WorkerSheetUpNext& item : s.upNext) {
                auto* tile = new QWidget(inner);
                tile->setObjectName(QStringLiteral("liveWorkerUpNext"));
                auto* row = box::row(tile, QMargins(0, 0, 0, 0), 10);
                auto* circle = new WorkerSheetBox(tokens::color(tokens::kTrackGrey), Qt::transparent, 16, tile);
                circle->setFixedSize(32, 32);
                auto* cl = box::row(circle, QMargins(0, 0, 0, 0));
                cl->addWidget(new MaterialIcon(worker_sheet::upNextIcon(item.taskName), 16,
                                  tokens::color(tokens::kSecondaryGrey), circle),
                    0, Qt::AlignCenter);
                row->addWidget(circle);
                auto* texts = new QVBoxLayout;
                texts->setSpacing(2);
                QLabel* l = workerSheetText(item.label, 13, 500, tokens::color(tokens::kTextOnSurface), tile);
                profile::elide(l);
                texts->addWidget(l);
                // A task with 0 or fewer seconds left shows its label without a time line.
                if (item.secondsRemaining >= 1) {
                    QLabel* when = workerSheetText(worker_sheet::upNextTime(item.secondsRemaining), 12, 400,
                        tokens::color(tokens::kSecondaryGrey), tile);
                    when->setObjectName(QStringLiteral("liveWorkerUpNextTime"));
                    texts->addWidget(when);
                }
                row->addLayout(texts, 1);
                col->addWidget(tile);
            }
        }
    }

    // Adds Refresh, and below it Skip with its caption unless the worker is idle. With no status
    // held, as after a failed load, idle is false and both buttons appear.
    void actions()
    {
        PrimaryButton::Options refresh;
        refresh.label = QStringLiteral("Refresh");
        refresh.height = 50;
        refresh.cornerRadius = 4;
        refresh.backgroundColor = tokens::color(tokens::kBrandBlue);
        refresh.onPressed = [this] { m_lifetime.start(fetch(false)); };
        auto* refreshButton = new PrimaryButton(refresh, m_area);
        refreshButton->setObjectName(QStringLiteral("liveWorkerRefresh"));
        m_areaColumn->addWidget(refreshButton);
        const bool idle = m_status && m_status->uiState.toLower() == u"idle";
        if (idle)
            return;
        auto* skipButton = new QPushButton(m_area);
        skipButton->setObjectName(QStringLiteral("liveWorkerSkip"));
        skipButton->setCursor(Qt::PointingHandCursor);
        skipButton->setFixedHeight(46);
        // The visible words are in a child label and the button has no text of its own, so
        // assistive tools need the name set here.
        skipButton->setAccessibleName(QStringLiteral("Skip Next"));
        skipButton->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:4px;background:white;}")
                                      .arg(tokens::css(tokens::kBorderGrey)));
        auto* row = new QHBoxLayout(skipButton);
        row->addStretch(1);
        if (m_skipping) {
            row->addWidget(new CircularProgress(16, tokens::color(tokens::kBrandBlue), skipButton));
        } else {
            row->addWidget(
                new MaterialIcon(QStringLiteral("skip_next"), 18, tokens::color(tokens::kTextOnSurface), skipButton));
            row->addWidget(workerSheetText(
                QStringLiteral("Skip Next"), 14, 600, tokens::color(tokens::kTextOnSurface), skipButton));
        }
        row->addStretch(1);
        // The icon, label and spinner lie on top of the button; letting mouse events pass through
        // them makes a click on the words count as a click on the button. This has to run after
        // the children are added.
        for (QWidget* child : skipButton->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        connect(skipButton, &QPushButton::clicked, this, [this] {
            if (!m_skipping)
                m_lifetime.start(skip());
        });
        m_areaColumn->addWidget(skipButton);
        QLabel* caption = workerSheetText(QStringLiteral("Skip the upcoming action and continue with the next step"),
            12, 400, tokens::color(tokens::kSecondaryGrey), m_area);
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        m_areaColumn->addWidget(caption);
    }

    LinkedinLeadModel m_lead;
    // Empty until the first good answer, then always the latest good one.
    std::optional<WorkerSheetStatus> m_status;
    bool m_loading = true;
    bool m_error = false;
    bool m_skipping = false;
    std::chrono::milliseconds m_remaining { 0 };
    QTimer m_tick;
    QTimer m_poll;
    QWidget* m_area = nullptr;
    QVBoxLayout* m_areaColumn = nullptr;
    // Not owned: it points into the current next-task card, or is null when there is none.
    QWidget* m_countdown = nullptr;
    // Declared last so that it is destroyed first, while the timers and the state above it still
    // exist.
    core::Lifetime m_lifetime { this };
};

} // namespace

namespace LiveWorkerMonitorBottomSheet {

// Returns a reference, so a caller can assign a new interval; the default is 10000 ms, one poll
// every ten seconds.
int& pollIntervalMs()
{
    static int ms = 10000;
    return ms;
}

// Opens the sheet for this lead and returns it, or null when the frame does not open.
QWidget* show(const LinkedinLeadModel& lead)
{
    auto* sheet = new LiveWorkerSheet(lead);
    BottomSheetOptions options;
    options.topRadius = 24;
    // The height is 88 percent of the host's, cut to a whole pixel: a host 801 high gives 704.88,
    // so 704. With no host the option keeps its default.
    if (OverlayHost* host = OverlayHost::instance())
        options.height = int(host->height() * 0.88);
    if (!BottomSheetFrame::open(sheet, options))
        return nullptr;
    return sheet;
}

} // namespace LiveWorkerMonitorBottomSheet
