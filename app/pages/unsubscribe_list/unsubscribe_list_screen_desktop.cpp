/*
 * Fills in one workspace tab with data sources and callbacks and hands it to the base page, which
 * drives the table through it. Rows come from the shared controller's filtered entries, pass
 * through the sorter into the table model, and are read back from that model to open a profile or
 * write the CSV. The filter drawer is a coroutine over the same controller, and a change of the
 * controller's filter revision makes the page refill its rows. The tab has to be complete before
 * it is added, and the page starts after that.
 */
#include "pages/unsubscribe_list/unsubscribe_list_screen_desktop.h"

#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "controller/unsubscribe_list_controller.h"
#include "core/service_locator.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/unsubscribe_list/unsubscribe_table_model.h"
#include "models/unsubscribe/unsubscribe_export.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shared/lists/downloads_export_flow.h"
#include "pages/shared/refused_page.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "pages/shared/lists/export_header_action.h"
#include "utils/export_file.h"
#include "utils/toast.h"

#include <QPointer>
#include <QVBoxLayout>

// The filter revision callback is tied to the lifetime kept here. As a member of the page it is
// destroyed before the base page whose refillRows() that callback uses.
struct UnsubscribeListScreenDesktop::Private {
    UnsubscribeTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    core::Lifetime lifetime;
};

UnsubscribeListScreenDesktop::UnsubscribeListScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("unsubscribeListScreenDesktop"), QStringLiteral("Unsubscribe List"),
                          QStringLiteral("Manage unsubscribe list"), QStringLiteral("unsubscribeCard"),
                          QStringLiteral("unsubscribeBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // The controller is shared and not owned by the page, so the callbacks stored below hold it
    // weakly and check it before use; a plain pointer would dangle if the controller went first.
    QPointer<UnsubscribeListController> c(core::findOrPut<UnsubscribeListController>());
    QPointer<UnsubscribeListScreenDesktop> guard(this);
    d->model = new UnsubscribeTableModel(this);

    // The rows are read from the model when the export is started, so the file gets the entries
    // and the order the table holds at that moment.
    addExportAction(this, QStringLiteral("exportUnsubscribeButton"),
        [this] { return exportUnsubscribePage(d->model->rows(), this); });

    // The frozen width must equal the widths of the frozen columns: the check box and the name
    // take 60 + 211 = 271.
    d->table = addTable(d->model,
        { QStringLiteral("unsubscribeTable"), UnsubscribeTableModel::kFrozenColumns,
            UnsubscribeTableModel::kFrozenWidth, UnsubscribeTableModel::kScrollWidth, UnsubscribeTableModel::kRowHeight,
            UnsubscribeTableModel::Profile });
    d->table->setColumnDelegate(UnsubscribeTableModel::Name, new DtAvatarDelegate(28, d->table));
    d->table->setColumnDelegate(
        UnsubscribeTableModel::Profile, new DtPillDelegate(&UnsubscribeTableModel::profileColors, d->table));

    // The drawer's task is started from a plain callback. Nothing is done when it ends, because
    // the rows follow the filter revision and not the closing of the drawer.
    Tab tab = held_rows::tab(d->table, d->model,
        { QStringLiteral("Unsubscribe List"), QStringLiteral("No entries yet"),
            QStringLiteral("No entries on this page"), QStringLiteral("unsubscribe"), QStringLiteral("entries"),
            QStringLiteral("entry") },
        QStringLiteral("Search by name, email, reason..."), [guard] {
            if (guard)
                QCoro::connect(showUnsubscribeFilterDrawerDesktop(guard), guard.data(), [] {});
        });
    tab.openRow = [this](int row) {
        const UnsubscribeData& e = d->model->rowAt(row);
        // An entry without a contact has no profile to open, so the click does nothing; the model
        // draws its chip grey by the same test.
        if (!e.contactId)
            return;
        // Trimming comes before the empty test, so a name of blanks only also opens under the
        // title "Contact".
        const QString name = e.userName.value_or(QString()).trimmed();
        contact_links::openFreshPage(QStringLiteral("ContactProfileScreenDesktop"),
            contact_links::profileArgument(*e.contactId, false), name.isEmpty() ? QStringLiteral("Contact") : name);
    };
    // Without a controller the tab is still added, but with no list, count, search or chips bound
    // to it.
    if (c) {
        RecordList<UnsubscribeData>* list = &c->unsubscribes;
        tab.list = list;
        // Counts the entries left by the filter, not those loaded: with 50 loaded and 8 matching,
        // this gives 8.
        tab.shownCount = [c] { return c ? c->filteredUnsubscribes().size() : 0; };
        tab.fill = held_rows::sortedPages(
            d->model, c, [](UnsubscribeListController& u) { return u.filteredUnsubscribes(); });
        held_rows::bindSearch(tab, c);
        tab.chips = &c->appliedFilters;
        tab.chipsName = QStringLiteral("unsubscribeFilterChips");
        // A filter is identified by its key alone, so the chip's value is not needed to remove it.
        tab.removeChip = [c](const QString& key, const QVariant&) {
            if (c)
                c->removeAppliedFilter(key);
        };
        tab.clearChips = [c] {
            if (c)
                c->clearUnsubscribeFilter();
        };
        // The list has no removal: no Delete is offered.
        core::onChange(c->filterRevision.notifier(), d->lifetime, [this] { refillRows(); });
    }
    // The tab is moved away here, so anything it needs has to be set above this line.
    addTab(std::move(tab));
    start();
}

UnsubscribeListScreenDesktop::~UnsubscribeListScreenDesktop() = default;

DtFrozenTableShell* UnsubscribeListScreenDesktop::table() const
{
    return d->table;
}

UnsubscribeTableModel* UnsubscribeListScreenDesktop::model() const
{
    return d->model;
}

// The role is tested before the page is built, so for a refused user the constructor never runs
// and its controller lookup does not happen.
QWidget* createUnsubscribeListScreenDesktop(QWidget* parent)
{
    if (!UnsubscribeListController::roleAllowed())
        return refusedPage(QStringLiteral("unsubscribeListRefused"),
            QStringLiteral("The unsubscribe list is for master administrators only."));
    return new UnsubscribeListScreenDesktop(parent);
}

// The rows of the drawer are given the addresses of the controller's own fields, so those fields
// must stay alive while the drawer is open. Clearing and applying go through the weak pointer
// instead.
QCoro::Task<> showUnsubscribeFilterDrawerDesktop(QWidget* context)
{
    UnsubscribeListController* ctrl = core::findOrPut<UnsubscribeListController>();
    QPointer<UnsubscribeListController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c, [](UnsubscribeListController& u) { u.clearUnsubscribeFilter(); },
        [](UnsubscribeListController& u) { u.applyUnsubscribeFilter(); });
    body->setObjectName(QStringLiteral("unsubscribeFilterBody"));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &ctrl->emailFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Country"), &ctrl->countryFilterController));
    body->addRow(new FilterSingleSelectRow(
        QStringLiteral("Reason"), UnsubscribeListController::reasonOptions(), &ctrl->reasonFilter));
    body->addRow(new FilterDateTimeRangeRow(QStringLiteral("Unsubscribed On"), &ctrl->fromDate, &ctrl->toDate));
    co_await showFilterDrawer(context, body);
}

// Takes the rows by value, which keeps them in the coroutine's frame while it waits; a reference
// could be left pointing at a list that is gone. The copy is cheap, since QList shares its data.
QCoro::Task<> exportUnsubscribePage(QList<UnsubscribeData> rows, QWidget* context)
{
    if (rows.isEmpty()) {
        customSnackBar(QStringLiteral("No entries to export on this page."), ToastType::warning);
        co_return;
    }
    const int n = int(rows.size());
    const QString entries = export_file::countWord(n, QStringLiteral("entry"), QStringLiteral("entries"));
    // Asked for once, so that the message and the saved file carry the same name.
    const QString name = unsubscribe_export::fileName();
    downloads_export::Texts texts;
    texts.askTitle = QStringLiteral("Download CSV");
    texts.askMessage = QStringLiteral("Save the unsubscribe list to your Downloads folder?");
    texts.dialogTitle = QStringLiteral("Save unsubscribe CSV");
    texts.filter = QStringLiteral("CSV file (*.csv)");
    // Both success texts are prepared up front because the way of saving is settled inside
    // deliver(). For three rows the second reads "Exported 3 entries."
    texts.savedToDownloads = QStringLiteral("Saved to Downloads/%1 (%2 %3)").arg(name).arg(n).arg(entries);
    texts.savedThroughDialog = QStringLiteral("Exported %1 %2.").arg(n).arg(entries);
    texts.failure = QStringLiteral("Could not save the CSV file.");
    texts.logName = QStringLiteral("Unsubscribe CSV");
    co_await downloads_export::deliver(unsubscribe_export::buildCsv(rows), name, std::move(texts), context);
}
