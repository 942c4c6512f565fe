/*
 * Builds the desktop form for a new partner and sends it off. The constructor empties what an
 * earlier visit left in the partners controller, then build() lays out fields that write into that
 * controller, while the password stays in the page. save() drops old server messages, validates,
 * awaits savePartner() and then either closes the page or shows the refusal. The controller may go
 * before the page, and the page before a save has ended, so callbacks and the coroutine hold
 * QPointers and test them before use.
 */
#include "pages/partners/add_partner_screen_desktop.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "controller/partners_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/member_form_page.h"
#include "pages/shared/members/member_form_fields.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The raw pointers here own nothing: objects made with q as their parent go with the page. The
// three controllers live outside the page and are watched through QPointer, which turns null when
// one is deleted.
struct AddPartnerScreenDesktop::Private {
    AddPartnerScreenDesktop* q = nullptr;
    QPointer<PartnersController> ctrl;
    QPointer<CountryController> countries;
    QPointer<BusinessController> business;
    AppForm* form = nullptr;
    TextEditingController* password = nullptr; // the page's own, never the controller's
    DtFormPageHeader header;
    SearchableDropdownFormField<QString>* businessField = nullptr;
    SearchableDropdownFormField<QString>* countryField = nullptr;
    member_form::ServerErrors server; // a refused save's messages under their fields

    DrawerTextField* text(TextEditingController* c, const QString& hint, TextInputType type = TextInputType::text,
        Validator validator = {})
    {
        return member_form::text(form, c, hint, type, std::move(validator));
    }

    static void closePage() { member_form::closePage(); }

    // Binds the shared dropdown to this page's form and server messages. The key ties the field to
    // its entry among those messages, so it has to match the name the save reports.
    SearchableDropdownFormField<QString>* dropdown(const QString& hint, QStringList items, std::optional<QString> value,
        std::function<void(const QString&)> onChanged, const QString& required, const QString& key)
    {
        return member_form::dropdown(
            form, hint, std::move(items), std::move(value), std::move(onChanged), required, &server, key);
    }

    // The password field with its eye: hidden until the eye is pressed.
    QWidget* passwordField()
    {
        return member_form::passwordField(form, password, QStringLiteral("partnerPasswordField"),
            server.text(QStringLiteral("password"), &validatePassword));
    }

    // Ties a check box to a controller flag in both directions. The box takes the flag's present
    // value once, here; later changes travel through the two connections below.
    QCheckBox* check(const QString& label, core::Rx<bool>* flag, const QString& name)
    {
        auto* box = new DtCheckBox(label);
        box->setObjectName(name);
        box->setCursor(Qt::PointingHandCursor);
        box->setChecked(flag->peek());
        QPointer<PartnersController> c = ctrl;
        // The flag is a member of the controller, so it may be written only while the controller
        // lives; the QPointer is tested for that.
        QObject::connect(box, &QCheckBox::toggled, box, [c, flag](bool on) {
            if (c)
                *flag = on;
        });
        // The comparison ends the round trip: a click writes true to the flag, the flag reports
        // true, the box is already checked and nothing more happens. The subscription ends with
        // Private, which is destroyed before QWidget deletes the child boxes, so the captured box
        // is still valid whenever this runs.
        flag->changes(lifetime, [box](bool on) {
            if (box->isChecked() != on)
                box->setChecked(on);
        });
        return box;
    }

    // Needs q, the controllers and the reset values in place, because it reads the flags, the dial
    // code and the country names while it makes the fields. The grid has two columns: paired
    // fields share a row, and the city and the agreements heading span both.
    void build()
    {
        q->setObjectName(QStringLiteral("addPartnerScreenDesktop"));
        form = new AppForm(q);
        password = new TextEditingController(q);
        auto* outer = box::column(q, QMargins(0, 0, 0, 0), 0);
        header = member_form::addHeader(q, outer, QStringLiteral("addPartner"), QStringLiteral("Add Partner"));
        QGridLayout* grid = member_form::addCard(q, outer, true);

        auto* email = text(&ctrl->emailController, QStringLiteral("eg: priya@example.com"), TextInputType::emailAddress,
            server.text(QStringLiteral("email"), &validateEmail));
        email->setObjectName(QStringLiteral("partnerEmailField"));
        grid->addWidget(dtLabeledField(QStringLiteral("Email"), true, email), 1, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Password"), true, passwordField()), 1, 1, Qt::AlignTop);

        // The callbacks below copy this guard instead of capturing Private, so a late selection
        // does nothing once the controller is gone.
        QPointer<PartnersController> pc = ctrl;
        businessField = member_form::businessDropdown(form, business, pc, &server);
        businessField->setObjectName(QStringLiteral("partnerBusinessField"));
        auto* type = dropdown(
            QStringLiteral("Select Business Type"), PartnersController::partnerTypes(), std::nullopt,
            [pc](const QString& t) {
                if (pc)
                    pc->selectedType = std::optional<QString>(t);
            },
            QStringLiteral("Business type is required"), QStringLiteral("type"));
        type->setObjectName(QStringLiteral("partnerTypeField"));
        grid->addWidget(dtLabeledField(QStringLiteral("Business Name"), true, businessField), 2, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Business Type"), true, type), 2, 1, Qt::AlignTop);

        // The text is trimmed before the test, so a name of three spaces is refused just like an
        // empty one.
        auto* person = text(&ctrl->contactPersonController, QStringLiteral("eg: Priya"), TextInputType::name,
            server.text(QStringLiteral("contactPerson"), [](const QString& v) -> std::optional<QString> {
                return v.trimmed().isEmpty() ? std::optional<QString>(QStringLiteral("Contact person is required"))
                                             : std::nullopt;
            }));
        person->setObjectName(QStringLiteral("partnerPersonField"));
        PhoneNumberField::Options po;
        po.controller = &ctrl->phoneController;
        po.dialCode = ctrl->selectedDialCode.peek().value_or(QString());
        po.hintText = QStringLiteral("eg: 9876543210");
        po.form = form;
        // The code is stored without its plus sign: "+91 " becomes "91 " and then "91". The work
        // is done on a copy because the argument is const.
        po.onCountryChanged = [pc](const QString& code) {
            if (pc)
                pc->selectedDialCode = std::optional<QString>(QString(code).remove(u'+').trimmed());
        };
        auto* phone = new PhoneNumberField(std::move(po));
        phone->setObjectName(QStringLiteral("partnerPhoneField"));
        // A dial code remembered from before is shown again; without one the field keeps its own
        // starting state.
        if (const auto code = ctrl->selectedDialCode.peek(); code && !code->isEmpty())
            phone->showDialCode(*code);
        grid->addWidget(dtLabeledField(QStringLiteral("Contact Person"), true, person), 3, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Phone"), false, phone), 3, 1, Qt::AlignTop);

        countryField = dropdown(
            QStringLiteral("eg: India"), countryNames(), shownCountry(),
            [pc](const QString& name) {
                if (pc)
                    pc->selectedCountry = std::optional<QString>(name);
            },
            QString(), QStringLiteral("country"));
        countryField->setObjectName(QStringLiteral("partnerCountryField"));
        auto* state = text(&ctrl->stateController, QStringLiteral("eg: Maharashtra"), TextInputType::text,
            server.text(QStringLiteral("state")));
        state->setObjectName(QStringLiteral("partnerStateField"));
        grid->addWidget(dtLabeledField(QStringLiteral("Country"), false, countryField), 4, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("State"), false, state), 4, 1, Qt::AlignTop);
        auto* city = text(&ctrl->cityController, QStringLiteral("eg: Mumbai"), TextInputType::text,
            server.text(QStringLiteral("city")));
        city->setObjectName(QStringLiteral("partnerCityField"));
        grid->addWidget(dtLabeledField(QStringLiteral("City"), false, city), 5, 0, 1, 2);

        grid->setRowMinimumHeight(6, 8);
        grid->addWidget(dt::label(QStringLiteral("Agreements"), 14, 700, tokens::kTextOnSurface), 7, 0, 1, 2);
        grid->addWidget(check(QStringLiteral("NDA Signed"), &ctrl->ndaSigned, QStringLiteral("ndaSignedCheck")), 8, 0);
        grid->addWidget(check(QStringLiteral("Partnership Agreement"), &ctrl->partnershipAgreement,
                            QStringLiteral("partnershipCheck")),
            8, 1);
    }

    QStringList countryNames() const { return countries ? countries->countryNames.peek() : QStringList(); }
    // The remembered country, when it is one of the names.
    std::optional<QString> shownCountry() const
    {
        const std::optional<QString> chosen = ctrl ? ctrl->selectedCountry.peek() : std::nullopt;
        return chosen && countryNames().contains(*chosen) ? chosen : std::nullopt;
    }

    // Replaces only the items of the country dropdown, for names that arrive after the page was
    // built.
    void refreshChoices()
    {
        if (countryField)
            countryField->field()->setItems(countryNames());
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

AddPartnerScreenDesktop::AddPartnerScreenDesktop(PartnersController* ctrl, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(ctrl);
    d->q = this;
    d->ctrl = ctrl;
    d->countries = core::findOrPut<CountryController>();
    d->business = core::findOrPut<BusinessController>();
    member_form::loadChoices(d->countries);
    // A fresh form; the chosen country and dial code stay.
    for (TextEditingController* field : { &ctrl->emailController, &ctrl->contactPersonController,
             &ctrl->phoneController, &ctrl->stateController, &ctrl->cityController })
        field->clear();
    // Business and type start empty on each visit, matching their dropdowns, and save() relies on
    // this to notice that nothing has been chosen.
    ctrl->selectedBusiness = std::nullopt;
    ctrl->selectedType = std::nullopt;
    ctrl->ndaSigned = false;
    ctrl->partnershipAgreement = false;
    // Comes after the reset, since the check boxes read their flags only once while being built;
    // the other way round they would begin with the last partner's ticks and depend on the change
    // reports.
    d->build();
    if (d->countries)
        core::onChange(d->countries->countryNames.notifier(), d->lifetime, [this] { d->refreshChoices(); });
    ctrl->isCreating.subscribe(d->lifetime, [this](bool creating) { d->header.showSaving(creating); });
}

// The body runs before Private is destroyed and before QWidget deletes its children, so the
// password controller, a child of the page, can still be reached.
AddPartnerScreenDesktop::~AddPartnerScreenDesktop()
{
    // The typed password goes with the page.
    d->password->clear();
}

// Looks at nothing but the text, which lets build() pass it to the form as a plain function.
std::optional<QString> AddPartnerScreenDesktop::validateEmail(const QString& text)
{
    return member_form::emailRule(text);
}

std::optional<QString> AddPartnerScreenDesktop::validatePassword(const QString& text)
{
    return member_form::passwordRule(text);
}

// Creates a partner from the controller's values and the page's password. A call while another
// creation is running returns at once, so a second press sends no second request.
QCoro::Task<> AddPartnerScreenDesktop::save()
{
    QPointer<AddPartnerScreenDesktop> self(this);
    if (!d->ctrl || d->ctrl->isCreating.peek())
        co_return;
    // Messages of an earlier refusal go before validation, so the form is judged without them.
    d->server.clear();
    const bool valid = d->form->validate();
    // The whole form is validated first so that its fields can show their errors; the two choices
    // are then checked in the controller itself, since those are the values that get sent.
    if (!valid || !d->ctrl->selectedBusiness.peek() || !d->ctrl->selectedType.peek())
        co_return;
    QPointer<PartnersController> ctrl = d->ctrl;
    // No id is passed, which makes this a new partner. The page may be deleted during the wait,
    // and d with it, so self has to be tested before any member is touched again.
    const bool ok = co_await ctrl->savePartner(std::nullopt, d->password->text());
    if (!self)
        co_return;
    if (ok) {
        customSnackBar(QStringLiteral("Partner created successfully"), ToastType::success);
        d->password->clear();
        d->closePage();
        co_return;
    }
    // The controller is tested again because it too may have gone during the wait. In that case
    // the error text below is empty and the toast falls back to "Operation failed".
    if (ctrl)
        d->server.show(ctrl->formFieldErrors.peek(), d->form);
    const QString error = ctrl ? ctrl->errorMessage.peek() : QString();
    customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
}

void AddPartnerScreenDesktop::paintEvent(QPaintEvent*)
{
    // Fills the whole widget with the shell colour; the child widgets are painted on top of it.
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}
