#pragma once

// The members of one saved contact list as a desktop table: local search,
// sort by name, e-mail or date added, paging and selection, the call status
// and call remark of each member, and the member's profile on a click.
// Members are loaded once by the ContactListDetailController its binding
// made for the page (page catalogue: "ContactListDetailScreenDesktop",
// argument the list id); the only
// other server calls are the call-field changes. Removing members is not
// offered: the list API has no member removal, and a removal that only hid
// rows would look done while the server kept them.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class ContactListDetailController;
class DtSelectionBar;
class DtTableFooter;
class DtTableShell;
class QAbstractItemModel;
class QStackedWidget;
class TextEditingController;

class ContactListDetailScreenDesktop : public QWidget {
    Q_OBJECT
public:
    ContactListDetailScreenDesktop(ContactListDetailController* controller, qint64 listId, QWidget* parent = nullptr);
    ~ContactListDetailScreenDesktop() override;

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
    TextEditingController* searchField() const;
    ContactListDetailController* controller() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
