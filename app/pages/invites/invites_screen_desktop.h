#pragma once

// The desktop invitations page: "Manage Invites" with Export and Send
// Invite, the four lists of the shared InvitesController in tabs (a tab
// loads when its list is empty), the search that goes to the server, the
// filter drawer over the rows loaded, sorting, paging over the rows held,
// selection and delete, and the row's copy, resend and delete actions.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <QCoroTask>

#include <memory>

class InvitesTableModel;

class InvitesScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit InvitesScreenDesktop(QWidget* parent = nullptr);
    ~InvitesScreenDesktop() override;

    DtFrozenTableShell* table() const;
    InvitesTableModel* model() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createInvitesScreenDesktop(QWidget* parent = nullptr);
QCoro::Task<> showInviteFilterDrawerDesktop(QWidget* context);
// Downloads the server's workbook of every invitation and saves it.
QCoro::Task<> exportInvitations(QWidget* context);
