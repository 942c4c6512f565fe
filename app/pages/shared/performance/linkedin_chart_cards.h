#pragma once

// The LinkedIn chart cards any screen may build from plain maps: the trend
// card (one count per date as a smooth area, a press showing a trackball
// and a tooltip card) and the doughnut card (named sources round a ring,
// a figure in its middle, a wrapping legend). The charts come from the
// lazily loaded charts module; the trackball and the tooltip are painted
// here. Neither card changes its input.

#include "common_widgets/desktop_base/dt_painted_card.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QMap>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace linkedin_charts {

// The value-axis step for a largest value `m`: 10 up to 50, 25 up to 100,
// 50, 100, 200, 500, 1000, 2000 up to 10000, then m / 5 rounded up.
qint64 niceInterval(double m);
// The date of an entry's "date" (an ISO-8601 date or date-time); invalid
// when missing or unparsable.
QDate dateOf(const QVariantMap& entry);
// A copy sorted by date, earliest first; undated entries first (as year 0).
QList<QVariantMap> sortedByDate(const QList<QVariantMap>& data);
double numberOf(const QVariantMap& entry, const QString& key);
// The cards' look: white, a grey border, rounded by 12 (the LinkedIn pages'
// cards take it too).
DtCardLook cardLook();

} // namespace linkedin_charts

// A smooth area over dated counts (sorted by the caller), with the tooltip
// of the pressed point: its heading and rows.
class LinkedinTrendChart : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QColor color;
        QString label;
        qint64 value = 0;
    };
    struct Options {
        QString labelFormat = QStringLiteral("MMM dd");
        QColor line;
        double lineWidth = 2;
        QColor fillTop;
        QColor fillBottom;
        bool valueAxis = false;
        QFont labelFont;
        // The rows of the tooltip of one entry.
        std::function<QList<Row>(const QVariantMap& entry)> rows;
    };
    LinkedinTrendChart(QList<QVariantMap> sorted, Options options, QWidget* parent = nullptr);

    QStringList categories() const { return m_categories; }
    // The labels drawn under the plot: all of them up to seven, else every
    // second (or third…) one ending on the last, so each is drawn whole.
    QStringList axisLabels() const { return m_axisLabels; }
    static QStringList spacedLabels(const QStringList& labels, int most = 7);
    // The tooltip of category `index` (as a press on it shows).
    void showPoint(int index, QPointF at);
    int shownIndex() const { return m_shown; }
    QString tooltipHeading() const { return m_heading; }
    QList<Row> tooltipRows() const { return m_rows; }
    QWidget* chartView() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Overlay;
    QList<QVariantMap> m_data;
    Options m_options;
    QStringList m_categories;
    QStringList m_axisLabels;
    QWidget* m_view = nullptr;
    Overlay* m_overlay = nullptr;
    int m_shown = -1;
    QPointF m_at;
    QString m_heading;
    QList<Row> m_rows;
};

// A ring of segments from the top round the full circle, with a caption
// and a figure in its middle. The ring is painted: a chart view of it cost
// its page a scene, a chart and a view to build, polish and tear down.
class LinkedinDoughnut : public QWidget {
    Q_OBJECT
public:
    LinkedinDoughnut(QList<double> values, QList<QColor> colors, double holeSize, double separator, int size,
        QString caption, QString figure, double captionPx, double figurePx, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_values;
    QList<QColor> m_colors;
    double m_holeSize;
    double m_separator;
};

// The trend card: the title, a divider, the chart 220 high; "No Data
// Available" in a 200 high box when there are no entries.
class LinkedinDashboardLeadGraphCommonWidget : public DtPaintedCard {
    Q_OBJECT
public:
    LinkedinDashboardLeadGraphCommonWidget(
        const QString& title, const QList<QVariantMap>& data, bool isLeadsChart, QWidget* parent = nullptr);
    LinkedinTrendChart* chart() const { return m_chart; }
    // Run-statistics mode: the earliest entry holds "failed".
    bool runStatistics() const { return m_runStatistics; }

private:
    LinkedinTrendChart* m_chart = nullptr;
    bool m_runStatistics = false;
};

// The doughnut card: the title, a divider, the ring with "Average Score"
// over `centerValue`, and the legend.
class LinkedinCircularGraphCommonWidget : public DtPaintedCard {
    Q_OBJECT
public:
    struct SourceConfig {
        QColor color;
        QString label;
    };
    LinkedinCircularGraphCommonWidget(const QList<QVariantMap>& data, const QString& centerValue,
        std::function<QString(qint64)> countFormatter, const QString& title,
        std::optional<QMap<QString, SourceConfig>> sourceConfigs = std::nullopt, QWidget* parent = nullptr);

    // The colour and name a source is drawn with (case-blind; grey and the
    // source itself when the map has none).
    static SourceConfig configFor(const QString& source, const QMap<QString, SourceConfig>& configs);
    static const QMap<QString, SourceConfig>& defaultConfigs();
};
