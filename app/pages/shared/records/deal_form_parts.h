#pragma once

// What the deal forms (the add-deal pages, the deal's edit
// sheet) build alike: their text fields, their selects and the "Closed Date"
// field. Their
// plain texts are `dt::sheetLabel`s.

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "core/app_form.h"

#include <QString>

class DealsController;
class DrawerDateField;
class DrawerTextField;
class TextEditingController;

namespace deal_form_parts {

// `t`'s text under `hint`, named `name`, checked by `rule` when `form`
// validates.
DrawerTextField* textField(AppForm* form, TextEditingController* t, const QString& hint, const QString& name,
    Validator rule = {}, TextInputType type = TextInputType::text);

// A select over texts under `hint` (searched under "Search"), named `name`;
// the form sets its items, its value and what a pick does.
SearchableDropdownField<QString>* selectField(const QString& name, const QString& hint);

// The closed date of the deal form, picked within five years either side
// of today, following the form's closed-date text.
DrawerDateField* closedDateField(DealsController* c, const QString& hint = QStringLiteral("Select Date"));

} // namespace deal_form_parts
