/*
 * Shows a confirmation box and starts the account deletion if the user agrees. open() pushes the
 * dialog as an overlay route, and both buttons close that route; only Delete goes on to call the
 * controller. The dialog paints its own background because its window is translucent.
 */
#include "pages/home/desktop/delete_account_dialog.h"

#include "common_widgets/desktop/custom_text_button.h"
#include "common_widgets/desktop/dt_overlay_route.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/account_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kDeleteAccountDialogWidth = 380;
}

DeleteAccountDialog::DeleteAccountDialog(AccountController* account)
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(kDeleteAccountDialogWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 16, 10);
    column->setSpacing(0);
    column->addWidget(dt::label(QStringLiteral("Delete Account Data"), 20, 500, tokens::kTextOnSurface, this));
    column->addSpacing(16);
    QLabel* text = dt::label(
        QStringLiteral("Are you sure you want to delete your account data?"), 15, 400, tokens::kCellText, this);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(18);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addStretch(1);
    // Both objects are held weakly. The dialog does not own the controller, and either may be gone
    // when a button is clicked.
    QPointer<DeleteAccountDialog> self(this);
    QPointer<AccountController> owner(account);
    CustomTextButton::Style cancelStyle;
    cancelStyle.fontSize = 14;
    cancelStyle.fontWeight = 500;
    m_cancel = new CustomTextButton(
        QStringLiteral("Cancel"),
        [self] {
            if (self)
                DtOverlayRoute::closeOf(self);
        },
        cancelStyle, this);
    // Copied from the Cancel style, so the two buttons differ only in colour.
    CustomTextButton::Style deleteStyle = cancelStyle;
    deleteStyle.color = dt::c(tokens::kDestructiveRed);
    m_delete = new CustomTextButton(
        QStringLiteral("Delete"),
        [self, owner] {
            // The dialog is gone before the deletion starts.
            if (self)
                DtOverlayRoute::closeOf(self);
            // The controller is the context of the running task, not the dialog, which has just
            // been closed.
            if (owner)
                QCoro::connect(owner->deleteAccount(), owner.data(), [] {});
        },
        deleteStyle, this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_delete);
    column->addLayout(actions);
}

// A click on the barrier or the Escape key closes the dialog without deleting anything, just like
// Cancel.
DtOverlayRoute* DeleteAccountDialog::open(AccountController* account)
{
    OverlayOptions options;
    options.barrierOpacity = tokens::kAlertBarrierOpacity;
    options.dismissOnBarrier = true;
    options.dismissOnEscape = true;
    return DtOverlayRoute::push(new DeleteAccountDialog(account), options);
}

// The width is always the fixed 380 and only the height comes from the layout. The constructor
// installs that layout, so layout() is not null here.
QSize DeleteAccountDialog::sizeHint() const
{
    return { kDeleteAccountDialogWidth, layout()->sizeHint().height() };
}

// With a translucent background, whatever is not painted stays see-through. That is what makes the
// corners outside the radius of 4 look round.
void DeleteAccountDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), 4, Qt::white, Qt::transparent, 0);
}
