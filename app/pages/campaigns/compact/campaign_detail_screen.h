#pragma once

// The compact page of one campaign ("/campaign-detail"): the placeholder
// while the campaign, its summary and its first recipients load, then the
// title, "Basic Details", "Time Span", "Overview", "Recipients" and, when
// the template has a body, "Template Preview" as plain text. "Edit" opens
// the compact setup for the campaign.

#include <QWidget>

#include <memory>

class CampaignDetailController;
class QAbstractButton;

class CampaignDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit CampaignDetailScreen(CampaignDetailController* controller, QWidget* parent = nullptr);
    ~CampaignDetailScreen() override;

    QAbstractButton* editButton() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
