/*
 * Builds the two shared parts of the filter rows' look from the design tokens, so a change here
 * reaches every field that uses them.
 */
#include "common_widgets/desktop/filter_field_style.h"

#include "common_widgets/desktop_base/dt_style.h"

#include <QLabel>

QLabel* filterFieldLabel(const QString& text, QWidget* parent)
{
    return dt::label(text, 12, 500, tokens::kTextOnSurface, parent);
}

InputDecoration filterInputDecoration()
{
    InputDecoration d;
    d.isDense = true;
    d.filled = true;
    d.fillColor = Qt::white;
    d.hintStyle = TextStyle { 13, 400, dt::c(tokens::kSecondaryGrey), {} };
    d.contentPadding = QMargins(12, 0, 12, 0);
    d.borderRadius = tokens::kFieldRadius;
    // Plain, enabled and disabled share one grey outline; focus alone changes its colour and
    // width.
    d.border = FieldBorder::side(tokens::kBorderGrey);
    d.enabledBorder = FieldBorder::side(tokens::kBorderGrey);
    d.focusedBorder = FieldBorder::side(tokens::kBrandBlue, 1.4);
    d.disabledBorder = FieldBorder::side(tokens::kBorderGrey);
    return d;
}
