/*
 * Edits a deal through two forms, one for its main values and one for its business record, each
 * shown in a desktop drawer or a bottom sheet over a common base. A derived constructor builds the
 * frame, adds its fields and then calls startFill(), which takes the deal the controller holds or
 * fetches it first. save() checks the form and calls sendUpdate(); on success finishSaved() closes
 * the editor, fetches the deal and its logs again and calls onSaved. The About form writes
 * straight into the controller's text controllers and selections, while the business record keeps
 * its own. m_filled holds back a save until this deal's values are in, and m_saving holds back a
 * second save and closing.
 */
#include "pages/deals/compact/deal_editors.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop/dt_sheet_label.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/required_rule.h"
#include "pages/shared/records/deal_form_parts.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/bottom_sheet/sheet_header.h"
#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/edit_drawer_header.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "controller/deal_form.h"
#include "controller/deals_controller.h"
#include "core/app_form.h"
#include "core/service_locator.h"
#include "utils/design_tokens.h"
#include "utils/toast.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace deal_editors {

QLabel* sheetText(const QString& t, int px, int weight)
{
    return dt::sheetLabel(t, px, weight);
}

// `field` over the red line a refused save shows under it ("…Error").
QWidget* withError(QWidget* field, const QString& message, QLabel*& error)
{
    // The box and the error line are named after the field: "dealOwner" gives "dealOwnerBox" and
    // "dealOwnerError". The field therefore needs its name before this call.
    auto* box = new QWidget;
    box->setObjectName(field->objectName() + QStringLiteral("Box"));
    auto* v = box::column(box, { 0, 0, 0, 0 }, 4);
    v->addWidget(field);
    // Handed back through the reference, so that the caller can show and hide the line later. It
    // starts hidden, and the box owns it.
    error = dt::sheetLabel(message, 12, 400, tokens::kErrorRed);
    error->setObjectName(field->objectName() + QStringLiteral("Error"));
    error->hide();
    v->addWidget(error);
    return box;
}

// A select over texts; the value held shows even when the texts lack it (a
// stored owner or option no longer offered).
SearchableDropdownField<QString>* picker(
    const QString& name, const QString& hint, core::Rx<std::optional<QString>>* value)
{
    auto* f = deal_form_parts::selectField(name, hint);
    // The pick goes to the Rx value, which save() reads, and to the field itself.
    f->setOnChanged([value, f](const QString& picked) {
        *value = std::optional<QString>(picked);
        f->setValue(picked);
    });
    return f;
}

} // namespace deal_editors

// ---- The frame -------------------------------------------------------------

DealEditorBase::DealEditorBase(DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_dealId(dealId)
    , m_onSaved(std::move(onSaved))
{
    // Registered only when absent, so an editor opened over a page that already uses the
    // controller shares its deal and option lists, and one opened elsewhere still gets a
    // controller.
    auto& locator = core::ServiceLocator::instance();
    if (!locator.isRegistered<DealsController>())
        locator.put(std::make_unique<DealsController>());
    m_ctrl = core::find<DealsController>();
    m_ctrl->loadOptionListsOnce();
}

DealEditorBase::~DealEditorBase() = default;

// Has to run before the first addField(): it sets m_form, which the text fields are given, and the
// place the fields go to. In a sheet m_drawer stays null, and addField(), setSaving() and
// closeEditor() tell the two frames apart by that.
void DealEditorBase::buildFrame(const QString& title)
{
    auto* root = box::column(this, { 0, 0, 0, 0 }, 0);
    if (m_frame == DealEditorFrame::Drawer) {
        m_drawer = new EditDrawerForm(
            title, QStringLiteral("SAVE"), [this] { closeEditor(); }, [this] { save(); });
        m_form = m_drawer->form();
        m_saveButton = m_drawer->header()->saveButton();
        m_closeButton = m_drawer->header()->closeButton();
        root->addWidget(m_drawer);
        return;
    }
    setObjectName(QStringLiteral("dealEditorSheet"));
    m_form = new AppForm(this);
    m_sheetHeader = new SheetHeader(title, this);
    connect(m_sheetHeader->closeButton(), &QPushButton::clicked, this, [this] { closeEditor(); });
    connect(m_sheetHeader->saveButton(), &QPushButton::clicked, this, [this] { save(); });
    m_saveButton = m_sheetHeader->saveButton();
    m_closeButton = m_sheetHeader->closeButton();
    root->addWidget(m_sheetHeader);
    auto* area = new QScrollArea;
    // Lets the body follow the width of the area. The header sits outside the area and stays in
    // view while the fields scroll.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    dtFillBackground(body, Qt::white);
    m_column = box::column(body, { 16, 4, 16, 16 }, 12);
    area->setWidget(body);
    root->addWidget(area, 1);
}

// The drawer is told whether a field is required; the sheet writes it into the label, so "Deal
// Name" becomes "Deal Name *". In the sheet the flag does no more than that: the validators and
// save() decide what is refused.
void DealEditorBase::addField(const QString& label, bool required, QWidget* field)
{
    if (m_drawer) {
        m_drawer->addField(label, required, field);
        return;
    }
    m_column->addWidget(deal_editors::sheetText(required ? label + QStringLiteral(" *") : label, 13, 600));
    m_column->addWidget(field);
}

void DealEditorBase::setSaving(bool saving)
{
    // save() and closeEditor() go by this flag, not by the state of the header.
    m_saving = saving;
    if (m_drawer) {
        m_drawer->setSaving(saving);
        return;
    }
    m_sheetHeader->setSaving(saving);
}

void DealEditorBase::closeEditor()
{
    // Closing is refused while a save is under way, so that a failed save still finds its editor
    // and the text typed into it.
    if (m_saving)
        return;
    if (m_drawer) {
        closeDesktopEditDrawer(this);
        return;
    }
    if (auto* sheet = BottomSheetFrame::enclosing(this))
        sheet->dismiss();
}

// Calls the derived fill(), so it belongs in the derived constructor after the fields are made.
// Called from the base constructor it could not reach the derived version.
void DealEditorBase::startFill()
{
    if (!m_ctrl)
        return;
    const auto& held = m_ctrl->dealDetail.peek();
    // The controller holds one deal at a time, which may be a different one from the deal being
    // edited, hence the test of the id.
    if (held && held->id == m_dealId) {
        fill();
        m_filled = true;
        return;
    }
    // Another deal (or none) is held: this one is loaded first.
    QPointer<DealEditorBase> self(this);
    // Runs on the editor's own lifetime, as the answer is of use to this editor alone. A failed
    // fetch or another deal's answer leaves m_filled false, and save() then refuses.
    m_lifetime.then(m_ctrl->fetchDealDetail(m_dealId), [self](const std::optional<DealDetailModel>& loaded) {
        if (!self || !loaded || loaded->id != self->m_dealId)
            return;
        self->fill();
        self->m_filled = true;
    });
}

void DealEditorBase::sendUpdate(json::Object body, const QString& savedToast, const QString& failedToast)
{
    QPointer<DealEditorBase> self(this);
    DealsController* c = m_ctrl;
    // The request runs on the controller's lifetime, so destroying the editor does not end it. The
    // QPointer then keeps the answer from touching an editor that is gone.
    c->lifetime().then(c->updateDeal(m_dealId, std::move(body)), [self, savedToast, failedToast](bool updated) {
        if (!self)
            return;
        if (updated) {
            self->finishSaved(savedToast);
            return;
        }
        // The editor stays open with its values and can be saved again.
        self->setSaving(false);
        customSnackBar(failedToast, ToastType::failed);
    });
}

void DealEditorBase::finishSaved(const QString& toast)
{
    // Closing may destroy this editor, so what is needed afterwards is copied into locals first.
    // Nothing below closeEditor() may read a member.
    QPointer<DealsController> ctrl = m_ctrl;
    const qint64 id = m_dealId;
    const std::function<void()> onSaved = m_onSaved;
    // Cleared before the call, since closeEditor() returns at once while it is set.
    m_saving = false;
    closeEditor();
    if (!ctrl)
        return;
    // The logs and onSaved wait for the deal, so that onSaved finds the newly fetched deal in the
    // controller. They run whatever the fetch gave, because the update itself has already
    // succeeded.
    ctrl->lifetime().then(ctrl->fetchDealDetail(id), [ctrl, id, onSaved, toast](const auto&) {
        if (ctrl)
            ctrl->lifetime().start(ctrl->fetchDealLogs(id));
        if (onSaved)
            onSaved();
        customSnackBar(toast, ToastType::success);
    });
}

// ---- About -----------------------------------------------------------------

DealAboutEditor::DealAboutEditor(DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent)
    : DealEditorBase(frame, dealId, std::move(onSaved), parent)
{
    setObjectName(
        frame == DealEditorFrame::Drawer ? QStringLiteral("dealAboutDrawer") : QStringLiteral("dealAboutSheet"));
    buildFrame(QStringLiteral("Edit About Deal"));
    DealsController* c = m_ctrl;
    const auto text = [this](TextEditingController* t, const QString& hint, const QString& name, Validator v) {
        return deal_form_parts::textField(m_form, t, hint, name, std::move(v));
    };
    const bool drawer = frame == DealEditorFrame::Drawer;
    addField(drawer ? QStringLiteral("Deal Name ") : QStringLiteral("Deal Name"), true,
        text(&c->dealNameController, QStringLiteral("eg: Lifetime opportunity deal"), QStringLiteral("dealName"),
            requiredRule(QStringLiteral("please Enter deal name"))));
    // Each required choice, with the line a refused save shows under it.
    const auto choice
        = [this](SearchableDropdownField<QString>* f, core::Rx<std::optional<QString>>* value, const QString& message) {
              // withError() fills k.error through its reference, so k is stored only after that
              // call. A copy stored earlier would keep the null pointer, which markRefused() would
              // then dereference.
              Choice k { f, nullptr, value };
              QWidget* box = deal_editors::withError(f, message, k.error);
              m_choices.push_back(k);
              return box;
          };
    auto* owner = deal_editors::picker(QStringLiteral("dealOwner"), QStringLiteral("Select Owner"), &c->selectedOwner);
    addField(drawer ? QStringLiteral("Deal Owner ") : QStringLiteral("Deal Owner"), true,
        choice(owner, &c->selectedOwner, QStringLiteral("Please select owner")));
    // The amount is not among the values save() asks for by hand; it can stop a save only through
    // this validator, when amountValue() gives no result for the text.
    addField(QStringLiteral("Amount/Value"), false,
        text(&c->dealAmountController, QStringLiteral("Enter Amount (optional)"), QStringLiteral("amount"),
            [](const QString& v) -> std::optional<QString> {
                if (!deal_form::amountValue(v, deal_form::EmptyAmount::Null))
                    return QString::fromLatin1(deal_form::kAmountError);
                return std::nullopt;
            }));
    auto* type = deal_editors::picker(QStringLiteral("dealType"), QStringLiteral("Select Type"), &c->selectedDealType);
    addField(
        QStringLiteral("Deal Type"), false, choice(type, &c->selectedDealType, QStringLiteral("Please select type")));
    auto* priority
        = deal_editors::picker(QStringLiteral("priority"), QStringLiteral("Select Priority"), &c->selectedPriority);
    addField(QStringLiteral("Priority"), false,
        choice(priority, &c->selectedPriority, QStringLiteral("Please select priority")));
    auto* pipeline
        = deal_editors::picker(QStringLiteral("pipeline"), QStringLiteral("Select Pipeline"), &c->selectedPipeline);
    addField(QStringLiteral("Pipeline"), false,
        choice(pipeline, &c->selectedPipeline, QStringLiteral("Please select pipeline")));
    auto* source = deal_editors::picker(
        QStringLiteral("referralSource"), QStringLiteral("Select Source"), &c->selectedReferralSource);
    addField(QStringLiteral("Referral Source"), false,
        choice(source, &c->selectedReferralSource, QStringLiteral("Please select source")));
    auto* stage
        = deal_editors::picker(QStringLiteral("dealStage"), QStringLiteral("Select Lead Stage"), &c->selectedDealStage);
    addField(QStringLiteral("Lead Stage"), false,
        choice(stage, &c->selectedDealStage, QStringLiteral("Please select lead stage")));
    // The date is text in a controller and not an Rx choice, so it stays out of m_choices and has
    // its own error line, m_dateError.
    auto* date = deal_form_parts::closedDateField(c);
    addField(QStringLiteral("Closed Date"), false,
        deal_editors::withError(date, QStringLiteral("Please select closed date"), m_dateError));

    // Held as a function so that the pickers can stay local to this constructor. It has to be set
    // before startFill(), which may run fill() and with it refreshPickers() at once.
    m_refresh = [this, c, owner, type, priority, pipeline, source, stage] {
        const auto put
            = [](SearchableDropdownField<QString>* f, QStringList items, const std::optional<QString>& value) {
                  // The stored value stays chosen while the options do not (yet) hold it.
                  if (value && !value->isEmpty() && !items.contains(*value))
                      items.prepend(*value);
                  // The items go in before the value. With the options {Low, High} and a stored
                  // Medium the list becomes {Medium, Low, High} and Medium stays selected. An
                  // absent or empty value clears the selection.
                  f->setItems(items);
                  f->setValue(value && !value->isEmpty() ? value : std::nullopt);
              };
        put(owner, c->dealOwners.peek(), c->selectedOwner.peek());
        put(type, DealsController::labelsOf(c->dealTypes.peek()), c->selectedDealType.peek());
        put(priority, c->priorityOptions(), c->selectedPriority.peek());
        put(pipeline, DealsController::labelsOf(c->pipelines.peek()), c->selectedPipeline.peek());
        put(source, DealsController::labelsOf(c->referralSources.peek()), c->selectedReferralSource.peek());
        put(stage, DealsController::labelsOf(c->dealStages.peek()), c->selectedDealStage.peek());
        markRefused();
    };
    // The date has no notifier in the list below, so its text signal is used to take the error
    // line away once a date is there.
    connect(&c->closedDateController, &TextEditingController::textChanged, this, [this] { markRefused(); });
    // Options can arrive after the form has opened, and selections change by a pick or by filling,
    // so both are watched. Each change refreshes the six pickers and, through markRefused(), their
    // error lines. The subscriptions are bound to the editor's lifetime.
    for (core::RxNotifier* n : { c->dealOwners.notifier(), c->dealTypes.notifier(), c->priorities.notifier(),
             c->pipelines.notifier(), c->referralSources.notifier(), c->dealStages.notifier(),
             c->selectedOwner.notifier(), c->selectedDealType.notifier(), c->selectedPriority.notifier(),
             c->selectedPipeline.notifier(), c->selectedReferralSource.notifier(), c->selectedDealStage.notifier() })
        core::onChange(n, m_lifetime, [this] { refreshPickers(); });
    startFill();
    // While startFill() still waits for the deal, this shows the options already loaded.
    refreshPickers();
    // The sheet's owner picker needs the owners as much as the drawer's.
    if (c->dealOwners.peek().isEmpty())
        m_lifetime.start(c->fetchDealOwners());
}

void DealAboutEditor::refreshPickers()
{
    if (m_refresh)
        m_refresh();
}

void DealAboutEditor::markRefused()
{
    // Only after a refused save, and only while a field still lacks its value.
    for (const Choice& k : m_choices) {
        // Missing means unset or empty. Until the first refused save m_refused is false and an
        // untouched form shows no errors; after it the lines come and go with the values, as the
        // flag is not reset.
        const bool missing = m_refused && !(k.value->peek() && !k.value->peek()->isEmpty());
        k.field->setHasError(missing);
        k.error->setVisible(missing);
    }
    if (m_dateError && m_ctrl)
        m_dateError->setVisible(m_refused && m_ctrl->closedDateController.text().trimmed().isEmpty());
}

void DealAboutEditor::fill()
{
    // The fields are bound to the controller's own values, so filling those fills the form.
    if (m_ctrl && m_ctrl->dealDetail.peek())
        m_ctrl->hydrateFormFromDetail(*m_ctrl->dealDetail.peek());
    refreshPickers();
}

void DealAboutEditor::save()
{
    if (m_saving || !m_ctrl)
        return;
    DealsController* c = m_ctrl;
    // Set before the checks, so each early return below has to clear it again; otherwise the
    // editor could be neither saved nor closed.
    setSaving(true);
    // The pickers are built without m_form, so its validate() does not cover them. The six choices
    // and the date are therefore tested here.
    const bool chosen = c->selectedPipeline.peek() && c->selectedOwner.peek() && c->selectedDealType.peek()
        && c->selectedPriority.peek() && c->selectedReferralSource.peek() && c->selectedDealStage.peek()
        && !c->closedDateController.text().trimmed().isEmpty();
    // Computed ahead of the test below, where a missing choice would skip the call. This way the
    // text fields and the pickers show their errors together.
    const bool valid = m_form->validate();
    // A form not yet filled from this deal would save another deal's values.
    if (!m_filled || !chosen || !valid) {
        m_refused = true;
        markRefused();
        customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
        setSaving(false);
        return;
    }
    // Without a body nothing is sent; the editor is unlocked and stays open.
    const auto body = deal_form::aboutBody(*c);
    if (!body) {
        setSaving(false);
        return;
    }
    sendUpdate(*body, QStringLiteral("Deal updated successfully"), QStringLiteral("Failed to update deal"));
}

// ---- Business record ---------------------------------------------------------

DealBusinessRecordEditor::DealBusinessRecordEditor(
    DealEditorFrame frame, qint64 dealId, std::function<void()> onSaved, QWidget* parent)
    : DealEditorBase(frame, dealId, std::move(onSaved), parent)
{
    setObjectName(
        frame == DealEditorFrame::Drawer ? QStringLiteral("dealRecordDrawer") : QStringLiteral("dealRecordSheet"));
    buildFrame(QStringLiteral("Edit Business Record"));
    // The dial code to start from, until fill() finds one in the stored number.
    m_dialCode = std::optional<QString>(QStringLiteral("91"));
    const auto add = [this](const QString& key, const QString& label, const QString& hint, bool required = false,
                         Validator v = {}) {
        // The key serves as index in m_fields, as name of the field and, in fill(), as key into
        // the record's texts. It has to match the keys recordTextsOf() uses, or the field is
        // filled with an empty text.
        auto* t = new TextEditingController(this);
        m_fields.insert(key, t);
        addField(label, required, deal_form_parts::textField(m_form, t, hint, key, std::move(v)));
    };
    add(QStringLiteral("business_name"), QStringLiteral("Business Name"), QStringLiteral("e.g. Harbour Supplies"), true,
        requiredRule(QStringLiteral("Please enter business name")));
    add(QStringLiteral("status"), QStringLiteral("Status"), QStringLiteral("e.g. Active"));
    add(QStringLiteral("name"), QStringLiteral("Owner Name"), QStringLiteral("e.g. Maya Lindqvist"));
    add(QStringLiteral("email"), QStringLiteral("Owner Email"), QStringLiteral("maya@example.com"), false,
        [](const QString& v) -> std::optional<QString> {
            // Spaces around the address are ignored and an empty one passes, so the email stays
            // optional.
            const QString t = v.trimmed();
            if (!t.isEmpty() && !deal_form::isEmail(t))
                return QStringLiteral("Enter a valid email");
            return std::nullopt;
        });
    auto* contact = new TextEditingController(this);
    m_fields.insert(QStringLiteral("contact"), contact);
    // The drawer shows the number as dial code and digits, the sheet as one text. fill() and
    // save() make the same distinction by m_frame, so the three places have to change together.
    if (frame == DealEditorFrame::Drawer) {
        CountryCodePickerField::Binding b;
        b.compact = true;
        b.controller = contact;
        // The field works on m_dialCode by address, and save() reads the code from there.
        b.countryCode = &m_dialCode;
        b.hint = QStringLiteral("1234567890");
        b.validator = [](const QString&) { return std::optional<QString>(); };
        b.form = m_form;
        auto* phone = new CountryCodePickerField(b);
        phone->setObjectName(QStringLiteral("contact"));
        addField(QStringLiteral("Contact Number"), false, phone);
    } else {
        DrawerTextField::Options o;
        o.controller = contact;
        o.hint = QStringLiteral("+1234567890");
        o.keyboardType = TextInputType::phone;
        o.form = m_form;
        auto* f = new DrawerTextField(std::move(o));
        f->setObjectName(QStringLiteral("contact"));
        addField(QStringLiteral("Contact Number"), false, f);
    }
    add(QStringLiteral("address"), QStringLiteral("Address"), QStringLiteral("Street address"));
    add(QStringLiteral("website_url"), QStringLiteral("Website"), QStringLiteral("https://..."));
    add(QStringLiteral("linkedin_url"), QStringLiteral("LinkedIn"), QStringLiteral("LinkedIn URL"));
    add(QStringLiteral("facebook_url"), QStringLiteral("Facebook"), QStringLiteral("Facebook URL"));
    add(QStringLiteral("x_twitter_url"), QStringLiteral("Twitter"), QStringLiteral("Twitter URL"));
    add(QStringLiteral("city"), QStringLiteral("City"), QStringLiteral("City"));
    add(QStringLiteral("state"), QStringLiteral("State"), QStringLiteral("State"));
    add(QStringLiteral("country"), QStringLiteral("Country"), QStringLiteral("Country"));
    add(QStringLiteral("zip_code"), QStringLiteral("ZIP"), QStringLiteral("ZIP Code"));
    startFill();
}

TextEditingController* DealBusinessRecordEditor::field(const QString& key)
{
    // Gives null for a key that was not added.
    return m_fields.value(key);
}

void DealBusinessRecordEditor::fill()
{
    if (!m_ctrl || !m_ctrl->dealDetail.peek())
        return;
    // The texts the form started from; save() passes them on next to the edited ones.
    m_held = deal_form::recordTextsOf(m_ctrl->dealDetail.peek()->businessRecordData);
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        it.value()->setText(m_held.value(it.key()));
    if (m_frame == DealEditorFrame::Drawer) {
        const QString stored = m_held.value(QStringLiteral("contact"));
        // The loop above has put the whole number into the field. If it splits, the code moves to
        // m_dialCode and only the rest stays in the field; if not, the text is left as it is.
        if (const auto split = CountryCodePickerField::parsePhoneNumber(stored)) {
            m_dialCode = std::optional<QString>(split->countryCode);
            m_fields.value(QStringLiteral("contact"))->setText(split->number);
        }
    }
}

void DealBusinessRecordEditor::save()
{
    if (m_saving || !m_ctrl)
        return;
    // validate() comes first, so that its error lines show even when the deal is not loaded yet.
    if (!m_form->validate() || !m_filled) {
        customSnackBar(QStringLiteral("Please fill all required fields"), ToastType::failed);
        return;
    }
    setSaving(true);
    deal_form::RecordTexts edited;
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it)
        edited.insert(it.key(), it.value()->text());
    if (m_frame == DealEditorFrame::Drawer) {
        // The number goes with the dial code the field shows.
        const QString digits = edited.value(QStringLiteral("contact")).trimmed();
        QString code = m_dialCode.peek().value_or(QString());
        // Takes the plus off a stored "+91", so that adding one below does not double it.
        code.remove(u'+');
        // With the code 91 the digits 5550100 become +915550100. A number typed with its own plus
        // is kept as it is, and an empty field stays empty instead of becoming a bare code.
        if (!digits.isEmpty() && !digits.startsWith(u'+'))
            edited[QStringLiteral("contact")] = code.isEmpty() ? digits : u'+' + code + digits;
    }
    sendUpdate(deal_form::businessRecordBody(edited, m_held), QStringLiteral("Business record updated"),
        QStringLiteral("Failed to update business record"));
}

// ---- Openers -----------------------------------------------------------------

QCoro::Task<> showDealAboutEditDrawer(QWidget* context, qint64 dealId, std::function<void()> onSaved)
{
    // The editor is created here and handed to the drawer; onSaved is called by the editor after a
    // successful save, not by this function.
    co_await showDesktopEditDrawerValue(
        context, new DealAboutEditor(DealEditorFrame::Drawer, dealId, std::move(onSaved)));
}

QCoro::Task<> showDealBusinessRecordEditDrawer(QWidget* context, qint64 dealId, std::function<void()> onSaved)
{
    co_await showDesktopEditDrawerValue(
        context, new DealBusinessRecordEditor(DealEditorFrame::Drawer, dealId, std::move(onSaved)));
}

namespace deal_editors {

// Gives the editor to the sheet. The pointer returned serves to reach the open editor, not to
// delete it; on null the editor must not be used.
DealEditorBase* openSheet(QWidget* context, DealEditorBase* editor)
{
    BottomSheetOptions options;
    const QWidget* window = context ? context->window() : nullptr;
    // The sheet takes 85 percent of the window's height: 800 gives 680. Without a context 724
    // stands in for the height, which gives int(615.4) = 615.
    options.height = int((window ? window->height() : 724) * 0.85);
    // Without an overlay host the sheet frame has already deleted the editor.
    if (!BottomSheetFrame::open(editor, options))
        return nullptr;
    return editor;
}

} // namespace deal_editors

DealEditorBase* showDealAboutBottomSheet(QWidget* context, qint64 dealId, std::function<void()> onSaved)
{
    return deal_editors::openSheet(context, new DealAboutEditor(DealEditorFrame::Sheet, dealId, std::move(onSaved)));
}

DealEditorBase* showDealBusinessRecordBottomSheet(QWidget* context, qint64 dealId, std::function<void()> onSaved)
{
    return deal_editors::openSheet(
        context, new DealBusinessRecordEditor(DealEditorFrame::Sheet, dealId, std::move(onSaved)));
}
