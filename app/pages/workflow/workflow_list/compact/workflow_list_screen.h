#pragma once

// The phone-width workflow list ("/workflow-list"): a search, the workflows
// as cards (a tap opens one, the three-dot menu pauses or resumes,
// duplicates and deletes) under the pull-to-refresh with more loaded at the
// end, then a strip of three templates with "View All".

#include <QWidget>

#include <functional>
#include <memory>

class WorkflowListController;
struct WorkflowTemplateModel;

class WorkflowListScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowListScreen(WorkflowListController* controller, QWidget* parent = nullptr);
    ~WorkflowListScreen() override;

    QList<QWidget*> cards() const;
    QWidget* templateStrip() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// One template of a phone-width strip or gallery: category, "Popular",
// name, description and the trigger line; a tap runs `onTap`.
QWidget* compactTemplateCard(const WorkflowTemplateModel& t, int width, std::function<void()> onTap, QWidget* parent);
