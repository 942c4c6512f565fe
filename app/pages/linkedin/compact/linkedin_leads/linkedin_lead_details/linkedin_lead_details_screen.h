#pragma once

// The compact page of one LinkedIn lead ("/linkedin-lead-detail"): the
// person (to its CRM contact when it has one), the score, the stage and
// SDR status, the activity times, the agent and its automation, the latest
// post and comment, the chat, journey and live monitor tiles, and the
// pause and delete buttons; the bar's menu schedules a comment or an
// invite. A spinner stands in while no lead is held.

#include "models/linkedin/linkedin_leads_model.h"

#include <QWidget>

#include <memory>

class LinkedinLeadDetailsController;

class LinkedinLeadDetailsScreen : public QWidget {
    Q_OBJECT
public:
    explicit LinkedinLeadDetailsScreen(LinkedinLeadDetailsController* controller, QWidget* parent = nullptr);
    ~LinkedinLeadDetailsScreen() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The lead's journey as a timeline in a sheet over the page.
namespace AiJourneyBottomSheet {
void show(const LinkedinLeadModel& lead);
}

namespace LinkedinLeadDetailsBinding {
void dependencies();
}
