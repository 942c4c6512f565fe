#pragma once

// The compact campaign filter: a sheet, 80 % of the window high, over the
// filter form of the one CampaignController (the form the desktop drawer
// edits). "Clear All" empties the form and reloads; "Apply" reloads with
// it; both close the sheet.

#include <QWidget>

#include <memory>

class CampaignController;
class QPushButton;

class CampaignsFilter : public QWidget {
    Q_OBJECT
public:
    explicit CampaignsFilter(CampaignController* controller, QWidget* parent = nullptr);
    ~CampaignsFilter() override;

    // Opens the sheet over the registered controller.
    static void show();

    QPushButton* clearAllButton() const;
    QPushButton* applyButton() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
