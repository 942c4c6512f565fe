#pragma once

// The members tab of a saved list's desktop page (companies, contacts,
// deals, leads): the controller's `members` list shown in `model`, "No
// <noun> in this list" and "No <noun> on this page" with the inbox picture,
// the search field's hint, and what a row opens.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <functional>

template <class Controller, class Model>
DtWorkspacePage::Tab savedListMembersTab(Controller* controller, Model* model, const QString& noun,
    const QString& searchHint, std::function<void(int row)> openRow)
{
    DtWorkspacePage::Tab members;
    members.list = &controller->members;
    members.fill = dtFillFrom(controller->members.state, model);
    members.emptyText = QStringLiteral("No ") + noun + QStringLiteral(" in this list");
    members.emptyPageText = QStringLiteral("No ") + noun + QStringLiteral(" on this page");
    members.emptyIcon = QStringLiteral("inbox");
    members.searchHint = searchHint;
    members.openRow = std::move(openRow);
    return members;
}
