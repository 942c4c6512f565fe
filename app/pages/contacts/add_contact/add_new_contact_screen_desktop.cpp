/*
 * Builds the desktop form that creates a contact and binds each field to a controller the page
 * does not own. The constructor does nearly all the work: it wires the page's closing, loads the
 * departments if none are held, then adds the rows top to bottom, and the validating fields
 * register with the controller's form. Text goes straight into the text controllers, while
 * country, dial codes and departments are observable values whose changes flow back into the
 * fields. Small lambdas share state that must outlive the constructor, so they hold it by value or
 * by shared pointer. Save and Close come from the page's header and end in save() and close().
 */
#include "pages/contacts/add_contact/add_new_contact_screen_desktop.h"

#include "common_widgets/layout/box_layouts.h"
#include "pages/shell/desktop_page_registry.h"

#include "common_widgets/desktop/dt_form_rows.h"
#include "common_widgets/desktop/dt_sheet_label.h"
#include "core/required_rule.h"
#include "core/text_editing_controller.h"
#include "common_widgets/desktop/dt_form_card.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page_top.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/add_contact_controller.h"
#include "pages/shared/members/member_form_fields.h"
#include "pages/shared/records/held_choice.h"
#include "pages/shell/desktop_nav_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/country_catalogue.h"
#include "utils/social_links.h"
#include "utils/text_patterns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

// Static with a plain function signature, so the constructor can hand its address to the e-mail
// field as the validator.
std::optional<QString> AddNewContactScreenDesktop::validateEmail(const QString& value)
{
    return patterns::requiredEmailMessage(value);
}

AddNewContactScreenDesktop::AddNewContactScreenDesktop(AddContactController* controller, QWidget* parent)
    : QWidget(parent)
    , m_ctrl(controller)
{
    Q_ASSERT(controller);
    // The controller calls this when it wants the page gone. It captures nothing and looks the
    // navigator up at call time, so it stays callable even after this widget has been destroyed.
    // With nothing to pop it does nothing.
    m_ctrl->closeDesktopPage = [] {
        if (auto* nav = core::find<DesktopNavController>(); nav && nav->canPop())
            nav->pop();
    };
    setObjectName(QStringLiteral("AddNewContactScreenDesktop"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#AddNewContactScreenDesktop{background:%1;}").arg(tokens::css(tokens::kShellBackground)));
    // Loads only when no options are held. The department field below is built once from whatever
    // is there and again on each change, so it does not matter whether the load ends before or
    // after the form is complete.
    if (m_ctrl->departmentOptions.peek().isEmpty())
        m_lifetime.start(m_ctrl->getDepartmentDrop());
    AppForm* form = m_ctrl->formKey;

    const DtFormPageTop top = dtFormPageTop(
        this, QStringLiteral("addContactHeader"), QStringLiteral("Add New Contact"), m_ctrl->isLoading, m_lifetime,
        [this] { close(); }, [this] { save(); });
    m_save = top.header.save;
    m_close = top.header.close;

    // The callback fills in grid through a reference to this local, so the card must have been
    // built by the time the rows start using it below.
    QGridLayout* grid = nullptr;
    dtFormPageBody(top.root, QStringLiteral("addContactPage"),
        [&grid](QVBoxLayout* column) { grid = dtFormCard(column, QStringLiteral("addContactCard")); });

    const auto input = [form](TextEditingController* c, const QString& hint, Validator validator = {},
                           TextInputType type = TextInputType::text) {
        return member_form::text(form, c, hint, type, std::move(validator));
    };
    // Until the user picks a phone's code on this page, it follows the
    // country chosen: a contact of the United States gets +1.
    struct FollowedCodes {
        // The codes that still take the chosen country's dial code. One leaves the list for good
        // the first time it changes while setting is false.
        QList<core::Rx<std::optional<QString>>*> following;
        // True only while the page itself writes the codes, which is how the listener tells such a
        // write from the user's own pick.
        bool setting = false;
    };
    // Shared between the code listeners and the country callback, which both run long after the
    // constructor has returned.
    auto followed = std::make_shared<FollowedCodes>();
    const auto phone = [form, followed, this](TextEditingController* c, core::Rx<std::optional<QString>>* code,
                           Validator validator, const QString& name) {
        // The code the field shows is the code that is sent.
        if (!code->peek() || code->peek()->isEmpty())
            *code = std::optional<QString>(QStringLiteral("91"));
        // Comes after the default of 91 has been written and before the listener is attached, so
        // the default does not count as a pick and the code still follows the country.
        followed->following.append(code);
        code->changes(m_lifetime, [followed, code](const auto&) {
            if (!followed->setting)
                followed->following.removeAll(code);
        });
        CountryCodePickerField::Binding b;
        b.controller = c;
        b.countryCode = code;
        b.hint = QStringLiteral("Phone Number");
        // The optional phones pass no rule; they get one that accepts any text, so the field has a
        // callable validator in either case.
        b.validator = validator ? validator : Validator([](const QString&) { return std::optional<QString>(); });
        b.form = form;
        auto* f = new CountryCodePickerField(b);
        f->setObjectName(name);
        return f;
    };
    DtFormRows rows(grid);
    const auto section = [&](const QString& title) { rows.section(dt::sheetLabel(title, 15, 700)); };
    const auto pair = [&](QWidget* left, QWidget* right) { rows.pair(left, right); };

    section(QStringLiteral("Contact Information"));
    auto* first = input(m_ctrl->firstNameController, QStringLiteral("eg: Arjun"),
        requiredRule(QStringLiteral("First name is required")), TextInputType::name);
    first->setObjectName(QStringLiteral("firstName"));
    auto* last = input(m_ctrl->lastNameController, QStringLiteral("eg: Mehta"),
        requiredRule(QStringLiteral("Last name is required")), TextInputType::name);
    last->setObjectName(QStringLiteral("lastName"));
    pair(dtLabeledField(QStringLiteral("First Name"), true, first),
        dtLabeledField(QStringLiteral("Last Name"), true, last));
    auto* title = input(m_ctrl->titleController, QStringLiteral("eg: CTO"));
    title->setObjectName(QStringLiteral("title"));
    auto* seniority = input(m_ctrl->seniorityController, QStringLiteral("eg: C suite"));
    seniority->setObjectName(QStringLiteral("seniority"));
    pair(dtLabeledField(QStringLiteral("Title"), false, title),
        dtLabeledField(QStringLiteral("Seniority"), false, seniority));

    // Departments follow the loaded options; a stored text not among them shows as not chosen.
    auto* deptHolder = new QWidget;
    auto* deptLayout = box::column(deptHolder, QMargins(0, 0, 0, 0));
    AddContactController* ctrl = m_ctrl;
    // Replaces the whole dropdown rather than updating it, since the options are handed over at
    // construction. It captures the layout and controller by value because it also runs on later
    // option changes, when the constructor's locals are gone.
    const auto rebuildDept = [deptLayout, ctrl] {
        // Deleting a layout item does not delete the widget in it, so both are deleted; otherwise
        // old dropdowns would stay in the holder beside the new one.
        while (QLayoutItem* item = deptLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        SearchableDropdownField<QString>::Options o;
        const QString current = ctrl->departmentController->text().trimmed();
        // With "Sales" stored and only "Finance" and "Legal" loaded, the field shows its hint. The
        // stored text itself is not touched here, so it shows again if a later load brings
        // "Sales".
        if (!current.isEmpty() && ctrl->departmentOptions.peek().contains(current))
            o.value = current;
        o.items = ctrl->departmentOptions.peek();
        o.hintText = QStringLiteral("eg: Engineering & Technical");
        auto* f = new SearchableDropdownField<QString>(std::move(o));
        f->setObjectName(QStringLiteral("departments"));
        // The field shows what it is given: the choice goes back in.
        f->setOnChanged([ctrl, f](const QString& v) {
            // Stored in the controller as well as shown, because a rebuild reads the current
            // choice from the controller and not from the old field.
            ctrl->departmentController->setText(v);
            f->setValue(v);
        });
        deptLayout->addWidget(f);
    };
    rebuildDept();
    m_ctrl->departmentOptions.changes(m_lifetime, [rebuildDept](const auto&) { rebuildDept(); });

    SearchableDropdownFormField<QString>::Options co;
    co.hintText = QStringLiteral("Eg. India");
    co.items = CountryCatalogue::countryNames();
    co.form = form;
    // Keeps the country even when the catalogue has no dial code for it; the phone codes then stay
    // as they were. Otherwise it moves every code still followed. If the user has set the mobile
    // code to 44 and then chooses the United States, the other three phones get 1 and the mobile
    // keeps 44.
    co.onChanged = [ctrl, followed](const QString& v) {
        ctrl->selectedCountry = std::optional<QString>(v);
        const std::optional<CountryRecord> chosen = CountryCatalogue::byName(v);
        if (!chosen || chosen->dialCode.isEmpty())
            return;
        // Must be set around the loop. Without it each write would look like a user's pick, and
        // the listener would remove entries from the very list being walked.
        followed->setting = true;
        for (core::Rx<std::optional<QString>>* code : followed->following)
            *code = std::optional<QString>(chosen->dialCode);
        followed->setting = false;
    };
    // Ignores the field's own value and checks the controller's, which is where onChanged puts the
    // choice. A name of blanks alone counts as missing.
    co.validator = [ctrl](const std::optional<QString>&) -> std::optional<QString> {
        if (!ctrl->selectedCountry.peek() || ctrl->selectedCountry.peek()->trimmed().isEmpty())
            return QStringLiteral("Country is required");
        return std::nullopt;
    };
    auto* country = new SearchableDropdownFormField<QString>(std::move(co));
    country->setObjectName(QStringLiteral("country"));
    showHeldChoice(country, m_ctrl->selectedCountry);
    pair(dtLabeledField(QStringLiteral("Departments"), false, deptHolder),
        dtLabeledField(QStringLiteral("Country"), true, country));

    auto* email = input(m_ctrl->emailController, QStringLiteral("eg: arjun.mehta@example.com"), &validateEmail,
        TextInputType::emailAddress);
    email->setObjectName(QStringLiteral("email"));
    // The one required phone. The rule looks at the trimmed number alone, as the dial code is held
    // apart: "12345" is refused, "123456" passes.
    auto* corporate = phone(
        m_ctrl->phoneController, &m_ctrl->phoneDialCode,
        [](const QString& v) -> std::optional<QString> {
            if (v.trimmed().size() < 6)
                return QStringLiteral("Enter a valid phone");
            return std::nullopt;
        },
        QStringLiteral("corporatePhone"));
    pair(dtLabeledField(QStringLiteral("Email"), true, email),
        dtLabeledField(QStringLiteral("Corporate Phone"), true, corporate));
    // These phones and the work direct one below carry no rule and may stay empty, but their codes
    // follow the country like the corporate one.
    pair(dtLabeledField(QStringLiteral("Mobile Phone"), false,
             phone(m_ctrl->mobilePhoneController, &m_ctrl->mobileDialCode, {}, QStringLiteral("mobilePhone"))),
        dtLabeledField(QStringLiteral("Other Phone"), false,
            phone(m_ctrl->otherPhoneController, &m_ctrl->otherPhoneDialCode, {}, QStringLiteral("otherPhone"))));
    pair(dtLabeledField(QStringLiteral("Work Direct Phone"), false,
             phone(m_ctrl->workDirectPhoneController, &m_ctrl->workDirectDialCode, {},
                 QStringLiteral("workDirectPhone"))),
        nullptr);
    auto* tags = input(m_ctrl->keywordsController, QStringLiteral("Select existing tag or type to create new..."));
    tags->setObjectName(QStringLiteral("productTags"));
    pair(dtLabeledField(QStringLiteral("Product Tags"), false, tags), nullptr);

    section(QStringLiteral("Social Media"));
    // The links' rules are the profile's, so what is saved here opens there.
    const auto linkRule = [](social_links::Kind kind) -> Validator {
        return [kind](const QString& v) { return social_links::message(kind, v); };
    };
    auto* linkedin = input(m_ctrl->linkedinController, QStringLiteral("eg: linkedin.com/in/arjun-mehta"),
        linkRule(social_links::Kind::LinkedIn), TextInputType::url);
    linkedin->setObjectName(QStringLiteral("linkedin"));
    pair(dtLabeledField(QStringLiteral("LinkedIn"), false, linkedin), nullptr);
    auto* facebook = input(m_ctrl->facebookController, QStringLiteral("eg: facebook.com/harborpine"),
        linkRule(social_links::Kind::Facebook), TextInputType::url);
    facebook->setObjectName(QStringLiteral("facebook"));
    pair(dtLabeledField(QStringLiteral("Facebook"), false, facebook), nullptr);
    auto* twitter = input(m_ctrl->twitterController, QStringLiteral("eg: x.com/arjunmehta"),
        linkRule(social_links::Kind::Twitter), TextInputType::url);
    twitter->setObjectName(QStringLiteral("twitter"));
    pair(dtLabeledField(QStringLiteral("Twitter"), false, twitter), nullptr);
}

AddNewContactScreenDesktop::~AddNewContactScreenDesktop() = default;

AddContactController* AddNewContactScreenDesktop::controller() const
{
    return m_ctrl;
}

void AddNewContactScreenDesktop::save()
{
    // The controller is held by a guarded pointer and may already be gone. While a save is
    // running, further clicks are dropped, so a double click does not start a second one.
    if (!m_ctrl || m_ctrl->isLoading.peek())
        return;
    // The controller owns the save; it ends by leaving the page.
    m_ctrl->lifetime().start(m_ctrl->validateAndSaveAddContact());
}

// Leaves without saving. The desktop page stack is tried first; the general navigator is used only
// when that stack is absent or has nothing to pop, and only above its first page. If neither
// applies, the page stays.
void AddNewContactScreenDesktop::close()
{
    if (auto* nav = core::find<DesktopNavController>(); nav && nav->canPop())
        nav->pop();
    else if (core::Navigator::instance().depth() > 1)
        core::Navigator::instance().back();
}
