#pragma once

// The looks a desktop table model gives its cells alike: the name column
// that opens the record (the brand blue at weight 600) and a pill column
// drawn by DtRolePillDelegate (the label, and its fill, border and text
// colours under three roles in a row).

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"

#include <QVariant>

namespace dt {

// Qt::ForegroundRole and Qt::FontRole of a name cell; nothing for any other role.
inline QVariant nameLook(int role)
{
    if (role == Qt::ForegroundRole)
        return c(tokens::kBrandBlue);
    if (role == Qt::FontRole)
        return font(13, 600);
    return {};
}

// A pill cell's roles: `pill.label` shown and sorted on, `pill.fill`,
// `pill.border` and `pill.text` under `fillRole` and the two roles after it.
template <class Pill> QVariant pillLook(const Pill& pill, int role, int fillRole)
{
    if (role == Qt::DisplayRole || role == SortValueRole)
        return pill.label;
    if (role == fillRole)
        return QVariant::fromValue(pill.fill);
    if (role == fillRole + 1)
        return QVariant::fromValue(pill.border);
    if (role == fillRole + 2)
        return QVariant::fromValue(pill.text);
    return {};
}

} // namespace dt
