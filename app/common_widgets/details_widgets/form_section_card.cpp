/*
 * Wraps one child widget in a padded column and paints the rounded frame behind it, with the
 * height either fixed or left to the content.
 */
#include "common_widgets/details_widgets/form_section_card.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QPainter>
#include <QVBoxLayout>

FormSectionCard::FormSectionCard(
    QWidget* child, std::optional<QMargins> padding, std::optional<int> height, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
{
    setObjectName(QStringLiteral("formSectionCard"));
    auto* layout = box::column(this,
        padding.value_or(QMargins(
            qRound(ScreenUtil::w(16)), qRound(ScreenUtil::h(8)), qRound(ScreenUtil::w(16)), qRound(ScreenUtil::h(8)))));
    if (child)
        layout->addWidget(child);
    if (height)
        setFixedHeight(*height);
    setSizePolicy(QSizePolicy::Expanding, height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
}

void FormSectionCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = ScreenUtil::r(4);
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.setBrush(Qt::white);
    // Moving in half a pixel on each side puts the centre of the 1 px pen on the edge pixels: a
    // card 100 px wide is outlined from 0.5 to 99.5, so no part of the stroke is clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}
