/*
 * Lays out the desktop form for a new company and sends it off. The constructor clears the company
 * and contact controllers, ties the fields to the company controller and then listens for contact
 * changes. Picking or removing a contact writes to the contact controller, whose change signal
 * calls rebuildContacts() to redraw the chips and the picker. The Employees text is kept in the
 * page itself, so save() passes it along with the chosen names. After a successful save the
 * registered company lists reload and the page pops itself.
 */
#include "pages/companies/add_company/add_new_company_screen_desktop.h"

#include "common_widgets/desktop/dt_form_card.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page_top.h"
#include "common_widgets/desktop/dt_form_rows.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/companies_controller.h"
#include "controller/country_controller.h"
#include "core/required_rule.h"
#include "pages/shared/records/held_choice.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_contacts.h"
#include "controller/my_companies_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "utils/design_tokens.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

std::optional<QString> AddNewCompanyScreenDesktop::validateEmail(const QString& value)
{
    static const QRegularExpression re(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    const QString t = value.trimmed();
    if (t.isEmpty() || re.match(t).hasMatch())
        return std::nullopt;
    return QStringLiteral("Enter a valid email");
}

AddNewCompanyScreenDesktop::AddNewCompanyScreenDesktop(
    AddCompanyController* controller, AddContactController* contacts, QWidget* parent)
    : QWidget(parent)
    , m_ctrl(controller)
    , m_contacts(contacts)
{
    Q_ASSERT(controller && contacts);
    setObjectName(QStringLiteral("AddNewCompanyScreenDesktop"));
    m_employees = new TextEditingController(this);
    CountryController* countries = core::findOrPut<CountryController>();
    // Countries are fetched only while the shared list is empty; a list loaded earlier is used as
    // it stands.
    if (countries->countries.peek().isEmpty())
        m_lifetime.start(countries->loadCountries());
    // The names to associate come from the home's loaded contacts; the
    // home's own load of the same page is not sent twice.
    if (auto* home = HomeContacts::find(); home && home->all.state.rows.peek().isEmpty())
        m_lifetime.start(home->getContactData());
    // The reset and the emptied selection come before any field or listener exists, so contacts
    // from an earlier visit are not drawn and no rebuild runs early.
    m_ctrl->resetForm();
    m_contacts->setSelectedContactNames({});
    // Takes the names the home holds right now; rows that arrive later come in through the
    // listener at the end of the constructor.
    m_contacts->syncAvailableContactNamesFromHome();
    AppForm* form = m_ctrl->formKey;

    // The header gets the loading flag and the two callbacks, and hands back the root layout and
    // the buttons that saveButton() and closeButton() expose.
    const DtFormPageTop top = dtFormPageTop(
        this, QStringLiteral("addCompanyHeader"), QStringLiteral("Add New Company"), m_ctrl->isLoading, m_lifetime,
        [this] { close(); }, [this] { save(); });
    QVBoxLayout* root = top.root;
    m_save = top.header.save;
    m_close = top.header.close;

    QScrollArea* area = clearScroll(this, QString(), ScrollSideways::AsNeeded);
    dt::styleScrollBars(area);
    auto* page = new QWidget(area);
    page->setAutoFillBackground(false);
    auto* pv = box::column(page, QMargins(24, 20, 24, 24));
    QGridLayout* grid = dtFormCard(pv, QStringLiteral("addCompanyCard"));
    QWidget* card = grid->parentWidget();
    pv->addStretch(1);
    area->setWidget(page);
    root->addWidget(area, 1);

    // Makes one text field tied to a text controller, a rule and the shared form. The digit limit
    // follows from the keyboard type, so a caller gets it by passing TextInputType::number and has
    // no separate switch to set.
    const auto input = [form](TextEditingController* c, const QString& hint, const QString& name,
                           Validator validator = {}, TextInputType type = TextInputType::text) {
        DrawerTextField::Options o;
        o.controller = c;
        o.hint = hint;
        o.validator = std::move(validator);
        o.keyboardType = type;
        o.digitsOnly = type == TextInputType::number; // employees, annual revenue
        o.keepErrorRoom = true; // the two columns stay level as errors show and clear
        o.form = form;
        auto* f = new DrawerTextField(std::move(o));
        f->setObjectName(name);
        return f;
    };
    DtFormRows rows(grid);
    const auto section
        = [&](const QString& title) { rows.section(dt::label(title, 14, 700, tokens::kTextOnSurface, card)); };
    const auto pair = [&](QWidget* left, QWidget* right) { rows.pair(left, right); };

    section(QStringLiteral("Basic Information"));
    pair(dtLabeledField(QStringLiteral("Company Name"), true,
             input(m_ctrl->companyNameController, QStringLiteral("eg: Harbor Pine Logistics"),
                 QStringLiteral("companyName"), requiredRule(QStringLiteral("Company name is required")))),
        dtLabeledField(QStringLiteral("Contact Person"), true,
            input(m_ctrl->contactPersonController, QStringLiteral("eg: Arjun Mehta"), QStringLiteral("contactPerson"),
                requiredRule(QStringLiteral("Contact person is required")), TextInputType::name)));
    pair(dtLabeledField(QStringLiteral("Employees"), false,
             input(m_employees, QStringLiteral("eg: 100"), QStringLiteral("employees"), {}, TextInputType::number)),
        dtLabeledField(QStringLiteral("Website"), false,
            input(m_ctrl->websiteController, QStringLiteral("eg: harborpine.example"), QStringLiteral("website"), {},
                TextInputType::url)));
    pair(dtLabeledField(QStringLiteral("Annual Revenue"), false,
             input(m_ctrl->annualRevenueController, QStringLiteral("eg: 500000"), QStringLiteral("annualRevenue"), {},
                 TextInputType::number)),
        dtLabeledField(QStringLiteral("Industry"), false,
            input(m_ctrl->industryController, QStringLiteral("eg: Automobile"), QStringLiteral("industry"))));

    AddCompanyController* ctrl = m_ctrl;
    SearchableDropdownFormField<QString>::Options co;
    co.hintText = QStringLiteral("eg: USA");
    co.items = countries->countries.peek();
    co.form = form;
    co.onChanged = [ctrl](const QString& v) { ctrl->selectedCountry = std::optional<QString>(v); };
    auto* country = new SearchableDropdownFormField<QString>(std::move(co));
    country->setObjectName(QStringLiteral("country"));
    // Puts the controller's current country into the new field; otherwise the field could look
    // empty while a country is still held.
    showHeldChoice(country, m_ctrl->selectedCountry);
    pair(dtLabeledField(QStringLiteral("Technology"), false,
             input(m_ctrl->technologyController, QStringLiteral("eg: React, Node.js"), QStringLiteral("technology"))),
        dtLabeledField(QStringLiteral("Country"), false, country));

    // The code the phone field shows is the code that is sent.
    if (!m_ctrl->selectedDialCode.peek() || m_ctrl->selectedDialCode.peek()->isEmpty())
        m_ctrl->selectedDialCode = std::optional<QString>(QStringLiteral("91"));
    CountryCodePickerField::Binding pb;
    pb.controller = m_ctrl->phoneController;
    // The address of the controller's own value is passed, so the field and the controller work on
    // the same dial code.
    pb.countryCode = &m_ctrl->selectedDialCode;
    pb.hint = QStringLiteral("Phone Number");
    // Accepts whatever is typed, an empty number too; the compact form, by contrast, asks for ten
    // digits when it creates a company.
    pb.validator = [](const QString&) { return std::optional<QString>(); };
    pb.form = form;
    auto* phone = new CountryCodePickerField(pb);
    phone->setObjectName(QStringLiteral("phone"));
    pair(dtLabeledField(QStringLiteral("Email"), false,
             input(m_ctrl->emailController, QStringLiteral("eg: hello@harborpine.example"), QStringLiteral("email"),
                 &validateEmail, TextInputType::emailAddress)),
        dtLabeledField(QStringLiteral("Phone"), false, phone));

    section(QStringLiteral("Social Media"));
    pair(dtLabeledField(QStringLiteral("LinkedIn"), false,
             input(m_ctrl->linkedinController, QStringLiteral("eg: linkedin.com/company/harborpine"),
                 QStringLiteral("linkedin"), {}, TextInputType::url)),
        dtLabeledField(QStringLiteral("Facebook"), false,
            input(m_ctrl->facebookController, QStringLiteral("eg: facebook.com/harborpine"), QStringLiteral("facebook"),
                {}, TextInputType::url)));
    pair(dtLabeledField(QStringLiteral("Twitter"), false,
             input(m_ctrl->twitterController, QStringLiteral("eg: x.com/harborpine"), QStringLiteral("twitter"), {},
                 TextInputType::url)),
        nullptr);

    section(QStringLiteral("Associate company with"));
    // A holder that stays in the grid while rebuildContacts() replaces what is inside it. Its
    // column layout must be set here, because rebuildContacts() takes that layout for granted.
    m_contactsHost = new QWidget(card);
    box::column(m_contactsHost, QMargins(0, 0, 0, 0));
    pair(dtLabeledField(QStringLiteral("Select contacts"), false, m_contactsHost), nullptr);
    // Draws the section once by hand; the listeners below take care of later changes.
    rebuildContacts();
    m_contacts->selectedContactNames.changes(m_lifetime, [this](const QList<QString>&) { rebuildContacts(); });
    m_contacts->availableContactNames.changes(m_lifetime, [this](const QList<QString>&) { rebuildContacts(); });
    if (auto* home = HomeContacts::find()) {
        // The home is separate from this page and may report rows when the contact controller is
        // gone, hence the guarded pointer. The sync updates the available names, and that change
        // in turn triggers the rebuild.
        QPointer<AddContactController> c(m_contacts);
        home->all.state.rows.changes(m_lifetime, [c](const QList<ContactData>&) {
            if (c)
                c->syncAvailableContactNamesFromHome();
        });
        // The picker's hint depends on the loading flag, so a load that ends without new names
        // still needs a rebuild.
        home->all.state.isLoading.changes(m_lifetime, [this](bool) { rebuildContacts(); });
    }
}

AddNewCompanyScreenDesktop::~AddNewCompanyScreenDesktop() = default;

void AddNewCompanyScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), dt::c(tokens::kShellBackground));
}

AddCompanyController* AddNewCompanyScreenDesktop::controller() const
{
    // Null once the controller is destroyed, because the member is a QPointer; the same goes for
    // contacts().
    return m_ctrl;
}

AddContactController* AddNewCompanyScreenDesktop::contacts() const
{
    return m_contacts;
}

// Redraws the section from the contact controller's current lists: one chip for each chosen name,
// then a picker with the names not chosen yet. The page keeps no copy of the selection, so a
// repeated call with unchanged lists shows the same thing.
void AddNewCompanyScreenDesktop::rebuildContacts()
{
    if (!m_contacts || !m_contactsHost)
        return;
    auto* layout = static_cast<QVBoxLayout*>(m_contactsHost->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        // A chip's click can lead here through the selection change, so the widgets go through
        // deleteLater(); deleting at once could destroy a button while its clicked signal is still
        // being delivered.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item->layout();
        delete item;
    }
    const QList<QString> chosen = m_contacts->selectedContactNames.peek();
    if (!chosen.isEmpty()) {
        auto* chips = new QWidget(m_contactsHost);
        auto* row = box::row(chips, QMargins(0, 0, 0, 0), 6);
        QPointer<AddContactController> c(m_contacts);
        for (const QString& name : chosen) {
            auto* chip = styledButton(name + QStringLiteral("  ✕"), QStringLiteral("contactChip"),
                QStringLiteral("QPushButton{font-size:12px;color:%1;background:%2;border:none;"
                               "border-radius:12px;padding:4px 10px;}")
                    .arg(tokens::css(tokens::kTextPrimarySlate), tokens::css(tokens::kSurfaceMuted)),
                chips);
            chip->setProperty("contactName", name);
            connect(chip, &QPushButton::clicked, this, [c, name] {
                if (!c)
                    return;
                // The selection is read again at click time instead of reusing `chosen`, so
                // changes made since the chip was drawn are kept. Setting it triggers the rebuild
                // that removes this chip.
                QStringList next = c->selectedContactNames.peek();
                next.removeAll(name);
                c->setSelectedContactNames(next);
            });
            row->addWidget(chip);
        }
        row->addStretch(1);
        layout->addWidget(chips);
    }
    // With "A" and "B" available and "A" chosen, only "B" is offered.
    QList<QString> offered;
    for (const QString& name : m_contacts->availableContactNames.peek())
        if (!chosen.contains(name))
            offered << name;
    const auto* home = HomeContacts::find();
    SearchableDropdownField<QString>::Options o;
    o.items = offered;
    // The loading text needs both conditions: the home is loading and there is nothing to offer.
    // Names already known keep the search hint.
    o.hintText = home && home->all.state.isLoading.peek() && offered.isEmpty() ? QStringLiteral("Loading contacts…")
                                                                               : QStringLiteral("Search contacts");
    QPointer<AddContactController> c(m_contacts);
    o.onChanged = [c](const QString& name) {
        if (!c)
            return;
        // The new list is worked out now but applied from the event loop, because setting it
        // rebuilds the section and discards this very picker. With the controller as context
        // object, Qt drops the queued call if the controller is destroyed first.
        QStringList next = c->selectedContactNames.peek();
        if (!next.contains(name))
            next.append(name);
        // After the picker has finished with its own click.
        QMetaObject::invokeMethod(
            c.data(),
            [c, next] {
                if (c)
                    c->setSelectedContactNames(next);
            },
            Qt::QueuedConnection);
    };
    auto* picker = new SearchableDropdownField<QString>(std::move(o), m_contactsHost);
    picker->setObjectName(QStringLiteral("selectContacts"));
    layout->addWidget(picker);
}

void AddNewCompanyScreenDesktop::save()
{
    // A press while a save is running is ignored, so it cannot start a second create.
    if (!m_ctrl || !m_contacts || m_ctrl->isLoading.peek())
        return;
    QPointer<AddNewCompanyScreenDesktop> self(this);
    // The coroutine takes its data as parameters because those are copied into its frame; captures
    // would live in the temporary lambda, which is gone once the coroutine has first suspended.
    m_lifetime.start([](QPointer<AddNewCompanyScreenDesktop> page, QPointer<AddCompanyController> ctrl,
                         QStringList names, QString employees) -> QCoro::Task<> {
        const bool ok = co_await ctrl->validateAndSaveAddCompany(std::move(names), std::move(employees));
        // A failed validation or request leaves the page open and skips the reloads.
        if (!ok)
            co_return;
        // The lists that show companies take the saved one and its count.
        if (core::isRegistered<CompaniesController>()) {
            // The reload runs on the list controller's lifetime, not the page's, since the page
            // closes right after it starts. A list that is not registered is skipped rather than
            // created.
            auto* all = core::find<CompaniesController>();
            all->lifetime().start(all->refreshCompanies());
        }
        if (core::isRegistered<MyCompaniesController>()) {
            auto* mine = core::find<MyCompaniesController>();
            mine->lifetime().start(mine->refreshMyCompanies());
        }
        // The guarded pointer is null if the page was destroyed during the wait.
        if (page)
            page->close();
    }(self, m_ctrl, m_contacts->selectedContactNames.peek(), m_employees->text()));
}

void AddNewCompanyScreenDesktop::close()
{
    // The desktop shell's own stack is tried first and the app navigator after it. At depth 1
    // there is no page beneath to return to, so nothing happens.
    if (auto* nav = core::find<DesktopNavController>(); nav && nav->canPop())
        nav->pop();
    else if (core::Navigator::instance().depth() > 1)
        core::Navigator::instance().back();
}
