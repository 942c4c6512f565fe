#pragma once

// The member and role tables of the desktop teams page: one desktop page of
// the rows a controller has loaded, sorted on the client, with check boxes,
// row actions and the Admin mark. The page owns rows, sort and selection;
// the tables report the user's acts.

#include "common_widgets/desktop/dt_page_rows_table_model.h"
#include "models/teams/role_model.h"
#include "models/teams/teams_model.h"

#include <QWidget>

class DtFrozenTableShell;

class TeamTableModel : public DtPageRowsTableModel<Team> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Company,
        Email,
        Role,
        Phone,
        Leads,
        Status,
        Country,
        Admin,
        Created,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 1502;
    static constexpr int kRowHeight = 52;
    enum Roles { ActionsRole = Qt::UserRole + 700 }; // "icon|label|colour" per action

    explicit TeamTableModel(QObject* parent = nullptr);

    static QList<Team> sorted(QList<Team> rows, const QString& key, bool ascending);
    // A Sub-Admin, Admin or Master Admin.
    static bool isAdmin(const Team& t);

    const Team& teamAt(int row) const { return rowAt(row); }

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    void rowsSet() override;

private:
    // Worked out once per fill: a paint asks for them many times.
    QStringList m_created;
    QStringList m_phones;
};

class RoleTableModel : public DtPageRowsTableModel<RoleModel> {
    Q_OBJECT
public:
    enum Column { Select, Name, Permissions, Actions, ColumnCount };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 395;
    static constexpr int kScrollWidth = 361;
    static constexpr int kRowHeight = 52;

    explicit RoleTableModel(QObject* parent = nullptr);

    static QList<RoleModel> sorted(QList<RoleModel> rows, const QString& key, bool ascending);
    // The built-in roles a user neither edits nor deletes from the table.
    static bool isSystemRole(const RoleModel& role);

    const RoleModel& roleAt(int row) const { return rowAt(row); }

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
};

// A frozen-column table over one of the two models.
class TeamsTableView : public QWidget {
    Q_OBJECT
public:
    TeamsTableView(DtRecordTableModel* model, int frozenColumns, int frozenWidth, int scrollWidth, int rowHeight,
        int nameColumn, int actionsColumn, QWidget* parent = nullptr);

    DtFrozenTableShell* shell() const { return m_shell; }
    void setSortState(int column, bool ascending);
    // Where action `i` of an Actions cell is drawn.
    static QRect actionRect(const QRect& cell, int i, int count, bool centred);

Q_SIGNALS:
    void nameClicked(int row);
    void actionClicked(int row, const QString& action);
    void sortClicked(int column);
    void selectAllClicked();

private:
    DtFrozenTableShell* m_shell = nullptr;
};
