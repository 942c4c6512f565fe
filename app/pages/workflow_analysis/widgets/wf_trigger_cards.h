#pragma once

// The cards of one trigger statistic on the compact triggers tab: the
// figures card (label, total fires, the model and event tags, the last 7
// and 30 days) and the activity card (daily counts and the sentence that
// says when the workflow starts).

#include "models/workflow/workflow_analytics_model.h"

#include <QWidget>

class WfTriggerStatCard : public QWidget {
    Q_OBJECT
public:
    explicit WfTriggerStatCard(const TriggerStat& stat, QWidget* parent = nullptr);
    // The part of the model after its last ".", trimmed, first letter upper-cased.
    static QString shortModel(const QString& triggerModel);
};

class WfTriggerActivityCard : public QWidget {
    Q_OBJECT
public:
    explicit WfTriggerActivityCard(const TriggerStat& stat, QWidget* parent = nullptr);
    // "Starts When A New Contact Record Is Created."
    static QString description(const TriggerStat& stat);
};
