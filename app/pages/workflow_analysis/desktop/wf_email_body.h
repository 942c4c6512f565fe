#pragma once

// The Email tab: the sub-tabs "Email Logs" and "Email Settings" (the page
// keeps the choice) over a new logs or settings view.

#include <QWidget>

#include <functional>

class WorkflowAnalysisController;
class QVBoxLayout;

enum class WfEmailSubTab { emailLogs, emailSettings };

class WfEmailBody : public QWidget {
    Q_OBJECT
public:
    WfEmailBody(WorkflowAnalysisController* controller, WfEmailSubTab selected,
        std::function<void(WfEmailSubTab)> onSubTab, QWidget* parent = nullptr);
    QWidget* content() const { return m_content; }

private:
    void show(WfEmailSubTab tab);

    WorkflowAnalysisController* m_c;
    std::function<void(WfEmailSubTab)> m_onSubTab;
    QList<QWidget*> m_tabs;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
};
