#pragma once

// The confirmations of the bulk contact actions. They change nothing
// themselves, except that a confirmed move to leads is sent through the home
// controller and its outcome told in a toast.

#include "core/observable.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class DtOverlayRoute;
class HomeController;
class QLabel;

// A small dialog: title, text, "Cancel" and one confirming button.
class ContactConfirmDialog : public QWidget {
    Q_OBJECT
public:
    ContactConfirmDialog(
        const QString& title, const QString& confirmLabel, bool destructive, QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString title() const;
    QString message() const;
    QWidget* cancelButton() const { return m_cancel; }
    QWidget* confirmButton() const { return m_confirm; }
    static ContactConfirmDialog* of(DtOverlayRoute* route);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_cancel = nullptr;
    QWidget* m_confirm = nullptr;
};

class ContactDialogs {
public:
    // "Delete Contacts", counting the ids of `selection` while it is open.
    static DtOverlayRoute* openDeleteConfirmation(const core::RxList<qint64>* selection);
    // true for "Delete", false for "Cancel", nothing when dismissed otherwise.
    static QCoro::Task<std::optional<bool>> showDeleteConfirmation(const core::RxList<qint64>* selection);

    static DtOverlayRoute* openMoveToLeads(HomeController* home);
    // false when not confirmed; true when the move was attempted.
    static QCoro::Task<bool> showMoveToLeads(HomeController* home);
};
