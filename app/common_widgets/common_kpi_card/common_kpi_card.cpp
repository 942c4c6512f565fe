#include "common_widgets/common_kpi_card/common_kpi_card.h"

#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

const BoxShadow& cardShadow()
{
    static const BoxShadow s { QColor(0, 0, 0, qRound(255 * 0.04)), QPointF(0, 2), 4 };
    return s;
}

using tokens::px;

AppText* oneLine(const QString& text, const TextStyle& style, QWidget* parent)
{
    auto* t = new AppText(text, style, parent);
    t->setMaxLines(1);
    t->setOverflow(TextOverflow::ellipsis);
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return t;
}

} // namespace

CommonKpiCard::CommonKpiCard(const QString& title, const QString& value, const std::optional<QString>& subtitle,
    const QColor& color, const std::optional<QString>& icon, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QColor grey = tokens::color(tokens::kSecondaryGrey);

    auto* column = new QVBoxLayout(this);
    const QMargins shadow = cardShadow().extent();
    const int top = px(ScreenUtil::h(3)) + px(ScreenUtil::h(10));
    column->setContentsMargins(shadow.left() + px(ScreenUtil::w(10)), shadow.top() + top,
        shadow.right() + px(ScreenUtil::w(10)), shadow.bottom() + px(ScreenUtil::h(10)));
    column->setSpacing(0);
    column->addStretch(1);

    m_title = oneLine(title, AppTextStyle::text12StyleW500().withColor(grey), this);
    column->addWidget(m_title);
    column->addSpacing(px(ScreenUtil::h(4)));

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    if (icon) {
        m_icon = new MaterialIcon(*icon, px(ScreenUtil::r(14)), color, this);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        row->addSpacing(px(ScreenUtil::w(4)));
    }
    m_value = oneLine(value, AppTextStyle::text16StyleW700().withColor(tokens::color(tokens::kTextOnSurface)), this);
    row->addWidget(m_value, 1, Qt::AlignVCenter);
    column->addLayout(row);

    if (subtitle) {
        column->addSpacing(px(ScreenUtil::h(2)));
        m_subtitle = oneLine(*subtitle, AppTextStyle::text12StyleW400().withColor(grey), this);
        column->addWidget(m_subtitle);
    }
    column->addStretch(1);
}

void CommonKpiCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(cardShadow().extent()));
    const BorderRadius radius = BorderRadius::circular(ScreenUtil::r(8));
    BoxDecoration deco;
    deco.color = tokens::color(tokens::kWhite);
    deco.radius = radius;
    deco.shadow = cardShadow();
    deco.paint(p, box);
    // The metric's colour runs along the top edge only, inside the corners.
    p.save();
    p.setClipPath(radius.path(box));
    p.fillRect(QRectF(box.left(), box.top(), box.width(), ScreenUtil::h(3)), m_color);
    p.restore();
}
