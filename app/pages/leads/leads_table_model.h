#pragma once

// The rows of the desktop lead tables (All Leads, My Leads): one lead a row,
// a frozen check box and name, then twelve scrolling columns with the
// call-remark and stage chips and the assigned chip.

#include "common_widgets/desktop/dt_linked_record_table_model.h"
#include "models/lead/lead_model.h"

#include <functional>

// What a row shows that is made once when the rows are set.
struct LeadTableShown {
    QString name;
    QString location;
    QString createdOn;
    QString stage;
    QString callRemark;
};

class LeadsTableModel : public DtLinkedRecordTableModel<LeadsTableModel, Lead, LeadTableShown> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Name,
        Email,
        Mobile,
        Company,
        Location,
        Title,
        Industry,
        CallRemark,
        Stage,
        Assigned,
        CreatedBy,
        CreatedOn,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenWidth = 311;
    static constexpr int kScrollWidth = 2012;
    static const DtColumnSpec kColumns[ColumnCount];

    // How the chips' option values are found for a row (the controller's
    // normalising of labels and codes); without them the texts as held.
    struct OptionCodes {
        std::function<QString(const QString&)> stage;
        std::function<QString(const std::optional<QString>&)> callRemark;
    };

    explicit LeadsTableModel(QObject* parent = nullptr);

    // A sorted copy by the key (no key: the order given); texts compare
    // lower-cased, character by character; "mobile" and "created" as held.
    static QList<Lead> sorted(QList<Lead> rows, const QString& key, bool ascending);
    // City, state and country trimmed, the empty ones left out, ", " between.
    static QString location(const Lead& lead);
    // "Assign" without partner assignments, else "Unassign".
    static QString assignedText(const Lead& lead);
    // "5 Mar, 2024" in local time; "—" when empty, the text when unreadable.
    static QString formatCreatedOn(const QString& text);

    void setRows(QList<Lead> rows, const OptionCodes& codes = {});
    const QList<Lead>& leads() const { return m_rows; }
    const Lead& leadAt(int row) const { return m_rows.at(row); }

protected:
    QVariant display(int row, int column) const override;
    QString picture(int row) const override { return m_rows.at(row).profilePicture.value_or(QString()); }
};
