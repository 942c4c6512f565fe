/*
 * Changes of the account lead to refresh(), which rewrites the name, the initial and the
 * accessible name together. A click starts openMenu(), a coroutine that pushes a card onto the
 * overlay host and waits until its route closes. The open flag is set before the push and cleared
 * after the wait, so it blocks a second menu and goes along with the chevron's direction.
 */
#include "pages/shell/user_menu_button.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/account_controller.h"
#include "core/service_locator.h"
#include "pages/shell/desktop_motion.h"
#include "common_widgets/elided_label/elided_label.h"
#include "pages/shell/initial_disc.h"
#include "pages/shell/user_menu_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kInitialSize = 12;
constexpr int kInitialWeight = 600;
constexpr int kNameSize = 13;
constexpr int kNameWeight = 500;
} // namespace

void UserMenuButton::prepareFonts()
{
    dt::prepareFont(dt::font(kInitialSize, kInitialWeight));
    dt::prepareFont(dt::font(kNameSize, kNameWeight));
}

UserMenuButton::UserMenuButton(QWidget* parent)
    : DtHoverButton(parent)
{
    setObjectName(QStringLiteral("userMenuButton"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    auto* row = box::row(this, QMargins(6, 4, 6, 4), 0);
    m_avatar = new InitialDisc(QString(), 30, kInitialSize, kInitialWeight, this);
    row->addWidget(m_avatar);
    row->addSpacing(8);
    m_name = new ElidedLabel(QString(), kNameSize, kNameWeight, tokens::kShellTitleText, this);
    m_name->setObjectName(QStringLiteral("userMenuButtonName"));
    m_name->setMaximumWidth(180);
    row->addWidget(m_name);
    row->addSpacing(2);
    m_chevron = new RotatingChevron(18, 200, dt::c(tokens::kSecondaryGrey), this);
    row->addWidget(m_chevron);

    // Without an account controller there is nothing to subscribe to, so the texts are filled in
    // once here.
    if (auto* account = core::find<AccountController>())
        account->account.subscribe(m_lifetime, [this](const auto&) { refresh(); });
    else
        refresh();
    connect(this, &QAbstractButton::clicked, this, [this] { QCoro::connect(openMenu(), this, [] {}); });
}

void UserMenuButton::refresh()
{
    const QString name = shown_text::forLabel(userMenuDisplayName(), 1);
    m_name->setText(name);
    // The label hugs its text, so the chevron follows a short name closely: 100 px of text gives
    // 102, while 300 px is held at 180.
    m_name->setFixedWidth(std::min(180, m_name->fontMetrics().horizontalAdvance(name) + 2));
    // The constructor stores an InitialDisc in this QWidget pointer, which is what makes the cast
    // valid.
    static_cast<InitialDisc*>(m_avatar)->setInitial(userMenuInitial(name));
    setAccessibleName(name);
}

QWidget* UserMenuButton::menu() const
{
    return m_menu;
}

QCoro::Task<> UserMenuButton::openMenu()
{
    OverlayHost* host = OverlayHost::instance();
    if (!host || !isVisible() || width() <= 0 || m_open)
        co_return;
    // The button's box in host coordinates. In a host 1200 px wide, a button at x 1000, y 12 and
    // 180 by 40 px in size gives right = 20 and top = 60.
    const QRect box(host->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    const int right = host->width() - (box.left() + box.width());
    const int top = box.top() + box.height() + 8;

    // The button can be destroyed while the coroutine waits, so this guard is checked before any
    // member is touched again.
    QPointer<UserMenuButton> self(this);
    m_open = true;
    m_chevron->setOpen(true);

    auto* card = new UserMenuCard({});
    const int shadow = UserMenuCard::kShadow;
    OverlayOptions options;
    options.barrierOpacity = 0;
    options.dismissOnBarrier = true;
    options.dismissOnEscape = true;
    options.placement = [top, right](const QRect& area, QWidget* content) {
        const QSize s = content->sizeHint();
        const int cardRight = area.left() + area.width() - right;
        // The content has a shadow margin around the card, so it is shifted by that margin to put
        // the card itself, not the shadow, on the button's right edge and 8 px below it.
        return QRect(cardRight - UserMenuCard::kWidth - shadow, area.top() + top - shadow, s.width(), s.height());
    };
    DtOverlayRoute* route = DtOverlayRoute::push(card, options);
    // No route means no result to wait for, so the open state set above is taken back here.
    if (!route) {
        m_open = false;
        m_chevron->setOpen(false);
        co_return;
    }
    m_menu = card;
    QPointer<DtOverlayRoute> routeGuard(route);
    // The card may ask to close when the route is already gone, hence the guarded pointer.
    card->setCloseAction([routeGuard] {
        if (routeGuard)
            routeGuard->close();
    });
    co_await route->result();
    if (!self)
        co_return;
    m_open = false;
    m_chevron->setOpen(false);
}

void UserMenuButton::paintEvent(QPaintEvent*)
{
    // Only the background is painted here; the disc, name and chevron are child widgets, so an
    // idle button needs nothing.
    if (!isHovered() && !isDown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, rect(), 8, dt::withAlpha(tokens::kSecondaryGrey, isDown() ? 0.10 : 0.06), Qt::transparent, 0);
}
