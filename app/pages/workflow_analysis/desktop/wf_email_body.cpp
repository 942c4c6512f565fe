/*
 * Switches the Email tab between its two views, which it builds anew from the controller on each
 * choice rather than keeping them hidden. A click first tells the owner through the callback, then
 * show() marks the tab and swaps the content.
 */
#include "pages/workflow_analysis/desktop/wf_email_body.h"

#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/layout/box_layouts.h"
#include "pages/workflow_analysis/desktop/wf_email_logs_tab.h"
#include "pages/workflow_analysis/desktop/wf_email_settings_tab.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

WfEmailBody::WfEmailBody(WorkflowAnalysisController* controller, WfEmailSubTab selected,
    std::function<void(WfEmailSubTab)> onSubTab, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_onSubTab(std::move(onSubTab))
{
    setObjectName(QStringLiteral("wfEmailBody"));
    m_column = box::column(this, QMargins(0, 0, 0, 0), 14);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(20);
    const QStringList names { QStringLiteral("Email Logs"), QStringLiteral("Email Settings") };
    for (int i = 0; i < names.size(); ++i) {
        // The loop index doubles as the enum's value, so the names must keep the order of
        // WfEmailSubTab.
        auto* t = new DtSubTab(
            names[i], int(selected) == i,
            [this, i] {
                if (m_onSubTab)
                    m_onSubTab(WfEmailSubTab(i));
                // The swap waits for the event loop, so the click's handler has returned by then;
                // a body deleted meanwhile cancels it.
                QTimer::singleShot(0, this, [this, i] { show(WfEmailSubTab(i)); });
            },
            this);
        t->setObjectName(QStringLiteral("wfEmailSubTab%1").arg(i));
        m_tabs << t;
        tabs->addWidget(t);
    }
    tabs->addStretch(1);
    m_column->addLayout(tabs);
    show(selected);
}

void WfEmailBody::show(WfEmailSubTab tab)
{
    for (int i = 0; i < m_tabs.size(); ++i)
        static_cast<DtSubTab*>(m_tabs[i])->setSelected(int(tab) == i);
    if (m_content)
        m_content->deleteLater();
    m_content = tab == WfEmailSubTab::emailLogs ? static_cast<QWidget*>(new WfEmailLogsTab(m_c, this))
                                                : static_cast<QWidget*>(new WfEmailSettingsTab(m_c, this));
    m_column->addWidget(m_content, 1);
}
