/*
 * Shows one compact form for both adding and updating a partner, told apart by whether editingId
 * is set. The pickers and check boxes write into the partners controller, whose notifiers call
 * sync(), and sync() copies the values back into the controls, so the controller stays the single
 * source. The constructor makes the controls, subscribes, syncs once and then lets
 * fillWhenOpened() prepare the values. Pressing save runs onSave() on the page's lifetime,
 * provided the gate says the form is filled.
 */
#include "pages/partners/compact/add_partner_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "controller/partners_controller.h"
#include "controller/list/record_profile_load.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/members/compact_member_form.h"
#include "pages/shared/members/member_form_pickers.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

// Adds the partner's own controls to the parts shared by the compact member forms. The control
// pointers stay null until the constructor has made them.
struct AddPartnerScreen::Private : compact_member_form::Parts<AddPartnerScreen, PartnersController> {
    TextEditingController* password = nullptr; // the form's own
    CustomPickerField* business = nullptr;
    CustomPickerField* type = nullptr;
    CustomPickerField* country = nullptr;
    QCheckBox* nda = nullptr;
    QCheckBox* partnership = nullptr;
    core::Lifetime lifetime { q };

    // Copies the controller's state into the controls. It uses them without null tests, so it must
    // not run before the constructor has made them all.
    void sync()
    {
        if (!c)
            return;
        showSaving();
        showBusiness(business);
        type->setValue(c->selectedType.peek());
        showCountry(country);
        // Setting a box may emit toggled, but the flag then already holds that value and the
        // handler in check() writes nothing, so sync() does not set itself off again.
        nda->setChecked(c->ndaSigned.peek());
        partnership->setChecked(c->partnershipAgreement.peek());
    }

    // The kit's check box, as the other compact forms tick theirs.
    QCheckBox* check(const QString& label, core::Rx<bool>* flag, const QString& name)
    {
        auto* box = new DtCheckBox(label, nullptr, DtCheckBox::Look::Compact);
        box->setObjectName(name);
        box->setCursor(Qt::PointingHandCursor);
        QPointer<PartnersController> guard(c);
        QObject::connect(box, &QCheckBox::toggled, box, [guard, flag](bool on) {
            // Only a real difference is written. A tap that turns false into true sets the flag,
            // whose notifier runs sync(), which finds the box already ticked. A box set by sync()
            // finds the flag equal and stops here.
            if (guard && flag->peek() != on)
                *flag = on;
        });
        return box;
    }

    // Closing the sheet without a choice leaves the type as it was. After the wait only the guard
    // is used, not the page's members; the new type reaches the field through its notifier and
    // sync().
    QCoro::Task<> pickType()
    {
        QPointer<PartnersController> guard(c);
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& n) { return n; }, PartnersController::partnerTypes(), QStringLiteral("Business Type"));
        if (guard && chosen)
            guard->selectedType = std::optional<QString>(*chosen);
    }

    // Serves both modes: without an editingId savePartner() is asked to create, with one to update
    // that record.
    QCoro::Task<> onSave()
    {
        if (!c || !form->validate())
            co_return;
        QPointer<PartnersController> guard(c);
        QPointer<AddPartnerScreen> self(q);
        // Taken before the wait, because editingId belongs to the page and may no longer be
        // readable afterwards.
        const bool update = editingId.has_value();
        const bool ok = co_await c->savePartner(editingId, password->text());
        const QString done
            = update ? QStringLiteral("Partner updated successfully") : QStringLiteral("Partner created successfully");
        // The order of the tests matters. The guard comes first because errorMessage is read
        // through it, the result is told next whether or not the page still exists, and self comes
        // last because the password and the step back concern only an open page.
        if (guard && compact_member_form::tellSave(ok, done, guard->errorMessage.peek()) && self) {
            password->clear();
            core::Navigator::instance().back();
        }
    }
};

AddPartnerScreen::AddPartnerScreen(PartnersController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    // Comes before the fields because it takes the route's arguments, and the lines below already
    // need the layout it returns and the editingId.
    QVBoxLayout* v = d->start(this, controller, arguments, QStringLiteral("addPartner"),
        QStringLiteral("Add New Partner"), QStringLiteral("Update Partner"));
    d->businesses = core::findOrPut<BusinessController>();
    d->password = new TextEditingController(this);
    // Decides the password field's caption, its hint and whether its rule is the one for a new
    // partner.
    const bool adding = !d->editingId;
    d->text(v, QStringLiteral("Email *"), &controller->emailController, QStringLiteral("Enter email"),
        compact_member_form::emailRule(), QStringLiteral("partnerEmailField"), TextInputType::emailAddress);
    // An edit keeps the stored password unless a new one is typed.
    d->text(v, adding ? QStringLiteral("Password *") : QStringLiteral("Password"), d->password,
        adding ? QStringLiteral("Please enter your password") : QStringLiteral("Leave blank to keep it"),
        compact_member_form::passwordRule(adding), QStringLiteral("partnerPasswordField"), TextInputType::text, true);
    // The pickers are made without a value, even in an update; sync() puts the controller's choice
    // into them. Each tap starts a coroutine held by the lifetime.
    d->business = new CustomPickerField(std::nullopt, QStringLiteral("Select Business"), std::nullopt, [this] {
        d->lifetime.start(member_pickers::pickBusiness(d->c, d->businesses, QStringLiteral("Add Business Name")));
    });
    d->business->setObjectName(QStringLiteral("partnerBusinessField"));
    d->business->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Business Name *"), d->business, 14);
    d->type = new CustomPickerField(std::nullopt, QStringLiteral("Select Business Type"), std::nullopt,
        [this] { d->lifetime.start(d->pickType()); });
    d->type->setObjectName(QStringLiteral("partnerTypeField"));
    d->type->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Business Type"), d->type, 14);
    d->text(v, QStringLiteral("Contact Person *"), &controller->contactPersonController,
        QStringLiteral("Enter contact person"), requiredRule(QStringLiteral("Enter contact person")),
        QStringLiteral("partnerContactPersonField"));
    compact_member_form::phone(v, d->form, &controller->phoneController, &controller->selectedDialCode,
        &controller->phoneCountry, QStringLiteral("partnerPhoneField"));
    d->country = new CustomPickerField(std::nullopt, QStringLiteral("Select Country"), std::nullopt, [this] {
        QPointer<AddPartnerScreen> self(this);
        // Syncs once the picker has finished, in addition to the subscription on selectedCountry
        // below. The QPointer covers a page closed while the picker was open.
        d->lifetime.then(member_pickers::pickCountry<PartnersController>(this, d->c, d->countries), [self] {
            if (self)
                self->d->sync();
        });
    });
    d->country->setObjectName(QStringLiteral("partnerCountryField"));
    d->country->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Country"), d->country, 14);
    d->text(v, QStringLiteral("State"), &controller->stateController, QStringLiteral("Enter state"), {},
        QStringLiteral("partnerStateField"));
    d->text(v, QStringLiteral("City"), &controller->cityController, QStringLiteral("Enter city"), {},
        QStringLiteral("partnerCityField"));
    v->addWidget(fieldCaption(QStringLiteral("Agreements")));
    d->nda = d->check(QStringLiteral("NDA Signed"), &controller->ndaSigned, QStringLiteral("ndaSignedCheck"));
    d->partnership = d->check(
        QStringLiteral("Partnership Agreement"), &controller->partnershipAgreement, QStringLiteral("partnershipCheck"));
    v->addWidget(d->nda);
    v->addWidget(d->partnership);
    v->addStretch(1);

    connect(d->save.button, &QPushButton::clicked, this, [this] {
        // An edit whose record is not in the form sends nothing.
        if (d->gate.isFilled())
            d->lifetime.start(d->onSave());
    });
    // These are the values sync() shows. One added there needs its notifier here too, or the
    // control will keep showing the old value.
    for (const core::RxNotifier* n :
        { controller->isCreating.notifier(), controller->isUpdating.notifier(), controller->selectedBusiness.notifier(),
            controller->selectedType.notifier(), controller->selectedCountry.notifier(),
            controller->ndaSigned.notifier(), controller->partnershipAgreement.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->sync();
    // Country names already held by the controller are used again; only an empty list is loaded.
    if (d->countries && d->countries->countries.peek().isEmpty())
        d->lifetime.start(d->countries->loadCountries());

    // Stands last because its callback is sync(), which needs every control. The clearing,
    // fetching and prefilling steps are passed as member pointers, along with the gate that the
    // save button asks.
    compact_member_form::fillWhenOpened(this, d->lifetime, controller, d->editingId,
        &PartnersController::clearPartnerForm, &PartnersController::partnerDetails,
        &PartnersController::fetchPartnerById, &PartnersController::prefillFromPartnerDetail,
        &PartnersController::profileError, &d->gate, [this] { d->sync(); });
}

// The password controller is a child of the page and is deleted by QWidget only after this body,
// so it can still be cleared here.
AddPartnerScreen::~AddPartnerScreen()
{
    // The password never outlives the form that showed it.
    d->password->clear();
}

// Reads the navigator's arguments at the moment of the call, so it has to be called while the
// route being opened is the current one.
AddPartnerScreen* AddPartnerScreen::fromRoute()
{
    return new AddPartnerScreen(core::findOrPut<PartnersController>(), core::Navigator::instance().arguments());
}

bool AddPartnerScreen::isUpdateMode() const
{
    return d->editingId.has_value();
}
