#pragma once

// The confirmations of the bulk contact actions. They change nothing
// themselves, except that a confirmed move to leads is sent through the home
// controller and its outcome told in a toast.

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "core/observable.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class DtOverlayRoute;
class HomeContacts;

// A small dialog: title, text, "Cancel" and one confirming button (the
// kit's confirmation dialog).
class ContactConfirmDialog : public DtConfirmDialog {
    Q_OBJECT
public:
    ContactConfirmDialog(
        const QString& title, const QString& confirmLabel, bool destructive, QWidget* parent = nullptr);

    static ContactConfirmDialog* of(DtOverlayRoute* route);
};

class ContactDialogs {
public:
    // "Delete Contacts", counting the ids of `selection` while it is open.
    static DtOverlayRoute* openDeleteConfirmation(const core::RxList<qint64>* selection);
    // true for "Delete", false for "Cancel", nothing when dismissed otherwise.
    static QCoro::Task<std::optional<bool>> showDeleteConfirmation(const core::RxList<qint64>* selection);
    // "Delete Contacts" for `count` contacts (a row's own delete).
    static QCoro::Task<std::optional<bool>> showDeleteConfirmation(qsizetype count);

    static DtOverlayRoute* openMoveToLeads(HomeContacts* home);
    // false when not confirmed; true when the move was attempted.
    static QCoro::Task<bool> showMoveToLeads(HomeContacts* home);
};
