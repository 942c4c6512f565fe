/*
 * Lays out, places and paints the logout card, and starts the sign-out once it is confirmed. The
 * widget is larger than the visible card by a shadow margin on each side; layout, placement,
 * painting and click handling all subtract or add that same margin, so they must change together.
 * The cross, "Cancel" and "Log out" share one close function, and "Log out" then calls the
 * AuthController. showDesktopLogoutDialog wraps the route so that a coroutine can wait for the
 * closing.
 */
#include "pages/shell/desktop_logout_dialog.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/auth_controller.h"
#include "core/service_locator.h"
#include "pages/shell/shell_buttons.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int kDesktopLogoutDialogShadow = 12;
// Least gap between the card, without its shadow, and the left and right edges of the area.
constexpr int kDesktopLogoutDialogSideGap = 40;
constexpr int kTopGap = 24;

class LogoutBadge : public QWidget {
public:
    explicit LogoutBadge(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(dt::c(tokens::kLogoutBadgeFill));
        p.drawEllipse(rect());
        // A 20 px icon at offset 10 sits centred in the 40 px badge.
        icons::paint(p, QRectF(10, 10, 20, 20), QStringLiteral("logout"), dt::c(tokens::kDangerRed));
    }
};

} // namespace

DesktopLogoutDialog::DesktopLogoutDialog()
{
    setObjectName(QStringLiteral("desktopLogoutDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The shadow margin comes on top of the card's own padding: 12 + 20 = 32 px at the left, top
    // and right, and 12 + 18 = 30 px at the bottom.
    auto* column = box::column(this,
        { kDesktopLogoutDialogShadow + 20, kDesktopLogoutDialogShadow + 20, kDesktopLogoutDialogShadow + 20,
            kDesktopLogoutDialogShadow + 18 },
        0);
    // The buttons keep copies of this function, so it holds a guarded pointer and does nothing
    // once the dialog is destroyed.
    QPointer<DesktopLogoutDialog> self(this);
    const auto close = [self] {
        if (self)
            DtOverlayRoute::closeOf(self);
    };

    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(new LogoutBadge(this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(dt::label(QStringLiteral("Log out of your account?"), 16, 600, tokens::kShellTitleText, this));
    QLabel* message
        = dt::label(QStringLiteral("Are you sure you want to logout?"), 13, 400, tokens::kSecondaryGrey, this);
    // Wrapping makes the height depend on the width, which is why the placement asks for
    // heightForWidth first.
    message->setWordWrap(true);
    texts->addWidget(message);
    header->addLayout(texts, 1);
    m_close = new DtIconButton(QStringLiteral("close"), 20, dt::c(tokens::kSecondaryGrey), close, this);
    m_close->setObjectName(QStringLiteral("logoutDialogClose"));
    m_close->setFixedSize(32, 32);
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(18);
    column->addWidget(dt::horizontalDivider(this));
    column->addSpacing(16);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    actions->addStretch(1);
    m_cancel = new ShellOutlineButton(QStringLiteral("Cancel"), close, 40, this);
    m_logout = new ShellFilledButton(
        QStringLiteral("Log out"), QStringLiteral("logout"),
        ShellFilledButton::Colors { dt::c(tokens::kDangerRed), dt::c(tokens::kLogoutRedHover) },
        [close] {
            // The dialog is gone before the sign-out starts.
            close();
            // Nothing of the dialog is used after the close. Without an AuthController the dialog
            // has closed and no sign-out starts.
            if (auto* auth = core::find<AuthController>())
                auth->startLogout();
        },
        40, this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_logout);
    column->addLayout(actions);
}

DtOverlayRoute* DesktopLogoutDialog::open()
{
    OverlayOptions options;
    options.barrierOpacity = tokens::kLogoutBarrierOpacity;
    options.dismissOnBarrier = true;
    options.dismissOnEscape = true;
    // The limits apply to the card, and the shadow is added afterwards. An area 1000 px wide gives
    // min(440, 920) + 24 = 464; one 400 px wide gives min(440, 320) + 24 = 344.
    options.placement = [](const QRect& area, QWidget* content) {
        const int width
            = std::min(kMaxWidth, area.width() - 2 * kDesktopLogoutDialogSideGap) + 2 * kDesktopLogoutDialogShadow;
        // heightForWidth is negative when the content has no height that depends on its width; the
        // size hint stands in then. An area 700 px high caps the result at 700 - 48 + 24 = 676.
        const int height = std::min(
            content->heightForWidth(width) > 0 ? content->heightForWidth(width) : content->sizeHint().height(),
            area.height() - 2 * kTopGap + 2 * kDesktopLogoutDialogShadow);
        // QRect::center() rounds down for even sizes, hence the + 1: in an area from 0 to 999 the
        // centre is 499, and 499 - 232 + 1 = 268 leaves 268 px on both sides of a 464 px widget.
        return QRect(area.center().x() - width / 2 + 1, area.center().y() - height / 2 + 1, width, height);
    };
    return DtOverlayRoute::push(new DesktopLogoutDialog, options);
}

void DesktopLogoutDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kDesktopLogoutDialogShadow, kDesktopLogoutDialogShadow,
        -kDesktopLogoutDialogShadow, -kDesktopLogoutDialogShadow);
    // Painted from the widest step, i = 12, down to i = 2, each shifted 4 px down so that the
    // shadow falls mostly below the card.
    for (int i = kDesktopLogoutDialogShadow; i > 0; i -= 2)
        dt::paintBox(
            p, card.adjusted(-i, -i + 4, i, i + 4), 12 + i, tokens::color(tokens::kShadowStep), Qt::transparent, 0);
    // Painted last, to cover the middle of the shadow steps.
    dt::paintBox(p, card, 12, Qt::white, Qt::transparent, 0);
}

void DesktopLogoutDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys that pressOnEnter does not take go to QWidget, which leaves them unaccepted so that
    // they can reach the parent.
    if (!DtConfirmDialog::pressOnEnter(event, m_cancel, m_logout))
        QWidget::keyPressEvent(event);
}

void DesktopLogoutDialog::mousePressEvent(QMouseEvent* event)
{
    // The transparent margin belongs to this widget, so a press there arrives here and not at the
    // barrier behind it.
    if (!rect()
             .adjusted(kDesktopLogoutDialogShadow, kDesktopLogoutDialogShadow, -kDesktopLogoutDialogShadow,
                 -kDesktopLogoutDialogShadow)
             .contains(event->position().toPoint()))
        DtOverlayRoute::closeOf(this);
    QWidget::mousePressEvent(event);
}

QCoro::Task<> showDesktopLogoutDialog()
{
    DtOverlayRoute* route = DesktopLogoutDialog::open();
    if (!route)
        co_return;
    // The result's value is dropped: the caller learns that the dialog has closed, not which
    // button was pressed, and a sign-out may still be running.
    co_await route->result();
}
