// The three drafting dialogs of the ICP tab's "Create ICP" menu: the AI
// from a description, the six templates, and the questionnaire.

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/tap/on_tap.h"
#include "controller/brain/brain_controller.h"
#include "core/text_editing_controller.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"
#include "pages/brain/desktop/brain_icp_editor_widgets.h"
#include "pages/brain/desktop/icp_detail_screen_desktop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// Builds three dialogs that each end in an ICP draft handed to openBrainIcpDetail(). The template
// dialog makes its draft on the spot, while the other two wait for an answer from BrainController
// and open the draft only if the dialog still exists by then. The questionnaire keeps one frame
// and swaps its content between an industry step and a questions step; answers are kept in a map
// by question id, so they outlast the widgets that show them. The free functions of the
// questionnaire decide what counts as answered and what is sent, and the dialog relies on them for
// its counter, its button and its request.
const QList<BrainIcpTemplate>& brainIcpTemplates()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order of the cards in the template dialog.
    static const QList<BrainIcpTemplate> list {
        { QStringLiteral("B2B SaaS Mid-Market"),
            QStringLiteral("Series B\u2013D SaaS companies, 100\u20131k employees, US/EU HQ."),
            QStringLiteral("layers"), tokens::kBrandBlue, { QStringLiteral("SaaS"), QStringLiteral("B2B") } },
        { QStringLiteral("D2C E-commerce"),
            QStringLiteral("Direct-to-consumer brands on Shopify Plus, $10M\u2013$200M GMV."),
            QStringLiteral("shopping_bag"), tokens::kBrainAmber,
            { QStringLiteral("E-commerce"), QStringLiteral("Consumer Goods") } },
        { QStringLiteral("Enterprise Fintech"), QStringLiteral("Regulated financial-services firms, 500+ employees."),
            QStringLiteral("shield"), tokens::kSuccessGreen, { QStringLiteral("Fintech"), QStringLiteral("Banking") } },
        { QStringLiteral("Digital Health"),
            QStringLiteral("HIPAA-regulated healthcare platforms, 50\u20132k employees."),
            QStringLiteral("health_and_safety"), tokens::kDangerRed, { QStringLiteral("Health & Wellness") } },
        { QStringLiteral("Manufacturing & Supply Chain"),
            QStringLiteral("Mid-market & enterprise manufacturers with ERP modernization needs."),
            QStringLiteral("precision_manufacturing"), tokens::kPurple, { QStringLiteral("Manufacturing") } },
        { QStringLiteral("Staff Augmentation"),
            QStringLiteral("Tech companies hiring engineering teams on flexible terms."), QStringLiteral("groups"),
            tokens::kBrandBlue, { QStringLiteral("SaaS"), QStringLiteral("AI / ML") } },
    };
    return list;
}

// Copies the name, the description and the industries; icon and accent serve the card alone. The
// other firmographic fields keep the defaults of UserIcpModel: "Enterprise Fintech" brings the
// industries Fintech and Banking, but its "500+ employees" reaches the draft as description text
// and not as a range.
UserIcpModel brainIcpTemplateToDraft(const BrainIcpTemplate& t)
{
    UserIcpModel m;
    m.id = 0;
    m.name = t.name;
    m.description = t.description;
    m.isDefault = false;
    m.firmographic.industries = t.industries;
    return m;
}

namespace brain_questionnaire {

// Names of the chips on the industry step. A chip lights up when the trimmed text of the field
// equals its name, case included, so "fintech" typed by hand leaves the Fintech chip unlit.
const QStringList& industries()
{
    static const QStringList list { QStringLiteral("Education / Universities"), QStringLiteral("Healthcare"),
        QStringLiteral("B2B SaaS"), QStringLiteral("E-commerce / D2C"), QStringLiteral("Fintech"),
        QStringLiteral("Manufacturing"), QStringLiteral("Real Estate"), QStringLiteral("Marketing Agencies"),
        QStringLiteral("Logistics & Supply Chain"), QStringLiteral("Hospitality & Travel"),
        QStringLiteral("Legal Services"), QStringLiteral("Non-profit") };
    return list;
}

// A list needs at least one chosen option, and a text needs something besides white space. The
// kind is compared first, so the member read below is the one that this kind of answer fills.
bool isAnswered(const IcpQuestionnaireQuestion& q, const std::optional<Answer>& a)
{
    // An answer of the other kind (the question changed its type) counts as none.
    if (!a || a->isList != q.isMultiselect())
        return false;
    return a->isList ? !a->chosen.isEmpty() : !a->text.trimmed().isEmpty();
}

// Gives one entry per question in the order of the list, also for questions left open. Answers in
// the map whose id is not among `questions` are left out, because the loop walks the questions and
// not the map. Chosen options keep the order in which they were clicked.
json::Array answersBody(const QList<IcpQuestionnaireQuestion>& questions, const QMap<QString, Answer>& answers)
{
    json::Array out;
    for (const IcpQuestionnaireQuestion& q : questions) {
        const auto it = answers.constFind(q.id);
        // The same test of kind as in isAnswered(): a text stored under the id of a multi-select
        // question is sent as an empty list instead of being read as one.
        const bool fits = it != answers.constEnd() && it->isList == q.isMultiselect();
        json::Object o;
        o["id"] = json::toJsonString(q.id);
        o["question"] = json::toJsonString(q.question);
        // The JSON type of "answer" follows the question and not the stored answer. With nothing
        // filled in, a multi-select question sends an empty array and a text question an empty
        // string.
        if (q.isMultiselect())
            o["answer"] = json::fromStringList(fits ? it->chosen : QStringList());
        else
            o["answer"] = json::toJsonString(fits ? it->text.trimmed() : QString());
        out.push_back(std::move(o));
    }
    return out;
}

} // namespace brain_questionnaire

// AI generation

DtOverlayRoute* showBrainAiGenerateDialog(BrainController* c)
{
    auto* frame = new BrainDialogFrame(QStringLiteral("brainAiGenerateDialog"), QStringLiteral("Generate ICP with AI"),
        QStringLiteral("Kestrum drafts an ICP from your product description and onboarding answers. Review before "
                       "saving."),
        QSize(600, 560));
    // A child of the frame, so it lives as long as the field that edits it and the button that
    // reads it.
    auto* desc = new TextEditingController(frame);
    // Starts from the product description of the selected agent; without a controller or an agent
    // the field opens empty and shows its hint.
    if (c && c->selectedAgent.peek())
        desc->setText(c->selectedAgent.peek()->productDescription);
    QWidget* body = frame->bodyWidget();
    frame->body()->addWidget(brainInfoBox(QStringLiteral("What does your company sell, and to whom?"),
        QStringLiteral("Kestrum will infer firmographics, buying committee, and triggers from this. You can edit "
                       "anything after."),
        body));
    // The limits of 4 and 10 lines make this a growing field in which Enter is a line break, hence
    // the empty submit callback.
    auto* field = brainTextField(desc,
        QStringLiteral("We sell an AI sales agent that helps B2B SaaS teams find and convert qualified leads "
                       "automatically\u2026"),
        4, 10, {}, body);
    field->setObjectName(QStringLiteral("aiDescription"));
    frame->body()->addWidget(field);
    frame->body()->addStretch(1);
    frame->addCancel();
    // Guarded pointers, because the controller or the dialog may be gone by the time a click or an
    // answer arrives. `desc` can stay a plain pointer: it is read only during the click, while the
    // frame is alive.
    QPointer<BrainController> held(c);
    QPointer<BrainDialogFrame> open(frame);
    auto* generate = new BrainPrimaryButton(
        QStringLiteral("auto_awesome"), QStringLiteral("Generate ICP"),
        [held, open, desc] {
            // The button is disabled only while a generation runs, not for an empty field, so
            // blank text has to be turned away here.
            const QString text = desc->text().trimmed();
            if (text.isEmpty() || !held)
                return;
            // The controller is the context of the connection, so the callback is dropped if the
            // controller goes first; the dialog needs its own check inside. When no draft comes
            // back the dialog stays open with its text, and the user can try again.
            QCoro::connect(held->generateIcpFromAi(text), held.data(), [open](std::optional<UserIcpModel> draft) {
                // Closed meanwhile: nothing opens.
                if (!draft || !open)
                    return;
                open->close();
                openBrainIcpDetail(*draft);
            });
        },
        frame);
    generate->setObjectName(QStringLiteral("aiGenerate"));
    frame->actions()->addWidget(generate);
    // The subscription is bound to the frame's lifetime because the callback holds a plain pointer
    // to the button. The busy flag belongs to the controller, and the questionnaire dialog follows
    // the same one.
    if (c)
        c->isGeneratingIcp.subscribe(frame->lifetime, [generate](bool busy) {
            generate->setEnabled(!busy);
            generate->setBusy(busy);
        });
    return brainPushDialog(frame);
}

// Templates

namespace brain_templates {

// The whole card is the tap target: OnTap wraps the painted card, and the icon, name and
// description are children without handlers of their own.
class Card : public OnTap<DtPaintedCard> {
public:
    Card(const BrainIcpTemplate& t, std::function<void()> onPick, QWidget* parent)
        : OnTap(std::move(onPick), lookOf(), parent)
    {
        setObjectName(QStringLiteral("brainTemplateCard"));
        setAccessibleName(t.name);
        setCursor(Qt::PointingHandCursor);
        auto* col = box::column(this, QMargins(16, 16, 16, 16), 8);
        DtCardLook tile;
        // One accent colour serves twice, at 12 % opacity for the tile and at full strength for
        // the icon on it.
        QColor tint = tokens::color(t.accent);
        tint.setAlphaF(0.12);
        tile.fill = tint;
        tile.radius = 8;
        // The sizes depend on each other: 36 px less a margin of 7 on both sides leaves 22, the
        // size of the icon. Change them together.
        auto [square, sl] = dtCardBox(tile, this, { 7, 7, 7, 7 });
        square->setFixedSize(36, 36);
        sl->addWidget(new MaterialIcon(t.icon, 22, tokens::color(t.accent), square));
        col->addWidget(square);
        auto* name = dt::label(t.name, 14, 700, tokens::kTextOnSurface, this);
        name->setObjectName(QStringLiteral("brainTemplateName"));
        col->addWidget(name);
        auto* desc = dt::label(t.description, 12, 400, tokens::kSecondaryGrey, this);
        desc->setWordWrap(true);
        col->addWidget(desc);
        // Takes the spare height, so two cards side by side keep their content at the top even
        // when one description wraps to more lines.
        col->addStretch(1);
    }

private:
    // Static because the constructor calls it to build an argument for the base class, before the
    // card itself is constructed.
    static DtCardLook lookOf()
    {
        DtCardLook look;
        look.border = tokens::color(tokens::kBorderGrey);
        look.radius = 12;
        return look;
    }
};

} // namespace brain_templates

DtOverlayRoute* showBrainTemplateDialog()
{
    auto* frame = new BrainDialogFrame(QStringLiteral("brainTemplateDialog"), QStringLiteral("Start from a template"),
        QStringLiteral("Pick a pre-built ICP and edit to fit your business."), QSize(640, 640));
    auto* grid = new QGridLayout;
    grid->setSpacing(14);
    QPointer<BrainDialogFrame> open(frame);
    const auto& list = brainIcpTemplates();
    for (int i = 0; i < list.size(); ++i) {
        // A copy for each card, which the callback captures by value, so a click does not depend
        // on the loop that built the grid.
        const BrainIcpTemplate t = list[i];
        auto* card = new brain_templates::Card(
            t,
            [open, t] {
                if (open)
                    open->close();
                openBrainIcpDetail(brainIcpTemplateToDraft(t));
            },
            frame->bodyWidget());
        // Fills the grid row by row, two cards to a row: index 3, "Digital Health", goes to row 1,
        // column 1.
        grid->addWidget(card, i / 2, i % 2);
    }
    // Equal stretch shares the width evenly; without it each column would follow the width its own
    // cards ask for.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    frame->body()->addLayout(grid);
    frame->body()->addStretch(1);
    frame->addCancel();
    return brainPushDialog(frame);
}

// Questionnaire

namespace brain_questionnaire_dialog {

// Both steps live in this one frame. show() discards the widgets of the old step and builds the
// next, while the typed industry, the questions and the answers stay in members, so going back
// keeps what was entered. The controller may disappear while the dialog is open, so each use of
// m_c is preceded by a null check.
class Dialog : public BrainDialogFrame {
public:
    explicit Dialog(BrainController* c)
        : BrainDialogFrame(QStringLiteral("brainQuestionnaireDialog"), QStringLiteral("Build ICP from a questionnaire"),
            QStringLiteral("Tell us your industry \u2014 we'll ask a few tailored questions and infer exactly who you "
                           "should target."),
            QSize(620, 720))
        , m_c(c)
    {
        // Clicking an industry chip only sets the text; the marks on the chips and the state of
        // the Continue button are brought up to date from here, just as for typing.
        connect(&m_industry, &TextEditingController::textChanged, this, [this] { refreshIndustry(); });
        // May fire on either step; refreshGenerate() copes with the Generate button not being
        // there.
        if (m_c)
            m_c->isGeneratingIcp.changes(lifetime, [this](bool) { refreshGenerate(); });
        show(0);
    }

    int step() const { return m_step; }
    QSize sizeHint() const override { return largest(); }

private:
    // Switches to a step and hides QWidget::show() inside this class. The order matters: the old
    // widgets are removed, then the pointers to them are reset, then the new step sets its own.
    // Removed widgets are deleted later and exist for a moment longer, so without the reset a
    // refresh could still write to them.
    void show(int step)
    {
        // Set before breadcrumb() runs, since that colours its labels by it.
        m_step = step;
        brainClearLayout(body());
        clearActions();
        m_continue = nullptr;
        m_generate = nullptr;
        m_chips.clear();
        m_count = nullptr;
        body()->addWidget(breadcrumb());
        if (step == 0)
            industryStep();
        else
            questionsStep();
        body()->addStretch(1);
    }

    // The caller owns an item once takeAt() returns it, so it is deleted here, but its widget is
    // not part of it and is deleted separately. That has to be deleteLater(), because the Back
    // button gets here from its own click. The stretch was taken out with the rest and is added
    // again: buttons appended afterwards stand to its right.
    void clearActions()
    {
        while (actions()->count() > 0) {
            QLayoutItem* item = actions()->takeAt(0);
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        actions()->addStretch(1);
    }

    // A label is lit when its index is not beyond the current step. On step 1 the first two are
    // blue and "3. Generate" stays grey, as generating is started from the questions step and has
    // no page of its own.
    QWidget* breadcrumb()
    {
        auto* row = new QWidget(bodyWidget());
        row->setObjectName(QStringLiteral("questionnaireBreadcrumb"));
        auto* l = box::row(row, QMargins(0, 0, 0, 4), 6);
        const QStringList labels { QStringLiteral("1. Industry"), QStringLiteral("2. Questions"),
            QStringLiteral("3. Generate") };
        for (int i = 0; i < labels.size(); ++i) {
            auto* label = dt::label(labels[i], 13, 600, m_step >= i ? tokens::kBrandBlue : tokens::kNeutralGrey, row);
            label->setObjectName(m_step >= i ? QStringLiteral("crumbOn") : QStringLiteral("crumbOff"));
            l->addWidget(label);
            if (i + 1 < labels.size())
                l->addWidget(
                    new MaterialIcon(QStringLiteral("chevron_right"), 16, tokens::color(tokens::kNeutralGrey), row));
        }
        l->addStretch(1);
        return row;
    }

    void industryStep()
    {
        QWidget* b = bodyWidget();
        body()->addWidget(brainInfoBox(QStringLiteral("What industry or market do you sell into?"),
            QStringLiteral("The questions adapt to your industry \u2014 e.g. universities get asked about institution "
                           "type & departments, SaaS about tech stack & funding."),
            b));
        body()->addWidget(brainFieldLabel(QStringLiteral("Industry"), b));
        // Limits of 1 and 1 give the single-line edit, where Enter submits. The callback asks
        // canContinue() itself, because a disabled button does not hold back the Enter key.
        auto* field = brainTextField(
            &m_industry, QStringLiteral("e.g. Education / Universities, Healthcare, Logistics\u2026"), 1, 1,
            [this](const QString&) {
                if (canContinue())
                    runContinue();
            },
            b);
        field->setObjectName(QStringLiteral("questionnaireIndustry"));
        body()->addWidget(field);
        body()->addWidget(dt::label(QStringLiteral("Or pick a common one:"), 13, 500, tokens::kSecondaryGrey, b));
        auto* chips = new QWidget(b);
        chips->setObjectName(QStringLiteral("questionnaireIndustries"));
        auto* flow = new FlowLayout(chips, 8);
        for (const QString& name : brain_questionnaire::industries()) {
            // Compared with the current text already at creation, so after Back the chip picked
            // earlier is lit again.
            auto* chip = new BrainChoiceChip(
                name, m_industry.text().trimmed() == name, [this, name] { m_industry.setText(name); }, chips);
            chip->setObjectName(QStringLiteral("industryChip"));
            m_chips << chip;
            flow->addWidget(chip);
        }
        body()->addWidget(chips);
        // Needed each time the step is built, as clearActions() has emptied the row. The questions
        // step has Back instead.
        addCancel();
        m_continue = new BrainPrimaryButton(
            QStringLiteral("chevron_right"), QStringLiteral("Continue"),
            [this] {
                if (canContinue())
                    runContinue();
            },
            this);
        m_continue->setObjectName(QStringLiteral("questionnaireContinue"));
        actions()->addWidget(m_continue);
        // Gives the new button its first state: disabled at first opening, enabled after Back,
        // when the industry is still filled in.
        refreshIndustry();
    }

    // False while the questions are being fetched, so pressing Enter twice does not start a second
    // request.
    bool canContinue() const { return !m_loading && !m_industry.text().trimmed().isEmpty(); }

    // Sets chips and button from m_industry and m_loading. On the questions step the chip list is
    // empty and m_continue is null, so a call there changes nothing.
    void refreshIndustry()
    {
        for (BrainChoiceChip* chip : m_chips)
            if (chip)
                chip->setSelected(m_industry.text().trimmed() == chip->label());
        if (m_continue) {
            m_continue->setEnabled(canContinue());
            m_continue->setBusy(m_loading);
        }
    }

    // Fetches the questions for the typed industry. If none come back, the dialog stays on this
    // step and Continue can be used again; otherwise they replace the earlier ones and the second
    // step is built. m_answers is not cleared, so a question that returns with the same id and
    // kind shows its earlier answer.
    void runContinue()
    {
        const QString industry = m_industry.text().trimmed();
        if (industry.isEmpty() || !m_c)
            return;
        m_loading = true;
        refreshIndustry();
        QPointer<Dialog> self(this);
        QCoro::connect(
            m_c->fetchIcpQuestionnaire(industry), m_c.data(), [self](const QList<IcpQuestionnaireQuestion>& questions) {
                if (!self)
                    return; // closed meanwhile: the answer is dropped
                // Reset ahead of both outcomes: refreshIndustry() reads it right below, and the
                // industry step reads it again after Back.
                self->m_loading = false;
                if (questions.isEmpty()) {
                    self->refreshIndustry();
                    return;
                }
                self->m_questions = questions;
                self->show(1);
            });
    }

    // Counts over the current questions and not over m_answers, so answers left from another
    // industry do not add to the number.
    int answeredCount() const
    {
        int n = 0;
        for (const auto& q : m_questions)
            n += brain_questionnaire::isAnswered(q, answerOf(q.id)) ? 1 : 0;
        return n;
    }

    // Returns a copy, or nothing if the question was never touched. Having an entry does not mean
    // answered: typing a text and deleting it leaves an entry with empty text, which isAnswered()
    // turns down.
    std::optional<brain_questionnaire::Answer> answerOf(const QString& id) const
    {
        const auto it = m_answers.constFind(id);
        return it == m_answers.constEnd() ? std::nullopt : std::optional(*it);
    }

    void questionsStep()
    {
        QWidget* b = bodyWidget();
        auto [summary, sl] = dtCardBox<QHBoxLayout>(
            DtCardLook { .fill = tokens::color(tokens::kSelectedRow), .radius = 10 }, b, { 14, 10, 14, 10 });
        sl->addWidget(new MaterialIcon(QStringLiteral("business"), 18, tokens::color(tokens::kBrandBlue), summary));
        auto* industry = dt::label(m_industry.text().trimmed(), 14, 700, tokens::kTextOnSurface, summary);
        // Shows the typed industry literally; by default a QLabel would render text that looks
        // like markup.
        industry->setTextFormat(Qt::PlainText);
        sl->addWidget(industry, 1);
        m_count = dt::label(QString(), 13, 500, tokens::kBrandBlue, summary);
        m_count->setObjectName(QStringLiteral("questionnaireCount"));
        sl->addWidget(m_count);
        body()->addWidget(summary);
        for (int i = 0; i < m_questions.size(); ++i) {
            const IcpQuestionnaireQuestion q = m_questions[i];
            auto* title = dt::label(QStringLiteral("%1. ").arg(i + 1) + q.question, 14, 700, tokens::kTextOnSurface, b);
            title->setTextFormat(Qt::PlainText);
            title->setWordWrap(true);
            body()->addWidget(title);
            if (!q.hint.isEmpty()) {
                auto* hint = dt::label(q.hint, 12, 400, tokens::kSecondaryGrey, b);
                hint->setTextFormat(Qt::PlainText);
                hint->setWordWrap(true);
                body()->addWidget(hint);
            }
            if (q.isMultiselect()) {
                auto* chips = new QWidget(b);
                chips->setObjectName(QStringLiteral("questionOptions"));
                auto* flow = new FlowLayout(chips, 8);
                const auto current = answerOf(q.id);
                // An answer stored as text has no options to light, so the chips then start
                // unselected.
                const QStringList chosen = current && current->isList ? current->chosen : QStringList();
                for (const QString& option : q.options) {
                    // The chips do not decide their own state: a click changes the stored answer,
                    // and then the chips of this question are marked from it. Searching below
                    // `chips` keeps the chips of other questions out.
                    auto* chip = new BrainChoiceChip(
                        option, chosen.contains(option),
                        [this, id = q.id, option, chips] {
                            toggleOption(id, option);
                            const auto a = answerOf(id);
                            for (auto* other : chips->findChildren<BrainChoiceChip*>())
                                other->setSelected(a && a->chosen.contains(other->label()));
                        },
                        chips);
                    chip->setObjectName(QStringLiteral("optionChip"));
                    flow->addWidget(chip);
                }
                body()->addWidget(chips);
            } else {
                auto* field = brainTextField(textController(q.id), QStringLiteral("Your answer\u2026"), 2, 4, {}, b);
                field->setObjectName(QStringLiteral("questionAnswer"));
                body()->addWidget(field);
            }
        }
        auto* back = brainStyledButton(QStringLiteral("\u2039  Back"), QStringLiteral("questionnaireBack"), 40,
            QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                           "padding:0 16px;color:%2;font-weight:600;}")
                .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kTextOnSurface)),
            this);
        connect(back, &QPushButton::clicked, this, [this] { show(0); });
        // Position 0 is left of the stretch that clearActions() added, so Back stands at the left
        // edge and Generate at the right.
        actions()->insertWidget(0, back);
        m_generate = new BrainPrimaryButton(
            QStringLiteral("auto_awesome"), QStringLiteral("Generate ICP"), [this] { runGenerate(); }, this);
        m_generate->setObjectName(QStringLiteral("questionnaireGenerate"));
        actions()->addWidget(m_generate);
        // The count label was created empty and the button without a state; this fills in both,
        // for instance "0/5 answered" and a disabled button.
        refreshGenerate();
    }

    // One controller per question id, made on first use. It belongs to the dialog and not to the
    // step, so a field rebuilt after Back shows the same text.
    TextEditingController* textController(const QString& id)
    {
        auto it = m_texts.find(id);
        if (it != m_texts.end())
            return *it;
        auto* t = new TextEditingController(this);
        const auto a = answerOf(id);
        // Set before the signal is connected, so restoring a text does not count as an edit and
        // writes nothing to m_answers.
        t->setText(a && !a->isList ? a->text : QString());
        connect(t, &TextEditingController::textChanged, this, [this, id](const QString& text) {
            brain_questionnaire::Answer a;
            a.text = text;
            m_answers.insert(id, a);
            refreshGenerate();
        });
        m_texts.insert(id, t);
        return t;
    }

    // Builds a new list answer and stores it over the old one, since answerOf() gave only a copy.
    // A stored text counts as no choice. Taking away the last option leaves an empty list, which
    // is again unanswered.
    void toggleOption(const QString& id, const QString& option)
    {
        const auto current = answerOf(id);
        brain_questionnaire::Answer a;
        a.isList = true;
        a.chosen = brain_persona::toggled(current && current->isList ? current->chosen : QStringList(), option);
        m_answers.insert(id, a);
        refreshGenerate();
    }

    // Label and button are checked separately, as both are null on the industry step and the label
    // exists before the button on the next. One answer is enough: with 2 of 5 the label reads "2/5
    // answered" and the button is enabled unless a generation is running.
    void refreshGenerate()
    {
        if (m_count)
            m_count->setText(QStringLiteral("%1/%2 answered").arg(answeredCount()).arg(m_questions.size()));
        if (!m_generate)
            return;
        const bool busy = m_c && m_c->isGeneratingIcp.peek();
        m_generate->setEnabled(answeredCount() >= 1 && !busy);
        m_generate->setBusy(busy);
    }

    // The request body is put together at the click, so edits made while waiting do not change it.
    // Without a draft the dialog stays open with its answers.
    void runGenerate()
    {
        if (!m_c || answeredCount() < 1)
            return;
        QPointer<Dialog> self(this);
        // A draft answered after the dialog closed opens nothing.
        QCoro::connect(m_c->generateIcpFromQuestionnaire(
                           m_industry.text().trimmed(), brain_questionnaire::answersBody(m_questions, m_answers)),
            m_c.data(), [self](std::optional<UserIcpModel> draft) {
                if (!draft || !self)
                    return;
                self->close();
                openBrainIcpDetail(*draft);
            });
    }

    QPointer<BrainController> m_c;
    int m_step = 0;
    // True only while questions are being fetched; a running generation is tracked by the
    // controller's isGeneratingIcp.
    bool m_loading = false;
    TextEditingController m_industry;
    QList<IcpQuestionnaireQuestion> m_questions;
    QMap<QString, brain_questionnaire::Answer> m_answers;
    // Used for lookup only; the controllers are owned by the dialog as their parent.
    QMap<QString, TextEditingController*> m_texts;
    // The industry chips alone. Option chips of the questions are found through their parent
    // widget.
    QList<QPointer<BrainChoiceChip>> m_chips;
    // This pointer and the two below are null whenever their step is not the one shown.
    BrainPrimaryButton* m_continue = nullptr;
    BrainPrimaryButton* m_generate = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace brain_questionnaire_dialog

DtOverlayRoute* showBrainQuestionnaireDialog(BrainController* c)
{
    return brainPushDialog(new brain_questionnaire_dialog::Dialog(c));
}
