#pragma once

// Charts, from the Qt Charts plug-in (utils/lazy_module.h).

#include <QColor>
#include <QFont>
#include <QList>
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

    virtual ~ChartsModule() = default;

    // A transparent, antialiased chart view without a frame.
    virtual QWidget* createStackedBars(
        const StackedBars& chart, HoverListener onHover, ClickListener onClick, QWidget* parent)
        = 0;
};

#define KESTRUM_CHARTS_MODULE_IID "org.kestrum.ChartsModule/1"
Q_DECLARE_INTERFACE(ChartsModule, KESTRUM_CHARTS_MODULE_IID)
