#pragma once

// The inspector's node list: "NODES", then one row per node statistic (its
// type icon, label, type label, total, and its failures or success share);
// the chosen row highlighted; a click chooses a node.

#include "models/workflow/workflow_analytics_model.h"

#include <QWidget>

#include <functional>

class WfInspNodeList : public QWidget {
    Q_OBJECT
public:
    WfInspNodeList(QList<NodeStat> nodes, QString selectedId, std::function<void(const NodeStat&)> onTap,
        QWidget* parent = nullptr);
    QList<QWidget*> rows() const { return m_rows; }
    // "3 fail" or "97% ok".
    static QString outcomeText(const NodeStat& node);

private:
    QList<QWidget*> m_rows;
};
