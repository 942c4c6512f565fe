#include "pages/campaigns/campaigns_table.h"

#include "pages/campaigns/campaign_table_model.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kCampaignActionSize = 28;
constexpr int kCampaignActionIcon = 18;

// The Status cell: a bordered pill in the model's colours, left-aligned.
class CampaignStatusDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = contentRect(option);
        const QString label = index.data().toString();
        const QRgb fill = index.data(CampaignTableModel::ChipFillRole).value<QRgb>();
        const QRgb border = index.data(CampaignTableModel::ChipBorderRole).value<QRgb>();
        const QRgb text = index.data(CampaignTableModel::ChipTextRole).value<QRgb>();
        const QFont f = dt::font(12, 600);
        const int width = qMin(r.width(), int(dt_paint_cache::advance(label, f)) + 22);
        const QSize size(width, 24);
        const QPoint at(r.left(), r.center().y() - size.height() / 2 + 1);
        const QString key = QStringLiteral("cmpPill|%1|%2|%3|%4").arg(label).arg(fill).arg(border).arg(text);
        dt_paint_cache::drawCached(
            *p, at, size, key,
            [&](QPainter& into) {
                into.setRenderHint(QPainter::Antialiasing);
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
};

// The Actions cell: a red delete icon.
class CampaignDeleteDelegate : public DtCellDelegate {
public:
    std::function<void(int row)> onTap;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = campaigns_table::deleteRect(option.rect);
        icons::paint(*p,
            QRectF(r.center().x() - kCampaignActionIcon / 2.0 + 0.5, r.center().y() - kCampaignActionIcon / 2.0 + 0.5,
                kCampaignActionIcon, kCampaignActionIcon),
            QStringLiteral("delete_outline"), dt::c(tokens::kDangerRed));
    }
    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton
            || !campaigns_table::deleteRect(option.rect).contains(mouse->position().toPoint()))
            return false;
        if (event->type() == QEvent::MouseButtonRelease && onTap)
            onTap(index.row());
        return true;
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        if (event->type() == QEvent::ToolTip && campaigns_table::deleteRect(option.rect).contains(event->pos())) {
            QToolTip::showText(event->globalPos(), QStringLiteral("Delete"), view);
            return true;
        }
        return DtCellDelegate::helpEvent(event, view, option, index);
    }
};

} // namespace

void campaigns_table::dress(DtFrozenTableShell* shell, std::function<void(int row)> onDelete)
{
    shell->setColumnDelegate(CampaignTableModel::Name, new DtAvatarDelegate(28, shell));
    shell->setColumnDelegate(CampaignTableModel::Status, new CampaignStatusDelegate(shell));
    auto* remove = new CampaignDeleteDelegate(shell);
    remove->onTap = std::move(onDelete);
    shell->setColumnDelegate(CampaignTableModel::Actions, remove);
}

QRect campaigns_table::deleteRect(const QRect& cell)
{
    return { cell.left() + 15, cell.center().y() - kCampaignActionSize / 2 + 1, kCampaignActionSize,
        kCampaignActionSize };
}
