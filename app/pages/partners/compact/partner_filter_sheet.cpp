/*
 * Edits the partner filters in a bottom sheet without keeping any of their values itself. Text
 * fields work on the controller's own text controllers, and the country picker writes its names
 * there; both raise hasFilterChanges. The controller's notifiers then run sync(), which enables
 * the buttons and refreshes the country field. The filters take effect only through the apply
 * button, which is wired to applyPartnerFilters().
 */
#include "pages/partners/compact/partner_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/country_controller.h"
#include "controller/partners_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/member_filter_sheet_parts.h"
#include "pages/shared/members/member_filter_apply.h"
#include "common_widgets/profile/profile_widgets.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

struct PartnerFilterSheet::Private {
    PartnerFilterSheet* q = nullptr;
    QPointer<PartnersController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    CustomPickerField* countries = nullptr;
    core::Lifetime lifetime { q };

    // Needs the two buttons and the country field to exist, as it uses them without null tests.
    void sync()
    {
        if (!c)
            return;
        // Both buttons work when filters are applied or something was edited. On an untouched
        // sheet this is false || false and both are disabled; one edit makes it false || true.
        // With filters applied earlier they are enabled from the start.
        const bool live = c->isFilterApplied.peek() || c->hasFilterChanges.peek();
        clear->setEnabled(live);
        apply->setEnabled(live);
        apply->setText(c->isApplyingFilters.peek() ? QStringLiteral("…") : QStringLiteral("Apply"));
        const QString chosen = c->selectedFilterCountries.peek();
        // No chosen country is passed on as no value rather than as an empty text.
        countries->setValue(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
    }

    QWidget* textField(QVBoxLayout* v, const QString& label, TextEditingController* controller, const QString& hint,
        TextInputType type, const QString& name)
    {
        QPointer<PartnersController> guard(c);
        // The typed text is already in the controller's text controller, so the callback only has
        // to raise the flag that enables the buttons.
        return member_filter::addTextField(v, label, controller, hint, type, name, [guard] {
            if (guard)
                guard->hasFilterChanges = true;
        });
    }

    // Opens the country picker with the names chosen so far, so that a second visit continues from
    // them.
    QCoro::Task<> pickCountries()
    {
        QPointer<PartnersController> guard(c);
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and these callbacks hold guards.
        QCoro::Task<> shown = member_filter::pickCountries(
            c->selectedFilterCountries.peek(), &member_filter::countryPage, [guard](QString names) {
                if (guard) {
                    // The names are stored before the flag is raised, so a sync() set off by the
                    // flag already sees them. Nothing is filtered yet; that waits for the apply
                    // button.
                    guard->selectedFilterCountries = names;
                    guard->hasFilterChanges = true;
                }
            });
        co_await std::move(shown);
    }
};

PartnerFilterSheet::PartnerFilterSheet(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("partnerFilterSheet"));
    d->c = core::findOrPut<PartnersController>();
    // A plain pointer for use within this constructor; the click handler below goes through d->c
    // instead, which turns null if the controller is deleted.
    PartnersController* c = d->c;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    const member_filter::Header header = member_filter::addHeader(v, QStringLiteral("Filter Partners"));
    d->clear = header.clear;
    d->apply = header.apply;
    QVBoxLayout* fv = member_filter::addFieldColumn(v);
    d->textField(fv, QStringLiteral("Name"), &c->nameFilterController, QStringLiteral("Enter name"),
        TextInputType::text, QStringLiteral("filterName"));
    d->textField(fv, QStringLiteral("Business Name"), &c->businessNameFilterController,
        QStringLiteral("Enter business name"), TextInputType::text, QStringLiteral("filterBusinessName"));
    d->textField(fv, QStringLiteral("Email"), &c->emailFilterController, QStringLiteral("Enter email"),
        TextInputType::emailAddress, QStringLiteral("filterEmail"));
    d->textField(fv, QStringLiteral("Status Count"), &c->statusCountFilterController,
        QStringLiteral("Enter status count"), TextInputType::number, QStringLiteral("filterStatusCount"));
    d->textField(fv, QStringLiteral("Type"), &c->typeFilterController, QStringLiteral("Enter type"),
        TextInputType::text, QStringLiteral("filterType"));
    d->countries = member_filter::addPickerField(fv, QStringLiteral("Country"), QStringLiteral("Select Country"),
        QStringLiteral("filterCountry"), [this] { d->lifetime.start(d->pickCountries()); });
    fv->addStretch(1);

    // Clearing leaves the sheet open: there is no close call here, and the controls follow through
    // the notifiers.
    connect(d->clear, &QPushButton::clicked, this, [this] {
        if (d->c)
            d->c->clearPartnerFilter();
    });
    member_filter::applyThenClose(d->apply, this, d->lifetime, c, &PartnersController::applyPartnerFilters);
    // The text fields have no notifier in this list because each edit raises hasFilterChanges,
    // which is in it.
    for (const core::RxNotifier* n : { c->isFilterApplied.notifier(), c->hasFilterChanges.notifier(),
             c->isApplyingFilters.notifier(), c->selectedFilterCountries.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // Shows filters left from an earlier visit, since the subscriptions report only later changes.
    d->sync();
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that type.
PartnerFilterSheet::~PartnerFilterSheet() = default;

// This static function hides QWidget::show(), so calling show() on an existing sheet opens a new
// one instead of making that one visible.
void PartnerFilterSheet::show()
{
    member_filter::open(new PartnerFilterSheet);
}
