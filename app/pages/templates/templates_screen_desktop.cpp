/*
 * Builds the Manage Templates page by wiring the shared TemplateController to a model, a frozen
 * table and one workspace tab. The constructor does this in order: header buttons, table, cell
 * actions, the tab's callbacks, and last the start of the page. Rows flow from the controller's
 * filtered list through a sort into the model, and user actions go back through the callbacks. The
 * controller is not owned here, so callbacks hold it by QPointer and check it before use.
 */
#include "pages/templates/templates_screen_desktop.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "controller/templates/template_controller.h"
#include "core/service_locator.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/templates/template_filter_drawer.h"
#include "pages/templates/template_preview_drawer.h"
#include "pages/templates/template_table_model.h"
#include "pages/templates/templates_table.h"

#include <QPointer>

struct TemplatesScreenDesktop::Private {
    TemplateTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    QWidget* addNew = nullptr;
    QWidget* refreshStatus = nullptr;
    core::Lifetime lifetime;
};

TemplatesScreenDesktop::TemplatesScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("templatesScreenDesktop"), QStringLiteral("Manage Templates"),
                          QStringLiteral("Browse, search, and manage email and WhatsApp templates"),
                          QStringLiteral("templatesCard"), QStringLiteral("templatesBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // Registered by the shell's binding (or, without one, by the page's).
    QPointer<TemplateController> c(core::find<TemplateController>());
    // Q_ASSERT does nothing in a release build, so the code below still checks c: without a
    // controller the page opens with no list bound to its tab.
    Q_ASSERT(c);

    auto* refresh = new DtSecondaryButton(
        QStringLiteral("refresh"), QStringLiteral("Refresh Status"),
        [c] {
            // The controller, not the page, is the context here, so the refresh is not tied to the
            // page staying open.
            if (c)
                QCoro::connect(c->refreshTemplates(), c.data(), [] {});
        },
        40);
    refresh->setObjectName(QStringLiteral("refreshStatusButton"));
    d->refreshStatus = refresh;
    addHeaderAction(refresh);
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New"),
        [] {
            contact_links::openPage(
                QStringLiteral("CreateTemplateScreenDesktop"), QStringLiteral("Create New Template"));
        },
        40);
    add->setObjectName(QStringLiteral("addTemplateButton"));
    d->addNew = add;
    addHeaderAction(add);

    d->model = new TemplateTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("templatesTableShell"), TemplateTableModel::kFrozenColumns, TemplateTableModel::kFrozenWidth,
            TemplateTableModel::kScrollWidth, TemplateTableModel::kRowHeight, TemplateTableModel::Name });
    QPointer<TemplatesScreenDesktop> guard(this);
    // Serves both the eye icon and the tab's openRow. The guard covers a call that comes after the
    // page has gone. The drawer takes its Template by value, so later changes to the model's rows
    // do not reach an open drawer.
    auto preview = [guard](int row) {
        if (guard)
            QCoro::connect(
                showTemplatePreviewDrawerDesktop(guard, guard->d->model->templateAt(row)), guard.data(), [] {});
    };
    // Action 0 is the eye and 1 the pencil, in the order templates_table::dress lists its icons.
    templates_table::dress(d->table, [this, c, preview](int action, int row) {
        if (action == 0)
            preview(row);
        else if (c)
            c->editTemplate(d->model->templateAt(row));
    });

    Tab tab = held_rows::tab(d->table, d->model,
        { QStringLiteral("All Templates"), QStringLiteral("No templates yet"),
            QStringLiteral("No templates on this page"), QStringLiteral("description"), QStringLiteral("templates"),
            QStringLiteral("template") },
        QStringLiteral("Search by name, email, phone, designation"), [guard] {
            if (guard)
                QCoro::connect(showTemplateFilterDrawerDesktop(guard), guard.data(), [] {});
        });
    tab.openRow = preview;
    if (c) {
        tab.list = &c->templates;
        // The loaded rows the filters pass, sorted here; the model knows
        // where its page starts. Emptiness is of the whole loaded list: a
        // filter matching nothing leaves the page's own notice.
        tab.shownCount = [c] { return c ? c->filteredTemplates().size() : 0; };
        tab.fill = held_rows::sortedPages(d->model, c, [](TemplateController& t) { return t.filteredTemplates(); });
        held_rows::bindSearch(tab, c);
        tab.chips = &c->appliedFilters;
        tab.chipsName = QStringLiteral("templateFilterChips");
        // The entry is removed first so that the filter is then applied without it. The chip's
        // value is ignored, as the key alone names the filter.
        tab.removeChip = [c](const QString& key, const QVariant&) {
            if (!c)
                return;
            c->removeAppliedFilter(key);
            c->applyTemplateFilter();
        };
        tab.clearChips = [c] {
            if (!c)
                return;
            c->clearTemplateFilter();
            c->templates.state.rows.refresh();
        };
        // The ids are taken by value so that they live in the coroutine across the wait. The
        // captured c lives in the lambda object instead, and nothing after co_await reads it: the
        // outcome is local and deleteTexts is static.
        tab.deleteRows = [c](QList<qint64> ids) -> QCoro::Task<> {
            if (!c)
                co_return;
            const BulkOutcome outcome = co_await c->deleteRows(std::move(ids));
            bulk::tell(outcome, TemplateController::deleteTexts());
        };
        // A filter narrows the table as it is chosen.
        for (core::RxNotifier* n :
            { c->filterType.notifier(), c->filterStatus.notifier(), c->filterDefaultOnly.notifier() })
            core::onChange(n, d->lifetime, [this] { refillRows(); });
    }
    // The tab is moved away here, so its callbacks have to be set above this line. The page is
    // started only once it has its tab.
    addTab(std::move(tab));
    start();
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
TemplatesScreenDesktop::~TemplatesScreenDesktop() = default;

DtFrozenTableShell* TemplatesScreenDesktop::table() const
{
    return d->table;
}
TemplateTableModel* TemplatesScreenDesktop::model() const
{
    return d->model;
}
QWidget* TemplatesScreenDesktop::addNewButton() const
{
    return d->addNew;
}
QWidget* TemplatesScreenDesktop::refreshStatusButton() const
{
    return d->refreshStatus;
}

QWidget* createTemplatesScreenDesktop(QWidget* parent)
{
    return new TemplatesScreenDesktop(parent);
}
