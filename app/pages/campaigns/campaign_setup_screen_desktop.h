#pragma once

// The desktop "Campaign Setup" page: four step cards (Basic Details,
// Recipients, Template, Frequency) that unlock in order, each opening a
// right-hand drawer over a private copy of its values, then Submit. The page
// makes a fresh AddEditCampaignController each time it opens; it closes
// itself only after a saved campaign, so a refused save keeps what was set.
// Saved, it leaves with the type page it was chosen on, back to the list.

#include <QCoroTask>
#include <QWidget>

#include <memory>

class AddEditCampaignController;
class QAbstractButton;

class CampaignSetupScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CampaignSetupScreenDesktop(const QString& type, QWidget* parent = nullptr);
    ~CampaignSetupScreenDesktop() override;

    AddEditCampaignController* controller() const;
    // The step cards in order; a locked card is disabled.
    QAbstractButton* sectionCard(int step) const;
    QString cardSummary(int step) const;
    QAbstractButton* submitButton() const;
    QAbstractButton* cancelButton() const;

    // Opens the step's drawer (the lists or templates load first when none
    // are held; nothing opens when the page went meanwhile).
    QCoro::Task<> openStep(int step);
    QCoro::Task<> submit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCampaignSetupScreenDesktop(const QString& type, QWidget* parent = nullptr);

namespace campaign_setup {

// "seconds", "minutes", "hours"; anything else lower-cased.
QString unitLabel(const QString& unit);
// Whole numbers with 1 <= start < end.
bool validRange(const QString& start, const QString& end);

} // namespace campaign_setup
