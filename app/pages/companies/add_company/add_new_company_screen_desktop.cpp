#include "pages/companies/add_company/add_new_company_screen_desktop.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_style.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/add_company_controller.h"
#include "controller/add_contact_controller.h"
#include "controller/country_controller.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_controller.h"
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

namespace {

QWidget* addCompanyLabeled(const QString& labelText, bool required, QWidget* field)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(new DrawerFieldLabel(labelText, required));
    v->addWidget(field);
    w->setProperty("fieldLabel", labelText);
    return w;
}

} // namespace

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
    if (countries->countries.peek().isEmpty())
        m_lifetime.start(countries->loadCountries());
    // The names to associate come from the home's loaded contacts; the
    // home's own load of the same page is not sent twice.
    if (auto* home = core::isRegistered<HomeController>() ? core::find<HomeController>() : nullptr;
        home && home->all.state.rows.peek().isEmpty())
        m_lifetime.start(home->getContactData());
    m_ctrl->resetForm();
    m_contacts->setSelectedContactNames({});
    m_contacts->syncAvailableContactNamesFromHome();
    AppForm* form = m_ctrl->formKey;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("addCompanyHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#addCompanyHeader{background:white;border-bottom:1px solid %1;}")
                              .arg(tokens::css(tokens::kPanelBorder)));
    auto* hh = new QHBoxLayout(header);
    hh->setContentsMargins(24, 14, 24, 14);
    hh->addWidget(dt::label(QStringLiteral("Add New Company"), 18, 700, tokens::kTextPrimarySlate, header), 1);
    auto* closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    closeButton->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px 14px;font-weight:600;}")
                                   .arg(tokens::css(tokens::kTextSecondarySlate)));
    auto* saveButton = new QPushButton(QStringLiteral("Save"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);"
                       "border-radius:8px;padding:8px 22px;font-weight:600;}QPushButton:disabled{background:%3;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                tokens::css(tokens::kPrimaryDisabled)));
    hh->addWidget(closeButton);
    hh->addSpacing(8);
    hh->addWidget(saveButton);
    m_save = saveButton;
    m_close = closeButton;
    root->addWidget(header);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    m_ctrl->isLoading.subscribe(m_lifetime, [saveButton](bool loading) {
        saveButton->setEnabled(!loading);
        saveButton->setText(loading ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    });

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    dt::styleScrollBars(area);
    auto* page = new QWidget(area);
    page->setAutoFillBackground(false);
    auto* pv = new QVBoxLayout(page);
    pv->setContentsMargins(24, 20, 24, 24);
    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("addCompanyCard"));
    card->setStyleSheet(QStringLiteral("#addCompanyCard{background:white;border:1px solid %1;border-radius:10px;}")
                            .arg(tokens::css(tokens::kPanelBorder)));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(24, 20, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    pv->addWidget(card);
    pv->addStretch(1);
    area->setWidget(page);
    root->addWidget(area, 1);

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
    const auto required = [](const QString& message) {
        return [message](const QString& v) -> std::optional<QString> {
            if (v.trimmed().isEmpty())
                return message;
            return std::nullopt;
        };
    };
    int row = 0;
    const auto section = [&](const QString& title) {
        grid->addWidget(dt::label(title, 14, 700, tokens::kTextOnSurface, card), row++, 0, 1, 2);
    };
    const auto pair = [&](QWidget* left, QWidget* right) {
        if (right) {
            grid->addWidget(left, row, 0, Qt::AlignTop);
            grid->addWidget(right, row, 1, Qt::AlignTop);
        } else {
            grid->addWidget(left, row, 0, 1, 2, Qt::AlignTop);
        }
        ++row;
    };

    section(QStringLiteral("Basic Information"));
    pair(addCompanyLabeled(QStringLiteral("Company Name"), true,
             input(m_ctrl->companyNameController, QStringLiteral("eg: Harbor Pine Logistics"),
                 QStringLiteral("companyName"), required(QStringLiteral("Company name is required")))),
        addCompanyLabeled(QStringLiteral("Contact Person"), true,
            input(m_ctrl->contactPersonController, QStringLiteral("eg: Arjun Mehta"), QStringLiteral("contactPerson"),
                required(QStringLiteral("Contact person is required")), TextInputType::name)));
    pair(addCompanyLabeled(QStringLiteral("Employees"), false,
             input(m_employees, QStringLiteral("eg: 100"), QStringLiteral("employees"), {}, TextInputType::number)),
        addCompanyLabeled(QStringLiteral("Website"), false,
            input(m_ctrl->websiteController, QStringLiteral("eg: harborpine.example"), QStringLiteral("website"), {},
                TextInputType::url)));
    pair(addCompanyLabeled(QStringLiteral("Annual Revenue"), false,
             input(m_ctrl->annualRevenueController, QStringLiteral("eg: 500000"), QStringLiteral("annualRevenue"), {},
                 TextInputType::number)),
        addCompanyLabeled(QStringLiteral("Industry"), false,
            input(m_ctrl->industryController, QStringLiteral("eg: Automobile"), QStringLiteral("industry"))));

    AddCompanyController* ctrl = m_ctrl;
    SearchableDropdownFormField<QString>::Options co;
    co.hintText = QStringLiteral("eg: USA");
    co.items = countries->countries.peek();
    co.form = form;
    co.onChanged = [ctrl](const QString& v) { ctrl->selectedCountry = std::optional<QString>(v); };
    auto* country = new SearchableDropdownFormField<QString>(std::move(co));
    country->setObjectName(QStringLiteral("country"));
    const auto showCountry = [country](const std::optional<QString>& v) {
        const QList<QString>& names = country->field()->items();
        country->setValue(v && names.contains(*v) ? v : std::nullopt);
    };
    showCountry(m_ctrl->selectedCountry.peek());
    m_ctrl->selectedCountry.changes(core::lifetimeOf(country), showCountry);
    pair(addCompanyLabeled(QStringLiteral("Technology"), false,
             input(m_ctrl->technologyController, QStringLiteral("eg: React, Node.js"), QStringLiteral("technology"))),
        addCompanyLabeled(QStringLiteral("Country"), false, country));

    // The code the phone field shows is the code that is sent.
    if (!m_ctrl->selectedDialCode.peek() || m_ctrl->selectedDialCode.peek()->isEmpty())
        m_ctrl->selectedDialCode = std::optional<QString>(QStringLiteral("91"));
    CountryCodePickerField::Binding pb;
    pb.controller = m_ctrl->phoneController;
    pb.countryCode = &m_ctrl->selectedDialCode;
    pb.hint = QStringLiteral("Phone Number");
    pb.validator = [](const QString&) { return std::optional<QString>(); };
    pb.form = form;
    auto* phone = new CountryCodePickerField(pb);
    phone->setObjectName(QStringLiteral("phone"));
    pair(addCompanyLabeled(QStringLiteral("Email"), false,
             input(m_ctrl->emailController, QStringLiteral("eg: hello@harborpine.example"), QStringLiteral("email"),
                 &validateEmail, TextInputType::emailAddress)),
        addCompanyLabeled(QStringLiteral("Phone"), false, phone));

    section(QStringLiteral("Social Media"));
    pair(addCompanyLabeled(QStringLiteral("LinkedIn"), false,
             input(m_ctrl->linkedinController, QStringLiteral("eg: linkedin.com/company/harborpine"),
                 QStringLiteral("linkedin"), {}, TextInputType::url)),
        addCompanyLabeled(QStringLiteral("Facebook"), false,
            input(m_ctrl->facebookController, QStringLiteral("eg: facebook.com/harborpine"), QStringLiteral("facebook"),
                {}, TextInputType::url)));
    pair(addCompanyLabeled(QStringLiteral("Twitter"), false,
             input(m_ctrl->twitterController, QStringLiteral("eg: x.com/harborpine"), QStringLiteral("twitter"), {},
                 TextInputType::url)),
        nullptr);

    section(QStringLiteral("Associate company with"));
    m_contactsHost = new QWidget(card);
    new QVBoxLayout(m_contactsHost);
    m_contactsHost->layout()->setContentsMargins(0, 0, 0, 0);
    pair(addCompanyLabeled(QStringLiteral("Select contacts"), false, m_contactsHost), nullptr);
    rebuildContacts();
    m_contacts->selectedContactNames.changes(m_lifetime, [this](const QList<QString>&) { rebuildContacts(); });
    m_contacts->availableContactNames.changes(m_lifetime, [this](const QList<QString>&) { rebuildContacts(); });
    if (auto* home = core::isRegistered<HomeController>() ? core::find<HomeController>() : nullptr) {
        QPointer<AddContactController> c(m_contacts);
        home->all.state.rows.changes(m_lifetime, [c](const QList<ContactData>&) {
            if (c)
                c->syncAvailableContactNamesFromHome();
        });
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
    return m_ctrl;
}

AddContactController* AddNewCompanyScreenDesktop::contacts() const
{
    return m_contacts;
}

void AddNewCompanyScreenDesktop::rebuildContacts()
{
    if (!m_contacts || !m_contactsHost)
        return;
    auto* layout = static_cast<QVBoxLayout*>(m_contactsHost->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item->layout();
        delete item;
    }
    const QList<QString> chosen = m_contacts->selectedContactNames.peek();
    if (!chosen.isEmpty()) {
        auto* chips = new QWidget(m_contactsHost);
        auto* row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QPointer<AddContactController> c(m_contacts);
        for (const QString& name : chosen) {
            auto* chip = new QPushButton(name + QStringLiteral("  ✕"), chips);
            chip->setObjectName(QStringLiteral("contactChip"));
            chip->setProperty("contactName", name);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral("QPushButton{font-size:12px;color:%1;background:%2;border:none;"
                                               "border-radius:12px;padding:4px 10px;}")
                                    .arg(tokens::css(tokens::kTextPrimarySlate), tokens::css(tokens::kSurfaceMuted)));
            connect(chip, &QPushButton::clicked, this, [c, name] {
                if (!c)
                    return;
                QStringList next = c->selectedContactNames.peek();
                next.removeAll(name);
                c->setSelectedContactNames(next);
            });
            row->addWidget(chip);
        }
        row->addStretch(1);
        layout->addWidget(chips);
    }
    QList<QString> offered;
    for (const QString& name : m_contacts->availableContactNames.peek())
        if (!chosen.contains(name))
            offered << name;
    const auto* home = core::isRegistered<HomeController>() ? core::find<HomeController>() : nullptr;
    SearchableDropdownField<QString>::Options o;
    o.items = offered;
    o.hintText = home && home->all.state.isLoading.peek() && offered.isEmpty() ? QStringLiteral("Loading contacts…")
                                                                               : QStringLiteral("Search contacts");
    QPointer<AddContactController> c(m_contacts);
    o.onChanged = [c](const QString& name) {
        if (!c)
            return;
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
    if (!m_ctrl || !m_contacts || m_ctrl->isLoading.peek())
        return;
    QPointer<AddNewCompanyScreenDesktop> self(this);
    m_lifetime.start([](QPointer<AddNewCompanyScreenDesktop> page, QPointer<AddCompanyController> ctrl,
                         QStringList names, QString employees) -> QCoro::Task<> {
        const bool ok = co_await ctrl->validateAndSaveAddCompany(std::move(names), std::move(employees));
        if (ok && page)
            page->close();
    }(self, m_ctrl, m_contacts->selectedContactNames.peek(), m_employees->text()));
}

void AddNewCompanyScreenDesktop::close()
{
    if (auto* nav = core::find<DesktopNavController>(); nav && nav->canPop())
        nav->pop();
    else if (core::Navigator::instance().depth() > 1)
        core::Navigator::instance().back();
}
