/*
 * Builds the desktop invitations page, where one table model and one frozen table serve a tab for
 * each entry of a small status table. Opening a tab sets the controller's current status and
 * fetches if its list holds no rows; the tab's fill then passes the held rows through the
 * controller's filter into the model. Row actions, chips and bulk deletes go back to the same
 * controller, reached through guarded pointers because the callbacks can run after it is gone. The
 * filter drawer and the export are free coroutines that work from a context widget.
 */
#include "pages/invites/invites_screen_desktop.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/filter_drawer_body_for.h"
#include "common_widgets/desktop/filter_drawer_widgets.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "controller/invites_controller.h"
#include "controller/list/bulk_action.h"
#include "core/service_locator.h"
#include "pages/invites/invites_table_model.h"
#include "pages/shared/lists/downloads_export_flow.h"
#include "pages/shared/lists/export_header_action.h"
#include "pages/shared/lists/held_rows_tab.h"
#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_nav_controller.h"
#include "utils/app_clock.h"
#include "utils/toast.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QPointer>

namespace {

// The title is the tab's caption; the status picks the controller's list and goes along with its
// fetches and bulk deletes.
struct InviteTabSpec {
    const char* title;
    const char* status;
};
// The constructor loops over this table, so a new entry is a new tab, added in this order. The
// texts are read as Latin-1.
constexpr InviteTabSpec kInviteTabs[] = {
    { "ALL INVITES", "" },
    { "PENDING", "Pending" },
    { "COMPLETED", "Completed" },
    { "OPENED", "Opened" },
};

// The first string of each entry is the key that the triggered handler in the constructor
// compares, so a key has to change in both places.
DtHoverActionsDelegate* inviteRowActions(QObject* parent)
{
    return new DtHoverActionsDelegate(
        { { QStringLiteral("copy"), QStringLiteral("content_copy"), QStringLiteral("Copy invite link") },
            { QStringLiteral("resend"), QStringLiteral("refresh"), QStringLiteral("Resend invite") },
            { QStringLiteral("delete"), QStringLiteral("delete_outline"), QStringLiteral("Delete"),
                dt::c(tokens::kDangerRed) } },
        parent);
}

} // namespace

struct InvitesScreenDesktop::Private {
    InvitesTableModel* model = nullptr;
    DtFrozenTableShell* table = nullptr;
    core::Lifetime lifetime;
};

InvitesScreenDesktop::InvitesScreenDesktop(QWidget* parent)
    : DtWorkspacePage({ QStringLiteral("invitesScreenDesktop"), QStringLiteral("Manage Invites"),
                          QStringLiteral("Track and manage team invitations"), QStringLiteral("invitesCard"),
                          QStringLiteral("invitesBody") },
        parent)
    , d(std::make_unique<Private>())
{
    // The pointer turns null when the controller is destroyed. The callbacks below copy it and
    // test it before they use the controller.
    QPointer<InvitesController> c(core::findOrPut<InvitesController>());
    tabStrip()->setObjectName(QStringLiteral("invitesTabs"));
    QPointer<InvitesScreenDesktop> guard(this);

    addExportAction(this, QStringLiteral("exportInvitesButton"), [this] { return exportInvitations(this); });
    // The click does nothing unless a DesktopNavController is registered.
    auto* send = new DtPrimaryButton(
        QStringLiteral("person_add"), QStringLiteral("Send Invite"),
        [] {
            if (core::isRegistered<DesktopNavController>())
                contact_links::openPage(QStringLiteral("SendInviteScreenDesktop"), QStringLiteral("Send Invite"));
        },
        40);
    send->setObjectName(QStringLiteral("sendInviteButton"));
    addHeaderAction(send);

    d->model = new InvitesTableModel(this);
    d->table = addTable(d->model,
        { QStringLiteral("invitesTable"), InvitesTableModel::kFrozenColumns, InvitesTableModel::kFrozenWidth,
            InvitesTableModel::kScrollWidth, InvitesTableModel::kRowHeight, -1 });
    d->table->setColumnDelegate(InvitesTableModel::Email, new DtAvatarDelegate(28, d->table));
    d->table->setColumnDelegate(InvitesTableModel::Type, new DtPillDelegate(&InvitesTableModel::typeColors, d->table));
    d->table->setColumnDelegate(
        InvitesTableModel::Status, new DtPillDelegate(&InvitesTableModel::statusColors, d->table));
    DtHoverActionsDelegate* actions = inviteRowActions(d->table);
    d->table->setColumnDelegate(InvitesTableModel::Actions, actions);
    connect(actions, &DtHoverActionsDelegate::triggered, this,
        [this, c](const QString& key, const QPersistentModelIndex& i) {
            // The persistent index follows its row when others are inserted or removed and turns
            // invalid when the row itself goes, so a late trigger cannot act on a neighbour.
            if (!i.isValid() || !c)
                return;
            const InviteRow row = d->model->rowAt(i.row());
            if (key == u"copy") {
                QGuiApplication::clipboard()->setText(InvitesController::signupLinkFor(row.value("invite_code")));
                customSnackBar(QStringLiteral("Invite link copied to clipboard"), ToastType::success);
            } else if (key == u"resend") {
                // A negative id, say -1, is refused with a message here, while the delete branch
                // passes over it silently. The bool that resendInvite yields is dropped.
                if (row.id < 0)
                    customSnackBar(QStringLiteral("Invalid invite"), ToastType::failed);
                else
                    QCoro::connect(c->resendInvite(row.id), c.data(), [](bool) {});
            } else if (key == u"delete" && row.id >= 0) {
                deleteRow(row.id);
            }
        });

    for (int index = 0; index < int(std::size(kInviteTabs)); ++index) {
        const QString status = QString::fromLatin1(kInviteTabs[index].status);
        Tab tab = held_rows::tab(d->table, d->model,
            { QString::fromLatin1(kInviteTabs[index].title), QStringLiteral("No invites yet"),
                QStringLiteral("No invites on this page"), QStringLiteral("mail_outline"), QStringLiteral("invites"),
                QStringLiteral("invite") },
            QStringLiteral("Search by name, email, phone, designation"), [guard] {
                if (guard)
                    QCoro::connect(showInviteFilterDrawerDesktop(guard), guard.data(), [] {});
            });
        // Without a controller the tab is still added, but with no list, fill, search binding or
        // chips from this block.
        if (c) {
            // This points into the controller, so it is valid only as long as the controller
            // lives; the closures that capture it either test c first or are handed the live
            // controller.
            RecordList<InviteRow>* list = &c->listFor(status);
            tab.list = list;
            // The rows the filter passes, sorted here; the footer counts the server's
            // rows and pages, never a figure made of the two.
            tab.shownCount = [c, list] { return c ? c->applyInviteFilter(list->state.rows.peek()).size() : 0; };
            tab.totalFromServer = true;
            // The filter runs on the held rows at each fill, through the same call that shownCount
            // makes. The two have to stay the same: with 50 rows held and 12 passing, the table
            // shows 12 and the count says 12.
            tab.fill = held_rows::sortedPages(
                d->model, c, [list](InvitesController& i) { return i.applyInviteFilter(list->state.rows.peek()); });
            held_rows::bindSearch(tab, c);
            // The filters belong to the controller, not to a list, so each tab shows the same
            // chips and a filter set on one tab holds on the others.
            tab.chips = &c->appliedFilters;
            tab.chipsName = QStringLiteral("inviteFilterChips");
            // The key alone identifies the filter to remove; the chip's value is ignored.
            tab.removeChip = [c](const QString& key, const QVariant&) {
                if (c)
                    c->removeAppliedFilter(key);
            };
            tab.clearChips = [c] {
                if (c)
                    c->clearInviteFilter();
            };
            tab.deleteRows = [c, status](QList<qint64> ids) -> QCoro::Task<> {
                if (!c)
                    co_return;
                // Nothing captured is read after the wait: the outcome comes from the task and the
                // texts from a static function.
                bulk::tell(co_await c->deleteRows(std::move(ids), status), InvitesController::deleteTexts());
            };
            // A tab loads when it is shown with nothing held.
            tab.opened = [c, list, status] {
                if (!c)
                    return;
                // Set before the test below, so the status follows the shown tab even when nothing
                // is fetched.
                c->currentStatus = status;
                // A first fetch still under way has no rows yet, so without the loading test a
                // quick return to the tab would start a second one. A status that really has no
                // invitations is fetched again each time its tab opens.
                if (list->state.rows.peek().isEmpty() && !list->state.isLoading.peek())
                    QCoro::connect(c->fetchInvites(false, status), c.data(), [] {});
            };
        }
        addTab(std::move(tab));
    }
    // A filter change refills the table from here. The subscription is tied to d->lifetime,
    // because the callback uses the page.
    if (c)
        core::onChange(c->filterRevision.notifier(), d->lifetime, [this] { refillRows(); });
    // Runs once the tabs and the filter subscription are in place.
    start();
    // The tabs' opened callbacks write this field too, so the assignment comes after start() to
    // have the last word.
    if (c)
        c->currentStatus = QString();
}

// Defined here because Private is a complete type only in this source, which its deletion needs.
InvitesScreenDesktop::~InvitesScreenDesktop() = default;

DtFrozenTableShell* InvitesScreenDesktop::table() const
{
    return d->table;
}

InvitesTableModel* InvitesScreenDesktop::model() const
{
    return d->model;
}

QWidget* createInvitesScreenDesktop(QWidget* parent)
{
    return new InvitesScreenDesktop(parent);
}

QCoro::Task<> showInviteFilterDrawerDesktop(QWidget* context)
{
    InvitesController* ctrl = core::findOrPut<InvitesController>();
    QPointer<InvitesController> c(ctrl);
    auto* body = filterDrawerBodyFor(
        c, [](InvitesController& i) { i.clearInviteFilter(); },
        [](InvitesController& i) { i.calculateAppliedFilters(); });
    body->setObjectName(QStringLiteral("inviteFilterBody"));
    // The rows get the addresses of the controller's own filter fields, not copies, so the
    // controller has to outlive the drawer's body.
    body->addRow(new FilterTextRow(QStringLiteral("Email"), &ctrl->filterEmailController));
    body->addRow(new FilterTextRow(QStringLiteral("Invited By"), &ctrl->filterInvitedByController));
    body->addRow(
        new FilterSingleSelectRow(QStringLiteral("Status"), InvitesController::statusOptions(), &ctrl->filterStatus));
    body->addRow(
        new FilterSingleSelectRow(QStringLiteral("Type"), InvitesController::typeOptions(), &ctrl->filterType));
    body->addRow(
        new FilterDateTimeRangeRow(QStringLiteral("Invited On"), &ctrl->filterInvitedFrom, &ctrl->filterInvitedTo));
    co_await showFilterDrawer(context, body);
}

QCoro::Task<> exportInvitations(QWidget* contextWidget)
{
    // The page can be closed while the download is awaited; the guarded pointer makes that visible
    // afterwards.
    QPointer<QWidget> context(contextWidget);
    // A notice: success is told once the file is written.
    customSnackBar(QStringLiteral("Preparing invite export\u2026"), ToastType::warning);
    const Result<QByteArray> book = co_await InvitesController::downloadExport();
    // Tested before any further message or dialog, so closing the page during the download ends
    // the export silently.
    if (!context)
        co_return;
    // book.value is dereferenced further down, which relies on this early return for a failed
    // download.
    if (!book.ok()) {
        customSnackBar(book.error, ToastType::failed);
        co_return;
    }
    // The name is made once and used for both the file and the messages, so they agree: a name of
    // "a.xlsx" is reported as "Saved to Downloads/a.xlsx".
    const QString name = invite::exportFileName(app_clock::now());
    downloads_export::Texts texts;
    texts.askTitle = QStringLiteral("Download invites");
    texts.askMessage = QStringLiteral("Save the invitation export to your Downloads folder?");
    texts.dialogTitle = QStringLiteral("Save invitations file");
    texts.filter = QStringLiteral("Excel workbook (*.xlsx)");
    texts.savedToDownloads = QStringLiteral("Saved to Downloads/") + name;
    texts.savedThroughDialog = QStringLiteral("Saved ") + name;
    texts.failure = QStringLiteral("Could not save the file.");
    texts.logName = QStringLiteral("Invite export");
    co_await downloads_export::deliver(*book.value, name, std::move(texts), context);
}
