#include "common_widgets/common_pop_menu/common_pop_menu.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/overlay/overlay_host.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kButtonSize = 20;
constexpr int kEntryHeight = 48;

class MenuEntry : public QWidget {
public:
    MenuEntry(const CommonPopMenuItem& item, std::function<void()> onChoose, QWidget* parent)
        : QWidget(parent)
        , m_onChoose(std::move(onChoose))
    {
        setObjectName(QStringLiteral("popMenuEntry"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kEntryHeight);
        setAttribute(Qt::WA_Hover);
        const QColor color = item.color.value_or(tokens::color(tokens::kTextStandard));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 2, 16, 2);
        row->setSpacing(10);
        auto* icon = new MaterialIcon(item.icon, 18, color, this);
        icon->setObjectName(QStringLiteral("popMenuIcon"));
        row->addWidget(icon);
        auto* label = new QLabel(item.label, this);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("popMenuLabel"));
        AppTextStyle::text14StyleW400().withColor(color).applyTo(label);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (underMouse()) {
            QPainter p(this);
            p.fillRect(rect(), QColor(0, 0, 0, 10));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onChoose)
            m_onChoose();
    }

private:
    std::function<void()> m_onChoose;
};

class MenuCard : public QWidget {
public:
    MenuCard()
    {
        setObjectName(QStringLiteral("commonPopMenuCard"));
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 50));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 8, 8);
    }
};

} // namespace

CommonPopMenu::CommonPopMenu(QList<CommonPopMenuItem> items, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
{
    setObjectName(QStringLiteral("commonPopMenu"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kButtonSize + 8, kButtonSize + 8);
}

QWidget* CommonPopMenu::menu() const
{
    return m_menu;
}

void CommonPopMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    icons::paint(
        p, QRectF(4, 4, kButtonSize, kButtonSize), QStringLiteral("more_vert"), tokens::color(tokens::kSecondaryGrey));
}

void CommonPopMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showMenu();
}

QRect CommonPopMenu::menuGeometry(const QRect& buttonRect, const QSize& size, const QRect& area)
{
    QRect r(QPoint(buttonRect.left() - qRound(ScreenUtil::w(120)), buttonRect.bottom() + 1 + qRound(ScreenUtil::h(4))),
        size);
    // Kept inside the window.
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

void CommonPopMenu::showMenu()
{
    OverlayHost* host = OverlayHost::instance();
    if (!host)
        return;
    auto* card = new MenuCard;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    QPointer<QWidget> cardGuard(card);
    int entries = 0;
    for (const CommonPopMenuItem& item : std::as_const(m_items)) {
        if (item.dividerBefore && entries > 0) {
            auto* line = new QWidget(card);
            line->setObjectName(QStringLiteral("popMenuDivider"));
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(tokens::color(tokens::kBorderGrey).name()));
            column->addWidget(line);
        }
        auto onTap = item.onTap;
        column->addWidget(new MenuEntry(
            item,
            [cardGuard, onTap] {
                if (cardGuard)
                    if (auto* layer = qobject_cast<OverlayLayer*>(cardGuard->parentWidget()))
                        layer->close();
                if (onTap)
                    onTap();
            },
            card));
        ++entries;
    }
    card->setFixedSize(std::max(160, card->sizeHint().width()), card->sizeHint().height());
    const QRect button(host->mapFromGlobal(mapToGlobal(QPoint(0, 0))), size());
    OverlayOptions o;
    o.barrierOpacity = 0;
    o.placement = [button](const QRect& area, QWidget* content) { return menuGeometry(button, content->size(), area); };
    host->push(card, o);
    m_menu = card;
}
