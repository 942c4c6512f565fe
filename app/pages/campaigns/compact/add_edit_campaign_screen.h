#pragma once

// The compact campaign setup and edit ("/add-edit-campaign"): the four step
// cards (basic details, recipients, template, frequency) over the setup
// controller, each opening its sheet once the steps before it are done,
// and "Save" in the bar once all four are. Cards show placeholders while
// the campaign loads for editing, or while their lists load.

#include <QWidget>

#include <memory>

class AddEditCampaignController;
class QAbstractButton;
class QLabel;

class AddEditCampaignScreen : public QWidget {
    Q_OBJECT
public:
    explicit AddEditCampaignScreen(AddEditCampaignController* controller, QWidget* parent = nullptr);
    ~AddEditCampaignScreen() override;

    enum Step { BasicDetails, Recipients, TemplateStep, Frequency };
    // The card of a step (or its placeholder while it loads).
    QWidget* stepCard(Step step) const;
    QAbstractButton* saveButton() const;
    QLabel* titleLabel() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
