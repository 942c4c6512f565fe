#pragma once

// The compact lead detail ("/lead-detail", argument {"id": lead id}): a
// collapsing header with the lead's name, e-mail, chips and the call, e-mail
// and meeting actions and a menu with "Delete lead", over the tabs Overview,
// Allocation and Activity Logs. A view over the one LeadsController: the
// route's integer id becomes its current lead (without one the current lead
// stays). A held record of this lead is shown even when one of its
// associated look-ups failed; the failure is said above the tabs. The delete
// removes the shown lead alone, whatever a list has selected.

#include "pages/shared/records/compact_record_detail.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class LeadsController;
struct LeadDetails;

class LeadDetailsScreen : public CompactRecordDetail {
    Q_OBJECT
public:
    explicit LeadDetailsScreen(std::optional<qint64> routeId, QWidget* parent = nullptr);
    // From route arguments ({id}); a missing or non-integer id keeps the current lead.
    static LeadDetailsScreen* fromArguments(const QVariant& arguments, QWidget* parent = nullptr);
    ~LeadDetailsScreen() override;

    // bodyState(): "invalid", "loading", "profile" or "notFound".
    LeadsController* controller() const;

    // What the header shows of a lead.
    struct Header {
        QString name; // name and last name, each word capitalised
        QString phone; // corporate, else mobile; blanks collapsed
        QStringList chips;
    };
    static Header headerOf(const LeadDetails& lead);
    // The header's expanded height for a window `windowHeight` high.
    static int expandedHeight(int windowHeight, const LeadDetails& lead);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
