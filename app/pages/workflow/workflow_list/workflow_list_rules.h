#pragma once

// What the workflow list pages decide from a row: its status group, badge
// and switch, its leading tile, the age of its last change, and the grid's
// columns for a width.

#include "models/workflow/workflow_list_model.h"
#include "utils/app_clock.h"
#include "utils/design_tokens.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace workflow_list {

enum class Group { Active, Paused, Draft };

struct StatusGroup {
    Group group;
    QString label; // "Active"
    tokens::Colour accent;
    QList<WorkflowListModel> rows;
};

// "active" and "paused" in any case; every other status is a draft.
Group groupOf(const QString& status);
// The non-empty groups, Active, Paused, Draft, each in the rows' order.
QList<StatusGroup> groupByStatus(const QList<WorkflowListModel>& rows);

struct Badge {
    QString label;
    tokens::Colour background;
    tokens::Colour text;
};
Badge badgeOf(const QString& status);

struct Toggle {
    bool on;
    QString text; // "Running", "Paused", "Not deployed"
    tokens::Colour color;
    bool tappable;
};
Toggle toggleOf(const QString& status);

struct Tile {
    QString icon; // a Material icon name
    tokens::Colour tile;
    tokens::Colour iconColour;
};
// The first keyword row that the name and description hold wins.
Tile tileOf(const QString& name, const QString& description);

// "just now", "5m ago", "3h ago", "4d ago", else dd/MM/yyyy; "—" for none.
QString timeAgo(const std::optional<QDateTime>& at, const QDateTime& now = app_clock::now());
// dd/MM/yyyy in local time, or "—".
QString formatDate(const std::optional<QDateTime>& at);

// floor((width + spacing) / (minItem + spacing)), 1 to 6.
int gridColumns(int width, int minItem, int spacing);
// The width of one item of `columns` across `width`.
double gridItemWidth(int width, int columns, int spacing);

} // namespace workflow_list
