#pragma once

// The rows of a desktop contact table (All Contacts, My Contacts, master
// contacts): one contact a row, a frozen check box and name, then fifteen
// scrolling columns. The model shows rows in the order it is given (the
// screen sorts and slices); the selection belongs to the list's controller
// and is mirrored here, a tick is reported through `onToggle`.

#include "common_widgets/desktop/dt_record_table_model.h"
#include "models/contact/contact_model.h"

class ContactsTableModel : public DtRecordTableModel {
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
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 291;
    static constexpr int kScrollWidth = 2317;
    static constexpr int kRowHeight = 48;

    // Master rows show the call fields as read-only texts ("Not Set" when
    // empty) and the assignation as "Unassigned" or "<n> assigned".
    enum class Kind { Workspace, Master };

    explicit ContactsTableModel(Kind kind, QObject* parent = nullptr);

    // The sort key of a column ("" when it cannot be sorted) and back.
    static QString sortKey(int column);
    static int columnOf(const QString& key);
    // A sorted copy by the key (no key: the order given); no second key.
    static QList<ContactData> sorted(QList<ContactData> rows, const QString& key, bool ascending);

    // `firstIndex` is the absolute position of the first row (row stripes
    // continue across pages).
    void setRows(QList<ContactData> rows, int firstIndex = 0);
    const QList<ContactData>& contacts() const { return m_rows; }
    const ContactData& contactAt(int row) const { return m_rows.at(row); }
    int firstIndex() const { return m_firstIndex; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    qint64 recordId(int row) const override { return m_rows.at(row).id; }

private:
    QVariant display(int row, int column) const;

    // The two dates as shown, formatted when the rows are set (parsing and
    // converting them on every frame of a scroll costs more than the paint).
    struct ShownDates {
        QString createdOn;
        QString updatedAt;
    };

    Kind m_kind;
    QList<ContactData> m_rows;
    QList<ShownDates> m_dates;
    int m_firstIndex = 0;
};
