/*
 * Runs the compact form that creates a company or edits one, as four cards of fields tied to a
 * company controller and a contact controller. Opening it puts arguments on the route: an id to
 * edit, a map of starting values, or nothing for a new company. The constructor reads them first,
 * then builds the form, and last listens for changes that update the Save button, the country and
 * the contact chips. An edit opened from a contact profile fetches its record after the form is
 * built, and a gate holds Save back until it has arrived.
 */
#include "pages/companies/compact/add_new_company.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/details_widgets/section_card.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "core/app_form.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "pages/shared/records/compact_form_parts.h"
#include "pages/shared/records/no_contacts_notice.h"
#include "utils/text_patterns.h"
#include "utils/toast.h"
#include "utils/design_tokens.h"
#include "pages/shared/records/option_pick.h"
#include "pages/shared/records/record_form_gate.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The route's controllers are its own: one set per visit, so a second
// visit on the stack never shares the first one's form.
QString addNewCompanyTag()
{
    // bindRoute() and fromRoute() must both run while the same route is current; with a different
    // tag fromRoute() would not find the bound controllers and would make new ones.
    return QStringLiteral("addNewCompany#%1").arg(core::ServiceLocator::instance().currentRoute());
}

// Accepts an id only when it is stored as an integer. A string such as "12" is refused, although
// toLongLong() could convert it; the qint64 from openToEdit() arrives as LongLong and passes.
bool addNewCompanyHasIntegerId(const QVariantMap& args)
{
    const int type = args.value(QStringLiteral("id")).typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

std::optional<QString> addNewCompanyIndustryRule(const QString& value)
{
    // The field is optional, so an empty text passes before the length is looked at. "A" is too
    // short, "R&D" fails on the "&", and "Oil, Gas" passes.
    if (value.isEmpty())
        return std::nullopt;
    if (value.size() < 2)
        return QStringLiteral("Industry must be at least 2 characters");
    static const QRegularExpression allowed(QStringLiteral(R"(^[a-zA-Z\s.,/-]+$)"));
    if (!allowed.match(value).hasMatch())
        return QStringLiteral("Industry may contain letters, spaces, and . , / -");
    return std::nullopt;
}

// The page behind the cards, painted rather than styled.
class AddNewCompanyPage : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
    }
};

} // namespace

// Holds the state and behaviour behind the screen. The order of use matters: prefill() decides
// between create and edit, buildForm() creates the widgets, and only then may sync(), showChosen()
// and fetchRecord() run, because they use those widgets or the gate around them.
struct AddNewCompany::Private {
    AddNewCompany* q = nullptr;
    QPointer<AddCompanyController> ctrl;
    QPointer<AddContactController> contacts;
    QVariantMap args;
    bool fromContactProfile = false;
    QString title;
    compact_form::SaveAction save;
    // An edit's Save waits for its record.
    RecordFormGate gate;
    // These three are null until buildForm() sets them, and sync() and showChosen() use them
    // without a check. They belong to the form's widget tree and are not deleted here.
    CustomPickerField* country = nullptr;
    CustomPickerField* contactPicker = nullptr;
    QWidget* chips = nullptr;
    core::Lifetime lifetime;

    // An edit from a contact profile counts as one before its record has arrived; otherwise the
    // company id held by the controller decides.
    bool isEdit() const { return fromContactProfile || (ctrl && ctrl->companyId.has_value()); }

    // A rule that holds only while the form creates a company.
    Validator createOnly(Validator rule) const
    {
        // Whether this is an edit is asked each time the rule runs, not when the field is built,
        // so a company id set later switches the rule off. The captured `this` is the Private
        // object, which must therefore live as long as the field can validate.
        return [this, rule = std::move(rule)](const QString& value) -> std::optional<QString> {
            if (isEdit())
                return std::nullopt;
            return rule(value);
        };
    }

    AppTextField* text(QVBoxLayout* card, const QString& caption, const char* name, TextEditingController* c,
        QString hint, Validator rule = {}, TextInputType type = TextInputType::text, QString prefix = {})
    {
        // Each text field gets the same form key as the phone field, so they are all part of one
        // form.
        return compact_form::addCaptionedText(
            card, caption, name, c, std::move(hint), std::move(rule), type, std::move(prefix), ctrl->formKey);
    }

    // Adds a numbered card to the page and returns the layout inside it, so the caller appends
    // fields to the card and not to the page column.
    static QVBoxLayout* section(QVBoxLayout* column, const QString& title, int step, const char* name)
    {
        auto* body = new QWidget;
        auto* fields = box::column(body, QMargins(16, 8, 16, 14), 6);
        auto* card = new SectionCard(title, body, QStringLiteral("Step %1").arg(step));
        card->setObjectName(QString::fromLatin1(name));
        column->addWidget(card);
        return fields;
    }

    QWidget* buildForm()
    {
        auto* page = new AddNewCompanyPage;
        page->setObjectName(QStringLiteral("addNewCompanyPage"));
        auto* column = box::column(page, QMargins(0, 12, 0, 24), 12);

        QVBoxLayout* basic = section(column, QStringLiteral("Basic Information"), 1, "basicInformationCard");
        // This rule is not wrapped in createOnly(), so an edit also needs a company name, while
        // the domain, email and phone rules apply only to a new company.
        text(basic, QStringLiteral("Company Name"), "companyNameField", ctrl->companyNameController,
            QStringLiteral("Please enter company name"), compact_form::required("Please enter company name"));
        text(basic, QStringLiteral("Company Domain"), "companyDomainField", ctrl->websiteController,
            QStringLiteral("Please enter company domain"),
            createOnly(compact_form::required("Please enter company domain")), TextInputType::url,
            QStringLiteral("https://"));
        text(basic, QStringLiteral("Company Email"), "companyEmailField", ctrl->emailController,
            QStringLiteral("eg: hello@harborpine.example"), createOnly(&patterns::emailFieldMessage),
            TextInputType::emailAddress);
        CountryCodePickerField::Binding phone;
        phone.compact = true;
        phone.controller = ctrl->phoneController;
        phone.countryCode = &ctrl->selectedDialCode;
        phone.countryName = &ctrl->phoneCountry;
        phone.hint = QStringLiteral("eg: 1234567890");
        // The validator keeps a guarded pointer to the controller, because it reads the dial code
        // when it runs and not when it is built.
        QPointer<AddCompanyController> form(ctrl);
        phone.validator = createOnly([form](const QString& value) -> std::optional<QString> {
            if (value.isEmpty())
                return QStringLiteral("Please enter phone number");
            if (!form || !form->selectedDialCode.peek() || form->selectedDialCode.peek()->isEmpty())
                return QStringLiteral("Please select country code");
            // Counts ASCII digits and ignores other characters: "98765 43210" has ten and passes,
            // "12345" has five and fails. The earlier checks come first so that an empty number or
            // a missing dial code gets its own message.
            int digits = 0;
            for (QChar c : value)
                if (c >= u'0' && c <= u'9')
                    ++digits;
            if (digits != 10)
                return QStringLiteral("Enter a valid phone number");
            return std::nullopt;
        });
        phone.form = ctrl->formKey;
        auto* phoneField = new CountryCodePickerField(std::move(phone));
        phoneField->setObjectName(QStringLiteral("companyPhoneField"));
        compact_form::addCaptioned(basic, QStringLiteral("Company Phone"), phoneField, 10);
        // The field does not change its own value. A tap starts pickCountry(), which writes to the
        // controller, and sync() then brings the new country back into the field.
        country = new CustomPickerField(
            std::nullopt, QStringLiteral("Select Country"), std::nullopt, [this] { lifetime.start(pickCountry()); });
        country->setBorderRadius(8);
        country->setObjectName(QStringLiteral("countryField"));
        compact_form::addCaptioned(basic, QStringLiteral("Country"), country, 4);

        QVBoxLayout* details = section(column, QStringLiteral("Company Details"), 2, "companyDetailsCard");
        text(details, QStringLiteral("Contact Person"), "contactPersonField", ctrl->contactPersonController,
            QStringLiteral("eg: Arjun Mehta"), {}, TextInputType::name);
        text(details, QStringLiteral("Annual Revenue"), "annualRevenueField", ctrl->annualRevenueController,
            QStringLiteral("$56,659,864"), {}, TextInputType::phone);
        // Checked for edits as well, since the rule is passed without createOnly().
        text(details, QStringLiteral("Industry"), "industryField", ctrl->industryController, QStringLiteral("Industry"),
            &addNewCompanyIndustryRule);
        text(details, QStringLiteral("Technology"), "technologyField", ctrl->technologyController,
            QStringLiteral("eg: IOT"));

        // The field shows "https://" before the text, but the text itself
        // must carry it when the form creates a company.
        const Validator secure = createOnly([](const QString& value) -> std::optional<QString> {
            if (value.isEmpty() || value.trimmed().toLower().startsWith(QLatin1String("https://")))
                return std::nullopt;
            return QStringLiteral("URL must start with https://");
        });
        QVBoxLayout* social = section(column, QStringLiteral("Social Media Details"), 3, "socialMediaCard");
        text(social, QStringLiteral("LinkedIn"), "linkedinField", ctrl->linkedinController, QStringLiteral("LinkedIn"),
            secure, TextInputType::url, QStringLiteral("https://"));
        text(social, QStringLiteral("Facebook"), "facebookField", ctrl->facebookController,
            QStringLiteral("eg: https://facebook.com/harborpine"), secure, TextInputType::url,
            QStringLiteral("https://"));
        text(social, QStringLiteral("Twitter/X"), "twitterField", ctrl->twitterController,
            QStringLiteral("eg: https://x.com/harborpine"), secure, TextInputType::url, QStringLiteral("https://"));

        QVBoxLayout* associate = section(column, QStringLiteral("Associate contact with"), 4, "associateCard");
        chips = new QWidget;
        chips->setObjectName(QStringLiteral("associatedContactChips"));
        // The layout installs itself on `chips`, which owns it from then on; showChosen() gets it
        // back through chips->layout().
        new FlowLayout(chips, 6);
        associate->addWidget(chips);
        contactPicker = new CustomPickerField(std::nullopt, QStringLiteral("Select contacts to associate"),
            std::nullopt, [this] { lifetime.start(pickContacts()); });
        contactPicker->setBorderRadius(8);
        contactPicker->setObjectName(QStringLiteral("associateContactsField"));
        associate->addWidget(contactPicker);
        column->addStretch(1);

        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // Makes the page follow the width of the viewport; without it the page would keep its own
        // size and the fields would not stretch with the screen.
        scroll->setWidgetResizable(true);
        scroll->setWidget(page);
        useThinScrollBars(scroll);
        return scroll;
    }

    QCoro::Task<> pickCountry()
    {
        // The screen can be destroyed while the picker is open. The guard must be tested before
        // `ctrl`, because `ctrl` is a member of the Private object that goes with the screen.
        // Without a choice the earlier country stays.
        QPointer<AddNewCompany> guard(q);
        const QPointer<CountryController> countries(core::find<CountryController>());
        const auto chosen = co_await option_pick::pickCountry(countries, QStringLiteral("Country"));
        if (guard && ctrl && chosen)
            ctrl->selectedCountry = std::optional<QString>(*chosen);
    }

    QCoro::Task<> pickContacts()
    {
        QPointer<AddNewCompany> guard(q);
        // A local copy, so that after a wait the contact controller can be checked without
        // touching the Private object.
        QPointer<AddContactController> source(contacts);
        if (!source)
            co_return;
        // The sync comes before the read so that the sheet starts from the names the home holds at
        // this moment. If there are none, a notice is shown and no sheet opens.
        source->syncAvailableContactNamesFromHome();
        const QList<QString> available = source->availableContactNames.value();
        if (available.isEmpty()) {
            sayNoContactsToPick();
            co_return;
        }
        MultiSheetOptions<QString> options;
        options.heightFactor = 0.6;
        // Searches through the contact controller. A failed request gives nullopt, which keeps it
        // apart from a search that worked and found nobody, an empty list.
        options.onSearch = [source](QString query) -> QCoro::Task<std::optional<QList<QString>>> {
            if (!source)
                co_return std::nullopt;
            const Result<QList<ContactData>> found = co_await source->searchContacts(query);
            if (!found.ok())
                co_return std::nullopt;
            // Contacts are chosen by name, so blank names are dropped and equal ones merged after
            // trimming: "A", " A " and "" become a single "A".
            QList<QString> names;
            for (const ContactData& c : *found.value)
                if (!c.name.trimmed().isEmpty() && !names.contains(c.name.trimmed()))
                    names << c.name.trimmed();
            co_return names;
        };
        const auto chosen = co_await CustomBottomSheet::showMulti<QString>([](const QString& s) { return s; },
            available, source->selectedContactNames.value(), QStringLiteral("Select Contacts"), std::move(options));
        // The sheet started with the current selection, so its result replaces the whole list
        // instead of being added to it. The change then calls showChosen().
        if (guard && source && chosen)
            source->setSelectedContactNames(*chosen);
    }

    // Redraws the chips and the picker's text from the selected names. It runs once from the
    // constructor and again on each change of the selection.
    void showChosen()
    {
        if (!contacts)
            return;
        QLayout* flow = chips->layout();
        while (QLayoutItem* item = flow->takeAt(0)) {
            // The chip being removed may be the one whose callback led here, so its widget is
            // deleted later, from the event loop. The layout item was handed over by takeAt() and
            // is deleted at once.
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
        const QList<QString> chosen = contacts->selectedContactNames.value();
        QPointer<AddContactController> source(contacts);
        for (const QString& name : chosen) {
            auto* chip = new AppFilterChip(
                name,
                [source, name] {
                    if (!source)
                        return;
                    // Reads the selection as it is at the time of the tap, so names added or
                    // removed since this chip was made are respected.
                    QStringList next = source->selectedContactNames.value();
                    next.removeAll(name);
                    source->setSelectedContactNames(next);
                },
                chips);
            chip->setObjectName(QStringLiteral("associatedContactChip"));
            flow->addWidget(chip);
        }
        chips->setVisible(!chosen.isEmpty());
        const QString joined = QStringList(chosen).join(QStringLiteral(", "));
        // Two names show as "A, B". With nobody chosen the field gets no value at all rather than
        // an empty string.
        contactPicker->setValue(joined.isEmpty() ? std::nullopt : std::optional<QString>(joined));
    }

    void prefill()
    {
        // The flag counts only when it is stored as a real bool; a string "true" leaves it false.
        fromContactProfile = args.value(QStringLiteral("fromContactProfile")).typeId() == QMetaType::Bool
            && args.value(QStringLiteral("fromContactProfile")).toBool();
        const QVariant initial = args.value(QStringLiteral("initial"));
        // Starting values win over an id: when the map is present the function returns and the id
        // is not looked at.
        if (initial.typeId() == QMetaType::QVariantMap) {
            ctrl->prefillFromInitial(initial.toMap());
            return;
        }
        if (!addNewCompanyHasIntegerId(args))
            return;
        const qint64 id = args.value(QStringLiteral("id")).toLongLong();
        // Fetched once the form is built (`fetchRecord`).
        if (fromContactProfile)
            return;
        // An edit opened from elsewhere takes its row from the companies controller, which is
        // created here if there is none yet.
        auto* companies = core::find<CompaniesController>();
        if (!companies)
            companies = core::ServiceLocator::instance().put(std::make_unique<CompaniesController>());
        if (const auto row = companies->getCompanyById(id))
            ctrl->prefillFromModel(*row);
    }

    // The record of an edit opened from a contact profile; Save only once
    // the form holds it.
    void fetchRecord()
    {
        // Returns before touching the gate for a new company or an edit from a list, so those keep
        // the open gate the constructor gave them.
        if (!fromContactProfile || !addNewCompanyHasIntegerId(args) || !ctrl)
            return;
        gate.waiting();
        QPointer<AddNewCompany> self(q);
        // The callback holds the screen weakly, because the answer can come after the screen is
        // gone. An empty error text means success.
        lifetime.then(ctrl->fetchAndPrefillCompanyById(args.value(QStringLiteral("id")).toLongLong()),
            [self](const QString& error) {
                if (!self)
                    return;
                if (error.isEmpty()) {
                    self->d->gate.filled();
                    return;
                }
                // The retry calls fetchRecord() again, which first sets the gate back to waiting,
                // so Save stays held until a fetch succeeds.
                self->d->gate.failed(error, [self] {
                    if (self)
                        self->d->fetchRecord();
                });
            });
    }

    // Copies the controller's loading flag and country into the widgets. Data goes one way here;
    // the picker writes to the controller, never straight to the field.
    void sync()
    {
        if (!ctrl)
            return;
        save.setBusy(ctrl->isLoading.peek());
        country->setValue(ctrl->selectedCountry.peek());
    }

    void submit()
    {
        // While a save is running a further press is ignored, so it cannot send the form twice.
        if (!ctrl || !contacts || ctrl->isLoading.peek())
            return;
        // The names are fixed at the time of the press. They and the controller are passed as
        // parameters, which the coroutine keeps in its frame; captures would be lost with the
        // temporary lambda.
        lifetime.start([](QPointer<AddCompanyController> form, QStringList names) -> QCoro::Task<> {
            // The mobile form has no Employees field: the create sends it empty.
            const bool saved = co_await form->validateAndSaveAddCompany(std::move(names), QString());
            // Goes back only after a successful save and only if a page lies beneath; a failed
            // save leaves the form open.
            if (saved && core::Navigator::instance().depth() > 1)
                core::Navigator::instance().back();
        }(ctrl, contacts->selectedContactNames.value()));
    }
};

AddNewCompany::AddNewCompany(
    AddCompanyController* controller, AddContactController* contacts, const QVariant& arguments, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    Q_ASSERT(controller && contacts);
    d->q = this;
    d->ctrl = controller;
    d->contacts = contacts;
    // Arguments that are missing or not a map turn into an empty map, which opens an empty form
    // for a new company.
    d->args = arguments.toMap();
    setObjectName(QStringLiteral("addNewCompanyScreen"));
    // pickCountry() looks this controller up later, so it has to be registered by then.
    if (!core::isRegistered<CountryController>())
        core::ServiceLocator::instance().put(std::make_unique<CountryController>());
    // Must come before the title and the form, since both depend on whether this is an edit.
    d->prefill();
    d->title = d->isEdit() ? QStringLiteral("Edit Company") : QStringLiteral("Add New Company");

    d->save = compact_form::saveAction(QStringLiteral("addCompanySave"));
    QWidget* form = nullptr;
    // The builder stores its result in the local `form` by reference. The gate below needs that
    // widget, so buildFormScreen() has to call the builder before it returns.
    compact_form::buildFormScreen(this, d->title, d->save, [this, &form] { return form = d->buildForm(); });
    d->gate = RecordFormGate(form, d->save.widget);
    // The gate starts open, so a new company can be saved at once. fetchRecord() has to come after
    // this line, because it closes the gate again when a record must be fetched.
    d->gate.filled();
    d->fetchRecord();

    connect(d->save.button, &QPushButton::clicked, this, [this] {
        // An edit whose record is not in the form sends nothing.
        if (d->gate.isFilled())
            d->submit();
    });
    // One handler serves both values, as sync() copies the two of them each time.
    for (const core::RxNotifier* n : { d->ctrl->isLoading.notifier(), d->ctrl->selectedCountry.notifier() })
        core::onChange(n, d->lifetime, [this] { d->sync(); });
    d->contacts->selectedContactNames.changes(d->lifetime, [this](const QList<QString>&) { d->showChosen(); });
    // The listeners handle later changes, so the values set by prefill() are brought into the
    // widgets by hand.
    d->sync();
    d->showChosen();
}

AddNewCompany::~AddNewCompany()
{
    // The lifetime is cut while the Private object is still whole, because callbacks tied to it
    // use its members.
    d->lifetime.cut();
}

void AddNewCompany::bindRoute()
{
    // Registered without a tag, so all visits share one country controller, unlike the two tagged
    // controllers below.
    if (!core::isRegistered<CountryController>())
        core::ServiceLocator::instance().lazyPut<CountryController>();
    const QString tag = addNewCompanyTag();
    core::put<AddContactController>(tag);
    core::put<AddCompanyController>(tag);
}

AddNewCompany* AddNewCompany::fromRoute()
{
    const QString tag = addNewCompanyTag();
    // Uses the controllers bindRoute() put under this tag and creates one that is not there. The
    // two are looked up separately, so one can be reused while the other is new.
    auto* form = core::find<AddCompanyController>(tag);
    if (!form)
        form = core::put<AddCompanyController>(tag);
    auto* contacts = core::find<AddContactController>(tag);
    if (!contacts)
        contacts = core::put<AddContactController>(tag);
    // The widget is created without a parent, so the caller has to take ownership.
    return new AddNewCompany(form, contacts, core::Navigator::instance().arguments());
}

void AddNewCompany::openToCreate()
{
    core::Navigator::instance().to(QString::fromLatin1(kRoute));
}

void AddNewCompany::openToEdit(qint64 companyId, bool fromContactProfile)
{
    // The keys must match those prefill() reads. With the flag true the record is fetched by id;
    // with false it is taken from the companies controller.
    core::Navigator::instance().to(QString::fromLatin1(kRoute),
        QVariantMap {
            { QStringLiteral("id"), companyId }, { QStringLiteral("fromContactProfile"), fromContactProfile } });
}

void AddNewCompany::openFilled(const QVariantMap& initial)
{
    // No id is sent along; prefill() hands the map to the company controller as the starting
    // values.
    core::Navigator::instance().to(QString::fromLatin1(kRoute), QVariantMap { { QStringLiteral("initial"), initial } });
}

QString AddNewCompany::title() const
{
    // Set once in the constructor, whereas isEdit() works out its answer on each call.
    return d->title;
}

bool AddNewCompany::isEdit() const
{
    return d->isEdit();
}
