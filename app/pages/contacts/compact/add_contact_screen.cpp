/*
 * Builds the compact contact form, which serves both a new contact and the editing of an existing
 * one, depending on whether the route's arguments carry an integer id. The constructor builds the
 * cards, opens the gate that guards Save, subscribes to the controller and only then fills the
 * form, from given values, from a record already held or from a fetch. Text fields write directly
 * into the controller; the country and company pickers write observable values there, and sync()
 * copies these back into the widgets. The pickers are coroutines that can outlive the screen, so
 * they check guarded pointers after every wait before touching anything.
 */
#include "pages/contacts/compact/add_contact_screen.h"

#include "common_widgets/icons/material_icon.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/add_contact_controller.h"
#include "controller/companies_controller.h"
#include "controller/contact_detail_controller.h"
#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "utils/social_links.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "pages/shared/records/option_pick.h"
#include "pages/shared/records/record_form_gate.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

std::optional<QString> addContactEmailRule(const QString& value)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)"));
    return patterns::checkedText(
        value, pattern, QStringLiteral("Email is required"), QStringLiteral("Enter a valid email address"));
}

// Exactly ten digits with no trimming: "9876543210" passes, while "98765 43210" and
// "+919876543210" are refused. The country code is chosen separately in the field and does not
// belong in this text.
std::optional<QString> addContactPhoneRule(const QString& value)
{
    if (value.isEmpty())
        return QStringLiteral("Please enter phone number");
    static const QRegularExpression tenDigits(QStringLiteral("^\\d{10}$"));
    if (!tenDigits.match(value).hasMatch())
        return QStringLiteral("Enter a valid phone number");
    return std::nullopt;
}

// Decides between editing and adding. The type is checked, not whether the value converts, so an
// id given as the text "42" counts as no id, and so does a missing key. Any integer counts, 0
// included.
bool addContactHasIntegerId(const QVariantMap& args)
{
    const QVariant id = args.value(QStringLiteral("id"));
    const int type = id.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

// A white card with its title and step label above its fields.
class AddContactCard : public QWidget {
public:
    // Lays out the heading row first and then exposes the same column as fields, so whatever
    // callers append lands below the heading.
    AddContactCard(const QString& title, int step)
    {
        setObjectName(QStringLiteral("addContactCard"));
        auto* column = box::column(this, QMargins(16, 14, 16, 14), 6);
        auto* head = new QHBoxLayout;
        // Added with stretch 1, so the title takes the spare width and pushes the step label to
        // the right edge.
        auto* t = new QLabel(title);
        t->setTextFormat(Qt::PlainText);
        t->setStyleSheet(
            QStringLiteral("font-size:16px;font-weight:600;color:%1;").arg(tokens::css(tokens::kTextOnSurface)));
        auto* s = new QLabel(QStringLiteral("Step %1").arg(step));
        s->setTextFormat(Qt::PlainText);
        s->setStyleSheet(
            QStringLiteral("font-size:12px;font-weight:500;color:%1;").arg(tokens::css(tokens::kBrandBlue)));
        head->addWidget(t, 1);
        head->addWidget(s);
        column->addLayout(head);
        column->addSpacing(6);
        fields = column;
    }
    QVBoxLayout* fields = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor::fromRgba(tokens::kBorderGrey));
        p.setBrush(Qt::white);
        // The half-pixel inset puts the one-pixel border on pixel centres and keeps it inside the
        // widget: for a width of 200 it runs from 0.5 to 199.5. Without it the border would be
        // blurred and partly cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// The screen's state and its coroutines. The screen owns this struct, so once q is destroyed no
// member here may be read, ctrl included.
struct AddContactScreen::Private {
    AddContactScreen* q = nullptr;
    // Guarded because the controller is not owned here and can go away while a sheet or a load is
    // pending.
    QPointer<AddContactController> ctrl;
    QVariantMap args;
    QString title;
    compact_form::SaveAction save;
    // An edit's Save waits for its record.
    RecordFormGate gate;
    CustomPickerField* department = nullptr;
    CustomPickerField* country = nullptr;
    CustomPickerField* company = nullptr;
    // Holds the subscriptions that call sync(), so they last no longer than the widgets sync()
    // writes to.
    core::Lifetime lifetime;

    static void addField(QVBoxLayout* card, const QString& caption, QWidget* input)
    {
        compact_form::addCaptioned(card, caption, input, 10);
    }

    // Passes the controller's form key along with the rule, which ties the field to the form that
    // is validated on Save.
    AppTextField* text(QVBoxLayout* card, const QString& caption, const char* name, TextEditingController* c,
        QString hint, Validator rule = {}, TextInputType type = TextInputType::text, QString prefix = {})
    {
        return compact_form::addCaptionedText(
            card, caption, name, c, std::move(hint), std::move(rule), type, std::move(prefix), ctrl->formKey);
    }

    // Such a field carries no validator and starts without a value; its callback only opens a
    // sheet. What it shows comes from sync(), once the choice is in the controller.
    CustomPickerField* picker(
        QVBoxLayout* card, const QString& caption, const char* name, QString hint, std::function<void()> onTap)
    {
        auto* f = new CustomPickerField(std::nullopt, std::move(hint), std::nullopt, std::move(onTap));
        f->setBorderRadius(8);
        f->setObjectName(QString::fromLatin1(name));
        addField(card, caption, f);
        return f;
    }

    QCoro::Task<> pickDepartment()
    {
        // Taken before the first wait and kept in the coroutine's own frame, so it can still be
        // asked after the screen is gone.
        QPointer<AddContactScreen> guard(q);
        if (ctrl->departmentOptions.value().isEmpty())
            co_await ctrl->getDepartmentDrop();
        // The order matters: guard comes first because ctrl is a member of the struct that dies
        // with the screen. Reading ctrl first would touch freed memory.
        if (!guard || !ctrl)
            co_return;
        const QList<QString> options = ctrl->departmentOptions.value();
        // Still empty after the load, whether it failed or brought nothing, so the user gets a
        // message and no empty sheet.
        if (options.isEmpty()) {
            customSnackBar(QStringLiteral("No departments available"), ToastType::failed);
            co_return;
        }
        // The text goes into the controller the read-only field is bound to, so unlike country and
        // company it needs no part in sync().
        co_await pickInto(options, QStringLiteral("Department"), 0.5,
            [](AddContactScreen::Private* self, const QString& v) { self->ctrl->departmentController->setText(v); });
    }

    // Nothing is awaited before pickInto, which makes its own guard, so none is needed here. When
    // there are no names to offer, it ends without opening a sheet.
    QCoro::Task<> pickCountry()
    {
        auto* countries = core::find<CountryController>();
        if (!countries)
            co_return;
        const std::optional<QStringList> names = option_pick::countryNames(*countries, ToastType::failed);
        if (!names)
            co_return;
        co_await pickInto(*names, QStringLiteral("Country"), 0.5,
            [](AddContactScreen::Private* self, const QString& v) { self->ctrl->selectedCountry = v; });
    }

    // Has its own flow instead of using pickInto, because a choice must set two values, the name
    // and the matching id, and the list must outlive the sheet as well.
    QCoro::Task<> pickCompany()
    {
        QPointer<AddContactScreen> guard(q);
        auto* companies = core::find<CompaniesController>();
        if (!companies)
            companies = core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
        // The companies controller is shared through the service locator and can be removed during
        // a wait, so it is watched separately from the screen.
        QPointer<CompaniesController> list(companies);
        co_await companies->ensureCompaniesLoaded();
        // A list that is still loading after the wait ends the pick quietly: neither an error nor
        // an empty list could be reported truthfully yet.
        if (!guard || !ctrl || !list || list->all.state.isLoading.peek())
            co_return;
        if (!list->all.state.error.peek().isEmpty()) {
            customSnackBar(QStringLiteral("Failed to load companies"), ToastType::failed);
            co_return;
        }
        const QStringList names = list->companyNameList();
        if (names.isEmpty()) {
            customSnackBar(QStringLiteral("No companies found"), ToastType::failed);
            co_return;
        }
        const auto chosen = co_await CustomBottomSheet::showSingle<QString>(
            [](const QString& s) { return s; }, names, QStringLiteral("Select Company"), searchable(0.5));
        // Checked again because the sheet may stay open for any length of time. An empty choice
        // means nothing was picked, and the earlier company is then kept.
        if (!guard || !ctrl || !chosen || !list)
            co_return;
        ctrl->selectedCompanyName = *chosen;
        // Cleared before the search, so an id from an earlier pick cannot stay beside the new name
        // when no row matches.
        ctrl->selectedCompanyId = std::nullopt;
        // The sheet returns only a name, so the id is looked up in the rows. Names are compared
        // trimmed, so a row stored as " Acme " matches the choice "Acme", and the first match ends
        // the search.
        for (const CompanyData& c : list->all.state.rows.peek())
            if (c.companyName.trimmed() == *chosen) {
                ctrl->selectedCompanyId = c.id;
                break;
            }
    }

    // Sets only the height factor. pickInto adds its own search to the result, while pickCompany
    // passes it on as it is.
    static SingleSheetOptions<QString> searchable(double height)
    {
        SingleSheetOptions<QString> o;
        o.heightFactor = height;
        return o;
    }

    // Shows one sheet of plain texts and stores the choice. Options and title are taken by value,
    // so the coroutine keeps its own copies while the sheet is open. store is a plain function
    // pointer and cannot capture, which is why it receives this struct as an argument.
    QCoro::Task<> pickInto(
        QList<QString> options, QString title, double height, void (*store)(AddContactScreen::Private*, const QString&))
    {
        QPointer<AddContactScreen> guard(q);
        SingleSheetOptions<QString> o = searchable(height);
        // Filters a copy of the options on each query, ignoring case and matching anywhere in the
        // text: "sal" finds both "Sales" and "Wholesale". An empty query matches everything and so
        // brings back the full list.
        o.onSearch = [options](QString query) -> QCoro::Task<std::optional<QList<QString>>> {
            QList<QString> out;
            for (const QString& s : options)
                if (s.contains(query, Qt::CaseInsensitive))
                    out.append(s);
            co_return out;
        };
        const auto chosen
            = co_await CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; }, options, title, o);
        // The struct is handed to store only after guard has shown that the screen, and with it
        // this struct, still exists. A sheet closed without a choice stores nothing.
        if (guard && ctrl && chosen)
            store(this, *chosen);
    }

    // Creates the cards in step order and returns the scroll area around them. It also sets the
    // country and company members, so it has to run before the first sync().
    QWidget* buildForm()
    {
        auto* page = new QWidget;
        auto* column = box::column(page, QMargins(16, 16, 16, 24), 14);

        auto* basic = new AddContactCard(QStringLiteral("Basic Information"), 1);
        text(basic->fields, QStringLiteral("Contact name *"), "contactNameField", ctrl->firstNameController,
            QStringLiteral("eg: Priya Raman"), compact_form::required("Please enter name"));
        text(basic->fields, QStringLiteral("Email *"), "emailField", ctrl->emailController,
            QStringLiteral("eg: priya.raman@harborpine.example"), addContactEmailRule, TextInputType::emailAddress);
        CountryCodePickerField::Binding phone;
        phone.compact = true;
        phone.controller = ctrl->phoneController;
        phone.countryCode = &ctrl->phoneDialCode;
        phone.countryName = &ctrl->phoneCountryName;
        phone.hint = QStringLiteral("eg: 1234567890");
        phone.validator = addContactPhoneRule;
        phone.form = ctrl->formKey;
        auto* phoneField = new CountryCodePickerField(std::move(phone));
        phoneField->setObjectName(QStringLiteral("phoneField"));
        addField(basic->fields, QStringLiteral("Phone *"), phoneField);
        text(basic->fields, QStringLiteral("Designation *"), "designationField", ctrl->titleController,
            QStringLiteral("eg: Sales Executive"), compact_form::required("Please enter Designation"));
        // The department is picked, never typed: a read-only field over the controller's text.
        AppTextField::Options dep;
        dep.controller = ctrl->departmentController;
        dep.hintText = QStringLiteral("eg: Sales");
        dep.readOnly = true;
        // The rule sees the controller's text, so a department that was prefilled satisfies it
        // just as a picked one does.
        dep.validator = compact_form::required("Please enter Department");
        dep.form = ctrl->formKey;
        dep.borderRadius = 8;
        // The arrow of the kit's pickers (Country's, below).
        dep.suffixIcon = [](QWidget* parent) -> QWidget* {
            return new MaterialIcon(
                QStringLiteral("keyboard_arrow_down"), 22, tokens::color(tokens::kSecondaryGrey), parent);
        };
        // The tap callback cannot wait for a coroutine, so the task is handed to QCoro with the
        // screen as context. The empty continuation is there because nothing follows; the task
        // stores its own result.
        dep.onTap = [this] { QCoro::connect(pickDepartment(), q, [] {}); };
        auto* depField = new AppTextField(std::move(dep));
        depField->setObjectName(QStringLiteral("departmentField"));
        addField(basic->fields, QStringLiteral("Department *"), depField);
        country = picker(basic->fields, QStringLiteral("Country"), "countryField", QStringLiteral("Select Country"),
            [this] { QCoro::connect(pickCountry(), q, [] {}); });
        column->addWidget(basic);

        // The contact body carries no company: these two are kept for the
        // user's reference and are not required.
        auto* company = new AddContactCard(QStringLiteral("Company Details"), 2);
        text(company->fields, QStringLiteral("Company Name"), "companyNameField", ctrl->companyNameController,
            QStringLiteral("eg: Harbor Pine Logistics"));
        text(company->fields, QStringLiteral("Company Email"), "companyEmailField", ctrl->companyEmailController,
            QStringLiteral("eg: hello@harborpine.example"), {}, TextInputType::emailAddress);
        column->addWidget(company);

        // The links' rules are the profile's, so what is saved here opens there.
        const auto linkRule = [](social_links::Kind kind) -> Validator {
            return [kind](const QString& v) { return social_links::message(kind, v); };
        };
        auto* social = new AddContactCard(QStringLiteral("Social Media Details"), 3);
        text(social->fields, QStringLiteral("LinkedIn"), "linkedinField", ctrl->linkedinController,
            QStringLiteral("eg: https://linkedin.com/in/priya-raman"), linkRule(social_links::Kind::LinkedIn),
            TextInputType::url, QStringLiteral("https://"));
        text(social->fields, QStringLiteral("Facebook"), "facebookField", ctrl->facebookController,
            QStringLiteral("eg: https://facebook.com/priya.raman"), linkRule(social_links::Kind::Facebook),
            TextInputType::url, QStringLiteral("https://"));
        text(social->fields, QStringLiteral("Twitter/X"), "twitterField", ctrl->twitterController,
            QStringLiteral("eg: https://x.com/priyaraman"), linkRule(social_links::Kind::Twitter), TextInputType::url,
            QStringLiteral("https://"));
        column->addWidget(social);

        auto* associate = new AddContactCard(QStringLiteral("Associate company with"), 4);
        // Written with this-> because the local card of step 2 has the same name and hides the
        // member. sync() needs the member.
        this->company = new CustomPickerField(std::nullopt, QStringLiteral("Select Company"), std::nullopt,
            [this] { QCoro::connect(pickCompany(), q, [] {}); });
        this->company->setBorderRadius(8);
        this->company->setObjectName(QStringLiteral("companyPickerField"));
        associate->fields->addWidget(this->company);
        column->addWidget(associate);
        // Takes up the spare height when the viewport is taller than the form, so the cards keep
        // their natural size at the top.
        column->addStretch(1);

        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        page->setObjectName(QStringLiteral("addContactPage"));
        // The selector names the page itself, so the grey background does not spread to the cards
        // and fields inside it. It must match the object name set just above.
        page->setStyleSheet(
            QStringLiteral("QWidget#addContactPage{background:%1;}").arg(tokens::css(tokens::kSurfaceMuted)));
        useThinScrollBars(scroll);
        return scroll;
    }

    // Tries the sources in order: values given under "initial", then the record the detail
    // controller already holds, then a fetch. Without "initial" and without an integer id the form
    // stays empty for a new contact. It also serves as the retry after a failed fetch.
    void prefill()
    {
        const QVariant initial = args.value(QStringLiteral("initial"));
        if (initial.typeId() == QMetaType::QVariantMap) {
            ctrl->prefillFromInitial(initial.toMap());
            return;
        }
        if (!addContactHasIntegerId(args))
            return;
        const qint64 id = args.value(QStringLiteral("id")).toLongLong();
        auto* detail = core::find<ContactDetailController>();
        if (!detail)
            detail = core::ServiceLocator::instance().put(std::make_unique<ContactDetailController>());
        const auto held = detail->contactDetails.peek();
        // The detail controller holds a single record, which may belong to another contact, so it
        // is used only if its id is the one asked for.
        if (held && held->id == id) {
            ctrl->prefillFromDetails(*held);
            return;
        }
        // Closes the gate the constructor opened, so Save sends nothing until the fetched record
        // is in the form.
        gate.waiting();
        QPointer<AddContactScreen> self(q);
        QPointer<ContactDetailController> source(detail);
        QCoro::connect(detail->fetchContactDetails(id), q, [self, source, id] {
            if (!self || !self->d->ctrl || !source)
                return;
            const auto loaded = source->contactDetails.peek();
            // The id is compared again after the wait, as the controller may by now hold something
            // else. If 7 was asked for and 9 is held, the form is not filled and the failure path
            // with its retry is taken.
            if (loaded && loaded->id == id) {
                self->d->ctrl->prefillFromDetails(*loaded);
                self->d->gate.filled();
                return;
            }
            self->d->gate.failed(source->errorMessage.peek(), [self] {
                if (self)
                    self->d->prefill();
            });
        });
    }

    // Copies the controller's observable values into the widgets that do not bind to them. Both
    // pickers are used unchecked, so buildForm() must have run.
    void sync()
    {
        if (!ctrl)
            return;
        save.setBusy(ctrl->isLoading.peek());
        country->setValue(ctrl->selectedCountry.peek());
        company->setValue(ctrl->selectedCompanyName.peek());
    }
};

AddContactScreen::AddContactScreen(AddContactController* controller, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->q = this;
    // A variant that holds no map gives an empty one, so a route opened without arguments becomes
    // the form for a new contact.
    d->ctrl = controller;
    d->args = arguments.toMap();
    d->title = addContactHasIntegerId(d->args) ? QStringLiteral("Edit Contact") : QStringLiteral("Add New Contact");
    setObjectName(QStringLiteral("addContactScreen"));
    // Registered here because pickCountry() only looks the controller up and ends without a sheet
    // when it finds none.
    if (!core::find<CountryController>())
        core::ServiceLocator::instance().put(std::make_unique<CountryController>());

    d->save = compact_form::saveAction(QStringLiteral("addContactSave"));
    QWidget* form = nullptr;
    // The builder passes the scroll area out through the local form, which the gate takes right
    // after. This relies on the builder being run before buildFormScreen returns.
    compact_form::buildFormScreen(this, d->title, d->save, [this, &form] { return form = d->buildForm(); });
    d->gate = RecordFormGate(form, d->save.widget);
    // A new contact has no record to wait for, so the gate starts open. This must come before
    // prefill(), which closes it again when a fetch is needed; the other way round, an edit could
    // be saved while its fields are still empty.
    d->gate.filled();

    QObject::connect(d->save.button, &QPushButton::clicked, this, [this] {
        // An edit whose record is not in the form sends nothing.
        if (d->ctrl && d->gate.isFilled())
            QCoro::connect(d->ctrl->validateAndSaveAddContact(), d->ctrl.data(), [] {});
    });
    // Subscribed before prefill(), so values it sets at once and values arriving from a later
    // fetch both reach the pickers. The text fields need no entry here, as they are bound to their
    // own controllers.
    for (const core::RxNotifier* n :
        { d->ctrl->isLoading.notifier(), d->ctrl->selectedCountry.notifier(), d->ctrl->selectedCompanyName.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->prefill();
    // Shows the state the controller already had, in case prefill() changed nothing and no
    // notification came.
    d->sync();
}

AddContactScreen::~AddContactScreen() = default;

// Reads the arguments from the navigator at the moment of the call, so it must be called while the
// route being opened is the current one. The controller is reused if the route already has one and
// is registered otherwise.
AddContactScreen* AddContactScreen::fromRoute()
{
    // The route's own form: a second add-contact above a first fills its own.
    auto* c = core::findOwn<AddContactController>();
    if (!c)
        c = core::putOwn(std::make_unique<AddContactController>());
    return new AddContactScreen(c, core::Navigator::instance().arguments());
}

QString AddContactScreen::title() const
{
    return d->title;
}
