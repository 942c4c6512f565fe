/*
 * Makes a label whose colour, size and weight come from its own style sheet.
 */
#include "common_widgets/desktop/dt_sheet_label.h"
#include "utils/shown_text.h"

#include <QLabel>

namespace dt {

QLabel* sheetLabel(const QString& text, int px, int weight, tokens::Colour color)
{
    // Created without a parent, so the caller must place it in a layout or own it.
    auto* l = new QLabel(shown_text::forLabel(text));
    // Keeps markup in the text from being rendered.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:%3;background:transparent;")
                         .arg(tokens::css(color))
                         .arg(px)
                         .arg(weight));
    return l;
}

} // namespace dt
