/*
 * Covers the window with a layer that paints one step's card and arrow and watches for presses
 * through an application-wide event filter. The card's rectangle is worked out once in the
 * constructor, and painting relies on it and on the stored step. The layer doesn't close itself: a
 * press runs the dismiss callback, and its owner decides what follows.
 */
#include "pages/workflow_analysis/widgets/wf_step_tooltip_overlay.h"
#include "utils/app_clock.h"
#include "utils/shown_text.h"

#include "models/workflow/workflow_json.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"
#include "utils/design_tokens.h"
#include "utils/locale_format.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

QRect WfStepTooltipOverlay::placeCard(int windowWidth, QPoint circleTopLeft, QSize circleSize, int cardHeight)
{
    // A window 320 wide gives a card of 270, one 400 wide gives the full 280, and one of 50 or
    // less gives 0.
    const int width = std::clamp(windowWidth - 50, 0, 280);
    const int centre = circleTopLeft.x() + circleSize.width() / 2;
    // In a window 400 wide, a circle 40 wide at x 100 has its centre at 120, so the card would
    // start at -20 and is moved to 16. With the circle at x 340 it would start at 220 and is held
    // at 120. The inner max keeps the upper bound from dropping below 16, as std::clamp requires.
    const int left = std::clamp(centre - width / 2, 16, std::max(16, windowWidth - width));
    // The 4 is the gap and the 7 the arrow's height: a circle 40 high at y 100 puts the arrow's
    // tip at 144 and the card's top at 151.
    return { left, circleTopLeft.y() + circleSize.height() + 4 + 7, width, cardHeight };
}

QString WfStepTooltipOverlay::detailLine(const StepLog& step)
{
    QStringList parts;
    if (const QString type = step.nodeType.value_or(QString()); !type.isEmpty())
        parts << type;
    if (const QString status = step.status.value_or(QString()); !status.isEmpty())
        parts << workflow_rules::capitalised(status);
    if (const auto at = workflow_json::parseDate(step.startedAt.value_or(QString())))
        parts << locale_format::formatShort(app_clock::local(*at), u"MMM d, hh:mm AP");
    return parts.join(QStringLiteral("  \u2022  "));
}

WfStepTooltipOverlay::WfStepTooltipOverlay(
    StepLog step, QPoint circleTopLeft, QSize circleSize, std::function<void()> dismiss, QWidget* window)
    : QWidget(window)
    , m_step(std::move(step))
    , m_circle(circleTopLeft)
    , m_circleSize(circleSize)
    , m_dismiss(std::move(dismiss))
{
    setObjectName(QStringLiteral("wfStepTooltipOverlay"));
    // Presses go through to what lies below; the overlay only watches them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    m_card = placeCard(window->width(), circleTopLeft, circleSize, 72);
    // The filter sits on the application because a layer transparent to the mouse receives no
    // presses of its own.
    qApp->installEventFilter(this);
    show();
    raise();
}

WfStepTooltipOverlay::~WfStepTooltipOverlay()
{
    qApp->removeEventFilter(this);
}

bool WfStepTooltipOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_dismiss) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The cast drops deliveries to objects that aren't widgets, and the window test ignores
        // presses in other top-level windows.
        if (w && w->window() == window()) {
            // The callback may destroy this overlay and m_dismiss with it, so a local copy is what
            // runs.
            auto dismiss = m_dismiss;
            dismiss();
        }
    }
    return false;
}

void WfStepTooltipOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int centre = m_circle.x() + m_circleSize.width() / 2;
    // Keeps both ends of the arrow's base at least 7 inside the card. With the card's left at 16,
    // a circle centred at 20 gets its arrow at 30.
    const int arrowX = std::clamp(centre, m_card.left() + 7 + 7, m_card.right() - 7 - 7);
    QPainterPath arrow;
    arrow.moveTo(arrowX - 7, m_card.top());
    arrow.lineTo(arrowX, m_card.top() - 7);
    arrow.lineTo(arrowX + 7, m_card.top());
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(tokens::color(tokens::kFilterDrawerShadow));
    p.drawRoundedRect(QRectF(m_card).translated(0, 2), 10, 10);
    p.setBrush(tokens::color(tokens::kWhite));
    p.setPen(QPen(tokens::color(tokens::kBorderGrey), 1));
    p.drawRoundedRect(QRectF(m_card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(arrowX - 6, m_card.top(), 12, 1.5)); // the arrow opens into the card
    QFont title = font();
    title.setPixelSize(13);
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    p.setPen(tokens::color(tokens::kTextOnSurface));
    p.drawText(m_card.adjusted(12, 8, -12, -30), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        m_step.nodeLabel.value_or(QString()));
    // Only "failed", in upper or lower case, gives the red cross; other statuses, a missing one
    // included, give the tick.
    const bool failed = m_step.status.value_or(QString()).toLower() == u"failed";
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(tokens::color(failed ? tokens::kDestructiveRed : tokens::kSuccessGreen));
    p.drawText(QRect(m_card.left() + 12, m_card.bottom() - 24, 16, 18), Qt::AlignCenter,
        failed ? QStringLiteral("\u2716") : QStringLiteral("\u2714"));
    p.setPen(tokens::color(tokens::kSecondaryGrey));
    // The 42 is the 30 taken by the mark on the left plus a margin of 12 on the right.
    const QRect line(m_card.left() + 30, m_card.bottom() - 24, m_card.width() - 42, 18);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
        shown_text::elided(QFontMetrics(small), detailLine(m_step), Qt::ElideRight, line.width()));
}
