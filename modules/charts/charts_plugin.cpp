// The Qt Charts plug-in: Qt Charts is loaded with it, when the first chart
// is shown, never at start-up.

#include "common_widgets/lazy_module/charts_module.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QObject>
#include <QStackedBarSeries>
#include <QValueAxis>

class ChartsPlugin : public QObject, public ChartsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTRUM_CHARTS_MODULE_IID)
    Q_INTERFACES(ChartsModule)

public:
    QWidget* createStackedBars(
        const StackedBars& spec, HoverListener onHover, ClickListener onClick, QWidget* parent) override
    {
        auto* chart = new QChart;
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setPlotAreaBackgroundVisible(false);
        chart->setMargins(QMargins());
        chart->setBackgroundRoundness(0);
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setAnimationOptions(spec.animationMs > 0 ? QChart::SeriesAnimations : QChart::NoAnimation);
        if (spec.animationMs > 0)
            chart->setAnimationDuration(spec.animationMs);

        auto* series = new QStackedBarSeries;
        for (int s = 0; s < spec.sets.size(); ++s) {
            const BarSet& set = spec.sets[s];
            auto* bars = new QBarSet(set.name);
            bars->setColor(set.color);
            bars->setBorderColor(set.color);
            for (int v : set.values)
                bars->append(v);
            series->append(bars);
            if (onHover)
                connect(
                    bars, &QBarSet::hovered, bars, [onHover, s](bool status, int index) { onHover(s, index, status); });
            if (onClick)
                connect(bars, &QBarSet::clicked, bars, [onClick, s](int index) { onClick(s, index); });
        }
        series->setBarWidth(1.0);
        chart->addSeries(series);

        auto* xAxis = new QCategoryAxis;
        xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        xAxis->setStartValue(spec.xMin);
        xAxis->setRange(spec.xMin, spec.xMax);
        for (const auto& [label, at] : spec.xLabels)
            xAxis->append(label, at);
        xAxis->setGridLineVisible(false);
        xAxis->setMinorGridLineVisible(false);
        xAxis->setLineVisible(false);
        xAxis->setLabelsFont(spec.labelFont);
        xAxis->setLabelsColor(spec.labelColor);
        chart->addAxis(xAxis, Qt::AlignBottom);
        series->attachAxis(xAxis);

        auto* yAxis = new QValueAxis;
        yAxis->setRange(0, spec.yMax);
        yAxis->setVisible(false);
        chart->addAxis(yAxis, Qt::AlignLeft);
        series->attachAxis(yAxis);

        auto* view = new QChartView(chart, parent);
        view->setRenderHint(QPainter::Antialiasing);
        view->setFrameShape(QFrame::NoFrame);
        view->setBackgroundBrush(Qt::transparent);
        view->setStyleSheet(QStringLiteral("background: transparent;"));
        return view;
    }
};

#include "charts_plugin.moc"
