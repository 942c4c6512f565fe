#pragma once

// The desktop Campaigns page: the list workspace over the shared campaign
// controller's record list (searched and filtered on the server), a page of
// the loaded rows at a time, sorted here (further server pages load as a
// page needs them), with selection, bulk and row delete, the filter drawer,
// the profile and the type page. Rows, search, filters and selection are
// the controller's, so they are still there when the page is opened again.

#include "common_widgets/workspace/dt_workspace_page.h"

#include <memory>

class CampaignTableModel;

class CampaignsScreenDesktop : public DtWorkspacePage {
    Q_OBJECT
public:
    explicit CampaignsScreenDesktop(QWidget* parent = nullptr);
    ~CampaignsScreenDesktop() override;

    DtFrozenTableShell* table() const;
    CampaignTableModel* model() const;
    QWidget* addButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCampaignsScreenDesktop(QWidget* parent = nullptr);
