#pragma once

// The members of one saved deal list as a desktop table: local search, sort
// by name or date added (all members sorted, then the page cut), paging and
// selection, and the deal's profile on a click on its name. Members are
// loaded by the fresh DealListDetailController its binding made for this
// opening (page catalogue: "DealListDetailScreenDesktop", argument the list
// id). Removing members is not offered: the list API has no member removal,
// and a removal that only hid rows would look done while the server kept
// them. Export and Filter show disabled: there is no such endpoint for one list.

#include <QWidget>

#include <memory>
#include <optional>

class DealListDetailController;
class DtSelectionBar;
class DtTableFooter;
class DtTableShell;
class QAbstractItemModel;
class QStackedWidget;
struct LeadListRecord;
struct LeadRecordData;

class DealListDetailScreenDesktop : public QWidget {
    Q_OBJECT
public:
    DealListDetailScreenDesktop(DealListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~DealListDetailScreenDesktop() override;

    // The trimmed `str` of the member's data, else its trimmed name; empty without data.
    static QString memberLabel(const std::optional<LeadRecordData>& data);
    // The deal a member opens: its data's id, else its object id (0: none).
    static qint64 dealIdOf(const LeadListRecord& record);
    // "dd/MM/yyyy" of the local day; "—" when blank, the text when unreadable.
    static QString addedAtText(const std::optional<QString>& addedAt);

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
    QWidget* refreshButton() const;
    QWidget* searchBar() const;
    DealListDetailController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
