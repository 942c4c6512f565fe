#include "pages/deals/add_deal_screen_desktop.h"

#include "common_widgets/desktop/dt_form_card.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_form_page.h"
#include "common_widgets/desktop/dt_form_rows.h"
#include "common_widgets/desktop/dt_sheet_label.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/styled_box/styled_box.h"
#include "controller/companies_controller.h"
#include "controller/deal_form.h"
#include "controller/deals_controller.h"
#include "core/required_rule.h"
#include "pages/shared/records/deal_form_parts.h"
#include "pages/shell/desktop_nav_controller.h"
#include "controller/home_contacts.h"
#include "core/app_form.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace add_deal_page {

QLabel* text(const QString& t, int px, int weight, tokens::Colour color = tokens::kTextPrimarySlate)
{
    return dt::sheetLabel(t, px, weight, color);
}

} // namespace add_deal_page

AddDealScreenDesktop::AddDealScreenDesktop(std::optional<qint64> contactId, QWidget* parent)
    : QWidget(parent)
    , m_contactId(contactId)
{
    setObjectName(QStringLiteral("AddDealScreenDesktop"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AddDealScreenDesktop{background:%1;}").arg(tokens::css(tokens::kShellBackground)));
    auto& locator = core::ServiceLocator::instance();
    locator.lazyPut<DealsController>();
    m_ctrl = core::find<DealsController>();
    m_ctrl->loadOptionListsOnce();
    m_form = new AppForm(this);

    // A new page never shows what an earlier use left.
    m_ctrl->resetForm();
    m_ctrl->selectedTagNames.clear();
    m_lifetime.start(m_ctrl->fetchAllTags());
    m_lifetime.start(m_ctrl->fetchDealOwners());
    locator.lazyPut<CompaniesController>();
    if (auto* companies = core::find<CompaniesController>())
        m_lifetime.start(companies->ensureCompaniesLoaded());
    if (auto* home = HomeContacts::find();
        home && home->all.state.rows.peek().isEmpty() && !home->all.state.isLoading.peek())
        m_lifetime.start(home->getContactData());

    auto* root = box::column(this, { 0, 0, 0, 0 }, 0);
    auto* header = styledBox(QStringLiteral("addDealHeader"),
        QStringLiteral("#addDealHeader{background:white;border-bottom:1px solid %1;}")
            .arg(tokens::css(tokens::kPanelBorder)));
    auto* hh = box::row(header, { 24, 14, 24, 14 });
    hh->addWidget(add_deal_page::text(QStringLiteral("Create New Deal"), 18, 700), 1);
    auto* closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    closeButton->setFixedHeight(35);
    closeButton->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px 14px;font-weight:600;}")
                                   .arg(tokens::css(tokens::kBrandBlue)));
    auto* saveButton = new QPushButton(QStringLiteral("Save"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);"
                       "border-radius:6px;padding:8px 22px;font-weight:600;}QPushButton:disabled{background:%3;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kBrandBlueDeep),
                tokens::css(tokens::kPanelBorder)));
    hh->addWidget(closeButton);
    hh->addSpacing(8);
    hh->addWidget(saveButton);
    m_save = saveButton;
    m_close = closeButton;
    root->addWidget(header);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    const auto busy = [this, saveButton](bool) {
        const bool running = m_ctrl && (m_ctrl->isCreating.peek() || m_ctrl->isUpdating.peek());
        saveButton->setEnabled(!running);
        saveButton->setText(running ? QStringLiteral("Saving…") : QStringLiteral("Save"));
    };
    m_ctrl->isCreating.subscribe(m_lifetime, busy);
    m_ctrl->isUpdating.subscribe(m_lifetime, busy);

    dtFormPageBody(root, QStringLiteral("addDealPage"), [this](QVBoxLayout* column) { buildForm(column); });
}

AddDealScreenDesktop::~AddDealScreenDesktop() = default;

void AddDealScreenDesktop::buildForm(QVBoxLayout* into)
{
    QGridLayout* grid = dtFormCard(into, QStringLiteral("addDealCard"));
    DealsController* c = m_ctrl;
    DtFormRows rows(grid);
    const auto section = [&](const QString& title) { rows.section(add_deal_page::text(title, 15, 700)); };
    const auto pair = [&](QWidget* left, QWidget* right) { rows.pair(left, right); };
    const auto input = [this](TextEditingController* t, const QString& hint, const QString& name,
                           Validator validator = {}, TextInputType type = TextInputType::text) {
        return deal_form_parts::textField(m_form, t, hint, name, std::move(validator), type);
    };
    // A select over labels; it shows its value only when that is one of its options.
    const auto select = [this](const QString& name, const QString& hint, bool required,
                            std::function<QStringList()> items, core::Rx<std::optional<QString>>* value) {
        auto* f = deal_form_parts::selectField(name, hint);
        f->setOnChanged([this, value](const QString& picked) {
            *value = std::optional<QString>(picked);
            refreshChoices();
        });
        Choice choice;
        choice.name = name;
        choice.required = required;
        choice.field = f;
        choice.chosen = [value] { return value->peek().has_value(); };
        choice.refresh = [f, items, value] {
            const QStringList options = items();
            f->setItems(options);
            f->setValue(value->peek() && options.contains(*value->peek()) ? value->peek() : std::nullopt);
        };
        m_choices.push_back(choice);
        return f;
    };

    section(QStringLiteral("Basic Information"));
    auto* name = input(&c->dealNameController, QStringLiteral("eg: Lifetime opportunity deal"),
        QStringLiteral("dealName"), requiredRule(QStringLiteral("Deal name is required")));
    auto* pipeline = select(
        QStringLiteral("pipeline"), QStringLiteral("Select Pipeline"), true,
        [c] { return DealsController::labelsOf(c->pipelines.peek()); }, &c->selectedPipeline);
    pair(dtLabeledField(QStringLiteral("Deal Name"), true, name),
        dtLabeledField(QStringLiteral("Select Pipeline"), true, pipeline));

    section(QStringLiteral("Dependent Properties"));
    auto* owner = select(
        QStringLiteral("dealOwner"), QStringLiteral("Search for partners"), true, [c] { return c->dealOwners.peek(); },
        &c->selectedOwner);
    auto* type = select(
        QStringLiteral("dealType"), QStringLiteral("Select Deal Type"), true,
        [c] { return DealsController::labelsOf(c->dealTypes.peek()); }, &c->selectedDealType);
    pair(dtLabeledField(QStringLiteral("Deal Owner"), true, owner),
        dtLabeledField(QStringLiteral("Deal Type"), true, type));
    auto* amount = input(
        &c->dealAmountController, QStringLiteral("eg: 2000"), QStringLiteral("amount"),
        [](const QString& v) -> std::optional<QString> {
            if (!deal_form::amountValue(v, deal_form::EmptyAmount::Zero))
                return QString::fromLatin1(deal_form::kAmountError);
            return std::nullopt;
        },
        TextInputType::number);
    m_date = deal_form_parts::closedDateField(c, QStringLiteral("Select Closed Date"));
    auto* dateBox = new QFrame;
    dateBox->setObjectName(QStringLiteral("closedDateBox"));
    auto* dbl = box::column(dateBox, { 1, 1, 1, 1 });
    dbl->addWidget(m_date);
    connect(&c->closedDateController, &TextEditingController::textChanged, m_date, [this] { refreshChoices(); });
    pair(dtLabeledField(QStringLiteral("Amount"), false, amount),
        dtLabeledField(QStringLiteral("Closed Date"), true, dateBox));
    auto* source = select(
        QStringLiteral("referralSource"), QStringLiteral("Select Referral Source"), true,
        [c] { return DealsController::labelsOf(c->referralSources.peek()); }, &c->selectedReferralSource);
    auto* stage = select(
        QStringLiteral("dealStage"), QStringLiteral("Select Deal Stage"), true,
        [c] { return DealsController::labelsOf(c->dealStages.peek()); }, &c->selectedDealStage);
    pair(dtLabeledField(QStringLiteral("Referral Source"), true, source),
        dtLabeledField(QStringLiteral("Deal Stage"), true, stage));
    auto* priority = select(
        QStringLiteral("priority"), QStringLiteral("Select Priority"), true, [c] { return c->priorityOptions(); },
        &c->selectedPriority);
    pair(dtLabeledField(QStringLiteral("Priority"), true, priority), nullptr);
    auto* tags = input(&m_tags, QStringLiteral("Select or type to create tags…"), QStringLiteral("productTags"));
    pair(dtLabeledField(QStringLiteral("Product Tags"), false, tags), nullptr);
    CountryCodePickerField::Binding b;
    b.controller = &m_phone;
    b.countryCode = &m_dialCode;
    b.hint = QStringLiteral("Phone Number");
    b.validator = [](const QString&) { return std::optional<QString>(); };
    b.form = m_form;
    // The dial code the field shows is the one sent.
    m_dialCode = std::optional<QString>(QStringLiteral("91"));
    auto* phone = new CountryCodePickerField(b);
    phone->setObjectName(QStringLiteral("phone"));
    pair(dtLabeledField(QStringLiteral("Phone"), false, phone), nullptr);

    section(QStringLiteral("Associate deal with"));
    auto* company = select(
        QStringLiteral("company"), QStringLiteral("Type to search for companies"), false,
        [] {
            auto* companies = core::find<CompaniesController>();
            return companies ? companies->companyNameList() : QStringList();
        },
        &c->selectedCompany);
    pair(dtLabeledField(QStringLiteral("Company"), false, company), nullptr);
    auto* contactsBox = new QWidget;
    m_chips = box::column(contactsBox, { 0, 0, 0, 0 }, 6);
    pair(dtLabeledField(QStringLiteral("Contact"), false, contactsBox), nullptr);
    rebuildContacts();

    refreshChoices();
    for (core::RxNotifier* n : { c->pipelines.notifier(), c->dealTypes.notifier(), c->referralSources.notifier(),
             c->dealStages.notifier(), c->priorities.notifier(), c->dealOwners.notifier() })
        core::onChange(n, m_lifetime, [this] { refreshChoices(); });
    if (auto* companies = core::find<CompaniesController>())
        core::onChange(companies->all.state.isLoading.notifier(), m_lifetime, [this] { refreshChoices(); });
    c->selectedContacts.changes(m_lifetime, [this](const auto&) { rebuildContacts(); });
    if (auto* home = HomeContacts::find())
        home->all.state.rows.changes(m_lifetime, [this](const auto&) { rebuildContacts(); });
}

void AddDealScreenDesktop::rebuildContacts()
{
    if (!m_chips || !m_ctrl)
        return;
    while (QLayoutItem* item = m_chips->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    DealsController* c = m_ctrl;
    auto* chipRow = new QWidget;
    auto* chips = box::row(chipRow, { 0, 0, 0, 0 }, 6);
    for (const QString& name : c->selectedContacts.peek()) {
        auto* chip = new QPushButton(name + QStringLiteral("  ✕"));
        chip->setObjectName(QStringLiteral("contactChip"));
        chip->setProperty("contactName", name);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton{font-size:12px;padding:3px 8px;border-radius:10px;"
                                           "background:%1;color:%2;border:none;}")
                                .arg(tokens::css(tokens::kShellBackground), tokens::css(tokens::kTextPrimarySlate)));
        connect(chip, &QPushButton::clicked, this,
            [c, name] { c->selectedContacts.removeIf([&name](const QString& n) { return n == name; }); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    m_chips->addWidget(chipRow);
    SearchableDropdownField<QString>::Options o;
    const auto* home = HomeContacts::find();
    o.hintText = home && home->all.state.rows.peek().isEmpty() && home->all.state.isLoading.peek()
        ? QStringLiteral("Loading contacts…")
        : QStringLiteral("Search and select contact");
    o.items = deal_form::contactNames(c->selectedContacts.peek());
    o.onChanged = [c](const QString& name) {
        if (!c->selectedContacts.peek().contains(name))
            c->selectedContacts.append(name);
    };
    auto* picker = new SearchableDropdownField<QString>(std::move(o));
    picker->setObjectName(QStringLiteral("contact"));
    picker->setFixedHeight(44);
    m_chips->addWidget(picker);
}

bool AddDealScreenDesktop::requiredChoicesOk() const
{
    if (!m_ctrl || m_ctrl->closedDateController.text().trimmed().isEmpty())
        return false;
    return std::all_of(m_choices.begin(), m_choices.end(), [](const Choice& c) { return !c.required || c.chosen(); });
}

QStringList AddDealScreenDesktop::fieldsInError() const
{
    QStringList names;
    for (const Choice& c : m_choices)
        if (c.field->hasError())
            names.append(c.name);
    if (m_date && m_date->parentWidget()->property("hasError").toBool())
        names.append(QStringLiteral("closedDate"));
    return names;
}

void AddDealScreenDesktop::refreshChoices()
{
    for (Choice& c : m_choices) {
        c.refresh();
        c.field->setHasError(m_submitted && c.required && !c.chosen());
    }
    if (!m_date || !m_ctrl)
        return;
    if (auto* companies = core::find<CompaniesController>())
        for (Choice& c : m_choices)
            if (c.name == u"company")
                c.field->setHintText(companies->all.state.isLoading.peek() && companies->companyNameList().isEmpty()
                        ? QStringLiteral("Loading companies…")
                        : QStringLiteral("Type to search for companies"));
    const bool dateError = m_submitted && m_ctrl->closedDateController.text().trimmed().isEmpty();
    QWidget* box = m_date->parentWidget();
    box->setProperty("hasError", dateError);
    box->setStyleSheet(dateError ? QStringLiteral("#closedDateBox{border:1px solid %1;border-radius:6px;}")
                                       .arg(tokens::css(tokens::kErrorRed))
                                 : QStringLiteral("#closedDateBox{border:1px solid transparent;}"));
}

void AddDealScreenDesktop::save()
{
    if (!m_ctrl || m_ctrl->isCreating.peek() || m_ctrl->isUpdating.peek())
        return;
    m_submitted = true;
    refreshChoices();
    const bool formOk = m_form->validate();
    if (!formOk || !requiredChoicesOk())
        return;
    m_ctrl->selectedTagNames.assign(deal_form::tagNamesOf(m_tags.text()));
    const auto body
        = deal_form::addDealBody(*m_ctrl, m_phone.text(), m_dialCode.peek().value_or(QString()), m_contactId);
    if (!body)
        return;
    QPointer<AddDealScreenDesktop> self(this);
    QPointer<DealsController> ctrl(m_ctrl);
    ctrl->lifetime().then(ctrl->createDeal(*body), [self, ctrl](bool created) {
        if (!self)
            return;
        if (created) {
            customSnackBar(QStringLiteral("Deal created successfully"), ToastType::success);
            self->close();
            return;
        }
        const QString error = ctrl ? ctrl->errorMessage.peek() : QString();
        customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    });
}

void AddDealScreenDesktop::close()
{
    if (auto* nav = core::isRegistered<DesktopNavController>() ? core::find<DesktopNavController>() : nullptr;
        nav && nav->canPop())
        nav->pop();
    else if (core::Navigator::instance().depth() > 1)
        core::Navigator::instance().back();
}
