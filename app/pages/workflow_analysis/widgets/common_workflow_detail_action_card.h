#pragma once

// The run statistics of one workflow node: its name and type badge, a row
// of counters (Total, Success, Errors unless other cells are given) and,
// for all but nodes of the type "delay" exactly, the success rate and the
// average execution time. The node-type resolvers are the shared
// vocabulary in models/workflow/, which the kit's node cards use as well.

#include "models/workflow/workflow_node_type.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

class CommonWorkflowDetailActionCard : public QWidget, public WorkflowNodeType {
    Q_OBJECT
public:
    struct StatCell {
        QColor colour;
        QString label;
        QString value;
    };
    struct Inputs {
        QString name;
        QString nodeType;
        qint64 total = 0;
        qint64 success = 0;
        qint64 errors = 0;
        std::optional<double> averageMs;
        std::optional<QString> typeLabel;
        std::optional<QColor> accent;
        std::optional<QList<StatCell>> cells;
    };
    explicit CommonWorkflowDetailActionCard(Inputs inputs, QWidget* parent = nullptr);

    // The given cells, else Total, Success and Errors from the counters.
    static QList<StatCell> buildStatCells(const Inputs& inputs);
    // Shown unless the node type is exactly "delay".
    static bool showsFooter(const QString& nodeType) { return nodeType != QLatin1String("delay"); }
    // "67% Success Rate".
    static QString rateText(qint64 success, qint64 total);
    bool footerShown() const { return m_footer != nullptr; }
    QString badgeText() const { return m_badge; }

private:
    QString m_badge;
    QWidget* m_footer = nullptr;
};
