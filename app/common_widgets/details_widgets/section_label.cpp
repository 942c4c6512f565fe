/*
 * Paints one line of muted text and keeps a gap below it by asking for more height than it draws
 * in. The full text stays in m_text and is cut anew for the current width at each paint, so
 * widening the label brings the rest back.
 */
#include "common_widgets/details_widgets/section_label.h"
#include "utils/shown_text.h"

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"

#include <QPainter>

namespace {
TextStyle labelStyle()
{
    return AppTextStyle::text14StyleW500().withColor(tokens::color(tokens::kTextMuted));
}
} // namespace

SectionLabel::SectionLabel(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
{
    setObjectName(QStringLiteral("sectionLabel"));
    // Measuring and painting both use the widget's font, so the cut fits what is drawn.
    setFont(labelStyle().font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString SectionLabel::shownText() const
{
    return shown_text::elided(fontMetrics(), m_text, Qt::ElideRight, width());
}

QSize SectionLabel::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(m_text), fontMetrics().height() + qRound(ScreenUtil::h(8)));
}

QSize SectionLabel::minimumSizeHint() const
{
    // Zero width lets a layout squeeze the label below its text, which is when the cutting sets
    // in.
    return QSize(0, sizeHint().height());
}

void SectionLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(labelStyle().color);
    p.setFont(font());
    p.drawText(QRect(0, 0, width(), fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
