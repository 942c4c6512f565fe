#pragma once

// Two statistic blocks of the dashboards:
// - GrowthCard: a value, large and white, over a small translucent caption
//   (for a coloured band);
// - CommonStatCard: a white card with a title, a value (red when the title
//   is exactly "Failed"), a percentage text in the card's colour and a bar
//   in that colour whose length is the percentage read as a number (after
//   removing "%") over 100, at least 0.05, at most 1. A percentage that is
//   no number ("—") draws no bar and no track: no figure is drawn as one.

#include <QColor>
#include <QWidget>
#include "utils/design_tokens.h"

class QLabel;

class GrowthCard : public QWidget {
    Q_OBJECT
public:
    GrowthCard(const QString& value, const QString& caption, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return m_value; }

private:
    QLabel* m_value;
};

class CommonStatCard : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString value;
        QString percentage;
        QColor color = QColor::fromRgba(tokens::kBrandBlue);
        bool showProgressBar = true;
        bool showPercentage = true;
        double elevation = 0;
        double radius = 12;
        Qt::Alignment verticalAlignment = Qt::AlignTop;
    };
    explicit CommonStatCard(Options options, QWidget* parent = nullptr);

    // The bar's length as a share of the card's width; 0 (no bar) for a
    // percentage that is no number.
    static double barFraction(const QString& percentage);
    QString percentageText() const { return m_o.percentage; }
    QLabel* valueLabel() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options m_o;
    QLabel* m_value;
    QWidget* m_bar = nullptr;
};
