#pragma once

// The members of one saved lead list as a desktop table: local search, sort
// by name, company, e-mail, phone or date added, paging and selection, and
// the member's lead profile on a click on its name. Members are loaded once
// by the LeadListDetailController its binding made for the page (page
// catalogue: "LeadListDetailScreenDesktop", argument the list id). Removing
// members is not offered: the list API has no member removal, and a removal
// that only hid rows would look done while the server kept them. Nor is the
// list exported or filtered here: there is no such endpoint for one list.

#include <QWidget>

#include <memory>

class DtSelectionBar;
class DtTableFooter;
class DtTableShell;
class LeadListDetailController;
class QAbstractItemModel;
class QStackedWidget;
struct LeadListRecord;

class LeadListDetailScreenDesktop : public QWidget {
    Q_OBJECT
public:
    LeadListDetailScreenDesktop(LeadListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~LeadListDetailScreenDesktop() override;

    // A member's shown name: the trimmed name (or display text) and last
    // name joined by a blank; "" without a summary.
    static QString memberName(const LeadListRecord& record);
    // The lead a member stands for: its object id, else its summary's id; 0 for none.
    static qint64 leadIdOf(const LeadListRecord& record);

    qint64 listId() const;
    int currentPage() const;
    int pageSize() const;
    QString sortKey() const;
    bool sortAscending() const;
    QList<qint64> selectedIds() const;

    void onSearchChanged(const QString& text);
    void onSort(const QString& key);
    void goToPage(int page);
    void changePageSize(int size);
    void refresh();
    void toggleSelectAll();

    DtTableShell* table() const;
    QAbstractItemModel* model() const;
    QStackedWidget* body() const;
    DtSelectionBar* selectionBar() const;
    DtTableFooter* footer() const;
    QWidget* exportButton() const;
    QWidget* filterButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
