#pragma once

// The lead tab's filter pills ("All", "✓ Passed", "✗ Cond. Failed", "Run
// Failed", "Skipped"), the number of runs held followed by " records", and
// "Refresh".

#include "pages/workflow_analysis/workflow_analysis_rules.h"

#include <QWidget>

#include <functional>

class QLabel;

// One filter pill: dark and filled when chosen, white with a grey border
// otherwise; a click tells the bar.
class WfFilterPill : public QWidget {
    Q_OBJECT
public:
    WfFilterPill(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_label;
    bool m_selected;
    std::function<void()> m_onTap;
};

class WfLeadFilterBar : public QWidget {
    Q_OBJECT
public:
    WfLeadFilterBar(workflow_rules::LeadFilter selected, std::function<void(workflow_rules::LeadFilter)> onChosen,
        int runCount, std::function<void()> onRefresh, QWidget* parent = nullptr);

    static QStringList labels();
    WfFilterPill* pill(workflow_rules::LeadFilter f) const { return m_pills.value(int(f)); }
    QLabel* countLabel() const { return m_count; }
    QWidget* refreshButton() const { return m_refresh; }

private:
    QList<WfFilterPill*> m_pills;
    QLabel* m_count = nullptr;
    QWidget* m_refresh = nullptr;
};
