// The phone-width Identity, Knowledge and Conversation tabs, the targeting
// rules card of the ICP tab, and the preview pill with its two sheets.

#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/brain/brain_controller.h"
#include "core/lifetime.h"
#include "core/service_locator.h"
#include "pages/brain/compact/brain_compact_views.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/brain/desktop/brain_stage_preview_dialog_desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brain_compact {

namespace {

// A field on the controller's text: one line for a web address, else
// growing with its text from `minLines`, without a line limit.
QWidget* field(TextEditingController* text, const QString& hint, const QString& name, int minLines, QWidget* parent,
    bool url = false)
{
    // Giving std::optional(1) on one side fixes the conditional's type as optional<int>, which
    // nullopt on the other side can convert to.
    QWidget* f = brainTextField(text, hint, minLines, url ? std::optional(1) : std::nullopt, {}, parent);
    f->setObjectName(name);
    return f;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return dt::label(text, 13, 600, tokens::kTextOnSurface, parent);
}

// The cast is unchecked, so the card must already carry a QVBoxLayout; a card laid out as a row
// would make every later call through this pointer undefined.
QVBoxLayout* columnOf(QWidget* card)
{
    return static_cast<QVBoxLayout*>(card->layout());
}

} // namespace

// Builds the tab from a table of four fields. Each field gets the address of a text controller
// that lives inside c, so the tab holds no text of its own and has no copy-back step, and c must
// outlive the page.
QWidget* identityTab(BrainController* c, QWidget* parent)
{
    // Four results come back: the page for the caller, its column, the card and the card's column.
    // The card is filled through cl first and joins the page at the end through col.
    auto [page, col, card, cl]
        = tabPage(QStringLiteral("brainIdentityScreen"), QStringLiteral("brainAgentIdentityCard"), c, parent);
    cl->addWidget(dt::label(QStringLiteral("Agent Identity"), 16, 700, tokens::kTextOnSurface, card));
    auto* line = dt::label(
        QStringLiteral("These four fields are everything your agent uses on every LinkedIn reply. Keep them tight."),
        12, 400, tokens::kBrandBlue, card);
    // Without wrapping, the label's minimum width would be the whole sentence on one line, which
    // is wider than a phone page.
    line->setWordWrap(true);
    cl->addWidget(line);
    // One row per field. `lines` is the starting height, 1 for the name and the link and 3 for the
    // two longer texts, and `url` limits the field to a single line. A new field needs just a new
    // row here.
    const struct {
        const char* label;
        TextEditingController* text;
        const char* hint;
        const char* name;
        int lines;
        bool url;
    } fields[] = {
        { "Company Name", &c->companyNameController, "e.g. Larkspur Analytics \u2014 Salesforce Partner",
            "brainIdentityCompany", 1, false },
        { "Booking Link", &c->meetingLinkController, "https://cal.com/your-handle/15min", "brainIdentityBooking", 1,
            true },
        { "What You Sell", &c->productDescriptionController,
            "One short paragraph. What is the product, who it's for, why it matters. Plain English.",
            "brainIdentitySell", 3, false },
        { "Hard Rules (optional)", &c->valuePropositionController,
            "Things the agent must never do. e.g. Never mention pricing in DMs. Never message before 9am.",
            "brainIdentityRules", 3, false },
    };
    for (const auto& f : fields) {
        cl->addSpacing(4);
        cl->addWidget(fieldLabel(QString::fromUtf8(f.label), card));
        // The hints go through fromUtf8 because the company hint holds a dash outside ASCII, which
        // fromLatin1 would split into several wrong characters. The object names are plain ASCII,
        // so fromLatin1 is enough for them.
        cl->addWidget(field(f.text, QString::fromUtf8(f.hint), QString::fromLatin1(f.name), f.lines, card, f.url));
    }
    col->addWidget(card);
    col->addStretch(1);
    return page;
}

// Stacks the agent picker above the knowledge cards in one scrolling column. The page is put
// together by hand here rather than through tabPage, which would also supply a card that this tab
// has no use for.
QWidget* knowledgeTab(BrainController* c, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("brainKnowledgeScreen"));
    auto* outer = box::column(page, QMargins(0, 0, 0, 0));
    // Filled in by scrollColumn through the pointer passed below, so it must not be read before
    // that call.
    QVBoxLayout* col = nullptr;
    outer->addWidget(scrollColumn(page, &col));
    // A layout's parentWidget is the widget it is installed on, here the scrolled content. The
    // picker and the cards are created as children of that widget, so they scroll with it.
    QWidget* body = col->parentWidget();
    col->addWidget(agentPicker(c, body));
    col->addWidget(createBrainKnowledgeCards(c, body));
    col->addStretch(1);
    return page;
}

// Shows the controller's stop keywords and sends edits back to it. The chip callbacks leave the
// chips alone: they change the controller's list, and the subscription to stopKeywords then
// redraws the chips, so typed and suggested keywords arrive by the same path.
QWidget* targetingRulesCard(BrainController* c, QWidget* parent)
{
    QWidget* card = sectionCard(parent);
    card->setObjectName(QStringLiteral("brainTargetingRulesCard"));
    auto* cl = columnOf(card);
    auto* head = new QHBoxLayout;
    head->addWidget(dt::label(QStringLiteral("Targeting Rules"), 15, 700, tokens::kTextOnSurface, card), 1);
    auto* spin = new CircularProgress(18, tokens::color(tokens::kBrandBlue), card);
    spin->setObjectName(QStringLiteral("brainSuggestingKeywords"));
    head->addWidget(spin);
    // A QPointer turns null when its object is deleted, so a callback that runs after the
    // controller is gone does nothing instead of using a dead pointer.
    QPointer<BrainController> held(c);
    // With an action set, handleTap runs it and returns, so the empty stage and the null template
    // passed here are never read.
    auto* suggest = new BrainPreviewButton(
        QStringLiteral("AI Suggest"), QString(), nullptr,
        [held] {
            if (held)
                QCoro::connect(held->fetchAiStopKeywords(), held.data(), [] {});
        },
        card);
    suggest->setObjectName(QStringLiteral("brainSuggestKeywords"));
    head->addWidget(suggest);
    cl->addLayout(head);
    cl->addWidget(dt::label(QStringLiteral("Stop After Keywords"), 13, 600, tokens::kSecondaryGrey, card));
    ChipInputField::Options o;
    // Sets the chips' starting content; later changes come through the subscription further down.
    o.items = c->stopKeywords.peek();
    o.addLabel = QStringLiteral("Add keyword");
    o.hintText = QStringLiteral("Type and press Enter\u2026");
    o.onAdd = [held](const QString& text) {
        if (held)
            held->addStopKeyword(text);
    };
    o.onRemove = [held](const QString& text) {
        if (held)
            held->removeStopKeyword(text);
    };
    auto* chips = new ChipInputField(o, card);
    chips->setObjectName(QStringLiteral("brainStopKeywords"));
    cl->addWidget(chips);
    // Tied to the card, because the callbacks below hold plain pointers to the card's children and
    // must not outlive them.
    auto* life = new core::Lifetime(card);
    c->stopKeywords.changes(*life, [chips, held](const auto&) {
        if (held)
            chips->setItems(held->stopKeywords.peek());
    });
    // Exactly one of the two shows at a time: the spinner while keywords are generated, the button
    // otherwise. Hiding the button also keeps a second tap from starting another request during
    // the run.
    c->isGeneratingKeywords.subscribe(*life, [spin, suggest](bool busy) {
        spin->setVisible(busy);
        suggest->setVisible(!busy);
    });
    return card;
}

namespace {

// A stage card: the title with its preview pill, and the stage's field.
QWidget* stageCard(
    const QString& title, const QString& stage, TextEditingController* text, const QString& hint, QWidget* parent)
{
    auto [card, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 10 }, parent, { 12, 12, 12, 12 }, 10);
    // The card's name differs per stage, while the pill and the field inside have the same names
    // in every card. To find one of them, look up the card first and search inside it.
    card->setObjectName(QStringLiteral("brainStage_") + stage);
    auto* head = new QHBoxLayout;
    head->addWidget(dt::label(title, 14, 700, tokens::kTextOnSurface, card), 1);
    // Neither a template nor an action is given, so a tap falls through to showPreview, which
    // fetches the preview for this stage.
    auto* preview = new BrainPreviewButton(QStringLiteral("Preview"), stage, nullptr, {}, card);
    preview->setObjectName(QStringLiteral("brainStagePreview"));
    head->addWidget(preview);
    col->addLayout(head);
    col->addWidget(field(text, hint, QStringLiteral("brainStageField"), 3, card));
    return card;
}

} // namespace

// Pitch and Follow Up come from stageCard. The opening card is written out here because it has two
// modes, and its field and its preview source both change with the mode.
QWidget* conversationTab(BrainController* c, QWidget* parent)
{
    auto [page, col, card, cl]
        = tabPage(QStringLiteral("brainConversationScreen"), QStringLiteral("brainConversationStagesCard"), c, parent);
    cl->setSpacing(12);
    cl->addWidget(dt::label(QStringLiteral("Conversation Stages"), 16, 700, tokens::kTextOnSurface, card));

    // The opening: AI-written from a prompt, or a fixed template.
    auto [opening, ol] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 10 }, card, { 12, 12, 12, 12 }, 10);
    opening->setObjectName(QStringLiteral("brainStage_OPENING"));
    auto* head = new QHBoxLayout;
    head->addWidget(dt::label(QStringLiteral("Opening"), 14, 700, tokens::kTextOnSurface, opening), 1);
    auto* preview = new BrainPreviewButton(QStringLiteral("Preview"), brain_stage::kOpening, nullptr, {}, opening);
    preview->setObjectName(QStringLiteral("brainStagePreview"));
    head->addWidget(preview);
    ol->addLayout(head);
    // The switcher works on openingModeIndex itself, so the order of these labels is also the
    // meaning of the index: 0 is AI-generated and 1 is Fixed Template. Reordering them means
    // changing the mode test below too.
    ol->addWidget(new CommonTabSwitcher({ QStringLiteral("AI-generated"), QStringLiteral("Fixed Template") },
        &c->openingModeIndex, nullptr, std::nullopt, true, true, 8, opening));
    // The replaceable field gets a container of its own, so clearing it on a switch leaves the
    // heading, the pill and the switcher of the opening card in place.
    auto* holder = new QWidget(opening);
    auto* hl = box::column(holder, QMargins(0, 0, 0, 0));
    ol->addWidget(holder);
    cl->addWidget(opening);
    cl->addWidget(stageCard(QStringLiteral("Pitch"), brain_stage::kPitch, &c->pitchPromptController,
        QStringLiteral("The core value pitch the agent delivers\u2026"), card));
    cl->addWidget(stageCard(QStringLiteral("Follow Up"), brain_stage::kFollowUp, &c->followUpPromptController,
        QStringLiteral("How the agent should follow up after no reply\u2026"), card));
    col->addWidget(card);
    col->addStretch(1);

    // Each mode has its own field: switching replaces it, so each text keeps its editing state.
    QPointer<BrainController> held(c);
    // Hung on the holder's layout, so the subscription ends with the layout that its callback
    // clears and fills through a plain pointer.
    auto* life = new core::Lifetime(hl);
    // No other code fills the holder, so the first field comes from this callback as well as every
    // later one.
    c->openingModeIndex.subscribe(*life, [held, hl, holder, preview](int mode) {
        if (!held)
            return;
        // Empties the holder before the new field goes in; otherwise each switch would stack one
        // more field below the last.
        brainClearLayout(hl);
        const bool fixed = mode == 1;
        hl->addWidget(fixed
                ? field(&held->openingTemplateController, QStringLiteral("Enter your fixed opening template\u2026"),
                    QStringLiteral("opening_template"), 3, holder)
                : field(&held->openingPromptController,
                    QStringLiteral("How the agent should open a conversation\u2026"), QStringLiteral("opening_ai"), 3,
                    holder));
        // Keeps the pill in step with the visible field. In mode 1 a tap previews the template
        // text as typed; in mode 0 the pointer is null and a tap fetches the opening stage's
        // preview from the controller.
        preview->setTemplateSource(fixed ? &held->openingTemplateController : nullptr);
    });
    return page;
}

} // namespace brain_compact

BrainPreviewButton::BrainPreviewButton(const QString& label, const QString& stage,
    TextEditingController* templateSource, std::function<void()> action, QWidget* parent)
    : QPushButton(QStringLiteral("\u2728 ") + label, parent)
    , m_stage(stage)
    , m_template(templateSource)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    // One arg call fills both %1 places, so the text and the border share the brand colour.
    setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:13px;padding:4px 10px;"
                                 "background:white;font-size:12px;font-weight:600;}")
                      .arg(tokens::css(tokens::kBrandBlue)));
    connect(this, &QPushButton::clicked, this, [this] { handleTap(); });
}

// An action replaces the preview entirely, which lets the same pill serve both as "AI Suggest" and
// as "Preview".
void BrainPreviewButton::handleTap()
{
    if (m_action) {
        m_action();
        return;
    }
    showPreview();
}

// Picks the body by source. A set template is rendered from its text as it stands at the tap, so
// later typing does not reach a sheet that is already open. Without one, the controller fetches
// the preview for m_stage.
void BrainPreviewButton::showPreview()
{
    // The sheet's white panel: the handle, "Preview" and the body.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("brainPreviewSheet"));
    auto* col = box::column(panel, QMargins(20, 4, 20, 32), 12);
    auto* scroll = clearScroll(panel, QString(), ScrollSideways::AsNeeded);
    if (m_template) {
        scroll->setWidget(brainTemplatePreviewBody(m_template->text(), scroll));
    } else {
        BrainController* c = core::isRegistered<BrainController>() ? core::find<BrainController>() : nullptr;
        if (!c)
            return;
        // The call returns without waiting for the answer, so the body is built from the
        // controller and the stage, not from a result.
        QCoro::connect(c->fetchStagePreview(m_stage), c, [] {});
        scroll->setWidget(brainStagePreviewBody(c, m_stage, scroll));
    }
    // QScrollArea::setWidget switches autoFillBackground on for the widget it takes, so turning it
    // off works only after setWidget.
    scroll->widget()->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    QCoro::connect(CustomBottomSheet::showCustom(panel, QStringLiteral("Preview"), 0.6), this,
        [](const std::optional<QVariant>&) {});
}
