#pragma once

// What the deal forms (the add-deal pages, the deal's edit
// sheet) build alike: the "Closed Date" field. Their plain texts are
// `dt::sheetLabel`s.

#include <QString>

class DealsController;
class DrawerDateField;

namespace deal_form_parts {

// The closed date of the deal form, picked within five years either side
// of today, following the form's closed-date text.
DrawerDateField* closedDateField(DealsController* c, const QString& hint = QStringLiteral("Select Date"));

} // namespace deal_form_parts
