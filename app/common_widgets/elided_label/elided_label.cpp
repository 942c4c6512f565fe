/*
 * Draws its text cut to the current width in place of QLabel's own painting, and offers the full
 * text as a tooltip while it is cut. Painting and tooltip both rely on shownText(), so the tooltip
 * appears just when the drawn text differs from text().
 */
#include "common_widgets/elided_label/elided_label.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/plain_text.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ElidedLabel::ElidedLabel(const QString& text, double pixelSize, int weight, QRgb color, QWidget* parent)
    : QLabel(shown_text::forLabel(text, 1), parent)
{
    setTextFormat(Qt::PlainText);
    dt::setLabelStyle(this, pixelSize, weight, dt::c(color));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // With QLabel's own minimum width a layout could not make the label narrower than its text.
    return { 0, QLabel::minimumSizeHint().height() };
}

QString ElidedLabel::shownText() const
{
    const QRect r = contentsRect();
    return shown_text::elided(fontMetrics(), text(), Qt::ElideRight, r.width());
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set by the caller takes precedence and is left to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(text()), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // AlignTop is removed so that it cannot compete with the centring added here.
    p.drawText(contentsRect(), int(alignment() | Qt::AlignVCenter) & ~Qt::AlignTop, shownText());
}
