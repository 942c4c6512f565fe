/*
 * Shows leads' engagement plans at phone width: summary cards in a scrolling tab, and a detail
 * screen for one lead. The tab draws its cards from the controller's lead plan list state,
 * building them anew when the rows, the loading flag or the error change. A card's button puts the
 * whole lead into the route argument; the detail screen hands it to the controller's
 * selectedLeadPlan and draws from there. The detail screen rebuilds its body when that selection
 * or the regenerating flag changes. Both views place a lead by its message phase, clamped to 0 to
 * 4, so the static helpers of LeadPlanCard serve the detail screen too.
 */
#include "pages/brain/compact/lead_plan_detail_screen.h"
#include "common_widgets/styled_button/styled_button.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "common_widgets/progress/fraction_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "controller/brain/brain_controller.h"
#include "core/navigator.h"
#include "pages/brain/compact/brain_compact_views.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace lead_plan_compact {

// One entry of the card's stage table. The table is indexed by a phase that its users clamp to 0
// to 4, so it has to keep five entries in phase order; a shorter table would be read past its end.
struct StageLook {
    // Read back with fromUtf8, so a name outside ASCII has to be stored as UTF-8.
    const char* name;
    tokens::Colour text;
    tokens::Colour pill;
};

// The card's stages by phase index.
constexpr StageLook kCardStages[] = {
    { "Rapport", tokens::kSampleOptionBlue, tokens::kSelectedRow },
    { "Discovery", tokens::kBrainRepliedOrange, tokens::kBrainRepliedFill },
    { "Pitch", tokens::kAccentViolet, tokens::kVioletTint },
    { "Follow-up", tokens::kDangerRed, tokens::kChipRedFill },
    { "Close", tokens::kEmerald, tokens::kBrainChatGreenFill },
};

// A missing name and an empty one both give "Unknown", so the name line is never blank.
QString nameOf(const LinkedinLeadModel& lead)
{
    const QString name = lead.fullName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

// Works from the raw name instead of nameOf(), so a lead without a name is passed on as "?" and
// not as the word "Unknown". A missing picture address becomes an empty string.
QWidget* avatar(const LinkedinLeadModel& lead, int radius, QWidget* parent)
{
    CircularCommonWidget::Options o;
    const QString name = lead.fullName.value_or(QString());
    o.name = name.isEmpty() ? QStringLiteral("?") : name;
    o.radius = radius;
    o.profilePictureUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    o.tintColor = tokens::color(tokens::kBrandBlue);
    auto* a = new CircularCommonWidget(o, parent);
    a->setObjectName(QStringLiteral("leadPlanAvatar"));
    return a;
}

// One line, cut with "…" at the width it is given.
class ElidedLabel : public QLabel {
public:
    // Keeps the full text in m_full, because the label's own text is replaced by the cut one on
    // resize.
    ElidedLabel(const QString& text, QWidget* parent)
        : QLabel(parent)
        , m_full(text)
    {
        // Names and titles come from lead data, so they are shown literally; automatic format
        // detection could read a tag-like name as rich text.
        setTextFormat(Qt::PlainText);
        // The Ignored policy stops the text's own width from counting in the layout. Otherwise a
        // long name would widen the row instead of being cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(40);
        setText(text);
    }
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLabel::resizeEvent(e);
        // Cuts from m_full and not from the shown text, so a label that grows wider gets its lost
        // letters back. The text is set only when it differs, which spares a needless layout
        // update on each resize.
        const QString shown = shown_text::elided(fontMetrics(), m_full, Qt::ElideRight, width());
        if (shown != text())
            setText(shown);
    }

private:
    QString m_full;
};

// The style is applied after construction; the cut itself is made later, in resizeEvent, with the
// font metrics the label has by then.
QLabel* elided(const QString& text, double size, int weight, tokens::Colour ink, QWidget* parent)
{
    auto* l = new ElidedLabel(text, parent);
    dt::setLabelStyle(l, size, weight, tokens::color(ink));
    return l;
}

// A rounded tag whose Fixed policy in both directions holds it to its content size, so a row with
// spare room does not stretch it. With dot set, a small filled circle in the same ink precedes the
// text.
QWidget* pill(const QString& text, tokens::Colour ink, tokens::Colour fill, bool dot, QWidget* parent)
{
    auto [p, l]
        = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(fill), .radius = 10 }, parent, { 8, 2, 8, 2 }, 4);
    if (dot)
        l->addWidget(dt::label(QStringLiteral("\u25CF"), 8, 400, ink, p));
    auto* label = dt::label(text, 11, 600, ink, p);
    label->setObjectName(QStringLiteral("pillText"));
    l->addWidget(label);
    p->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return p;
}

QWidget* activePill(QWidget* parent)
{
    // The object name belongs to the outer box; the text label inside keeps the name "pillText"
    // given by pill().
    auto* p = pill(QStringLiteral("Active"), tokens::kBrainChatGreen, tokens::kBrainChatGreenFill, true, parent);
    p->setObjectName(QStringLiteral("leadPlanActive"));
    return p;
}

// Adds the spacing between letters but does not change their case, so callers pass text already in
// capitals.
QLabel* capitals(const QString& text, QWidget* parent)
{
    auto* l = dt::label(text, 11, 700, tokens::kSecondaryGrey, parent);
    QFont f = l->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    l->setFont(f);
    return l;
}

// A thin rounded bar filled to a fraction.

// A numbered circle: filled blue or white with a grey ring.
QWidget* stepCircle(int number, bool filled, QWidget* parent)
{
    // A radius of 14 on a 28 px square gives a full circle. The filled form has a border in its
    // own fill colour, so only the unfilled one shows a ring, drawn 2 px wide.
    auto [c, l] = dtCardBox(DtCardLook { .fill = tokens::color(filled ? tokens::kBrandBlue : tokens::kWhite),
                                .border = tokens::color(filled ? tokens::kBrandBlue : tokens::kBorderGrey),
                                .radius = 14,
                                .borderWidth = filled ? 1 : 2 },
        parent, { 0, 0, 0, 0 });
    c->setFixedSize(28, 28);
    auto* n = dt::label(QString::number(number), 12, 700, filled ? tokens::kWhite : tokens::kSecondaryGrey, c);
    n->setAlignment(Qt::AlignCenter);
    l->addWidget(n);
    return c;
}

// A line beside a journey node: none, blue or grey.
QWidget* journeyLine(std::optional<bool> blue, QWidget* parent)
{
    // With no value the frame stays unpainted but still expands. The first and last journey nodes
    // need this empty half, or their circles would sit off centre over their labels.
    auto* w = new QFrame(parent);
    w->setFixedHeight(2);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (blue) {
        dtFillBackground(w, tokens::color(*blue ? tokens::kBrandBlue : tokens::kBorderGrey));
    }
    return w;
}

// Returns the card and hands its column back through the last argument, which must not be null,
// since it is written without a check.
QWidget* whiteCard(const QString& name, QWidget* parent, QVBoxLayout** column)
{
    auto [card, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, parent, { 14, 14, 14, 14 }, 10);
    card->setObjectName(name);
    *column = col;
    return card;
}

} // namespace lead_plan_compact

namespace lpc = lead_plan_compact;

int LeadPlanCard::phaseIndex(const LinkedinLeadModel& lead)
{
    // Clamps as a 64-bit number before narrowing to int, so a huge phase cannot wrap round. A
    // phase of -1 gives 0 and a phase of 9 gives 4, which keeps the result a valid index into
    // kCardStages.
    return int(std::clamp<qint64>(lead.messagePhase, 0, 4));
}

QString LeadPlanCard::stageName(int phase)
{
    // Clamps again because the argument is a plain int from any caller and need not come from
    // phaseIndex().
    return QString::fromUtf8(lpc::kCardStages[std::clamp(phase, 0, 4)].name);
}

int LeadPlanCard::progressCount(const LinkedinLeadModel& lead)
{
    const qint64 n = lead.leadPlan.size();
    // Turns the zero-based phase into a count of steps reached, capped by the plan's length. With
    // five steps, phase 2 gives 3, phase 7 gives 5 and phase -3 gives 0.
    return int(std::clamp<qint64>(lead.messagePhase + 1, 0, std::max<qint64>(n, 1)));
}

double LeadPlanCard::progressFraction(const LinkedinLeadModel& lead)
{
    // The empty plan is answered first to avoid dividing by zero. For phase 2 of five steps the
    // result is 3 / 5 = 0.6; the cast keeps the division from being done in integers.
    return lead.leadPlan.isEmpty() ? 0.0 : double(progressCount(lead)) / lead.leadPlan.size();
}

// Joins title and company with a middle dot and leaves out whichever is missing or empty, so no
// separator is left dangling. With neither the result is empty, and callers then add no subtitle
// line.
QString LeadPlanCard::subtitle(const LinkedinLeadModel& lead)
{
    QStringList parts;
    for (const auto& part : { lead.title, lead.company })
        if (part && !part->isEmpty())
            parts << *part;
    return parts.join(QStringLiteral(" \u00B7 "));
}

// Draws the lead as it is at construction and follows no later change; the list that holds the
// card replaces it when its rows change.
LeadPlanCard::LeadPlanCard(const LinkedinLeadModel& lead, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("leadPlanCard_%1").arg(lead.id));
    auto* col = box::column(this, QMargins(12, 12, 12, 12), 10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(lpc::avatar(lead, 20, this));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = lpc::elided(lpc::nameOf(lead), 14, 700, tokens::kTextOnSurface, this);
    name->setObjectName(QStringLiteral("leadPlanName"));
    names->addWidget(name);
    const QString sub = subtitle(lead);
    if (!sub.isEmpty()) {
        auto* s = lpc::elided(sub, 12, 400, tokens::kSecondaryGrey, this);
        s->setObjectName(QStringLiteral("leadPlanSubtitle"));
        names->addWidget(s);
    }
    // The names take the spare width, so the avatar and the pill keep their size and a long name
    // is cut.
    top->addLayout(names, 1);
    top->addWidget(lpc::activePill(this), 0, Qt::AlignTop);
    col->addLayout(top);

    const lpc::StageLook& stage = lpc::kCardStages[phaseIndex(lead)];
    auto* stageRow = new QHBoxLayout;
    stageRow->setSpacing(8);
    auto* stagePill = lpc::pill(QString::fromUtf8(stage.name), stage.text, stage.pill, false, this);
    stagePill->setObjectName(QStringLiteral("leadPlanStage"));
    stageRow->addWidget(stagePill);
    stageRow->addWidget(dt::label(QStringLiteral("Current"), 12, 400, tokens::kSecondaryGrey, this));
    stageRow->addStretch(1);
    col->addLayout(stageRow);

    auto* progress = new QHBoxLayout;
    progress->setSpacing(8);
    auto* bar = new FractionBar(std::clamp(progressFraction(lead), 0.0, 1.0), 6, tokens::kBorderGrey, this);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progress->addWidget(bar, 1);
    auto* count = dt::label(
        QStringLiteral("%1/%2").arg(progressCount(lead)).arg(lead.leadPlan.size()), 12, 600, tokens::kTextBody, this);
    count->setObjectName(QStringLiteral("leadPlanProgress"));
    progress->addWidget(count);
    auto* view = styledButton(QStringLiteral("View Plan >"), QStringLiteral("leadPlanView"),
        QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;font-size:13px;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    view->setFlat(true);
    // The lead is captured by value because the caller's reference may be gone by the time of the
    // click. It travels whole in the route argument, and LeadPlanDetailScreen checks for exactly
    // this type before it uses it.
    connect(view, &QPushButton::clicked, this,
        [lead] { core::Navigator::instance().to(QStringLiteral("/lead-plan-detail"), QVariant::fromValue(lead)); });
    progress->addWidget(view);
    col->addLayout(progress);
}

namespace brain_compact {

// The header and the cards of the tab.
class ActivePlansCard : public QWidget {
public:
    // Builds the header once and leaves m_list empty for rebuild(). The header's widgets stay for
    // the card's life; only their text and visibility change.
    ActivePlansCard(BrainController* c, QWidget* parent)
        : QWidget(parent)
        , m_c(c)
    {
        setObjectName(QStringLiteral("brainActivePlansCard"));
        auto* col = box::column(this, QMargins(0, 0, 0, 0), 10);
        auto* head = new QHBoxLayout;
        head->addWidget(lpc::capitals(QStringLiteral("ACTIVE PLANS"), this), 1);
        m_count = dt::label(QString(), 12, 600, tokens::kSecondaryGrey, this);
        m_count->setObjectName(QStringLiteral("brainLeadPlanCount"));
        head->addWidget(m_count);
        m_spin = new CircularProgress(16, tokens::color(tokens::kBrandBlue), this);
        head->addWidget(m_spin);
        m_refresh = brainIconButton(QStringLiteral("refresh"), 20, tokens::kSecondaryGrey, 28,
            QStringLiteral("brainLeadPlanRefresh"), QStringLiteral("Refresh"), this);
        head->addWidget(m_refresh);
        col->addLayout(head);
        m_list = new QVBoxLayout;
        m_list->setSpacing(10);
        col->addLayout(m_list);
        // The guarded pointer lets a click after the controller has gone do nothing. The
        // controller is also the context for the fetch's completion, whose callback is empty
        // because the result arrives through the list state.
        QPointer<BrainController> held(c);
        connect(m_refresh, &QPushButton::clicked, this, [held] {
            if (held)
                QCoro::connect(held->fetchLeadPlanLeads(), held.data(), [] {});
        });
        // Rows, loading flag and error can change separately, so each one triggers a rebuild. The
        // direct call at the end fills the card from the state as it stands now, and needs
        // m_count, m_spin, m_refresh and m_list to be set by then.
        const core::ListState<LinkedinLeadModel>& plans = c->leadPlans.state;
        plans.rows.changes(m_lifetime, [this](const auto&) { rebuild(); });
        plans.isLoading.changes(m_lifetime, [this](const auto&) { rebuild(); });
        plans.error.changes(m_lifetime, [this](const auto&) { rebuild(); });
        rebuild();
    }

private:
    // Picks the content in a fixed order: a first load shows only a spinner, then an error shows
    // its line, then an empty list shows the hint, and otherwise the cards follow. The error has
    // to be tested before the empty list, or a failed first load would read as having no plans.
    void rebuild()
    {
        const core::ListState<LinkedinLeadModel>& plans = m_c->leadPlans.state;
        const auto& leads = plans.rows.peek();
        const bool loading = plans.isLoading.peek();
        m_count->setText(leads.isEmpty() ? QString() : QStringLiteral("%1 Leads").arg(leads.size()));
        // The small spinner and the refresh button take turns in the header, so the button cannot
        // start a second fetch while one is running.
        m_spin->setVisible(loading);
        m_refresh->setVisible(!loading);
        brainClearLayout(m_list);
        // Only a load with nothing to show replaces the list by a spinner. When rows are already
        // there, they stay visible during the reload.
        if (loading && leads.isEmpty()) {
            auto* spin = new CircularProgress(28, tokens::color(tokens::kBrandBlue), this);
            spin->setObjectName(QStringLiteral("brainLeadPlanLoading"));
            m_list->addWidget(spin, 0, Qt::AlignHCenter);
            return;
        }
        // With rows from an earlier load the failure line goes above them and the cards still
        // follow; without rows it stands alone.
        if (const QString& error = plans.error.peek(); !error.isEmpty()) {
            // A failed load is said with its retry, never as "No lead plans found".
            QPointer<BrainController> held(m_c);
            const compact_list::FailureLine line = compact_list::FailureLine::make(this, [held] {
                if (held)
                    QCoro::connect(held->fetchLeadPlanLeads(), held.data(), [] {});
            });
            line.show(error, false);
            m_list->addWidget(line.box);
            if (leads.isEmpty())
                return;
        }
        if (leads.isEmpty()) {
            auto [box, bl] = dtCardBox<QHBoxLayout>(DtCardLook { .fill = tokens::color(tokens::kSelectedRow),
                                                        .border = tokens::color(tokens::kSelectionBandBorder),
                                                        .radius = 8 },
                this, { 12, 10, 12, 10 });
            box->setObjectName(QStringLiteral("brainNoLeadPlans"));
            bl->addWidget(
                new MaterialIcon(QStringLiteral("info"), 18, tokens::color(tokens::kBrandBlue), box), 0, Qt::AlignTop);
            auto* text = dt::label(
                QStringLiteral(
                    "No lead plans found. Lead plans are generated for connected, replied, or active leads."),
                13, 400, tokens::kTextBody, box);
            text->setWordWrap(true);
            bl->addWidget(text, 1);
            m_list->addWidget(box);
            return;
        }
        for (const LinkedinLeadModel& lead : leads) {
            auto* card = new LeadPlanCard(lead, this);
            m_list->addWidget(card);
        }
    }

    BrainController* m_c;
    QLabel* m_count = nullptr;
    QWidget* m_spin = nullptr;
    QPushButton* m_refresh = nullptr;
    QVBoxLayout* m_list = nullptr;
    core::Lifetime m_lifetime { this };
};

// Builds the scrolling page, with the agent picker above the plans card, and wraps the scroll area
// in pull-to-refresh and load-more handling. Both callbacks hold the controller through a guarded
// pointer.
QWidget* leadPlanTab(BrainController* c, QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("brainLeadPlanScreen"));
    auto* outer = box::column(page, QMargins(0, 0, 0, 0));
    QVBoxLayout* col = nullptr;
    QScrollArea* scroll = scrollColumn(page, &col);
    scroll->setObjectName(QStringLiteral("brainLeadPlanList"));
    // The column's host widget, which has to be the parent of what is put in the column so that it
    // scrolls along.
    QWidget* body = col->parentWidget();
    col->addWidget(agentPicker(c, body));
    QWidget* card = sectionCard(body);
    // The cast is unchecked and relies on sectionCard() giving its card a vertical box layout.
    static_cast<QVBoxLayout*>(card->layout())->addWidget(new ActivePlansCard(c, card));
    col->addWidget(card);
    col->addStretch(1);
    QPointer<BrainController> held(c);
    auto* footer = new AppListFooter;
    footer->setFixedHeight(60);
    auto* refresh = new AppSmartRefresh(
        scroll, &c->leadPlanRefreshController, c->leadPlans.state.hasMore.peek(),
        [held] {
            if (held)
                QCoro::connect(held->onLeadPlanRefresh(), held.data(), [] {});
        },
        [held] {
            if (held)
                QCoro::connect(held->onLeadPlanLoadMore(), held.data(), [] {});
        },
        footer, page);
    refresh->setEndRoom(AppSmartRefresh::kFloatingButtonRoom);
    outer->addWidget(refresh);
    auto* life = new core::Lifetime(page);
    // The constructor above got only the value of hasMore at that moment. This keeps loading by
    // pull-up in step as further pages arrive or run out.
    c->leadPlans.state.hasMore.changes(*life, [refresh](bool more) { refresh->setEnablePullUp(more); });
    return page;
}

} // namespace brain_compact

QString LeadPlanDetailScreen::stageName(int index)
{
    static const char* const names[] = { "Rapport", "Discovery", "Pitch", "Close", "Follow-Up" };
    // Plans can have more steps than there are names, so an index outside the table falls back to
    // a number: index 5 gives "Step 6".
    return index >= 0 && index < 5 ? QString::fromUtf8(names[index]) : QStringLiteral("Step %1").arg(index + 1);
}

int LeadPlanDetailScreen::stepTotal(const LinkedinLeadModel& lead)
{
    // Without a plan the total is 5, so the journey still shows the five named stages. The result
    // is at least 1, which currentStep() needs for valid clamp bounds.
    return lead.leadPlan.isEmpty() ? 5 : int(lead.leadPlan.size());
}

int LeadPlanDetailScreen::currentStep(const LinkedinLeadModel& lead)
{
    // One-based, for display. Phase 2 in a plan of five gives 3; phase 4 in a plan of three would
    // give 5 and is held at 3, so the count never exceeds the total.
    return std::clamp(LeadPlanCard::phaseIndex(lead) + 1, 1, stepTotal(lead));
}

LeadPlanDetailScreen::LeadPlanDetailScreen(BrainController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("leadPlanDetailScreen"));
    const QVariant arg = core::Navigator::instance().arguments();
    // Any other argument type, or none, leaves the controller's present selection in place, and
    // the screen shows that.
    if (arg.metaType() == QMetaType::fromType<LinkedinLeadModel>()) {
        const auto lead = arg.value<LinkedinLeadModel>();
        const auto& shown = m_c->selectedLeadPlan.peek();
        // Replaces the selection only when it is empty or another lead. For the same lead the
        // controller's copy is kept, so the snapshot carried by the card does not overwrite it.
        // This happens before the subscriptions below, when m_body does not exist yet and a
        // rebuild would fail.
        if (!shown || shown->id != lead.id)
            m_c->selectedLeadPlan = lead;
    }
    dtFillBackground(this, tokens::color(tokens::kShellBackground));
    auto* col = box::column(this, QMargins(0, 0, 0, 0), 0);
    auto* under = dt::label(
        QStringLiteral("AI-generated engagement roadmap for this lead."), 11, 400, tokens::kSecondaryGrey, nullptr);
    under->setContentsMargins(56, 0, 16, 8);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Lead Plan");
    bar.showBackButton = true;
    bar.elevation = 0;
    bar.bottom = under;
    col->addWidget(new CustomAppBar(bar, this));
    col->addWidget(dt::horizontalDivider(this));
    auto* scroll = clearScroll(this, QStringLiteral("leadPlanDetailScroll"));
    m_body = new QWidget(scroll);
    // The layout is installed before setWidget(), as QScrollArea requires for the content to be
    // sized and shown properly. rebuild() later fetches this same layout.
    box::column(m_body, QMargins(16, 14, 16, 14), 14);
    scroll->setWidget(m_body);
    // Has to follow setWidget(), which turns automatic background filling on; set earlier it would
    // be undone, and the body would cover the shell colour.
    m_body->setAutoFillBackground(false);
    col->addWidget(scroll, 1);
    useThinScrollBars(this);
    m_c->selectedLeadPlan.changes(m_lifetime, [this](const auto&) { rebuild(); });
    m_c->isRegeneratingPlan.changes(m_lifetime, [this](const auto&) { rebuild(); });
    rebuild();
}

// Throws the body away and builds it again from the controller's selection and busy flag. The app
// bar and the scroll area lie outside the body and are kept. With no selection the body stays
// empty.
void LeadPlanDetailScreen::rebuild()
{
    auto* bl = static_cast<QVBoxLayout*>(m_body->layout());
    brainClearLayout(bl);
    const auto& selected = m_c->selectedLeadPlan.peek();
    if (!selected)
        return;
    const LinkedinLeadModel lead = *selected;
    // p is the zero-based phase that marks nodes and steps, t the number of steps, and k the
    // one-based step shown as text. For phase 2 in a plan of five they are 2, 5 and 3.
    const int p = LeadPlanCard::phaseIndex(lead);
    const int t = stepTotal(lead);
    const int k = currentStep(lead);

    // The profile: who, and the current stage with "Regenerate".
    QVBoxLayout* pc = nullptr;
    QWidget* profile = lpc::whiteCard(QStringLiteral("leadPlanProfileCard"), m_body, &pc);
    auto* who = new QHBoxLayout;
    who->setSpacing(12);
    who->addWidget(lpc::avatar(lead, 28, profile), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* name = lpc::elided(lpc::nameOf(lead), 16, 700, tokens::kTextOnSurface, profile);
    name->setObjectName(QStringLiteral("leadPlanName"));
    texts->addWidget(name);
    const QString sub = LeadPlanCard::subtitle(lead);
    if (!sub.isEmpty()) {
        auto* s = dt::label(sub, 12, 400, tokens::kSecondaryGrey, profile);
        s->setTextFormat(Qt::PlainText);
        s->setWordWrap(true);
        // Room for two wrapped lines and 2 px more; a longer subtitle is clipped there.
        s->setMaximumHeight(s->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(s);
    }
    auto* status = new QHBoxLayout;
    status->addWidget(lpc::activePill(profile));
    status->addStretch(1);
    // A lead without a CRM record has no contact to open, so the button is left out instead of
    // disabled.
    if (lead.crmRecordId) {
        auto* contact = styledButton(QStringLiteral("View Contact \u203A"), QStringLiteral("leadPlanViewContact"),
            QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;font-size:12px;}")
                .arg(tokens::css(tokens::kBrandBlue)),
            profile);
        contact->setFlat(true);
        // Copied out because the local lead is gone when the button is clicked.
        const qint64 id = *lead.crmRecordId;
        connect(contact, &QPushButton::clicked, contact, [id] {
            core::Navigator::instance().to(
                QStringLiteral("/contact-profile"), QVariantMap { { QStringLiteral("id"), id } });
        });
        status->addWidget(contact);
    }
    texts->addLayout(status);
    who->addLayout(texts, 1);
    pc->addLayout(who);
    pc->addWidget(dt::horizontalDivider(profile));
    auto* stageRow = new QHBoxLayout;
    auto* stageTexts = new QVBoxLayout;
    stageTexts->setSpacing(2);
    stageTexts->addWidget(lpc::capitals(QStringLiteral("CURRENT STAGE"), profile));
    auto* stage = dt::label(stageName(p), 15, 700, tokens::kTextOnSurface, profile);
    stage->setObjectName(QStringLiteral("leadPlanCurrentStage"));
    stageTexts->addWidget(stage);
    stageRow->addLayout(stageTexts, 1);
    auto* regen = new QPushButton(profile);
    regen->setObjectName(QStringLiteral("leadPlanRegenerate"));
    regen->setCursor(Qt::PointingHandCursor);
    regen->setMinimumHeight(34);
    const bool busy = m_c->isRegeneratingPlan.peek();
    regen->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:8px;"
                                        "padding:0 12px;color:%3;font-weight:600;font-size:13px;}")
                             .arg(tokens::css(tokens::kBrainStatusGreyFill), tokens::css(tokens::kBorderGrey),
                                 tokens::css(tokens::kTextOnSurface)));
    // While a plan is being made the button holds a spinner in place of its text. The minimum
    // width makes up for the missing text, which would otherwise give the button its width.
    if (busy) {
        auto* rl = box::row(regen, QMargins(0, 0, 0, 0));
        rl->addWidget(new CircularProgress(16, tokens::color(tokens::kBrandBlue), regen), 0, Qt::AlignCenter);
        regen->setMinimumWidth(110);
    } else {
        regen->setText(QStringLiteral("\u21BB  Regenerate"));
    }
    QPointer<BrainController> held(m_c);
    connect(regen, &QPushButton::clicked, regen, [held] {
        // The button stays enabled while busy, so the flag is checked at the click to keep a
        // second regeneration from starting.
        if (held && !held->isRegeneratingPlan.peek())
            QCoro::connect(held->regenerateLeadPlan(), held.data(), [] {});
    });
    stageRow->addWidget(regen, 0, Qt::AlignVCenter);
    pc->addLayout(stageRow);
    bl->addWidget(profile);

    // The journey: up to five nodes, done, current or ahead.
    QVBoxLayout* jc = nullptr;
    QWidget* journey = lpc::whiteCard(QStringLiteral("leadPlanJourney"), m_body, &jc);
    auto* jhead = new QHBoxLayout;
    jhead->addWidget(dt::label(QStringLiteral("Journey Progress"), 14, 700, tokens::kTextOnSurface, journey), 1);
    auto* steps = dt::label(QStringLiteral("%1/%2 step").arg(k).arg(t), 12, 600, tokens::kSecondaryGrey, journey);
    steps->setObjectName(QStringLiteral("leadPlanJourneyCount"));
    jhead->addWidget(steps);
    jc->addLayout(jhead);
    // At most five nodes are drawn, whatever the plan's length: with eight steps the row ends at
    // node five, while the count beside the heading still runs to 8.
    const int m = std::clamp(t, 1, 5);
    auto* nodes = new QHBoxLayout;
    nodes->setSpacing(0);
    for (int i = 0; i < m; ++i) {
        auto* node = new QWidget(journey);
        node->setObjectName(i < p ? QStringLiteral("journeyDone")
                : i == p          ? QStringLiteral("journeyCurrent")
                                  : QStringLiteral("journeyAhead"));
        auto* nl = box::column(node, QMargins(0, 0, 0, 0), 4);
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        // Each connection is two halves, the right one of node i and the left one of node i + 1.
        // They match because i < p is the same test as i + 1 <= p. For p = 2 the circles 1 to 3
        // are blue, the line is blue up to circle 3 and grey from there on. The outer ends have no
        // line.
        line->addWidget(lpc::journeyLine(i == 0 ? std::nullopt : std::optional(i <= p), node), 1);
        line->addWidget(lpc::stepCircle(i + 1, i <= p, node));
        line->addWidget(lpc::journeyLine(i == m - 1 ? std::nullopt : std::optional(i < p), node), 1);
        nl->addLayout(line);
        auto* label = dt::label(
            stageName(i), 10, i == p ? 700 : 400, i == p ? tokens::kBrandBlue : tokens::kSecondaryGrey, node);
        label->setAlignment(Qt::AlignCenter);
        nl->addWidget(label);
        nodes->addWidget(node, 1);
    }
    jc->addLayout(nodes);
    bl->addWidget(journey);

    // The roadmap: every step in order, the current one marked.
    if (!lead.leadPlan.isEmpty()) {
        auto* roadmap = new QWidget(m_body);
        roadmap->setObjectName(QStringLiteral("leadPlanRoadmap"));
        // Spacing is 0 so that the rails of neighbouring rows touch; the gaps between cards come
        // from the margin under each card instead.
        auto* rc = box::column(roadmap, QMargins(0, 0, 0, 0), 0);
        rc->addWidget(lpc::capitals(QStringLiteral("ENGAGEMENT ROADMAP"), roadmap));
        rc->addSpacing(10);
        for (int i = 0; i < lead.leadPlan.size(); ++i) {
            // Only the step equal to the phase is marked here. Earlier steps look like later ones,
            // unlike in the journey, where finished nodes are filled too.
            const bool current = i == p;
            const bool last = i == lead.leadPlan.size() - 1;
            auto* row = new QHBoxLayout;
            row->setSpacing(10);
            // the 28 px circle fills the 28 px rail, uncut
            auto* rail = box::column(nullptr, QMargins(0, 0, 0, 0), 0);
            rail->addWidget(lpc::stepCircle(i + 1, current, roadmap), 0, Qt::AlignHCenter);
            if (!last) {
                // Takes the height left below the circle, so the line grows with the step's text
                // and leads to the next circle. The last step gets a plain stretch, which keeps
                // its circle at the top.
                auto* down = new QFrame(roadmap);
                down->setFixedWidth(2);
                dtFillBackground(down, tokens::color(tokens::kBorderGrey));
                rail->addWidget(down, 1, Qt::AlignHCenter);
            } else {
                rail->addStretch(1);
            }
            auto* railBox = new QWidget(roadmap);
            railBox->setFixedWidth(28);
            railBox->setLayout(rail);
            row->addWidget(railBox);
            auto [card, cl]
                = dtCardBox(DtCardLook { .border = tokens::color(current ? tokens::kBrandBlue : tokens::kBorderGrey),
                                .radius = 10,
                                .borderWidth = current ? 2 : 1 },
                    roadmap, { 12, 10, 12, 10 }, 6);
            card->setObjectName(current ? QStringLiteral("roadmapStepCurrent") : QStringLiteral("roadmapStep"));
            auto* head = new QHBoxLayout;
            auto* stepName = dt::label(stageName(i), 13, 700, tokens::kTextOnSurface, card);
            stepName->setObjectName(QStringLiteral("roadmapStepName"));
            head->addWidget(stepName, 1);
            if (current)
                head->addWidget(
                    lpc::pill(QStringLiteral("\u2022 Current"), tokens::kBrandBlue, tokens::kSelectedRow, false, card));
            cl->addLayout(head);
            auto* text = dt::label(QString(), 13, 400, tokens::kTextBody, card);
            text->setTextFormat(Qt::RichText);
            text->setWordWrap(true);
            // Rich text is used for the line height, so the step's text is escaped to be shown
            // literally. Escaping has to come before newlines are turned into break tags, or those
            // tags would be escaped and appear as text.
            text->setText(
                QStringLiteral("<div style=\"line-height:150%\">%1</div>")
                    .arg(lead.leadPlan[i].toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
            cl->addWidget(text);
            // The 10 px gap lies inside the row, beside the rail, so the connecting line runs
            // through it unbroken. The last card needs no gap.
            auto* cardBox = box::column(nullptr, QMargins(0, 0, 0, last ? 0 : 10));
            cardBox->addWidget(card);
            row->addLayout(cardBox, 1);
            rc->addLayout(row);
        }
        bl->addWidget(roadmap);
    }
    // Takes up spare height, so a short plan stays at the top instead of its cards being spread
    // over the screen.
    bl->addStretch(1);
}
