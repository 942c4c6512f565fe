#include "utils/screen_util.h"

#include <algorithm>

bool ScreenUtil::update(const QSize& windowSize)
{
    if (windowSize.isEmpty() || windowSize == s_size)
        return false;
    s_size = windowSize;
    s_scaleW = windowSize.width() / kDesignWidth;
    s_scaleH = windowSize.height() / kDesignHeight;
    s_scaleText = std::min(s_scaleW, s_scaleH);
    ++s_generation;
    return true;
}
