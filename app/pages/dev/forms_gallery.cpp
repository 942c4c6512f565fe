/*
 * Builds one page that shows the kit's form widgets in preset states such as filled, empty, in
 * error, disabled and loading. createFormsGallery makes the page and a FormsGalleryState owned by
 * it, then calls one builder function per card. Each builder returns widgets that have no parent
 * yet, and card() takes them in and frames them. Values that must outlast a builder's own return
 * are kept in the state, as its members or as controllers parented to it. The page must therefore
 * come first, then the state, then the cards.
 */
#include "pages/dev/forms_gallery.h"

#include "common_model/dropdown_option_model.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/custom_divider/custom_divider.h"
#include "common_widgets/date_picker/active_hours_widget.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/date_picker/common_date_picker_field.h"
#include "common_widgets/details_widgets/custom_divider.h"
#include "common_widgets/details_widgets/form_section_card.h"
#include "common_widgets/details_widgets/section_label.h"
#include "common_widgets/email_button/email_button.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/empty_state/icon_with_rounded.h"
#include "common_widgets/inline_search_bar/inline_search_bar.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "core/app_form.h"
#include "core/observable.h"
#include "core/text_editing_controller.h"
#include "pages/invites/compact/vertical_icon_button.h"
#include "pages/workflow_analysis/widgets/common_all_node_state.h"
#include "utils/app_clock.h"
#include "utils/app_text_style.h"
#include "utils/conversions.h"
#include "utils/design_tokens.h"
#include "utils/methods.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// What the gallery's fields are bound to; lives as long as the page.
class FormsGalleryState : public QObject {
public:
    using QObject::QObject;
    // The zone id and label are handed to the time-zone field by address, so they have to be
    // members here and not locals of pickers().
    core::Rx<QString> zoneId { QStringLiteral("Asia/Kolkata") };
    core::Rx<QString> zoneLabel { QStringLiteral("(GMT+05:30) Asia/Kolkata") };
    core::Rx<QTime> start { QTime(9, 5) };
    core::Rx<QTime> end { QTime(17, 30) };
    // Empty until chipsAndOptions() fills it; the dropdowns are given the address of this list,
    // not a list of their own.
    core::RxList<DropdownOptionModel> statuses;
    // Holds an option's `value`, not its label: "in_progress" is the option labelled "In Progress"
    // in chipsAndOptions().
    core::Rx<QString> status { QStringLiteral("in_progress") };
    // The third keyword is a single item with a comma inside it, so the list has three entries,
    // not four.
    QStringList keywords { QStringLiteral("Retail"), QStringLiteral("Logistics"), QStringLiteral("B2B, SaaS") };
    std::optional<QString> country { QStringLiteral("India") };
    QString dialCode { QStringLiteral("+91") };
    // Shared by the first name, website and role fields. It is a child of the state and goes with
    // it.
    AppForm* form = new AppForm(this);
};

// Puts a section label above a widget. The box becomes the parent of `body`, so callers create the
// widget without a parent and leave its deletion to the box. The 4 px bottom margin and zero
// spacing keep the label close to its widget.
QWidget* field(const QString& label, QWidget* body)
{
    auto* box = new QWidget;
    auto* column = box::column(box, QMargins(0, 0, 0, 4), 0);
    column->addWidget(new SectionLabel(label, box));
    body->setParent(box);
    column->addWidget(body);
    return box;
}

// Stacks a heading, a divider line and then the children in list order, 10 px apart. The children
// move under `body`, and the finished body goes into the FormSectionCard that is returned, so a
// widget may be given to one card only.
FormSectionCard* card(const QString& title, QList<QWidget*> children)
{
    auto* body = new QWidget;
    auto* column = box::column(body, QMargins(0, 8, 0, 8), 10);
    auto* heading = new QLabel(title, body);
    // Without this a QLabel guesses the format, and a title that looks like markup would be
    // rendered as rich text.
    heading->setTextFormat(Qt::PlainText);
    AppTextStyle::text16StyleW600().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(heading);
    column->addWidget(heading);
    column->addWidget(new details_widgets::CustomDivider(tokens::color(tokens::kBorderGrey), 1, body));
    for (QWidget* c : children) {
        c->setParent(body);
        column->addWidget(c);
    }
    return new FormSectionCard(body);
}

// Lays widgets side by side and takes them over as their parent, in the same way as card() does
// for a column.
QWidget* row(QList<QWidget*> widgets, int spacing = 12)
{
    auto* box = new QWidget;
    auto* layout = box::row(box, QMargins(0, 0, 0, 0), spacing);
    for (QWidget* w : widgets) {
        w->setParent(box);
        layout->addWidget(w);
    }
    // The stretch takes up the spare width at the right end, so the widgets stay together at the
    // left instead of being spread over the card.
    layout->addStretch();
    return box;
}

// Makes one dropdown entry. `value` and `label` are read as Latin-1, so text outside that range
// needs another conversion. The id doubles as the sort order, so option 1 is numbered ahead of
// option 2, and the colour is stored as CSS text.
DropdownOptionModel option(qint64 id, const char* value, const char* label, QRgb color)
{
    DropdownOptionModel m;
    m.id = id;
    m.value = QString::fromLatin1(value);
    m.label = QString::fromLatin1(label);
    m.colorHex = tokens::css(color);
    m.order = id;
    return m;
}

// Each field gets its own Options, which is moved into the widget at the end; an Options must not
// be read after its move. Only the first name and the website join the shared form.
QList<QWidget*> textFields(FormsGalleryState* s)
{
    AppTextField::Options name;
    name.hintText = QStringLiteral("Enter first name");
    name.keyboardType = TextInputType::name;
    name.borderRadius = 4;
    name.form = s->form;
    name.initialValue = QStringLiteral("Priya");
    AppTextField::Options email;
    email.hintText = QStringLiteral("name@company.com");
    email.keyboardType = TextInputType::emailAddress;
    email.borderRadius = 4;
    email.noteText = QStringLiteral("We never share it.");
    AppTextField::Options password;
    password.hintText = QStringLiteral("Password");
    password.isPassword = true;
    password.borderRadius = 4;
    password.initialValue = QStringLiteral("secret-pass");
    AppTextField::Options website;
    website.prefixText = QStringLiteral("https://");
    website.hintText = QStringLiteral("www.example.com");
    website.borderRadius = 4;
    website.initialValue = QStringLiteral("not a url");
    website.form = s->form;
    website.validator = [](const QString& t) { return validateUrl(QStringLiteral("https://") + t); };
    AppTextField::Options notes;
    notes.hintText = QStringLiteral("Notes about this contact");
    notes.maxLines = 3;
    notes.borderRadius = 4;
    notes.textInputAction = TextInputAction::newline;
    AppTextField::Options disabled;
    disabled.initialValue = QStringLiteral("Kestrum Labs");
    disabled.enabled = false;
    disabled.borderRadius = 4;

    // Built ahead of the returned list because validate() has to be called on it; that runs the
    // validator on the preset text at once, without waiting for the user to type.
    auto* web = new AppTextField(std::move(website), nullptr);
    web->validate();
    return { field(QStringLiteral("First Name *"), new AppTextField(std::move(name), nullptr)),
        field(QStringLiteral("Email"), new AppTextField(std::move(email), nullptr)),
        field(QStringLiteral("Password"), new AppTextField(std::move(password), nullptr)),
        field(QStringLiteral("Website"), web),
        field(QStringLiteral("Notes"), new AppTextField(std::move(notes), nullptr)),
        field(QStringLiteral("Company (disabled)"), new AppTextField(std::move(disabled), nullptr)) };
}

// The text controllers are children of the state, so they outlive this function, while the fields
// built here get their parent later, from field().
QList<QWidget*> pickers(FormsGalleryState* s)
{
    auto* searchText = new TextEditingController(QStringLiteral("acme"), s);
    InlineSearchBar::Options bar;
    bar.controller = searchText;
    bar.hintText = QStringLiteral("Search contacts…");
    bar.showFilter = true;
    bar.onChanged = [](const QString&) {};

    SearchableDropdownField<QString>::Options countries;
    countries.items = { QStringLiteral("India"), QStringLiteral("Indonesia"), QStringLiteral("Germany"),
        QStringLiteral("United Kingdom"), QStringLiteral("United States") };
    countries.value = s->country;
    countries.hintText = QStringLiteral("Select country");
    auto* dropdown = new SearchableDropdownField<QString>(countries);
    // Feeds the choice back into the field through setValue(). The state's `country` only supplies
    // the starting value and is not updated by a new choice.
    dropdown->setOnChanged([dropdown](const QString& c) { dropdown->setValue(c); });

    SearchableDropdownFormField<QString>::Options role;
    role.items = { QStringLiteral("Admin"), QStringLiteral("Sub Admin"), QStringLiteral("Partner") };
    role.hintText = QStringLiteral("Select role");
    role.form = s->form;
    // An unset optional is the one case that fails; whatever role is chosen passes.
    role.validator = [](const std::optional<QString>& v) -> std::optional<QString> {
        if (!v)
            return QStringLiteral("Please choose a role");
        return std::nullopt;
    };
    auto* roleField = new SearchableDropdownFormField<QString>(role);
    // No value has been set, so this first check ends in "Please choose a role" and the field
    // starts out in its error state.
    roleField->validate();

    auto* phoneText = new TextEditingController(QStringLiteral("9876543210"), s);
    PhoneNumberField::Options phone;
    phone.controller = phoneText;
    phone.dialCode = s->dialCode;
    phone.hintText = QStringLiteral("Phone Number");
    // Writes the new dial code back to the state, which starts at "+91". The lambda holds a plain
    // pointer to the state, so it must not be called once the state is gone.
    phone.onCountryChanged = [s](const QString& code) { s->dialCode = code; };

    TimeZonePickerField::Options zone;
    zone.title = QStringLiteral("Time Zone");
    // The field gets pointers to the state's observables, so the state has to exist for as long as
    // the field uses them.
    zone.zoneId = &s->zoneId;
    zone.zoneLabel = &s->zoneLabel;
    zone.borderRadius = 4;

    auto* picker
        = new CustomPickerField(QStringLiteral("Hot"), QStringLiteral("Select lead stage"), std::nullopt, [] {});
    return { field(QStringLiteral("Search"), new InlineSearchBar(std::move(bar), nullptr)),
        field(QStringLiteral("Country"), dropdown), field(QStringLiteral("Role *"), roleField),
        field(QStringLiteral("Phone"), new PhoneNumberField(std::move(phone), nullptr)),
        field(QStringLiteral("Time Zone"), new TimeZonePickerField(std::move(zone), nullptr)),
        field(QStringLiteral("Lead Stage"), picker) };
}

// Shows a due date with text, a start date in error, a pair of filter dates and the active hours.
// The last goes into the card without field(), so it has no section label from here.
QList<QWidget*> dates(FormsGalleryState* s)
{
    AppDatePickerField::Options due;
    // The field takes text that is already formatted, so the ISO date is converted here and not by
    // the widget.
    due.displayText = formatDateDdMmmYyyy(QStringLiteral("2026-03-05"));
    due.hintText = QStringLiteral("Select due date");
    due.lastDate = QDateTime(QDate(2030, 12, 31), QTime(0, 0));
    due.onChanged = [](const QDateTime&) {};
    AppDatePickerField::Options start;
    start.hintText = QStringLiteral("Start date");
    start.lastDate = QDateTime(QDate(2030, 12, 31), QTime(0, 0));
    start.includeTime = true;
    // The error is set directly as text; no validator or form is involved for this field.
    start.errorText = QStringLiteral("Start date is required");
    auto* after = new TextEditingController(QStringLiteral("2024-02-10"), s);
    CommonDatePickerField::Options filter;
    filter.controller = after;
    filter.hintText = QStringLiteral("After");
    filter.firstDate = QDate(2000, 1, 1);
    // The upper limit comes from app_clock and not from the system date, so the range follows
    // whatever day the application's clock gives.
    filter.lastDate = app_clock::today();
    // Made without a text, unlike the controller above, so the pair shows one filled filter beside
    // an empty one with its hint.
    auto* before = new TextEditingController(s);
    CommonDatePickerField::Options filter2;
    filter2.controller = before;
    filter2.hintText = QStringLiteral("Before");
    filter2.firstDate = QDate(2000, 1, 1);
    filter2.lastDate = app_clock::today();
    auto* filters = row({ new CommonDatePickerField(std::move(filter), nullptr),
        new CommonDatePickerField(std::move(filter2), nullptr) });
    return { field(QStringLiteral("Due Date"), new AppDatePickerField(std::move(due), nullptr)),
        field(QStringLiteral("Start"), new AppDatePickerField(std::move(start), nullptr)),
        field(QStringLiteral("Created"), filters), new ActiveHoursWidget(s->start, s->end, nullptr) };
}

// Fills the state's status list and builds three dropdowns on it, next to two chip fields and a
// menu. The keywords field has an object name, so it can be found from outside with findChild.
QList<QWidget*> chipsAndOptions(FormsGalleryState* s)
{
    ChipInputField::Options keywords;
    keywords.items = s->keywords;
    keywords.sectionLabel = QStringLiteral("Keywords");
    keywords.addLabel = QStringLiteral("Add keyword");
    keywords.hintText = QStringLiteral("Type and press Enter\u2026");
    auto* chips = new ChipInputField(keywords);
    chips->setObjectName(QStringLiteral("galleryKeywords"));
    chips->setItems(s->keywords);
    ChipInputField::Options excluded;
    excluded.sectionLabel = QStringLiteral("Industries to Exclude");
    excluded.addLabel = QStringLiteral("Add industry");
    excluded.hintText = QStringLiteral("e.g. Tobacco");
    excluded.chipColor = tokens::color(tokens::kDestructiveRed);

    // The dropdowns below share this one list. Their preset values, "in_progress" and "done", have
    // to match a `value` given here.
    s->statuses.assign({ option(1, "to_do", "To Do", tokens::kSecondaryGrey),
        option(2, "in_progress", "In Progress", tokens::kBrandBlue), option(3, "done", "Done", tokens::kSuccessGreen),
        option(4, "blocked", "Blocked", tokens::kDestructiveRed) });
    PriorityDropdown::Options status;
    status.options = &s->statuses;
    status.value = s->status.peek();
    status.placeholder = QStringLiteral("To Do");
    status.labelPrefix = QStringLiteral("Status");
    status.onAddNew = [] {};
    status.onChanged = [](const QString&) {};
    PriorityDropdown::Options remark;
    remark.options = &s->statuses;
    remark.placeholder = QStringLiteral("Call Status");
    remark.onChanged = [](const QString&) {};
    // Copied only after `remark` is complete, so it keeps the same list, placeholder and handler;
    // just the value and the enabled flag differ.
    PriorityDropdown::Options locked = remark;
    locked.value = QStringLiteral("done");
    locked.enabled = false;

    // Delete is the only item with a colour of its own and with the last flag set; the others pass
    // std::nullopt for the colour.
    QList<CommonPopMenuItem> menu { { QStringLiteral("Pause"), QStringLiteral("pause_circle_outline"), std::nullopt,
                                        [] {}, false },
        { QStringLiteral("Duplicate"), QStringLiteral("content_copy"), std::nullopt, [] {}, false },
        { QStringLiteral("Delete"), QStringLiteral("delete_outline"), tokens::color(tokens::kDestructiveRed), [] {},
            true } };
    auto* options = row({ new PriorityDropdown(status, nullptr), new PriorityDropdown(remark, nullptr),
        new PriorityDropdown(locked, nullptr), new CommonPopMenu(menu, nullptr) });
    return { chips, new ChipInputField(excluded), field(QStringLiteral("Options"), options) };
}

// Needs no state: the handlers do nothing, and the options are copied into the widgets.
QList<QWidget*> buttons()
{
    PrimaryButton::Options save;
    save.label = QStringLiteral("Save Contact");
    save.onPressed = [] {};
    save.height = 50;
    save.trailingIcon = QStringLiteral("arrow_forward");
    // Starts from `save`, so it keeps the height of 50, the arrow and the handler. The width of
    // 180 lets it stand in a row with two other buttons, while `save` sets no width and gets a
    // line to itself.
    PrimaryButton::Options busy = save;
    busy.label = QStringLiteral("Saving");
    busy.loading = true;
    busy.width = 180;
    PrimaryButton::Options disabled;
    disabled.label = QStringLiteral("Confirm (0)");
    disabled.height = 50;
    disabled.width = 180;
    PrimaryButton::Options red;
    red.label = QStringLiteral("Delete");
    red.backgroundColor = tokens::color(tokens::kDestructiveRed);
    red.height = 50;
    red.width = 180;
    auto* states = row(
        { new PrimaryButton(busy, nullptr), new PrimaryButton(disabled, nullptr), new PrimaryButton(red, nullptr) });
    auto* channels = row({ new VerticalEmailButton(
                               true, [] {}, nullptr),
        new VerticalWhatsAppButton(
            false, [] {}, nullptr),
        new EmailButton(QStringLiteral("maya@example.com"), QStringLiteral("Maya"), nullptr) });
    return { new PrimaryButton(save, nullptr), states, channels };
}

// Shows avatars, two workflow nodes and an empty state, with fixed sample data and no use of the
// page's state.
QList<QWidget*> people()
{
    // Makes an avatar of radius 22 from a UTF-8 name. Both selection flags default to false, so
    // only calls that show the selection mode have to give them.
    auto avatar = [](const char* name, std::optional<QColor> tint, bool selection = false, bool selected = false) {
        CircularCommonWidget::Options o;
        o.name = QString::fromUtf8(name);
        o.radius = 22;
        o.tintColor = tint;
        o.selectionMode = selection;
        o.selected = selected;
        return new CircularCommonWidget(o, nullptr);
    };
    // The names differ in kind: two words, one lower-case word, a leading digit and single
    // letters. The last two avatars are both in selection mode, one selected and one not.
    auto* avatars = row({ avatar("Aisha Bello", std::nullopt), avatar("marcus", tokens::color(tokens::kSuccessGreen)),
        avatar("9 Lives", std::nullopt), avatar("x", std::nullopt, true, true),
        avatar("y", std::nullopt, true, false) });
    auto* nodes = new QWidget;
    auto* nodeColumn = box::column(nodes, QMargins(0, 0, 0, 0));
    nodeColumn->addWidget(
        new CommonAllNodeState(QStringLiteral("Welcome e-mail"), QStringLiteral("email"), 10, 3, 70, nodes));
    // Passes zero for the last two figures, where the node above has 3 and 70, so both cases can
    // be compared.
    nodeColumn->addWidget(
        new CommonAllNodeState(QStringLiteral("Wait two days"), QStringLiteral("delay"), 10, 0, 0, nodes));
    EmptyStateWidget::Options empty;
    empty.imagePath = QStringLiteral("assets/svg/search.svg");
    empty.description = QStringLiteral("Add your first contact to start building lists.");
    empty.buttonText = QStringLiteral("Add Contact");
    empty.isPrimaryBtnShow = true;
    empty.size = 72;
    empty.descFontSize = 12;
    empty.titleFontSize = 16;
    auto* emptyState = new EmptyStateWidget(QStringLiteral("No contacts yet"), empty);
    // A fixed height gives the empty state the same 300 px whatever the height of the neighbouring
    // cards.
    emptyState->setFixedHeight(300);
    return { avatars, nodes, emptyState };
}

} // namespace

// The page is returned without a parent, so the caller has to place it or delete it. Everything
// made here ends up beneath it: the state, the app bar, and the scroll area with its cards.
QWidget* createFormsGallery()
{
    // The style rule names the object, so the background applies to this widget only and is not
    // inherited as a rule by the widgets inside it.
    auto* page = styledBox(QStringLiteral("formsGallery"),
        QStringLiteral("#formsGallery { background: %1; }").arg(tokens::css(tokens::kSurfaceMuted)));
    auto* state = new FormsGalleryState(page);
    auto* outer = box::column(page, QMargins(0, 0, 0, 0), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Forms Gallery");
    bar.showBackButton = true;
    bar.onBackPressed = [] {};
    bar.shadow = true;
    auto* refresh = new AppBarLoadingIndicator;
    bar.actions = { refresh };
    outer->addWidget(new CustomAppBar(std::move(bar), page));

    auto* scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the width of the view, so the three columns share the room there is
    // instead of keeping their preferred size.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("formsGalleryBody"));
    body->setStyleSheet(
        QStringLiteral("#formsGalleryBody { background: %1; }").arg(tokens::css(tokens::kSurfaceMuted)));
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(24, 16, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->addWidget(card(QStringLiteral("Text fields"), textFields(state)), 0, 0);
    grid->addWidget(card(QStringLiteral("Pickers"), pickers(state)), 0, 1);
    grid->addWidget(card(QStringLiteral("Dates and hours"), dates(state)), 0, 2);
    grid->addWidget(card(QStringLiteral("Chips and options"), chipsAndOptions(state)), 1, 0);
    grid->addWidget(card(QStringLiteral("Buttons"), buttons()), 1, 1);
    grid->addWidget(card(QStringLiteral("People and states"), people()), 1, 2);
    // Equal stretch for the three columns shares out spare width evenly between them.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Row 2 holds no card. It takes the spare height on a tall window, so the two rows of cards
    // are not pulled apart.
    grid->setRowStretch(2, 1);
    // Called once the body has its layout, since a layout added after setWidget() can leave the
    // content unseen. The scroll area now owns the body.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    return page;
}
