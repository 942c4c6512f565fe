#include "pages/workflow_analysis/desktop/wf_lead_filter_bar.h"

#include "common_widgets/desktop/dt_secondary_button.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "pages/workflow_analysis/widgets/wf_ui.h"

#include <QHBoxLayout>
#include <QLabel>

using workflow_rules::LeadFilter;

QStringList WfLeadFilterBar::labels()
{
    return { QStringLiteral("All"), QStringLiteral("\u2713 Passed"), QStringLiteral("\u2717 Cond. Failed"),
        QStringLiteral("Run Failed"), QStringLiteral("Skipped") };
}

WfLeadFilterBar::WfLeadFilterBar(LeadFilter selected, std::function<void(LeadFilter)> onChosen, int runCount,
    std::function<void()> onRefresh, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wfLeadFilterBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QStringList texts = labels();
    for (int i = 0; i < texts.size(); ++i) {
        auto* pill = new DtSubTab(
            texts[i], int(selected) == i, [onChosen, i] { onChosen(LeadFilter(i)); }, this);
        pill->setObjectName(QStringLiteral("wfLeadFilter%1").arg(i));
        m_pills << pill;
        row->addWidget(pill);
    }
    row->addStretch(1);
    m_count
        = wf_ui::text(QString::number(runCount) + QStringLiteral(" records"), 13, 500, tokens::kSecondaryGrey, this);
    m_count->setObjectName(QStringLiteral("wfLeadCount"));
    row->addWidget(m_count);
    m_refresh
        = new DtSecondaryButton(QStringLiteral("refresh"), QStringLiteral("Refresh"), std::move(onRefresh), 34, this);
    m_refresh->setObjectName(QStringLiteral("wfLeadRefresh"));
    row->addWidget(m_refresh);
}
