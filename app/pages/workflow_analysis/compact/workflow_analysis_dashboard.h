#pragma once

// The compact analysis screen of the route /workflow-analysis-details:
// "Workflow Details" in the app bar, the five-tab bar (Dashboard, Lead,
// Triggers, Conditions, Actions) and the tab pages. The route's binding
// loads the workflow its arguments name.

#include <QWidget>

class WorkflowAnalysisController;
class TabController;
class QStackedWidget;
class AppTabBarCommonWidget;

class WorkflowAnalysisDashboard : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowAnalysisDashboard(WorkflowAnalysisController* controller, QWidget* parent = nullptr);

    static QStringList tabTexts();
    AppTabBarCommonWidget* tabBar() const { return m_bar; }
    TabController* tabs() const { return m_tabs; }
    QStackedWidget* pages() const { return m_pages; }

private:
    AppTabBarCommonWidget* m_bar = nullptr;
    TabController* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
};
