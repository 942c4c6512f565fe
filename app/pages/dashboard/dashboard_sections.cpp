/*
 * Builds the dashboard's sections (counters, deal funnel, contact sources, quick actions, team
 * table) and the card helpers that the recent tasks use as well. A section with data is a host
 * widget with a watch, which reads the controller, picks a shimmer, a failure, an empty text or
 * the figures, and swaps the result in through dashboard_cards::show. Content is built anew from
 * the values of that moment rather than updated in place. Many rows are painted by a single widget
 * into layout slots or computed columns, so measuring and painting code must agree on fonts and
 * sizes.
 */
#include "pages/dashboard/dashboard_sections.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/layout/layout_slot.h"
#include "common_widgets/shimmers/shimmer.h"
#include "common_widgets/tap/on_tap.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/bottom_nav_controller.h"
#include "controller/dashboard/dashboard_controller.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/dashboard/dashboard_look.h"
#include "pages/shared/performance/linkedin_chart_cards.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/retire_layout_items.h"
#include "pages/shared/performance/team_performance_table.h"
#include "core/list_state.h"
#include "utils/value_formatters.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"
#include "utils/svg_gen_image.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QLayoutItem>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dashboard_cards {

DtPaintedCard* card(QWidget* parent)
{
    auto [c, col] = dtCardBox(
        DtCardLook {
            .fill = tokens::color(tokens::kWhite), .border = tokens::color(tokens::kBorderGrey), .radius = 12 },
        parent, { 18, 16, 18, 16 }, 10);
    return c;
}

QVBoxLayout* column(DtPaintedCard* card)
{
    // The cast is unchecked, so the card's layout must be a vertical one, as card() makes it. A
    // DashboardStatCard, which is laid out as a row, must not be passed.
    return static_cast<QVBoxLayout*>(card->layout());
}

DtPaintedCard* failureCard(QWidget* parent, const QString& title, const QString& reason, std::function<void()> retry)
{
    DtPaintedCard* c = card(parent);
    c->setObjectName(QStringLiteral("dashboardSectionFailure"));
    QVBoxLayout* col = column(c);
    // The stats row passes no title, and its failure card then starts with the reason. The
    // parameter hides the function of the same name, hence the qualified call.
    if (!title.isEmpty())
        col->addWidget(dashboard_cards::title(title, c));
    const DtLoadFailure failure = DtLoadFailure::make(c, DtLoadFailure::Kind::Page, std::move(retry));
    failure.setText(reason);
    // The stretch gives the message all the height the title leaves, so the failure fills the
    // section's place in the grid.
    col->addWidget(failure.box, 1);
    return c;
}

void show(QWidget* host, QWidget* content)
{
    auto* layout = host->layout();
    // The host gets its layout on the first call, and later calls reuse it. The old content is
    // retired before the new is added, so the layout shows one content at a time.
    if (!layout) {
        layout = box::column(host, QMargins(0, 0, 0, 0));
    }
    retireLayoutItems(layout);
    layout->addWidget(content);
}

QWidget* title(const QString& text, QWidget* parent)
{
    QLabel* l = dt::label(text, 15, 700, tokens::kTextOnSurface, parent);
    // Text that looks like markup is shown as typed, not rendered.
    l->setTextFormat(Qt::PlainText);
    return l;
}

namespace {

// OnTap brings the click handling; this class adds only the look of a link.
class Link : public OnTap<QLabel> {
public:
    Link(const QString& text, std::function<void()> onClick, QWidget* parent)
        : OnTap(std::move(onClick), text, parent)
    {
        setTextFormat(Qt::PlainText);
        dt::setLabelStyle(this, 12, 500, tokens::color(tokens::kBrandBlue));
        setCursor(Qt::PointingHandCursor);
    }
};

} // namespace

QWidget* link(const QString& text, std::function<void()> onClick, QWidget* parent)
{
    return new Link(text, std::move(onClick), parent);
}

void addTitleWithViewAll(
    DtPaintedCard* card, const QString& text, std::function<void()> onViewAll, const QString& linkName)
{
    auto* head = new QHBoxLayout;
    head->addWidget(title(text, card));
    // The stretch pushes the link to the right edge. Its object name tells the "View All" of one
    // card from that of another, as the visible text is the same.
    head->addStretch(1);
    QWidget* viewAll = link(QStringLiteral("View All"), std::move(onViewAll), card);
    viewAll->setObjectName(linkName);
    head->addWidget(viewAll);
    column(card)->addLayout(head);
}

void addEmptyText(DtPaintedCard* card, const QString& text)
{
    QVBoxLayout* col = column(card);
    // A stretch above the text and one below keep it in the middle of whatever height the card
    // gets from its grid row.
    col->addStretch(1);
    QLabel* l = dt::label(text, 13, 400, tokens::kSecondaryGrey, card);
    l->setTextFormat(Qt::PlainText);
    l->setObjectName(QStringLiteral("dashboardEmptyText"));
    col->addWidget(l, 0, Qt::AlignCenter);
    col->addStretch(1);
}

} // namespace dashboard_cards

namespace {

QLabel* plain(const QString& text, double px, int weight, tokens::Colour colour, QWidget* parent = nullptr)
{
    QLabel* l = dt::label(text, px, weight, colour, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QColor tint(const QColor& c, double alpha)
{
    QColor t = c;
    t.setAlphaF(float(alpha));
    return t;
}

// An icon in a square of its colour at 10 %, `box` px wide, painted by the
// widget it stands in (a child widget per tile cost each its polish, layout
// and teardown). The tile is drawn once per asset, colour and size, not on
// every paint: its rounded square and the icon's SVG.
void paintTile(QPainter& p, const QRect& box, const QString& asset, const QColor& colour, int icon)
{
    // The key names the asset, the colour in hex and the icon size; the size of the box is passed
    // beside it. Callers here pair a 22 px icon with a 44 px box and a 16 px icon with a 34 px
    // box. A new property that changes the drawing has to go into the key, or a tile drawn earlier
    // could be shown in its place.
    dt_paint_cache::drawCached(p, box.topLeft(), box.size(),
        QStringLiteral("dashTile|%1|%2|%3").arg(asset).arg(colour.rgba(), 0, 16).arg(icon), [&](QPainter& tile) {
            tile.setRenderHint(QPainter::Antialiasing);
            tile.setPen(Qt::NoPen);
            tile.setBrush(tint(colour, 0.1));
            // The painter works in the tile's own coordinates, so the square starts at 0, 0 and
            // not at the box's place in the widget. A 22 px icon in a 44 px box lands at 11, 11.
            tile.drawRoundedRect(QRect(QPoint(0, 0), box.size()), 8, 8);
            tile.drawPixmap((box.width() - icon) / 2, (box.height() - icon) / 2,
                SvgGenImage(asset).render(QSize(icon, icon), colour, tile.device()->devicePixelRatioF()));
        });
}

// The room of a fixed-size mark in a row: where the layout puts it, and the
// mark's own rectangle in that room as a widget of its size would stand
// there (centred, or at the top under Qt::AlignTop).
box::Slot* markSlot(int side, Qt::Alignment alignment = {})
{
    // The slot belongs to no one until it is added to a layout, which then owns it. The pointer
    // that a widget keeps beside that serves only to read the slot's place.
    auto* slot = new box::Slot(QSize(side, side), QSize(side, side));
    slot->setAlignment(alignment);
    return slot;
}

QRect markRect(const QLayoutItem* slot)
{
    // The geometry means something only once the layout has run, so this is asked at paint time. A
    // 34 px mark in a room 40 px high sits (40 - 34) / 2 = 3 px down, or at the very top under
    // Qt::AlignTop.
    const QRect room = slot->geometry();
    const QSize size = slot->sizeHint();
    const int x = room.x() + (room.width() - size.width()) / 2;
    const int y = slot->alignment() & Qt::AlignTop ? room.y() : room.y() + (room.height() - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

Shimmer* shimmerCard(QWidget* parent)
{
    auto* s = new Shimmer(tokens::color(tokens::kBorderGrey), tokens::color(tokens::kSurfaceMuted), parent);
    auto* col = box::column(s, QMargins(0, 0, 0, 0));
    DtPaintedCard* c = dashboard_cards::card(s);
    // The card must stay the first item of this layout: shimmerColumn looks for it there.
    col->addWidget(c);
    return s;
}

QVBoxLayout* shimmerColumn(Shimmer* s)
{
    // Takes only a shimmer made by shimmerCard, because item 0 is cast to a painted card without a
    // check.
    return dashboard_cards::column(static_cast<DtPaintedCard*>(s->layout()->itemAt(0)->widget()));
}

ShimmerBox* bar(double h, std::optional<double> w = std::nullopt)
{
    return new ShimmerBox(h, w);
}

QWidget* statsShimmer(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("dashboardStatsShimmer"));
    auto* h = box::row(row, QMargins(0, 0, 0, 0), 14);
    // Four cards with the same 14 px gaps and 44 px square as the real counters, so the row keeps
    // its shape when the figures arrive.
    for (int i = 0; i < 4; ++i) {
        Shimmer* s = shimmerCard(row);
        QVBoxLayout* col = shimmerColumn(s);
        auto* line = new QHBoxLayout;
        line->setSpacing(12);
        line->addWidget(bar(44, 44));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(6);
        texts->addWidget(bar(11, 60));
        texts->addWidget(bar(14, 110));
        texts->addWidget(bar(11, 90));
        line->addLayout(texts, 1);
        col->addLayout(line);
        h->addWidget(s, 1);
    }
    return row;
}

QWidget* listShimmer(const char* name, int blocks, QWidget* parent)
{
    Shimmer* s = shimmerCard(parent);
    s->setObjectName(QString::fromLatin1(name));
    QVBoxLayout* col = shimmerColumn(s);
    col->addWidget(bar(16, 140));
    // Each block stands for one entry: a short bar at either end of a line and a thin bar below,
    // much like a funnel stage with its name, count and share.
    for (int i = 0; i < blocks; ++i) {
        auto* line = new QHBoxLayout;
        line->addWidget(bar(11, 90));
        line->addStretch(1);
        line->addWidget(bar(11, 50));
        col->addLayout(line);
        col->addWidget(bar(8));
    }
    col->addStretch(1);
    return s;
}

// A section's place on the page: it rebuilds its content while it lives.
class SectionHost : public QWidget {
public:
    SectionHost(const char* name, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QString::fromLatin1(name));
    }
    core::Lifetime lifetime { this };
};

void pushCatalogue(const char* screen, const char* title)
{
    contact_links::openPage(QString::fromLatin1(screen), QString::fromLatin1(title));
}

void selectHomeTab(int index)
{
    // The counters pass fixed numbers (contacts 1, leads 3, deals 4) that count the dashboard tab
    // as 0. That tab is present whenever these cards are on screen, but a change in the order of
    // the tabs has to be carried over to those numbers.
    if (auto* nav = core::find<BottomNavController>())
        nav->changePage(index);
}

} // namespace

DashboardStatCard::DashboardStatCard(Spec spec, QWidget* parent)
    : DtPaintedCard(DtCardLook { tokens::color(tokens::kWhite), tokens::color(tokens::kBorderGrey), 12 }, parent)
    , m_spec(std::move(spec))
{
    setCursor(Qt::PointingHandCursor);
    auto* row = box::row(this, QMargins(16, 14, 16, 14), 12);
    // The tile stays at the top of the card, level with the first line, when the card is taller
    // than the tile.
    m_tile = markSlot(44, Qt::AlignTop);
    row->addItem(m_tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // The order is the order on screen, and the accessible name below picks the lines by index. A
    // card with the label "Total" and the value "12" reads "Contacts", then "Total : 12", then the
    // sub text.
    m_lines = {
        { m_spec.title, dt::font(11, 500), tokens::color(tokens::kSecondaryGrey) },
        { m_spec.label + QStringLiteral(" : ") + m_spec.value, dt::font(13, 700),
            tokens::color(tokens::kTextOnSurface) },
        { m_spec.subText, dt::font(11, 500), m_spec.subColor },
    };
    // Taken by reference, because the slot has to be stored in m_lines itself: paintEvent reads
    // each line's place from it. The layout owns the slots.
    for (Line& line : m_lines) {
        // What a plain label of the text would ask of the layout.
        const QSize size = box::textRoom(QFontMetrics(line.font), line.text);
        line.space = new box::Slot(size);
        texts->addItem(line.space);
    }
    row->addLayout(texts, 1);
    // No label widget stands in the card to speak for its text, so the three painted lines are
    // joined into its accessible name.
    setAccessibleName(QStringList {
        shown_text::spoken(m_lines[0].text), shown_text::spoken(m_lines[1].text), shown_text::spoken(m_lines[2].text) }
                          .join(u", "));
}

void DashboardStatCard::paintEvent(QPaintEvent* event)
{
    // The base class paints the card's ground first; called later, it would cover the tile and the
    // text.
    DtPaintedCard::paintEvent(event);
    QPainter p(this);
    paintTile(p, markRect(m_tile), m_spec.icon, m_spec.accent, 22);
    for (const Line& line : m_lines) {
        p.setFont(line.font);
        p.setPen(line.colour);
        p.drawText(line.space->geometry(), Qt::AlignLeft | Qt::AlignVCenter, line.text);
    }
}

void DashboardStatCard::mouseReleaseEvent(QMouseEvent* event)
{
    DtPaintedCard::mouseReleaseEvent(event);
    // The click counts on release and only inside the card, so dragging off before letting go
    // cancels it. An empty onClick is skipped, as calling an empty std::function throws. The call
    // comes last because it may change the page.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_spec.onClick)
        m_spec.onClick();
}

namespace {
// sizeHint and paintEvent both add up these heights, together with the 6 px between text and bar.
// A change in one of them alone would cut off the last stage or leave a gap below it.
constexpr int kStageTextHeight = 18;
constexpr int kStageBar = 8;
constexpr int kStageGap = 14;
} // namespace

DashboardFunnel::DashboardFunnel(QList<PipelineFunnel> stages, QWidget* parent)
    : QWidget(parent)
    , m_stages(std::move(stages))
{
    setObjectName(QStringLiteral("dashboardFunnel"));
    // The height is fixed to the hint, so spare room in the card goes to the stretch below the
    // funnel and the stages keep their distances.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize DashboardFunnel::sizeHint() const
{
    const int n = int(m_stages.size());
    // Five stages take 5 * (18 + 6 + 8) + 4 * 14 = 216 px, as no gap follows the last one. The max
    // keeps an empty list at height 0. The width of 200 is only a hint, since the policy lets the
    // funnel expand.
    return QSize(200, n * (kStageTextHeight + 6 + kStageBar) + std::max(0, n - 1) * kStageGap);
}

void DashboardFunnel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont nameFont = dt::font(12, 500);
    const QFont countFont = dt::font(12, 600);
    int y = 0;
    for (const PipelineFunnel& stage : m_stages) {
        const bool counted = figure::isCount(double(stage.count));
        // A count that is no valid figure is replaced by a dash before " Deals", and the same flag
        // leaves out the bar further down.
        const QString count = figure::orDash(counted, QString::number(stage.count)) + QStringLiteral(" Deals");
        p.setFont(countFont);
        // The count is measured first because the name gets what is left: in a width of 300 with a
        // count of 52, the name has 300 - 52 - 12 = 236 px and is elided beyond that. In a very
        // narrow funnel the room stops at 0.
        const int countWidth = p.fontMetrics().horizontalAdvance(count);
        p.setPen(tokens::color(tokens::kTextOnSurface));
        p.drawText(
            QRect(width() - countWidth, y, countWidth, kStageTextHeight), Qt::AlignRight | Qt::AlignVCenter, count);
        p.setFont(nameFont);
        p.setPen(tokens::color(tokens::kTextBody));
        const int nameRoom = std::max(0, width() - countWidth - 12);
        p.drawText(QRect(0, y, nameRoom, kStageTextHeight), Qt::AlignLeft | Qt::AlignVCenter,
            shown_text::elided(p.fontMetrics(), stage.stageGroup, Qt::ElideRight, nameRoom));
        y += kStageTextHeight + 6;
        // A stage whose count or share cannot be read draws no bar: no
        // track to read as none, no bar to read as all.
        if (!counted || !figure::isPercent(stage.percentage)) {
            // The room of the missing bar is still passed over, because sizeHint counts a bar for
            // each stage and the stages below must keep their places.
            y += kStageBar + kStageGap;
            continue;
        }
        const QRectF track(0, y, width(), kStageBar);
        p.setPen(Qt::NoPen);
        p.setBrush(tokens::color(tokens::kShimmerBar));
        p.drawRoundedRect(track, kStageBar / 2.0, kStageBar / 2.0);
        const double share = stage.percentage / 100.0;
        // A share of 0 leaves the bare track, which the minimum width below would otherwise hide
        // behind a dot.
        if (share > 0) {
            p.setBrush(dashboard_look::stageColor(stage.stageGroup));
            // With ends of radius 4, a bar needs 8 px to look round. In a track of 300 px a share
            // of 50 gives 150 px, while a share of 1 would give 3 px and is widened to 8.
            p.drawRoundedRect(QRectF(0, y, std::max(double(kStageBar), track.width() * share), kStageBar),
                kStageBar / 2.0, kStageBar / 2.0);
        }
        y += kStageBar + kStageGap;
    }
}

QWidget* createDashboardStatsRow(DashboardController* c, QWidget* parent)
{
    auto* host = new SectionHost("dashboardStatsRow", parent);
    core::watch(host->lifetime, [host, c] {
        const bool loading = c->isStatsLoading.value();
        const auto& stats = c->stats.value();
        // A failure is shown only when no load is running, and it then replaces figures loaded
        // earlier. This card has no title, since the row holds four subjects and not one.
        if (const QString& failed = c->statsError.value(); !loading && !failed.isEmpty()) {
            dashboard_cards::show(host, dashboard_cards::failureCard(host, QString(), failed, [c] {
                // The controller is the context of the call and the continuation does nothing.
                // Nothing here refers to the failure card, which the rebuild replaces as soon as
                // loading starts.
                QCoro::connect(c->fetchStats(), c, [] {});
            }));
            return;
        }
        // Unlike the cards below, the row shows its shimmer on each load, even when it still holds
        // earlier figures.
        if (loading || !stats) {
            dashboard_cards::show(host, statsShimmer(host));
            return;
        }
        auto* row = new QWidget(host);
        auto* h = box::row(row, QMargins(0, 0, 0, 0), 14);
        const QColor blue = tokens::color(tokens::kBrandBlue);
        auto week = [](qint64 n) {
            // 5 reads "+5 this week"; a number that is no valid count shows the dash in place of
            // "+5".
            return figure::isCount(double(n)) ? QStringLiteral("+%1 this week").arg(n)
                                              : QString(figure::kNoFigure) + QStringLiteral(" this week");
        };
        // The list's order is the order from left to right. The fields are given by position:
        // icon, accent, title, label, value, sub text, its colour, click. The "+" after the
        // companies' total is added only to a valid count, so that it never follows a dash.
        const QList<DashboardStatCard::Spec> specs {
            { QStringLiteral("assets/svg/contact_tab.svg"), tokens::color(tokens::kFlatBlue),
                QStringLiteral("Contacts"), QStringLiteral("Total"),
                DashboardController::formatNumber(stats->contacts.total), week(stats->contacts.newThisWeek), blue,
                [] { selectHomeTab(1); } },
            { QStringLiteral("assets/svg/lead_tab.svg"), tokens::color(tokens::kFlatPurple), QStringLiteral("Leads"),
                QStringLiteral("Active leads"), DashboardController::formatNumber(stats->leads.active),
                QStringLiteral("Hot Leads : %1")
                    .arg(figure::orDash(figure::isCount(double(stats->leads.hot)), QString::number(stats->leads.hot))),
                tokens::color(tokens::kMaterialOrange), [] { selectHomeTab(3); } },
            { QStringLiteral("assets/svg/deal_tab.svg"), tokens::color(tokens::kFlatGreen), QStringLiteral("Deals"),
                QStringLiteral("In Pipeline"), DashboardController::formatCurrency(stats->deals.pipelineValue),
                week(stats->deals.newThisWeek), blue, [] { selectHomeTab(4); } },
            { QStringLiteral("assets/svg/company_border.svg"), tokens::color(tokens::kFlatOrange),
                QStringLiteral("Companies"), QStringLiteral("Total"),
                DashboardController::formatNumber(stats->companies.total)
                    + (figure::isCount(double(stats->companies.total)) ? QStringLiteral("+") : QString()),
                week(stats->companies.newThisWeek), blue, [] { pushCatalogue("CompanyScreenDesktop", "Companies"); } },
        };
        for (const DashboardStatCard::Spec& spec : specs) {
            auto* card = new DashboardStatCard(spec, row);
            // The title makes the object name unique within the row, as in "statCardContacts";
            // renaming a title renames the widget too.
            card->setObjectName(QStringLiteral("statCard") + spec.title);
            h->addWidget(card, 1);
        }
        dashboard_cards::show(host, row);
    });
    return host;
}

// What a section shows when its last load failed: its title, the reason
// ("" when it did not fail) and how to ask again.
struct SectionFailure {
    QString title;
    // A function and not a string, so that the error is read anew, and inside the watch, at each
    // rebuild.
    std::function<QString()> reason;
    std::function<void()> retry;
};

// A section that shows the list shimmer `shimmer` while `waiting` (a load
// with nothing to show yet), its failure once a load failed, else its card
// as `fill` fills it; all are read under the section's watch, so the
// section follows what they read.
QWidget* cardSection(const char* name, const char* shimmer, QWidget* parent, std::function<bool()> waiting,
    SectionFailure failure, std::function<void(DtPaintedCard*, QVBoxLayout*)> fill)
{
    auto* host = new SectionHost(name, parent);
    core::watch(host->lifetime,
        [host, shimmer, waiting = std::move(waiting), failure = std::move(failure), fill = std::move(fill)] {
            // Waiting is asked before the failure, so a first load shows its shimmer. The callers
            // also give no reason while a load runs, which lets a reload keep the content already
            // there.
            if (waiting()) {
                dashboard_cards::show(host, listShimmer(shimmer, 5, host));
                return;
            }
            if (const QString reason = failure.reason(); !reason.isEmpty()) {
                dashboard_cards::show(host, dashboard_cards::failureCard(host, failure.title, reason, failure.retry));
                return;
            }
            DtPaintedCard* card = dashboard_cards::card(host);
            // The card is filled before show swaps it in, so `fill` may return early and the card
            // still appears with what it holds by then.
            fill(card, dashboard_cards::column(card));
            dashboard_cards::show(host, card);
        });
    return host;
}

QWidget* createDashboardPipelineSection(DashboardController* c, QWidget* parent)
{
    // A missing answer and an answer with an empty funnel count alike. The lambda captures only
    // the controller, so copies of it can serve both the waiting test and the filling.
    const auto empty = [c] {
        const auto& pipeline = c->pipeline.value();
        return !pipeline || pipeline->funnel.isEmpty();
    };
    return cardSection(
        "dashboardPipeline", "dashboardPipelineShimmer", parent,
        [c, empty] { return c->isPipelineLoading.value() && empty(); },
        { QStringLiteral("Deal Pipeline Funnel"),
            [c] { return c->isPipelineLoading.value() ? QString() : c->pipelineError.value(); },
            [c] { QCoro::connect(c->fetchPipeline(), c, [] {}); } },
        [c, empty](DtPaintedCard* card, QVBoxLayout* col) {
            const auto& pipeline = c->pipeline.value();
            col->addWidget(dashboard_cards::title(QStringLiteral("Deal Pipeline Funnel"), card));
            if (empty()) {
                // Steps of the answer that could not be read are told, never "No pipeline data".
                const qint64 unread = pipeline ? pipeline->unreadable : 0;
                dashboard_cards::addEmptyText(card,
                    unread > 0 ? core::ListStateBase::unreadableText(unread) : QStringLiteral("No pipeline data"));
            } else {
                // `pipeline` is set here, because empty() is true for a missing one; the
                // dereference below relies on that.
                col->addSpacing(4);
                col->addWidget(new DashboardFunnel(pipeline->funnel, card));
                col->addStretch(1);
            }
        });
}

namespace {

// The sources' legend, painted: per source a line of its dot, its name (cut
// with "…", whole in its tooltip) and its count, 6 px apart, each piece
// where a dot and two labels in a row stood.
class SourcesLegend : public QWidget {
public:
    SourcesLegend(const QList<ContactSource>& sources, QWidget* parent)
        : QWidget(parent)
        , m_nameFont(dt::font(11, 400))
        , m_countFont(dt::font(11, 600))
    {
        setObjectName(QStringLiteral("sourcesLegend"));
        const QFontMetrics names(m_nameFont);
        const QFontMetrics counts(m_countFont);
        QStringList spoken;
        for (const ContactSource& s : sources) {
            // The colour and the label come from the same lookup by source, so a source that is
            // not listed gets a grey dot and its own text. The empty last field is filled on the
            // next line, once the count's text is known.
            Line line { dashboard_look::sourceColor(s.source), dashboard_look::sourceLabel(s.source),
                DashboardController::formatNumber(s.count), {} };
            line.countSize = box::textRoom(counts, line.count);
            // All lines share the height of the tallest, and no line is lower than the dot. The
            // value is final only after the loop, so nothing may be placed by it before then.
            m_lineHeight = std::max({ m_lineHeight, kDot, names.height(), line.countSize.height() });
            spoken << shown_text::spoken(line.name) + QStringLiteral(": ") + line.count;
            m_lines << std::move(line);
        }
        setAccessibleName(spoken.join(u", "));
        // The Ignored width keeps long source names from widening the card; they are cut when
        // painted.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Three lines of 15 px take 3 * 15 + 2 * 6 = 57 px. The max keeps the gaps from going
        // negative for an empty list.
        setFixedHeight(int(m_lines.size()) * m_lineHeight + std::max(0, int(m_lines.size()) - 1) * kGap);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(e);
            // The lines are not widgets, so the one under the mouse is found by its rectangle.
            // Passing that rectangle on makes Qt hide the tooltip once the mouse leaves the name.
            for (qsizetype i = 0; i < m_lines.size(); ++i)
                if (const QRect name = nameRect(i); name.contains(help->pos())) {
                    QToolTip::showText(help->globalPos(), plainToolTip(m_lines.at(i).name), this, name);
                    return true;
                }
            // Over a dot, a count or a gap, a tooltip still open from a name is closed, and the
            // event counts as handled.
            QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines.at(i);
            const int top = lineTop(i);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(line.colour);
            // The dot is centred in its line: at a line height of 15 it starts (15 - 9) / 2 = 3 px
            // down.
            p.drawEllipse(QRect(0, top + (m_lineHeight - kDot) / 2, kDot, kDot));
            p.setRenderHint(QPainter::Antialiasing, false);
            const QRect name = nameRect(i);
            p.setFont(m_nameFont);
            p.setPen(tokens::color(tokens::kTextBody));
            // Cut at paint time, because the room depends on the current width, and with the same
            // font that draws it, or the cut would miss the edge.
            p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                shown_text::elided(QFontMetrics(m_nameFont), line.name, Qt::ElideRight, name.width()));
            p.setFont(m_countFont);
            p.setPen(tokens::color(tokens::kTextOnSurface));
            p.drawText(QRect(width() - line.countSize.width(), top + (m_lineHeight - line.countSize.height()) / 2,
                           line.countSize.width(), line.countSize.height()),
                Qt::AlignLeft | Qt::AlignVCenter, line.count);
        }
    }

private:
    static constexpr int kDot = 9;
    static constexpr int kGap = 6;
    struct Line {
        QColor colour;
        QString name;
        QString count;
        QSize countSize;
    };

    int lineTop(qsizetype i) const { return int(i) * (m_lineHeight + kGap); }
    QRect nameRect(qsizetype i) const
    {
        // Both the painting and the tooltip ask here, so the sensitive area is the area drawn. In
        // a width of 200 with a count of 20, the name starts at 9 + 6 = 15 and has 200 - 15 - 6 -
        // 20 = 159 px.
        const int left = kDot + kGap;
        return QRect(
            left, lineTop(i), std::max(0, width() - left - kGap - m_lines.at(i).countSize.width()), m_lineHeight);
    }

    QFont m_nameFont;
    QFont m_countFont;
    QList<Line> m_lines;
    int m_lineHeight = 0;
};

} // namespace

QWidget* createDashboardSourcesSection(DashboardController* c, QWidget* parent)
{
    // True for a missing answer as well as for one without sources, so the code past the early
    // return below may dereference `sources`.
    const auto empty = [c] {
        const auto& sources = c->sources.value();
        return !sources || sources->sources.isEmpty();
    };
    return cardSection(
        "dashboardSources", "dashboardSourcesShimmer", parent,
        [c, empty] { return c->isSourcesLoading.value() && empty(); },
        { QStringLiteral("Contacts Source"),
            [c] { return c->isSourcesLoading.value() ? QString() : c->sourcesError.value(); },
            [c] { QCoro::connect(c->fetchSources(), c, [] {}); } },
        [c, empty](DtPaintedCard* card, QVBoxLayout* col) {
            const auto& sources = c->sources.value();
            auto* head = new QHBoxLayout;
            head->addWidget(dashboard_cards::title(QStringLiteral("Contacts Source"), card));
            head->addStretch(1);
            if (sources) {
                // A total the answer does not name is no figure, never 0.
                const QString shown
                    = sources->totalContacts ? QString::number(*sources->totalContacts) : QString(figure::kNoFigure);
                QLabel* total = plain(shown, 12, 500, tokens::kSecondaryGrey, card);
                total->setObjectName(QStringLiteral("sourcesTotal"));
                head->addWidget(total);
            }
            col->addLayout(head);
            // Sources of the answer that could not be read are told, never
            // "No data available".
            const qint64 unreadable = sources ? sources->unreadable : 0;
            if (empty()) {
                // The text for unreadable sources replaces the usual one when there is any; the
                // title and the total above stay in either case.
                const QString unread = core::ListStateBase::unreadableText(unreadable);
                dashboard_cards::addEmptyText(card, unread.isEmpty() ? QStringLiteral("No data available") : unread);
                return;
            }
            // Two parallel lists: entry i of one belongs to entry i of the other, so both must be
            // filled in the same loop. The colours come from the lookup that the legend uses,
            // which is what ties a segment to its dot.
            QList<double> values;
            QList<QColor> colours;
            for (const ContactSource& s : sources->sources) {
                values << double(s.count);
                colours << dashboard_look::sourceColor(s.source);
            }
            auto* body = new QHBoxLayout;
            body->setSpacing(12);
            // A ring of 80 % of its 150 px box with a hole of 60 %.
            auto* ringBox = new QWidget(card);
            ringBox->setFixedSize(150, 150);
            auto* ring = new LinkedinDoughnut(values, colours, 0.75, 0, 120, QStringLiteral("Total"),
                sources->totalContacts ? DashboardController::formatNumber(*sources->totalContacts)
                                       : QString(figure::kNoFigure),
                10, 15, ringBox);
            ring->setObjectName(QStringLiteral("sourcesRing"));
            // The ring is 120 px, 80 % of 150, so an offset of (150 - 120) / 2 = 15 centres it. It
            // is placed by hand because the box has no layout.
            ring->move(15, 15);
            body->addWidget(ringBox, 0, Qt::AlignVCenter);
            auto* legend = new QVBoxLayout;
            // The legend takes the width beside the ring and its own fixed height; the stretch
            // below keeps it at the top.
            legend->addWidget(new SourcesLegend(sources->sources, card));
            if (QLabel* note = dt::unreadableNotice(unreadable, QStringLiteral("sourcesUnreadable"), card))
                legend->addWidget(note);
            legend->addStretch(1);
            body->addLayout(legend, 1);
            col->addLayout(body);
            col->addStretch(1);
        });
}

namespace {

class ActionRow : public OnTap<QWidget> {
public:
    ActionRow(
        const QString& icon, const QColor& accent, const QString& label, std::function<void()> onClick, QWidget* parent)
        : OnTap(std::move(onClick), parent)
        , m_icon(icon)
        , m_accent(accent)
        , m_label(label)
    {
        setCursor(Qt::PointingHandCursor);
        setObjectName(QStringLiteral("quickAction"));
        // The text is only painted, so the property and the accessible name are what makes it
        // readable from outside the widget.
        setProperty("label", label);
        setAccessibleName(label);
        auto* row = box::row(this, QMargins(0, 4, 0, 4), 12);
        // The tile, the label and the arrow are painted into the rooms
        // their widgets would take.
        m_tile = markSlot(34);
        row->addItem(m_tile);
        // Measured with m_font, which has its value by now: member initialisers run before the
        // constructor's body. The painting below uses the same font.
        m_space = new box::Slot(box::textRoom(QFontMetrics(m_font), m_label));
        row->addItem(m_space);
        // Index 1 is the label's slot, the second item added. Its stretch moves the arrow to the
        // right edge, so an item put in front of it would shift the index.
        row->setStretch(1, 1);
        m_arrow = markSlot(12);
        row->addItem(m_arrow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The rooms are read at each paint, so the pieces follow a resize without code of their
        // own.
        paintTile(p, markRect(m_tile), m_icon, m_accent, 16);
        p.setFont(m_font);
        p.setPen(tokens::color(tokens::kTextOnSurface));
        p.drawText(m_space->geometry(), Qt::AlignLeft | Qt::AlignVCenter, m_label);
        icons::paint(p, markRect(m_arrow), QStringLiteral("arrow_forward_ios"), tokens::color(tokens::kSecondaryGrey));
    }

private:
    QString m_icon;
    QColor m_accent;
    QString m_label;
    QFont m_font = dt::font(13, 500);
    QLayoutItem* m_tile = nullptr;
    QLayoutItem* m_space = nullptr;
    QLayoutItem* m_arrow = nullptr;
};

} // namespace

QWidget* createDashboardQuickActions(QWidget* parent)
{
    // These actions show no figures, so the card is built once and needs neither a host nor a
    // watch.
    DtPaintedCard* card = dashboard_cards::card(parent);
    card->setObjectName(QStringLiteral("dashboardQuickActions"));
    QVBoxLayout* col = dashboard_cards::column(card);
    col->addWidget(dashboard_cards::title(QStringLiteral("Quick Actions"), card));
    // The first name passed to pushCatalogue selects the page to open and the second is its title;
    // the label of the row is separate from both.
    col->addWidget(new ActionRow(
        QStringLiteral("assets/svg/contact_tab.svg"), tokens::color(tokens::kFlatBlue), QStringLiteral("New Contact"),
        [] { pushCatalogue("AddNewContactScreenDesktop", "Add New Contact"); }, card));
    col->addWidget(new ActionRow(
        QStringLiteral("assets/svg/lead_tab.svg"), tokens::color(tokens::kFlatPurple), QStringLiteral("New Lead"),
        [] { pushCatalogue("AddLeadScreenDesktop", "Create New Lead"); }, card));
    col->addWidget(new ActionRow(
        QStringLiteral("assets/svg/deal_tab.svg"), tokens::color(tokens::kFlatGreen), QStringLiteral("New Deal"),
        [] { pushCatalogue("AddDealScreenDesktop", "Create New Deal"); }, card));
    col->addWidget(new ActionRow(
        QStringLiteral("assets/svg/task.svg"), tokens::color(tokens::kFlatOrange), QStringLiteral("New Task"),
        [] { pushCatalogue("TaskEditScreenDesktop", "New Task"); }, card));
    col->addStretch(1);
    return card;
}

namespace {

// The team table's four columns share the card's width 3 : 2 : 2 : 2 with
// 8 px between them; the header and every row paint their cells into the
// same columns, one widget per line instead of a label per cell.
constexpr int kTeamGap = 8;
constexpr int kTeamAvatar = 32;

QRect teamColumn(int column, const QRect& line)
{
    static constexpr int kShares[] = { 3, 2, 2, 2 };
    // The three gaps come off first, and the max keeps a very narrow line from giving negative
    // widths.
    const int room = std::max(0, line.width() - 3 * kTeamGap);
    int x = line.left();
    for (int i = 0; i < column; ++i)
        x += room * kShares[i] / 9 + kTeamGap;
    // The last column runs to the line's edge and takes what whole-number division leaves. For a
    // width of 480 the room is 456: the columns are 152, 101 and 101 wide and start at 0, 160 and
    // 269, and the last starts at 378 with 102. The + 1 is there because QRect::right() is the
    // last pixel inside.
    const int w = column == 3 ? line.right() + 1 - x : room * kShares[column] / 9;
    return QRect(x, line.top(), w, line.height());
}

struct TeamCell {
    QString text;
    QFont font;
    QColor colour;
};

// The cells land where the table's labels did: the first fills its column,
// the others are as wide as their text, centred (or, the last, at the
// right) in whole pixels.
void paintTeamCells(QPainter& p, const QRect& line, const TeamCell (&cells)[4], int firstIndent)
{
    // The array parameter fixes the number of cells at four, one for each share in teamColumn.
    for (int i = 0; i < 4; ++i) {
        QRect cell = teamColumn(i, line);
        const QFontMetrics metrics(cells[i].font);
        p.setFont(cells[i].font);
        p.setPen(cells[i].colour);
        if (i == 0) {
            // Only the left edge moves, so an indented name still ends at its column's right edge
            // and is cut earlier.
            cell.setLeft(cell.left() + firstIndent);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                shown_text::elided(metrics, cells[i].text, Qt::ElideRight, cell.width()));
            continue;
        }
        const QString text = shown_text::elided(metrics, cells[i].text, Qt::ElideRight, cell.width());
        // Measured after the cut, so the rectangle fits the text that is drawn. The width is still
        // held to the column, in case the measured room comes out larger.
        const QSize size = box::textRoom(metrics, text);
        const int w = std::min(size.width(), cell.width());
        // A text of 40 px in a column of 100 starts 30 px in when centred, and 60 px in when it is
        // the last and stands at the right.
        const int x = i == 3 ? cell.right() + 1 - w : cell.left() + (cell.width() - w) / 2;
        p.drawText(QRect(x, cell.top() + (cell.height() - size.height()) / 2, w, size.height()),
            Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

class TeamHeader : public QWidget {
public:
    explicit TeamHeader(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("teamHeader"));
        // The height is taken from the same font that paintEvent uses; change them together or the
        // titles are cut.
        setFixedHeight(QFontMetrics(dt::font(12, 600)).height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QFont f = dt::font(12, 600);
        const QColor grey = tokens::color(tokens::kSecondaryGrey);
        // Without an indent "Member" starts above the avatars and not above the names. The other
        // titles line up with the rows as long as header and rows have the same width.
        paintTeamCells(p, rect(),
            { { QStringLiteral("Member"), f, grey }, { QStringLiteral("Leads"), f, grey },
                { QStringLiteral("Deals (Won/Total)"), f, grey }, { QStringLiteral("Win Rate"), f, grey } },
            0);
    }
};

// One member: the initial on a disc of the member's colour, the name (cut
// with "…", whole in its tooltip), the leads, the deals and the win rate.
class TeamRow : public QWidget {
public:
    // The texts and colours are worked out once here, so painting and tooltips only read them. A
    // member without a name gets "?" on the disc.
    TeamRow(const TeamMember& m, QWidget* parent)
        : QWidget(parent)
        , m_colour(team_performance::avatarColor(m.id))
        , m_initial(m.name.isEmpty() ? QStringLiteral("?") : m.name.left(1).toUpper())
    {
        setObjectName(QStringLiteral("teamRow"));
        setFixedHeight(kTeamAvatar);
        const QFont body = dt::font(13, 500);
        const QColor text = tokens::color(tokens::kTextOnSurface);
        const QColor grey = tokens::color(tokens::kSecondaryGrey);
        m_cells[0] = { m.name, body, text };
        m_cells[1] = { figure::countText(m.leads), body, text };
        // Figures the answer did not give, and a member without deals, read
        // "—", as on the team page.
        if (!m.dealsKnown()) {
            m_cells[2] = { QString(figure::kNoFigure), body, text };
            m_cells[3] = { QString(figure::kNoFigure), body, grey };
        } else if (m.hasDeals()) {
            // 3 deals won of 10 created read "3/10". The rate gets a colour of its own only when
            // it is a number; NaN stays grey.
            m_cells[2] = { QStringLiteral("%1/%2").arg(m.dealsWon).arg(m.dealsCreated), body, text };
            m_cells[3] = { team_performance::winRateText(m.winRate), dt::font(13, 600),
                std::isnan(m.winRate) ? grey : team_performance::winRateColor(m.winRate) };
        } else {
            m_cells[2] = { QString(figure::kNoFigure), body, text };
            m_cells[3] = { QString(figure::kNoFigure), body, grey };
        }
        setAccessibleName(
            QStringList { shown_text::spoken(m.name), m_cells[1].text, m_cells[2].text, m_cells[3].text }.join(u", "));
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(e);
            // Leaves out the avatar: the name starts 32 + 8 = 40 px in, the same indent that
            // paintEvent passes to paintTeamCells.
            QRect name = teamColumn(0, rect());
            name.setLeft(name.left() + kTeamAvatar + kTeamGap);
            if (name.contains(help->pos()) && !m_cells[0].text.isEmpty())
                QToolTip::showText(help->globalPos(), plainToolTip(m_cells[0].text), this, name);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Smoothing is on for the disc and its initial and is turned off again before the cells
        // are painted.
        p.setRenderHint(QPainter::Antialiasing);
        const QRect disc(0, (height() - kTeamAvatar) / 2, kTeamAvatar, kTeamAvatar);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(disc);
        p.setFont(dt::font(13, 600));
        p.setPen(Qt::white);
        p.drawText(disc, Qt::AlignCenter, m_initial);
        p.setRenderHint(QPainter::Antialiasing, false);
        paintTeamCells(p, rect(), m_cells, kTeamAvatar + kTeamGap);
    }

private:
    QColor m_colour;
    QString m_initial;
    TeamCell m_cells[4];
};

} // namespace

QWidget* createDashboardTeamSection(DashboardController* c, std::function<void()> onViewAll, QWidget* parent)
{
    return cardSection(
        "dashboardTeam", "dashboardTeamShimmer", parent,
        [c] { return c->team.state.isLoading.value() && c->team.state.rows.value().isEmpty(); },
        { QStringLiteral("Team Performance"),
            [c] { return c->team.state.isLoading.value() ? QString() : c->team.state.error.value(); },
            [c] { QCoro::connect(c->team.load(), c, [] {}); } },
        [c, onViewAll](DtPaintedCard* card, QVBoxLayout* col) {
            // Rows and unreadable count are read here, under the section's watch, so a change in
            // either rebuilds the table.
            const QList<TeamMember>& members = c->team.state.rows.value();
            const qint64 unreadable = c->team.state.unreadable.value();
            // onViewAll is handed over as a copy and not moved, because this function runs again
            // at each rebuild and needs it each time.
            dashboard_cards::addTitleWithViewAll(
                card, QStringLiteral("Team Performance"), onViewAll, QStringLiteral("teamViewAll"));
            auto* table = new QVBoxLayout;
            table->setSpacing(8);
            table->addWidget(new TeamHeader(card));
            table->addWidget(dt::horizontalDivider(card));
            // Members of the answer that could not be read are told, never
            // "No team data".
            if (members.isEmpty()) {
                const QString unread = core::ListStateBase::unreadableText(unreadable);
                QLabel* none = plain(
                    unread.isEmpty() ? QStringLiteral("No team data") : unread, 13, 400, tokens::kSecondaryGrey, card);
                none->setObjectName(QStringLiteral("teamNone"));
                table->addWidget(none, 0, Qt::AlignCenter);
            }
            // At most five members are shown, in the order of the list; with 3 there are 3 rows,
            // and with none the loop does not run.
            for (qsizetype i = 0; i < std::min<qsizetype>(5, members.size()); ++i) {
                table->addWidget(new TeamRow(members.at(i), card));
                table->addWidget(dt::horizontalDivider(card));
            }
            // With no members the text above has already told of the unreadable ones, so the
            // notice is added only beneath actual rows.
            if (!members.isEmpty())
                if (QLabel* note = dt::unreadableNotice(unreadable, QStringLiteral("teamUnreadable"), card))
                    table->addWidget(note);
            col->addLayout(table);
            col->addStretch(1);
        });
}
