/*
 * Fills in the options of the deal forms' text, select and date fields and names each widget. The
 * fields are made without a parent, so the caller has to place them in a layout or under a widget.
 * The closed date is tied to its controller both ways: a pick writes the controller's text, and a
 * change of that text updates the field.
 */
#include "pages/shared/records/deal_form_parts.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "controller/deals_controller.h"
#include "utils/app_clock.h"

#include <QDate>

namespace deal_form_parts {

DrawerTextField* textField(AppForm* form, TextEditingController* t, const QString& hint, const QString& name,
    Validator rule, TextInputType type)
{
    DrawerTextField::Options o;
    o.controller = t;
    o.hint = hint;
    o.validator = std::move(rule);
    o.keyboardType = type;
    o.form = form;
    auto* f = new DrawerTextField(std::move(o));
    f->setObjectName(name);
    return f;
}

SearchableDropdownField<QString>* selectField(const QString& name, const QString& hint)
{
    SearchableDropdownField<QString>::Options o;
    o.hintText = hint;
    o.searchHint = QStringLiteral("Search");
    auto* f = new SearchableDropdownField<QString>(std::move(o));
    f->setObjectName(name);
    f->setFixedHeight(44);
    return f;
}

DrawerDateField* closedDateField(DealsController* c, const QString& hint)
{
    DrawerDateField::Options d;
    d.hint = hint;
    d.valueText = c->closedDateController.text();
    d.initialDate = app_clock::today();
    // Counted in calendar years: on any day of 2025 the range runs from 1 January 2020 to 1
    // January 2030.
    d.firstDate = QDate(app_clock::today().year() - 5, 1, 1);
    d.lastDate = QDate(app_clock::today().year() + 5, 1, 1);
    d.onPicked = [c](const QDate& day) { c->closedDateController.setText(day.toString(QStringLiteral("dd-MM-yyyy"))); };
    auto* date = new DrawerDateField(std::move(d));
    date->setObjectName(QStringLiteral("closedDate"));
    // With `date` as the context, the connection ends with the field, so a controller that
    // outlives it does not call into a deleted widget.
    QObject::connect(&c->closedDateController, &TextEditingController::textChanged, date,
        [date](const QString& t) { date->setValueText(t); });
    return date;
}

} // namespace deal_form_parts
