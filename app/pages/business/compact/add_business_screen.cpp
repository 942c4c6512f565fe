/*
 * Builds the compact form that adds or edits a business, checks its fields and saves it. Most
 * values live in the BusinessController, whose text controllers the fields edit directly; the
 * password alone is held by the form and handed over on saving. The constructor lays out the
 * fields and then queues fill(), which either resets the controller for a new business or loads
 * the record to edit. Save does nothing until that has marked the gate as filled. Changes in the
 * controller return to the pickers through sync(), and the slow steps run as coroutines started
 * through the form's lifetime.
 */
#include "pages/business/compact/add_business_screen.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/profile/profile_widgets.h"
#include "controller/business_controller.h"
#include "controller/country_controller.h"
#include "controller/list/record_profile_load.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/members/compact_member_form.h"
#include "pages/shared/members/member_form_pickers.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

// The controller, form, gate and editingId come from the shared Parts base; only what is special
// to a business is added here. An empty editingId means a new business, a set one the record being
// edited.
struct AddBusinessScreen::Private : compact_member_form::Parts<AddBusinessScreen, BusinessController> {
    TextEditingController* password = nullptr; // the form's own
    CustomPickerField* status = nullptr;
    CustomPickerField* country = nullptr;
    core::Lifetime lifetime { q };

    // Brings the saving state and the two pickers in line with the controller. Text fields need no
    // such step, as they are bound to the controller's own text controllers.
    void sync()
    {
        if (!c)
            return;
        showSaving();
        status->setValue(BusinessController::getStatusLabel(c->formStatus.peek()));
        showCountry(country);
    }

    // The controller may be destroyed while the sheet is open, so it is checked again after the
    // wait. Closing without a choice leaves the status alone. No sync() is needed here, because
    // the constructor listens to formStatus.
    QCoro::Task<> pickStatus()
    {
        QPointer<BusinessController> guard(c);
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& n) { return n; }, BusinessController::statusOptions(), QStringLiteral("Status"));
        if (guard && chosen)
            guard->formStatus = *chosen;
    }

    // Both controllers are checked again after the wait. The dial code is stored without its plus
    // sign, so "+91" becomes "91"; a country with no known code leaves the previous one in place.
    QCoro::Task<> pickCountry()
    {
        QPointer<BusinessController> guard(c);
        QPointer<CountryController> cc(countries);
        co_await member_pickers::pickCountry<BusinessController>(q, guard, cc);
        if (!guard || !cc)
            co_return;
        // The chosen country's dial code goes to the phone field.
        if (const auto& name = guard->selectedCountry.peek())
            if (const std::optional<QString> dial = cc->getDialCodeByCountryName(*name); dial && !dial->isEmpty())
                guard->selectedDialCode = std::optional<QString>(QString(*dial).remove(u'+'));
        sync();
    }

    // Nothing is sent while a field fails its check. The empty or set editingId tells saveBusiness
    // whether to create or update.
    QCoro::Task<> onSave()
    {
        if (!c || !form->validate())
            co_return;
        QPointer<BusinessController> guard(c);
        QPointer<AddBusinessScreen> self(q);
        const bool ok = co_await c->saveBusiness(editingId, password->text());
        // The order of the tests matters: guard comes before errorMessage is read through it, and
        // self is tested before the form is touched. When tellSave returns false the form stays
        // open with its values, ready for another try.
        if (guard && compact_member_form::tellSave(ok, QString(), guard->errorMessage.peek()) && self) {
            password->clear();
            core::Navigator::instance().back();
        }
    }
};

// Like the other checks, returns the message to show, or nullopt when the text passes. Length is
// counted after trimming, so " A " is one character and is refused.
std::optional<QString> AddBusinessScreen::checkContactPerson(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Name is required.");
    if (t.size() < 2)
        return QStringLiteral("Name must be at least 2 characters");
    return std::nullopt;
}

std::optional<QString> AddBusinessScreen::checkEmail(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^[\\w\\-.]+@([\\w\\-]+\\.)+[\\w\\-]{2,4}$"));
    return patterns::checkedText(
        text, rule, QStringLiteral("Email is required"), QStringLiteral("Invalid email address"));
}

// The form passes true for a new business and false for an edit, where a blank password means no
// change. Once something is typed, the minimum of six characters holds in both cases.
std::optional<QString> AddBusinessScreen::checkPassword(const QString& text, bool required)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return required ? std::optional<QString>(QStringLiteral("Password is required")) : std::nullopt;
    if (t.size() < 6)
        return QStringLiteral("Password must be at least 6 characters");
    return std::nullopt;
}

// Serves both State and City. Letters of any script and white space pass, so "São Paulo" is
// accepted and "Sector 7" is refused for its digit.
std::optional<QString> AddBusinessScreen::checkPlace(const QString& text)
{
    static const QRegularExpression letters(QStringLiteral("^[\\p{L}\\s]+$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt; // optional
    if (t.size() < 2)
        return QStringLiteral("Name must be at least 2 characters");
    if (!letters.match(t).hasMatch())
        return QStringLiteral("Only alphabets allowed");
    return std::nullopt;
}

// A dial code is demanded only once a number has been typed. Digits are counted rather than
// characters: "98765 43210" has ten and passes, while "+91 9876543210" has twelve and is refused,
// as the code belongs in its own field.
std::optional<QString> AddBusinessScreen::checkPhone(const QString& text, const std::optional<QString>& dialCode)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt; // optional
    if (!dialCode || dialCode->isEmpty())
        return QStringLiteral("Please select country code");
    qsizetype digits = 0;
    for (const QChar ch : t)
        if (ch.isDigit())
            ++digits;
    if (digits != 10)
        return QStringLiteral("Please enter a valid 10-digit phone number");
    return std::nullopt;
}

std::optional<QString> AddBusinessScreen::checkLink(const QString& text, const QString& kind)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QUrl url(t, QUrl::StrictMode);
    const bool shaped = url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty()
        && url.path().startsWith(u'/');
    if (!shaped)
        return QStringLiteral("Enter a valid %1 URL").arg(kind);
    const QString host = url.host().toLower();
    const auto on = [&host](const char* domain) {
        return host == QLatin1String(domain) || host.endsWith(u'.' + QLatin1String(domain));
    };
    // The kinds are compared by exact spelling and must match those in the constructor's table.
    // "website" matches none of these tests, so any host will do for it.
    if (kind == u"LinkedIn" && !on("linkedin.com"))
        return QStringLiteral("Enter a valid LinkedIn profile URL");
    if (kind == u"Facebook" && !on("facebook.com"))
        return QStringLiteral("Enter a valid Facebook profile URL");
    if (kind == u"X (Twitter)" && !on("x.com") && !on("twitter.com"))
        return QStringLiteral("Enter a valid X (Twitter) profile URL");
    return std::nullopt;
}

// The controller must not be null. The call to start() has to come first, because the lines after
// it use the layout it returns, the editingId and the form.
AddBusinessScreen::AddBusinessScreen(BusinessController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller);
    QVBoxLayout* v = d->start(this, controller, arguments, QStringLiteral("addBusiness"),
        QStringLiteral("Add Business"), QStringLiteral("Update Business"));
    d->password = new TextEditingController(this);
    const bool adding = !d->editingId;
    QPointer<BusinessController> c(controller);
    v->addWidget(profile::label(QStringLiteral("Basic Information"), 15, 700));
    d->text(v, QStringLiteral("Business Name *"), &controller->businessNameController,
        QStringLiteral("Enter business name"), requiredRule(QStringLiteral("Enter business name")),
        QStringLiteral("businessNameField"));
    d->text(v, QStringLiteral("Contact Person *"), &controller->contactPersonController, QStringLiteral("eg: Asha"),
        &checkContactPerson, QStringLiteral("businessPersonField"), TextInputType::name);
    d->text(v, QStringLiteral("Email *"), &controller->emailController, QStringLiteral("eg: asha@example.com"),
        &checkEmail, QStringLiteral("businessEmailField"), TextInputType::emailAddress);
    // The mode is fixed when the form is built and copied into the check, so caption, hint and
    // rule agree.
    d->text(
        v, adding ? QStringLiteral("Password *") : QStringLiteral("Password"), d->password,
        adding ? QStringLiteral("eg: Str0ng#Pass") : QStringLiteral("Leave blank to keep the current one"),
        [adding](const QString& value) { return checkPassword(value, adding); },
        QStringLiteral("businessPasswordField"), TextInputType::text, true);
    d->status = new CustomPickerField(
        std::nullopt, QStringLiteral("Status"), std::nullopt, [this] { d->lifetime.start(d->pickStatus()); });
    d->status->setObjectName(QStringLiteral("businessStatusField"));
    d->status->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Status *"), d->status, 14);
    d->country = new CustomPickerField(
        std::nullopt, QStringLiteral("Eg. India"), std::nullopt, [this] { d->lifetime.start(d->pickCountry()); });
    d->country->setObjectName(QStringLiteral("businessCountryField"));
    d->country->setBorderRadius(8);
    compact_form::addCaptioned(v, QStringLiteral("Country"), d->country, 14);
    d->text(v, QStringLiteral("State"), &controller->stateController, QStringLiteral("Eg. Maharashtra"), &checkPlace,
        QStringLiteral("businessStateField"));
    d->text(v, QStringLiteral("City"), &controller->cityController, QStringLiteral("Eg. Mumbai"), &checkPlace,
        QStringLiteral("businessCityField"));
    CountryCodePickerField::Binding phone;
    phone.compact = true;
    phone.controller = &controller->phoneController;
    phone.countryCode = &controller->selectedDialCode;
    phone.countryName = &controller->phoneCountry;
    phone.hint = QStringLiteral("eg: 9876543210");
    phone.form = d->form;
    // Reads the dial code at the moment of checking, so a code picked after the number was typed
    // counts. The guarded pointer covers a controller that is already gone.
    phone.validator = [c](const QString& text) -> std::optional<QString> {
        return checkPhone(text, c ? c->selectedDialCode.peek() : std::nullopt);
    };
    auto* phoneField = new CountryCodePickerField(std::move(phone));
    phoneField->setObjectName(QStringLiteral("businessPhoneField"));
    compact_form::addCaptioned(v, QStringLiteral("Phone"), phoneField, 14);

    v->addWidget(profile::label(QStringLiteral("Social Media"), 15, 700));
    // One row per link field. The member pointer selects the controller's text, and the kind both
    // chooses the host rule in checkLink and appears in its message.
    const struct {
        const char* caption;
        const char* kind;
        TextEditingController BusinessController::*field;
        const char* hint;
        const char* name;
    } links[] = {
        { "Website", "website", &BusinessController::websiteController, "eg: https://www.example.com/",
            "businessWebsiteField" },
        { "LinkedIn URL", "LinkedIn", &BusinessController::linkedinController,
            "eg: https://www.linkedin.com/company/example", "businessLinkedinField" },
        { "Facebook URL", "Facebook", &BusinessController::facebookController, "eg: https://www.facebook.com/example",
            "businessFacebookField" },
        { "X (Twitter) URL", "X (Twitter)", &BusinessController::twitterController, "eg: https://x.com/example",
            "businessTwitterField" },
    };
    for (const auto& l : links) {
        // Copied into a QString that the check captures by value, since the check is called long
        // after this loop has ended.
        const QString kind = QString::fromLatin1(l.kind);
        d->text(
            v, QString::fromLatin1(l.caption), &(controller->*l.field), QString::fromLatin1(l.hint),
            [kind](const QString& value) { return checkLink(value, kind); }, QString::fromLatin1(l.name),
            TextInputType::url);
    }
    v->addStretch(1);

    connect(d->save.button, &QPushButton::clicked, this, [this] {
        // An edit whose record is not in the form sends nothing.
        if (d->gate.isFilled())
            d->lifetime.start(d->onSave());
    });
    // These are the values that sync() shows. A new value drawn there needs its notifier in this
    // list, or the form will not follow its changes.
    for (const core::RxNotifier* n : { controller->isCreating.notifier(), controller->isUpdating.notifier(),
             controller->formStatus.notifier(), controller->selectedCountry.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->sync();
    // The country list is loaded only when the controller holds none, so reopening the form reuses
    // it. The dial code lookup in pickCountry depends on it as well.
    if (d->countries && d->countries->countries.peek().isEmpty())
        d->lifetime.start(d->countries->loadCountries());

    // Runs from the event loop, after the constructor has returned. With this as the context
    // object, the call is dropped if the form is deleted first.
    QTimer::singleShot(0, this, [this] { fill(); });
}

// A new business never starts with the last one's login or values; an edit
// is filled from its record once loaded, and offers Save only then.
void AddBusinessScreen::fill()
{
    BusinessController* c = d->c;
    if (!c)
        return;
    // A new business needs no loading, so the gate is marked as filled at once.
    if (!d->editingId) {
        c->resetBusinessForm();
        d->sync();
        d->gate.filled();
        return;
    }
    const qint64 want = *d->editingId;
    c->profileBusinessId = std::optional<qint64>(want);
    // Until the record arrives, the gate is not filled and a click on Save sends nothing.
    d->gate.waiting();
    QPointer<AddBusinessScreen> self(this);
    // The form or its controller may be gone when the answer comes, so both are looked up again
    // through the guarded pointer.
    d->lifetime.then(c->fetchBusinessById(want), [self, want] {
        BusinessController* c = self ? self->d->c.data() : nullptr;
        if (!c)
            return;
        // The controller can be shared, so its details may belong to another record: if 7 is
        // wanted and 5 is held, this counts as a failure rather than filling the form with the
        // wrong business. The gate is marked as filled last, once the values are in place.
        if (c->businessDetails.peek() && c->businessDetails.peek()->id == want) {
            c->prefillFromBusiness(*c->businessDetails.peek());
            self->d->sync();
            self->d->gate.filled();
            return;
        }
        // The gate receives the error text and a retry that runs the whole of fill() again.
        self->d->gate.failed(c->profileError.peek(), [self] {
            if (self)
                self->fill();
        });
    });
}

// Qt deletes child objects in the base destructor, after this body, so the password controller
// still exists here.
AddBusinessScreen::~AddBusinessScreen()
{
    // The password never outlives the form that showed it.
    d->password->clear();
}

// The navigator's current arguments decide between adding and editing, so call this while they are
// still those of this page.
AddBusinessScreen* AddBusinessScreen::fromRoute()
{
    return new AddBusinessScreen(core::findOrPut<BusinessController>(), core::Navigator::instance().arguments());
}

// Fixed from construction on; it does not say whether the record has been loaded yet.
bool AddBusinessScreen::isUpdateMode() const
{
    return d->editingId.has_value();
}
