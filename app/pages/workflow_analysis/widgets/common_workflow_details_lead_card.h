#pragma once

// One lead run on the compact lead tab: the contact's avatar and name (or
// the workflow's name, else "—") with the e-mail, the status chip, the
// start day and duration, the path of step icons (all when at most four,
// else four and "+N"), and the "Workflow Path" link, the only part that
// reacts to a tap.

#include "models/workflow/workflow_run_models.h"
#include "utils/design_tokens.h"

#include <QWidget>

#include <functional>

class WfPathLink;

class CommonWorkflowDetailsLeadCard : public QWidget {
    Q_OBJECT
public:
    CommonWorkflowDetailsLeadCard(WorkflowDetailsLeadModel run, std::function<void()> onTap, QWidget* parent = nullptr);

    // The chip's colour by the lower-cased status.
    static tokens::Colour statusColour(const QString& status);
    // A step's icon colour on the card.
    static tokens::Colour stepColour(const StepLog& step);
    // "Started Dec 1  •  2m 5s"; the pieces that are there.
    static QString metaLine(const WorkflowDetailsLeadModel& run);
    // The icons of the path pill and the "+N" after them ("" when none).
    static QPair<QStringList, QString> pathIcons(const QList<StepLog>& steps);

    QWidget* pathLink() const { return m_link; }

private:
    QWidget* m_link = nullptr;
};
