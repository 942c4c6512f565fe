#pragma once

// What the deal forms (the add-deal pages, the deal's edit
// sheet) build alike: their plain texts and the "Closed Date" field.

#include "utils/design_tokens.h"

#include <QString>

class DealsController;
class DrawerDateField;
class QLabel;

namespace deal_form_parts {

QLabel* text(const QString& t, int px, int weight, tokens::Colour color = tokens::kTextPrimarySlate);
// The closed date of the deal form, picked within five years either side
// of today, following the form's closed-date text.
DrawerDateField* closedDateField(DealsController* c, const QString& hint = QStringLiteral("Select Date"));

} // namespace deal_form_parts
