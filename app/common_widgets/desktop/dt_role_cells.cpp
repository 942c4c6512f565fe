/*
 * Two item delegates that paint table cells straight from model data, with no widget per cell. The
 * pill delegate reads a label and three colours on every paint and draws them through the shared
 * paint cache. The action delegate holds a fixed list of icons, and its painting, clicks and
 * tooltips all go through `actionRect`, so what is seen and what reacts stay in the same place.
 */
#include "common_widgets/desktop/dt_role_cells.h"

#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/plain_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kDtActionSize = 28;
constexpr int kDtActionIcon = 18;

} // namespace

DtRolePillDelegate::DtRolePillDelegate(int fillRole, int borderRole, int textRole, QString cacheName, QObject* parent)
    : DtCellDelegate(parent)
    , m_fillRole(fillRole)
    , m_borderRole(borderRole)
    , m_textRole(textRole)
    , m_cacheName(std::move(cacheName))
{
}

void DtRolePillDelegate::paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = contentRect(option);
    const QString label = index.data().toString();
    // A role the model doesn't answer converts to 0, a fully transparent colour, so that part of
    // the pill is just not seen.
    const QRgb fill = index.data(m_fillRole).value<QRgb>();
    const QRgb border = index.data(m_borderRole).value<QRgb>();
    const QRgb text = index.data(m_textRole).value<QRgb>();
    const QFont f = dt::font(12, 600);
    // The 22 covers 10 px of padding a side, 1 px for the outline inset and 1 px for the fraction
    // `int` cuts off. An advance of 40.6 gives 40 + 22 = 62, a box of 61 and 41 px for the text,
    // which still fits. In a narrower cell the pill stops at the cell's width and the label is
    // elided.
    const int width = qMin(r.width(), int(dt_paint_cache::advance(label, f)) + 22);
    const QSize size(width, 24);
    const QPoint at(r.left(), r.center().y() - size.height() / 2 + 1);
    // Whatever changes the look of a pill must be in this key or in the size and background passed
    // beside it; otherwise a stale picture could be drawn. The cache name keeps pills of different
    // delegates apart.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(m_cacheName, label).arg(fill).arg(border).arg(text);
    dt_paint_cache::drawCached(
        *p, at, size, key,
        [&](QPainter& into) {
            into.setRenderHint(QPainter::Antialiasing);
            // The half-pixel inset centres the 1 px pen on whole pixels and keeps the outline
            // inside the picture. The box is 23 px high, so a radius of 11.5 makes the ends full
            // half circles.
            const QRectF box(0.5, 0.5, size.width() - 1, size.height() - 1);
            into.setPen(QPen(QColor::fromRgba(border), 1));
            into.setBrush(QColor::fromRgba(fill));
            into.drawRoundedRect(box, box.height() / 2, box.height() / 2);
            into.setFont(f);
            into.setPen(QColor::fromRgba(text));
            into.drawText(
                box.adjusted(10, 0, -10, 0), Qt::AlignCenter, dt_paint_cache::elided(label, f, box.width() - 20));
        },
        background(option, index));
}

DtIconActionsDelegate::DtIconActionsDelegate(QList<Action> actions, QObject* parent)
    : DtCellDelegate(parent)
    , m_actions(std::move(actions))
{
}

QRect DtIconActionsDelegate::actionRect(const QRect& cell, int action)
{
    // Buttons repeat every 28 + 4 = 32 px: action 0 starts 15 px into the cell, action 1 at 47,
    // action 2 at 79.
    const int left = cell.left() + 15 + action * (kDtActionSize + 4);
    // QRect's centre rounds down, hence the + 1: in a 40 px row starting at 0 it is 19, and 19 -
    // 14 + 1 = 6 leaves 6 px above and below.
    return { left, cell.center().y() - kDtActionSize / 2 + 1, kDtActionSize, kDtActionSize };
}

void DtIconActionsDelegate::paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    p->setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(m_actions.size()); ++i) {
        const QRect r = actionRect(option.rect, i);
        icons::paint(*p,
            QRectF(r.center().x() - kDtActionIcon / 2.0 + 0.5, r.center().y() - kDtActionIcon / 2.0 + 0.5,
                kDtActionIcon, kDtActionIcon),
            m_actions.at(i).icon, dt::c(m_actions.at(i).color));
    }
}

bool DtIconActionsDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    for (int i = 0; i < int(m_actions.size()); ++i) {
        if (!actionRect(option.rect, i).contains(mouse->position().toPoint()))
            continue;
        // A press is only marked as handled; `onTap` runs on the release, with the action's index
        // in the list and the row of `index`. With no `onTap` set, the click is still consumed.
        if (event->type() == QEvent::MouseButtonRelease && onTap)
            onTap(i, index.row());
        return true;
    }
    return false;
}

bool DtIconActionsDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The event type sits in the loop condition, so other help events, like a tooltip request
    // between the buttons, fall through to the base class.
    for (int i = 0; event->type() == QEvent::ToolTip && i < int(m_actions.size()); ++i) {
        if (actionRect(option.rect, i).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), plainToolTip(m_actions.at(i).tip), view);
            return true;
        }
    }
    return DtCellDelegate::helpEvent(event, view, option, index);
}
