#pragma once

// The desktop teams page: the Teams tab over the team members and the Roles
// tab over the roles, each with its search, selection bar, table and paging
// over the server pages of 20 that its controller loads; the Teams tab with
// the filter chips of the team filter drawer. Lists, search texts, filters
// and selections are the controllers'; the page keeps its tab, paging and
// sort.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class DtSearchToolbar;
class DtSelectionBar;
class DtTableFooter;
class DtTabStrip;
class QStackedWidget;
class TeamsTableView;
class TeamTableModel;
class RoleTableModel;

class TeamsScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit TeamsScreenDesktop(QWidget* parent = nullptr);
    ~TeamsScreenDesktop() override;

    enum Tab { TeamsTab, RolesTab };
    int selectedTab() const;
    void selectTab(int tab);
    int currentPage(int tab) const;
    int pageSize(int tab) const;
    QString sortKey(int tab) const;
    bool sortAscending(int tab) const;

    QCoro::Task<> goToPage(int tab, int page);
    QCoro::Task<> changePageSize(int tab, int size);
    QCoro::Task<> deleteSelected(int tab);
    void onSort(int tab, const QString& key);

    DtTabStrip* tabStrip() const;
    QWidget* headerButton() const;
    DtSearchToolbar* searchToolbar(int tab) const;
    DtSelectionBar* selectionBar(int tab) const;
    QStackedWidget* body(int tab) const;
    TeamsTableView* table(int tab) const;
    TeamTableModel* teamModel() const;
    RoleTableModel* roleModel() const;
    DtTableFooter* footer(int tab) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createTeamsScreenDesktop();
// The team member filters in the slide-in drawer; completes when it closes.
QCoro::Task<> showTeamFilterDrawerDesktop(QWidget* context);
