#include "pages/workflow/workflow_list/compact/workflow_list_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/shimmers/team_list_shimmer.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/workflow/workflow_list_controller.h"
#include "core/navigator.h"
#include "models/workflow/workflow_template_model.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "pages/workflow/workflow_tap_card.h"
#include "utils/design_tokens.h"
#include "utils/value_formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

tokens::Colour statusColour(const QString& status)
{
    switch (workflow_list::groupOf(status)) {
    case workflow_list::Group::Active:
        return tokens::kWfLinkGreen;
    case workflow_list::Group::Paused:
        return tokens::kWfPausedOrange;
    case workflow_list::Group::Draft:
        break;
    }
    return tokens::kSecondaryGrey;
}

QLabel* pill(const QString& text, tokens::Colour colour, double alpha, QWidget* parent)
{
    auto* p = new DtPaintedLabel(
        text, DtCardLook { dt::withAlpha(colour.argb, alpha), Qt::transparent, 10, 0 }, { 8, 2, 8, 2 }, parent);
    p->setFont(dt::font(11, 600));
    QPalette pal = p->palette();
    pal.setColor(QPalette::WindowText, tokens::color(colour));
    p->setPalette(pal);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return p;
}

// The list's cards: white with a grey border.
class TapCard : public workflow_ui::TapCard {
public:
    TapCard(std::function<void()> tap, QWidget* parent)
        : workflow_ui::TapCard(
            std::move(tap), DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 10, 1 }, parent)
    {
    }
};

QWidget* workflowCard(const WorkflowListModel& row, QPointer<WorkflowListController> c, QWidget* parent)
{
    auto* card = new TapCard(
        [c, row] {
            if (c)
                c->onWorkflowTap(row);
        },
        parent);
    card->setObjectName(QStringLiteral("compactWorkflowCard"));
    card->setAccessibleName(row.name);
    auto* column = box::column(card, QMargins(14, 12, 10, 10), 8);
    auto* head = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = dt::label(row.name, 14, 600, tokens::kTextOnSurface, card);
    name->setWordWrap(true);
    texts->addWidget(name);
    if (!row.description.isEmpty()) {
        auto* description = dt::label(row.description, 12, 400, tokens::kWfFaintText, card);
        description->setWordWrap(true);
        description->setMaximumHeight(QFontMetrics(description->font()).lineSpacing() * 2 + 2);
        texts->addWidget(description);
    }
    head->addLayout(texts, 1);
    const QString status = row.status.isEmpty() ? row.status : row.status.left(1).toUpper() + row.status.mid(1);
    head->addWidget(pill(status, statusColour(row.status), 0.10, card), 0, Qt::AlignTop);
    column->addLayout(head);
    auto* facts = new QHBoxLayout;
    facts->setSpacing(4);
    facts->addWidget(new MaterialIcon(QStringLiteral("schedule"), 14, tokens::color(tokens::kSecondaryGrey), card));
    const QString when = row.updatedAt ? ReadableDateExtension::toRelativeTime(row.updatedAt->toString(Qt::ISODate))
                                       : QStringLiteral("—");
    facts->addWidget(dt::label(QStringLiteral("Last run ") + when, 12, 400, tokens::kSecondaryGrey, card));
    facts->addSpacing(12);
    facts->addWidget(new MaterialIcon(QStringLiteral("bolt"), 14, tokens::color(tokens::kSecondaryGrey), card));
    facts->addWidget(dt::label(
        WorkflowListModel::countText(row.runCount) + QStringLiteral(" runs"), 12, 400, tokens::kSecondaryGrey, card));
    facts->addStretch(1);
    column->addLayout(facts);
    column->addWidget(dt::horizontalDivider(card));
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(pill(
        WorkflowListModel::countText(row.nodeCount) + QStringLiteral(" Steps"), tokens::kSecondaryGrey, 0.10, card));
    auto* by = dt::label(QStringLiteral("Created By : ") + row.createdByName, 11, 400, tokens::kSecondaryGrey, card);
    by->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bottom->addWidget(by, 1);
    const bool paused = row.isPaused();
    auto* menu = new CommonPopMenu(
        { { paused ? QStringLiteral("Resume") : QStringLiteral("Pause"),
              paused ? QStringLiteral("play_circle_outline") : QStringLiteral("pause_circle_outline"), std::nullopt,
              [c, row] {
                  if (c)
                      QCoro::connect(c->pauseWorkflow(row), c.data(), [](bool) {});
              } },
            { QStringLiteral("Duplicate"), QStringLiteral("content_copy"), std::nullopt,
                [c, row] {
                    if (c)
                        QCoro::connect(c->duplicateWorkflow(row), c.data(), [](bool) {});
                } },
            { QStringLiteral("Delete"), QStringLiteral("delete_outline"), tokens::color(tokens::kWfChatDelete),
                [c, row] {
                    auto ask = [](QPointer<WorkflowListController> c, WorkflowListModel row) -> QCoro::Task<> {
                        const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete Workflow"),
                            WorkflowListController::deleteQuestion(row), QStringLiteral("Delete") });
                        if (yes && c)
                            co_await c->deleteWorkflow(row);
                    };
                    if (c)
                        QCoro::connect(ask(c, row), c.data(), [] {});
                },
                true } },
        card);
    menu->setObjectName(QStringLiteral("workflowMenu"));
    bottom->addWidget(menu);
    column->addLayout(bottom);
    return card;
}

} // namespace

QWidget* compactTemplateCard(const WorkflowTemplateModel& t, int width, std::function<void()> onTap, QWidget* parent)
{
    auto* card = new TapCard(std::move(onTap), parent);
    card->setObjectName(QStringLiteral("compactTemplateCard"));
    card->setAccessibleName(t.name);
    if (width > 0)
        card->setFixedWidth(width);
    auto* column = box::column(card, QMargins(12, 12, 12, 12), 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(pill(t.category, t.categoryColor(), 0.12, card));
    if (t.popular)
        top->addWidget(pill(QStringLiteral("★ Popular"), tokens::kWfCatDeals, 1.0, card));
    if (t.popular) {
        auto* popular = static_cast<QLabel*>(top->itemAt(1)->widget());
        QPalette pal = popular->palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        popular->setPalette(pal);
    }
    top->addStretch(1);
    top->addWidget(new MaterialIcon(QStringLiteral("arrow_forward"), 14, tokens::color(tokens::kSecondaryGrey), card));
    column->addLayout(top);
    // One line, cut with "…" when the card is narrower than the name.
    auto* name = new AppText(t.name, card);
    name->setObjectName(QStringLiteral("templateName"));
    name->setFont(dt::font(13, 600));
    name->setColor(tokens::color(tokens::kTextOnSurface));
    name->setMaxLines(1);
    name->setOverflow(TextOverflow::ellipsis);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(name);
    // Two lines at most, the second cut with "…"; its height follows the
    // card's width, so no line is cut through.
    auto* description = new AppText(t.description, card);
    description->setObjectName(QStringLiteral("templateDescription"));
    description->setFont(dt::font(12));
    description->setColor(tokens::color(tokens::kWfFainterText));
    description->setMaxLines(2);
    description->setOverflow(TextOverflow::ellipsis);
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(description);
    auto* strip = new DtPaintedLabel(t.triggerLabel(),
        DtCardLook { tokens::color(tokens::kWfHeaderBand), Qt::transparent, 6, 0 }, { 8, 6, 8, 6 }, card);
    strip->setFont(dt::font(12, 500));
    column->addWidget(strip);
    return card;
}

struct WorkflowListScreen::Private {
    QPointer<WorkflowListController> c;
    compact_list::Frame f;
    QList<QWidget*> cards;
    QWidget* strip = nullptr;
    core::Lifetime lifetime;
};

WorkflowListScreen::WorkflowListScreen(WorkflowListController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("workflowListScreen"), tokens::color(tokens::kWfScreenGrey));
    column->addWidget(compact_screen::backBar(QStringLiteral("Workflows"), this, {}, {}, false));

    QPointer<WorkflowListController> c = controller;
    d->f.sync = [this] {
        if (!d->c)
            return;
        d->f.showState(d->c->list.state);
        d->f.clearRows();
        d->cards.clear();
        for (const WorkflowListModel& row : d->c->workflows.peek()) {
            QWidget* card = workflowCard(row, d->c, d->f.rows);
            d->cards.append(card);
            d->f.rowsLayout->addWidget(card);
        }
        if (d->strip)
            d->strip->setVisible(!d->c->isLoading.peek());
    };
    // The frame lays out a widget of its own under the bar.
    auto* host = new QWidget(this);
    column->addWidget(host, 1);
    d->f.build(
        host,
        [this, c] {
            if (c)
                QCoro::connect(c->fetchWorkflows(), this, [this] { d->f.refresh.refreshCompleted(true); });
        },
        [this, c] {
            if (!c)
                return;
            QCoro::connect(c->fetchWorkflows(true), this, [this, c] {
                if (c && c->hasMore.peek())
                    d->f.refresh.loadComplete();
                else
                    d->f.refresh.loadNoData();
            });
        });
    if (controller) {
        d->f.search = d->f.makeSearch(&controller->searchController,
            [c](const QString& text) {
                if (c)
                    c->onSearch(text);
            },
            {});
        d->f.layout->addWidget(d->f.search);
    }
    d->f.shimmer = new TeamListShimmer(6, d->f.column);
    d->f.layout->addWidget(d->f.shimmer);
    auto* empty = dt::label(QStringLiteral("No workflows found."), 14, 400, tokens::kSecondaryGrey, d->f.column);
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(200);
    empty->setObjectName(QStringLiteral("noWorkflows"));
    d->f.empty = empty;
    d->f.layout->addWidget(empty);
    d->f.addFailure([c] {
        if (c)
            QCoro::connect(c->fetchWorkflows(), c.data(), [] {});
    });
    d->f.addRows();

    // Three templates with "View All".
    auto* strip = new QWidget(d->f.column);
    strip->setObjectName(QStringLiteral("workflowTemplateStrip"));
    auto* sc = box::column(strip, QMargins(0, 12, 0, 12), 8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(dt::label(QStringLiteral("Workflow templates"), 14, 600, tokens::kTextOnSurface, strip));
    heading->addStretch(1);
    auto* all = new TapCard([] { core::Navigator::instance().to(QStringLiteral("/workflow-template")); }, strip);
    auto* allRow = box::row(all, QMargins(6, 2, 6, 2));
    allRow->addWidget(dt::label(QStringLiteral("View All"), 13, 600, tokens::kBrandBlue, all));
    all->setObjectName(QStringLiteral("viewAllTemplates"));
    heading->addWidget(all);
    sc->addLayout(heading);
    auto* scroll = new QScrollArea(strip);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(175);
    // The row is wider than the phone and scrolls sideways.
    scroll->setProperty("scrollsSideways", true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* cardsHolder = new QWidget(scroll);
    auto* cardsRow = box::row(cardsHolder, QMargins(0, 0, 0, 0), 10);
    const int screenWidth = 360;
    const int width = int((screenWidth - 32) / 1.35);
    for (const WorkflowTemplateModel& t : WorkflowTemplateModel::sampleTemplates().mid(0, 3))
        cardsRow->addWidget(compactTemplateCard(t, width, {}, cardsHolder));
    scroll->setWidget(cardsHolder);
    cardsHolder->setAutoFillBackground(false);
    sc->addWidget(scroll);
    d->strip = strip;
    d->f.layout->addWidget(strip);
    d->f.layout->addStretch(1);

    if (controller)
        d->f.watch(controller->list.state, d->lifetime);
    d->f.queue();
}

WorkflowListScreen::~WorkflowListScreen() = default;

QList<QWidget*> WorkflowListScreen::cards() const
{
    return d->cards;
}

QWidget* WorkflowListScreen::templateStrip() const
{
    return d->strip;
}
