#pragma once

// The page of one saved list's members (contacts, companies, leads or
// deals): the workspace page with a single list and no tab strip, under the
// heading "List Records" / "View All Records in this List" (the shell's page
// stack gives the list's name and the way back). The members come whole in
// one answer and are searched, sorted and paged here on the client (a list
// such as core::HeldList, shown a page of the rows held at a time). The page
// wires what every list page shares, once:
//
// - the search row (a search shows the first page; a load that empties the
//   list's search text empties the box too) and its Refresh;
// - paging and rows per page with the rule that keeps the first row shown;
// - the sort of a column click, the row boxes, the select-page box and the
//   selection band; delete → confirm → the screen's delete when the screen
//   gives one (without, the band offers no Delete);
// - a failed load shows its short text with a Refresh, over the members
//   held (they stay) or in place of the table, never as "no members".
//
// A screen is a subclass: it makes its model, calls `showMembers` with its
// table and texts, then sets its columns' delegates.

#include "common_widgets/workspace/dt_workspace_page.h"

class QAbstractItemModel;

class DtSavedListPage : public DtWorkspacePage {
    Q_OBJECT
public:
    // `exportButton`: the heading shows "Export", which cannot be pressed:
    // the server exports no single list's members.
    explicit DtSavedListPage(const QString& objectName, bool exportButton = false, QWidget* parent = nullptr);
    ~DtSavedListPage() override;

    // Null before `showMembers`.
    DtFrozenTableShell* table() const;
    QAbstractItemModel* model() const;
    QWidget* exportButton() const; // null without one
    // One list's members have no filters: the button is neither shown nor
    // enabled.
    QWidget* filterButton() const;
    QWidget* refreshButton() const;
    QWidget* searchBar() const;

protected:
    // Adds the members table (`model` with `table`'s widths; its check box
    // and name are frozen) and the one tab, and starts the page. `tab` gives
    // the list, its fill, texts, nouns, open and delete; its table, model and
    // paging are set here.
    DtFrozenTableShell* showMembers(DtRecordTableModel* model, const Table& table, Tab tab);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
