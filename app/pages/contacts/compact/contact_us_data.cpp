/*
 * Shows a contact form whose fields are bound to a controller that the page creates and owns. The
 * controller does the submitting and the reading of a card picture, and the page follows its
 * isSubmitting and isRecognising flags: one sets the save action busy, the other swaps the form
 * for a shimmer. If asked to capture at the start, the first show event queues the picture source
 * sheet, and the chosen source goes to the controller. Construction order matters, since the form
 * needs the controller, and the first sync needs both the save action and the page stack.
 */
#include "pages/contacts/compact/contact_us_data.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "pages/contacts/contact_form_shimmer.h"
#include "pages/shared/image_source_sheet.h"
#include "controller/contact_us_data_controller.h"
#include "core/lifetime.h"
#include "pages/shared/records/compact_form_parts.h"
#include "utils/design_tokens.h"
#include "utils/text_patterns.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoroTask>

namespace {

// The values are used as page indexes of the stacked widget, so their order must match the order
// in which the constructor adds the pages: Form is 0 and Reading is 1.
enum class ContactUsBody { Form, Reading };

} // namespace

// Holds the page's state and builds the form. ctrl must be set before buildForm(), and save and
// body before syncBusy(), because none of them is checked for null.
struct ContactUsData::Private {
    ContactUsData* q = nullptr;
    ContactUsDataController* ctrl = nullptr;
    bool captureOnStart = false;
    // Set once the picture source has been asked for, so showing the page again does not ask
    // again.
    bool started = false;
    QStackedWidget* body = nullptr;
    compact_form::SaveAction save;
    // The listeners on the controller's flags are registered with this. It is destroyed together
    // with this struct, and so before the QWidget base deletes the controller as a child.
    core::Lifetime lifetime;

    // Adds a captioned field that belongs to the shared form key. The form, validation mode and
    // corner radius are set here and override whatever the caller put into the options; the rest
    // is passed through.
    AppTextField* textField(QVBoxLayout* column, const QString& caption, const char* name, AppTextField::Options o)
    {
        o.form = ctrl->formKey;
        o.autovalidateMode = AutovalidateMode::onUserInteraction;
        o.borderRadius = 8;
        auto* f = new AppTextField(std::move(o));
        f->setObjectName(QString::fromLatin1(name));
        compact_form::addCaptioned(column, caption, f, 12);
        return f;
    }

    // Builds the fields in their visual order and returns the scroll area that holds them, without
    // a parent. The text lives in the controller's field controllers, so text it writes there
    // after reading a card belongs to these same fields.
    QWidget* buildForm()
    {
        auto* page = new QWidget;
        auto* column = box::column(page, QMargins(16, 16, 16, 16), 6);
        AppTextField::Options name;
        name.controller = ctrl->fullNameController;
        name.hintText = QStringLiteral("Enter your full name");
        name.validator = compact_form::required("Please enter full name");
        textField(column, QStringLiteral("Full Name"), "fullNameField", std::move(name));
        // This field has no validator, so the address may be left empty, unlike the name, the
        // email and the other information.
        AppTextField::Options url;
        url.controller = ctrl->companyUrlController;
        url.hintText = QStringLiteral("www.harborpine.example");
        url.keyboardType = TextInputType::url;
        textField(column, QStringLiteral("Company URL"), "companyUrlField", std::move(url));
        AppTextField::Options email;
        email.controller = ctrl->emailController;
        email.hintText = QStringLiteral("Enter email");
        email.keyboardType = TextInputType::emailAddress;
        // Returns the message to show, or nullopt for a valid entry. Empty text is tested first so
        // that it gets its own message and not the one about a wrong format.
        email.validator = [](const QString& v) -> std::optional<QString> {
            if (v.isEmpty())
                return QStringLiteral("Please enter email");
            if (!patterns::isValidEmailAddress(v))
                return QStringLiteral("Please enter a valid email");
            return std::nullopt;
        };
        textField(column, QStringLiteral("Email"), "emailField", std::move(email));
        CountryCodePickerField::Binding phone;
        phone.compact = true;
        phone.controller = ctrl->phoneController;
        // The picker receives the addresses of the controller's values, so the controller must
        // live as long as the field does.
        phone.countryCode = &ctrl->dialCode;
        phone.countryName = &ctrl->countryName;
        phone.form = ctrl->formKey;
        auto* phoneField = new CountryCodePickerField(std::move(phone));
        phoneField->setObjectName(QStringLiteral("phoneField"));
        compact_form::addCaptioned(column, QStringLiteral("Phone"), phoneField, 12);
        AppTextField::Options other;
        other.controller = ctrl->otherInfoController;
        other.hintText = QStringLiteral("Enter your other information");
        other.keyboardType = TextInputType::multiline;
        other.maxLines = 5;
        other.minLines = 3;
        other.validator = compact_form::required("Please enter your other information");
        textField(column, QStringLiteral("Other Information"), "otherInfoField", std::move(other));
        column->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the page follow the width of the viewport; otherwise it would keep its own size and
        // the fields would not fill the screen.
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        return scroll;
    }

    // Copies both flags to the screen regardless of which one changed, so it can be called at any
    // time after construction. While a card is being read, index 1 is shown; otherwise index 0.
    void syncBusy()
    {
        save.setBusy(ctrl->isSubmitting.peek());
        body->setCurrentIndex(int(ctrl->isRecognising.peek() ? ContactUsBody::Reading : ContactUsBody::Form));
    }
};

ContactUsData::ContactUsData(std::optional<QString> title, bool captureOnStart, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    d->captureOnStart = captureOnStart;
    d->ctrl = new ContactUsDataController;
    // Makes the page the owner, so the controller is deleted with it.
    d->ctrl->setParent(this);
    setObjectName(QStringLiteral("contactUsData"));
    setAutoFillBackground(true);

    // Created before the app bar, which takes its widget as an action.
    d->save = compact_form::saveAction(QStringLiteral("contactUsSave"));

    CustomAppBar::Options bar;
    bar.title = title.value_or(QStringLiteral("Submit Details"));
    bar.showBackButton = true;
    bar.actions = { d->save.widget };
    auto* column = box::column(this, QMargins(0, 0, 0, 0), 0);
    column->addWidget(new CustomAppBar(std::move(bar)));
    d->body = new QStackedWidget(this);
    d->body->addWidget(d->buildForm());
    auto* reading = new ContactFormShimmer;
    reading->setObjectName(QStringLiteral("contactFormShimmer"));
    // Opaque: nothing of the page under it shows through while the card is read.
    dtFillBackground(reading, tokens::color(tokens::kWhite));
    d->body->addWidget(reading);
    column->addWidget(d->body, 1);

    ContactUsDataController* c = d->ctrl;
    QObject::connect(d->save.button, &QPushButton::clicked, this, [c] { QCoro::connect(c->submitForm(), c, [] {}); });
    core::onChange(c->isSubmitting.notifier(), d->lifetime, [this] { d->syncBusy(); });
    core::onChange(c->isRecognising.notifier(), d->lifetime, [this] { d->syncBusy(); });
    // Brings the screen in line with the flags once, without waiting for a first change.
    d->syncBusy();
}

// Defined here because Private is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
ContactUsData::~ContactUsData() = default;

ContactUsDataController* ContactUsData::controller() const
{
    return d->ctrl;
}

// A widget gets a show event each time it is shown, so the flag limits the question to the first
// time. Without captureOnStart the page is just the empty form.
void ContactUsData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (d->started || !d->captureOnStart)
        return;
    d->started = true;
    // After the first frame, over the page already shown: the program's own
    // sheet asks where the card's picture comes from, as the other picture
    // uploads do; only "Gallery" opens the file dialog. Cancelled, the empty
    // form stays.
    QTimer::singleShot(0, this, [this] {
        // The sheet can still be open when the page is closed, so its callback holds a guarded
        // pointer and does nothing once the controller is gone.
        QPointer<ContactUsDataController> c = d->ctrl;
        showImageSourceSheet([c](ImageSource source) {
            if (c)
                QCoro::connect(c->captureAndOcr(source), c.data(), [] {});
        });
    });
}
