/*
 * Reads the button's state at paint time and keeps none itself; a press outranks hovering, so a
 * held button gets `downAlpha`.
 */
#include "pages/shell/shell_hover.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "utils/design_tokens.h"

#include <QPainter>

void paintShellHoverBox(QPainter& p, const QAbstractButton& button, double hoverAlpha, double downAlpha)
{
    if (!button.underMouse() && !button.isDown())
        return;
    dt::paintBox(p, button.rect(), 8, dt::withAlpha(tokens::kSecondaryGrey, button.isDown() ? downAlpha : hoverAlpha),
        Qt::transparent, 0);
}
