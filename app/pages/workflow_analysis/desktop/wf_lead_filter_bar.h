#pragma once

// The lead tab's filter pills ("All", "✓ Passed", "✗ Cond. Failed", "Run
// Failed", "Skipped"), the number of runs held followed by " records", and
// "Refresh".

#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QWidget>

#include <functional>

class DtSubTab;
class QLabel;

class WfLeadFilterBar : public QWidget {
    Q_OBJECT
public:
    WfLeadFilterBar(workflow_rules::LeadFilter selected, std::function<void(workflow_rules::LeadFilter)> onChosen,
        int runCount, std::function<void()> onRefresh, QWidget* parent = nullptr);

    static QStringList labels();
    DtSubTab* pill(workflow_rules::LeadFilter f) const { return m_pills.value(int(f)); }
    QLabel* countLabel() const { return m_count; }
    QWidget* refreshButton() const { return m_refresh; }

private:
    QList<DtSubTab*> m_pills;
    QLabel* m_count = nullptr;
    QWidget* m_refresh = nullptr;
};
