#pragma once

// Daily run counts as smooth lines over the days present (oldest first):
// a title, a subtitle, a legend and the chart. The first series is an
// outline over a transparent area, the others lines, all natural splines
// from the lazily loaded charts module. The pointer over the plot (or a
// press) shows a trackball line and one card with that day's values of
// every series, painted here; leaving the plot hides them. A day whose
// value is missing or no count breaks its series' line there and reads
// "—" on the card. Without rows only "No data available" is shown.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;

struct RunTrendSeries {
    QString dataKey;
    QString label;
    QColor colour;
};

// How a screen draws the chart: the lines' width, the value axis' step
// (0: a fifth of the range), and whether a tooltip row reads
// "Completed: 12" rather than the label and the value apart.
struct RunTrendLook {
    double lineWidth = 2;
    double valueStep = 50;
    bool colonRows = false;
};

class CommonWorkflowRunTrendChart : public QWidget {
    Q_OBJECT
public:
    using Look = RunTrendLook;
    CommonWorkflowRunTrendChart(QString title, QString subtitle, QList<QVariantMap> rows, QList<RunTrendSeries> series,
        double chartHeight, QWidget* parent = nullptr, Look look = {});

    // The rows by date, oldest first; rows without a readable date first.
    static QList<QVariantMap> sortedRows(QList<QVariantMap> rows);
    // "MMM dd" of the row's date (with its year outside the current one);
    // today's when it has none.
    static QString categoryOf(const QVariantMap& row);
    // The first sorted row whose category is `category` (none: an empty row).
    QVariantMap rowForCategory(const QString& category) const;
    // The card's title for a row: "dd MMM yyyy", else the category.
    static QString tooltipTitle(const QVariantMap& row, const QString& category);

    QStringList categories() const { return m_categories; }
    // Shows the trackball at category `index` (the pointer does the same);
    // an index out of range hides it.
    void showPoint(int index, QPointF at);
    int shownIndex() const { return m_shown; }
    QString shownTitle() const { return m_title; }
    // The values of the shown card, one per series (-1: none).
    QList<qint64> shownValues() const { return m_values; }
    QWidget* chartView() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    class Overlay;
    QList<QVariantMap> m_rows;
    QList<RunTrendSeries> m_series;
    Look m_look;
    QStringList m_categories;
    QWidget* m_view = nullptr;
    QWidget* m_area = nullptr;
    Overlay* m_overlay = nullptr;
    int m_shown = -1;
    QPointF m_at;
    QString m_title;
    QList<qint64> m_values;
};
