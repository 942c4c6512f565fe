#include "pages/campaigns/campaigns_table.h"

#include "pages/campaigns/campaign_table_model.h"

#include "common_widgets/desktop/dt_avatar_delegate.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_role_cells.h"
#include "utils/design_tokens.h"

void campaigns_table::dress(DtFrozenTableShell* shell, std::function<void(int row)> onDelete)
{
    shell->setColumnDelegate(CampaignTableModel::Name, new DtAvatarDelegate(28, shell));
    shell->setColumnDelegate(CampaignTableModel::Status,
        new DtRolePillDelegate(CampaignTableModel::ChipFillRole, CampaignTableModel::ChipBorderRole,
            CampaignTableModel::ChipTextRole, QStringLiteral("cmpPill"), shell));
    auto* remove = new DtIconActionsDelegate(
        { { QStringLiteral("delete_outline"), tokens::kDangerRed, QStringLiteral("Delete") } }, shell);
    remove->onTap = [onDelete = std::move(onDelete)](int, int row) {
        if (onDelete)
            onDelete(row);
    };
    shell->setColumnDelegate(CampaignTableModel::Actions, remove);
}

QRect campaigns_table::deleteRect(const QRect& cell)
{
    return DtIconActionsDelegate::actionRect(cell, 0);
}
