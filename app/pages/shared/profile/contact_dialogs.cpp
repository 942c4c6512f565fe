/*
 * Asks for confirmation before contacts are deleted or moved to leads. The open functions build a
 * dialog and return its route at once, while the show functions also wait for the answer. For a
 * delete the answer is only handed back and the caller acts on it; for a move the action runs here
 * and its outcome is shown as a toast.
 */
#include "pages/shared/profile/contact_dialogs.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "controller/home_contacts.h"
#include "utils/toast.h"

#include <QPointer>

namespace {

QString deleteText(qsizetype count)
{
    return QStringLiteral("Are you sure you want to delete ") + QString::number(count) + QStringLiteral(" contact(s)?");
}

} // namespace

// The message starts empty, so whoever creates the dialog sets it before opening.
ContactConfirmDialog::ContactConfirmDialog(
    const QString& title, const QString& confirmLabel, bool destructive, QWidget* parent)
    : DtConfirmDialog({ title, QString(), confirmLabel, destructive ? tokens::kDangerRed : tokens::kBrandBlue }, parent)
{
    setObjectName(QStringLiteral("contactConfirmDialog"));
}

// Gives null for a null route and for a route showing some other kind of content.
ContactConfirmDialog* ContactConfirmDialog::of(DtOverlayRoute* route)
{
    return route ? qobject_cast<ContactConfirmDialog*>(route->content()) : nullptr;
}

DtOverlayRoute* ContactDialogs::openDeleteConfirmation(const core::RxList<qint64>* selection)
{
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Delete Contacts"), QStringLiteral("Delete"), true);
    dialog->setMessage(deleteText(selection ? selection->peek().size() : 0));
    // The count follows the selection while the dialog is open, with the watch tied to the
    // dialog's lifetime. Without a selection the text stays at 0.
    if (selection) {
        QPointer<ContactConfirmDialog> guard(dialog);
        selection->changes(core::lifetimeOf(dialog), [guard](const QList<qint64>& ids) {
            if (guard)
                guard->setMessage(deleteText(ids.size()));
        });
    }
    return DtConfirmDialog::open(dialog);
}

// Tells three outcomes apart: no value when no route opened or it ended without a result,
// otherwise the dialog's true or false.
QCoro::Task<std::optional<bool>> ContactDialogs::showDeleteConfirmation(const core::RxList<qint64>* selection)
{
    DtOverlayRoute* route = openDeleteConfirmation(selection);
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await route->result();
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

// For callers with a fixed number: the text does not change after opening.
QCoro::Task<std::optional<bool>> ContactDialogs::showDeleteConfirmation(qsizetype count)
{
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Delete Contacts"), QStringLiteral("Delete"), true);
    dialog->setMessage(deleteText(count));
    DtOverlayRoute* route = DtConfirmDialog::open(dialog);
    if (!route)
        co_return std::nullopt;
    const std::optional<QVariant> result = co_await route->result();
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

DtOverlayRoute* ContactDialogs::openMoveToLeads(HomeContacts* home)
{
    auto* dialog = new ContactConfirmDialog(QStringLiteral("Move to Leads"), QStringLiteral("Move"), false);
    // The count is read once, on opening; a null home shows 0.
    const qsizetype n = home ? home->all.state.selectedIds.peek().size() : 0;
    dialog->setMessage(QStringLiteral("Are you sure you want to move ") + QString::number(n)
        + QStringLiteral(" contact(s) to leads?"));
    return DtConfirmDialog::open(dialog);
}

QCoro::Task<bool> ContactDialogs::showMoveToLeads(HomeContacts* home)
{
    // HomeContacts may be destroyed while the dialog is open or the move is running, so it is
    // tested again after each wait.
    QPointer<HomeContacts> h(home);
    DtOverlayRoute* route = openMoveToLeads(home);
    if (!route)
        co_return false;
    const std::optional<QVariant> result = co_await route->result();
    if (!result || !result->toBool() || !h)
        co_return false;
    const bool moved = co_await h->moveContactsToLeads();
    if (moved) {
        customSnackBar(QStringLiteral("Contacts moved to leads successfully"));
    } else {
        // The controller's own error text is preferred; the general wording is used when it is
        // empty or the controller is gone.
        const QString error = h ? h->contactActionError.peek() : QString();
        customSnackBar(error.isEmpty() ? QStringLiteral("Failed to move contacts to leads") : error, ToastType::failed);
    }
    // True means the user confirmed and the move was tried, not that it succeeded; a failed move
    // returns true as well.
    co_return true;
}
