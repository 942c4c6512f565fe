#pragma once

// The rows of a desktop contact table (All Contacts, My Contacts, master
// contacts): one contact a row, a frozen check box and name, then fifteen
// scrolling columns.

#include "common_widgets/desktop/dt_linked_record_table_model.h"
#include "models/contact/contact_model.h"

// The two dates as shown, formatted when the rows are set (parsing and
// converting them on every frame of a scroll costs more than the paint).
struct ContactTableShownDates {
    QString createdOn;
    QString updatedAt;
};

class ContactsTableModel : public DtLinkedRecordTableModel<ContactsTableModel, ContactData, ContactTableShownDates> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Email,
        Title,
        Source,
        Country,
        CreatedOn,
        CallStatus,
        CallRemark,
        Company,
        Phone,
        Seniority,
        Departments,
        Assigned,
        Updated,
        Status,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 2317;
    static const DtColumnSpec kColumns[ColumnCount];

    // Master rows show the call fields as read-only texts ("Not Set" when
    // empty) and the assignation as "Unassigned" or "<n> assigned".
    enum class Kind { Workspace, Master };

    explicit ContactsTableModel(Kind kind, QObject* parent = nullptr);

    // A sorted copy by the key (no key: the order given); no second key.
    static QList<ContactData> sorted(QList<ContactData> rows, const QString& key, bool ascending);

    // `firstIndex` is the absolute position of the first row (row stripes
    // continue across pages).
    void setRows(QList<ContactData> rows, int firstIndex = 0);
    const QList<ContactData>& contacts() const { return m_rows; }
    const ContactData& contactAt(int row) const { return m_rows.at(row); }
    int firstIndex() const { return m_firstIndex; }

protected:
    QVariant display(int row, int column) const override;
    QString picture(int row) const override { return m_rows.at(row).profilePicture; }
    QVariant foreground(int row, int column) const override;

private:
    Kind m_kind;
    int m_firstIndex = 0;
};
