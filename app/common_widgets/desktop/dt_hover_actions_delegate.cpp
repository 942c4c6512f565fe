/*
 * Draws a row of small icon buttons at the right end of a cell and reports clicks on them, with no
 * widgets involved. Painting, clicks and tooltips all take their geometry from `actionRect`, so a
 * button reacts exactly where it is drawn.
 */
#include "common_widgets/desktop/dt_hover_actions_delegate.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/plain_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kHoverActionsDelegateButton = 28;
constexpr int kHoverActionsDelegateIcon = 18;
constexpr int kHoverActionsDelegateGap = 4;
} // namespace

DtHoverActionsDelegate::DtHoverActionsDelegate(QList<DtHoverAction> actions, QObject* parent)
    : DtCellDelegate(parent)
    , m_actions(std::move(actions))
{
}

// Counts from the cell's right edge, so the last action ends at the padding. Two actions take 2 *
// 28 + 4 = 60 px, and the second starts 32 px after the first. The +1 is there because
// `QRect::right()` is the last pixel inside the rectangle, not the one after it.
QRect DtHoverActionsDelegate::actionRect(const QRect& cell, int i) const
{
    const int n = int(m_actions.size());
    const int total = n * kHoverActionsDelegateButton + (n - 1) * kHoverActionsDelegateGap;
    const int left = cell.right() - kPadding - total + 1;
    return { left + i * (kHoverActionsDelegateButton + kHoverActionsDelegateGap),
        cell.center().y() - kHoverActionsDelegateButton / 2 + 1, kHoverActionsDelegateButton,
        kHoverActionsDelegateButton };
}

// Returns the index of the action under `pos`, or -1 for the gaps and the rest of the cell.
int DtHoverActionsDelegate::hitTest(const QRect& cell, const QPoint& pos) const
{
    for (int i = 0; i < m_actions.size(); ++i)
        if (actionRect(cell, i).contains(pos))
            return i;
    return -1;
}

void DtHoverActionsDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_alwaysShown && !isHovered(option, index))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_actions.size(); ++i) {
        const QRect r = actionRect(option.rect, i);
        dt::paintBox(*painter, r, 6, Qt::white, dt::c(tokens::kBorderGrey));
        // Centers the 18 px icon in the 28 px button; the added 0.5 makes up for `QRect::center()`
        // rounding down on an even size.
        icons::paint(*painter,
            QRectF(r.center().x() - kHoverActionsDelegateIcon / 2.0 + 0.5,
                r.center().y() - kHoverActionsDelegateIcon / 2.0 + 0.5, kHoverActionsDelegateIcon,
                kHoverActionsDelegateIcon),
            m_actions[i].icon, m_actions[i].color);
    }
}

bool DtHoverActionsDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // This check also makes the cast to `QMouseEvent` below valid.
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int hit = hitTest(option.rect, mouse->position().toPoint());
    if (hit < 0 || mouse->button() != Qt::LeftButton)
        return false;
    // The press is consumed but triggers nothing, so one click gives one signal. The persistent
    // index keeps pointing at the same row if a receiver inserts or removes others.
    if (event->type() == QEvent::MouseButtonRelease)
        Q_EMIT triggered(m_actions[hit].key, QPersistentModelIndex(index));
    return true;
}

bool DtHoverActionsDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Help events other than tooltips count as a miss and go to the base class, as do actions
    // without a tooltip.
    const int hit = event->type() == QEvent::ToolTip ? hitTest(option.rect, event->pos()) : -1;
    if (hit >= 0 && !m_actions[hit].tooltip.isEmpty()) {
        QToolTip::showText(event->globalPos(), plainToolTip(m_actions[hit].tooltip), view);
        return true;
    }
    return DtCellDelegate::helpEvent(event, view, option, index);
}
