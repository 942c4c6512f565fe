#pragma once

// The pickers of a compact member form (a team member or a partner): the
// business record, paged and searchable, and the country. `Form` is the
// form's controller, with `selectedBusiness`, `selectBusiness`,
// `selectedCountry` and `countryTextController`.

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/business_picker.h"

#include <QCoroTask>
#include <QPointer>

namespace member_pickers {

// A form field held as a member or through a pointer.
inline TextEditingController& textOf(TextEditingController* c)
{
    return *c;
}
inline TextEditingController& textOf(TextEditingController& c)
{
    return c;
}

template <class Form> QCoro::Task<> pickBusiness(QPointer<Form> form, QPointer<BusinessController> b, QString title)
{
    if (!form)
        co_return;
    business_picker::Setup setup;
    setup.title = std::move(title);
    setup.heldFirstPage = true;
    if (const auto& held = form->selectedBusiness.peek())
        setup.initialSelectedIds = { held->id };
    setup.onConfirmItems = [form](QList<Business> chosen) -> QCoro::Task<PickerOutcome> {
        if (form && !chosen.isEmpty())
            form->selectBusiness(chosen.first());
        co_return std::nullopt;
    };
    // Made before it is awaited, as the picker's own task is (see business_picker.cpp).
    QCoro::Task<> shown = business_picker::show(b, std::move(setup));
    co_await std::move(shown);
}

// Tells on `screen` while the names load or when there are none.
template <class Form>
QCoro::Task<> pickCountry(QPointer<QWidget> screen, QPointer<Form> form, QPointer<CountryController> countries)
{
    if (!countries || !form)
        co_return;
    if (countries->isLoading.peek()) {
        if (screen)
            SnackBar::show(screen, QStringLiteral("Loading countries..."));
        co_return;
    }
    if (countries->countries.peek().isEmpty()) {
        if (screen)
            SnackBar::show(screen, QStringLiteral("No countries available"));
        co_return;
    }
    const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
        [](const QString& n) { return n; }, countries->countries.peek(), QStringLiteral("Country"));
    if (!form || !chosen)
        co_return;
    form->selectedCountry = std::optional<QString>(*chosen);
    textOf(form->countryTextController).setText(*chosen);
}

} // namespace member_pickers
