#pragma once

// The pickers of a compact member form (a team member or a partner): the
// business record, paged and searchable, and the country. `Form` is the
// form's controller, with `selectedBusiness`, `selectBusiness`,
// `selectedCountry` and `countryTextController`.

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/snack_bar/snack_bar.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/text_editing_controller.h"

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
    UnifiedPickerOptions<Business> o;
    o.searchHint = QStringLiteral("Search business...");
    if (const auto& held = form->selectedBusiness.peek())
        o.initialSelectedIds = { held->id };
    // Made before it is awaited: the compiler destroys a temporary of a co_await expression
    // twice, and these callbacks hold guards.
    QCoro::Task<> shown = UnifiedPickerBottomSheet::show<Business>(
        [](const Business& r) { return r.businessName.isEmpty() ? QStringLiteral("Unknown") : r.businessName; },
        [b](qint64 page, QString search) -> QCoro::Task<PickerPage<Business>> {
            PickerPage<Business> out;
            if (!b)
                co_return out;
            // The records already held stand for the first page.
            if (page == 1 && search.isEmpty() && !b->businesses.peek().isEmpty()) {
                out.rows = b->businesses.peek();
                co_return out;
            }
            co_return PickerPage<Business>::of(co_await b->fetchBusinessPage(int(page), std::move(search)));
        },
        [](const Business& r) { return r.id; }, false,
        [form, b](QList<qint64> ids) -> QCoro::Task<PickerOutcome> {
            if (form && b && !ids.isEmpty())
                for (const Business& r : b->businesses.peek())
                    if (r.id == ids.first()) {
                        form->selectBusiness(r);
                        break;
                    }
            co_return std::nullopt;
        },
        std::move(title), std::move(o));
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
