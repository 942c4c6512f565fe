/*
 * Gives the template table its custom cells: an icon with a label for the type, pills for the
 * status and the active flag, and two icons that can be tapped for the actions. The type cell
 * keeps no row data and asks the model for icon, colour and label while painting, so the roles
 * used here must be the ones TemplateTableModel::styled answers.
 */
#include "pages/templates/templates_table.h"

#include "pages/templates/template_table_model.h"

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_paint_cache.h"
#include "common_widgets/desktop/dt_role_cells.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "utils/design_tokens.h"

#include <QPainter>

namespace {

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
        // The icon is 18 pixels wide and the label starts at 26, which leaves a gap of 8. The
        // label is elided to the remaining width: a content area 100 wide leaves it 74.
        const QRect text = r.adjusted(26, 0, 0, 0);
        p->setFont(f);
        p->setPen(dt::c(tokens::kTextOnSurface));
        p->drawText(
            text, Qt::AlignVCenter | Qt::AlignLeft, dt_paint_cache::elided(index.data().toString(), f, text.width()));
    }
};

} // namespace

void templates_table::dress(DtFrozenTableShell* shell, std::function<void(int action, int row)> onAction)
{
    shell->setColumnDelegate(TemplateTableModel::Type, new TemplateTypeDelegate(shell));
    // Each call makes a new delegate, so the two columns do not share one. Both read the same
    // three roles, and the model chooses the colours by column.
    const auto pill = [shell] {
        return new DtRolePillDelegate(TemplateTableModel::ChipFillRole, TemplateTableModel::ChipBorderRole,
            TemplateTableModel::ChipTextRole, QStringLiteral("tplPill"), shell);
    };
    shell->setColumnDelegate(TemplateTableModel::Status, pill());
    shell->setColumnDelegate(TemplateTableModel::Active, pill());
    // An icon's position in this list is its action number: 0 for Preview, 1 for Edit. Reordering
    // them would swap what a tap does.
    auto* actions
        = new DtIconActionsDelegate({ { QStringLiteral("visibility"), tokens::kBrandBlue, QStringLiteral("Preview") },
                                        { QStringLiteral("edit"), tokens::kBrandBlue, QStringLiteral("Edit") } },
            shell);
    actions->onTap = std::move(onAction);
    shell->setColumnDelegate(TemplateTableModel::Actions, actions);
}

QRect templates_table::actionRect(const QRect& cell, int action)
{
    return DtIconActionsDelegate::actionRect(cell, action);
}
