/*
 * Lays out an icon and a message in one row over a rounded, faintly tinted background. The
 * constructor resolves the kind to one colour, which the icon, the text and the painted fill
 * share. It is chosen once and does not change afterwards.
 */
#include "common_widgets/notification_banner/notification_banner.h"

#include "common_widgets/base_extenstions/decorated_box.h"
#include "common_widgets/base_extenstions/text_shorthands.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kIconFactor = 1.8;
constexpr double kNotificationBannerRadius = 4;
} // namespace

QColor NotificationBanner::tint(ToastType type)
{
    switch (type) {
    case ToastType::success:
        return tokens::color(tokens::kBrandBlue);
    case ToastType::failed:
        return tokens::color(tokens::kDestructiveRed);
    case ToastType::warning:
        return tokens::color(tokens::kWarningOrange);
    }
    // Reached only by a value outside the named kinds, which then looks like success.
    return tokens::color(tokens::kBrandBlue);
}

NotificationBanner::NotificationBanner(
    const QString& message, ToastType type, double fontSize, std::optional<QMargins> padding, QWidget* parent)
    : QWidget(parent)
    , m_color(tint(type))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Maximum makes the width hint an upper limit, so a layout does not stretch the banner across
    // the page.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    const int side = int(std::round(ScreenUtil::w(8)));
    const int vertical = int(std::round(ScreenUtil::h(4)));
    // Padding from the caller replaces all four default margins and is used as given, without the
    // screen scaling that the defaults get.
    auto* row
        = box::row(this, padding.value_or(QMargins(side, vertical, side, vertical)), int(std::round(ScreenUtil::w(8))));
    // The icon grows with the text: a font size of 14 gives 25.2, rounded to 25.
    m_icon = new MaterialIcon(QStringLiteral("info_outline"), int(std::round(fontSize * kIconFactor)), m_color, this);
    m_message = WidgetTextX::textMedium(message, m_color, { .size = fontSize });
    m_message->setParent(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(m_message, 1, Qt::AlignTop);
}

void NotificationBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor fill = m_color;
    fill.setAlphaF(0.10f);
    BoxDecoration deco;
    deco.color = fill;
    deco.radius = BorderRadius::circular(kNotificationBannerRadius);
    deco.paint(p, QRectF(rect()));
}
