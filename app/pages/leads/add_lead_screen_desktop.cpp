/*
 * Builds the desktop page that creates a lead, and saves it. The entered values live in
 * LeadsController and not in the widgets: text fields write to its text controllers and pickers
 * set its selections, so save() only validates the form and calls saveLead(). The constructor
 * first clears the controller's form, then finds the sources of countries, companies and contacts,
 * then builds the widgets, and subscribes to changes last, because the handlers use those widgets.
 * The contact area is the one part rebuilt later, whenever the contacts or the selection change.
 */
#include "pages/leads/add_lead_screen_desktop.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "pages/shared/members/member_form_fields.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_contacts.h"
#include "controller/leads_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// lazyPut() comes first so that find() has a registration to resolve even when this page is the
// first to ask for that controller.
template <class T> T* addLeadFind()
{
    core::ServiceLocator::instance().lazyPut<T>();
    return core::find<T>();
}

} // namespace

struct AddLeadScreenDesktop::Private {
    // Set by the constructor before build(), which parents the form, the header and the scroll
    // area to it.
    AddLeadScreenDesktop* q = nullptr;
    QPointer<LeadsController> ctrl;
    QPointer<CountryController> countries;
    QPointer<CompaniesController> companies;
    QPointer<HomeContacts> home;
    // Made at the start of build(), ahead of any call of text(): that method hands this pointer to
    // each field, and a field without it would take no part in validate().
    AppForm* form = nullptr;
    QAbstractButton* save = nullptr;
    QAbstractButton* close = nullptr;
    PhoneNumberField* phone = nullptr;
    QWidget* contactHolder = nullptr;

    // Makes a field bound to a text controller owned by LeadsController and registered with the
    // form. Without a validator the field is optional.
    DrawerTextField* text(TextEditingController* c, const QString& hint, TextInputType type = TextInputType::text,
        Validator validator = {})
    {
        DrawerTextField::Options o;
        o.controller = c;
        o.hint = hint;
        o.keyboardType = type;
        o.validator = std::move(validator);
        o.form = form;
        o.keepErrorRoom = true; // the two columns stay level as errors show and clear
        return new DrawerTextField(std::move(o));
    }

    void closePage()
    {
        // Asks isRegistered() first, so where no DesktopNavController exists closing does nothing.
        if (auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr)
            nav->pop();
    }

    QWidget* companyPicker()
    {
        QStringList names;
        for (const CompanyData& c : companies ? companies->all.state.rows.peek() : QList<CompanyData>())
            names << c.companyName;
        names = pickerNames(names);
        // The loading hint shows only while there is nothing to offer; names already held stay
        // available during a reload. With no names at all the picker is disabled.
        const bool loading = companies && companies->all.state.isLoading.peek() && names.isEmpty();
        auto* picker = new DrawerPickerField<QString>(ctrl->selectedCompanyName.peek(),
            loading ? QStringLiteral("Loading companies…") : QStringLiteral("eg: Acme Corp"), names, {},
            !names.isEmpty());
        QPointer<CompaniesController> cc = companies;
        QPointer<LeadsController> lc = ctrl;
        // The picker can be captured as a plain pointer because the handler is held by the picker
        // itself; the two controllers can go earlier and are therefore watched by QPointer.
        picker->setOnChanged([cc, lc, picker](const QString& name) {
            if (!lc)
                return;
            lc->selectedCompanyName = name;
            // Stays empty when no held company bears the name, and is then stored all the same, so
            // that the id of an earlier choice never remains beside a new name.
            std::optional<qint64> id;
            // The first held company of that name.
            for (const CompanyData& c : cc ? cc->all.state.rows.peek() : QList<CompanyData>())
                if (c.companyName.trimmed() == name) {
                    id = c.id;
                    break;
                }
            lc->selectedCompanyId = id;
            picker->setValue(name);
        });
        picker->setObjectName(QStringLiteral("companyPicker"));
        return picker;
    }

    // Maps the shown full name to the contact's id. Trimming covers a missing part: "Ann" without
    // a last name gives "Ann", not "Ann ". Of two contacts named "Ann Lee" with ids 4 and 9, in
    // that order, the name leads to 9.
    QMap<QString, qint64> contactIds() const
    {
        QMap<QString, qint64> ids;
        // A later contact of the same name wins.
        for (const ContactData& c : home ? home->all.state.rows.peek() : QList<ContactData>())
            ids.insert(QString(c.name + u' ' + c.lastName).trimmed(), c.id);
        return ids;
    }

    // Throws away the chips and the picker and makes them anew from the controller's selection and
    // the contacts held now. contactHolder itself stays, so its place in the grid does not change.
    void rebuildContacts()
    {
        QLayout* l = contactHolder->layout();
        while (QLayoutItem* item = l->takeAt(0)) {
            // takeAt() hands over the layout item but not its widget, so both need deleting. The
            // widget goes by deleteLater() because a chip's own click handler may be what is
            // running here.
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        const QMap<QString, qint64> ids = contactIds();
        const QStringList chosen = ctrl->selectedContactNames.peek();
        auto* chips = new QWidget;
        auto* ch = box::row(chips, { 0, 0, 0, 0 }, 6);
        for (const QString& name : chosen) {
            auto* chip = new DtSecondaryButton(
                QStringLiteral("close"), name,
                [this, name] {
                    // Read again at the click and not taken from `chosen`, since the selection may
                    // have changed after this chip was made.
                    QStringList names = ctrl->selectedContactNames.peek();
                    names.removeAll(name);
                    ctrl->setSelectedContactsByNames(names, contactIds());
                    rebuildContacts();
                },
                30);
            chip->setObjectName(QStringLiteral("contactChip"));
            ch->addWidget(chip);
        }
        ch->addStretch(1);
        l->addWidget(chips);
        // Chosen contacts are left out of the picker: with Ann Lee and Bob Ray held and Ann Lee
        // chosen, it offers Bob Ray alone. Once all are chosen it is disabled.
        QStringList names = pickerNames(ids.keys());
        for (const QString& c : chosen)
            names.removeAll(c);
        // Tests the ids and not the names left over, so that having chosen every contact is not
        // mistaken for a list still loading.
        const bool loading = home && home->all.state.isLoading.peek() && ids.isEmpty();
        // Starts without a value each time, as the choices made are shown by the chips and the
        // picker only adds to them.
        auto* picker = new DrawerPickerField<QString>(std::nullopt,
            loading ? QStringLiteral("Loading contacts…") : QStringLiteral("eg: John Doe"), names, {},
            !names.isEmpty());
        picker->setOnChanged([this](const QString& name) {
            QStringList names = ctrl->selectedContactNames.peek();
            if (!names.contains(name))
                names << name;
            ctrl->setSelectedContactsByNames(names, contactIds());
            // Queued so that the picker has finished its own callback before it is replaced. With
            // q as the context, the call is dropped if the page goes first.
            QMetaObject::invokeMethod(
                q, [this] { rebuildContacts(); }, Qt::QueuedConnection);
        });
        picker->setObjectName(QStringLiteral("contactPicker"));
        l->addWidget(picker);
    }

    // Runs once, after q, ctrl and the three data sources are set. ctrl is used unchecked; the
    // data sources may be null, which leaves their pickers empty and disabled.
    void build()
    {
        q->setObjectName(QStringLiteral("addLeadScreenDesktop"));
        form = new AppForm(q);
        auto* outer = box::column(q, { 24, 16, 24, 20 }, 12);
        auto* header = new QHBoxLayout;
        header->addWidget(dt::label(QStringLiteral("Create New Lead"), 20, 700, tokens::kTextOnSurface, q));
        header->addStretch(1);
        auto* closeBtn = new DtSecondaryButton(
            QString(), QStringLiteral("Close"), [this] { closePage(); }, 38, q);
        close = closeBtn;
        header->addWidget(closeBtn);
        auto* saveBtn = new DtPrimaryButton(
            QString(), QStringLiteral("Save"), [this] { q->save(); }, 38, q);
        saveBtn->setObjectName(QStringLiteral("saveLeadButton"));
        save = saveBtn;
        header->addWidget(saveBtn);
        outer->addLayout(header);

        auto* area = clearScroll(q, QString(), ScrollSideways::AsNeeded);
        auto* card = new DtPageCard;
        area->setWidget(card);
        outer->addWidget(area, 1);
        auto* grid = new QGridLayout(card);
        grid->setContentsMargins(24, 20, 24, 24);
        grid->setHorizontalSpacing(20);
        grid->setVerticalSpacing(14);
        // The next free grid row, shared by both helpers below. The first section title takes row
        // 0 across both columns and leaves 1; the pair after it fills row 1 and leaves 2.
        int row = 0;
        const auto section = [&](const QString& title) {
            grid->addWidget(dt::label(title, 15, 700, tokens::kTextOnSurface), row++, 0, 1, 2);
        };
        const auto pair = [&](QWidget* a, QWidget* b) {
            grid->addWidget(a, row, 0);
            // A null second widget leaves the right half of the row empty, as for the phone
            // number.
            if (b)
                grid->addWidget(b, row, 1);
            ++row;
        };
        section(QStringLiteral("Basic Information"));
        pair(dtLabeledField(QStringLiteral("First Name"), true,
                 text(&ctrl->name, QStringLiteral("eg: John"), TextInputType::name,
                     requiredRule(QStringLiteral("First name is required")))),
            dtLabeledField(QStringLiteral("Last Name"), true,
                text(&ctrl->lastName, QStringLiteral("eg: Doe"), TextInputType::name,
                    requiredRule(QStringLiteral("Last name is required")))));
        pair(dtLabeledField(
                 QStringLiteral("Job Title"), false, text(&ctrl->title, QStringLiteral("eg: Product Manager"))),
            dtLabeledField(QStringLiteral("Company Name"), true,
                text(&ctrl->company, QStringLiteral("eg: Acme Corp"), TextInputType::text,
                    requiredRule(QStringLiteral("Company name is required")))));
        const QStringList countryNames = countries ? countries->countries.peek() : QStringList();
        auto* country = new DrawerPickerField<QString>(
            ctrl->selectedCountry.peek(), QStringLiteral("eg: India"), countryNames, {}, !countryNames.isEmpty());
        QPointer<LeadsController> lc = ctrl;
        country->setOnChanged([lc, country](const QString& name) {
            if (!lc)
                return;
            lc->selectedCountry = name;
            // No field on this page edits this text, so it has to be set here to agree with the
            // selected country.
            lc->country.setText(name);
            country->setValue(name);
        });
        country->setObjectName(QStringLiteral("countryPicker"));
        pair(dtLabeledField(QStringLiteral("Country"), false, country),
            dtLabeledField(QStringLiteral("Email"), true,
                text(&ctrl->email, QStringLiteral("eg: john@example.com"), TextInputType::emailAddress,
                    &AddLeadScreenDesktop::validateEmail)));
        PhoneNumberField::Options po;
        po.controller = &ctrl->corporatePhone;
        po.hintText = QStringLiteral("Phone Number");
        po.form = form;
        po.onCountryChanged = [lc](const QString& code) {
            // The code is kept as bare digits: "+91" becomes "91".
            if (lc)
                lc->dialCode = QString(code).remove(u'+').trimmed();
        };
        phone = new PhoneNumberField(std::move(po));
        phone->setObjectName(QStringLiteral("leadPhoneField"));
        // What the field shows is what is sent, also before a country is picked.
        ctrl->dialCode = phone->dialCode().remove(u'+').trimmed();
        pair(dtLabeledField(QStringLiteral("Phone"), false, phone), nullptr);
        grid->addWidget(dtLabeledField(QStringLiteral("Product Tags"), false,
                            text(&ctrl->productTags, QStringLiteral("Select existing tag or type to create new…"))),
            row++, 0, 1, 2);
        section(QStringLiteral("Social Media"));
        pair(dtLabeledField(QStringLiteral("LinkedIn"), false,
                 text(&ctrl->personLinkedinUrl, QStringLiteral("linkedin.com/in/johndoe"), TextInputType::url)),
            dtLabeledField(QStringLiteral("Facebook"), false,
                text(&ctrl->facebookUrl, QStringLiteral("facebook.com/johndoe"), TextInputType::url)));
        pair(dtLabeledField(QStringLiteral("X (Twitter)"), false,
                 text(&ctrl->twitterUrl, QStringLiteral("x.com/johndoe"), TextInputType::url)),
            dtLabeledField(QStringLiteral("Website"), false,
                text(&ctrl->website, QStringLiteral("https://www.example.com"), TextInputType::url)));
        section(QStringLiteral("Associate Lead With"));
        grid->addWidget(dtLabeledField(QStringLiteral("Company"), false, companyPicker()), row++, 0, 1, 2);
        contactHolder = new QWidget;
        // Gives the holder its layout, which rebuildContacts() fetches and uses without a check.
        box::column(contactHolder, { 0, 0, 0, 0 }, 6);
        rebuildContacts();
        grid->addWidget(dtLabeledField(QStringLiteral("Contact"), false, contactHolder), row++, 0, 1, 2);
        // `row` is now the empty row below the last field; it takes all spare height, so the
        // fields stay together at the top.
        grid->setRowStretch(row, 1);
    }

    // Disables Save while a create or an update runs, so that a second click cannot send the lead
    // twice. A controller that is gone counts as not busy.
    void updateSaving()
    {
        const bool busy = ctrl && (ctrl->isCreating.peek() || ctrl->isUpdating.peek());
        save->setEnabled(!busy);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

AddLeadScreenDesktop::AddLeadScreenDesktop(LeadsController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->ctrl = controller;
    // Has to come before build(), which reads the selected company, country and contacts to set
    // the first state of the pickers. The controller must not be null.
    d->ctrl->clearLeadForm();
    d->countries = addLeadFind<CountryController>();
    member_form::loadChoices(d->countries);
    d->companies = addLeadFind<CompaniesController>();
    // The task is tied to the companies controller and not to this page, and the empty callback
    // shows that its result is read from the controller's state.
    if (d->companies)
        QCoro::connect(d->companies->ensureCompaniesLoaded(), d->companies.data(), [] {});
    d->home = HomeContacts::find();
    // Fetches only when no contact is held and no load is running, which spares a second request.
    // The contacts reach the page through the subscription to the rows below.
    if (d->home && d->home->all.state.rows.peek().isEmpty() && !d->home->all.state.isLoading.peek())
        QCoro::connect(d->home->getContactData(), d->home.data(), [](bool) {});
    d->build();
    // Subscribed after build(), since the handlers use the Save button and the contact holder,
    // which are null until then.
    core::onChange(d->ctrl->isCreating.notifier(), d->lifetime, [this] { d->updateSaving(); });
    core::onChange(d->ctrl->isUpdating.notifier(), d->lifetime, [this] { d->updateSaving(); });
    if (d->home)
        core::onChange(d->home->all.state.rows.notifier(), d->lifetime, [this] { d->rebuildContacts(); });
}

AddLeadScreenDesktop::~AddLeadScreenDesktop() = default;

// Static, so that build() can pass it to the e-mail field as a plain function.
std::optional<QString> AddLeadScreenDesktop::validateEmail(const QString& text)
{
    return member_form::emailRule(text);
}

// Trims the names, drops empty and repeated ones and sorts without regard to case. Repeats are
// compared with case, so " Beta", "acme", "Beta", "" and "Acme" give acme, Acme, Beta: the two
// spellings both stay, and the stable sort keeps them in the order they came.
QStringList AddLeadScreenDesktop::pickerNames(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names) {
        const QString t = n.trimmed();
        if (!t.isEmpty() && !out.contains(t))
            out << t;
    }
    std::stable_sort(
        out.begin(), out.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return out;
}

QAbstractButton* AddLeadScreenDesktop::saveButton() const
{
    return d->save;
}

QAbstractButton* AddLeadScreenDesktop::closeButton() const
{
    return d->close;
}

void AddLeadScreenDesktop::save()
{
    // An invalid form ends here, before any request is made.
    if (!d->ctrl || !d->form->validate())
        return;
    QPointer<AddLeadScreenDesktop> self(this);
    QPointer<LeadsController> c(d->ctrl);
    // With the page as context the callback is not run once the page is destroyed, so leaving
    // during a save shows neither message.
    QCoro::connect(d->ctrl->saveLead(), this, [self, c](bool ok) {
        if (!self)
            return;
        if (ok) {
            customSnackBar(QStringLiteral("Lead created successfully"), ToastType::success);
            // Closes only after success; on failure the page stays open with all that was entered,
            // ready for another try.
            self->d->closePage();
            return;
        }
        // Read when the save has ended, so it is the controller's reason for this failure; the
        // general text stands in when there is none or the controller is gone.
        const QString error = c ? c->errorText.peek() : QString();
        customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    });
}

void AddLeadScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kSurfaceMuted));
}
