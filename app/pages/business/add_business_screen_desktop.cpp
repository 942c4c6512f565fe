/*
 * Builds the form page that creates a business and saves it through the shared business
 * controller. The constructor resets the controller's form values, then build() ties the inputs to
 * the controller's members; the password alone sits in a text controller that belongs to the page.
 * Two subscriptions keep the page current after that: one refills the country list when names
 * arrive, the other shows the saving state in the header. save() checks the form, awaits the
 * controller, and then either closes the page or shows the error.
 */
#include "pages/business/add_business_screen_desktop.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/desktop/dt_page_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/profile/profile_widgets.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/members/member_form_fields.h"
#include "pages/shared/members/member_form_page.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The page's widgets and the code that builds them. The two controllers are held as QPointers
// because the page does not own them, and either may go before the page does.
struct AddBusinessScreenDesktop::Private {
    AddBusinessScreenDesktop* q = nullptr;
    QPointer<BusinessController> ctrl;
    QPointer<CountryController> countries;
    AppForm* form = nullptr;
    TextEditingController* password = nullptr; // the page's own, never the controller's
    DtFormPageHeader header;
    // Kept because country names may arrive after the form is built; the subscription in the
    // constructor refills this field.
    SearchableDropdownFormField<QString>* countryField = nullptr;

    // Makes a field tied to c and names it, so that it can be found with findChild(). Optional
    // fields such as State and City leave the validator empty and so bring no rule of their own.
    DrawerTextField* text(TextEditingController* c, const QString& hint, const QString& name,
        TextInputType type = TextInputType::text, Validator validator = {})
    {
        DrawerTextField* f = member_form::text(form, c, hint, type, std::move(validator));
        f->setObjectName(name);
        return f;
    }

    // The password field with its eye: hidden until the eye is pressed.
    QWidget* passwordField()
    {
        // Tied to the page's own text controller, which is why save() has to pass the password as
        // a separate argument.
        return member_form::passwordField(
            form, password, QStringLiteral("businessPasswordField"), &member_form::passwordRule);
    }

    // Gives an empty list when the country controller is gone, so the field can be built without
    // any names.
    QStringList countryNames() const { return countries ? countries->countryNames.peek() : QStringList(); }

    // Lays out the form in two columns. It has to run after q and ctrl are set, since it parents
    // widgets to q and takes addresses of the controller's members, and after resetBusinessForm(),
    // since the status dropdown takes its starting value from formStatus here.
    void build()
    {
        q->setObjectName(QStringLiteral("addBusinessScreenDesktop"));
        form = new AppForm(q);
        password = new TextEditingController(q);
        auto* outer = box::column(q, QMargins(0, 0, 0, 0), 0);
        header = member_form::addHeader(q, outer, QStringLiteral("addBusiness"), QStringLiteral("Add Business"));
        QGridLayout* grid = member_form::addCard(q, outer, true);

        auto* name = text(&ctrl->businessNameController, QStringLiteral("eg: Morvant Pvt Ltd"),
            QStringLiteral("businessNameField"), TextInputType::text,
            requiredRule(QStringLiteral("Business name is required")));
        auto* person = text(&ctrl->contactPersonController, QStringLiteral("eg: Priya"),
            QStringLiteral("businessPersonField"), TextInputType::name, [](const QString& v) -> std::optional<QString> {
                // Both checks look at the trimmed text: three spaces count as missing, and " P "
                // is too short because one character is left.
                if (v.trimmed().isEmpty())
                    return QStringLiteral("Contact person is required");
                if (v.trimmed().size() < 2)
                    return QStringLiteral("At least 2 characters");
                return std::nullopt;
            });
        grid->addWidget(dtLabeledField(QStringLiteral("Business Name"), true, name), 1, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Contact Person"), true, person), 1, 1, Qt::AlignTop);
        auto* email = text(&ctrl->emailController, QStringLiteral("eg: priya@example.com"),
            QStringLiteral("businessEmailField"), TextInputType::emailAddress, &member_form::emailRule);
        grid->addWidget(dtLabeledField(QStringLiteral("Email"), true, email), 2, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Password"), true, passwordField()), 2, 1, Qt::AlignTop);

        // The callbacks below capture this guarded pointer, so a value picked after the controller
        // is gone is dropped.
        QPointer<BusinessController> bc = ctrl;
        auto* status = member_form::dropdown(
            form, QStringLiteral("Active"), BusinessController::statusOptions(),
            std::optional<QString>(ctrl->formStatus.peek()),
            [bc](const QString& s) {
                if (bc)
                    bc->formStatus = s;
            },
            QStringLiteral("Status is required"));
        status->setObjectName(QStringLiteral("businessStatusField"));
        grid->addWidget(dtLabeledField(QStringLiteral("Status"), true, status), 3, 0, Qt::AlignTop);

        countryField = member_form::dropdown(
            form, QStringLiteral("eg: India"), countryNames(), std::nullopt,
            [bc](const QString& n) {
                if (!bc)
                    return;
                // Both values are written together, so the chosen country and the country's text
                // agree.
                bc->selectedCountry = std::optional<QString>(n);
                bc->countryTextController.setText(n);
            },
            QString());
        countryField->setObjectName(QStringLiteral("businessCountryField"));
        auto* state
            = text(&ctrl->stateController, QStringLiteral("eg: Maharashtra"), QStringLiteral("businessStateField"));
        grid->addWidget(dtLabeledField(QStringLiteral("Country"), false, countryField), 4, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("State"), false, state), 4, 1, Qt::AlignTop);
        auto* city = text(&ctrl->cityController, QStringLiteral("eg: Mumbai"), QStringLiteral("businessCityField"));
        grid->addWidget(dtLabeledField(QStringLiteral("City"), false, city), 5, 0, Qt::AlignTop);

        PhoneNumberField::Options po;
        po.controller = &ctrl->phoneController;
        po.dialCode = QStringLiteral("+91"); // shown only: no dial code is chosen until one is picked
        po.hintText = QStringLiteral("Phone Number");
        po.form = form;
        po.onCountryChanged = [bc](const QString& code) {
            // The code is stored without its plus sign and outer spaces: "+91" becomes "91".
            // remove() changes the string in place, so it works on a copy of the const argument.
            if (bc)
                bc->selectedDialCode = std::optional<QString>(QString(code).remove(u'+').trimmed());
        };
        auto* phone = new PhoneNumberField(std::move(po));
        phone->setObjectName(QStringLiteral("businessPhoneField"));
        phone->setFixedHeight(44);
        grid->addWidget(dtLabeledField(QStringLiteral("Phone"), false, phone), 6, 0, Qt::AlignTop);

        // Row 7 stays empty and at least 8 pixels high, which sets the social links apart; their
        // heading in row 8 spans both columns.
        grid->setRowMinimumHeight(7, 8);
        grid->addWidget(dt::label(QStringLiteral("Social Media"), 14, 700, tokens::kTextOnSurface), 8, 0, 1, 2);
        grid->addWidget(dtLabeledField(QStringLiteral("Website URL"), false,
                            text(&ctrl->websiteController, QStringLiteral("eg: https://www.morvant.com"),
                                QStringLiteral("businessWebsiteField"), TextInputType::url)),
            9, 0, Qt::AlignTop);
        grid->addWidget(
            dtLabeledField(QStringLiteral("LinkedIn URL"), false,
                text(&ctrl->linkedinController, QStringLiteral("eg: https://www.linkedin.com/company/morvant"),
                    QStringLiteral("businessLinkedinField"), TextInputType::url)),
            9, 1, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("Facebook URL"), false,
                            text(&ctrl->facebookController, QStringLiteral("eg: https://www.facebook.com/morvant"),
                                QStringLiteral("businessFacebookField"), TextInputType::url)),
            10, 0, Qt::AlignTop);
        grid->addWidget(dtLabeledField(QStringLiteral("X (Twitter) URL"), false,
                            text(&ctrl->twitterController, QStringLiteral("eg: https://x.com/morvant"),
                                QStringLiteral("businessTwitterField"), TextInputType::url)),
            10, 1, Qt::AlignTop);
    }

    // Last: its subscriptions go before the members they use.
    core::Lifetime lifetime;
};

// The subscriptions come after build(), because their callbacks use countryField and header, which
// build() sets.
AddBusinessScreenDesktop::AddBusinessScreenDesktop(BusinessController* ctrl, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    // A null argument is allowed: the page then takes the controller from the service locator.
    d->ctrl = ctrl ? ctrl : core::findOrPut<BusinessController>();
    d->countries = core::findOrPut<CountryController>();
    // Asked for before the form is built; names that come later reach the field through the
    // countryNames subscription.
    member_form::loadChoices(d->countries);
    // A new business never starts with what an earlier form left.
    d->ctrl->resetBusinessForm();
    d->build();
    if (d->countries)
        core::onChange(d->countries->countryNames.notifier(), d->lifetime, [this] {
            if (d->countryField)
                d->countryField->field()->setItems(d->countryNames());
        });
    d->ctrl->isCreating.subscribe(d->lifetime, [this](bool creating) { d->header.showSaving(creating); });
}

AddBusinessScreenDesktop::~AddBusinessScreenDesktop()
{
    // The typed password goes with the page.
    d->password->clear();
}

// Takes one save from the check to the message. It ends without a message of its own when the
// controller is gone, a save is already running or a field fails its rule. The test of isCreating
// makes a second press during a running save do nothing, so it cannot create the record twice.
QCoro::Task<> AddBusinessScreenDesktop::save()
{
    // The page can be closed while the save is awaited. After the wait d may be gone with it, so
    // self has to be tested before a member is read.
    QPointer<AddBusinessScreenDesktop> self(this);
    if (!d->ctrl || d->ctrl->isCreating.peek())
        co_return;
    if (!d->form->validate())
        co_return;
    // A guarded copy in the coroutine's own frame, so the code after the wait can still tell
    // whether the controller is there.
    QPointer<BusinessController> ctrl = d->ctrl;
    const bool ok = co_await ctrl->saveBusiness(std::nullopt, d->password->text());
    if (!self)
        co_return;
    if (ok) {
        customSnackBar(QStringLiteral("Business created successfully"), ToastType::success);
        // Cleared before the page closes, so the password is dropped even if the page object lives
        // on for a moment.
        d->password->clear();
        member_form::closePage();
        co_return;
    }
    // If the controller went away during the wait there is no error text to read, and the general
    // message is shown, as it is for an empty one.
    const QString error = ctrl ? ctrl->errorMessage.peek() : QString();
    customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
}

void AddBusinessScreenDesktop::paintEvent(QPaintEvent*)
{
    // Fills the whole widget with the shell's background, on which the header and the card stand.
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}
