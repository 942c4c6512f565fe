/*
 * Shows the dashboard as one of three bodies, a spinner, a failure with a retry button, or the
 * figures, chosen from the controller's loading flag, stats and error text. A change in those or
 * in the agents list queues a rebuild, and the content is then built anew from the current stats,
 * so its widgets are simple views that never update themselves. The two picker fields open sheets
 * whose result goes to the controller. Taps and finished sheets reach the controller through a
 * QPointer and do nothing once it is gone.
 */
#include "pages/linkedin/compact/linkedin_dashboard/linkedin_dashboard_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/banner/banner_gradient.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/screen_body/screen_body.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/stat_cards/stat_cards.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/linkedin/helper/linkedin_lead_tiles.h"
#include "pages/linkedin/helper/linkedin_range_choice.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "utils/value_formatters.h"
#include "utils/design_tokens.h"
#include "utils/spreadsheet_rows.h"

#include <cmath>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A caption over a white field with a down arrow; a tap runs `onTap`.
class DashboardPickerField : public QWidget {
public:
    // The value is fixed at construction. A new choice appears because the content, with its
    // picker fields, is built again.
    DashboardPickerField(const QString& caption, const QString& value, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        auto* column = box::column(this, QMargins(0, 0, 0, 0), 6);
        column->addWidget(dt::label(caption, 12, 500, tokens::kSecondaryGrey, this));
        m_field = new QWidget(this);
        m_field->setObjectName(QStringLiteral("dashboardPickerField"));
        m_field->setFixedHeight(48);
        m_field->setCursor(Qt::PointingHandCursor);
        auto* row = box::row(m_field, QMargins(12, 0, 8, 0));
        QLabel* text = dt::label(value, 14, 500, tokens::kTextOnSurface, m_field);
        text->setObjectName(QStringLiteral("dashboardPickerValue"));
        // Lets the label shrink below its text width, so a long agent name cannot push the field
        // wider and upset the equal split with the other picker.
        text->setMinimumWidth(1);
        row->addWidget(text, 1);
        row->addWidget(new MaterialIcon(
            QStringLiteral("keyboard_arrow_down"), 20, tokens::color(tokens::kSecondaryGrey), m_field));
        // The inner field is a plain QWidget, so its box and its tap are both handled in this
        // class's eventFilter().
        m_field->installEventFilter(this);
        column->addWidget(m_field);
    }
    QWidget* field() const { return m_field; }

protected:
    // The box is painted here, before the field handles its own paint event, and the label and
    // arrow are drawn over it as children. The event is then passed on to the base class and not
    // consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field && event->type() == QEvent::Paint) {
            QPainter p(m_field);
            p.setRenderHint(QPainter::Antialiasing);
            dt::paintBox(p, QRectF(m_field->rect()), 8, Qt::white, tokens::color(tokens::kBorderGrey));
        }
        if (watched == m_field && event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            // A tap counts on release, with the left button and inside the field. The field is 48
            // high, so a press dragged down and released at y = 60 does nothing, which lets the
            // user back out.
            if (e->button() == Qt::LeftButton && m_field->rect().contains(e->position().toPoint()) && m_onTap)
                m_onTap();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
    QWidget* m_field = nullptr;
};

// "Total Leads" over the figure, the badge at the right; a tap opens the list.
class DashboardTotalCard : public OnTap<QWidget> {
public:
    // Takes the total as a number and formats it once. The tap itself is left to the OnTap base,
    // which gets the callback.
    DashboardTotalCard(qint64 total, std::function<void()> onTap, QWidget* parent)
        : OnTap(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("dashboardTotalCard"));
        setCursor(Qt::PointingHandCursor);
        auto* row = box::row(this, QMargins(16, 16, 16, 16));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(dt::label(QStringLiteral("Total Leads"), 12, 500, tokens::kSecondaryGrey, this));
        QLabel* value = dt::label(figure::countText(total), 24, 700, tokens::kTextOnSurface, this);
        value->setObjectName(QStringLiteral("dashboardTotalValue"));
        texts->addWidget(value);
        row->addLayout(texts, 1);
        auto* badge = new QWidget(this);
        badge->setFixedSize(52, 52);
        badge->setObjectName(QStringLiteral("dashboardTotalBadge"));
        auto* inner = box::row(badge, QMargins(0, 0, 0, 0));
        inner->addWidget(new MaterialIcon(QStringLiteral("groups"), 24, tokens::color(tokens::kBrandBlue), badge), 0,
            Qt::AlignCenter);
        // The badge is a plain widget whose circle is drawn in eventFilter(), with the icon above
        // it as a child.
        badge->installEventFilter(this);
        row->addWidget(badge);
        // The search is recursive, so the icon inside the badge is covered too, and a tap anywhere
        // on the card reaches the card. It has to stay after the last child is created.
        for (QWidget* child : findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This class installs the filter on the badge alone, so a paint event here is the badge's
        // and the cast to QWidget holds.
        if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            QPainter p(w);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(dt::withAlpha(tokens::kBrandBlue, 0.1));
            p.drawEllipse(QRectF(w->rect()));
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, QRectF(rect()), 12, Qt::white, tokens::color(tokens::kBorderGrey));
    }
};

// "GROWTH THIS WEEK" over three white figures, on the blue gradient.
class DashboardGrowthBanner : public QWidget {
public:
    DashboardGrowthBanner(const RecentActivityModel& week, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("dashboardGrowthBanner"));
        auto* column = box::column(this, QMargins(16, 16, 16, 18), 14);
        auto* heading = new QLabel(QStringLiteral("GROWTH THIS WEEK"), this);
        heading->setTextFormat(Qt::PlainText);
        heading->setFont(dt::font(14, 600, 1.2));
        // The white is set on a copy of the label's palette and handed back, which leaves its
        // other colours as they were.
        QPalette pal = heading->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        heading->setPalette(pal);
        column->addWidget(heading);
        auto* row = new QHBoxLayout;
        row->addWidget(new GrowthCard(figure::countText(week.newLeads7d), QStringLiteral("NEW LEADS"), this), 1);
        row->addWidget(new GrowthCard(figure::countText(week.connected7d), QStringLiteral("CONNECTIONS"), this), 1);
        row->addWidget(new GrowthCard(figure::countText(week.replied7d), QStringLiteral("REPLIES"), this), 1);
        column->addLayout(row);
    }

protected:
    // Draws the gradient for the whole banner; the heading and the three cards are children and
    // appear on top of it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintBannerGradient(p, QRectF(rect()), 16);
    }
};

// The id 0 marks the entry that stands for no particular agent. pickAgent() puts it first in the
// list, gives it a group icon and turns it back into an empty optional before it reaches the
// controller, so the three places have to agree on the 0.
LinkedinAccountModel dashboardAllAgents()
{
    LinkedinAccountModel all;
    all.id = 0;
    all.agentName = QStringLiteral("All Agents");
    return all;
}

} // namespace

// Owns the choice of body and builds each one. The public class just forwards to it.
struct LinkedinDashboardScreen::Private {
    explicit Private(LinkedinDashboardScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinDashboardScreen* q;
    QPointer<LinkedinDashboardController> controller;
    ScreenBody screen;
    // The name of the body now shown: "content", "failed" or "spinner", and empty before the first
    // one. rebuild() reads it to leave a running spinner alone, and bodyState() reports it.
    QString state;
    // Last member, so it is destroyed first, before the screen and state that a change callback
    // would use.
    core::Lifetime lifetime;

    // Records the name together with the swap. A body shown without going through here would leave
    // the state describing the previous one.
    void setBody(QWidget* w, const QString& name)
    {
        state = name;
        screen.show(w);
    }

    // Decides by order. While loading, the spinner is shown even if older stats are held. Once
    // loading ends, held stats win over an error text, so a failed refresh keeps the figures on
    // screen. The failure needs an error and no stats; with neither, the spinner stays.
    void rebuild()
    {
        LinkedinDashboardController* c = controller;
        if (!c)
            return;
        const bool loading = c->statsLoading.peek();
        const bool held = c->stats.peek().has_value();
        if (!loading && held) {
            setBody(content(), QStringLiteral("content"));
            return;
        }
        if (!loading && !c->errorText.peek().isEmpty()) {
            setBody(failure(c->errorText.peek()), QStringLiteral("failed"));
            return;
        }
        // Keeps the present spinner instead of replacing it, so further changes during a load do
        // not restart it. The other two bodies are rebuilt each time, because their data may have
        // changed.
        if (state == u"spinner")
            return;
        setBody(linkedin_tiles::centredSpinner(QStringLiteral("linkedinDashboardSpinner")), QStringLiteral("spinner"));
    }

    // A first load that failed: its reason and a way to ask again.
    QWidget* failure(const QString& reason)
    {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("linkedinDashboardFailure"));
        auto* v = box::column(box, QMargins(24, 24, 24, 24), 12);
        // With the stretch of 2 below, this puts the message above the middle: of 300 spare
        // pixels, 100 go over it and 200 under it.
        v->addStretch(1);
        QLabel* text = dt::label(reason, 14, 500, tokens::kTextBody, box);
        text->setObjectName(QStringLiteral("linkedinDashboardError"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        v->addWidget(text);
        auto* retry = styledButton(QStringLiteral("Retry"), QStringLiteral("linkedinDashboardRetry"),
            QStringLiteral("QPushButton{border:none;border-radius:8px;padding:0 24px;"
                           "background:%1;color:white;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            box);
        retry->setFont(dt::font(14, 600));
        retry->setFixedHeight(40);
        QPointer<LinkedinDashboardController> guard(controller);
        QObject::connect(retry, &QPushButton::clicked, box, [guard] {
            // The filters are built at the moment of the tap, so a retry asks for the current
            // choice. The continuation is empty because the outcome comes back through the watched
            // loading, stats and error values.
            if (guard)
                QCoro::connect(guard->fetchStats(guard->buildFilters()), guard.data(), [] {});
        });
        v->addWidget(retry, 0, Qt::AlignHCenter);
        v->addStretch(2);
        return box;
    }

    // Call it only when stats holds a value, since the optional is dereferenced unchecked;
    // rebuild() tests this first. The scroll area is returned without a parent, for setBody() to
    // show.
    QWidget* content()
    {
        LinkedinDashboardController* c = controller;
        // A reference into the controller's stats, good for the time of building. The callbacks
        // below outlive this call, so they capture the guard and not s.
        const LinkedinStatsModel& s = *c->stats.peek();
        QPointer<LinkedinDashboardController> guard(c);
        const auto [scroll, inner, col] = thinScrollColumn(QStringLiteral("linkedinDashboardScroll"),
            QStringLiteral("linkedinDashboardInner"), tokens::css(tokens::kScreenGrey), QMargins(16, 16, 16, 16), 16);

        auto* pickers = new QHBoxLayout;
        pickers->setSpacing(12);
        const std::optional<LinkedinAccountModel>& agent = c->selectedAgent.peek();
        // No selected agent reads as "All Agents", the same words as the id 0 entry in the sheet.
        // The selection is read here at build time and is not watched itself.
        auto* agentField = new DashboardPickerField(
            QStringLiteral("Select Agent"), agent ? agent->agentName : QStringLiteral("All Agents"),
            [this] { pickAgent(); }, inner);
        agentField->setObjectName(QStringLiteral("dashboardAgentPicker"));
        pickers->addWidget(agentField, 1);
        auto* rangeField = new DashboardPickerField(
            QStringLiteral("Date Range"), c->selectedRange.peek(), [this] { pickRange(); }, inner);
        rangeField->setObjectName(QStringLiteral("dashboardRangePicker"));
        pickers->addWidget(rangeField, 1);
        col->addLayout(pickers);
        // Stages, days, hot leads and agents the answer held but that could
        // not be read are told, not left out unsaid.
        if (QLabel* unread = dt::unreadableNotice(s.unreadable, QStringLiteral("linkedinStatsUnreadable"), inner))
            col->addWidget(unread);

        col->addWidget(new DashboardTotalCard(
            s.totalLeads,
            [guard] {
                if (guard)
                    guard->goToLeads();
            },
            inner));

        auto* grid = new QWidget(inner);
        grid->setObjectName(QStringLiteral("dashboardStatGrid"));
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(12);
        // Local to this grid: one entry per card, with the count, its rate and the colour. The
        // order of the array below is the order on screen.
        struct Figure {
            QString title;
            qint64 value;
            double rate;
            tokens::Colour colour;
        };
        const ConversionModel& k = s.conversion;
        const Figure figures[] = {
            { QStringLiteral("Connected"), k.connected, k.connectedRate, tokens::kSuccessGreen },
            { QStringLiteral("Replied"), k.replied, k.repliedRate, tokens::kWarningOrange },
            { QStringLiteral("CRM Synced"), k.crmSynced, k.crmSyncedRate, tokens::kAccentBlue },
            { QStringLiteral("Meetings"), k.meetingBooked, k.meetingBookedRate, tokens::kPurple },
        };
        int i = 0;
        for (const Figure& f : figures) {
            CommonStatCard::Options o;
            o.title = f.title;
            o.value = figure::countText(f.value);
            // Rates are already percentages: 12.5 means 12.5%, and only the sign is appended. A
            // rate that isPercent() refuses takes the dash instead of its number.
            o.percentage
                = figure::orDash(figure::isPercent(f.rate), spreadsheet::decimalText(f.rate) + QStringLiteral("%"));
            o.color = tokens::color(f.colour);
            o.showProgressBar = true;
            o.showPercentage = true;
            o.elevation = 1;
            o.radius = 8;
            o.verticalAlignment = Qt::AlignVCenter;
            auto* card = new CommonStatCard(o, grid);
            card->setObjectName(QStringLiteral("dashboardStatCard%1").arg(i));
            // Cells 1.4 times as wide as high: half of the 328 of a phone row.
            card->setMinimumHeight(112);
            // Fills two columns row by row: the third card has i = 2 and goes to row 1, column 0,
            // the fourth to row 1, column 1.
            cells->addWidget(card, i / 2, i % 2);
            ++i;
        }
        col->addWidget(grid);

        col->addWidget(new DashboardGrowthBanner(s.recentActivity, inner));

        // The section gets the leads and a set of callbacks, so labels, agent names and actions
        // are supplied from here. Each action that needs the controller checks the guard first.
        HotLeadsSection::Options hot;
        hot.leads = s.hotLeads;
        hot.chatLabel = [](const LinkedinLeadModel& lead) { return linkedinChatLabel(lead); };
        hot.priorityLabel = [](const LinkedinLeadModel& lead) { return linkedinPriorityLabel(lead); };
        // Looks the name up by the lead's agent id when asked. An id without a known agent, or a
        // controller that has gone, gives an empty name. This is one reason the agents list is
        // watched: it may arrive after the stats, and the names then need another build.
        hot.agentName = [guard](const LinkedinLeadModel& lead) {
            const std::optional<LinkedinAccountModel> a = guard ? guard->getAgentById(lead.agent) : std::nullopt;
            return a ? a->agentName : QString();
        };
        hot.onViewAll = [guard] {
            if (guard)
                guard->goToLeads();
        };
        hot.onChat = [guard](const LinkedinLeadModel& lead) {
            if (guard)
                guard->onHotLeadChat(lead);
        };
        // Pausing and the menu are coroutines, so they are started with the controller as context
        // and nothing is done here when they finish.
        hot.onPause = [guard](const LinkedinLeadModel& lead) {
            if (guard)
                QCoro::connect(guard->onHotLeadPause(lead), guard.data(), [] {});
        };
        hot.onMore = [guard](const LinkedinLeadModel& lead) {
            if (guard)
                QCoro::connect(guard->onHotLeadMore(lead), guard.data(), [] {});
        };
        col->addWidget(new HotLeadsSection(hot, inner));

        // A value that isCount() refuses is passed on as -1, so whatever bad number came in, the
        // pipeline widget meets one single marker for it.
        const auto stage = [](const char* title, qint64 value) {
            return QVariantMap { { QStringLiteral("title"), QString::fromLatin1(title) },
                { QStringLiteral("value"), figure::isCount(double(value)) ? value : qint64(-1) } };
        };
        // The stages draw on the same conversion figures as the cards above: "Accepted" is the
        // Connected count, "Responded" the Replied count and "Meetings" the booked meetings, so
        // the two parts agree.
        col->addWidget(new LinkedinPipelineCommonWidget(QStringLiteral("Pipeline Performance"),
            { stage("Enrolled", k.totalLeads), stage("Commented", k.commented), stage("Invited", k.invited),
                stage("Accepted", k.connected), stage("Follow-Ups", k.messaged), stage("Responded", k.replied),
                stage("Qualified", 0), stage("Meetings", k.meetingBooked) },
            inner));

        const ScoreBucketsModel& b = s.scoreDistribution.buckets;
        // Unlike the pipeline stages, a bucket's count goes through unchanged, and the formatter
        // passed to the graph turns it into text.
        const auto bucket = [](const char* source, qint64 count) {
            return QVariantMap { { QStringLiteral("source"), QString::fromLatin1(source) },
                { QStringLiteral("count"), count } }; // drawn as none, told as "—" when missing
        };
        // The second argument is the average as text. A NaN or infinite average gives the dash, so
        // it never appears as a number.
        col->addWidget(new LinkedinCircularGraphCommonWidget(
            { bucket("low", b.low), bucket("medium", b.medium), bucket("high", b.high), bucket("hot", b.hot) },
            figure::orDash(
                std::isfinite(s.scoreDistribution.average), spreadsheet::decimalText(s.scoreDistribution.average)),
            [](qint64 n) { return figure::countText(n); }, QStringLiteral("High Score Distribution"), std::nullopt,
            inner));

        QList<QVariantMap> trend;
        // Keeps the days in the order received. A negative count is raised to 0, so -1 is drawn as
        // an empty day and not below the axis. The explicit qint64 gives std::max one type for
        // both the literal and the count.
        for (const DailyLeadsTrendModel& day : s.dailyLeadsTrend)
            trend << QVariantMap { { QStringLiteral("date"), day.date },
                { QStringLiteral("count"), std::max<qint64>(0, day.count) } };
        col->addWidget(
            new LinkedinDashboardLeadGraphCommonWidget(QStringLiteral("Leads added (14 days)"), trend, true, inner));
        // Takes up the spare height on a tall window, so the sections stay together at the top.
        col->addStretch(1);
        scroll->setWidget(inner);
        return scroll;
    }

    // Opens the sheet over a snapshot of the agents and returns at once; the choice is handled
    // later in the continuation.
    void pickAgent()
    {
        LinkedinDashboardController* c = controller;
        if (!c)
            return;
        QPointer<LinkedinDashboardController> guard(c);
        // The "All Agents" entry goes first, and this list is both the sheet's first content and
        // the answer to an empty search.
        QList<LinkedinAccountModel> items { dashboardAllAgents() };
        items << c->agents.peek();
        SingleSheetOptions<LinkedinAccountModel> o;
        o.heightFactor = 0.8;
        o.leadingBuilder = [](const LinkedinAccountModel& a, QWidget* parent) -> QWidget* {
            // The id 0 entry has no avatar of its own, so it gets an icon and the real agents a
            // picture built from their name and address.
            if (a.id == 0)
                return new MaterialIcon(QStringLiteral("groups"), 16, tokens::color(tokens::kSecondaryGrey), parent);
            CircularCommonWidget::Options avatar;
            avatar.radius = 18;
            avatar.name = a.agentName;
            avatar.profilePictureUrl = a.agentAvatarUrl;
            return new CircularCommonWidget(avatar, parent);
        };
        // A search answers matching agents only; an empty one the whole list.
        o.onSearch = [guard, items](QString text) -> QCoro::Task<std::optional<QList<LinkedinAccountModel>>> {
            // Trimmed and lowercased, as the names are below: " AN " becomes "an" and finds "Dan",
            // while blanks alone count as an empty search. The body has no co_await, so it runs
            // through while the lambda and its captures exist; if one is added, copy the captures
            // to locals first.
            const QString needle = text.trimmed().toLower();
            if (needle.isEmpty())
                co_return items;
            QList<LinkedinAccountModel> found;
            // Searches the controller's present agents, not the snapshot. "All Agents" is not
            // among them, so a search does not offer it unless a real agent has that name;
            // clearing the text brings it back. Without a controller the answer is an empty list.
            if (guard)
                for (const LinkedinAccountModel& a : guard->agents.peek())
                    if (a.agentName.toLower().contains(needle))
                        found << a;
            co_return found;
        };
        auto task = CustomBottomSheet::showSingle<LinkedinAccountModel>(
            [](const LinkedinAccountModel& a) { return a.agentName; }, items, QStringLiteral("Select Agent"), o);
        // The screen is the context, so a sheet finished after the screen is destroyed calls
        // nothing here.
        QCoro::connect(std::move(task), q, [guard](const std::optional<LinkedinAccountModel>& chosen) {
            if (!guard || !chosen)
                return;
            // Two kinds of empty meet here. An empty chosen means the sheet was dismissed and has
            // already returned above; the id 0 entry is a real choice and is sent as an empty
            // optional, meaning no agent filter.
            guard->onAgentChanged(chosen->id == 0 ? std::nullopt : chosen);
        });
    }

    // The ranges are plain labels, so the sheet shows and returns the same string.
    // linkedin_range::choose() acts on it, and a dismissed sheet leaves the range as it was.
    void pickRange()
    {
        QPointer<LinkedinDashboardController> guard(controller);
        if (!guard)
            return;
        SingleSheetOptions<QString> o;
        o.heightFactor = 0.5;
        auto task = CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; },
            LinkedinDashboardController::rangeLabels(), QStringLiteral("Date Range"), o);
        QCoro::connect(std::move(task), q, [guard](const std::optional<QString>& chosen) {
            if (guard && chosen)
                linkedin_range::choose(guard, *chosen);
        });
    }
};

LinkedinDashboardScreen::LinkedinDashboardScreen(LinkedinDashboardController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // Set before the body is attached, because the attached callback runs rebuild(), which reads
    // it.
    d->controller = controller;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("linkedinDashboardScreen"), tokens::color(tokens::kScreenGrey));
    column->addWidget(compact_screen::backBar(QStringLiteral("Dashboard"), this));
    // Ties the body area to this column and names rebuild() as the way to fill it. The flag the
    // callback receives is not used.
    d->screen.attach(this, column, [this](bool) { d->rebuild(); });
    // With no controller the title bar stays, no body is built and bodyState() remains empty.
    if (!controller)
        return;
    // Changes go through the body's queue and not straight to rebuild(). The parameter is generic
    // because the watched values differ in type, and its value is ignored since rebuild() reads
    // them all itself.
    const auto rebuild = [this](const auto&) { d->screen.queue(false); };
    core::onAnyChange(
        d->lifetime, rebuild, controller->statsLoading, controller->stats, controller->errorText, controller->agents);
    // The first body is built directly, without waiting for a change, so stats already held are
    // shown at once and otherwise the spinner or the failure.
    d->rebuild();
}

// Defined where Private is complete, as the unique_ptr needs the full type to delete it.
LinkedinDashboardScreen::~LinkedinDashboardScreen() = default;

QString LinkedinDashboardScreen::bodyState() const
{
    return d->state;
}

void LinkedinDashboardBinding::dependencies()
{
    // The connect page's screens and the lead menu hook are installed first, so they are in place
    // before the controller is created. leadUi() is reached through the class, so setting the hook
    // needs no instance.
    LinkedinConnectPage::installControllerScreens();
    LinkedinDashboardController::leadUi().leadMenu = [] { return LinkedinLeadMenuBottomSheet::show(); };
    core::put<LinkedinDashboardController>();
    // Lets a lookup of LinkedinMainController find the dashboard controller just put, so the two
    // names lead to one object. It follows the put because it refers to that registration.
    core::ServiceLocator::instance().alias<LinkedinMainController, LinkedinDashboardController>();
}
