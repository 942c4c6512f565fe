#pragma once

// A plain-text label coloured and sized by a style sheet of its own. The
// kit's labels take their look from the palette; a form whose parent
// carries a style sheet overrides the palette, so its texts set their own.

#include "utils/design_tokens.h"

#include <QString>

class QLabel;

namespace dt {

QLabel* sheetLabel(const QString& text, int px, int weight, tokens::Colour color = tokens::kTextPrimarySlate);

} // namespace dt
