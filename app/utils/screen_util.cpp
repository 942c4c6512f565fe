#include "utils/screen_util.h"

#include <algorithm>

bool ScreenUtil::update(const QSize& windowSize)
{
    if (windowSize.isEmpty() || windowSize == s_size)
        return false;
    s_size = windowSize;
    // A screen laid out for the phone is never drawn larger than its design:
    // on the desktop it stands in a column of about a phone's width whatever
    // the window's size, so growing with the window would only outgrow the
    // column (and the desktop's own pages, which use the same sizes).
    s_scaleW = std::min(1.0, windowSize.width() / kDesignWidth);
    s_scaleH = std::min(1.0, windowSize.height() / kDesignHeight);
    // Text follows the width alone: a window shorter than the design (the
    // desktop's 700 px) scrolls its screens rather than shrinking their words.
    s_scaleText = s_scaleW;
    ++s_generation;
    return true;
}
