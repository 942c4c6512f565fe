#pragma once

// The desktop profile of one campaign: a spinner, "Campaign not found", or
// three columns (identity, basic details and time span with their edit
// drawers; counts, overview and the first 20 recipients; record dates and
// the template preview). A fresh CampaignDetailController per opening,
// removed when the page closes.

#include "models/campaign/campaign_model.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CampaignDetailController;
class QStackedWidget;

class CampaignProfileScreenDesktop : public QWidget {
    Q_OBJECT
public:
    explicit CampaignProfileScreenDesktop(qint64 campaignId, QWidget* parent = nullptr);
    ~CampaignProfileScreenDesktop() override;

    CampaignDetailController* controller() const;
    // 0: loading, 1: not found, 2: the columns.
    int shownState() const;
    QWidget* basicDetailsEditLink() const;
    QWidget* timeSpanEditLink() const;
    QWidget* recipientsTable() const;

    QCoro::Task<> editBasicDetails();
    QCoro::Task<> editTimeSpan();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QWidget* createCampaignProfileScreenDesktop(const QString& argument, QWidget* parent = nullptr);

namespace campaign_profile {

QString humanise(const QString& text);
// "MMM d, yyyy, HH:mm" in local time; "" for none, the text when it does not parse.
QString formatDateTime(const std::optional<QString>& iso);
QRgb statusAccent(const QString& status);
QString initials(const QString& name);
// What the basic-details drawer sends: name and description trimmed (a
// description the record lacked and nobody typed is left out), the dates as
// local date-times without a zone and as UTC with "Z".
json::Object basicDetailsPatch(const Campaign& c, const QString& name, const QString& description,
    const std::optional<QDateTime>& start, const std::optional<QDateTime>& end);

} // namespace campaign_profile
