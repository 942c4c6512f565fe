#include "common_widgets/common_list_item_widget/common_list_item_widget.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/svg_gen_image.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

int g_tintCounter = 0;

using tokens::px;

AppText* oneLineListItem(const QString& text, const TextStyle& style)
{
    auto* t = new AppText(text, style);
    t->setMaxLines(1);
    t->setOverflow(TextOverflow::ellipsis);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return t;
}

// Stand-in for the kit's round avatar (selection tick, SVG icon, initial
// letter, person icon) until the shared one is in the tree.
class RowAvatar : public QWidget {
public:
    RowAvatar(double radius, bool selectionMode, bool selected, const QString& name, const QString& svg,
        std::optional<QColor> tint)
        : m_radius(radius)
        , m_selectionMode(selectionMode)
        , m_selected(selected)
        , m_svg(svg)
        , m_tint(tint)
    {
        const int side = px(2 * radius);
        setFixedSize(side, side);
        const QChar first = name.isEmpty() ? QChar() : name.front();
        if (first.unicode() < 128 && first.isLetter())
            m_initial = QString(first).toUpper();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF r(rect());
        const QColor blue = tokens::color(tokens::kBrandBlue);
        if (m_selectionMode) {
            QColor fill = blue;
            if (!m_selected)
                fill.setAlpha(0x33);
            p.setBrush(fill);
            p.drawEllipse(r);
            QRectF icon(0, 0, m_radius, m_radius);
            icon.moveCenter(r.center());
            icons::paint(p, icon, QStringLiteral("check"), m_selected ? tokens::color(tokens::kWhite) : blue);
            return;
        }
        QColor fill = tokens::color(tokens::kAvatarFill);
        if (m_tint) {
            fill = *m_tint;
            fill.setAlpha(20);
        }
        p.setBrush(fill);
        p.drawEllipse(r);
        const QColor ink = m_tint.value_or(tokens::color(tokens::kAccentBlue));
        if (!m_svg.isEmpty()) {
            const QSize s(px(m_radius), px(m_radius));
            p.drawPixmap(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0),
                SvgGenImage(m_svg).render(s, std::nullopt, devicePixelRatioF()));
            return;
        }
        if (!m_initial.isEmpty()) {
            p.setFont(AppTextStyle::text20StyleW400().withSize(ScreenUtil::sp(m_radius)).font());
            p.setPen(ink);
            p.drawText(r, Qt::AlignCenter, m_initial);
            return;
        }
        QRectF icon(0, 0, ScreenUtil::sp(m_radius), ScreenUtil::sp(m_radius));
        icon.moveCenter(r.center());
        icons::paint(p, icon, QStringLiteral("person"), ink);
    }

private:
    double m_radius;
    bool m_selectionMode;
    bool m_selected;
    QString m_svg;
    std::optional<QColor> m_tint;
    QString m_initial;
};

} // namespace

int CommonListItem::tintCounter()
{
    return g_tintCounter;
}

CommonListItem::CommonListItem(CommonListItemOptions options, QWidget* parent)
    : QWidget(parent)
    , m_o(std::move(options))
    , m_longPress(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        if (m_o.onLongPress)
            m_o.onLongPress();
    });
    const int margin = px(ScreenUtil::w(14));
    box::row(this,
        { margin + px(ScreenUtil::w(10)), px(ScreenUtil::h(14)), margin + px(ScreenUtil::w(10)),
            px(ScreenUtil::h(14)) },
        0);
    build();
}

CommonListItem::~CommonListItem() = default;

void CommonListItem::setSelectionState(bool isSelectionMode, bool isSelected)
{
    m_o.isSelectionMode = isSelectionMode;
    m_o.isSelected = isSelected;
    build();
}

bool CommonListItem::showsDescription() const
{
    return m_description != nullptr;
}

void CommonListItem::build()
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    m_description = nullptr;
    m_tint = QColor();
    std::optional<QColor> tint;
    if (m_o.initialsStyle) {
        tint = tokens::color(tokens::kListItemTints[g_tintCounter % 3]);
        ++g_tintCounter;
        m_tint = *tint;
    }
    m_avatar = new RowAvatar(ScreenUtil::r(24), m_o.isSelectionMode, m_o.isSelected, m_o.title,
        m_o.initialsStyle ? QString() : m_o.iconAsset.value_or(QString()), tint);
    row->addWidget(m_avatar, 0, Qt::AlignTop);
    row->addSpacing(px(ScreenUtil::w(12)));

    auto* texts = new QWidget;
    auto* column = box::column(texts, { 0, 0, 0, 0 }, 0);
    const QColor grey = tokens::color(tokens::kSecondaryGrey);
    column->addWidget(oneLineListItem(m_o.title,
        m_o.initialsStyle ? AppTextStyle::text16SecondaryStyleW500() : AppTextStyle::text16SecondaryStyleW600()));
    column->addWidget(oneLineListItem(m_o.countText + u' ' + m_o.countLabel,
        AppTextStyle::text12StyleW400().withColor(m_o.initialsStyle ? grey : tokens::color(tokens::kBrandBlue))));
    if (!m_o.description.trimmed().isEmpty()) {
        column->addSpacing(px(ScreenUtil::h(2)));
        m_description = oneLineListItem(m_o.description, AppTextStyle::text14StyleW400().withColor(grey));
        column->addWidget(m_description);
    }
    row->addWidget(texts, 1, Qt::AlignTop);

    auto* chevron = new MaterialIcon(QStringLiteral("chevron_right"), px(ScreenUtil::sp(20)), grey);
    if (m_o.initialsStyle) {
        auto* box = new QWidget;
        box->setFixedHeight(px(ScreenUtil::size().height() * 0.065));
        auto* boxLayout = box::column(box, { 0, 0, 0, 0 });
        boxLayout->addWidget(chevron, 0, Qt::AlignCenter);
        row->addWidget(box, 0, Qt::AlignTop);
    } else {
        row->addWidget(chevron, 0, Qt::AlignVCenter);
    }
    update();
}

void CommonListItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int margin = px(ScreenUtil::w(14));
    BoxDecoration deco;
    deco.color = tokens::color(m_o.isSelected ? tokens::kSelectedListItem : tokens::kWhite);
    deco.borderColor = tokens::color(tokens::kBorderGrey);
    deco.borderWidth = 1;
    deco.radius = BorderRadius::circular(ScreenUtil::r(4));
    const QRectF box = QRectF(rect()).adjusted(margin, 0, -margin, 0);
    deco.paint(p, box);
    if (m_pressed) {
        // The ink of a pressed surface.
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(deco.radius.path(box), tokens::color(tokens::kShadowLight));
    }
}

void CommonListItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_longPressed = false;
    m_longPress->start();
    update();
}

void CommonListItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_longPress->stop();
    update();
    if (m_longPressed || !rect().contains(event->position().toPoint()))
        return;
    const auto& action = m_o.isSelectionMode ? m_o.onSelectTap : m_o.onTap;
    if (action)
        action();
}

void CommonListItem::leaveEvent(QEvent*)
{
    m_longPress->stop();
    m_pressed = false;
    update();
}
