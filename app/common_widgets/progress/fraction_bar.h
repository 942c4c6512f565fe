#pragma once

// A thin rounded bar `height` px high: the track, and over it from the left
// the share `fraction` (0 to 1) filled brand blue (or `fill`); none filled
// at 0 or less.

#include "utils/design_tokens.h"

#include <QWidget>

class FractionBar : public QWidget {
public:
    FractionBar(double fraction, int height, tokens::Colour track, QWidget* parent = nullptr);
    FractionBar(double fraction, int height, tokens::Colour track, tokens::Colour fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    tokens::Colour m_track;
    tokens::Colour m_fill = tokens::kBrandBlue;
};
