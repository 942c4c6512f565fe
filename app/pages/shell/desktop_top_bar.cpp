/*
 * Shows the title of the active stack page or, when there is none, of the current home tab, beside
 * a back button, the notification bell and the user menu. The constructor lays the row out and
 * starts a watch that runs `refreshTitle`, which picks the title and shows or hides the back
 * button with its gap. The back button pops the page stack, and the changed stack comes back
 * through that same refresh. The controllers are looked up at each use and may be absent.
 */
#include "pages/shell/desktop_top_bar.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_hover_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/access/access_controller.h"
#include "controller/bottom_nav_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "common_widgets/elided_label/elided_label.h"
#include "core/observable.h"
#include "core/service_locator.h"
#include "pages/shell/home_tabs.h"
#include "pages/shell/notification_drawer.h"
#include "pages/shell/shell_hover.h"
#include "pages/shell/user_menu_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// An icon in a pressable area with rounded corners.
class IconPressable : public DtHoverButton {
public:
    IconPressable(QString icon, int iconSize, QRgb color, int box, QWidget* parent)
        : DtHoverButton(parent)
        , m_icon(std::move(icon))
        , m_iconSize(iconSize)
        , m_color(color)
    {
        setFixedSize(box, box);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintShellHoverBox(p, *this, 0.07, 0.12);
        // Centres the icon in the box: the back button's 16 px icon in a 28 px box starts at 6,
        // the bell's 22 px icon in 38 px at 8.
        const QRectF icon((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
        icons::paint(p, icon, m_icon, dt::c(m_color));
    }

private:
    QString m_icon;
    int m_iconSize;
    QRgb m_color;
};

// Shared by the constructor and `prepareFirstPaint`, so that what is prepared is exactly what the
// bar paints.
const QString kBell = QStringLiteral("notifications_none");
constexpr int kBellIcon = 22;
constexpr auto kBellColor = tokens::kSecondaryGrey;
constexpr int kTitleSize = 16;
constexpr int kTitleWeight = 600;

} // namespace

DesktopTopBar::DesktopTopBar(QWidget* parent)
    : DtRuledPanel(Qt::white, Qt::BottomEdge, dt::c(tokens::kBorderGrey), parent)
{
    setObjectName(QStringLiteral("desktopTopBar"));
    setFixedHeight(tokens::kTopBarHeight);
    auto* row = box::row(this, QMargins(24, 0, 24, 0), 0);

    m_back = new IconPressable(QStringLiteral("arrow_back_ios_new"), 16, tokens::kShellTitleText, 28, this);
    m_back->setObjectName(QStringLiteral("topBarBack"));
    m_back->setAccessibleName(QStringLiteral("Back"));
    connect(m_back, &QAbstractButton::clicked, this, [] {
        if (auto* nav = core::find<DesktopNavController>())
            nav->pop();
    });
    row->addWidget(m_back);
    // This gap must stay the second item of the row: `refreshTitle` reaches it as `itemAt(1)` and
    // treats it as a spacer.
    row->addSpacing(10);
    // A long title (a record's name) ends in "…" before the bell.
    m_title = new ElidedLabel(QString(), kTitleSize, kTitleWeight, tokens::kShellTitleText, this);
    m_title->setObjectName(QStringLiteral("desktopTopBarTitle"));
    row->addWidget(m_title, 1);
    row->addSpacing(12);

    m_bell = new IconPressable(kBell, kBellIcon, kBellColor, 38, this);
    m_bell->setObjectName(QStringLiteral("notificationBell"));
    m_bell->setAccessibleName(QStringLiteral("Notifications"));
    // The drawer is a coroutine. `this` is the context of the continuation, which is empty because
    // nothing is left to do when the drawer finishes.
    connect(
        m_bell, &QAbstractButton::clicked, this, [this] { QCoro::connect(showNotificationsDrawer(), this, [] {}); });
    row->addWidget(m_bell);
    row->addSpacing(4);
    m_user = new UserMenuButton(this);
    row->addWidget(m_user);

    // Bound to the title label's lifetime, because `refreshTitle` writes to that label. It comes
    // after the row is complete, as the back button and the gap are used too.
    core::watch(core::lifetimeOf(m_title), [this] { refreshTitle(); });
}

void DesktopTopBar::prepareFirstPaint(qreal pixelRatio)
{
    dt::prepareFont(dt::font(kTitleSize, kTitleWeight));
    UserMenuButton::prepareFonts();
    // The pixmap is sized in device pixels and painted in logical ones: at ratio 2 it is 44 by 44,
    // and the 22 px icon fills it. The canvas is dropped at the end; the drawing is done for what
    // it loads on the way.
    QPixmap canvas(QSize(kBellIcon, kBellIcon) * pixelRatio);
    canvas.setDevicePixelRatio(pixelRatio);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    icons::paint(p, QRectF(0, 0, kBellIcon, kBellIcon), kBell, dt::c(kBellColor));
}

// The clamping keeps a title on show when the role has fewer tabs than the stored index expects.
// "contacts" is the answer when the position finds no key at all.
QString DesktopTopBar::currentTab(int selectedIndex, bool canViewDashboard)
{
    const QStringList keys = hometabs::enabledTabs(canViewDashboard);
    // The tab the content area shows: the index clamped to the enabled tabs.
    return keys.value(hometabs::visiblePosition(selectedIndex, int(keys.size())), QStringLiteral("contacts"));
}

QString DesktopTopBar::tabTitle(const QString& tabKey)
{
    return hometabs::title(tabKey);
}

// A stack page takes precedence over the home tab. A page that cannot be popped shows its title
// without the back button.
void DesktopTopBar::refreshTitle()
{
    auto* nav = core::find<DesktopNavController>();
    const bool hasPage = nav && nav->hasActivePage();
    if (hasPage) {
        m_back->setVisible(nav->canPop());
        m_title->setText(shown_text::forLabel(nav->pageTitleValue(), 1));
        // Hiding the button does not remove the spacer beside it, so the gap is set to 0 as well
        // and the title starts at the row's margin. A spacer changed inside a layout takes effect
        // once the layout is invalidated.
        layout()->itemAt(1)->spacerItem()->changeSize(nav->canPop() ? 10 : 0, 0);
        layout()->invalidate();
        return;
    }
    m_back->setVisible(false);
    layout()->itemAt(1)->spacerItem()->changeSize(0, 0);
    layout()->invalidate();
    auto* access = core::find<AccessController>();
    auto* bottom = core::find<BottomNavController>();
    // Without controllers the bar falls back to index 0 and the tabs of a user who cannot view the
    // dashboard.
    m_title->setText(
        tabTitle(currentTab(bottom ? bottom->selectedIndex.value() : 0, access && access->canViewDashboard())));
}
