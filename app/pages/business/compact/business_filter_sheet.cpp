/*
 * Edits the business filters in place: the text fields work on the controller's own text
 * controllers and the pickers write to its selected values, so the sheet holds no copy of a
 * choice. Data runs one way, from a picker to the controller, then through its change notifiers to
 * sync(), which reads the values back into the pickers and sets the two buttons. Apply and clear
 * hand over to the controller's tasks. Picker tasks run under the sheet's lifetime, and since the
 * controller is held through a QPointer, callbacks test it before writing.
 */
#include "pages/business/compact/business_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/pick_multi.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/member_filter_sheet_parts.h"
#include "pages/shared/members/member_filter_apply.h"
#include "utils/design_tokens.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets here are plain pointers filled by the constructor. sync() uses them unchecked, so it
// may first run only once all of them are set.
struct BusinessFilterSheet::Private {
    BusinessFilterSheet* q = nullptr;
    QPointer<BusinessController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    CustomPickerField* countries = nullptr;
    CustomPickerField* states = nullptr;
    CustomPickerField* cities = nullptr;
    CustomPickerField* status = nullptr;
    core::Lifetime lifetime { q };

    // Turns an empty text into no value, so a picker is told that nothing is chosen instead of
    // being given a blank string.
    static std::optional<QString> shown(const QString& text)
    {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }

    // Reads with peek() and writes only to widgets, never to the controller, so running it from a
    // change notifier cannot set off another change.
    void sync()
    {
        if (!c)
            return;
        // Both buttons follow the same test: with no filter selected there is nothing to apply and
        // nothing to clear.
        const bool live = c->hasAnyFilterSelected();
        clear->setEnabled(live);
        apply->setEnabled(live);
        apply->setText(c->isApplyingFilters.peek() ? QStringLiteral("…") : QStringLiteral("Apply"));
        // The list becomes one line of text: India and Nepal show as "India, Nepal", and an empty
        // list joins to an empty string, which shown() turns into no value.
        countries->setValue(shown(QStringList(c->selectedFilterCountries.peek()).join(QStringLiteral(", "))));
        states->setValue(shown(c->selectedFilterState.peek()));
        cities->setValue(shown(c->selectedFilterCity.peek()));
        status->setValue(shown(c->selectedFilterStatus.peek()));
    }

    // The picker takes and returns the countries as one comma-separated text, so the list is
    // joined on the way in and split again on the way out.
    QCoro::Task<> pickCountries()
    {
        QPointer<BusinessController> guard(c);
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and these callbacks hold guards.
        QCoro::Task<> shownSheet
            = member_filter::pickCountries(QStringList(c->selectedFilterCountries.peek()).join(u','),
                &member_filter::countryPage, [guard](QString names) {
                    // The callback may run after the controller is gone, so it tests its own
                    // guard.
                    if (!guard)
                        return;
                    QList<QString> list;
                    // Blank parts are dropped and the rest trimmed: "India, ,Nepal" gives two
                    // entries. An empty text gives an empty list, which clears the country filter.
                    for (const QString& n : names.split(u','))
                        if (!n.trimmed().isEmpty())
                            list << n.trimmed();
                    guard->selectedFilterCountries.assign(list);
                });
        co_await std::move(shownSheet);
    }

    QCoro::Task<> pickStatus()
    {
        // The guard lives in the coroutine's frame and is tested again after the wait, because the
        // controller can be destroyed while the picker is open.
        QPointer<BusinessController> guard(c);
        const std::optional<QString> picked
            = co_await CustomBottomSheet::showSingle<QString>([](const QString& s) { return s.toUpper(); },
                BusinessController::statusOptions(), QStringLiteral("Select Status"));
        // Nothing is written when the sheet was dismissed without a choice or the same status was
        // picked again.
        if (guard && picked && *picked != guard->selectedFilterStatus.peek())
            guard->selectedFilterStatus = *picked;
    }
};

BusinessFilterSheet::BusinessFilterSheet(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("businessFilterSheet"));
    d->c = core::findOrPut<BusinessController>();
    BusinessController* c = d->c;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    const member_filter::Header header = member_filter::addHeader(v, QStringLiteral("Filter"));
    d->clear = header.clear;
    d->apply = header.apply;
    QVBoxLayout* fv = member_filter::addFieldColumn(v);
    QPointer<BusinessController> guard(c);
    const auto edited = [this] { d->sync(); };
    // The three text fields report typing through this callback, which is why their controllers
    // are missing from the notifier loop below.
    member_filter::addTextField(fv, QStringLiteral("Business Name"), &c->businessNameFilterController,
        QStringLiteral("Your Business Name"), TextInputType::text, QStringLiteral("filterBusinessName"), edited);
    member_filter::addTextField(fv, QStringLiteral("Contact Person"), &c->nameFilterController,
        QStringLiteral("eg.abc"), TextInputType::text, QStringLiteral("filterContactPerson"), edited);
    member_filter::addTextField(fv, QStringLiteral("Email"), &c->emailFilterController,
        QStringLiteral("eg: asha@example.com"), TextInputType::emailAddress, QStringLiteral("filterEmail"), edited);
    d->countries = member_filter::addPickerField(fv, QStringLiteral("Country"), QStringLiteral("Select Country"),
        QStringLiteral("filterCountry"), [this] { d->lifetime.start(d->pickCountries()); });
    // State and city hand the controller's value itself to pickMulti, so there is no result to
    // copy back here.
    d->states = member_filter::addPickerField(
        fv, QStringLiteral("State"), QStringLiteral("Select State"), QStringLiteral("filterState"), [this, guard] {
            if (guard)
                d->lifetime.start(
                    pickMulti(QStringLiteral("State"), BusinessController::stateOptions(), guard->selectedFilterState));
        });
    d->cities = member_filter::addPickerField(
        fv, QStringLiteral("City"), QStringLiteral("Select City"), QStringLiteral("filterCity"), [this, guard] {
            if (guard)
                d->lifetime.start(
                    pickMulti(QStringLiteral("City"), BusinessController::cityOptions(), guard->selectedFilterCity));
        });
    d->status = member_filter::addPickerField(fv, QStringLiteral("Status"), QStringLiteral("Select your Status"),
        QStringLiteral("filterStatus"), [this] { d->lifetime.start(d->pickStatus()); });
    fv->addStretch(1);

    // The reload is started with the controller as its context and is not awaited: the sheet
    // closes at once and does not show the result.
    connect(d->clear, &QPushButton::clicked, this, [this] {
        QPointer<BusinessFilterSheet> self(this);
        if (d->c)
            QCoro::connect(d->c->clearDealFilterAndReload(), d->c.data(), [] {});
        CustomBottomSheet::closeCustom(self);
    });
    member_filter::applyThenClose(d->apply, this, d->lifetime, c, &BusinessController::applyFilter);
    // The applying flag is watched along with the four picked values, since it changes the label
    // of the apply button.
    for (const core::RxNotifier* n : { c->isApplyingFilters.notifier(), c->selectedFilterCountries.notifier(),
             c->selectedFilterState.notifier(), c->selectedFilterCity.notifier(), c->selectedFilterStatus.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // Filters chosen earlier are still in the controller, so a newly opened sheet has to show them
    // before anything changes.
    d->sync();
}

BusinessFilterSheet::~BusinessFilterSheet() = default;

void BusinessFilterSheet::show()
{
    member_filter::open(new BusinessFilterSheet);
}
