/*
 * Paints a row of equal slots, one for each title, from two pieces of state: the titles and the
 * zero-based current step. The setters only store and schedule a repaint, and painting derives the
 * geometry anew from the current width, so a resize needs no extra work. A click on a done step
 * calls the callback but leaves the current step alone; the owner must answer with setStep to move
 * the indicator.
 */
#include "common_widgets/import_preview/import_step_indicator.h"

#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The larger circle ends at y = 28 + 20 = 48, and the titles fill y 52 to 70, inside the fixed
// height of 76. Changing one of these numbers means checking the others.
constexpr double kNodeCentreY = 28;
constexpr double kCurrentRadius = 20; // 40 across
constexpr double kOtherRadius = 17; // 34 across
} // namespace

ImportStepIndicator::ImportStepIndicator(
    QStringList titles, std::function<void(int)> onDoneStepClicked, QWidget* parent)
    : QWidget(parent)
    , m_titles(std::move(titles))
    , m_onDone(std::move(onDoneStepClicked))
{
    setObjectName(QStringLiteral("importStepIndicator"));
    setFixedHeight(76);
}

void ImportStepIndicator::setTitles(const QStringList& titles)
{
    m_titles = titles;
    update();
}

// The step is not clamped. A value equal to the number of titles paints every step as done.
void ImportStepIndicator::setStep(int step)
{
    m_step = step;
    update();
}

// With a width of 300 and 3 titles a slot is 100 wide, so node 1 has its centre at x = 150. As the
// current step it spans 130 to 170, otherwise 133 to 167. Without titles the full width stands in
// for the slot, which avoids a division by zero.
QRectF ImportStepIndicator::nodeRect(int i) const
{
    const double slot = m_titles.isEmpty() ? width() : double(width()) / m_titles.size();
    const double r = i == m_step ? kCurrentRadius : kOtherRadius;
    const QPointF c(slot * i + slot / 2, kNodeCentreY);
    return { c.x() - r, c.y() - r, 2 * r, 2 * r };
}

void ImportStepIndicator::paintEvent(QPaintEvent*)
{
    const QColor green = QColor::fromRgba(tokens::kSuccessGreen);
    const QColor blue = QColor::fromRgba(tokens::kAccentBlue);
    const QColor grey = QColor::fromRgba(tokens::kBorderGrey);
    const QColor greyText = QColor::fromRgba(tokens::kDisabledText);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(m_titles.size());
    if (n == 0)
        return;
    const double slot = double(width()) / n;
    // One line fewer than nodes, each with a gap of 4 at both ends. In the example of 300 px with
    // step 1 current, the first line runs from 71 to 126. A line is green once the step on its
    // left is done.
    for (int i = 0; i + 1 < n; ++i) {
        const double x1 = nodeRect(i).right() + 4;
        const double x2 = nodeRect(i + 1).left() - 4;
        p.setPen(QPen(i < m_step ? green : grey, 2));
        p.drawLine(QPointF(x1, kNodeCentreY), QPointF(x2, kNodeCentreY));
    }
    for (int i = 0; i < n; ++i) {
        const QRectF circle = nodeRect(i);
        QColor textColor;
        if (i < m_step) {
            p.setPen(QPen(green, 2));
            p.setBrush(QColor::fromRgba(tokens::kSuccessTint));
            p.drawEllipse(circle);
            icons::paint(p, circle.adjusted(8, 8, -8, -8), QStringLiteral("check"), green);
            textColor = green;
        } else if (i == m_step) {
            p.setPen(QPen(blue, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(circle);
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            // The blue disc is 28 across inside the 40 wide circle, which leaves a white ring
            // between it and the outline.
            p.drawEllipse(circle.adjusted(6, 6, -6, -6));
            p.setPen(Qt::white);
            QFont f = font();
            f.setBold(true);
            p.setFont(f);
            p.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
            textColor = blue;
        } else {
            p.setPen(QPen(grey, 2));
            // The painter keeps its state between rounds: without this the blue brush of the
            // current step would fill the later circles.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle);
            p.setPen(greyText);
            // Resets the font, since the title of the previous round left its 12 px font in the
            // painter.
            p.setFont(font());
            p.drawText(circle, Qt::AlignCenter, QString::number(i + 1));
            textColor = greyText;
        }
        QFont f = font();
        f.setPixelSize(12);
        f.setBold(i == m_step);
        p.setFont(f);
        p.setPen(textColor);
        p.drawText(QRectF(slot * i, kNodeCentreY + 24, slot, 18), Qt::AlignCenter, m_titles.at(i));
    }
}

void ImportStepIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_onDone || m_titles.isEmpty())
        return;
    // The whole slot counts as the target, not just the circle, and the height of the click plays
    // no part. The check for empty titles above must come first, as it guards this division.
    const int i = int(event->position().x() / (double(width()) / m_titles.size()));
    if (i >= 0 && i < m_step)
        m_onDone(i);
}
