#pragma once

// The roles of a record table row whose name column opens the record (the
// company, lead and deal workspaces): the check box in the first column, the
// name in blue at weight 600 with the record's picture, the full text of the
// long columns as their tooltip, and the record's id. A model's `data`
// answers with this and its own cell texts.

#include "common_widgets/desktop/dt_roles.h"
#include "common_widgets/desktop/dt_style.h"
#include "utils/design_tokens.h"
#include "utils/plain_text.h"

#include <QVariant>

#include <initializer_list>

struct DtLinkedNameColumns {
    int select = 0;
    int name = 1;
    std::initializer_list<int> tips; // besides the name
};

// `display(column)` is a cell's value, `check()` the row's check state and
// `picture()` the name's picture address.
template <class Display, class Check, class Picture>
QVariant dtLinkedNameData(
    int role, int column, const DtLinkedNameColumns& columns, qint64 id, Display display, Check check, Picture picture)
{
    const bool name = column == columns.name;
    switch (role) {
    case Qt::DisplayRole:
    case dt::SortValueRole:
        return column == columns.select ? QVariant() : display(column);
    case Qt::CheckStateRole:
        return column == columns.select ? check() : QVariant();
    case Qt::ForegroundRole:
        return name ? QVariant(dt::c(tokens::kBrandBlue)) : QVariant();
    case Qt::FontRole:
        return name ? QVariant(dt::font(13, 600)) : QVariant();
    case Qt::ToolTipRole: {
        bool tip = name;
        for (int c : columns.tips)
            tip = tip || c == column;
        return tip ? QVariant(plainToolTip(display(column).toString())) : QVariant();
    }
    case dt::ImageUrlRole:
        return name ? QVariant(picture()) : QVariant();
    case dt::RowIdRole:
        return id;
    default:
        return {};
    }
}
