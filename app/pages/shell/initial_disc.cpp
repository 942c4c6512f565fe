/*
 * Fixes the brand blue fill and the font, leaving the rest to DtDisc.
 */
#include "pages/shell/initial_disc.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"

InitialDisc::InitialDisc(QString initial, int diameter, double fontSize, int weight, QWidget* parent)
    : DtDisc(dt::c(tokens::kBrandBlue), diameter, std::move(initial), dt::font(fontSize, weight), parent)
{
}
