#include "pages/task/widget/filter_key.h"

namespace filter_key {

QColor tagColor(const QString& tagName)
{
    static constexpr QRgb kPalette[5] = { 0xFF673AB7, 0xFF4CAF50, 0xFF2196F3, 0xFFFF9800, 0xFF009688 };
    // A stable hash of the name's characters (the same name, the same colour in every run).
    quint32 h = 0;
    for (QChar ch : tagName)
        h = h * 31u + ch.unicode();
    return QColor::fromRgba(kPalette[h % 5u]);
}

} // namespace filter_key
