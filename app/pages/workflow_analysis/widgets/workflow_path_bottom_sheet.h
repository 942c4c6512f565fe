#pragma once

// The "Workflow Path" sheet of one run: the contact's header and status,
// the step track (when the run has steps), the execution and lead details
// two to a row, and "View Lead" (only for a lead.contact trigger with a
// whole-number id) and "Close".

#include "models/workflow/workflow_run_models.h"

#include <QWidget>

#include <optional>

class WfStepTrack;

class WorkflowPathSheetContent : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowPathSheetContent(WorkflowDetailsLeadModel run, QWidget* parent = nullptr);
    WfStepTrack* track() const { return m_track; }
    QWidget* viewLeadButton() const { return m_viewLead; }
    QWidget* closeButton() const { return m_close; }
    // The contact id "View Lead" opens; none when it cannot.
    static std::optional<qint64> leadId(const WorkflowDetailsLeadModel& run);
    // The first condition step whose result is a boolean: "Passed" or
    // "Failed"; empty without one.
    static QString conditionResult(const QList<StepLog>& steps);
    // The part after the last "." of the trimmed model, first letter upper-cased.
    static QString triggerModelText(const QString& model);
    // "MMM d, h:mm a" in local time ("MMM d, yyyy, h:mm a" outside the current
    // year); empty for none or no date.
    static QString startedText(const std::optional<QString>& at);

private:
    WfStepTrack* m_track = nullptr;
    QWidget* m_viewLead = nullptr;
    QWidget* m_close = nullptr;
};

namespace WorkflowPathBottomSheet {
// Opens the sheet (three quarters of the window high) and returns at once.
void show(const WorkflowDetailsLeadModel& run);
} // namespace WorkflowPathBottomSheet
