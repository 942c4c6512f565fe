/*
 * Lays out a form whose values live in the teams controller, so the widgets here mostly mirror it.
 * Typing or picking writes to the controller and raises filtersDirty; the controller's notifiers
 * then call sync(), which redraws the buttons and the two picker fields. The pickers run as
 * coroutines started on the Private's lifetime, and they test a guarded controller pointer again
 * after waiting. Apply and Clear are handed to the controller, and the sheet keeps no copy of the
 * filters.
 */
#include "pages/teams/compact/team_filter_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/bottom_sheet/unified_picker_bottom_sheet.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/teams_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/member_filter_sheet_parts.h"
#include "pages/shared/members/member_filter_apply.h"
#include "common_widgets/profile/profile_widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// Holds the widgets that sync() repaints and the tasks behind the pickers. The buttons and picker
// fields stay null until the constructor has built them, so sync() must not run before that.
struct TeamFilterSheet::Private {
    TeamFilterSheet* q = nullptr;
    QPointer<TeamsController> c;
    QPushButton* clear = nullptr;
    QPushButton* apply = nullptr;
    CustomPickerField* countries = nullptr;
    CustomPickerField* businesses = nullptr;
    core::Lifetime lifetime { q };

    // Copies the controller's state to the widgets. It reads with peek(), so it is the notifier
    // list in the constructor that makes it run again: a value newly read here needs its notifier
    // added there.
    void sync()
    {
        if (!c)
            return;
        // Filters already in force count as well as unsaved edits, so a sheet reopened with
        // applied filters can be cleared at once.
        const bool live = c->hasAppliedFilters.peek() || c->filtersDirty.peek();
        clear->setEnabled(live);
        // While an apply is running the button is disabled, so a second click can't start another
        // one; Clear stays enabled.
        apply->setEnabled(live && !c->isApplyingFilters.peek());
        apply->setText(c->isApplyingFilters.peek() ? QStringLiteral("…") : QStringLiteral("Apply"));
        const QString chosen = c->filterCountries.peek();
        // An empty string becomes nullopt, which tells the field that it has no value instead of
        // giving it a blank one.
        countries->setValue(chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen));
        const QStringList names = c->selectedFilterBusinesses.peek();
        // Several names share one line: "Acme" and "Birch" show as "Acme, Birch".
        businesses->setValue(names.isEmpty() ? std::nullopt : std::optional<QString>(names.join(QStringLiteral(", "))));
    }

    // Adds a text field bound to one of the controller's text controllers. The callback only marks
    // the filters dirty, since the text itself is already held by that text controller; it
    // captures a guard, not this Private.
    QWidget* textField(QVBoxLayout* v, const QString& label, TextEditingController* controller, const QString& hint,
        TextInputType type, const QString& name)
    {
        QPointer<TeamsController> guard(c);
        return member_filter::addTextField(v, label, controller, hint, type, name, [guard] {
            if (guard)
                guard->filtersDirty = true;
        });
    }

    QCoro::Task<> pickCountries()
    {
        QPointer<TeamsController> guard(c);
        // Made before it is awaited: the compiler destroys a temporary of a co_await expression
        // twice, and these callbacks hold guards.
        QCoro::Task<> shown = member_filter::pickCountries(
            c->filterCountries.peek(),
            [guard](int page, QString search) -> QCoro::Task<QStringList> {
                // The sheet can ask for a page after the controller is gone; it then gets an empty
                // list.
                if (!guard)
                    co_return QStringList();
                co_return co_await guard->fetchCountryOptions(page, std::move(search));
            },
            [guard](QString names) {
                if (guard) {
                    // The names arrive as one string and replace the earlier choice whole. Both
                    // writes notify, so sync() runs for the field and for the buttons.
                    guard->filterCountries = names;
                    guard->filtersDirty = true;
                }
            });
        co_await std::move(shown);
    }

    // Offers the business names with a local search. The names are fetched only when the
    // controller holds none, so a later opening reuses them.
    QCoro::Task<> pickBusinesses()
    {
        QPointer<TeamsController> guard(c);
        if (c->businessNames.peek().isEmpty()) {
            co_await c->fetchAllBusinessNames();
            // The controller may have been destroyed during the fetch. From here on the code goes
            // through guard and local values, not through members of this Private.
            if (!guard)
                co_return;
        }
        MultiSheetOptions<QString> o;
        o.heightFactor = 0.5;
        const QStringList all = guard->businessNames.peek();
        // The search works on its own copy of the names, so it needs neither controller nor sheet.
        // Case is ignored, and empty text matches every name, which brings the full list back.
        o.onSearch = [all](QString text) -> QCoro::Task<std::optional<QList<QString>>> {
            QList<QString> out;
            for (const QString& n : all)
                if (n.contains(text, Qt::CaseInsensitive))
                    out << n;
            co_return std::optional<QList<QString>>(out);
        };
        const auto chosen = co_await CustomBottomSheet::showMulti<QString>([](const QString& n) { return n; }, all,
            guard->selectedFilterBusinesses.peek(), QStringLiteral("Select Business"), std::move(o));
        // No result leaves the earlier selection and the dirty flag alone. An empty list is a
        // result: it clears the selection and marks the filters dirty.
        if (!guard || !chosen)
            co_return;
        guard->selectedFilterBusinesses.assign(*chosen);
        guard->filtersDirty = true;
    }
};

TeamFilterSheet::TeamFilterSheet(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    setObjectName(QStringLiteral("teamFilterSheet"));
    d->c = core::findOrPut<TeamsController>();
    TeamsController* c = d->c;
    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    const member_filter::Header header = member_filter::addHeader(v, QStringLiteral("Filter Teams"));
    d->clear = header.clear;
    d->apply = header.apply;
    QVBoxLayout* fv = member_filter::addFieldColumn(v);
    d->textField(fv, QStringLiteral("Name"), c->filterNameController, QStringLiteral("Enter name"), TextInputType::text,
        QStringLiteral("filterName"));
    d->textField(fv, QStringLiteral("Business Name"), c->filterBusinessNameController, QStringLiteral("Enter Business"),
        TextInputType::emailAddress, QStringLiteral("filterBusinessName"));
    d->textField(fv, QStringLiteral("Email"), c->filterEmailController, QStringLiteral("Enter email"),
        TextInputType::emailAddress, QStringLiteral("filterEmail"));
    // The status count is held in filterPhoneController, so code reading that controller for the
    // teams filter gets this count.
    d->textField(fv, QStringLiteral("Status Count"), c->filterPhoneController, QStringLiteral("Enter status count"),
        TextInputType::phone, QStringLiteral("filterStatusCount"));
    d->countries = member_filter::addPickerField(fv, QStringLiteral("Country"), QStringLiteral("Select Country"),
        QStringLiteral("filterCountry"), [this] { d->lifetime.start(d->pickCountries()); });
    d->businesses = member_filter::addPickerField(fv, QStringLiteral("Business"), QStringLiteral("Select Business"),
        QStringLiteral("filterBusiness"), [this] { d->lifetime.start(d->pickBusinesses()); });
    fv->addStretch(1);

    connect(d->clear, &QPushButton::clicked, this, [this] {
        if (d->c)
            d->c->clearTeamFilter();
    });
    member_filter::applyThenClose(d->apply, this, d->lifetime, c, &TeamsController::applyTeamFilters);
    // These are the five values that sync() reads. The subscriptions are tied to the lifetime in
    // Private, which goes away with the sheet.
    for (const core::RxNotifier* n : { c->hasAppliedFilters.notifier(), c->filtersDirty.notifier(),
             c->isApplyingFilters.notifier(), c->filterCountries.notifier(), c->selectedFilterBusinesses.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // The first fill shows filters kept from an earlier opening. It has to come after the buttons
    // and pickers are made, because sync() uses them without a null check.
    d->sync();
}

// Defined here, where Private is a complete type, as std::unique_ptr needs that to delete it.
TeamFilterSheet::~TeamFilterSheet() = default;

void TeamFilterSheet::show()
{
    member_filter::open(new TeamFilterSheet);
}
