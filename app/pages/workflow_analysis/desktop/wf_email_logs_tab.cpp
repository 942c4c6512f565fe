#include "pages/workflow_analysis/desktop/wf_email_logs_tab.h"

#include "common_widgets/desktop/dt_table_footer.h"
#include "controller/workflow/workflow_analysis_controller.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_table.h"
#include "common_widgets/workspace/dt_load_failure.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"
#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

WfEmailLogsTab::WfEmailLogsTab(WorkflowAnalysisController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("wfEmailLogsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bodyBox = new QWidget(this);
    m_body = new QVBoxLayout(bodyBox);
    m_body->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyBox, 1);
    DtTableFooter::Options o;
    o.total = &m_c->emailLogsTotal;
    o.pageSize = m_c->emailLogsPageSize.peek();
    o.currentPage = 1;
    QPointer<WfEmailLogsTab> self(this);
    o.onPageChanged = [self](int p) {
        if (self)
            self->goToPage(p);
    };
    o.onPageSizeChanged = [self](int n) {
        if (self)
            self->onPageSizeChanged(n);
    };
    o.horizontalPadding = 20;
    m_footer = new DtTableFooter(o, this);
    m_footer->setObjectName(QStringLiteral("wfEmailLogsFooter"));
    m_footer->setEnabled(!m_c->currentWorkflowId().isEmpty());
    column->addWidget(m_footer);
    core::watch(m_lifetime, [this] {
        m_c->emailLogs();
        m_c->isEmailLogsLoading();
        m_c->emailLogsError();
        rebuild();
    });
    if (!m_c->currentWorkflowId().isEmpty())
        m_c->lifetime().start(m_c->fetchEmailLogs(m_c->currentWorkflowId(), 1, m_c->emailLogsPageSize.peek()));
}

void WfEmailLogsTab::rebuild()
{
    wf_ui::clear(m_body);
    if ((m_c->isEmailLogsLoading.peek() && m_c->emailLogs.peek().isEmpty()) || m_pageLoading) {
        auto* spin = new QProgressBar(this);
        spin->setObjectName(QStringLiteral("wfEmailLogsSpinner"));
        spin->setRange(0, 0);
        spin->setTextVisible(false);
        spin->setFixedSize(120, 6);
        m_body->addWidget(spin, 0, Qt::AlignCenter);
        return;
    }
    const QString error = m_c->emailLogsError.peek();
    if (!error.isEmpty()) {
        const bool none = m_c->emailLogs.peek().isEmpty();
        QPointer<WfEmailLogsTab> self(this);
        const DtLoadFailure failure
            = DtLoadFailure::make(this, none ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [self] {
                  if (self)
                      self->reload();
              });
        failure.setText(error);
        m_body->addWidget(failure.box, none ? 1 : 0);
        if (none)
            return;
    } else if (m_c->emailLogs.peek().isEmpty()) {
        QLabel* empty = wf_ui::text(QStringLiteral("No email logs found."), 14, 400, tokens::kSecondaryGrey, this);
        empty->setObjectName(QStringLiteral("wfEmailLogsEmpty"));
        m_body->addWidget(empty, 0, Qt::AlignCenter);
        return;
    }
    m_body->addWidget(new WfEmailLogsTable(m_c->emailLogs.peek(), this), 1);
}

void WfEmailLogsTab::reload()
{
    if (m_c->currentWorkflowId().isEmpty())
        return;
    m_c->lifetime().start(m_c->fetchEmailLogs(m_c->currentWorkflowId(), m_page, m_c->emailLogsPageSize.peek()));
}

void WfEmailLogsTab::goToPage(int page)
{
    if (m_pageLoading || m_c->currentWorkflowId().isEmpty())
        return;
    m_pageLoading = true;
    m_page = page;
    m_footer->setCurrentPage(page);
    rebuild();
    QPointer<WfEmailLogsTab> self(this);
    m_lifetime.then(m_c->fetchEmailLogs(m_c->currentWorkflowId(), page, m_c->emailLogsPageSize.peek()), [self] {
        if (!self)
            return;
        self->m_pageLoading = false;
        self->rebuild();
    });
}

void WfEmailLogsTab::onPageSizeChanged(int size)
{
    const int old = m_c->emailLogsPageSize.peek();
    if (size == old || m_pageLoading || m_c->currentWorkflowId().isEmpty())
        return;
    m_page = workflow_rules::pageAfterSizeChange(m_page, old, size, m_c->emailLogsTotal.peek());
    m_pageLoading = true;
    m_c->emailLogsPageSize = size;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(m_page);
    rebuild();
    QPointer<WfEmailLogsTab> self(this);
    m_lifetime.then(m_c->fetchEmailLogs(m_c->currentWorkflowId(), m_page, size), [self] {
        if (!self)
            return;
        self->m_pageLoading = false;
        self->rebuild();
    });
}
