/*
 * Builds the lead search form once, in the constructor, and from then on only updates it. Taps and
 * typing write to the controller's observables and text controllers; a change in one of the
 * watched observables calls sync(), which reads the current values back and sets visibility, the
 * arrow, the limit and the tone. The handlers written here hold the controller through a QPointer,
 * so they do nothing once it is gone. Widgets that sync() touches have to exist before its first
 * call, which is why that call ends the constructor.
 */
#include "pages/linkedin/compact/linkedin_add_lead/linkedin_add_lead_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/linkedin/compact/linkedin_add_lead/linkedin_accounts_section.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/scroll_bars/scroll_column.h"
#include "common_widgets/tap_row/tap_row.h"
#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/linkedin/helper/linkedin_column_card.h"
#include "pages/shared/lists/compact_list_screen_parts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the refine, result and automation cards one common shape. Callers fill the returned card
// through its column member, so they need the LinkedinColumnCard type and not just a QWidget.
LinkedinColumnCard* compactAddLeadCard(QWidget* parent)
{
    return new LinkedinColumnCard(10, QMargins(14, 12, 14, 12), 10, parent);
}

QLabel* compactAddLeadSection(const QString& text, QWidget* parent)
{
    return dt::label(text, 14, 600, tokens::kTextOnSurface, parent);
}

AppTextField* compactAddLeadField(
    TextEditingController* controller, const QString& hint, const QString& icon, QWidget* parent)
{
    AppTextField::Options o;
    o.controller = controller;
    o.hintText = hint;
    o.prefixIcon = icon;
    o.borderRadius = 8;
    return new AppTextField(o, parent);
}

QToolButton* compactAddLeadIconButton(const QString& icon, const QString& name, QWidget* parent)
{
    return compact_screen::roundGlyphButton(icon, 20, 34, tokens::kTextOnSurface, name, QString(), parent);
}

// The tones, the chosen one in blue with a check mark; a tap sets it and closes.
void compactTonePicker(QPointer<LinkedinAddLeadController> c)
{
    if (!c)
        return;
    // Built without a parent; BottomSheetFrame::open() takes it at the end, and the rows find that
    // frame again through enclosing(content) when tapped.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tonePickerSheet"));
    auto* column = box::column(content, QMargins(0, 12, 0, 16), 0);
    QLabel* title = dt::label(QStringLiteral("Comment Tone"), 16, 600, tokens::kTextOnSurface, content);
    title->setContentsMargins(20, 0, 20, 10);
    column->addWidget(title);
    column->addWidget(dt::horizontalDivider(content));
    for (const QString& tone : LinkedinAddLeadController::tones()) {
        // Compared once while the sheet is built. The mark need not follow later changes, because
        // a tap on a row also dismisses the sheet.
        const bool chosen = c->selectedTone.peek() == tone;
        auto* row = new TapRow(
            [c, tone, content] {
                // The tone is stored before the sheet is dismissed. If the controller has gone
                // meanwhile, the store is skipped but the sheet still closes.
                if (c)
                    c->selectedTone = tone;
                if (auto* frame = BottomSheetFrame::enclosing(content))
                    frame->dismiss();
            },
            content);
        row->setObjectName(QStringLiteral("toneRow:") + tone);
        row->setFixedHeight(48);
        auto* line = box::row(row, QMargins(20, 0, 20, 0));
        line->addWidget(
            dt::label(tone, 15, chosen ? 600 : 400, chosen ? tokens::kBrandBlue : tokens::kTextOnSurface, row), 1);
        if (chosen)
            line->addWidget(new MaterialIcon(QStringLiteral("check"), 20, tokens::color(tokens::kBrandBlue), row));
        // Makes the label and check mark transparent to the mouse, so a press lands on the row
        // itself. findChildren() sees just the widgets that exist now, so this has to follow the
        // last addWidget on the row.
        for (QWidget* child : row->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(row);
    }
    BottomSheetFrame::open(content);
}

} // namespace

// Holds the widgets that change after construction; the others are left to their Qt parents. The
// pointers to widgets do not own them.
struct LinkedinAddLeadScreen::Private {
    explicit Private(LinkedinAddLeadScreen* owner)
        : q(owner)
        , lifetime(owner)
    {
    }
    LinkedinAddLeadScreen* q;
    QPointer<LinkedinAddLeadController> c;
    QWidget* searchPart = nullptr;
    QWidget* urlPart = nullptr;
    QWidget* refine = nullptr;
    QWidget* refineBody = nullptr;
    MaterialIcon* refineArrow = nullptr;
    QToolButton* urlClear = nullptr;
    QLabel* limit = nullptr;
    QLabel* tone = nullptr;
    // Declared last, so it is destroyed first, while the members that the change callbacks reach
    // through sync() still exist.
    core::Lifetime lifetime;

    // Copies the controller's state into the widgets. It changes nothing in the controller, so it
    // can be called as often as needed, but it uses the widget pointers unchecked and must not run
    // before the constructor has set them all. Every observable read here has to be in the
    // onAnyChange list as well, or its changes will not show.
    void sync()
    {
        if (!c)
            return;
        // inputMode is the tab index from the "Search", "URL" switch: 0 shows searchPart, 1 shows
        // urlPart, so just one of the two is visible.
        const bool url = c->inputMode.peek() == 1;
        urlPart->setVisible(url);
        searchPart->setVisible(!url);
        // Refining applies to people searches alone. With inputMode 0 and searchType "Post" the
        // type switch and keywords stay while this card goes; with "People" it comes back, open or
        // folded as isRefineExpanded says.
        refine->setVisible(!url && c->searchType.peek() == u"People");
        refineBody->setVisible(c->isRefineExpanded.peek());
        refineArrow->setIcon(
            c->isRefineExpanded.peek() ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
        urlClear->setVisible(c->hasUrlText.peek());
        limit->setText(QString::number(c->resultLimit.peek()));
        tone->setText(c->selectedTone.peek());
    }
};

LinkedinAddLeadScreen::LinkedinAddLeadScreen(LinkedinAddLeadController* controller, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    d->c = controller;
    QVBoxLayout* outer = compact_screen::screenColumn(
        this, QStringLiteral("linkedinAddLeadScreen"), tokens::color(tokens::kScreenGrey));
    outer->addWidget(compact_screen::backBar(QStringLiteral("Add Leads"), this));
    // Without a controller the screen is a title bar and nothing else. The widget pointers in d
    // stay null, which is harmless because sync() returns early and is never subscribed.
    if (!controller)
        return;
    // Copied into the handlers below in place of the raw pointer, so each can test whether the
    // controller still exists when it fires.
    QPointer<LinkedinAddLeadController> c(controller);
    const auto [scroll, inner, col] = thinScrollColumn(QString(), QStringLiteral("addLeadInner"),
        tokens::css(tokens::kScreenGrey), QMargins(16, 16, 16, 24), 14, this);

    // This switch is bound by index, through the second argument. The other switches on the form
    // pass null there and bind the chosen label's text through the third, so their labels are also
    // stored values: renaming "People" here would break the comparison in sync().
    auto* mode = new CommonTabSwitcher({ QStringLiteral("Search"), QStringLiteral("URL") }, &controller->inputMode,
        nullptr, std::nullopt, true, true, 8, inner);
    mode->setObjectName(QStringLiteral("addLeadMode"));
    col->addWidget(mode);
    col->addWidget(new LinkedinAccountsSection(
        &controller->agents, &controller->selectedAgent,
        [c](std::optional<LinkedinAccountModel> agent) {
            if (c)
                c->onAgentChanged(std::move(agent));
        },
        QStringLiteral("LinkedIn Accounts"), inner));

    col->addWidget(compactAddLeadSection(QStringLiteral("Search Criteria"), inner));
    d->urlPart = new QWidget(inner);
    auto* urlRow = box::row(d->urlPart, QMargins(0, 0, 0, 0), 6);
    AppTextField* url = compactAddLeadField(&controller->urlController,
        QStringLiteral("Paste a LinkedIn people search URL"), QStringLiteral("link"), d->urlPart);
    url->setObjectName(QStringLiteral("addLeadUrl"));
    urlRow->addWidget(url, 1);
    d->urlClear = compactAddLeadIconButton(QStringLiteral("close"), QStringLiteral("addLeadUrlClear"), d->urlPart);
    urlRow->addWidget(d->urlClear);
    // Keeps hasUrlText in step with the field: typing the first character makes it true, deleting
    // the last makes it false. The flag is among the watched values, so sync() then shows or hides
    // the clear button.
    connect(&controller->urlController, &TextEditingController::textChanged, this, [c](const QString& text) {
        if (c)
            c->hasUrlText = !text.isEmpty();
    });
    // Empties the text and resets the flag together, so the button disappears without depending on
    // the text signal to arrive.
    connect(d->urlClear, &QToolButton::clicked, this, [c] {
        if (!c)
            return;
        c->urlController.clear();
        c->hasUrlText = false;
    });
    col->addWidget(d->urlPart);

    d->searchPart = new QWidget(inner);
    auto* searchColumn = box::column(d->searchPart, QMargins(0, 0, 0, 0), 10);
    auto* typeRow = new QHBoxLayout;
    auto* type = new CommonTabSwitcher({ QStringLiteral("People"), QStringLiteral("Post") }, nullptr,
        &controller->searchType, std::nullopt, true, true, 8, d->searchPart);
    type->setObjectName(QStringLiteral("addLeadSearchType"));
    typeRow->addWidget(type, 1);
    auto* import = styledButton(QStringLiteral("Import CSV"), QStringLiteral("addLeadImport"),
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;padding:0 4px;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        d->searchPart);
    import->setFont(dt::font(13, 600));
    // The import is a coroutine started from a plain click handler. The controller is the context
    // of the connection, and the empty continuation means the form itself does nothing when the
    // import ends.
    connect(import, &QPushButton::clicked, this, [c] {
        if (c)
            QCoro::connect(c->pickAndParseLinkedInCSV(), c.data(), [] {});
    });
    typeRow->addWidget(import);
    searchColumn->addLayout(typeRow);
    AppTextField* keywords = compactAddLeadField(&controller->keywordController,
        QStringLiteral("Enter keywords or LinkedIn search URL"), QStringLiteral("search"), d->searchPart);
    keywords->setObjectName(QStringLiteral("addLeadKeywords"));
    searchColumn->addWidget(keywords);

    // Kept twice on purpose: the local has the card type, needed for its column, while d->refine
    // is a plain QWidget used by sync() for visibility.
    auto* refine = compactAddLeadCard(d->searchPart);
    d->refine = refine;
    refine->setObjectName(QStringLiteral("addLeadRefine"));
    // The tap flips the flag and touches no widget; the arrow and the body follow when the change
    // reaches sync().
    auto* head = new TapRow(
        [c] {
            if (c)
                c->isRefineExpanded = !c->isRefineExpanded.peek();
        },
        refine);
    head->setObjectName(QStringLiteral("addLeadRefineHead"));
    auto* headRow = box::row(head, QMargins(0, 0, 0, 0));
    headRow->addWidget(
        dt::label(QStringLiteral("Refine Your Search (Optional)"), 13, 600, tokens::kTextOnSurface, head), 1);
    d->refineArrow
        = new MaterialIcon(QStringLiteral("keyboard_arrow_down"), 20, tokens::color(tokens::kSecondaryGrey), head);
    headRow->addWidget(d->refineArrow);
    for (QWidget* child : head->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    refine->column->addWidget(head);
    d->refineBody = new QWidget(refine);
    auto* refineColumn = box::column(d->refineBody, QMargins(0, 4, 0, 0), 6);
    // One row per text filter: the caption, then the controller that receives the text and the
    // field's hint. The loop makes a label and a field from each, so another filter needs just
    // another row. The literals are read as Latin-1, so text outside that set would come out
    // wrong.
    const std::pair<const char*, std::pair<TextEditingController*, const char*>> fields[] = {
        { "Job Title", { &controller->jobTitleController, "CEO, VP, Director..." } },
        { "Company", { &controller->companyController, "Google, Microsoft, Apple..." } },
        { "Location", { &controller->locationController, "San Francisco, NYC..." } },
        { "Industry", { &controller->industryController, "Technology, Finance..." } },
    };
    for (const auto& [label, field] : fields) {
        refineColumn->addWidget(dt::label(QString::fromLatin1(label), 12, 500, tokens::kSecondaryGrey, d->refineBody));
        refineColumn->addWidget(
            compactAddLeadField(field.first, QString::fromLatin1(field.second), QString(), d->refineBody));
    }
    refineColumn->addWidget(
        dt::label(QStringLiteral("Network Degree"), 12, 500, tokens::kSecondaryGrey, d->refineBody));
    auto* degree = new CommonTabSwitcher({ QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd") },
        nullptr, &controller->networkDegree, std::nullopt, true, true, 8, d->refineBody);
    degree->setObjectName(QStringLiteral("addLeadDegree"));
    refineColumn->addWidget(degree);
    refine->column->addWidget(d->refineBody);
    searchColumn->addWidget(refine);
    col->addWidget(d->searchPart);

    col->addWidget(compactAddLeadSection(QStringLiteral("Result Control"), inner));
    auto* result = compactAddLeadCard(inner);
    auto* counter = new QHBoxLayout;
    counter->addWidget(dt::label(QStringLiteral("Max Results"), 14, 500, tokens::kTextOnSurface, result), 1);
    auto* minus = compactAddLeadIconButton(QStringLiteral("remove"), QStringLiteral("addLeadMinus"), result);
    // Asks the controller and leaves the label alone. The shown number changes when resultLimit
    // does, so any bound the controller applies is what the user sees.
    connect(minus, &QToolButton::clicked, this, [c] {
        if (c)
            c->decrementMaxResults();
    });
    counter->addWidget(minus);
    // Created empty, like the tone label further down; the sync() at the end of the constructor
    // fills both.
    d->limit = dt::label(QString(), 15, 600, tokens::kTextOnSurface, result);
    d->limit->setObjectName(QStringLiteral("addLeadLimit"));
    // A minimum width with centred text keeps the minus and plus buttons in place when the number
    // gains or loses a digit, for as long as it fits in 36 pixels.
    d->limit->setMinimumWidth(36);
    d->limit->setAlignment(Qt::AlignCenter);
    counter->addWidget(d->limit);
    auto* plus = compactAddLeadIconButton(QStringLiteral("add"), QStringLiteral("addLeadPlus"), result);
    connect(plus, &QToolButton::clicked, this, [c] {
        if (c)
            c->incrementMaxResults();
    });
    counter->addWidget(plus);
    result->column->addLayout(counter);
    col->addWidget(result);

    col->addWidget(compactAddLeadSection(QStringLiteral("Automation Settings"), inner));
    auto* automation = compactAddLeadCard(inner);
    // Passes the guarded pointer on, so the picker can check it both on opening and on each row's
    // tap.
    auto* toneRow = new TapRow([c] { compactTonePicker(c); }, automation);
    toneRow->setObjectName(QStringLiteral("addLeadToneRow"));
    auto* toneLine = box::row(toneRow, QMargins(0, 4, 0, 4), 8);
    toneLine->addWidget(
        new MaterialIcon(QStringLiteral("chat_bubble_outline"), 18, tokens::color(tokens::kSecondaryGrey), toneRow));
    toneLine->addWidget(dt::label(QStringLiteral("Comment Tone"), 14, 500, tokens::kTextOnSurface, toneRow), 1);
    d->tone = dt::label(QString(), 13, 500, tokens::kSecondaryGrey, toneRow);
    d->tone->setObjectName(QStringLiteral("addLeadTone"));
    toneLine->addWidget(d->tone);
    toneLine->addWidget(
        new MaterialIcon(QStringLiteral("chevron_right"), 18, tokens::color(tokens::kSecondaryGrey), toneRow));
    // Has to come after the icons and labels are added, for the same reason as in the refine head:
    // later children would take the press themselves.
    for (QWidget* child : toneRow->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    automation->column->addWidget(toneRow);
    automation->column->addWidget(dt::horizontalDivider(automation));
    auto* after = new QHBoxLayout;
    after->setSpacing(8);
    after->addWidget(new MaterialIcon(QStringLiteral("rule"), 18, tokens::color(tokens::kSecondaryGrey), automation));
    after->addWidget(dt::label(QStringLiteral("After Search"), 14, 500, tokens::kTextOnSurface, automation), 1);
    auto* afterMode = new CommonTabSwitcher({ QStringLiteral("Auto"), QStringLiteral("Review") }, nullptr,
        &controller->afterSearchMode, std::nullopt, false, true, 8, automation);
    afterMode->setObjectName(QStringLiteral("addLeadAfterSearch"));
    after->addWidget(afterMode);
    automation->column->addLayout(after);
    col->addWidget(automation);

    PrimaryButton::Options search;
    search.label = QStringLiteral("Search Leads");
    search.height = 48;
    search.backgroundColor = tokens::color(tokens::kBrandBlue);
    search.onPressed = [c] {
        if (c)
            c->searchLeads();
    };
    auto* go = new PrimaryButton(search, inner);
    go->setObjectName(QStringLiteral("addLeadSearch"));
    col->addWidget(go);
    col->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll, 1);

    // The parameter is generic because the watched observables hold different types. Its value is
    // ignored, since sync() reads all of them afresh.
    const auto sync = [this](const auto&) { d->sync(); };
    core::onAnyChange(d->lifetime, sync, controller->inputMode, controller->searchType, controller->isRefineExpanded,
        controller->hasUrlText, controller->resultLimit, controller->selectedTone);
    // Subscribing alone is not relied on to draw the first state, so it is applied here; until now
    // both input parts, the clear button and the refine body have no visibility set.
    d->sync();
}

// Defined here, where Private is complete; the header only declares it, and a unique_ptr cannot
// delete an incomplete type.
LinkedinAddLeadScreen::~LinkedinAddLeadScreen() = default;

// Registers the controller type with the locator. The screen does not look it up itself but
// receives it as a constructor argument.
void LinkedinAddLeadBinding::dependencies()
{
    core::ServiceLocator::instance().lazyPut<LinkedinAddLeadController>();
}
