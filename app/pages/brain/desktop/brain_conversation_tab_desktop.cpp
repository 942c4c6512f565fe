// The Conversation tab (the three stages, the opening mode and its texts,
// the previews) and the Lead Plan tab (the plans of the agent's leads in
// conversation, with their current step and the regeneration).

#include "common_widgets/desktop/dt_load_failure.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/styled_button/styled_button.h"
#include "controller/brain/brain_controller.h"
#include "core/lifetime.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_stage_preview_dialog_desktop.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/shell/contact_page_links.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brain_conversation {

QLabel* badge(const QString& text, tokens::Colour colour, QWidget* parent)
{
    auto* b = dt::label(text, 11, 700, colour, parent);
    b->setContentsMargins(8, 3, 8, 3);
    QColor fill = QColor(colour);
    fill.setAlphaF(0.12f);
    dtFillBackground(b, fill);
    return b;
}

QPushButton* previewButton(QWidget* parent)
{
    auto* b = styledButton(QStringLiteral("\u2728 Preview"), QStringLiteral("brainPreviewButton"),
        QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:6px;padding:4px 10px;"
                       "background:white;font-size:12px;font-weight:600;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        parent);
    return b;
}

QWidget* stageShell(QWidget* badgeView, QPushButton* preview, QWidget* body, QWidget* parent)
{
    auto [card, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 8 }, parent, { 1, 1, 1, 1 }, 0);
    auto* header = new QWidget(card);
    auto* row = box::row(header, QMargins(14, 8, 14, 8));
    row->addWidget(badgeView);
    row->addWidget(dt::label(QStringLiteral("\u2022 default"), 12, 400, tokens::kNeutralGrey, header));
    row->addStretch(1);
    row->addWidget(preview);
    col->addWidget(header);
    card->setHeaderBand(header, tokens::color(tokens::kSurfaceMuted), tokens::color(tokens::kBorderGrey));
    auto* holder = new QWidget(card);
    auto* hl = box::column(holder, QMargins(14, 14, 14, 14));
    body->setParent(holder);
    hl->addWidget(body);
    col->addWidget(holder);
    return card;
}

QPushButton* modeOption(const QString& label, QWidget* parent)
{
    auto* b = brainStyledButton(label, QString(), 40,
        QStringLiteral("QPushButton{text-align:left;padding:0 12px;border:1px solid %1;border-radius:8px;"
                       "background:white;color:%2;font-size:13px;}"
                       "QPushButton:checked{border:1px solid %3;background:%4;color:%3;font-weight:600;}")
            .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kSecondaryGrey), tokens::css(tokens::kBrandBlue),
                tokens::css(tokens::kSelectedRow)),
        parent);
    b->setCheckable(true);
    return b;
}

} // namespace brain_conversation

class BrainConversationTab : public QWidget {
public:
    BrainConversationTab(BrainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        using namespace brain_conversation;
        setObjectName(QStringLiteral("brainConversationTab"));
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 14);
        col->addWidget(dt::label(QStringLiteral("Conversation Stages"), 17, 700, tokens::kTextOnSurface, this));

        // Opening: the two modes, then the field of the mode shown.
        auto* openingBody = new QWidget;
        auto* ob = box::column(openingBody, QMargins(0, 0, 0, 0), 12);
        auto* modes = new QHBoxLayout;
        m_ai = modeOption(QStringLiteral("AI-generated"), openingBody);
        m_ai->setObjectName(QStringLiteral("brainModeAi"));
        m_template = modeOption(QStringLiteral("Fixed template"), openingBody);
        m_template->setObjectName(QStringLiteral("brainModeTemplate"));
        modes->addWidget(m_ai, 1);
        modes->addWidget(m_template, 1);
        ob->addLayout(modes);
        m_openingHolder = new QVBoxLayout;
        ob->addLayout(m_openingHolder);
        auto* openingPreview = previewButton(this);
        openingPreview->setObjectName(QStringLiteral("brainPreviewOPENING"));
        col->addWidget(
            stageShell(badge(QStringLiteral("OPENING"), tokens::kBrandBlue, this), openingPreview, openingBody, this));
        QPointer<BrainController> held(c);
        connect(m_ai, &QPushButton::clicked, this, [held] {
            if (held)
                held->openingModeIndex = 0;
        });
        connect(m_template, &QPushButton::clicked, this, [held] {
            if (held)
                held->openingModeIndex = 1;
        });
        connect(openingPreview, &QPushButton::clicked, this, [held] {
            if (!held)
                return;
            // The preview follows the mode shown at the tap.
            if (held->openingModeIndex.peek() == 1)
                showBrainTemplatePreviewDialog(held->openingTemplateController.text());
            else
                showBrainStagePreviewDialog(held, brain_stage::kOpening, QStringLiteral("Opening"));
        });
        c->openingModeIndex.subscribe(m_lifetime, [this](int) { showMode(); });

        addStage(col, QStringLiteral("PITCH"), tokens::kPurple, brain_stage::kPitch, &c->pitchPromptController,
            QStringLiteral("The core value pitch the agent delivers\u2026"), QStringLiteral("PITCH"));
        addStage(col, QStringLiteral("FOLLOW UP"), tokens::kSecondaryGrey, brain_stage::kFollowUp,
            &c->followUpPromptController, QStringLiteral("How the agent should follow up after no reply\u2026"),
            QStringLiteral("FOLLOW UP"));
    }

private:
    void addStage(QVBoxLayout* col, const QString& badgeText, tokens::Colour colour, const QString& key,
        TextEditingController* text, const QString& hint, const QString& title)
    {
        using namespace brain_conversation;
        auto* field = brainTextField(text, hint, 3, std::nullopt, {}, nullptr);
        auto* preview = previewButton(this);
        preview->setObjectName(QStringLiteral("brainPreview") + key);
        QPointer<BrainController> held(m_c);
        connect(preview, &QPushButton::clicked, this, [held, key, title] {
            if (held)
                showBrainStagePreviewDialog(held, key, title);
        });
        col->addWidget(stageShell(badge(badgeText, colour, this), preview, field, this));
    }

    void showMode()
    {
        const bool fixed = m_c->openingModeIndex.peek() == 1;
        m_ai->setChecked(!fixed);
        m_template->setChecked(fixed);
        brainClearLayout(m_openingHolder);
        // A new field per mode, so each keeps its own text.
        auto* field = fixed
            ? brainTextField(&m_c->openingTemplateController, QStringLiteral("Enter your fixed opening template\u2026"),
                3, std::nullopt, {}, this)
            : brainTextField(&m_c->openingPromptController,
                QStringLiteral("How the agent should open a conversation\u2026"), 3, std::nullopt, {}, this);
        field->setObjectName(fixed ? QStringLiteral("opening_template") : QStringLiteral("opening_ai"));
        m_openingHolder->addWidget(field);
    }

    BrainController* m_c;
    QPushButton* m_ai = nullptr;
    QPushButton* m_template = nullptr;
    QVBoxLayout* m_openingHolder = nullptr;
    core::Lifetime m_lifetime { this };
};

QWidget* createBrainConversationTabDesktop(BrainController* c, QWidget* parent)
{
    return new BrainConversationTab(c, parent);
}

// Lead plans

namespace brain_plans {

QString stageName(int position)
{
    static const QStringList names { QStringLiteral("Rapport"), QStringLiteral("Discovery"), QStringLiteral("Pitch"),
        QStringLiteral("Close"), QStringLiteral("Follow-Up") };
    return position < names.size() ? names[position] : QStringLiteral("Step %1").arg(position + 1);
}

QWidget* statusChip(const QString& status, QWidget* parent)
{
    tokens::Colour text = tokens::kSecondaryGrey;
    tokens::Colour fill = tokens::kBrainStatusGreyFill;
    if (status == u"chitchat_active") {
        text = tokens::kBrainChatGreen;
        fill = tokens::kBrainChatGreenFill;
    } else if (status == u"connected") {
        text = tokens::kBrandBlue;
        fill = tokens::kSelectedRow;
    } else if (status == u"replied") {
        text = tokens::kBrainRepliedOrange;
        fill = tokens::kBrainRepliedFill;
    }
    auto [box, l] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = QColor(fill), .radius = 10 }, parent, { 8, 2, 8, 2 });
    box->setObjectName(QStringLiteral("brainStatusChip"));
    QString shown = status;
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    l->addWidget(dt::label(shown, 11, 600, text, box));
    return box;
}

QWidget* stepRow(int position, const QString& text, bool current, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(current ? QStringLiteral("brainStepCurrent") : QStringLiteral("brainStep"));
    auto* l = box::row(row, QMargins(0, 0, 0, 0), 10);
    auto [circle, cl]
        = dtCardBox(DtCardLook { .fill = current ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kWhite),
                        .border = current ? tokens::color(tokens::kBrandBlue) : tokens::color(tokens::kNeutralGrey),
                        .radius = 11,
                        .borderWidth = 2 },
            row, { 0, 0, 0, 0 });
    circle->setFixedSize(22, 22);
    auto* n
        = dt::label(QString::number(position + 1), 11, 700, current ? tokens::kWhite : tokens::kSecondaryGrey, circle);
    n->setAlignment(Qt::AlignCenter);
    cl->addWidget(n);
    l->addWidget(circle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(
        dt::label(stageName(position).toUpper() + (current ? QStringLiteral(" \u00B7 CURRENT") : QString()), 11, 600,
            current ? tokens::kBrandBlue : tokens::kSecondaryGrey, row));
    auto* body = dt::label(text, 13, 400, tokens::kTextStandard, row);
    body->setWordWrap(true);
    body->setTextFormat(Qt::PlainText);
    texts->addWidget(body);
    l->addLayout(texts, 1);
    return row;
}

} // namespace brain_plans

class BrainLeadPlanTab : public QWidget {
public:
    BrainLeadPlanTab(BrainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("brainLeadPlanTab"));
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 16);
        m_refresh = brainIconButton(QStringLiteral("refresh"), 20, tokens::kSecondaryGrey, 32,
            QStringLiteral("brainLeadPlanRefresh"), QStringLiteral("Refresh"), this);
        QPointer<BrainController> held(c);
        connect(m_refresh, &QPushButton::clicked, this, [held] {
            if (held)
                QCoro::connect(held->fetchLeadPlanLeads(), held.data(), [] {});
        });
        col->addWidget(brainSectionHeader(QStringLiteral("route"), tokens::kSuccessGreen, QStringLiteral("Lead Plans"),
            QStringLiteral("AI-generated engagement roadmaps for connected and active leads. Each plan outlines steps "
                           "from rapport to close."),
            m_refresh, this));
        m_list = new QVBoxLayout;
        m_list->setSpacing(16);
        col->addLayout(m_list);
        const core::ListState<LinkedinLeadModel>& plans = c->leadPlans.state;
        plans.isLoading.subscribe(m_lifetime, [this](bool loading) {
            m_refresh->setEnabled(!loading);
            rebuild();
        });
        plans.rows.changes(m_lifetime, [this](const auto&) { rebuild(); });
        plans.error.changes(m_lifetime, [this](const auto&) { rebuild(); });
        c->isRegeneratingPlan.changes(m_lifetime, [this](const auto&) { rebuild(); });
    }

private:
    void rebuild()
    {
        brainClearLayout(m_list);
        const core::ListState<LinkedinLeadModel>& plans = m_c->leadPlans.state;
        const auto& leads = plans.rows.peek();
        if (leads.isEmpty() && plans.isLoading.peek()) {
            auto* wait = dt::label(QStringLiteral("Loading\u2026"), 13, 400, tokens::kSecondaryGrey, this);
            wait->setAlignment(Qt::AlignCenter);
            wait->setContentsMargins(0, 48, 0, 48);
            m_list->addWidget(wait);
            return;
        }
        if (const QString& error = plans.error.peek(); !error.isEmpty()) {
            // A failed load says why with its Refresh, never "No lead plans found".
            QPointer<BrainController> held(m_c);
            const DtLoadFailure failure = DtLoadFailure::make(
                this, leads.isEmpty() ? DtLoadFailure::Kind::Page : DtLoadFailure::Kind::Band, [held] {
                    if (held)
                        QCoro::connect(held->fetchLeadPlanLeads(), held.data(), [] {});
                });
            failure.setText(error);
            m_list->addWidget(failure.box);
            if (leads.isEmpty())
                return;
        }
        if (leads.isEmpty()) {
            m_list->addWidget(brainInfoBox(QStringLiteral("No lead plans found"),
                QStringLiteral(
                    "No lead plans found. Lead plans are generated for connected, replied, or active leads."),
                this));
            return;
        }
        for (const LinkedinLeadModel& lead : leads)
            m_list->addWidget(card(lead));
    }

    QWidget* card(const LinkedinLeadModel& lead)
    {
        auto* content = new QWidget;
        auto* col = box::column(content, QMargins(0, 0, 0, 0), 0);
        auto* top = new QHBoxLayout;
        top->setSpacing(12);
        const QString name = lead.fullName.value_or(QString());
        DtCardLook look;
        look.fill = tokens::color(tokens::kSelectedRow);
        look.radius = 22;
        auto* avatar = new DtPaintedCard(look, content);
        avatar->setFixedSize(44, 44);
        auto* al = new QVBoxLayout(avatar);
        auto* letter = dt::label(
            name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), 17, 700, tokens::kBrandBlue, avatar);
        letter->setAlignment(Qt::AlignCenter);
        al->addWidget(letter);
        top->addWidget(avatar, 0, Qt::AlignTop);
        auto* details = new QVBoxLayout;
        details->setSpacing(3);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(dt::label(name.isEmpty() && !lead.fullName ? QStringLiteral("Unknown") : name, 15, 700,
            tokens::kTextOnSurface, content));
        if (lead.sdrStatus && !lead.sdrStatus->isEmpty())
            nameRow->addWidget(brain_plans::statusChip(*lead.sdrStatus, content));
        nameRow->addStretch(1);
        details->addLayout(nameRow);
        if (lead.title && !lead.title->isEmpty()) {
            auto* t = dt::label(*lead.title, 13, 400, tokens::kTextBody, content);
            t->setWordWrap(true);
            details->addWidget(t);
        }
        if (lead.company && !lead.company->isEmpty())
            details->addWidget(dt::label(*lead.company, 13, 400, tokens::kSecondaryGrey, content));
        if (lead.crmRecordId) {
            auto* link = styledButton(QStringLiteral("#%1 \u00B7 View contact").arg(*lead.crmRecordId),
                QStringLiteral("brainViewContact"),
                QStringLiteral("QPushButton{color:%1;border:none;text-align:left;padding:0;}")
                    .arg(tokens::css(tokens::kBrandBlue)),
                content);
            link->setFlat(true);
            const qint64 id = *lead.crmRecordId;
            connect(
                link, &QPushButton::clicked, link, [id] { contact_links::openContactProfile(id, false, QString()); });
            details->addWidget(link, 0, Qt::AlignLeft);
        }
        top->addLayout(details, 1);
        auto* regen = new QPushButton(
            m_c->isRegeneratingPlan.peek() ? QStringLiteral("\u2026") : QStringLiteral("\u21BB Regenerate"), content);
        regen->setObjectName(QStringLiteral("brainRegenerate"));
        regen->setEnabled(!m_c->isRegeneratingPlan.peek());
        regen->setCursor(Qt::PointingHandCursor);
        regen->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:8px;"
                                            "padding:6px 12px;font-size:13px;}")
                                 .arg(tokens::css(tokens::kBorderGrey)));
        QPointer<BrainController> held(m_c);
        connect(regen, &QPushButton::clicked, regen, [held, lead] {
            if (!held || held->isRegeneratingPlan.peek())
                return;
            held->selectedLeadPlan = lead;
            QCoro::connect(held->regenerateLeadPlan(), held.data(), [] {});
        });
        top->addWidget(regen, 0, Qt::AlignTop);
        col->addLayout(top);
        if (!lead.leadPlan.isEmpty()) {
            col->addSpacing(18);
            col->addWidget(dt::horizontalDivider(content));
            col->addSpacing(14);
            const int current = int(std::clamp<qint64>(lead.messagePhase, 0, 4));
            for (int i = 0; i < lead.leadPlan.size(); ++i) {
                if (i > 0)
                    col->addSpacing(12);
                col->addWidget(brain_plans::stepRow(i, lead.leadPlan[i], i == current, content));
            }
        }
        auto* c = brainCard(content, 20, this);
        c->setObjectName(QStringLiteral("brainLeadPlanCard"));
        return c;
    }

    BrainController* m_c;
    QPushButton* m_refresh = nullptr;
    QVBoxLayout* m_list = nullptr;
    core::Lifetime m_lifetime { this };
};

QWidget* createBrainLeadPlanTabDesktop(BrainController* c, QWidget* parent)
{
    return new BrainLeadPlanTab(c, parent);
}
