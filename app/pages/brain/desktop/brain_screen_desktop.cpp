/*
 * Lays out the Knowledge Base page: a header with the agent picker, a card with the tab strip and
 * the content of one tab, and a save button that stays put while the page scrolls. Clicks on the
 * strip and the controller's onGoToOnboarding both end in selectTab, which records the index,
 * replaces the content and starts any fetch that tab needs. Changes of agent or ICPs in the
 * controller refresh the badges, and a change of agent also decides anew whether saving is
 * offered.
 */
#include "pages/brain/desktop/brain_screen_desktop.h"

#include "common_widgets/desktop/dt_card_box.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/clear_scroll.h"
#include "controller/brain/brain_controller.h"
#include "pages/brain/desktop/widgets/brain_agent_selector_desktop.h"
#include "pages/shell/contact_page_links.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brain_screen {

// The position is the tab's identity: showsSave, refreshBadges, selectTab and the switch in
// showTab all use these indexes as bare numbers, so a new or moved label means changing all of
// them.
const QStringList& tabLabels()
{
    static const QStringList labels { QStringLiteral("ICP"), QStringLiteral("Onboarding"), QStringLiteral("Identity"),
        QStringLiteral("Knowledge"), QStringLiteral("Conversation"), QStringLiteral("Lead Plan") };
    return labels;
}

// True for Onboarding, Identity, Knowledge and Conversation; ICP (0) and Lead Plan (5) have no
// save button.
bool showsSave(int index)
{
    return index >= 1 && index <= 4;
}

} // namespace brain_screen

BrainScreenDesktop::BrainScreenDesktop(BrainController* controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
{
    setObjectName(QStringLiteral("BrainScreenDesktop"));
    auto* root = box::column(this, QMargins(0, 0, 0, 0));
    m_scroll = clearScroll(this);
    dt::styleScrollBars(m_scroll);
    auto* inner = new QWidget(m_scroll);
    inner->setAutoFillBackground(false);
    auto* column = box::column(inner, QMargins(24, 20, 24, 0), 16);

    // Header: the title and the agent picker.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(dt::label(QStringLiteral("Knowledge Base"), 22, 700, tokens::kTextOnSurface, inner));
    auto* sub = dt::label(QStringLiteral("A centralized brain for managing agent knowledge and information."), 13, 400,
        tokens::kSecondaryGrey, inner);
    sub->setWordWrap(true);
    titles->addWidget(sub);
    header->addLayout(titles, 1);
    QPointer<BrainController> held(controller);
    // A cleared selection coming from the picker is ignored: only a real agent reaches
    // onAgentChanged.
    auto* picker = new BrainAgentSelectorDesktop(
        controller->agents, controller->selectedAgent, controller->isLoading, controller->agentsError,
        [held](const std::optional<LinkedinAccountModel>& agent) {
            if (held && agent)
                held->onAgentChanged(*agent);
        },
        [] { contact_links::openPage(QStringLiteral("IntegrationScreenDesktop"), QStringLiteral("Integration")); },
        [held] {
            if (held)
                QCoro::connect(held->fetchAgents(), held.data(), [] {});
        },
        inner);
    picker->setFixedWidth(300);
    header->addWidget(picker, 0, Qt::AlignTop);
    column->addLayout(header);

    // The card with the strip and the tab.
    auto [card, body] = dtCardBox(
        DtCardLook { .border = tokens::color(tokens::kBorderGrey), .radius = 12 }, inner, { 20, 16, 20, 24 }, 20);
    m_body = body;
    // The strip starts without tabs; refreshBadges fills it at the end of the constructor.
    m_strip = new DtTabStrip(
        {}, 0, [this](int i) { selectTab(i); }, card);
    m_body->addWidget(m_strip);
    column->addWidget(card);
    m_bottomSpace = new QWidget(inner);
    column->addWidget(m_bottomSpace);
    column->addStretch(1);
    m_scroll->setWidget(inner);
    // QScrollArea::setWidget switches the background fill on, so it is switched off again here;
    // otherwise the muted ground from paintEvent would be covered.
    inner->setAutoFillBackground(false);
    root->addWidget(m_scroll);

    // A child of the screen itself and in no layout, so it doesn't scroll with the page; placeSave
    // positions it by hand.
    m_save = brainStyledButton(QStringLiteral("Save Configuration"), QStringLiteral("brainSaveButton"), 44,
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:0 20px;font-size:14px;font-weight:600;}")
            .arg(tokens::css(tokens::kBrandBlue)),
        this);
    connect(m_save, &QPushButton::clicked, this, [held] {
        if (held && !held->isSaving.peek())
            QCoro::connect(held->saveConfiguration(), held.data(), [] {});
    });
    controller->isSaving.subscribe(m_lifetime, [this](bool saving) {
        // The label stays; taps are ignored while a save or an ICP write runs.
        m_save->setEnabled(!saving);
    });

    // The controller keeps this callback and may outlive the screen, hence the guarded pointer.
    controller->onGoToOnboarding = [self = QPointer<BrainScreenDesktop>(this)] {
        if (self)
            self->selectTab(1);
    };
    controller->userIcps.changes(m_lifetime, [this](const auto&) { refreshBadges(); });
    controller->selectedAgent.changes(m_lifetime, [this](const auto&) {
        refreshBadges();
        showSave();
    });
    // The widgets showTab uses, the save button and bottom space among them, must all exist by
    // this point.
    refreshBadges();
    showTab();
}

// Rebuilds all the tab items. ICP always shows its count, even 0. Knowledge shows the number of
// entries in `sections`, so three keys give 3 and a missing or non-object value gives 0; with no
// agent it has no badge.
void BrainScreenDesktop::refreshBadges()
{
    QList<DtTabItem> items;
    const auto& agent = m_c->selectedAgent.peek();
    const json::Value* sections = agent ? agent->knowledgeBase.if_contains("sections") : nullptr;
    const int knowledge = sections && sections->is_object() ? int(sections->get_object().size()) : 0;
    for (int i = 0; i < brain_screen::tabLabels().size(); ++i) {
        std::optional<int> count;
        if (i == 0)
            count = int(m_c->userIcps.peek().size());
        if (i == 3 && agent)
            count = knowledge;
        items.append({ brain_screen::tabLabels()[i], count });
    }
    m_strip->setTabs(items, m_index);
}

// Choosing the current tab again does nothing, so its content and anything typed there survive.
// The index is stored before the strip is told, so a repeated call with the same index stops at
// the check.
void BrainScreenDesktop::selectTab(int index)
{
    if (index == m_index || index < 0 || index >= brain_screen::tabLabels().size())
        return;
    m_index = index;
    m_strip->setSelectedIndex(index);
    showTab();
    // These two tabs fetch their data each time they are entered, after their content has been
    // built.
    if (index == 4)
        QCoro::connect(m_c->fetchStagePrompts(), m_c, [] {});
    else if (index == 5)
        QCoro::connect(m_c->fetchLeadPlanLeads(), m_c, [] {});
}

void BrainScreenDesktop::showTab()
{
    // The old content may be the very widget whose click led here, so it is deleted later, once
    // its handler has returned.
    if (m_content)
        m_content->deleteLater();
    QWidget* parent = m_strip->parentWidget();
    switch (m_index) {
    case 0:
        m_content = createBrainIcpTabDesktop(m_c, parent);
        break;
    case 1:
        m_content = createBrainOnboardingTabDesktop(m_c, parent);
        break;
    case 2:
        m_content = createBrainIdentityTabDesktop(m_c, parent);
        break;
    case 3:
        m_content = createBrainKnowledgeTabDesktop(m_c, parent);
        break;
    case 4:
        m_content = createBrainConversationTabDesktop(m_c, parent);
        break;
    default:
        m_content = createBrainLeadPlanTabDesktop(m_c, parent);
        break;
    }
    m_body->addWidget(m_content);
    showSave();
}

// No save is offered without the agent whose fields it would write: they
// were never loaded, and a save would replace them with empty ones.
void BrainScreenDesktop::showSave()
{
    const bool shown = brain_screen::showsSave(m_index) && m_c->selectedAgent.peek().has_value();
    // The save stands in a band of its own under the page, so it lies over
    // none of the fields however they are scrolled.
    m_bottomSpace->setFixedHeight(24);
    // The band of 76 px is the 20 below the button, its height of 44 and 12 above it. The 20 must
    // match the offset in placeSave.
    layout()->setContentsMargins(0, 0, 0, shown ? 20 + 44 + 12 : 0);
    m_save->setVisible(shown);
    placeSave();
}

// Sets the button 24 px from the right and 20 from the bottom. On a screen of 1000 by 700 a button
// of 190 by 44 lands at (786, 636), 12 px below the band's upper edge at 624. The size is adjusted
// first because the position depends on it.
void BrainScreenDesktop::placeSave()
{
    m_save->adjustSize();
    m_save->move(width() - m_save->width() - 24, height() - m_save->height() - 20);
    m_save->raise();
}

// No layout moves the save button, so each resize has to place it again.
void BrainScreenDesktop::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeSave();
}

void BrainScreenDesktop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tokens::color(tokens::kSurfaceMuted));
}
