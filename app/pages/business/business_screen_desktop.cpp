/*
 * Runs the business workspace: a tab of business records and a tab of saved business lists, with
 * export, filters and row actions. The constructor makes the tables and their delegates, describes
 * each tab through callbacks tied to the controllers, and calls start() at the end. Filter chips
 * and the filter drawer work on the same filter values in the shared BusinessController and then
 * have it load again. The free functions check the user's role before a page is made, and run the
 * filter drawer and the export as coroutines that hold guarded pointers across their waits.
 */
#include "pages/business/business_screen_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/workspace/dt_row_delete_action.h"
#include "controller/business_controller.h"
#include "controller/business_list_controller.h"
#include "controller/country_controller.h"
#include "controller/list/bulk_action.h"
#include "core/service_locator.h"
#include "pages/business/business_table_model.h"
#include "pages/shared/lists/downloads_export_flow.h"
#include "pages/shared/lists/export_header_action.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shared/records/country_names_loaded.h"
#include "pages/shared/refused_page.h"
#include "pages/shared/saved_lists/saved_lists_page_tab.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/app_clock.h"
#include "utils/export_file.h"
#include "utils/link_launcher.h"
#include "utils/log.h"
#include "utils/toast.h"

#include <QDateTime>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The texts stand in a fixed order: the verb, the message for one list, the message for several,
// and the failure.
const BulkTexts kBusinessListsDeleted { QStringLiteral("deleted"), QStringLiteral("Business list deleted successfully"),
    QStringLiteral("Business lists deleted successfully"), QStringLiteral("Failed to delete business lists") };

// Reduces a phone number to its digits for the chat link: "+1 (555) 010-0199" becomes
// "15550100199". A text without digits gives an empty string, which the caller tests before it
// opens a chat.
QString businessDigits(const QString& phone)
{
    QString out;
    for (const QChar c : phone)
        if (c.isDigit())
            out += c;
    return out;
}

} // namespace

// Plain pointers for reaching the models and tables later. The models have the page as their Qt
// parent, so nothing is deleted through these.
struct BusinessScreenDesktop::Private {
    BusinessTableModel* model = nullptr;
    BusinessListTableModel* listsModel = nullptr;
    DtFrozenTableShell* table = nullptr;
    DtFrozenTableShell* listsTable = nullptr;
};

BusinessScreenDesktop::BusinessScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("businessScreenDesktop"), QStringLiteral("Manage Business"),
                          QStringLiteral("Browse, search, and manage business"), QStringLiteral("businessCard"),
                          QStringLiteral("businessBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // Both controllers are guarded, because the callbacks that capture them can run long after
    // this constructor.
    QPointer<BusinessController> bc(core::findOrPut<BusinessController>());
    QPointer<BusinessListController> lc(core::findOrPut<BusinessListController>());
    tabStrip()->setObjectName(QStringLiteral("businessTabs"));

    QPointer<BusinessScreenDesktop> guard(this);
    // The page number and size are read when the button is pressed, so the export covers the page
    // that is shown then.
    addExportAction(this, QStringLiteral("exportBusinessButton"),
        [this] { return exportBusinessPage(this, currentPage(), pageSize()); });
    auto* add = new DtPrimaryButton(
        QStringLiteral("add"), QStringLiteral("Add New"),
        [] {
            // Without a registered navigation controller there is nothing to open the page in, and
            // the press does nothing.
            if (core::isRegistered<DesktopNavController>())
                contact_links::openPage(QStringLiteral("AddBusinessScreenDesktop"), QStringLiteral("Add Business"));
        },
        40);
    add->setObjectName(QStringLiteral("addBusinessButton"));
    addHeaderAction(add);

    d->model = new BusinessTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("businessTable"), BusinessTableModel::kFrozenColumns, BusinessTableModel::kFrozenWidth,
            BusinessTableModel::kScrollWidth, BusinessTableModel::kRowHeight, BusinessTableModel::Name });
    // A Qt view does not take ownership of its delegates, so each one is given the table as its
    // parent and goes with it.
    d->table->setColumnDelegate(BusinessTableModel::Name, new DtAvatarDelegate(28, d->table));
    d->table->setColumnDelegate(
        BusinessTableModel::Status, new DtPillDelegate(&BusinessTableModel::statusColors, d->table));
    d->table->setColumnDelegate(
        BusinessTableModel::FollowUp, new DtPillDelegate(&BusinessTableModel::followUpColors, d->table));
    d->table->setColumnDelegate(
        BusinessTableModel::EmailOpens, new DtPillDelegate(&BusinessTableModel::emailOpensColors, d->table));
    // The first string of each action is its key. The handler below compares these keys, so a key
    // has to be changed in both places.
    auto* rowActions = new DtHoverActionsDelegate({ { QStringLiteral("email"), QStringLiteral("mail_outline"),
                                                        QStringLiteral("Email"), dt::c(tokens::kDangerRed) },
                                                      { QStringLiteral("whatsapp"), QStringLiteral("chat"),
                                                          QStringLiteral("WhatsApp"), dt::c(tokens::kChipGreenText) },
                                                      { QStringLiteral("delete"), QStringLiteral("delete_outline"),
                                                          QStringLiteral("Delete"), dt::c(tokens::kDangerRed) } },
        d->table);
    d->table->setColumnDelegate(BusinessTableModel::Actions, rowActions);
    connect(rowActions, &DtHoverActionsDelegate::triggered, this,
        [this](const QString& key, const QPersistentModelIndex& i) {
            // A persistent index becomes invalid when its row is removed, for instance by a
            // reload. Its row number must not be used then.
            if (!i.isValid())
                return;
            const Business& b = d->model->businessAt(i.row());
            if (key == u"delete") {
                deleteRow(b.id);
            } else if (key == u"email") {
                // A record without an address ignores the press, so no empty mail is started.
                if (!b.user.email.trimmed().isEmpty())
                    LinkLauncher::email(b.user.email.trimmed(), this);
            } else if (key == u"whatsapp") {
                if (const QString digits = businessDigits(b.user.contact); !digits.isEmpty())
                    LinkLauncher::clickToChat(digits);
            }
        });
    // A link cell opens its address (http/https only).
    connect(d->table->scrollView(), &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // An empty text means that the cell has no link, and the click does nothing more here.
        if (const QString link = d->model->linkAt(index.row(), index.column()); !link.isEmpty())
            LinkLauncher::open(link);
    });

    d->listsModel = new BusinessListTableModel(this);
    // Takes the row height of the business table, so rows look alike on both tabs.
    d->listsTable = saved_lists::addTable(
        this, d->listsModel, QStringLiteral("businessListsTable"), BusinessTableModel::kRowHeight, -1);

    const QString hint = QStringLiteral("Search by name, email, phone, designation");
    // On either tab the drawer filters the records.
    auto openFilters = [guard] {
        // The drawer runs as a coroutine tied to the page. The empty callback is there because
        // nothing is left to do when it ends.
        if (guard)
            QCoro::connect(showBusinessFilterDrawerDesktop(guard), guard.data(), [] {});
    };

    Tab businessTab = held_rows::tab(d->table, d->model,
        { QStringLiteral("All Business"), QStringLiteral("No businesses yet"),
            QStringLiteral("No business on this page"), QStringLiteral("business"), QStringLiteral("businesses"),
            QStringLiteral("business"), QStringLiteral("No businesses match this search or filter") },
        hint, openFilters);
    // The id is passed on as text, so record 42 opens with "42", and the profile loads the record
    // by it. A record without a name gets the title "Business".
    businessTab.openRow = [this](int row) {
        const Business& b = d->model->businessAt(row);
        contact_links::openFreshPage(QStringLiteral("BusinessProfileScreenDesktop"), QString::number(b.id),
            b.businessName.isEmpty() ? QStringLiteral("Business") : b.businessName);
    };
    // Loading, deleting and the chips all need the controller, so without it the tab is added with
    // none of these bound here.
    if (bc) {
        held_rows::bindRecords(businessTab, bc, d->model, QStringLiteral("businessFilterChips"),
            &BusinessController::deleteRows, BusinessController::deleteTexts());
        businessTab.removeChip = [bc](const QString& key, const QVariant& value) {
            if (!bc)
                return;
            // The value is taken out of the filter first and the filter applied after that; the
            // other way round, the reload would still use the removed value.
            bc->removeAppliedFilter(key, value);
            QCoro::connect(bc->applyFilter(), bc.data(), [] {});
        };
        businessTab.clearChips = [bc] {
            if (bc)
                QCoro::connect(bc->clearDealFilterAndReload(), bc.data(), [] {});
        };
    }
    // The tab is moved away here, so its callbacks have to be set before this line.
    addTab(std::move(businessTab));

    saved_lists::addTab(this, d->listsTable, d->listsModel,
        { QStringLiteral("Business List"), QStringLiteral("No business lists yet"),
            QStringLiteral("No business lists on this page"), QStringLiteral("list"), QStringLiteral("business lists"),
            QStringLiteral("business list") },
        hint, openFilters, lc, kBusinessListsDeleted);
    // Called last, when both tabs and their callbacks are in place.
    start();
}

// Defined in this file because Private is complete here, which a unique_ptr needs in order to
// destroy it.
BusinessScreenDesktop::~BusinessScreenDesktop() = default;

// This and the next three accessors lend out objects that stay the page's; a caller must neither
// delete them nor keep them longer than the page.
DtFrozenTableShell* BusinessScreenDesktop::businessTable() const
{
    return d->table;
}
BusinessTableModel* BusinessScreenDesktop::businessModel() const
{
    return d->model;
}
DtFrozenTableShell* BusinessScreenDesktop::listsTable() const
{
    return d->listsTable;
}
BusinessListTableModel* BusinessScreenDesktop::listsModel() const
{
    return d->listsModel;
}

QWidget* businessRefusedPage()
{
    return refusedPage(
        QStringLiteral("businessRefused"), QStringLiteral("Business records are for master administrators only."));
}

// The role is tested before the page is constructed. For a refused user the constructor does not
// run, so no controller is fetched, no tab is bound and no list is started.
QWidget* createBusinessScreenDesktop(QWidget* parent)
{
    if (!BusinessController::roleAllowed())
        return businessRefusedPage();
    return new BusinessScreenDesktop(parent);
}

// Opens the filter drawer once the country names are loaded, since the Country row searches in
// them. When countryNamesLoaded() gives false, no drawer opens. The page and the controller are
// guarded because either may go during that wait.
QCoro::Task<> showBusinessFilterDrawerDesktop(QWidget* context)
{
    BusinessController* ctrl = core::findOrPut<BusinessController>();
    CountryController* countries = core::findOrPut<CountryController>();
    QPointer<QWidget> page(context);
    QPointer<BusinessController> c(ctrl);
    if (!co_await countryNamesLoaded(countries, page, c))
        co_return;
    // The two callbacks are the drawer's ways to act: the first clears the filter and reloads, the
    // second applies it. Each gets the controller as its argument and captures nothing.
    auto* body = filterDrawerBodyFor(
        c, [](BusinessController& b) { QCoro::connect(b.clearDealFilterAndReload(), &b, [] {}); },
        [](BusinessController& b) { QCoro::connect(b.applyFilter(), &b, [] {}); });
    body->setObjectName(QStringLiteral("businessFilterBody"));
    // Each row gets the address of the filter value it edits, so the drawer and applyFilter() work
    // on the same members of the controller.
    body->addRow(new FilterTextRow(QStringLiteral("Business Name"), &ctrl->businessNameFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Contact Person"), &ctrl->nameFilterController));
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &ctrl->emailFilterController));
    // A copy, so searches made while the drawer is open run on one unchanging list.
    const QStringList names = countries->countryNames.peek();
    body->addRow(new FilterMultiSelectRow<QString>(
        QStringLiteral("Country"), &ctrl->selectedFilterCountries, [](const QString& n) { return n; },
        typename FilterMultiSelectRow<QString>::FetchList(
            [names](int page, QString search) -> QCoro::Task<QList<QString>> {
                // All matches are returned as page 1, so a later page has to be empty or the same
                // names would be listed again.
                if (page > 1)
                    co_return QList<QString> {};
                // Outer spaces and case do not matter: " IND" becomes "ind" and finds both "India"
                // and "Indonesia". A blank search keeps every name.
                const QString needle = search.trimmed().toLower();
                QList<QString> out;
                for (const QString& n : names)
                    if (needle.isEmpty() || n.toLower().contains(needle))
                        out.append(n);
                co_return out;
            }),
        [](const QString& n) { return n; }));
    body->addRow(new FilterSingleSelectRow(
        QStringLiteral("State"), BusinessController::stateOptions(), &ctrl->selectedFilterState));
    body->addRow(new FilterSingleSelectRow(
        QStringLiteral("City"), BusinessController::cityOptions(), &ctrl->selectedFilterCity));
    body->addRow(new FilterSingleSelectRow(
        QStringLiteral("Status"), BusinessController::statusOptions(), &ctrl->selectedFilterStatus));
    co_await showFilterDrawer(page, body);
}

// Page 2 with 50 rows gives a name that starts with "business_p2_s50_", followed by the stamp and
// the extension. The time is an argument, so the name depends on the input alone.
QString businessExportFileName(int page, int size, const QDateTime& local)
{
    return export_file::stampedName(
        QStringLiteral("business_p%1_s%2_").arg(page).arg(size), QStringLiteral(".xlsx"), local);
}

// Fetches one page of records as a workbook and passes it to the download steps. The replies are
// sorted from the worst down: no usable answer, a failed status, an empty body. Each of these ends
// with a message, so the question about saving comes up only when there is something to save.
QCoro::Task<> exportBusinessPage(QWidget* context, int page, int size)
{
    QPointer<QWidget> screen(context);
    QPointer<BusinessController> c(core::findOrPut<BusinessController>());
    // A notice: success is told once the file is written.
    customSnackBar(QStringLiteral("Preparing business export…"), ToastType::warning);
    const EndpointReply reply = co_await c->fetchExport(page, size);
    // The user may have left the page during the fetch. The export then ends without a message.
    if (!screen || !c)
        co_return;
    // Tested before the status, because here the reply carries an error text of its own to show.
    if (reply.unanswered() || reply.hasProgramText()) {
        qCDebug(lcApp).noquote() << "Business export fetch error:" << reply.error;
        customSnackBar(reply.error, ToastType::failed);
        co_return;
    }
    // An answer with a failed status is reported by its number, as in "Export failed (500)."
    if (!reply.ok()) {
        qCDebug(lcApp).noquote() << "Business export HTTP" << reply.status;
        customSnackBar(QStringLiteral("Export failed (%1).").arg(reply.status), ToastType::failed);
        co_return;
    }
    // A good status can still come without any bytes, and saving those would leave a workbook that
    // cannot be opened.
    if (reply.body.isEmpty()) {
        customSnackBar(QStringLiteral("Server returned an empty file."), ToastType::failed);
        co_return;
    }
    // Made once, after the reply is in, so the saved file and both success messages carry the same
    // name and stamp.
    const QString name = businessExportFileName(page, size, app_clock::now());
    downloads_export::Texts texts;
    texts.askTitle = QStringLiteral("Download business export");
    texts.askMessage = QStringLiteral("Save the business export to your Downloads folder?");
    texts.dialogTitle = QStringLiteral("Save business export");
    texts.filter = QStringLiteral("Excel workbook (*.xlsx)");
    texts.savedToDownloads = QStringLiteral("Saved to Downloads/") + name;
    texts.savedThroughDialog = QStringLiteral("Saved ") + name;
    texts.failure = QStringLiteral("Could not save the file.");
    texts.logName = QStringLiteral("Business export");
    // Awaiting here keeps the reply's body alive in this frame until the file has been dealt with.
    // The screen is passed as a guarded pointer, as it may close while the user is being asked.
    co_await downloads_export::deliver(reply.body, name, std::move(texts), screen);
}
