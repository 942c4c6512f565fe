#pragma once

// The e-mail logs sub-tab: loads page 1 each time it is shown, the logs
// table (or "No email logs found."), and the paging footer with the sizes
// 20, 50, 100 and 500; a new size keeps the first row of the page in view.

#include "core/lifetime.h"

#include <QWidget>

class WorkflowAnalysisController;
class DtTableFooter;
class QVBoxLayout;

class WfEmailLogsTab : public QWidget {
    Q_OBJECT
public:
    explicit WfEmailLogsTab(WorkflowAnalysisController* controller, QWidget* parent = nullptr);
    int currentPage() const { return m_page; }
    DtTableFooter* footer() const { return m_footer; }

    void goToPage(int page);
    // The current page again (the failure's Refresh).
    void reload();
    void onPageSizeChanged(int size);

private:
    void rebuild();

    WorkflowAnalysisController* m_c;
    int m_page = 1;
    bool m_pageLoading = false;
    QVBoxLayout* m_body = nullptr;
    DtTableFooter* m_footer = nullptr;
    core::Lifetime m_lifetime { this };
};
