/*
 * Builds a scrolling form for creating or editing a deal, with its values held in the shared
 * DealsController rather than in the widgets. Picks are written to the controller, and refresh()
 * copies the controller's state back into the pickers, their error lines and the chips. Each
 * picker is registered in m_pickers, which both refresh() and save() walk, while text fields are
 * checked through the AppForm. A deal that is not in the controller's list is loaded first, and
 * m_filled blocks saving until that succeeds. Saving hands a body to the controller and ends in
 * the `finished` signal or an error toast.
 */
#include "pages/shared/records/add_deal_screen.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop/dt_sheet_label.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "pages/shared/records/deal_form_parts.h"

#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/companies_controller.h"
#include "controller/deals_controller.h"
#include "controller/home_contacts.h"
#include "core/app_form.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"
#include "utils/shared_pref.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace add_deal_mobile {

QLabel* label(const QString& t, int px, int weight, tokens::Colour color = tokens::kTextPrimarySlate)
{
    return dt::sheetLabel(t, px, weight, color);
}

// Returns the frame and sets `column` to its layout, which already holds the title, so callers add
// their rows below it. The #dealCard selector keeps the border off the child widgets.
QFrame* card(const QString& title, QVBoxLayout*& column)
{
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("dealCard"));
    f->setStyleSheet(QStringLiteral("#dealCard{background:white;border:1px solid %1;border-radius:10px;}")
                         .arg(tokens::css(tokens::kPanelBorder)));
    column = box::column(f, { 14, 12, 14, 14 }, 8);
    column->addWidget(label(title, 15, 700));
    return f;
}

} // namespace add_deal_mobile

// The order matters: the controller is found and its values set before any field is built on them,
// the pickers are registered before the first refresh(), and the detail load comes last because it
// hides and shows widgets made here.
AddDealScreen::AddDealScreen(Arguments arguments, QWidget* parent)
    : QWidget(parent)
    , m_args(std::move(arguments))
{
    setObjectName(QStringLiteral("AddDealScreen"));
    auto& locator = core::ServiceLocator::instance();
    // An already registered controller is reused, so the form may meet values left in it by
    // earlier use; the branches on dealId below deal with that.
    if (!locator.isRegistered<DealsController>())
        locator.put(std::make_unique<DealsController>());
    m_ctrl = core::find<DealsController>();
    DealsController* c = m_ctrl;
    c->loadOptionListsOnce();
    m_form = new AppForm(this);
    m_lifetime.start(c->fetchAllTags());
    if (!locator.isRegistered<CompaniesController>())
        locator.put(std::make_unique<CompaniesController>());
    if (auto* companies = core::find<CompaniesController>()) {
        m_lifetime.start(companies->ensureCompaniesLoaded());
        // Company names are loaded separately, so a change of the loading flag triggers a refresh,
        // which reads the name list again.
        core::onChange(companies->all.state.isLoading.notifier(), m_lifetime, [this] { refresh(); });
    }
    // A new deal starts from a reset form, and the contact is added after the reset so that it
    // lands on the fresh form. When a deal is edited, contactName is not used.
    if (!m_args.form.dealId) {
        c->resetForm();
        if (!m_args.contactName.isEmpty())
            c->selectedContacts.append(m_args.contactName);
    } else if (c->getDealById(*m_args.form.dealId)) {
        // A listed deal is filled in at once, so m_filled keeps its initial true and Save is
        // offered from the start.
        c->prefillById(*m_args.form.dealId);
    } else {
        // Not listed: its detail is loaded (below, once the form is built),
        // and nothing is saved before.
        m_filled = false;
    }

    auto* root = box::column(this, { 0, 0, 0, 0 }, 0);
    auto* bar = styledBox(QStringLiteral("addDealBar"),
        QStringLiteral("#addDealBar{background:white;border-bottom:1px solid %1;}")
            .arg(tokens::css(tokens::kPanelBorder)));
    auto* bh = box::row(bar, { 8, 8, 12, 8 });
    auto* back = new QPushButton(QStringLiteral("‹"));
    back->setObjectName(QStringLiteral("backButton"));
    back->setFlat(true);
    // Going back only reports false; closing the screen is left to whoever listens to `finished`.
    connect(back, &QPushButton::clicked, this, [this] { Q_EMIT finished(false); });
    bh->addWidget(back);
    m_title = add_deal_mobile::label(title(), 17, 700);
    bh->addWidget(m_title, 1);
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("saveButton"));
    save->setFlat(true);
    save->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;font-size:16px;border:none;}QPushButton:disabled{color:%2;}")
            .arg(tokens::css(tokens::kBrandBlue), tokens::css(tokens::kPanelBorder)));
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    m_save = save;
    bh->addWidget(save);
    root->addWidget(bar);
    // The flag passed in is ignored and both are read again, because either one alone must keep
    // Save disabled. If isCreating drops to false while isUpdating is true, `running` is still
    // true and the button keeps showing "…".
    const auto busy = [this](bool) {
        const bool running = m_ctrl && (m_ctrl->isCreating.peek() || m_ctrl->isUpdating.peek());
        m_save->setEnabled(!running);
        m_save->setText(running ? QStringLiteral("…") : QStringLiteral("Save"));
    };
    c->isCreating.subscribe(m_lifetime, busy);
    c->isUpdating.subscribe(m_lifetime, busy);

    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    useThinScrollBars(area);
    auto* body = new QWidget;
    auto* column = box::column(body, { 12, 12, 12, 12 }, 12);
    area->setWidget(body);
    root->addWidget(area, 1);
    m_formArea = area;

    // `required` only adds the star to the caption; whether an empty value is refused depends on
    // the validator `v`.
    const auto text = [this](QVBoxLayout* into, const QString& name, const QString& caption, bool required,
                          TextEditingController* t, const QString& hint, Validator v) {
        into->addWidget(add_deal_mobile::label(required ? caption + QStringLiteral(" *") : caption, 13, 600));
        into->addWidget(deal_form_parts::textField(m_form, t, hint, name, std::move(v)));
    };
    // Adds a starred caption, a dropdown and a hidden error line, then registers them as a Picker.
    // `value` points into the controller, and `items` is a function rather than a list so that
    // each refresh sees the options loaded by then. Leaving out `needed` makes the choice
    // required.
    const auto picker = [this](QVBoxLayout* into, const QString& name, const QString& caption, const QString& hint,
                            const QString& error, std::function<QStringList()> items,
                            core::Rx<std::optional<QString>>* value, std::function<bool()> needed = {}) {
        into->addWidget(add_deal_mobile::label(caption + QStringLiteral(" *"), 13, 600));
        SearchableDropdownField<QString>::Options o;
        o.hintText = hint;
        auto* f = new SearchableDropdownField<QString>(std::move(o));
        f->setObjectName(name);
        f->setFixedHeight(44);
        // The choice goes to the controller first; refresh() then reads it back into the field and
        // hides the error line if one was showing.
        f->setOnChanged([this, value](const QString& v) {
            *value = std::optional<QString>(v);
            refresh();
        });
        into->addWidget(f);
        auto* err = add_deal_mobile::label(error, 11, 400, tokens::kErrorRed);
        err->hide();
        into->addWidget(err);
        Picker p;
        p.error = error;
        p.errorLabel = err;
        // Passes when the field is not needed or has a value. With no owner picked, the owner
        // picker gives true when opened from a contact profile and false otherwise.
        p.chosen = [value, needed] { return (needed && !needed()) || value->peek().has_value(); };
        // Items are set before the value, so the field has the current options when its selection
        // is restored.
        p.refresh = [f, items, value] {
            f->setItems(items());
            f->setValue(value->peek());
        };
        m_pickers.push_back(p);
    };

    QVBoxLayout* basic = nullptr;
    column->addWidget(add_deal_mobile::card(QStringLiteral("Basic Information"), basic));
    // The name is tested without trimming: "" is refused, a single space is accepted.
    text(basic, QStringLiteral("dealName"), QStringLiteral("Deal Name "), true, &c->dealNameController,
        QStringLiteral("eg: Lifetime opportunity deal"), [](const QString& v) -> std::optional<QString> {
            if (v.isEmpty())
                return QStringLiteral("please Enter deal name");
            return std::nullopt;
        });
    picker(
        basic, QStringLiteral("pipeline"), QStringLiteral("Pipeline"), QStringLiteral("Select Pipeline"),
        QStringLiteral("Please select pipeline"), [c] { return DealsController::labelsOf(c->pipelines.peek()); },
        &c->selectedPipeline);
    picker(
        basic, QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("Select Status"),
        QStringLiteral("Please select status"),
        [] {
            return QStringList { QStringLiteral("Active"), QStringLiteral("Inactive"), QStringLiteral("On Hold") };
        },
        &c->selectedStatus);

    QVBoxLayout* dependent = nullptr;
    column->addWidget(add_deal_mobile::card(QStringLiteral("Dependent Properties"), dependent));
    const bool fromProfile = m_args.form.fromContactProfile;
    // The owner is the one picker with a `needed` rule: a form opened from a contact profile can
    // be saved without it, though the caption keeps its star.
    picker(
        dependent, QStringLiteral("dealOwner"), QStringLiteral("Deal Owner "),
        QStringLiteral("Choose/type company name"), QStringLiteral("Please select deal owner"),
        [c] { return c->dealOwners.peek(); }, &c->selectedOwner, [fromProfile] { return !fromProfile; });
    picker(
        dependent, QStringLiteral("dealType"), QStringLiteral("Deal Type"), QStringLiteral("Select Type"),
        QStringLiteral("Please select deal type"), [c] { return DealsController::labelsOf(c->dealTypes.peek()); },
        &c->selectedDealType);
    picker(
        dependent, QStringLiteral("priority"), QStringLiteral("Priority"), QStringLiteral("Select Priority"),
        QStringLiteral("Please select priority"), [c] { return c->priorityOptions(); }, &c->selectedPriority);
    picker(
        dependent, QStringLiteral("referralSource"), QStringLiteral("Referral Source"), QStringLiteral("Select Source"),
        QStringLiteral("Please select referral source"),
        [c] { return DealsController::labelsOf(c->referralSources.peek()); }, &c->selectedReferralSource);
    picker(
        dependent, QStringLiteral("dealStage"), QStringLiteral("Lead Stage"), QStringLiteral("Select Lead Stage"),
        QStringLiteral("Please select lead stage"), [c] { return DealsController::labelsOf(c->dealStages.peek()); },
        &c->selectedDealStage);
    // Decides how an empty amount is read: as Null when editing and as Zero for a new deal. The
    // flag is copied so that the validator does not depend on `this`.
    const bool editing = m_args.form.dealId.has_value();
    text(dependent, QStringLiteral("amount"), QStringLiteral("Amount/Value"), false, &c->dealAmountController,
        QStringLiteral("Enter Amount (optional)"), [editing](const QString& v) -> std::optional<QString> {
            if (!deal_form::amountValue(v, editing ? deal_form::EmptyAmount::Null : deal_form::EmptyAmount::Zero))
                return QString::fromLatin1(deal_form::kAmountError);
            return std::nullopt;
        });
    dependent->addWidget(add_deal_mobile::label(QStringLiteral("Closed Date *"), 13, 600));
    auto* date = deal_form_parts::closedDateField(c);
    // The text controller belongs to the DealsController and may outlive this screen; naming
    // `date` as the context ends the connection when that widget is destroyed.
    connect(&c->closedDateController, &TextEditingController::textChanged, date, [this] { refresh(); });
    dependent->addWidget(date);
    auto* dateError = add_deal_mobile::label(QStringLiteral("Please select closed date"), 11, 400, tokens::kErrorRed);
    dateError->hide();
    dependent->addWidget(dateError);
    // The date is not a dropdown, but joining m_pickers gives it the same error line and the same
    // check on Save. Text made only of blanks counts as no date.
    Picker datePicker;
    datePicker.error = QStringLiteral("Please select closed date");
    datePicker.errorLabel = dateError;
    datePicker.chosen = [c] { return !c->closedDateController.text().trimmed().isEmpty(); };
    datePicker.refresh = [date, c] { date->setValueText(c->closedDateController.text()); };
    m_pickers.push_back(datePicker);

    // Tags: the chosen names as chips, and a search over the known ones that
    // offers to create a new name (made on the server when the deal is saved).
    dependent->addWidget(add_deal_mobile::label(QStringLiteral("Tags"), 13, 600));
    // This box stays in place while rebuildChips() empties and refills its layout; the contacts
    // box below works the same way.
    auto* tagBox = new QWidget;
    m_tagChips = box::column(tagBox, { 0, 0, 0, 0 });
    dependent->addWidget(tagBox);

    QVBoxLayout* associate = nullptr;
    column->addWidget(add_deal_mobile::card(QStringLiteral("Associate deal with"), associate));
    associate->addWidget(add_deal_mobile::label(QStringLiteral("Company"), 13, 600));
    SearchableDropdownField<QString>::Options co;
    co.hintText = QStringLiteral("Select Company");
    auto* company = new SearchableDropdownField<QString>(std::move(co));
    company->setObjectName(QStringLiteral("company"));
    company->setFixedHeight(44);
    // The field is given its value directly, since a company choice neither calls refresh() nor
    // has a notifier in the list subscribed below.
    company->setOnChanged([c, company](const QString& v) {
        c->selectedCompany = std::optional<QString>(v);
        company->setValue(v);
    });
    associate->addWidget(company);
    associate->addWidget(add_deal_mobile::label(QStringLiteral("Associate Contacts"), 13, 600));
    auto* contactBox = new QWidget;
    m_contactChips = box::column(contactBox, { 0, 0, 0, 0 });
    associate->addWidget(contactBox);
    column->addStretch(1);
    // The company is optional, so `chosen` is constantly true and there is no error label. The
    // entry is registered just so that refresh() updates the field.
    Picker companyRefresh;
    companyRefresh.chosen = [] { return true; };
    companyRefresh.refresh = [company, c] {
        auto* companies = core::find<CompaniesController>();
        QStringList names = companies ? companies->companyNameList() : QStringList();
        // A chosen company missing from the loaded names is put in front so that it stays
        // selectable. With "Acme" chosen and only "Beta" loaded, the list becomes "Acme", "Beta".
        if (c->selectedCompany.peek() && !names.contains(*c->selectedCompany.peek()))
            names.prepend(*c->selectedCompany.peek());
        company->setItems(names);
        company->setValue(c->selectedCompany.peek());
    };
    m_pickers.push_back(companyRefresh);

    // Option lists can arrive after the form is built, and chips change the chosen tags and
    // contacts without redrawing anything themselves; both reach the widgets through these
    // subscriptions. They are tied to m_lifetime because the controller can outlive the screen.
    for (core::RxNotifier* n :
        { c->pipelines.notifier(), c->dealTypes.notifier(), c->priorities.notifier(), c->referralSources.notifier(),
            c->dealStages.notifier(), c->dealOwners.notifier(), c->selectedTagNames.notifier(),
            c->selectedContacts.notifier(), c->filteredTags.notifier(), c->newTagName.notifier() })
        core::onChange(n, m_lifetime, [this] { refresh(); });
    // The first pass puts the controller's current values into the fields; m_submitted is still
    // false, so no error shows yet.
    refresh();
    if (!m_filled)
        fillFromDetail();
}

AddDealScreen::~AddDealScreen() = default;

// Runs once from the constructor for an unlisted deal and again for each Retry, so it first undoes
// what an earlier failure left on screen.
void AddDealScreen::fillFromDetail()
{
    if (!m_ctrl || !m_args.form.dealId)
        return;
    // Retry calls this from the failure line itself, so that widget is hidden now and deleted
    // later from the event loop, not while its own callback is running. Clearing the pointer keeps
    // the next run from touching it.
    if (m_failure) {
        m_failure->hide();
        m_failure->deleteLater();
        m_failure = nullptr;
    }
    m_formArea->show();
    // Save is offered once the form holds the deal.
    m_save->hide();
    QPointer<AddDealScreen> self(this);
    m_lifetime.then(m_ctrl->fillFormForDeal(*m_args.form.dealId), [self](bool filled) {
        if (!self)
            return;
        // m_filled and Save's visibility change together, so the button appears only once save()
        // would get past its own m_filled check.
        self->m_filled = filled;
        self->m_save->setVisible(filled);
        self->refresh();
        if (filled || !self->m_ctrl)
            return;
        // The deal could not be read: its reason and Retry, never an empty form to save.
        const QString error = self->m_ctrl->errorMessage.peek();
        self->m_formArea->hide();
        // The retry callback holds the guarded pointer, not `this`, and simply runs the load
        // again.
        self->m_failure = compact_list::FailureLine::page(
            error.isEmpty() ? QStringLiteral("The deal could not be loaded.") : error,
            [self] {
                if (self)
                    self->fillFromDetail();
            },
            self);
        // Opened over another screen: the failure is drawn on its own ground.
        dtFillBackground(self->m_failure, Qt::white);
        // The root layout was made as a vertical column in the constructor, which the cast relies
        // on. Stretch 1 gives the failure the space of the hidden form area.
        static_cast<QVBoxLayout*>(self->layout())->addWidget(self->m_failure, 1);
    });
}

QString AddDealScreen::title() const
{
    return m_args.form.dealId ? QStringLiteral("Edit Deal") : QStringLiteral("Add New Deal");
}

// isHidden() reports whether the label itself was hidden, not whether it is on screen, so the
// result is right even while the screen or the form area is not shown.
QStringList AddDealScreen::shownErrors() const
{
    QStringList out;
    for (const Picker& p : m_pickers)
        if (p.errorLabel && !p.errorLabel->isHidden())
            out.append(p.error);
    return out;
}

// Safe to call repeatedly, and the one route from controller state to the widgets. The tag and
// contact dropdowns are recreated by every call, so pointers to them must not be kept.
void AddDealScreen::refresh()
{
    for (Picker& p : m_pickers) {
        p.refresh();
        // Errors wait for the first Save. An empty pipeline shows nothing at first, shows its
        // error once m_submitted is true, and loses it on the refresh that follows a pick.
        if (p.errorLabel)
            p.errorLabel->setVisible(m_submitted && !p.chosen());
    }
    rebuildChips();
}

// Rebuilds both chip areas from scratch out of the controller's lists, each as a row of removable
// chips above a search dropdown.
void AddDealScreen::rebuildChips()
{
    if (!m_ctrl || !m_tagChips || !m_contactChips)
        return;
    DealsController* c = m_ctrl;
    // takeAt() hands over the layout item, which must be deleted here, and returns null once the
    // layout is empty, ending the loop. The widgets go through deleteLater() because the chip
    // whose click led here may still be delivering its signal.
    const auto clear = [](QVBoxLayout* l) {
        while (QLayoutItem* item = l->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            delete item;
        }
    };
    const auto chipRow
        = [this](const QStringList& names, const QString& objectName, std::function<void(const QString&)> remove) {
              auto* row = new QWidget;
              auto* h = box::row(row, { 0, 0, 0, 0 }, 6);
              for (const QString& name : names) {
                  auto* chip = new QPushButton(name + QStringLiteral("  ✕"));
                  chip->setObjectName(objectName);
                  // Keeps the bare name on the button, since its visible text also carries the
                  // cross.
                  chip->setProperty("chipName", name);
                  chip->setStyleSheet(QStringLiteral("QPushButton{font-size:12px;padding:3px 8px;border-radius:10px;"
                                                     "background:rgba(33,150,243,26);border:none;}"));
                  // `name` and `remove` are captured by value because the click comes long after
                  // this function and its lists are gone.
                  connect(chip, &QPushButton::clicked, this, [remove, name] { remove(name); });
                  h->addWidget(chip);
              }
              h->addStretch(1);
              return row;
          };
    clear(m_tagChips);
    // Removal takes out every entry equal to the name. The chip itself disappears on the refresh
    // set off by the list's notifier.
    m_tagChips->addWidget(chipRow(c->selectedTagNames.peek(), QStringLiteral("tagChip"),
        [c](const QString& n) { c->selectedTagNames.removeIf([&n](const QString& s) { return s == n; }); }));
    QStringList known;
    // Tags without a "tag_name" entry are left out of the choices.
    for (const json::Object& tag : c->allTags.peek())
        if (const json::Value* v = tag.if_contains("tag_name"))
            known.append(json::displayText(*v));
    SearchableDropdownField<QString>::Options t;
    t.hintText = QStringLiteral("Search tags");
    t.items = known;
    // Picking a name already chosen changes nothing: with "VIP" in the list, a second "VIP" is
    // ignored, so there is one chip per picked name.
    t.onChanged = [c](const QString& name) {
        if (!c->selectedTagNames.peek().contains(name))
            c->selectedTagNames.append(name);
    };
    auto* tags = new SearchableDropdownField<QString>(std::move(t));
    tags->setObjectName(QStringLiteral("tags"));
    tags->setFixedHeight(44);
    m_tagChips->addWidget(tags);

    clear(m_contactChips);
    m_contactChips->addWidget(chipRow(c->selectedContacts.peek(), QStringLiteral("contactChip"),
        [c](const QString& n) { c->selectedContacts.removeIf([&n](const QString& s) { return s == n; }); }));
    SearchableDropdownField<QString>::Options o;
    o.hintText = QStringLiteral("Select contacts to associate");
    // The names are read anew at each rebuild, so contacts that have become available since then
    // are offered.
    o.items = deal_form::contactNames();
    o.onChanged = [c](const QString& name) {
        if (!c->selectedContacts.peek().contains(name))
            c->selectedContacts.append(name);
    };
    auto* contacts = new SearchableDropdownField<QString>(std::move(o));
    contacts->setObjectName(QStringLiteral("contacts"));
    contacts->setFixedHeight(44);
    m_contactChips->addWidget(contacts);
}

// Checks everything, builds the request body and starts the create or update. Any failed check
// returns without emitting `finished`, leaving the form open.
void AddDealScreen::save()
{
    // Stops a second save while one is running, whatever the state of the button, and also covers
    // a controller that has gone.
    if (!m_ctrl || m_ctrl->isCreating.peek() || m_ctrl->isUpdating.peek())
        return;
    // Must be set before refresh(), which shows picker errors only when it is true.
    m_submitted = true;
    refresh();
    // Run in its own statement before any return, so that one press shows the text field errors
    // together with the picker errors.
    const bool valid = m_form->validate();
    const bool chosen = std::all_of(m_pickers.begin(), m_pickers.end(), [](const Picker& p) { return p.chosen(); });
    if (!valid || !chosen || !m_filled)
        return;
    // No body means there is nothing to send, and the save ends here.
    const auto body = deal_form::mobileDealBody(*m_ctrl, m_args.form, Session::partnerId);
    if (!body)
        return;
    QPointer<AddDealScreen> self(this);
    QPointer<DealsController> ctrl(m_ctrl);
    // A deal id selects the update, its absence the create; both tasks yield the same success
    // flag, so one handler serves them.
    auto task = m_args.form.dealId ? ctrl->updateDeal(*m_args.form.dealId, *body) : ctrl->createDeal(*body);
    // The task is tied to the controller's lifetime rather than m_lifetime, so closing the screen
    // does not end it. That is why the handler checks `self` first and drops the result, toast
    // included, when the screen is gone.
    ctrl->lifetime().then(std::move(task), [self, ctrl](bool saved) {
        if (!self)
            return;
        if (saved) {
            Q_EMIT self->finished(true);
            return;
        }
        // The controller's message is preferred, with a general text when it is empty or the
        // controller is gone. `finished` is not emitted, so the entered values stay for another
        // try.
        const QString error = ctrl ? ctrl->errorMessage.peek() : QString();
        customSnackBar(error.isEmpty() ? QStringLiteral("Operation failed") : error, ToastType::failed);
    });
}
