/*
 * Paints option chips in table cells and opens their menu without creating a widget per cell.
 * `chipRect` is the one source of the chip's place: painting, clicks and the tooltip all use it,
 * so what reacts is what is drawn. The cell's display value is the stored option value, which the
 * `dt_chip` functions turn into label and colour. A pick leaves through `valueChosen`.
 */
#include "common_widgets/desktop/dt_option_chip_delegate.h"

#include "common_widgets/desktop_base/dt_menu.h"
#include "utils/plain_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

DtOptionChipDelegate::DtOptionChipDelegate(DtOptionChipConfig config, QObject* parent)
    : DtCellDelegate(parent)
    , m_config(std::move(config))
{
}

// Takes effect at the next paint or click; a menu already open keeps the items it was built with.
void DtOptionChipDelegate::setOptions(QList<DtChipOption> options)
{
    m_config.options = std::move(options);
}

QRect DtOptionChipDelegate::chipRect(const QRect& cell, const QString& value) const
{
    const QRect content = cell.adjusted(kPadding, 0, -kPadding / 2, 0);
    const int w = std::min(content.width(), dt_chip::naturalWidth(dt_chip::text(m_config, value)));
    // QRect's centre rounds down, hence the + 1: a cell 48 px high from 0 has its centre at 23, so
    // the chip starts at 9 and leaves 9 px above and below.
    return { content.left(), content.center().y() - 15 + 1, w, 30 };
}

void DtOptionChipDelegate::paintContent(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString value = index.data(Qt::DisplayRole).toString();
    dt_chip::paintCached(*painter, chipRect(option.rect, value), dt_chip::text(m_config, value),
        dt_chip::color(m_config, value), background(option, index));
}

bool DtOptionChipDelegate::editorEvent(
    QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QString value = index.data(Qt::DisplayRole).toString();
    const QRect chip = chipRect(option.rect, value);
    if (mouse->button() != Qt::LeftButton || !chip.contains(mouse->position().toPoint()))
        return false;
    // The press on a chip is claimed but does nothing more; the menu waits for the release.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(option.widget));
    if (!view)
        return true;
    // The menu stays open after this call returns. A persistent index follows its row when rows
    // move and turns invalid when the row is removed, in which case the pick is dropped.
    const QPersistentModelIndex target(index);
    QPointer<DtOptionChipDelegate> self(this);
    dt_chip::openMenu(view->viewport(), chip, m_config, value, [self, target](const QString& picked) {
        if (self && target.isValid())
            Q_EMIT self->valueChosen(target, picked);
    });
    return true;
}

bool DtOptionChipDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && !m_config.tooltip.isEmpty()
        && chipRect(option.rect, index.data(Qt::DisplayRole).toString()).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), plainToolTip(m_config.tooltip), view);
        return true;
    }
    // Off the chip, or with no tooltip configured, the base class decides.
    return DtCellDelegate::helpEvent(event, view, option, index);
}
