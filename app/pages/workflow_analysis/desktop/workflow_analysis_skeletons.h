#pragma once

// The placeholders of the desktop workflow analysis page while it loads:
// the header (title, status pill, size text and the two buttons) and the
// dashboard (seven statistic tiles, the trend panel, the hourly heatmap
// panel and the failing-nodes list), drawn as shimmering bars.

#include <QWidget>

class WorkflowAnalysisHeaderSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowAnalysisHeaderSkeleton(QWidget* parent = nullptr);
};

class WorkflowAnalysisDashboardSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit WorkflowAnalysisDashboardSkeleton(QWidget* parent = nullptr);

    // The width of a statistic tile in a row `available` wide: seven tiles
    // with six gaps of 12, kept within 140 .. 240.
    static double tileWidth(double available);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeTiles();

    QWidget* m_tileRow = nullptr;
    QList<QWidget*> m_tiles;
};
