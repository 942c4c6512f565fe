#pragma once

// Charts, from the Qt Charts plug-in (utils/lazy_module.h). Every text a
// chart is given (categories, labels, series names) is drawn as written,
// never read as markup: they are names from the server and the user.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <utility>

class QWidget;

class ChartsModule {
public:
    struct BarSet {
        QString name;
        QColor color;
        QList<int> values;
    };
    // Stacked bars on a category axis, without legend, background or
    // margins; the value axis is hidden.
    struct StackedBars {
        QList<BarSet> sets; // from the bottom up
        QList<std::pair<QString, double>> xLabels; // label, at the bar's position
        double xMin = 0;
        double xMax = 1;
        double yMax = 1;
        QFont labelFont;
        QColor labelColor;
        int animationMs = 0; // the bars grow in over this time
    };
    // The pointer entered (true) or left (false) bar `index` of set `set`.
    using HoverListener = std::function<void(int set, int index, bool entered)>;
    using ClickListener = std::function<void(int set, int index)>;

    // An area over categories 0 … n − 1: the top edge is `outline` (already
    // smoothed by the caller; the series draws straight segments), drawn
    // as a line over a vertical gradient from `fillTop` to `fillBottom`.
    // No legend, title or plot border; the value axis is hidden unless
    // `valueAxis` is set (labels, dashed grid lines).
    struct Area {
        QList<QString> categories;
        QList<double> values; // one per category, where a press finds its point
        QList<QPointF> outline;
        QColor lineColor;
        double lineWidth = 2;
        QColor fillTop;
        QColor fillBottom;
        bool valueAxis = false;
        double yMin = 0;
        double yMax = 1;
        double yInterval = 1;
        QColor gridColor;
        QList<qreal> gridDash { 4, 4 }; // dash and gap, in pen widths
        QFont labelFont;
        QColor labelColor;
        // The pointer's moves over the plot are told as presses are, and
        // leaving the plot as index −1.
        bool followPointer = false;
        // Further lines over the same categories and axes, drawn above the
        // area in order (already smoothed by the caller).
        struct Line {
            QList<QPointF> points;
            QColor color;
            double width = 2;
        };
        QList<Line> lines;
        int animationMs = 0; // the series draw in over this time
    };
    // A press on the plot (or, with `followPointer`, the pointer over it):
    // the nearest category and where its point lies, in the chart widget's
    // coordinates; −1 when the pointer left.
    using PointListener = std::function<void(int index, QPointF at)>;

    virtual ~ChartsModule() = default;

    // A transparent, antialiased chart view without a frame.
    virtual QWidget* createStackedBars(
        const StackedBars& chart, HoverListener onHover, ClickListener onClick, QWidget* parent)
        = 0;
    virtual QWidget* createArea(const Area& chart, PointListener onPress, QWidget* parent) = 0;

    // ---- Lines, grouped columns and points over categories 0 … n − 1.
    // No legend, title or plot border; the category labels are drawn under
    // the plot unless `categoryAxis` is off, the value axis only with
    // `valueAxis` (labels, dashed grid lines). A press on the plot tells the
    // nearest category and where the first series' value of it lies; the
    // caller paints any tooltip or trackball over the chart. Where a caller
    // leaves categories unlabelled (it spaced the labels), and always under
    // grouped columns, the labels are drawn whole, never cut to "...":
    // grouped columns fill the chart's width and slant their labels where a
    // category is narrower than its label.
    struct Series {
        QString name;
        QColor color;
        QList<double> values; // one per category
    };
    struct CategoryChart {
        QList<QString> categories;
        QList<Series> series;
        bool categoryAxis = true;
        bool valueAxis = false;
        double yMin = 0;
        double yMax = 1;
        QColor gridColor;
        QFont labelFont;
        QColor labelColor;
        double lineWidth = 2; // lines
        double markerSize = 9; // points, and the dots on lines
        double columnWidth = 0.7; // the share of a category the group of columns takes
    };
    virtual QWidget* createLines(const CategoryChart& chart, PointListener onPress, QWidget* parent) = 0;
    virtual QWidget* createGroupedColumns(const CategoryChart& chart, PointListener onPress, QWidget* parent) = 0;
    virtual QWidget* createPoints(const CategoryChart& chart, PointListener onPress, QWidget* parent) = 0;

    // ---- Horizontal bars, one per category, listed from the top down, each
    // in its own colour and labelled with its value just past its end. No
    // legend or title; the category axis (left) has no grid lines, the
    // value axis (bottom) light ones. A press on a bar tells its index and
    // the point at its value end, in the chart widget's coordinates.
    struct HorizontalBar {
        QString label;
        double value = 0;
        QColor color;
    };
    struct HorizontalBars {
        QList<HorizontalBar> bars; // from the top down
        double barWidth = 0.7; // the share of its slot a bar takes
        QColor gridColor;
        QFont labelFont; // the axes' labels
        QColor labelColor;
        QFont valueFont; // the values at the bars' ends
        QColor valueColor;
        int animationMs = 0; // the bars grow in over this time
    };
    virtual QWidget* createHorizontalBars(const HorizontalBars& chart, PointListener onPress, QWidget* parent) = 0;
};

#define KESTRUM_CHARTS_MODULE_IID "org.kestrum.ChartsModule/5"
Q_DECLARE_INTERFACE(ChartsModule, KESTRUM_CHARTS_MODULE_IID)
