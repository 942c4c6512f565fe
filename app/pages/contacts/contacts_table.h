#pragma once

// The frozen-column contact table of the desktop contact pages: the kit's
// shell over a ContactsTableModel with the check box, avatar, option-chip
// and hover-action delegates. It reports the user's acts; the screen owns
// the rows, sort state and selection.

#include "pages/contacts/contacts_table_model.h"

#include <QWidget>

class DtFrozenTableShell;
class DtOptionChipDelegate;
struct DtChipOption;

class ContactsTable : public QWidget {
    Q_OBJECT
public:
    explicit ContactsTable(ContactsTableModel::Kind kind, QWidget* parent = nullptr);
    ~ContactsTable() override;

    ContactsTableModel* model() const { return m_model; }
    DtFrozenTableShell* shell() const { return m_shell; }

    // The call-status and call-remark menus (workspace tables only).
    void setCallOptions(const QList<DtChipOption>& statuses, const QList<DtChipOption>& remarks);
    void setSortState(const QString& key, bool ascending);

Q_SIGNALS:
    void nameClicked(int row);
    void callValueChosen(int row, const QString& value, bool isCallStatus);
    void actionTriggered(const QString& key, int row);
    void sortClicked(const QString& key);

private:
    ContactsTableModel* m_model = nullptr;
    DtFrozenTableShell* m_shell = nullptr;
    DtOptionChipDelegate* m_status = nullptr;
    DtOptionChipDelegate* m_remark = nullptr;
};
