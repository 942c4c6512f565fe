#pragma once

// Screen-size scaling. Sizes in the screens are design sizes for a 360 x 724
// design; `w` scales by the width factor, `h` by the height factor, `r` by
// the smaller of the two and `sp` (text) by the width factor alone (text
// never grows wider than the window allows, and a shorter window scrolls
// rather than shrinking it). A window smaller than the
// design shrinks the screens to fit it; a larger one (the desktop) draws them
// at their design sizes, so they follow the column they stand in rather than
// the window. The factors change only when the window's size changes.

#include <QSize>

#include <algorithm>

class ScreenUtil {
public:
    static constexpr double kDesignWidth = 360;
    static constexpr double kDesignHeight = 724;

    // Returns true when the factors changed.
    static bool update(const QSize& windowSize);
    static QSize size() { return s_size; }
    static double scaleWidth() { return s_scaleW; }
    static double scaleHeight() { return s_scaleH; }
    static double scaleText() { return s_scaleText; }
    static int generation() { return s_generation; }

    static double w(double v) { return v * s_scaleW; }
    static double h(double v) { return v * s_scaleH; }
    static double r(double v) { return v * std::min(s_scaleW, s_scaleH); }
    static double sp(double v) { return v * s_scaleText; }

private:
    static inline QSize s_size;
    static inline double s_scaleW = 1;
    static inline double s_scaleH = 1;
    static inline double s_scaleText = 1;
    static inline int s_generation = 0;
};
