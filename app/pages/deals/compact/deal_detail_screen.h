#pragma once

// The compact deal detail ("/deal-detail", argument {"id": deal id}): a
// collapsing header with the deal's name, amount, stage and priority, the
// e-mail and meeting actions and a menu with "Delete deal", over the tabs
// Overview, Allocation and Activity Logs. A view over the one
// DealsController: the route's id becomes its current deal (without one the
// current deal stays), and the deal is shown once the held detail is that
// deal; a reload of it keeps the page. The delete removes the shown deal
// alone and tells a refusal as a failure.

#include "pages/shared/records/compact_record_detail.h"

#include <QVariant>

#include <memory>
#include <optional>

class DealsController;
struct DealDetailModel;

class DealDetailScreen : public CompactRecordDetail {
    Q_OBJECT
public:
    explicit DealDetailScreen(std::optional<qint64> routeId, QWidget* parent = nullptr);
    // From route arguments ({id}); a missing or unreadable id keeps the current deal.
    static DealDetailScreen* fromArguments(const QVariant& arguments, QWidget* parent = nullptr);
    ~DealDetailScreen() override;

    // bodyState(): "loading", "failed", "profile" or "notFound".
    DealsController* controller() const;
    // The header's expanded height for a window `windowHeight` high.
    static int expandedHeight(int windowHeight);

    struct Header {
        QString title;
        QString amount; // "$12500" or "N/A"
        QString email; // the contact's, else the lead's; empty without one
    };
    static Header headerOf(const DealDetailModel& deal);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
