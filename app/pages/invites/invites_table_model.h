#pragma once

// The rows of the desktop invitations table: one invitation row a row, a
// frozen check box and e-mail, then the invited-by, dates, type and status
// chips, the opened columns and the row's actions. The model shows rows in
// the order it is given; the workspace sorts with `sorted`.

#include "common_widgets/desktop/dt_pill_delegate.h"
#include "common_widgets/desktop/dt_rows_table_model.h"
#include "models/invites/invitation.h"

class InvitesTableModel : public DtRowsTableModel<InviteRow> {
    Q_OBJECT
public:
    enum Column {
        Select,
        Email,
        InvitedBy,
        InvitedOn,
        SignUp,
        Type,
        Status,
        OpenedAt,
        OpenCount,
        Actions,
        ColumnCount
    };
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFrozenWidth = 341;
    static constexpr int kScrollWidth = 1232;
    static constexpr int kRowHeight = 52;

    // The type chip's label: "WhatsApp", "Email", "Link" for none (a link
    // invitation, as the type filter counts it) or the type humanised; the
    // status chip's: the status humanised, "Pending" for none.
    static QString typeLabel(const QString& type);
    static QString statusLabel(const QString& status);
    static DtPillColors typeColors(const QString& label);
    static DtPillColors statusColors(const QString& label);
    // "yyyy-MM-dd HH:mm:ss" in local time; "—" for none; a text that is no
    // time as it is.
    static QString invitedOnText(const QString& iso);

    explicit InvitesTableModel(QObject* parent = nullptr);

    static QList<InviteRow> sorted(QList<InviteRow> rows, const QString& key, bool ascending);

protected:
    QVariant display(int row, int column) const override;
    QVariant styled(int row, int column, int role) const override;
    bool checkable(int row) const override { return m_rows.at(row).id >= 0; }
    void rowsSet() override;

private:
    QStringList m_invitedOn; // formatted once when the rows are set
};
