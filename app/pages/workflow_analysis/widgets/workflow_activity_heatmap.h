#pragma once

// Runs by hour of day over the last 30 days: "Activity By Hour", the peak
// badge, one cell per hour 0 .. 23 shaded by its count against the busiest
// hour's, and a legend. A tap on a cell shows that hour's tooltip (the one
// shown before is hidden first). Hours outside 0 .. 23 count for the
// maximum and the peak but are not drawn.

#include "models/workflow/workflow_analytics_model.h"

#include <QWidget>

#include <optional>

class QLabel;

class WorkflowActivityHeatmap : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowActivityHeatmap(QList<HourlyHeat> hours, QWidget* parent = nullptr);

    // The later entry of an hour wins.
    static QMap<qint64, qint64> countsByHour(const QList<HourlyHeat>& hours);
    // "1:00 PM – 12 Runs".
    static QString tooltipText(int hour, qint64 count);

    QWidget* cell(int hour) const { return m_cells.value(hour); }
    int levelOf(int hour) const;
    std::optional<int> selectedHour() const { return m_selected; }
    QLabel* shownTooltip() const;
    QLabel* peakLabel() const { return m_peak; }

    void onHourTap(int hour);

private:
    QList<HourlyHeat> m_hours;
    QMap<qint64, qint64> m_counts;
    qint64 m_max = 1;
    QList<QWidget*> m_cells;
    QList<QLabel*> m_tooltips; // one per hour, made when first shown
    std::optional<int> m_selected;
    QLabel* m_peak = nullptr;
};
