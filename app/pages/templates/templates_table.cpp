#include "pages/templates/templates_table.h"

#include "pages/templates/template_table_model.h"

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

constexpr int kTemplateActionSize = 28;
constexpr int kTemplateActionIcon = 18;

// The Type cell: the type's icon, then its label.
class TemplateTypeDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = contentRect(option);
        const QString icon = index.data(TemplateTableModel::IconRole).toString();
        const QColor color = QColor::fromRgba(index.data(TemplateTableModel::IconColorRole).value<QRgb>());
        p->setRenderHint(QPainter::Antialiasing);
        icons::paint(*p, QRectF(r.left(), r.center().y() - 8.5, 18, 18), icon, color);
        const QFont f = dt::font(13, 500);
        const QRect text = r.adjusted(26, 0, 0, 0);
        p->setFont(f);
        p->setPen(dt::c(tokens::kTextOnSurface));
        p->drawText(
            text, Qt::AlignVCenter | Qt::AlignLeft, dt_paint_cache::elided(index.data().toString(), f, text.width()));
    }
};

// The Status and Active cells: a pill in the model's colours, left-aligned.
class TemplatePillDelegate : public DtCellDelegate {
public:
    using DtCellDelegate::DtCellDelegate;

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = contentRect(option);
        const QString label = index.data().toString();
        const QRgb fill = index.data(TemplateTableModel::ChipFillRole).value<QRgb>();
        const QRgb border = index.data(TemplateTableModel::ChipBorderRole).value<QRgb>();
        const QRgb text = index.data(TemplateTableModel::ChipTextRole).value<QRgb>();
        const QFont f = dt::font(12, 600);
        const int width = qMin(r.width(), int(dt_paint_cache::advance(label, f)) + 22);
        const QSize size(width, 24);
        const QPoint at(r.left(), r.center().y() - size.height() / 2 + 1);
        const QString key = QStringLiteral("tplPill|%1|%2|%3|%4").arg(label).arg(fill).arg(border).arg(text);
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

// The Actions cell: the eye and the pencil, always drawn, each a tap area.
class TemplateActionsDelegate : public DtCellDelegate {
public:
    std::function<void(int action, int row)> onTap;
    using DtCellDelegate::DtCellDelegate;
    bool handlesClicks() const override { return true; }

protected:
    void paintContent(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        p->setRenderHint(QPainter::Antialiasing);
        const QString names[] = { QStringLiteral("visibility"), QStringLiteral("edit") };
        for (int i = 0; i < 2; ++i) {
            const QRect r = templates_table::actionRect(option.rect, i);
            icons::paint(*p,
                QRectF(r.center().x() - kTemplateActionIcon / 2.0 + 0.5,
                    r.center().y() - kTemplateActionIcon / 2.0 + 0.5, kTemplateActionIcon, kTemplateActionIcon),
                names[i], dt::c(tokens::kBrandBlue));
        }
    }
    bool editorEvent(
        QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (int i = 0; i < 2; ++i) {
            if (mouse->button() != Qt::LeftButton
                || !templates_table::actionRect(option.rect, i).contains(mouse->position().toPoint()))
                continue;
            if (event->type() == QEvent::MouseButtonRelease && onTap)
                onTap(i, index.row());
            return true;
        }
        return false;
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override
    {
        for (int i = 0; event->type() == QEvent::ToolTip && i < 2; ++i) {
            if (templates_table::actionRect(option.rect, i).contains(event->pos())) {
                QToolTip::showText(
                    event->globalPos(), i == 0 ? QStringLiteral("Preview") : QStringLiteral("Edit"), view);
                return true;
            }
        }
        return DtCellDelegate::helpEvent(event, view, option, index);
    }
};

} // namespace

void templates_table::dress(DtFrozenTableShell* shell, std::function<void(int action, int row)> onAction)
{
    shell->setColumnDelegate(TemplateTableModel::Type, new TemplateTypeDelegate(shell));
    shell->setColumnDelegate(TemplateTableModel::Status, new TemplatePillDelegate(shell));
    shell->setColumnDelegate(TemplateTableModel::Active, new TemplatePillDelegate(shell));
    auto* actions = new TemplateActionsDelegate(shell);
    actions->onTap = std::move(onAction);
    shell->setColumnDelegate(TemplateTableModel::Actions, actions);
}

QRect templates_table::actionRect(const QRect& cell, int action)
{
    const int left = cell.left() + 15 + action * (kTemplateActionSize + 4);
    return { left, cell.center().y() - kTemplateActionSize / 2 + 1, kTemplateActionSize, kTemplateActionSize };
}
