#pragma once

// The phone-width lead plans: the Lead Plan tab lists the agent's leads in
// conversation as cards (stage pill, progress bar, "View Plan >"), pulled
// down to reload and up for the next page; "/lead-plan-detail" shows one
// lead's profile, current stage with "Regenerate", the journey of up to five
// nodes and the whole roadmap. It follows the brain's selected plan lead, so
// a regenerated plan shows without leaving the screen. The card and the
// detail name the stages apart: index 3 is "Follow-up" on the card and
// "Close" on the detail.

#include "core/lifetime.h"
#include "models/linkedin/linkedin_leads_model.h"

#include <QWidget>

class BrainController;

class LeadPlanCard : public QWidget {
    Q_OBJECT
public:
    LeadPlanCard(const LinkedinLeadModel& lead, QWidget* parent = nullptr);

    // The message phase clamped to 0 … 4.
    static int phaseIndex(const LinkedinLeadModel& lead);
    static QString stageName(int phase);
    // Done steps: the phase + 1, clamped to 0 … max(steps, 1).
    static int progressCount(const LinkedinLeadModel& lead);
    static double progressFraction(const LinkedinLeadModel& lead);
    // "title · company", each only when not empty.
    static QString subtitle(const LinkedinLeadModel& lead);
};

class LeadPlanDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit LeadPlanDetailScreen(BrainController* controller, QWidget* parent = nullptr);

    static QString stageName(int index); // "Step n" beyond the fifth
    // The steps counted (5 for an empty plan) and the current one, 1-based.
    static int stepTotal(const LinkedinLeadModel& lead);
    static int currentStep(const LinkedinLeadModel& lead);

private:
    void rebuild();

    BrainController* m_c;
    QWidget* m_body = nullptr;
    core::Lifetime m_lifetime { this };
};
