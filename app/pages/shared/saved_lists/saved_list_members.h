#pragma once

// What the desktop pages of a saved list (companies, contacts, deals,
// leads, partners) share: the members tab, the model's sort and a member's
// text fields.

#include "common_widgets/workspace/dt_members_model.h"
#include "common_widgets/workspace/dt_workspace_page.h"

#include <functional>
#include <optional>

// A text field of a member's record; empty for a member without one.
template <class Row, class Data> QString memberText(const Row& row, std::optional<QString> Data::*field)
{
    return row.recordData ? (*row.recordData.*field).value_or(QString()) : QString();
}

// The members model of a saved list's page, sorted by the text
// `SortValue(row, key)` gives for a column's key.
template <class T, QString (*SortValue)(const T&, const QString&)> class SortedMembersModel : public DtMembersModel<T> {
public:
    using DtMembersModel<T>::DtMembersModel;

    static QList<T> sorted(QList<T> rows, const QString& key, bool ascending)
    {
        return DtMembersModel<T>::sortedByText(std::move(rows), key, ascending, SortValue);
    }
};

// The members tab: the controller's `members` list shown in `model`, "No
// <noun> in this list" and "No <noun> on this page" with the inbox picture,
// the search field's hint, and what a row opens.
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
