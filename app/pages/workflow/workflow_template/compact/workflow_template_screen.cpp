/*
 * Builds the phone gallery and the sheet that previews one template. A tab change or a new search
 * text on the controller ends in Private::refresh, which drops the cards and builds them again
 * from workflow_templates::filtered. A tap on a card opens the sheet, whose button starts
 * useTemplate on the controller and follows its isCreating flag. Screen and sheet meet only
 * through that controller, and both accept a null one: the screen then has no search bar and the
 * sheet's button does nothing.
 */
#include "pages/workflow/workflow_template/compact/workflow_template_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/workflow/workflow_template_controller.h"
#include "core/service_locator.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "pages/workflow/workflow_list/compact/workflow_list_screen.h"
#include "pages/workflow/workflow_template/workflow_template_rules.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The sheet's content; its lifetime ends the watch of the creation flag.
class SheetContent : public QWidget {
public:
    core::Lifetime lifetime;
};

// Returns the content without a parent, so the caller has to hand it to a sheet that takes it. The
// controller may be null.
QWidget* previewContent(const WorkflowTemplateModel& t, WorkflowTemplateController* controller)
{
    auto* root = new SheetContent;
    root->setObjectName(QStringLiteral("templatePreviewSheet"));
    auto* column = box::column(root, QMargins(16, 8, 16, 16), 10);
    auto* badge = new DtPaintedLabel(t.category,
        DtCardLook { dt::withAlpha(t.categoryColor().argb, 0.12), Qt::transparent, 10, 0 }, { 8, 2, 8, 2 }, root);
    QPalette bp = badge->palette();
    bp.setColor(QPalette::WindowText, tokens::color(t.categoryColor()));
    badge->setPalette(bp);
    // Fixed keeps the badge at the size of its text; otherwise the column would stretch the tint
    // across the sheet.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column->addWidget(badge);
    auto* name = dt::label(t.name, 18, 700, tokens::kTextOnSurface, root);
    name->setWordWrap(true);
    column->addWidget(name);
    auto* description = dt::label(t.description, 13, 400, tokens::kSecondaryGrey, root);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addWidget(dt::label(QStringLiteral("Workflow Preview"), 14, 600, tokens::kTextOnSurface, root));
    auto [steps, sc] = dtCardBox(
        DtCardLook { tokens::color(tokens::kWfHeaderBand), Qt::transparent, 10, 0 }, root, { 12, 10, 12, 10 }, 6);
    // Steps are numbered from 1, so index 0 reads "1". With no steps the box stays, without rows.
    for (int i = 0; i < t.steps.size(); ++i) {
        auto* step = dt::label(
            QString::number(i + 1) + QStringLiteral("   ") + t.steps[i], 13, 400, tokens::kTextOnSurface, steps);
        step->setWordWrap(true);
        step->setObjectName(QStringLiteral("sheetStep"));
        sc->addWidget(step);
    }
    column->addWidget(steps);
    auto* note
        = new DtPaintedLabel(QStringLiteral("ⓘ  Note: This template will be created as a Draft. You can customize "
                                            "the nodes before activating it."),
            DtCardLook { tokens::color(tokens::kWfNoteBox), Qt::transparent, 8, 0 }, { 10, 8, 10, 8 }, root);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
    // The click can come after the controller or the content has gone, so both are held weakly.
    // The template is captured by value, because the reference passed in need not last as long as
    // the button.
    QPointer<WorkflowTemplateController> c = controller;
    QPointer<QWidget> self = root;
    auto* use = new DtPrimaryButton(
        QStringLiteral("arrow_forward"), QStringLiteral("Use Template"),
        [c, self, t] {
            // A click during a running creation is dropped here as well as by the disabled button,
            // so one sheet can't start a second creation.
            if (!c || c->isCreating.peek())
                return;
            if (self)
                CustomBottomSheet::closeCustom(self);
            // The controller is the context object, so the empty continuation is tied to its life
            // and not to the sheet's. Nothing here uses the result.
            QCoro::connect(c->useTemplate(t), c.data(), [] {});
        },
        50, root);
    use->setObjectName(QStringLiteral("sheetUseTemplate"));
    column->addWidget(use);
    if (c) {
        // The raw button pointer holds because the watch ends with root's lifetime member, which
        // is destroyed before QWidget deletes root's children.
        const auto follow = [use, c] {
            const bool busy = c && c->isCreating.peek();
            use->setBusy(busy);
            use->setEnabled(!busy);
        };
        core::onChange(c->isCreating.notifier(), root->lifetime, follow);
        // Sets the state once by hand, so a sheet opened while a creation runs starts out busy.
        follow();
    }
    return root;
}

} // namespace

void WorkflowTemplatePreviewSheet::show(const WorkflowTemplateModel& t)
{
    auto* c = core::isRegistered<WorkflowTemplateController>() ? core::find<WorkflowTemplateController>() : nullptr;
    QCoro::Task<std::optional<QVariant>> shown
        = CustomBottomSheet::showCustom(previewContent(t, c), QStringLiteral("Template Preview"), 0.75);
    // Dropping the task doesn't stop it: a QCoro task starts at once and runs on without its
    // handle, which is why this returns while the sheet is open.
    Q_UNUSED(shown);
}

// The widgets and the tab controller belong to the Qt parent tree; these are plain pointers to
// them.
struct WorkflowTemplateScreen::Private {
    QPointer<WorkflowTemplateController> c;
    TabController* tabs = nullptr;
    AppTabBarCommonWidget* bar = nullptr;
    QWidget* column = nullptr;
    QVBoxLayout* cardsLayout = nullptr;
    QWidget* cardsHolder = nullptr;
    QList<QWidget*> cards;
    QLabel* empty = nullptr;
    // Last member, so destroyed first: the search watch ends while the pointers above are still
    // usable by refresh.
    core::Lifetime lifetime;

    // Rebuilds everything from the current tab and search text. It needs tabs, cardsLayout,
    // cardsHolder and empty to be set.
    void refresh()
    {
        QLayoutItem* item;
        // Takes out the closing stretch along with the cards; left in, one more stretch would pile
        // up on each refresh. A taken item belongs to the caller but doesn't own its widget, so
        // the two are freed separately.
        while ((item = cardsLayout->takeAt(0))) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        cards.clear();
        const QString query = c ? c->searchText.peek() : QString();
        // Without a controller the query is empty and the tab alone decides. The last argument
        // searches the tags too.
        const QList<WorkflowTemplateModel> shown = workflow_templates::filtered(tabs->index(), query, true);
        for (const WorkflowTemplateModel& t : shown) {
            // The tap keeps its own copy of the template, since the list it came from ends with
            // this call.
            QWidget* card = compactTemplateCard(
                t, 0, [t] { WorkflowTemplatePreviewSheet::show(t); }, cardsHolder);
            cards.append(card);
            cardsLayout->addWidget(card);
        }
        empty->setVisible(shown.isEmpty());
        // Added after the cards, so that they sit at the top.
        cardsLayout->addStretch(1);
    }
};

WorkflowTemplateScreen::WorkflowTemplateScreen(WorkflowTemplateController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->c = controller;
    QVBoxLayout* column = compact_screen::screenColumn(
        this, QStringLiteral("workflowTemplateScreen"), tokens::color(tokens::kWfScreenGrey));
    column->addWidget(compact_screen::backBar(QStringLiteral("Workflow Templates"), this, {}, {}, false));
    // The count has to equal the size of galleryTabs(), as the tab index is passed on to filtered
    // unchanged.
    d->tabs = new TabController(5, this);
    QStringList labels;
    for (const auto& tab : workflow_templates::galleryTabs())
        labels << tab.label;
    // A tap only moves the tab controller; the refresh comes from its indexChanged signal.
    d->bar = new AppTabBarCommonWidget(
        labels, [this](int i) { d->tabs->animateTo(i); }, d->tabs, this);
    d->bar->setObjectName(QStringLiteral("templateTabBar"));
    column->addWidget(d->bar);

    QScrollArea* scroll = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    useThinScrollBars(scroll);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* bodyColumn = box::column(body, QMargins(16, 12, 16, 16), 8);
    if (controller) {
        InlineSearchBar::Options o;
        o.controller = &controller->searchController;
        QPointer<WorkflowTemplateController> c = controller;
        // Typing goes to the controller and not to refresh, which runs once searchText itself
        // changes.
        o.onChanged = [c](const QString& text) {
            if (c)
                c->onSearch(text);
        };
        o.showFilter = false;
        auto* search = new InlineSearchBar(o, body);
        search->setObjectName(QStringLiteral("templateSearch"));
        bodyColumn->addWidget(search);
    }
    d->cardsHolder = new QWidget(body);
    d->cardsLayout = box::column(d->cardsHolder, QMargins(0, 0, 0, 0), 8);
    bodyColumn->addWidget(d->cardsHolder);
    d->empty = dt::label(QStringLiteral("No Templates Found\nTry a different search or category."), 14, 500,
        tokens::kSecondaryGrey, body);
    d->empty->setAlignment(Qt::AlignCenter);
    d->empty->setMinimumHeight(240);
    d->empty->setObjectName(QStringLiteral("noTemplates"));
    bodyColumn->addWidget(d->empty);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Connected only now that all the widgets refresh touches exist.
    connect(d->tabs, &TabController::indexChanged, this, [this](int) { d->refresh(); });
    if (controller)
        core::onChange(controller->searchText.notifier(), d->lifetime, [this] { d->refresh(); });
    // The first fill, made by hand because no tab or search change has happened yet.
    d->refresh();
}

WorkflowTemplateScreen::~WorkflowTemplateScreen() = default;

int WorkflowTemplateScreen::currentTab() const
{
    return d->tabs->index();
}

// Takes the same way as a tap on the bar, so the cards follow through indexChanged.
void WorkflowTemplateScreen::showTab(int index)
{
    d->tabs->animateTo(index);
}

// The pointers hold only until the next refresh, which deletes these cards.
QList<QWidget*> WorkflowTemplateScreen::cards() const
{
    return d->cards;
}

QWidget* WorkflowTemplateScreen::tabBar() const
{
    return d->bar;
}
