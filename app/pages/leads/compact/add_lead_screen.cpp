/*
 * Builds the compact lead form over the text controllers and observable values of LeadsController,
 * which hold the input, while the widgets show it. The constructor builds the fields, subscribes
 * sync() to the controller's values and starts loadLeadForm, whose end runs sync() again. The
 * pickers are coroutines that leave their choice in the controller, from where sync() brings it
 * back to the screen. Saving validates, awaits saveLead and leaves the page only on success.
 * Sheets, loads and saves can outlast the page, so code that resumes after a wait tests guarded
 * pointers first.
 */
#include "pages/leads/compact/add_lead_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "controller/home_contacts.h"
#include "controller/leads_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/records/no_contacts_notice.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "pages/shared/records/option_pick.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Accepts integer variants only. A missing id, a text such as "12" or a floating-point value gives
// nothing, and the page then creates a lead instead of editing one.
std::optional<qint64> addLeadIdOf(const QVariant& arguments)
{
    const QVariant id = arguments.toMap().value(QStringLiteral("id"));
    const int type = id.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong)
        return id.toLongLong();
    return std::nullopt;
}

std::optional<QString> addLeadEmailRule(const QString& value)
{
    return patterns::oneAddressEmailMessage(value);
}

QMap<QString, qint64> addLeadContactIds()
{
    // Keyed by the trimmed full name. QMap keeps its keys sorted and single, so ids.keys() is
    // already the ordered list for the picker. Without a HomeContacts the map is empty, which
    // pickContacts() answers with a notice.
    QMap<QString, qint64> ids;
    // A later contact of the same name wins.
    if (auto* home = HomeContacts::find())
        for (const ContactData& c : home->all.state.rows.peek())
            ids.insert(QString(c.name + u' ' + c.lastName).trimmed(), c.id);
    return ids;
}

} // namespace

struct AddLeadScreen::Private {
    AddLeadScreen* q = nullptr;
    // Becomes null when the controller is destroyed, hence the tests before its use in handlers
    // and coroutines.
    QPointer<LeadsController> ctrl;
    // Empty while creating, set while editing; read from the route once and not changed
    // afterwards.
    std::optional<qint64> id;
    bool loaded = true; // the form holds what it should show
    AppForm* form = nullptr;
    compact_form::SaveAction save;
    CustomPickerField* country = nullptr;
    CustomPickerField* company = nullptr;
    CustomPickerField* contacts = nullptr;
    QWidget* chips = nullptr;
    // The constructor's change subscriptions are bound to this object.
    core::Lifetime lifetime;

    AppTextField* text(QVBoxLayout* card, const QString& caption, const char* name, TextEditingController* c,
        QString hint, Validator rule = {}, TextInputType type = TextInputType::text, QString prefix = {})
    {
        return compact_form::addCaptionedText(
            card, caption, name, c, std::move(hint), std::move(rule), type, std::move(prefix), form);
    }

    static QVBoxLayout* cardColumn(QWidget* body)
    {
        auto* v = box::column(body, { 0, 0, 0, 0 }, 6);
        return v;
    }

    QCoro::Task<> pickCountry()
    {
        QPointer<AddLeadScreen> guard(q);
        const QPointer<CountryController> countries(core::find<CountryController>());
        const auto chosen = co_await option_pick::pickCountry(countries, QStringLiteral("Select Country"));
        // The guard is tested first on purpose: ctrl is a member of the page's private part, so it
        // may be read only once the page is known to be alive. A sheet closed without a choice
        // changes nothing.
        if (!guard || !ctrl || !chosen)
            co_return;
        // Both values are written, because sync() shows selectedCountry first and falls back on
        // the text of country. Setting one alone would leave the two telling different countries.
        ctrl->selectedCountry = *chosen;
        ctrl->country.setText(*chosen);
        sync();
    }

    QCoro::Task<> pickCompany()
    {
        if (!ctrl)
            co_return;
        // The list the choice is made from, as the companies tab keeps it.
        core::findOrPut<CompaniesController>();
        // The controller runs the pick and calls this back with the title and the id and name
        // pairs. The sheet shows the name, the id is returned, and a dismissed sheet returns
        // nothing. The lambda captures nothing, so it does not depend on the page staying open.
        const LeadsController::CompanyChooser choose
            = [](QString title, QList<QPair<qint64, QString>> companies) -> QCoro::Task<std::optional<qint64>> {
            const auto chosen = co_await CustomBottomSheet::showSingle<QPair<qint64, QString>>(
                [](const QPair<qint64, QString>& c) { return c.second; }, companies, title);
            co_return chosen ? std::optional<qint64>(chosen->first) : std::nullopt;
        };
        co_await ctrl->pickCompany(choose);
    }

    QCoro::Task<> pickContacts()
    {
        // The flag in the controller keeps a second contact sheet from opening over the first.
        // Each way out of this method has to clear it while the controller lives, or the picker
        // would stay blocked.
        if (!ctrl || ctrl->isPickingContacts.peek())
            co_return;
        QPointer<AddLeadScreen> guard(q);
        // Within this method form is the controller and hides the AppForm member of that name. As
        // a local guarded pointer it can be used after the page is gone, which ctrl cannot.
        QPointer<LeadsController> form(ctrl);
        form->isPickingContacts = true;
        const QMap<QString, qint64> ids = addLeadContactIds();
        const QStringList names = ids.keys();
        if (names.isEmpty()) {
            sayNoContactsToPick();
            form->isPickingContacts = false;
            co_return;
        }
        const auto chosen = co_await CustomBottomSheet::showMulti<QString>([](const QString& s) { return s; }, names,
            form->selectedContactNames.peek(), QStringLiteral("Select Contacts"));
        if (!form)
            co_return;
        // Cleared before the page is tested, since the controller can outlive the page, and a flag
        // left set would block the contact picker of the next one.
        form->isPickingContacts = false;
        // Uses the ids gathered before the sheet opened, so the chosen names are matched against
        // the very list that was offered, even if the contacts changed meanwhile.
        if (guard && chosen)
            form->setSelectedContactsByNames(*chosen, ids);
    }

    void removeContact(const QString& name)
    {
        if (!ctrl)
            return;
        QStringList names = ctrl->selectedContactNames.peek();
        names.removeAll(name);
        // Names and ids are two lists that have to stay in step. Removing the last name empties
        // both directly; otherwise the ids are worked out again from the remaining names. Taking
        // "Ann Lee" from "Ann Lee" and "Bo Ray" looks up "Bo Ray" alone.
        if (names.isEmpty()) {
            ctrl->selectedContactNames = QStringList();
            ctrl->selectedContactIds = QList<qint64>();
            return;
        }
        ctrl->setSelectedContactsByNames(names, addLeadContactIds());
    }

    void rebuildChips()
    {
        QLayout* l = chips->layout();
        while (QLayoutItem* item = l->takeAt(0)) {
            // A layout item does not own its widget, so both are disposed of separately. The
            // widget goes by deleteLater because this can run inside a chip's own click:
            // removeContact() changes the names, the change runs sync(), and sync() rebuilds the
            // chips. Deleting at once would destroy the button while it is still emitting.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        const QStringList names = ctrl ? ctrl->selectedContactNames.peek() : QStringList();
        for (const QString& name : names) {
            auto* chip = new QPushButton(name + QStringLiteral("  ✕"));
            chip->setObjectName(QStringLiteral("contactChip"));
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                               "border-radius:14px;padding:4px 10px;font-size:13px;}")
                                    .arg(tokens::css(tokens::kIconTileBlue), tokens::css(tokens::kTextOnSurface)));
            // The name is captured by value, because the list it comes from ends with this method.
            QObject::connect(chip, &QPushButton::clicked, q, [this, name] { removeContact(name); });
            l->addWidget(chip);
        }
        chips->setVisible(!names.isEmpty());
    }

    QWidget* buildForm()
    {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("addLeadPage"));
        page->setStyleSheet(
            QStringLiteral("QWidget#addLeadPage{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
        auto* column = box::column(page, { 16, 16, 16, 24 }, 14);

        auto* basicBody = new QWidget;
        QVBoxLayout* basic = cardColumn(basicBody);
        text(basic, QStringLiteral("First Name *"), "firstNameField", &ctrl->name, QStringLiteral("Enter first name"),
            requiredRule(QStringLiteral("Please enter first name")));
        text(basic, QStringLiteral("Last Name *"), "lastNameField", &ctrl->lastName, QStringLiteral("Enter last name"),
            requiredRule(QStringLiteral("Please enter last name")));
        text(basic, QStringLiteral("Email *"), "emailField", &ctrl->email, QStringLiteral("Enter email"),
            addLeadEmailRule, TextInputType::emailAddress);
        CountryCodePickerField::Binding phone;
        phone.compact = true;
        phone.controller = &ctrl->corporatePhone;
        phone.countryCode = &ctrl->dialCode;
        phone.countryName = &ctrl->phoneCountry;
        phone.hint = QStringLiteral("Enter phone");
        phone.form = form;
        QPointer<LeadsController> lc(ctrl);
        // An empty phone passes, as the field is optional. For a filled one a missing dial code is
        // set to 91, even when the number is then refused. Only digits are counted, so "98765
        // 43210" passes with ten, while "+91 98765 43210" has twelve and fails; the dial code
        // belongs in its own field.
        phone.validator = [lc](const QString& value) -> std::optional<QString> {
            if (value.trimmed().isEmpty())
                return std::nullopt;
            if (lc && !lc->dialCode.peek())
                lc->dialCode = std::optional<QString>(QStringLiteral("91"));
            int digits = 0;
            for (QChar c : value)
                if (c.isDigit())
                    ++digits;
            if (digits != 10)
                return QStringLiteral("Enter a valid phone number");
            return std::nullopt;
        };
        auto* phoneField = new CountryCodePickerField(std::move(phone));
        phoneField->setObjectName(QStringLiteral("phoneField"));
        compact_form::addCaptioned(basic, QStringLiteral("Phone"), phoneField, 10);
        text(basic, QStringLiteral("Job Title"), "jobTitleField", &ctrl->title, QStringLiteral("Enter job title"));
        text(basic, QStringLiteral("Company Name *"), "companyNameField", &ctrl->company,
            QStringLiteral("Enter company name"), requiredRule(QStringLiteral("Please enter company name")));
        // Industry is offered only when an existing lead is edited.
        if (id)
            text(basic, QStringLiteral("Industry"), "industryField", &ctrl->industry, QStringLiteral("Enter industry"));
        country = new CustomPickerField(std::nullopt, QStringLiteral("Select Country"), std::nullopt,
            [this] { core::lifetimeOf(q).start(pickCountry()); });
        country->setBorderRadius(8);
        country->setObjectName(QStringLiteral("countryField"));
        compact_form::addCaptioned(basic, QStringLiteral("Country"), country, 10);
        column->addWidget(new SectionCard(QStringLiteral("Basic Information"), basicBody));

        auto* socialBody = new QWidget;
        QVBoxLayout* social = cardColumn(socialBody);
        const QString scheme = QStringLiteral("https://");
        text(social, QStringLiteral("LinkedIn"), "linkedinField", &ctrl->personLinkedinUrl,
            QStringLiteral("Enter LinkedIn URL"), {}, TextInputType::url, scheme);
        text(social, QStringLiteral("Facebook"), "facebookField", &ctrl->facebookUrl,
            QStringLiteral("Enter Facebook URL"), {}, TextInputType::url, scheme);
        text(social, QStringLiteral("Twitter/X"), "twitterField", &ctrl->twitterUrl,
            QStringLiteral("Enter Twitter URL"), {}, TextInputType::url, scheme);
        text(social, QStringLiteral("Website"), "websiteField", &ctrl->website, QStringLiteral("Enter website URL"), {},
            TextInputType::url, scheme);
        column->addWidget(new SectionCard(QStringLiteral("Social Media"), socialBody));

        auto* assocBody = new QWidget;
        QVBoxLayout* assoc = cardColumn(assocBody);
        company = new CustomPickerField(std::nullopt, QStringLiteral("Select Company"), std::nullopt,
            [this] { core::lifetimeOf(q).start(pickCompany()); });
        company->setBorderRadius(8);
        company->setObjectName(QStringLiteral("companyPickerField"));
        compact_form::addCaptioned(assoc, QStringLiteral("Company"), company, 10);
        assoc->addWidget(fieldCaption(QStringLiteral("Contacts")));
        chips = new QWidget;
        chips->setObjectName(QStringLiteral("contactChips"));
        box::row(chips, { 0, 0, 0, 0 }, 6);
        assoc->addWidget(chips);
        contacts = new CustomPickerField(std::nullopt, QString(), std::nullopt, [this] {
            // A tap during a running pick is dropped before a coroutine is even started;
            // pickContacts() tests the flag again for itself.
            if (ctrl && !ctrl->isPickingContacts.peek())
                core::lifetimeOf(q).start(pickContacts());
        });
        contacts->setBorderRadius(8);
        contacts->setObjectName(QStringLiteral("contactsPickerField"));
        assoc->addWidget(contacts);
        column->addWidget(new SectionCard(QStringLiteral("Associate Lead With"), assocBody));
        column->addStretch(1);

        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The page follows the size of the viewport, so the form fills its width, and on a tall
        // window the closing stretch takes the spare height instead of the cards.
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        useThinScrollBars(scroll);
        return scroll;
    }

    void sync()
    {
        if (!ctrl)
            return;
        // Loading the form counts as busy like saving does, so the save action does not look ready
        // while the fields are still being filled.
        save.setBusy(ctrl->isCreating.peek() || ctrl->isUpdating.peek() || ctrl->isFormLoading.peek());
        const auto chosen = ctrl->selectedCountry.peek();
        const QString typed = ctrl->country.text();
        // A chosen country that is not empty wins, then the text held for the country, then no
        // value at all. With an empty choice and the text "India" the field shows India.
        country->setValue(chosen && !chosen->isEmpty() ? chosen
                : typed.isEmpty()                      ? std::nullopt
                                                       : std::optional<QString>(typed));
        company->setValue(ctrl->selectedCompanyName.peek());
        const QString names = ctrl->selectedContactNames.peek().join(QStringLiteral(", "));
        contacts->setValue(names.isEmpty() ? std::nullopt : std::optional<QString>(names));
        rebuildChips();
    }

    QCoro::Task<> onSave()
    {
        // Nothing is sent unless the fields pass their rules. An empty id asks saveLead for a new
        // lead, a set one for a change of that lead.
        if (!ctrl || !form->validate())
            co_return;
        QPointer<AddLeadScreen> guard(q);
        QPointer<LeadsController> c(ctrl);
        const bool ok = co_await c->saveLead(id);
        // If the page was closed during the save, going back now would leave whichever screen is
        // shown instead, so the result is dropped.
        if (!guard || !c)
            co_return;
        if (ok) {
            core::Navigator::instance().back();
            co_return;
        }
        const QString error = c->errorText.peek();
        customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    }
};

// The controller must not be null: the form and the subscriptions below use it untested.
AddLeadScreen::AddLeadScreen(LeadsController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = controller;
    // Set before the screen is built, because title() and buildForm() both choose by it.
    d->id = addLeadIdOf(arguments);
    setObjectName(QStringLiteral("addLeadScreen"));
    // Has to exist before buildForm(), which hands it to the fields so that onSave() can validate
    // them together.
    d->form = new AppForm(this);
    // The countries are fetched only when none are held and no load is running, so opening the
    // page again does not repeat the request.
    if (auto* countries = core::findOrPut<CountryController>();
        countries->countries.peek().isEmpty() && !countries->isLoading.peek())
        core::lifetimeOf(this).start(countries->loadCountries());

    d->save = compact_form::saveAction(QStringLiteral("addLeadSave"));
    compact_form::buildFormScreen(this, title(), d->save, [this] { return d->buildForm(); });

    QObject::connect(
        d->save.button, &QPushButton::clicked, this, [this] { core::lifetimeOf(this).start(d->onSave()); });
    // Subscribed after the build, since sync() writes to the pickers and the chip row that
    // buildForm() creates. The typed texts are not listed here; their fields work on the
    // controllers directly.
    for (const core::RxNotifier* n : { d->ctrl->isCreating.notifier(), d->ctrl->isUpdating.notifier(),
             d->ctrl->isFormLoading.notifier(), d->ctrl->selectedCountry.notifier(),
             d->ctrl->selectedCompanyName.notifier(), d->ctrl->selectedContactNames.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    // Filled (or cleared) once, before the user types; a lead that cannot be
    // read leaves the form empty, and the controller refuses to save it.
    QPointer<AddLeadScreen> self(this);
    QCoro::connect(d->ctrl->loadLeadForm(d->id), this, [self](bool ok) {
        if (!self || !self->d->ctrl)
            return;
        // Runs after a failed load too, so that the pickers show what the controller now holds and
        // not what was there before.
        self->d->sync();
        if (!ok) {
            const QString error = self->d->ctrl->errorText.peek();
            customSnackBar(error.isEmpty() ? QStringLiteral("Failed to load lead details") : error, ToastType::failed);
        }
    });
    // Shows the state of the moment, including the busy save action, without waiting for the load
    // to end.
    d->sync();
}

AddLeadScreen::~AddLeadScreen() = default;

void AddLeadScreen::bindRoute()
{
    // An existing controller is kept, and with it the countries it has already loaded.
    if (!core::isRegistered<CountryController>())
        core::ServiceLocator::instance().lazyPut<CountryController>();
}

AddLeadScreen* AddLeadScreen::fromRoute()
{
    // The controller is shared with the other lead pages when it already exists and is created
    // otherwise.
    return new AddLeadScreen(core::findOrPut<LeadsController>(), core::Navigator::instance().arguments());
}

QString AddLeadScreen::title() const
{
    return d->id ? QStringLiteral("Edit Lead") : QStringLiteral("Add New Lead");
}

bool AddLeadScreen::isEdit() const
{
    return d->id.has_value();
}
