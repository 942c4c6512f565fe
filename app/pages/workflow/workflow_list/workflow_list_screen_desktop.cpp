/*
 * Builds the desktop page as a header over a stack of two views, the card grid and a table made on
 * first use. The controller holds the rows; its change notifications queue a rebuild, which
 * empties the grid column and fills it again from the current state. Changes of the busy ids are
 * the exception and update the present cards in place. Clicks on cards and in the table go through
 * the same four row actions, which call the controller or open another page. Callbacks hold
 * guarded pointers, since the screen or the controller may be gone when they run.
 */
#include "pages/workflow/workflow_list/workflow_list_screen_desktop.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_view_toggle.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_end/scroll_end.h"
#include "common_widgets/desktop/dt_load_failure.h"
#include "controller/workflow/workflow_list_controller.h"
#include "core/service_locator.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/shell/workflow_open.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/workflow/workflow_list/widget/workflow_list_widgets.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "pages/workflow/workflow_list/workflow_list_table.h"
#include "pages/workflow/workflow_template/workflow_template_preview_dialog.h"
#include "core/navigator.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Eight placeholder cards laid out as the grid lays out cards.
class GridSkeleton : public QWidget {
public:
    explicit GridSkeleton(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("workflowListGridSkeleton"));
        // Room for two rows of cards 176 high and the gap of 14 between them, 366 in all.
        setMinimumHeight(2 * 176 + 14);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int cols = workflow_list::gridColumns(width(), 260, 14);
        const double w = workflow_list::gridItemWidth(width(), cols, 14);
        const QColor block = tokens::color(tokens::kWfRule);
        for (int i = 0; i < 8; ++i) {
            // The remainder gives the column and the whole quotient the row: with 3 columns, card
            // 4 is in column 1 of row 1, so its top is at 190.
            const QRectF card(int(i % cols) * (w + 14), (i / cols) * (176 + 14), w, 176);
            // Cards are visited row by row, so once one starts below the widget the later ones do
            // too.
            if (card.top() > height())
                break;
            // The half-pixel inset puts the one-pixel border on pixel centres and keeps it inside
            // the card's cell.
            dt::paintCard(p, card.adjusted(0.5, 0.5, -0.5, -0.5),
                DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 10, 1 });
            // Set anew for each card, because paintCard draws the frame with this same painter.
            p.setPen(Qt::NoPen);
            p.setBrush(block);
            const double x = card.left() + 16;
            p.drawRoundedRect(QRectF(x, card.top() + 16, w * 0.45, 14), 4, 4);
            p.drawRoundedRect(QRectF(card.right() - 70, card.top() + 16, 54, 16), 8, 8);
            p.drawRoundedRect(QRectF(x, card.top() + 44, w - 32, 10), 4, 4);
            p.drawRoundedRect(QRectF(x, card.top() + 62, w - 32, 10), 4, 4);
            p.drawRoundedRect(QRectF(x, card.top() + 80, w * 0.4, 10), 4, 4);
            // Three short bars, starting a third of the inner width apart and each a quarter of it
            // wide, which leaves gaps between them.
            for (int k = 0; k < 3; ++k)
                p.drawRoundedRect(QRectF(x + k * (w - 32) / 3, card.top() + 106, (w - 32) / 4, 10), 4, 4);
            p.drawRoundedRect(QRectF(x, card.top() + 140, 60, 14), 4, 4);
            p.drawRoundedRect(QRectF(card.right() - 70, card.top() + 136, 22, 22), 4, 4);
            p.drawRoundedRect(QRectF(card.right() - 40, card.top() + 136, 22, 22), 4, 4);
        }
    }
};

// Builds the line above a group's cards: its name in capitals, a pill with the number of rows, and
// a divider that takes the remaining width. The accessible name keeps the label's normal spelling.
QWidget* sectionHeader(const workflow_list::StatusGroup& group, QWidget* parent)
{
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("workflowSection"));
    header->setAccessibleName(group.label);
    auto* row = box::row(header, QMargins(0, 8, 0, 0), 10);
    row->addWidget(dt::label(group.label.toUpper(), 12, 700, group.accent, header));
    // The pill's fill is the group's accent at 12% opacity; the full accent is set as its text
    // colour below.
    auto* count = new DtPaintedLabel(QString::number(group.rows.size()),
        DtCardLook { dt::withAlpha(group.accent.argb, 0.12), Qt::transparent, 9, 0 }, { 8, 1, 8, 1 }, header);
    count->setFont(dt::font(11, 700));
    QPalette pal = count->palette();
    pal.setColor(QPalette::WindowText, tokens::color(group.accent));
    count->setPalette(pal);
    count->setObjectName(QStringLiteral("sectionCount"));
    row->addWidget(count);
    row->addWidget(dt::horizontalDivider(header, tokens::kWfRule), 1);
    return header;
}

} // namespace

struct WorkflowListScreenDesktop::Private {
    // Not owned. It turns null when the controller is destroyed, so it is tested before each use
    // in the callbacks.
    QPointer<WorkflowListController> c;
    bool showTable = false;
    DtViewToggle* toggle = nullptr;
    QWidget* newButton = nullptr;
    QStackedWidget* views = nullptr;
    QScrollArea* gridScroll = nullptr;
    QWidget* gridBody = nullptr;
    QVBoxLayout* gridColumn = nullptr;
    // Set only while the placeholder stands in the grid; each rebuild clears it first.
    QWidget* skeleton = nullptr;
    WorkflowListTable* table = nullptr; // until the table is first shown
    // Kept because the table is built later, from the view switch, and needs the same actions as
    // the cards.
    WorkflowRowActions rowActions;
    // The cards and headers now in the grid, in display order. The widgets belong to their Qt
    // parents; these lists only point at them and are emptied when a rebuild discards the widgets.
    QList<QWidget*> cards;
    QList<QWidget*> sections;
    // Handed to queueOnce, so that several changes in a row lead to one rebuild.
    bool rebuildQueued = false;
    core::Lifetime lifetime;
};

// Sets up the fixed parts first, then the row actions, then the rebuild and its subscriptions. A
// null controller is allowed: nothing is subscribed and the grid column stays empty.
WorkflowListScreenDesktop::WorkflowListScreenDesktop(WorkflowListController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    setObjectName(QStringLiteral("workflowListScreenDesktop"));
    auto* column = box::column(this, QMargins(24, 20, 24, 0), 16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(dt::label(QStringLiteral("Workflows"), 22, 700, tokens::kTextOnSurface, this));
    titles->addWidget(
        dt::label(QStringLiteral("Automate your CRM with visual workflows"), 13, 400, tokens::kSecondaryGrey, this));
    header->addLayout(titles);
    header->addStretch(1);
    // The callbacks below capture this guarded pointer instead of the bare this, and do nothing
    // once the screen is gone.
    QPointer<WorkflowListScreenDesktop> self(this);
    d->toggle = new DtViewToggle(
        true,
        [self](bool isGrid) {
            if (!self)
                return;
            self->d->showTable = !isGrid;
            self->d->toggle->setGrid(isGrid);
            if (!isGrid && !self->d->table) {
                // The table is built the first time it is asked for: the
                // grid is what the page opens on.
                self->d->table = new WorkflowListTable(self->d->c, self->d->rowActions, self->d->views);
                self->d->views->addWidget(self->d->table);
            }
            // Index 0 is the grid and 1 the table. This holds because the constructor adds the
            // grid to the stack and the table is added only here, later.
            self->d->views->setCurrentIndex(isGrid ? 0 : 1);
        },
        this);
    d->toggle->setObjectName(QStringLiteral("workflowViewToggle"));
    header->addWidget(d->toggle);
    header->addSpacing(12);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("New Workflow"),
        [] {
            // Within the desktop shell the template page opens through the shell's own links;
            // without a registered desktop navigation the plain route is used.
            if (core::isRegistered<DesktopNavController>())
                contact_links::openFreshPage(
                    QStringLiteral("WorkflowTemplateScreenDesktop"), QString(), QStringLiteral("New Workflow"));
            else
                core::Navigator::instance().to(QStringLiteral("/workflow-template"));
        },
        40, this);
    add->setObjectName(QStringLiteral("newWorkflowButton"));
    d->newButton = add;
    header->addWidget(add);
    column->addLayout(header);

    d->views = new QStackedWidget(this);
    column->addWidget(d->views, 1);

    // The grid: sections of cards, then the templates.
    d->gridBody = new QWidget;
    d->gridScroll = clearScrollOf(d->gridBody, d->views, ScrollSideways::AsNeeded);
    d->gridScroll->setObjectName(QStringLiteral("workflowGridScroll"));
    d->gridColumn = box::column(d->gridBody, QMargins(0, 0, 0, 24), 14);
    dt::styleScrollBars(d->gridScroll);
    // Has to be the first page added, as the view switch addresses the grid by index 0.
    d->views->addWidget(d->gridScroll);

    const auto open = [](const WorkflowListModel& row) { workflow_open::openAnalysis(row.id, row.name); };
    const auto toggle = [self](const WorkflowListModel& row) {
        // The controller is the context of the continuation and the result is ignored: what
        // changes on the page arrives through the controller's notifications.
        if (self && self->d->c)
            QCoro::connect(self->d->c->pauseWorkflow(row), self->d->c.data(), [](bool) {});
    };
    const auto duplicate = [self](const WorkflowListModel& row) {
        if (self && self->d->c)
            QCoro::connect(self->d->c->duplicateWorkflow(row), self->d->c.data(), [](bool) {});
    };
    const auto remove = [self](const WorkflowListModel& row) {
        if (!self || !self->d->c)
            return;
        QPointer<WorkflowListController> c = self->d->c;
        // The coroutine takes its data as parameters and captures nothing. Parameters are copied
        // into the coroutine's frame and live on while the dialog is open, whereas captures would
        // die with this lambda object as soon as the outer callback returns.
        auto ask = [](QPointer<WorkflowListController> c, WorkflowListModel row) -> QCoro::Task<> {
            const bool yes = co_await DtConfirmDialog::ask({ QStringLiteral("Delete Workflow"),
                WorkflowListController::deleteQuestion(row), QStringLiteral("Delete") });
            // Tested again after the wait, because the controller may have been destroyed while
            // the question was open.
            if (yes && c)
                co_await c->deleteWorkflow(row);
        };
        QCoro::connect(ask(c, row), c.data(), [] {});
    };
    // Filled by position, so the order has to match the members of WorkflowRowActions.
    d->rowActions = { open, toggle, duplicate, remove };

    const auto rebuild = [self, open, toggle, duplicate, remove] {
        if (!self)
            return;
        // Once per turn of the event loop, however many fields changed.
        queueOnce(self->d->rebuildQueued, self, [self, open, toggle, duplicate, remove] {
            Private* p = self->d.get();
            QLayoutItem* item;
            // takeAt hands over the layout item but not its widget, so both are disposed of
            // separately. Spacings and stretches have no widget. Widgets go by deleteLater because
            // one of them may still be handling the event that led here.
            while ((item = p->gridColumn->takeAt(0))) {
                if (QWidget* w = item->widget())
                    w->deleteLater();
                delete item;
            }
            // Emptied together with the layout, or the busy handler and the accessors would reach
            // cards that are about to be deleted.
            p->cards.clear();
            p->sections.clear();
            p->skeleton = nullptr;
            if (!p->c)
                return;
            const QList<WorkflowListModel>& rows = p->c->workflows.peek();
            // Both conditions count: a reload with rows already held keeps the cards in view
            // instead of falling back to the placeholder.
            if (rows.isEmpty() && p->c->isLoading.peek()) {
                p->skeleton = new GridSkeleton(p->gridBody);
                p->gridColumn->addWidget(p->skeleton);
                p->gridColumn->addStretch(1);
                return;
            }
            // A failed load says so with a Refresh (over the rows it keeps, or in their place).
            if (const QString error = p->c->list.state.error.peek(); !error.isEmpty()) {
                // The Refresh callback gets its own guarded pointer to the controller, so it does
                // not depend on this screen.
                QPointer<WorkflowListController> c = p->c;
                const DtLoadFailure failure = DtLoadFailure::make(
                    p->gridBody, rows.isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [c] {
                        if (c)
                            QCoro::connect(c->fetchWorkflows(), c.data(), [] {});
                    });
                failure.setText(error);
                p->gridColumn->addWidget(failure.box);
            } else if (rows.isEmpty()) {
                auto* none = dt::label(QStringLiteral("No workflows yet. Click \"+ New Workflow\" to get started."), 14,
                    400, tokens::kSecondaryGrey, p->gridBody);
                none->setObjectName(QStringLiteral("noWorkflows"));
                none->setAlignment(Qt::AlignCenter);
                none->setMinimumHeight(120);
                p->gridColumn->addWidget(none);
            }
            // With no rows there are no groups, so the loop adds nothing and the hint or failure
            // box is followed directly by the templates.
            for (const workflow_list::StatusGroup& group : workflow_list::groupByStatus(rows)) {
                QWidget* h = sectionHeader(group, p->gridBody);
                p->sections.append(h);
                p->gridColumn->addWidget(h);
                auto* grid = new workflow_list::ResponsiveGrid(340, 14, p->gridBody);
                for (const WorkflowListModel& row : group.rows) {
                    // Each callback keeps its own copy of the row, so a click still has valid data
                    // after the controller has replaced its list.
                    auto* card = new workflow_list::WorkflowCard(row,
                        { [open, row] { open(row); }, [toggle, row] { toggle(row); },
                            [duplicate, row] { duplicate(row); }, [remove, row] { remove(row); } },
                        grid);
                    // A fresh card needs the busy state here, since the busy handler only runs
                    // when the ids change.
                    card->setBusy(p->c->isBusy(row.id));
                    p->cards.append(card);
                    grid->addItem(card);
                }
                p->gridColumn->addWidget(grid);
            }
            if (p->c->list.state.isLoadingMore.peek()) {
                auto* more = dt::label(
                    QStringLiteral("Loading more workflows…"), 12, 400, tokens::kSecondaryGrey, p->gridBody);
                more->setAlignment(Qt::AlignCenter);
                p->gridColumn->addWidget(more);
            }
            p->gridColumn->addSpacing(10);
            // Reached also when the list is empty or its load failed, so the templates stay on
            // offer. mid takes at most eight and copes with fewer.
            p->gridColumn->addWidget(workflow_list::templatesSection(
                WorkflowTemplateModel::sampleTemplates().mid(0, 8),
                [](const WorkflowTemplateModel& t) {
                    // The task object ends with this callback, but a QCoro coroutine that has
                    // started runs on without it, so the dialog is not cut short.
                    QCoro::Task<> shown = WorkflowTemplatePreviewDialog::show(t);
                    Q_UNUSED(shown);
                },
                [] {
                    if (core::isRegistered<DesktopNavController>())
                        contact_links::openFreshPage(
                            QStringLiteral("WorkflowTemplateScreenDesktop"), QString(), QStringLiteral("New Workflow"));
                },
                p->gridBody));
            // Takes up the spare height, so that short content stays at the top.
            p->gridColumn->addStretch(1);
        });
    };
    if (controller) {
        // These four fields decide what the grid holds, so each asks for a rebuild. A load that
        // changes several of them at once still causes one.
        core::onChange(controller->workflows.notifier(), d->lifetime, rebuild);
        core::onChange(controller->isLoading.notifier(), d->lifetime, rebuild);
        core::onChange(controller->list.state.isLoadingMore.notifier(), d->lifetime, rebuild);
        core::onChange(controller->list.state.error.notifier(), d->lifetime, rebuild);
        // Marking a card busy does not change which cards exist, so they are updated in place; a
        // rebuild would discard and recreate all of them.
        core::onChange(controller->busyIds.notifier(), d->lifetime, [self] {
            if (!self || !self->d->c)
                return;
            for (QWidget* w : self->d->cards)
                if (auto* card = qobject_cast<workflow_list::WorkflowCard*>(w))
                    card->setBusy(self->d->c->isBusy(card->row().id));
        });
        // Reaching the end of the scroll bar asks for more rows. They arrive as a change of the
        // workflows and so come back through the rebuild.
        scroll_end::onReached(d->gridScroll->verticalScrollBar(), controller, [c = d->c] {
            if (c)
                QCoro::connect(c->fetchWorkflows(true), c.data(), [] {});
        });
    }
    // The first fill. It is queued too, so cards and section headers are still empty right after
    // construction.
    rebuild();
}

// Defined here, where Private is a complete type; the unique_ptr in the header could not destroy
// it there.
WorkflowListScreenDesktop::~WorkflowListScreenDesktop() = default;

bool WorkflowListScreenDesktop::showsTable() const
{
    return d->showTable;
}

DtViewToggle* WorkflowListScreenDesktop::viewToggle() const
{
    return d->toggle;
}

QWidget* WorkflowListScreenDesktop::newWorkflowButton() const
{
    return d->newButton;
}

// The pointers hold only until the next rebuild, which deletes the cards and lists new ones.
QList<QWidget*> WorkflowListScreenDesktop::cards() const
{
    return d->cards;
}

QList<QWidget*> WorkflowListScreenDesktop::sectionHeaders() const
{
    return d->sections;
}

// Null unless the list is empty and loading.
QWidget* WorkflowListScreenDesktop::gridSkeleton() const
{
    return d->skeleton;
}

WorkflowListTable* WorkflowListScreenDesktop::table() const
{
    return d->table;
}

// A plain QWidget subclass draws no background by itself, so the page fills its whole area here.
void WorkflowListScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kWfHeaderBand));
}

// The controller comes from the service locator and the screen keeps only a guarded pointer to it,
// so closing the page does not delete it.
QWidget* createWorkflowListScreenDesktop(QWidget* parent)
{
    return new WorkflowListScreenDesktop(core::findOrPut<WorkflowListController>(), parent);
}
