#include "common_widgets/common_pop_menu/common_pop_menu.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kPopMenuButtonSize = 20;

// White, corners of 8, rows 48 high with 16 of space at the sides.
DtMenuLook cardMenuLook()
{
    DtMenuLook look;
    look.radius = 8;
    look.bordered = false;
    look.padX = 16;
    look.padY = 8;
    look.dividerHeight = 1;
    look.hover = tokens::color(tokens::kPressTint);
    look.handCursor = true;
    return look;
}

} // namespace

CommonPopMenu::CommonPopMenu(QList<CommonPopMenuItem> items, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
{
    setObjectName(QStringLiteral("commonPopMenu"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kPopMenuButtonSize + 8, kPopMenuButtonSize + 8);
}

DtMenu* CommonPopMenu::menu() const
{
    return m_menu;
}

void CommonPopMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    icons::paint(p, QRectF(4, 4, kPopMenuButtonSize, kPopMenuButtonSize), QStringLiteral("more_vert"),
        tokens::color(tokens::kSecondaryGrey));
}

void CommonPopMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showMenu();
}

void CommonPopMenu::showMenu()
{
    QList<DtMenuItem> entries;
    QList<std::function<void()>> actions;
    const QFont font = AppTextStyle::text14StyleW400().font();
    for (const CommonPopMenuItem& item : std::as_const(m_items)) {
        // A flagged first entry gets no divider above it.
        if (item.dividerBefore && !actions.isEmpty()) {
            DtMenuItem divider;
            divider.kind = DtMenuItem::Kind::Divider;
            entries << divider;
        }
        DtMenuItem entry;
        entry.text = item.label;
        entry.icon = item.icon;
        entry.value = int(actions.size());
        entry.height = 48;
        entry.font = font;
        entry.textColor = item.color.value_or(tokens::color(tokens::kTextStandard));
        entries << entry;
        actions << item.onTap;
    }
    DtMenuOptions options;
    options.look = cardMenuLook();
    options.minWidth = 160;
    options.offsetX = -qRound(ScreenUtil::w(120));
    options.offsetY = height() + qRound(ScreenUtil::h(4));
    options.flipAbove = false;
    DtMenu* menu = DtMenu::open(this, std::move(entries), options);
    if (!menu)
        return;
    // The menu closes before the action runs, so an action may open a layer
    // of its own or remove this button.
    connect(menu, &DtMenu::picked, menu, [menu, actions](const QVariant& value) {
        menu->close();
        const auto& action = actions.value(value.toInt());
        if (action)
            action();
    });
    m_menu = menu;
}
