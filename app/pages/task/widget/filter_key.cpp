#include "pages/task/widget/filter_key.h"
#include "utils/design_tokens.h"

namespace filter_key {

QColor tagColor(const QString& tagName)
{
    static constexpr tokens::Colour kPalette[5] = { tokens::kMaterialDeepPurple, tokens::kMaterialGreen,
        tokens::kBrandBlue, tokens::kMaterialOrange, tokens::kMaterialTeal };
    // A stable hash of the name's characters (the same name, the same colour in every run).
    quint32 h = 0;
    for (QChar ch : tagName)
        h = h * 31u + ch.unicode();
    return QColor::fromRgba(kPalette[h % 5u]);
}

} // namespace filter_key
