/*
 * Builds the screen over a TaskController found in the service locator, or put there when none is
 * registered. The tab controller drives the rest: each index change swaps the stacked page, stores
 * the index in the home options and starts a fetch under that tab's status. Tab labels, statuses
 * and pages are matched by index alone, so their order must agree. The selection flag hides the
 * tab bar while rows are being selected.
 */
#include "pages/task/compact/task_screen.h"

#include "common_widgets/app_bar/custom_app_bar.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "controller/home_options.h"
#include "controller/task_controller.h"
#include "core/lifetime.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "common_widgets/profile/profile_widgets.h"
#include "pages/task/widget/task_tab_content.h"
#include "utils/design_tokens.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* taskScreenAction(const QString& icon, const char* name)
{
    QToolButton* b = centredGlyphButton(
        QSize(36, 36), [&](QWidget* on) -> QWidget* { return profile::icon(icon, 20, tokens::kBrandBlue, on); },
        nullptr);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

struct TaskScreen::Private {
    TaskScreen* q = nullptr;
    QPointer<TaskController> c;
    QPointer<HomeOptions> home;
    TabController* tabs = nullptr;
    AppTabBarCommonWidget* tabBar = nullptr;
    QStackedWidget* pages = nullptr;
    QToolButton* select = nullptr;
    QToolButton* add = nullptr;
    core::Lifetime lifetime;

    // Runs on each index change, so going back to a tab loads it again. Index 2, for example,
    // shows the third page and fetches with "in_progress".
    void onTabSettled(int index)
    {
        pages->setCurrentIndex(index);
        if (home)
            home->taskTabIndex = index;
        if (!c)
            return;
        // Set before the fetch starts, so the load begins with the new status in place. value()
        // gives an empty string for an index out of range instead of failing.
        c->list.statusTab = tabStatuses().value(index);
        c->lifetime().start(c->list.fetchTasks());
    }
};

TaskScreen::TaskScreen(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("taskScreen"));
    d->q = this;
    auto& locator = core::ServiceLocator::instance();
    // Read before the next statement, which may itself create the controller and so hide whether
    // one was there already.
    const bool kept = locator.isPrepared<TaskController>();
    d->c = locator.isRegistered<TaskController>() ? locator.find<TaskController>()
                                                  : locator.put(std::make_unique<TaskController>());
    // A controller that stayed holds the rows of an earlier load: they are
    // asked for anew, so a failure is told over them rather than the old
    // rows shown as the server's.
    if (kept)
        d->c->lifetime().start(d->c->list.fetchTasks());
    d->home = HomeOptions::find();

    auto* v = box::column(this, QMargins(0, 0, 0, 0), 0);
    d->select = taskScreenAction(QStringLiteral("checklist"), "taskSelectMode");
    d->add = taskScreenAction(QStringLiteral("add"), "taskAdd");
    // The click handler holds a guarded copy of the pointer, so a press after the controller is
    // gone does nothing.
    QPointer<TaskController> c = d->c;
    connect(d->select, &QToolButton::clicked, this, [c] {
        if (c)
            c->selection.toggleSelectionMode();
    });
    connect(
        d->add, &QToolButton::clicked, this, [] { core::Navigator::instance().to(QStringLiteral("/add-new-task")); });
    CustomAppBar::Options bar;
    bar.title = QStringLiteral("Task");
    bar.centerTitle = true;
    bar.showBackButton = true;
    bar.actions = { d->select, d->add };
    auto* appBar = new CustomAppBar(std::move(bar), this);
    appBar->setObjectName(QStringLiteral("taskAppBar"));
    v->addWidget(appBar);

    // The remembered index is forced into 0 to 3: a stored 7 opens tab 3, and without home options
    // the first tab opens.
    const int start = d->home ? std::clamp(d->home->taskTabIndex.peek(), 0, 3) : 0;
    d->tabs = new TabController(4, this, start);
    d->tabBar = new AppTabBarCommonWidget(tabLabels(), {}, d->tabs, this);
    d->tabBar->setObjectName(QStringLiteral("taskTabBar"));
    v->addWidget(d->tabBar);
    d->pages = new QStackedWidget(this);
    d->pages->setObjectName(QStringLiteral("taskTabPages"));
    for (const QString& status : tabStatuses())
        d->pages->addWidget(new TaskTabContent(d->c, status, d->pages));
    d->pages->setCurrentIndex(start);
    v->addWidget(d->pages, 1);
    connect(d->tabs, &TabController::indexChanged, this, [this](int index) { d->onTabSettled(index); });

    d->c->selection.selectionModeOn.changes(d->lifetime, [this](bool selecting) { d->tabBar->setVisible(!selecting); });
    // The listener above covers later changes; this line applies the mode already on when the
    // screen opens over a kept controller.
    d->tabBar->setVisible(!d->c->selection.selectionModeOn.peek());
}

// Defined here, where Private is complete, as unique_ptr needs for deleting it.
TaskScreen::~TaskScreen() = default;

QStringList TaskScreen::tabLabels()
{
    return { QStringLiteral("All"), QStringLiteral("Todo"), QStringLiteral("In-Progress"),
        QStringLiteral("Completed") };
}

QStringList TaskScreen::tabStatuses()
{
    return { QStringLiteral("all"), QStringLiteral("to-do"), QStringLiteral("in_progress"),
        QStringLiteral("completed") };
}

TaskController* TaskScreen::controller() const
{
    return d->c;
}

TabController* TaskScreen::tabController() const
{
    return d->tabs;
}

TaskTabContent* TaskScreen::currentTab() const
{
    return qobject_cast<TaskTabContent*>(d->pages->currentWidget());
}

QAbstractButton* TaskScreen::selectModeButton() const
{
    return d->select;
}

QAbstractButton* TaskScreen::addButton() const
{
    return d->add;
}

void TaskScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgba(tokens::kScreenGrey));
}
