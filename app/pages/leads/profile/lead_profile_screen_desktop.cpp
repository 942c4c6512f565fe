/*
 * Shows one lead in up to three columns and keeps them in step with the leads controller. The
 * constructor subscribes to the controller's values and then starts loading the record and its
 * log. Record changes go to update(), which picks the page of the stack and rebuilds the columns
 * when the record differs from the copy last shown; log changes go to updateLogs(), which refills
 * just the log parts. The controller can hold another lead's record, so a record counts only when
 * its id matches. Tabs, tab bodies and stack pages are matched by index, so their orders must
 * agree.
 */
#include "pages/leads/profile/lead_profile_screen_desktop.h"

#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop/dt_deferred_pages.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/leads_controller.h"
#include "core/lifetime.h"
#include "models/lead/lead_details.h"
#include "pages/shared/profile/contact_profile_columns.h"
#include "pages/leads/profile/lead_edit_drawers.h"
#include "pages/leads/profile/lead_profile_parts.h"
#include "pages/shared/meetings/desktop_meeting_scheduler.h"
#include "common_widgets/profile/profile_column_fold.h"
#include "common_widgets/profile/profile_body_stack.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// The values are indexes into `stack`, so they must follow the order in which build() adds the
// pages. shown() casts the same index to the public `Shown`.
enum class LeadProfilePage { Loading, Columns, NotFound, LoadFailed };

constexpr QRgb kLeadPageGrey = tokens::kQuietFill;
constexpr int kLeadTabGap = 4;
// A pill's inner margin at each side, before its icon and after its label or badge.
constexpr int kPillPad = 7;
constexpr int kLeadColumnGap = 16;
// The middle card's border and the tab strip's side margins.
constexpr int kLeadStripMargin = 10;
// What the card and the strip take from the pills' width: 2 * 1 for the border and 2 * 10 for the
// margins, 22 px. The 1 and the margins must match the layouts in middleColumn().
constexpr int kLeadTabStripSides = 2 * 1 + 2 * kLeadStripMargin;

// A tab of the middle column: icon and label, filled blue when selected
// (the change fades over 150 ms), a count badge after the label.
class LeadTabPill : public DtButtonBase {
public:
    // The size is fixed from sizeHint(), so text, font and count must be set before that last
    // call. A count that changes later needs a new pill.
    LeadTabPill(QString iconName, const QString& text, std::optional<int> count, std::function<void()> onTap)
        : DtButtonBase(std::move(onTap))
        , m_icon(std::move(iconName))
        , m_count(count)
    {
        setObjectName(QStringLiteral("leadTabPill"));
        setText(text);
        setFont(dt::font(12, 600));
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(150);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_fill = v.toDouble();
            update();
        });
        setFixedSize(sizeHint());
    }

    // Moves the pill to the given state, by a fade or at once. Asking for the state it already has
    // does nothing, unless a fade is still running; then the fade is started afresh or, without
    // `animate`, cut short.
    void setSelected(bool selected, bool animate)
    {
        if (selected == m_selected && m_fade->state() != QAbstractAnimation::Running)
            return;
        m_selected = selected;
        setProperty("selected", selected);
        const double to = selected ? 1.0 : 0.0;
        m_fade->stop();
        // A pill that is not visible jumps to its final colour, as nobody would see the fade.
        if (animate && isVisible()) {
            // Starts from the current shade, not from 0 or 1, so a change of mind halfway does not
            // jump: a fade stopped at 0.6 runs from 0.6 back to 0.
            m_fade->setStartValue(m_fill);
            m_fade->setEndValue(to);
            m_fade->start();
        } else {
            m_fill = to;
            update();
        }
    }
    bool isSelected() const { return m_selected; }
    std::optional<int> count() const { return m_count; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        // Padding, a 14 px icon, a 5 px gap, the label, padding: a label 60 px wide gives 7 + 14 +
        // 5 + 60 + 7 = 93. paintEvent() uses the same offsets, so change both together.
        int w = kPillPad + 14 + 5 + fm.horizontalAdvance(text()) + kPillPad;
        if (m_count)
            w += 5 + badgeWidth();
        // The inner height is at least 16, so the pill is never lower than 30 px.
        return { w, 7 + std::max(fm.height(), 16) + 7 };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The hover tint shows only while there is no blue at all; from the first step of a fade
        // the blue takes its place.
        if (m_fill > 0)
            dt::paintBox(p, rect(), 8, dt::withAlpha(tokens::kBrandBlue, m_fill), Qt::transparent);
        else if (isHovered())
            dt::paintBox(p, rect(), 8, dt::withAlpha(tokens::kSecondaryGrey, 0.08), Qt::transparent);
        const QColor grey = dt::c(tokens::kSecondaryGrey);
        QColor fg;
        // Blends each channel from grey to white along with the fill: a channel of 0.4 at half
        // fill becomes 0.4 + 0.6 * 0.5 = 0.7.
        fg.setRgbF(grey.redF() + (1 - grey.redF()) * m_fill, grey.greenF() + (1 - grey.greenF()) * m_fill,
            grey.blueF() + (1 - grey.blueF()) * m_fill);
        icons::paint(p, QRectF(kPillPad, (height() - 14) / 2.0, 14, 14), m_icon, fg);
        const QFontMetrics fm(font());
        const int textX = kPillPad + 14 + 5;
        const int textW = fm.horizontalAdvance(text());
        p.setFont(font());
        p.setPen(fg);
        p.drawText(QRect(textX, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (!m_count)
            return;
        const QFont bf = dt::font(11, 700);
        const int bh = QFontMetrics(bf).height() + 2;
        const QRect badge(textX + textW + 5, (height() - bh) / 2, badgeWidth(), bh);
        // The badge does not fade; it swaps its background once the fill passes one half. A radius
        // of half its height gives it round ends.
        dt::paintBox(p, badge, bh / 2.0, m_fill > 0.5 ? tokens::color(tokens::kVeilWhite24) : dt::c(tokens::kBadgeGrey),
            Qt::transparent);
        p.setFont(bf);
        p.setPen(fg);
        p.drawText(badge, Qt::AlignCenter, QString::number(*m_count));
    }

private:
    // Measured in the font paintEvent() draws the number with. The fallback to 0 keeps the call
    // valid for a pill without a count, though both callers check for one first.
    int badgeWidth() const
    {
        return 6 + QFontMetrics(dt::font(11, 700)).horizontalAdvance(QString::number(m_count.value_or(0))) + 6;
    }

    QString m_icon;
    std::optional<int> m_count;
    bool m_selected = false;
    // How far the pill is filled, from 0 (not selected) to 1 (selected). During a fade it lies
    // between them while `m_selected` already holds the new state.
    double m_fill = 0;
    QVariantAnimation* m_fade = nullptr;
};

// The five pills, 4 px apart, in one row that scrolls sideways where the
// column is narrower than they are.
class LeadTabBar : public QWidget {
public:
    struct Item {
        QString icon;
        QString label;
        std::optional<int> count;
    };

    // A tap only reports the index; the pill does not select itself. The owner answers with
    // select(), so the marked pill and the shown body change together. `onTap` is copied into each
    // pill.
    LeadTabBar(const QList<Item>& items, int selected, std::function<void(int)> onTap)
    {
        setObjectName(QStringLiteral("leadTabBar"));
        auto* flow = box::row(this, QMargins(0, 0, 0, 0), kLeadTabGap);
        for (int i = 0; i < items.size(); ++i) {
            auto* pill = new LeadTabPill(items.at(i).icon, items.at(i).label, items.at(i).count, [onTap, i] {
                if (onTap)
                    onTap(i);
            });
            // Without a fade, so a rebuilt bar appears with its tab already marked.
            pill->setSelected(i == selected, false);
            flow->addWidget(pill);
            m_pills << pill;
        }
        flow->addStretch(1);
    }

    // Goes through all pills, but those whose state stays the same return early, so normally just
    // the old and the new one fade. An index out of range would leave none selected.
    void select(int index)
    {
        for (int i = 0; i < m_pills.size(); ++i)
            m_pills.at(i)->setSelected(i == index, true);
    }
    // Null when the index is out of range.
    QWidget* pill(int index) const { return m_pills.value(index); }

    // The width the pills take in their one row.
    int rowWidth() const
    {
        // The pills have a fixed size, so the sum is right even before the first layout. Five
        // pills of 100 px give 500 + 4 * 4 = 516.
        int w = 0;
        for (LeadTabPill* pill : m_pills)
            w += pill->width();
        return w + kLeadTabGap * std::max<int>(0, int(m_pills.size()) - 1);
    }

private:
    QList<LeadTabPill*> m_pills;
};

} // namespace

struct LeadProfileScreenDesktop::Private {
    LeadProfileScreenDesktop* q = nullptr;
    // Becomes null when the controller is destroyed, hence the checks before its uses.
    QPointer<LeadsController> ctrl;
    qint64 id = 0;
    // A request for one opening of the personal drawer, cleared by update() once the record is
    // there.
    bool editPersonal = false;
    // Kept outside the columns, so a rebuild opens on the same tab.
    Tab tab = Tab::overview;
    QStackedWidget* stack = nullptr;
    // Set from build() on: an empty placeholder at first, then replaced by each buildColumns().
    QWidget* columnsHost = nullptr;
    LeadTabBar* tabs = nullptr;
    DtDeferredPages* bodies = nullptr;
    QWidget* sideColumn = nullptr;
    QWidget* rightCards = nullptr;
    QScrollArea* rightColumn = nullptr;
    // How the present columns are arranged; no value until the first ones are built.
    std::optional<bool> folded;
    // The parts that follow the activity log, refilled when it changes.
    QPointer<QWidget> recentHost;
    // Null until the builder of its tab has run, and again once the columns it belongs to are
    // destroyed.
    QPointer<QWidget> logsHost;
    // The copy the present columns were built from. Clearing it makes update() build them again
    // even from an equal record.
    std::optional<LeadDetails> shownRecord;
    lead_profile::LogsView shownLogs;

    // The controller's record, if it is this page's. With `id` 42 and a loaded lead 57 the result
    // is empty, as it is without a controller.
    std::optional<LeadDetails> record() const
    {
        if (!ctrl)
            return std::nullopt;
        const std::optional<LeadDetails>& r = ctrl->leadDetails.peek();
        return r && r->id == id ? r : std::nullopt;
    }

    lead_profile::LogsView logsView() const
    {
        if (!ctrl)
            return {};
        return { ctrl->leadLogs.peek(), ctrl->isLogsLoading.peek() };
    }

    // Picks the page in a fixed order. A matching record wins even while loading, so a reload does
    // not replace the columns with the spinner; the spinner is for a page that has shown nothing
    // yet.
    void update()
    {
        const std::optional<LeadDetails> r = record();
        if (r) {
            // An equal record leaves the columns alone, which keeps the scroll positions and the
            // tab bodies already built.
            if (!shownRecord || *shownRecord != *r)
                buildColumns(*r);
            stack->setCurrentIndex(int(LeadProfilePage::Columns));
            if (editPersonal) {
                // Cleared before the drawer opens, so an update that arrives meanwhile cannot open
                // a second one.
                editPersonal = false;
                openDrawer(lead_drawers::Section::Personal);
            }
            return;
        }
        if (ctrl && ctrl->isLeadLoading.peek() && !shownRecord) {
            stack->setCurrentIndex(int(LeadProfilePage::Loading));
            return;
        }
        // Loading ended without this lead. A record shown before stays while
        // the controller holds another lead's; once this lead's own load
        // failed, the page says so as for a first opening: "not found" only
        // for a lead the server does not have.
        const bool ownLoadFailed = ctrl && ctrl->failedLeadId.peek() == id;
        if (shownRecord && !ownLoadFailed) {
            stack->setCurrentIndex(int(LeadProfilePage::Columns));
            return;
        }
        // Forgetting the copy lets a retry show the spinner and makes a later success rebuild the
        // columns, even with the same data.
        shownRecord.reset();
        // The reason stays empty for a missing lead or without a controller, and an empty reason
        // selects the "not found" page below.
        const QString failure = ctrl && !ctrl->leadMissing.peek() ? ctrl->leadLoadFailure.peek() : QString();
        profile::setLoadFailureReason(stack->widget(int(LeadProfilePage::LoadFailed)), failure);
        stack->setCurrentIndex(int(failure.isEmpty() ? LeadProfilePage::NotFound : LeadProfilePage::LoadFailed));
    }

    void updateLogs()
    {
        const lead_profile::LogsView now = logsView();
        // The log and its loading flag notify separately; a call that brings nothing new ends here
        // without rebuilding rows.
        if (now == shownLogs)
            return;
        shownLogs = now;
        // The casts rely on both hosts having got their layout from profile::column(). A host that
        // does not exist yet is skipped; its builder fills it from `shownLogs` later.
        if (recentHost)
            lead_profile::fillRecentActivity(static_cast<QVBoxLayout*>(recentHost->layout()), shownLogs);
        if (logsHost)
            lead_profile::fillLogs(static_cast<QVBoxLayout*>(logsHost->layout()), shownLogs);
    }

    std::function<void()> refresher() const
    {
        // The callback is handed to drawers and tab bodies that may call it after the page is
        // gone, so it holds a guarded pointer instead of `this`.
        return [guard = QPointer<LeadProfileScreenDesktop>(q)] {
            if (guard)
                guard->refresh();
        };
    }

    void openDrawer(lead_drawers::Section section)
    {
        // Takes the controller's present record rather than the copy on screen, and opens nothing
        // when the controller holds another lead.
        const std::optional<LeadDetails> r = record();
        if (!r)
            return;
        lead_drawers::showLeadEditDrawer(section, *r, q, refresher());
    }

    // Besides returning the card it sets `tabs` and `bodies`, which arrangeColumns() and
    // selectTab() use.
    QWidget* middleColumn(const LeadDetails& l)
    {
        auto* middle = new DtPaintedCard(profile::cardLook());
        middle->setObjectName(QStringLiteral("middleColumn"));
        auto* mv = box::column(middle, { 1, 1, 1, 1 }, 0);
        auto* strip = new QWidget(middle);
        strip->setObjectName(QStringLiteral("tabStrip"));
        auto* sh = box::column(strip, { kLeadStripMargin, 10, kLeadStripMargin, 10 });
        // One row, scrolled sideways when the column is narrower than the pills.
        QScrollArea* tabScroll = clearScroll(strip, QStringLiteral("leadTabScroll"), ScrollSideways::AsNeeded);
        tabScroll->setProperty("scrollsSideways", true);
        tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        dt::styleScrollBars(tabScroll);
        const int partners = int(l.partnerAssignments.size());
        // The order of these items, of the addPage() calls below and of the `Tab` values must be
        // the same, as one index serves all three. Allocation gets a badge from one partner up,
        // not a zero.
        tabs = new LeadTabBar(
            {
                { QStringLiteral("dashboard"), QStringLiteral("Overview"), std::nullopt },
                { QStringLiteral("bar_chart"), QStringLiteral("Engagement Audit"), std::nullopt },
                { QStringLiteral("groups"), QStringLiteral("Allocation"),
                    partners >= 1 ? std::optional<int>(partners) : std::nullopt },
                { QStringLiteral("history"), QStringLiteral("Activity Log's"), std::nullopt },
                { QStringLiteral("event"), QStringLiteral("Meeting"), std::nullopt },
            },
            int(tab), [this](int i) { q->selectTab(Tab(i)); });
        tabScroll->setWidget(tabs);
        // Must come after setWidget(), which turns the background filling on.
        tabs->setAutoFillBackground(false);
        // Leaves room for the horizontal scroll bar whether it shows or not, so the strip keeps
        // its height when the bar comes and goes.
        tabScroll->setFixedHeight(tabs->sizeHint().height() + tabScroll->horizontalScrollBar()->sizeHint().height());
        sh->addWidget(tabScroll);
        mv->addWidget(strip);
        mv->addWidget(profile::rule(profile::kCardBorder));
        bodies = new DtDeferredPages(middle);
        // The builders below may run after this function has returned, when the reference `l` may
        // no longer be valid, so they capture a copy.
        const LeadDetails lead = l;
        bodies->addPage([this, lead](QWidget*) -> QWidget* {
            QVBoxLayout* recent = nullptr;
            QWidget* body = lead_profile::buildOverviewBody(
                ctrl, lead, [this](lead_drawers::Section s) { openDrawer(s); }, &recent);
            if (recent) {
                // The host is remembered instead of the layout because a QPointer can follow a
                // widget; updateLogs() gets the layout back from it.
                recentHost = recent->parentWidget();
                lead_profile::fillRecentActivity(recent, shownLogs);
            }
            return profile::profileScrollArea(body);
        });
        bodies->addPage([](QWidget*) {
            return profile::placeholderTab(QStringLiteral("bar_chart"), QStringLiteral("No engagement audit yet"));
        });
        bodies->addPage(
            [this, lead](QWidget*) { return lead_profile::buildAllocationBody(ctrl, lead, q, refresher()); });
        bodies->addPage([this](QWidget*) {
            auto* host = new QWidget;
            host->setObjectName(QStringLiteral("logsBody"));
            profile::column(host, 0);
            logsHost = host;
            lead_profile::fillLogs(static_cast<QVBoxLayout*>(host->layout()), shownLogs);
            return host;
        });
        bodies->addPage([lead](QWidget*) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("meetingBody"));
            w->setProperty("recordKind", QStringLiteral("lead"));
            w->setProperty("recordId", QString::number(lead.id));
            w->setProperty("recordEmail", lead.email);
            auto* v = profile::column(w, 0);
            v->addWidget(
                new DesktopMeetingScheduler(QStringLiteral("lead"), QString::number(lead.id), lead.email, w), 1);
            return w;
        });
        // Comes after the pages are added, since the index refers to them.
        bodies->setCurrentIndex(int(tab));
        mv->addWidget(bodies, 1);
        return middle;
    }

    void buildColumns(const LeadDetails& l)
    {
        shownRecord = l;
        // Set before the tab bodies are built, because their builders fill the log parts from it.
        shownLogs = logsView();
        if (columnsHost) {
            // Taking the host out moves the later pages down by one until the new host is inserted
            // below, and may change the current page; update() sets the index afterwards. The old
            // host is deleted later, as the rebuild may have been started from one of its own
            // widgets.
            stack->removeWidget(columnsHost);
            columnsHost->deleteLater();
        }
        columnsHost = new QWidget(stack);
        columnsHost->setObjectName(QStringLiteral("leadProfileColumns"));
        columnsHost->hide();
        auto* row
            = box::row(columnsHost, { kLeadColumnGap, kLeadColumnGap, kLeadColumnGap, kLeadColumnGap }, kLeadColumnGap);
        // The side column holds the lead's own cards and, on a narrow page,
        // the right column's cards below them.
        sideColumn = new QWidget;
        sideColumn->setObjectName(QStringLiteral("sideColumn"));
        auto* sv = profile::column(sideColumn, 14);
        sv->addWidget(lead_profile::buildLeftColumn(ctrl, l));
        sv->addStretch(1);
        QScrollArea* left = profile::profileScrollArea(sideColumn, lead_profile::kSideWidth);
        left->setObjectName(QStringLiteral("leftColumn"));
        row->addWidget(left);
        row->addWidget(middleColumn(l), 1);
        auto* rightHolder = new QWidget;
        auto* rv = profile::column(rightHolder, 0);
        rightCards = lead_profile::buildRightColumn(l);
        rv->addWidget(rightCards);
        rightColumn = profile::profileScrollArea(rightHolder, lead_profile::kSideWidth);
        rightColumn->setObjectName(QStringLiteral("rightColumn"));
        row->addWidget(rightColumn);
        // New columns start unfolded. With an old `true` left here, arrangeColumns() would take a
        // narrow page for done and leave the cards on the right.
        folded = false;
        arrangeColumns();
        // Back at the fixed index, which also returns the pages after it to their places.
        stack->insertWidget(int(LeadProfilePage::Columns), columnsHost);
    }

    // Three columns while the middle one holds its tabs in one row;
    // otherwise the right column's cards continue under the left column's.
    void arrangeColumns()
    {
        // A resize can arrive before the first columns exist.
        if (!rightCards || !sideColumn || !rightColumn || !tabs)
            return;
        // Before the page was given a size its width is just a default and would give a wrong
        // choice. resizeEvent() and showEvent() call again.
        if (!q->testAttribute(Qt::WA_Resized) && !q->isVisible())
            return;
        // Reckoned as if all three columns were open, whatever the present state, so folding
        // cannot change its own condition and flip back. A width of 1200 leaves 1200 - 64 - 560 =
        // 576, of which the pills may take 554.
        const int middle = q->width() - 4 * kLeadColumnGap - 2 * lead_profile::kSideWidth;
        const bool fold = tabs->rowWidth() > middle - kLeadTabStripSides;
        if (folded == fold)
            return;
        folded = fold;
        profile::foldRightCards(rightCards, sideColumn, rightColumn, fold);
    }

    // The order of the addWidget() calls gives the indexes of `LeadProfilePage`. The empty host
    // keeps the place of the columns, so the pages after it have their final index from the start.
    void build()
    {
        q->setObjectName(QStringLiteral("leadProfileScreenDesktop"));
        auto* v = box::column(q, { 0, 0, 0, 0 });
        stack = new QStackedWidget(q);
        stack->addWidget(profile::spinnerBody(QStringLiteral("leadProfileLoading"), stack));
        columnsHost = new QWidget(stack);
        stack->addWidget(columnsHost);
        stack->addWidget(profile::notFoundBody(
            QStringLiteral("leadNotFound"), QStringLiteral("person_off"), 64, QStringLiteral("Lead not found"), stack));
        stack->addWidget(profile::loadFailureBody(
            QStringLiteral("leadLoadFailed"),
            [self = QPointer<LeadProfileScreenDesktop>(q)] {
                if (self)
                    self->refresh();
            },
            stack));
        v->addWidget(stack);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

// The order matters: the fields are set before build(), and the subscriptions are made before
// refresh(), so no change caused by the loads is missed. A null controller is allowed; the page
// then shows "not found".
LeadProfileScreenDesktop::LeadProfileScreenDesktop(
    LeadsController* controller, qint64 leadId, bool editPersonal, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = controller;
    d->id = leadId;
    d->editPersonal = editPersonal;
    d->build();
    if (controller) {
        controller->currentLeadId = leadId;
        for (core::RxNotifier* n : { controller->leadDetails.notifier(), controller->isLeadLoading.notifier() })
            core::onChange(n, d->lifetime, [this] { d->update(); });
        // The stage chips show the options' labels, asked for here when no
        // screen has asked yet.
        controller->loadOptionListsOnce();
        // The record itself has not changed, so the shown copy is cleared to force a rebuild with
        // the new labels.
        core::onChange(controller->leadStages.notifier(), d->lifetime, [this] {
            if (d->record()) {
                d->shownRecord.reset();
                d->update();
            }
        });
        // Kept apart from the record's subscriptions, so a change of the log does not rebuild the
        // columns.
        for (core::RxNotifier* n : { controller->leadLogs.notifier(), controller->isLogsLoading.notifier() })
            core::onChange(n, d->lifetime, [this] { d->updateLogs(); });
        refresh();
    }
    // Picks the first page without waiting for a change; a record the controller already holds for
    // this lead is shown at once.
    d->update();
}

LeadProfileScreenDesktop::~LeadProfileScreenDesktop()
{
    // Nothing of this page answers the change below, nor a load that ends later.
    d->lifetime.cut();
    // Cleared only while it is still this page's id. If a page for lead 57 was opened before this
    // one for 42 goes, the 57 stays.
    if (d->ctrl && d->ctrl->currentLeadId.peek() == d->id)
        d->ctrl->currentLeadId = std::nullopt;
}

void LeadProfileScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kLeadPageGrey));
}

void LeadProfileScreenDesktop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    d->arrangeColumns();
}

// Covers a page that is shown without having been given a size: arrangeColumns() skipped it until
// now.
void LeadProfileScreenDesktop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->arrangeColumns();
}

LeadProfileScreenDesktop::Shown LeadProfileScreenDesktop::shown() const
{
    return Shown(d->stack->currentIndex());
}

qint64 LeadProfileScreenDesktop::leadId() const
{
    return d->id;
}

// Starts both loads without waiting; the results come in through the subscriptions. Tying them to
// `lifetime` lets the destructor cut them off.
void LeadProfileScreenDesktop::refresh()
{
    if (!d->ctrl)
        return;
    d->lifetime.start(d->ctrl->fetchLeadById(d->id));
    d->lifetime.start(d->ctrl->fetchLeadLogs(d->id));
}

LeadProfileScreenDesktop::Tab LeadProfileScreenDesktop::activeTab() const
{
    return d->tab;
}

// Works before the columns exist too: the tab is just stored, and middleColumn() opens with it.
void LeadProfileScreenDesktop::selectTab(Tab tab)
{
    if (tab == d->tab)
        return;
    d->tab = tab;
    if (d->tabs)
        d->tabs->select(int(tab));
    if (d->bodies)
        d->bodies->setCurrentIndex(int(tab));
}

QStackedWidget* LeadProfileScreenDesktop::body() const
{
    return d->stack;
}

// Null until the first columns are built. A rebuild replaces the bar, so do not keep the pointer.
QWidget* LeadProfileScreenDesktop::tabBar() const
{
    return d->tabs;
}

QWidget* LeadProfileScreenDesktop::tabPill(Tab tab) const
{
    return d->tabs ? d->tabs->pill(int(tab)) : nullptr;
}

QWidget* LeadProfileScreenDesktop::tabBody(Tab tab) const
{
    return d->bodies ? d->bodies->builtPage(int(tab)) : nullptr;
}

// Finds the section by its exact title among the present columns. Null when there is no such
// section or it has no edit button.
QWidget* LeadProfileScreenDesktop::sectionEditButton(const QString& title) const
{
    for (QWidget* w : d->columnsHost->findChildren<QWidget*>())
        if (w->property("sectionTitle").toString() == title)
            return w->findChild<QWidget*>(QStringLiteral("sectionEdit"));
    return nullptr;
}

// Returns the text of the last label inside the first row with this name. An empty result can mean
// an unknown row as well as an empty text.
QString LeadProfileScreenDesktop::shownValue(const QString& label) const
{
    for (QWidget* w : d->columnsHost->findChildren<QWidget*>())
        if (w->property("fieldLabel").toString() == label) {
            const QList<QLabel*> labels = w->findChildren<QLabel*>();
            return labels.isEmpty() ? QString() : labels.last()->text();
        }
    return {};
}
