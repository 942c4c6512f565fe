/*
 * Lays out a two-tab screen and keeps its select and add buttons in step with the subclass's
 * conditions. `build` must run before the other methods are used, since it makes the tabs and
 * buttons they read. A tab change switches the page, tells the subclass and then queues
 * `showButtons`, which asks `showSelect` and `showAdd` afresh; for other changes the subclass
 * calls `queueButtons` itself.
 */
#include "pages/shared/members/compact_tabbed_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/layout/box_layouts.h"
#include "core/navigator.h"
#include "pages/shared/members/compact_member_screen.h"
#include "utils/design_tokens.h"
#include "utils/queue_once.h"

#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

CompactTabbedScreen::CompactTabbedScreen(QWidget* parent)
    : QWidget(parent)
{
}

CompactTabbedScreen::~CompactTabbedScreen() = default;

void CompactTabbedScreen::build(Setup setup, QWidget* first, QWidget* second)
{
    // Stored before anything is connected: the handlers read `m_setup` when they run, not copies
    // of its functions.
    m_setup = std::move(setup);
    setObjectName(m_setup.prefix + QStringLiteral("Screen"));

    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    m_select = compact_member::selectButton();
    connect(m_select, &QToolButton::clicked, this, [this] {
        if (m_setup.onSelect)
            m_setup.onSelect();
    });
    auto back = [this] {
        if (m_setup.onBack)
            m_setup.onBack();
        core::Navigator::instance().back();
    };
    v->addWidget(CustomAppBar::secondary(m_setup.title, { m_select }, back, true, this));
    m_tabs = new TabController(2, this, 0);
    auto* strip = new AppTabBarCommonWidget(m_setup.tabTitles, {}, m_tabs, this);
    strip->setObjectName(m_setup.prefix + QStringLiteral("TabBar"));
    v->addWidget(strip);
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(first);
    m_pages->addWidget(second);
    v->addWidget(m_pages, 1);
    connect(m_tabs, &TabController::indexChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        if (m_setup.onTabChanged)
            m_setup.onTabChanged(index);
        queueButtons();
    });

    // The button is in no layout; `resizeEvent` places it.
    m_add = compact_member::addFab(this, m_setup.prefix + QStringLiteral("AddFab"));
    connect(m_add, &QToolButton::clicked, this, [this] {
        if (m_setup.onAdd)
            m_setup.onAdd();
    });
    showButtons();
}

TabController* CompactTabbedScreen::tabController() const
{
    return m_tabs;
}

QAbstractButton* CompactTabbedScreen::selectButton() const
{
    return m_select;
}

QAbstractButton* CompactTabbedScreen::addButton() const
{
    return m_add;
}

bool CompactTabbedScreen::onSecondTab() const
{
    return m_tabs->index() != 0;
}

void CompactTabbedScreen::showButtons()
{
    // A condition that was not given counts as false and hides its button.
    m_select->setVisible(m_setup.showSelect && m_setup.showSelect());
    m_add->setVisible(m_setup.showAdd && m_setup.showAdd());
    // Raised each time, so the pages never cover it.
    m_add->raise();
}

void CompactTabbedScreen::queueButtons()
{
    // Several calls in a row end in one update, which sees the latest state.
    queueOnce(m_queued, this, [this] { showButtons(); });
}

void CompactTabbedScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kSurfaceMuted));
}

void CompactTabbedScreen::resizeEvent(QResizeEvent*)
{
    // A resize can arrive before `build` has made the button.
    if (m_add)
        compact_member::placeFab(this, m_add);
}
