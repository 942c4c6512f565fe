/*
 * Lays out the phone-width Brain page: an app bar, a tab strip, a stack of six pages and a round
 * save button that floats over the bottom right corner. The tab controller's index drives the
 * stack, and entering some tabs also starts a fetch. The pages built here start from one frame,
 * with the agent picker above a card, and redraw themselves when the brain controller's observed
 * values change. Subscriptions are tied to a Lifetime made for the widget they update, while taps
 * and sheet results reach the controller through a QPointer, since it may be gone by then.
 */
#include "pages/brain/compact/brain_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"
#include "common_widgets/styled_button/styled_button.h"
#include "common_widgets/workspace/compact_list_frame.h"
#include "controller/brain/brain_controller.h"
#include "core/navigator.h"
#include "pages/brain/compact/brain_compact_views.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace brain_compact {

// Only the card is returned, so callers that need the column cast card->layout() to QVBoxLayout.
// Those casts are static, so the card must keep a QVBoxLayout as its layout.
QWidget* sectionCard(QWidget* parent)
{
    auto [card, col] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, parent, { 14, 14, 14, 14 }, 10);
    return card;
}

// The body starts without a parent and is handed to the scroll area. Callers get only its column,
// and tabPage finds the body again through the column's parentWidget().
QScrollArea* scrollColumn(QWidget* parent, QVBoxLayout** column)
{
    auto* body = new QWidget;
    *column = box::column(body, QMargins(14, 14, 14, 14), 14);
    return clearScrollOf(body, parent);
}

// Follows the controller in both directions: the chosen agent and the load state are written into
// the field and the failure line, and a choice in the sheet goes back through onAgentChanged. The
// field itself is not set on a tap; it changes when selectedAgent does.
QWidget* agentPicker(BrainController* c, QWidget* parent)
{
    auto* box = sectionCard(parent);
    box->setObjectName(QStringLiteral("brainCompactAgentPicker"));
    auto* col = static_cast<QVBoxLayout*>(box->layout());
    col->addWidget(dt::label(QStringLiteral("Select Agent"), 13, 600, tokens::kSecondaryGrey, box));
    QPointer<BrainController> held(c);
    // The kit's picker field: the chosen agent, and its arrow icon.
    auto* pick = new CustomPickerField(
        std::nullopt, QStringLiteral("No agent chosen"), std::nullopt,
        [held] {
            if (!held)
                return;
            // The sheet gets the agents as they are at the tap. Names left empty are shown as
            // "Unnamed agent", the same wording the field uses below.
            auto task = CustomBottomSheet::showSingle<LinkedinAccountModel>(
                [](const LinkedinAccountModel& a) {
                    return a.agentName.isEmpty() ? QStringLiteral("Unnamed agent") : a.agentName;
                },
                held->agents.peek(), QStringLiteral("Select Agent"));
            // The sheet answers later, so the controller is checked again. An empty answer means
            // nothing was picked and leaves the current agent in place.
            QCoro::connect(std::move(task), held.data(), [held](const std::optional<LinkedinAccountModel>& chosen) {
                if (held && chosen)
                    held->onAgentChanged(*chosen);
            });
        },
        box);
    pick->setObjectName(QStringLiteral("brainCompactAgent"));
    pick->setBorderRadius(8);
    col->addWidget(pick);
    // Agents that could not be loaded are not "no agent chosen": the reason
    // and Retry stand under the picker.
    const compact_list::FailureLine failure = compact_list::FailureLine::make(box, [held] {
        if (held)
            held->lifetime().start(held->fetchAgents());
    });
    failure.box->setObjectName(QStringLiteral("brainCompactAgentsFailed"));
    col->addWidget(failure.box);
    // The callbacks below capture `pick` as a raw pointer, so their Lifetime belongs to the box
    // that holds the field and not to the controller.
    auto* life = new core::Lifetime(box);
    c->selectedAgent.subscribe(*life, [pick](const std::optional<LinkedinAccountModel>& a) {
        pick->setValue(a
                ? std::optional<QString>(a->agentName.isEmpty() ? QStringLiteral("Unnamed agent") : a->agentName)
                : std::nullopt);
    });
    // The field is hidden only when loading failed and no agent is chosen, which leaves the reason
    // and Retry alone in the card. If an agent was already chosen when a reload fails, the field
    // stays and the failure line stands under it.
    const auto told = [held, failure, pick] {
        if (!held)
            return;
        failure.show(held->agentsError.peek(), held->isLoading.peek());
        pick->setVisible(held->agentsError.peek().isEmpty() || held->selectedAgent.peek().has_value());
    };
    core::onAnyChange(
        *life, [told](const auto&) { told(); }, c->agentsError, c->isLoading, c->selectedAgent);
    // Sets the first state by hand, so that a failure from before this widget was built is shown
    // too.
    told();
    return box;
}

} // namespace brain_compact

// The fixed size policy keeps the chip at the size its icon and text ask for, so the painted pill
// hugs its content instead of stretching with the row.
IcpStatChip::IcpStatChip(
    const QString& icon, const QString& label, tokens::Colour ink, tokens::Colour fill, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
    , m_fill(tokens::color(fill))
{
    setObjectName(QStringLiteral("icpStatChip"));
    auto* row = box::row(this, QMargins(8, 3, 10, 3), 4);
    row->addWidget(new MaterialIcon(icon, 14, tokens::color(ink), this));
    auto* text = dt::label(label, 12, 600, ink, this);
    text->setObjectName(QStringLiteral("icpStatChipText"));
    row->addWidget(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IcpStatChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

// The values are in millions of dollars, and from 1000 up they are shown as whole billions. So {5,
// 250} gives "$5M – $250M", and {1500, 10000} gives "$2B – $10B", since 1.5 rounds away from zero.
// An empty list gives an empty string.
QString IcpCard::fmtRevenue(const QList<double>& range)
{
    const auto one = [](double v) {
        if (v >= 1000)
            return QStringLiteral("$%1B").arg(qint64(std::llround(v / 1000)));
        return QStringLiteral("$%1M").arg(qint64(std::llround(v)));
    };
    QStringList parts;
    for (const double v : range)
        parts << one(v);
    return parts.join(QStringLiteral(" \u2013 "));
}

// Counts below 1000 are shown exactly and the others in whole thousands: {50, 2500} gives "50 –
// 3k", because 2.5 rounds up, while 1499 becomes "1k".
QString IcpCard::fmtHeadcount(const QList<qint64>& range)
{
    QStringList parts;
    for (const qint64 v : range)
        parts << (v >= 1000 ? QStringLiteral("%1k").arg(qint64(std::llround(double(v) / 1000))) : QString::number(v));
    return parts.join(QStringLiteral(" \u2013 "));
}

// Shows one profile from its own copy of the model, taken at construction. Nothing here updates
// the card afterwards; icpTab replaces its cards when the controller's list changes.
IcpCard::IcpCard(const UserIcpModel& icp, BrainController* controller, QWidget* parent)
    : QWidget(parent)
    , m_icp(icp)
{
    setObjectName(QStringLiteral("icpCompactCard_%1").arg(icp.id));
    setCursor(Qt::PointingHandCursor);
    auto* col = box::column(this, QMargins(14, 12, 10, 12), 8);
    auto* head = new QHBoxLayout;
    auto* name = dt::label(icp.name, 15, 700, tokens::kBrandBlue, this);
    // Plain text keeps a name that contains markup characters from being rendered as rich text,
    // which a QLabel would otherwise detect by itself.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    head->addWidget(name, 1);
    auto* star = new QPushButton(icp.isDefault ? QStringLiteral("\u2605") : QStringLiteral("\u2606"), this);
    star->setObjectName(QStringLiteral("icpCompactStar"));
    star->setFlat(true);
    star->setFixedSize(30, 30);
    star->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:19px;color:%1;}")
                            .arg(tokens::css(icp.isDefault ? tokens::kBrainAmber : tokens::kSecondaryGrey)));
    QPointer<BrainController> held(controller);
    // The id and the default flag are captured by value, so the click does not depend on the
    // model. A filled star does nothing when tapped: the default moves by starring another
    // profile, not by clearing this one. The button also takes the mouse events itself, so tapping
    // the star does not open the detail page.
    connect(star, &QPushButton::clicked, this, [held, id = icp.id, isDefault = icp.isDefault] {
        if (held && !isDefault)
            QCoro::connect(held->setDefaultUserIcp(id, true), held.data(), [](bool) {});
    });
    head->addWidget(star, 0, Qt::AlignTop);
    col->addLayout(head);
    auto* desc = dt::label(QString(), 13, 400, tokens::kTextBody, this);
    desc->setTextFormat(Qt::PlainText);
    desc->setWordWrap(true);
    // Three lines at most, the last cut with "…".
    const QFontMetrics fm(desc->font());
    QString shown = icp.description;
    // The card has no laid-out width inside its constructor, so the text is measured against a
    // fixed 290 px. The 10000 px height just leaves room for the wrapped text to be measured in
    // full.
    const int width = 290;
    // With a line spacing of 16 px the limit is 48 px: a text that wraps to 48 px or less is shown
    // whole, and one of 64 px is shortened. The loop drops one character at a time and measures
    // with the "…" included, so that the mark cannot start a fourth line. It ends at the latest
    // when the text is empty.
    if (fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown).height() > fm.lineSpacing() * 3) {
        while (!shown.isEmpty()
            && fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, shown + QStringLiteral("\u2026")).height()
                > fm.lineSpacing() * 3)
            shown.chop(1);
        // Trimming removes a space left at the cut, so the "…" follows the last word directly.
        shown = shown.trimmed() + QStringLiteral("\u2026");
    }
    desc->setText(shown);
    col->addWidget(desc);
    const QList<double> revenue = icp.revenueRangeUsdM();
    const QList<qint64> headcount = icp.headcountRange();
    // A range counts only when it has exactly two values, low and high. With neither range nor the
    // default mark no chip row is made, as an empty widget would still add the column's spacing.
    if (revenue.size() == 2 || headcount.size() == 2 || icp.isDefault) {
        auto* chips = new QWidget(this);
        auto* flow = new FlowLayout(chips, 6);
        if (revenue.size() == 2)
            flow->addWidget(new IcpStatChip(QStringLiteral("attach_money"), fmtRevenue(revenue), tokens::kBrandBlue,
                tokens::kRoundIconFill, chips));
        if (headcount.size() == 2)
            flow->addWidget(new IcpStatChip(QStringLiteral("people_outline"), fmtHeadcount(headcount),
                tokens::kSuccessGreen, tokens::kApprovedTint, chips));
        if (icp.isDefault)
            flow->addWidget(new IcpStatChip(QStringLiteral("star"), QStringLiteral("Default"), tokens::kBrainAmber,
                tokens::kBrainDefaultPill, chips));
        col->addWidget(chips);
    }
}

// The release must land inside the card, so pressing and then dragging off it cancels the tap. The
// whole model travels in the route's arguments, so the detail page is handed the profile as this
// card shows it.
void IcpCard::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        core::Navigator::instance().to(
            QStringLiteral("/icp-detail"), QVariantMap { { QStringLiteral("icp"), QVariant::fromValue(m_icp) } });
}

// The half-pixel inset puts the outline on pixel centres, where a one-pixel antialiased line stays
// sharp and is not clipped at the widget's edge.
void IcpCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    dt::paintBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, tokens::color(tokens::kWhite),
        tokens::color(tokens::kBorderGrey));
}

namespace brain_compact {

// The card is created inside the scrolling body but not yet added to `column`. Each tab adds it
// itself, followed by its further cards and the stretch; a tab that leaves this out gets a card
// outside the layout, with no managed position.
TabPage tabPage(const QString& name, const QString& cardName, BrainController* c, QWidget* parent)
{
    TabPage t {};
    t.page = new QWidget(parent);
    t.page->setObjectName(name);
    auto* outer = box::column(t.page, QMargins(0, 0, 0, 0));
    outer->addWidget(scrollColumn(t.page, &t.column));
    // The picker and the card must be children of the scrolled body, not of the page, or they
    // would not move with the scroll.
    QWidget* body = t.column->parentWidget();
    t.column->addWidget(agentPicker(c, body));
    t.card = sectionCard(body);
    t.card->setObjectName(cardName);
    t.cardColumn = static_cast<QVBoxLayout*>(t.card->layout());
    return t;
}

// The list is not patched but rebuilt as a whole from the controller's current values each time
// one of them changes. The heading, the explanation and the targeting rules stay outside `list`,
// so a rebuild leaves them alone.
QWidget* icpTab(BrainController* c, QWidget* parent)
{
    auto [page, col, card, cl]
        = tabPage(QStringLiteral("brainIcpScreen"), QStringLiteral("brainIcpListCard"), c, parent);
    auto* head = new QHBoxLayout;
    head->addWidget(new MaterialIcon(QStringLiteral("domain"), 20, tokens::color(tokens::kBrandBlue), card));
    head->addWidget(dt::label(QStringLiteral("Ideal Customer Profiles"), 15, 700, tokens::kTextOnSurface, card), 1);
    cl->addLayout(head);
    auto* sub = dt::label(QStringLiteral("Ideal customer profiles help understand what types of companies you are "
                                         "targeting. Click any card to view and edit."),
        12, 400, tokens::kSecondaryGrey, card);
    sub->setWordWrap(true);
    cl->addWidget(sub);
    auto* list = new QWidget(card);
    auto* ll = box::column(list, QMargins(0, 0, 0, 0), 10);
    cl->addWidget(list);
    col->addWidget(card);
    col->addWidget(targetingRulesCard(c, card->parentWidget()));
    col->addStretch(1);
    QPointer<BrainController> held(c);
    auto* life = new core::Lifetime(page);
    // The cases are tried in order: failure, loading, empty, cards. The order matters, because an
    // empty list is also what a failed or unfinished load can leave, and it must not read as "No
    // ICPs yet".
    const auto fill = [ll, list, held] {
        if (!held)
            return;
        // Clearing comes first in each run; without it every change would append a second set of
        // cards below the old one.
        brainClearLayout(ll);
        // A failed load keeps the cards it had under its reason and Retry, never "No ICPs yet".
        const QString failed = held->icpsError.peek();
        // An error counts only while nothing is loading. During a retry the old error may still be
        // set, and the list then shows "Loading…" instead of the stale reason.
        if (!failed.isEmpty() && !held->isLoadingIcps.peek()) {
            const compact_list::FailureLine line = compact_list::FailureLine::make(list, [held] {
                if (held)
                    held->lifetime().start(held->fetchUserIcps());
            });
            line.box->setObjectName(QStringLiteral("brainIcpsFailed"));
            // The loading argument is false because this branch is reached only when no load is
            // running.
            line.show(failed, false);
            ll->addWidget(line.box);
            for (const UserIcpModel& icp : held->userIcps.peek())
                ll->addWidget(new IcpCard(icp, held, list));
            return;
        }
        if (held->isLoadingIcps.peek()) {
            auto* wait = dt::label(QStringLiteral("Loading\u2026"), 13, 500, tokens::kBrandBlue, list);
            wait->setObjectName(QStringLiteral("brainIcpLoading"));
            wait->setAlignment(Qt::AlignCenter);
            ll->addWidget(wait);
            return;
        }
        const auto& icps = held->userIcps.peek();
        if (icps.isEmpty()) {
            auto* hint = dt::label(QString(), 13, 400, tokens::kTextBody, list);
            hint->setObjectName(QStringLiteral("brainIcpEmptyHint"));
            hint->setTextFormat(Qt::RichText);
            hint->setWordWrap(true);
            hint->setText(QStringLiteral("No ICPs yet. Run the Onboarding chat and click <b>Generate General "
                                         "Knowledge</b> \u2014 ICPs are produced alongside the knowledge base."));
            ll->addWidget(hint);
            auto* go = styledButton(QStringLiteral("Go to Onboarding  \u2192"), QStringLiteral("brainGoToOnboarding"),
                QStringLiteral("QPushButton{border:none;color:%1;font-weight:600;}")
                    .arg(tokens::css(tokens::kBrandBlue)),
                list);
            go->setFlat(true);
            QObject::connect(go, &QPushButton::clicked, list, [held] {
                if (held)
                    held->goToOnboardingTab();
            });
            ll->addWidget(go, 0, Qt::AlignRight);
            return;
        }
        for (const UserIcpModel& icp : icps)
            ll->addWidget(new IcpCard(icp, held, list));
    };
    // One fetch can change more than one of these values and so run `fill` several times. That
    // does no harm, as each run clears the list and reads all three afresh.
    c->userIcps.changes(*life, [fill](const auto&) { fill(); });
    c->isLoadingIcps.changes(*life, [fill](const auto&) { fill(); });
    c->icpsError.changes(*life, [fill](const auto&) { fill(); });
    // `changes` is paired with this direct call so that the page has content before the first
    // change arrives.
    fill();
    return page;
}

// The card's frame is built once. The sentence and the button's action depend on the chosen agent,
// so both are set again in the subscription at the end whenever the agent changes.
QWidget* onboardTab(BrainController* c, QWidget* parent)
{
    auto [page, col, card, cl]
        = tabPage(QStringLiteral("brainOnboardScreen"), QStringLiteral("brainOnboardingCard"), c, parent);
    auto [badge, bl]
        = dtCardBox(DtCardLook { .fill = tokens::color(tokens::kBrainNavy), .radius = 24 }, card, { 12, 12, 12, 12 });
    badge->setFixedSize(48, 48);
    bl->addWidget(new MaterialIcon(QStringLiteral("chat"), 24, Qt::white, badge));
    cl->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = dt::label(QStringLiteral("Onboarding chat with Orrin"), 16, 700, tokens::kTextOnSurface, card);
    cl->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = dt::label(QString(), 13, 400, tokens::kTextBody, card);
    text->setObjectName(QStringLiteral("brainOnboardingText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::RichText);
    cl->addWidget(text);
    auto* start
        = brainStyledButton(QStringLiteral("\u2728  Start Onboarding"), QStringLiteral("brainStartOnboarding"), 44,
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                           "font-weight:600;}QPushButton:disabled{background:%2;}")
                .arg(tokens::css(tokens::kBrainNavy), tokens::css(tokens::kDisabledText)),
            card);
    cl->addWidget(start);
    auto* note = dt::label(QStringLiteral("Runs in ~10\u201320s. You can ask follow-up questions after."), 12, 400,
        tokens::kSecondaryGrey, card);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    cl->addWidget(note);
    col->addWidget(card);
    col->addStretch(1);
    QPointer<BrainController> held(c);
    auto* life = new core::Lifetime(page);
    // Without a company name the sentence reads "your company", and the same words go to the chat
    // as `companyName`.
    c->selectedAgent.subscribe(*life, [text, start, held](const std::optional<LinkedinAccountModel>& a) {
        const QString company = a && !a->companyName.isEmpty() ? a->companyName : QStringLiteral("your company");
        const QString website = a ? a->companyWebsite : QString();
        QString runs
            = QStringLiteral("I'll do quick homework on <b>") + company.toHtmlEscaped() + QStringLiteral("</b>");
        // The label renders rich text, so the company and the website are escaped before they join
        // the markup. An empty website leaves out the brackets altogether.
        if (!website.isEmpty())
            runs += QStringLiteral(" (") + brain_onboard_card::shownWebsite(website).toHtmlEscaped()
                + QStringLiteral(")");
        text->setText(runs + QStringLiteral(" and walk you through what I found."));
        start->setEnabled(a.has_value());
        // The previous agent's handler must go before a new one is connected. Otherwise, after
        // three changes of agent, one click would open the chat three times, twice with the
        // arguments of earlier agents.
        QObject::disconnect(start, &QPushButton::clicked, nullptr, nullptr);
        // With no agent the button is disabled and has no handler, so there is nothing to open.
        if (!a)
            return;
        // The domain is read when the agent changes, not at the click. A missing entry or one that
        // is not a string counts as empty, and companyDomain then falls back to the website.
        const json::Value* d = held ? held->knowledgeBase.peek().if_contains("company_domain") : nullptr;
        const QString known = d && d->is_string() ? json::toQString(d->get_string()) : QString();
        const QVariantMap args { { QStringLiteral("agentId"), a->id }, { QStringLiteral("agentName"), a->agentName },
            { QStringLiteral("companyName"), company },
            { QStringLiteral("companyDomain"), brain_onboard_card::companyDomain(known, website) } };
        QObject::connect(start, &QPushButton::clicked, start,
            [args] { core::Navigator::instance().to(QStringLiteral("/onboard-chat"), args); });
    });
    return page;
}

} // namespace brain_compact

// The pages are children of the stack and take the controller directly, while the save button is a
// child of the screen outside any layout, so that it can float above them.
BrainScreen::BrainScreen(BrainController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("brainScreen"));
    // The tabs end above a band of the save button's own: it lies over none
    // of their fields, however they are scrolled.
    auto* col = box::column(this, QMargins(0, 0, 0, 56 + 18 + 8), 0);
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Brain");
    bar.showBackButton = true;
    bar.centerTitle = true;
    col->addWidget(new CustomAppBar(bar, this));
    // The 6 must match the number of labels and of pages. The order is shared as well: a tab's
    // position picks the page in the stack and the fetch in onTabChanged, so moving a tab means
    // changing all of them together.
    m_tabs = new TabController(6, this);
    const QStringList labels { QStringLiteral("  Onboard  "), QStringLiteral("  Identity  "),
        QStringLiteral("  Knowledge  "), QStringLiteral("  ICP  "), QStringLiteral("  Conversation  "),
        QStringLiteral("  Lead Plan  ") };
    col->addWidget(new AppTabBarCommonWidget(
        labels, [](int) {}, m_tabs, this));
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(brain_compact::onboardTab(m_c, m_pages));
    m_pages->addWidget(brain_compact::identityTab(m_c, m_pages));
    m_pages->addWidget(brain_compact::knowledgeTab(m_c, m_pages));
    m_pages->addWidget(brain_compact::icpTab(m_c, m_pages));
    m_pages->addWidget(brain_compact::conversationTab(m_c, m_pages));
    m_pages->addWidget(brain_compact::leadPlanTab(m_c, m_pages));
    col->addWidget(m_pages, 1);
    connect(m_tabs, &TabController::indexChanged, this, [this](int i) { onTabChanged(i); });
    // The callback is stored in the controller, which may outlive this screen, so it holds the tab
    // controller weakly and does nothing once that is gone. Index 0 is the Onboard tab.
    QPointer<TabController> tabs(m_tabs);
    m_c->onGoToOnboarding = [tabs] {
        if (tabs)
            tabs->animateTo(0);
    };
    m_save = new QPushButton(QStringLiteral("\U0001F4BE"), this);
    m_save->setObjectName(QStringLiteral("brainCompactSave"));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setFixedSize(56, 56);
    QPointer<BrainController> held(m_c);
    connect(m_save, &QPushButton::clicked, this, [held] {
        if (held)
            QCoro::connect(held->saveConfiguration(), held.data(), [] {});
    });
    // The callback writes to m_save, so it has to be subscribed after the button exists. While a
    // save runs the button is disabled and shows "…", which also blocks a second save from a
    // repeated tap. The disabled style repeats the same blue, so only the text changes.
    m_c->isSaving.subscribe(m_lifetime, [this](bool busy) {
        m_save->setEnabled(!busy);
        m_save->setText(busy ? QStringLiteral("\u2026") : QStringLiteral("\u2713"));
        m_save->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:28px;"
                                             "font-size:22px;font-weight:700;}QPushButton:disabled{background:%1;}")
                                  .arg(tokens::css(tokens::kBrandBlue)));
    });
    useThinScrollBars(this);
    placeSave();
}

// The ICP, Conversation and Lead Plan tabs fetch their data each time they are entered, not when
// the screen is built. The page is switched first, so it is already visible while its data loads.
// The other tabs start no fetch here.
void BrainScreen::onTabChanged(int index)
{
    m_pages->setCurrentIndex(index);
    if (index == 3)
        QCoro::connect(m_c->fetchUserIcps(), m_c, [] {});
    else if (index == 4)
        QCoro::connect(m_c->fetchStagePrompts(), m_c, [] {});
    else if (index == 5)
        QCoro::connect(m_c->fetchLeadPlanLeads(), m_c, [] {});
    m_save->raise();
}

// No layout manages the save button, so it has to be moved by hand whenever the size changes.
void BrainScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeSave();
}

// Keeps the button 18 px from the right and bottom edges. On a screen of 390 by 800 it lands at x
// 316 and y 726, while the column's bottom margin of 82 ends the pages at y 718, which leaves 8 px
// between them. It is raised so that siblings do not cover it.
void BrainScreen::placeSave()
{
    m_save->move(width() - m_save->width() - 18, height() - m_save->height() - 18);
    m_save->raise();
}

// The fill also covers the band below the tabs, where no page paints and only the save button
// stands.
void BrainScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kShellBackground));
}
