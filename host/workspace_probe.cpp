/*
 * Steps a signed-in program through a list of workspaces and times each of them, then ends the
 * process. One object holds a small state machine: a timer calls step(), which acts once the
 * current stage's condition holds and gives up on the workspace when the stage's limit has passed.
 * A workspace goes from the click in the sidebar to an idle page, the page-size menu, the new rows
 * and their paint, which an event filter on the table's viewport catches. Results gather in one
 * text that is written at the very end.
 */
#include "workspace_probe.h"

#include "first_paint_probe.h"
#include "probe_input.h"

#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_table_footer.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/workspace/dt_workspace_page.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/sidebar_item.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace workspace_probe {
namespace {

using probe_input::click;
using probe_input::firstVisible;

// Steps through the workspaces on a 5 ms poll; every wait has its limit, and
// a workspace that does not come is reported with -1.
class Driver final : public QObject {
public:
    Driver(QStringList keys, QString report, QObject* parent)
        : QObject(parent)
        , m_keys(std::move(keys))
        , m_report(std::move(report))
    {
        m_tick.setInterval(5);
        connect(&m_tick, &QTimer::timeout, this, [this] { step(); });
        m_tick.start();
        m_clock.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Paints before AwaitPaint are let pass, since they may still show the old rows.
        if (event->type() == QEvent::Paint && m_stage == Stage::AwaitPaint && m_page && watched == m_viewport.data()
            && rows() > 20) {
            // The stage changes at once, so a second paint before the queued call runs cannot
            // queue finishSwitch() twice.
            m_stage = Stage::Painted;
            // The paint itself and the flush to the window run first.
            QTimer::singleShot(0, this, [this] { finishSwitch(); });
        }
        return false;
    }

private:
    enum class Stage { Sidebar, Open, Settle, Menu, AwaitRows, AwaitPaint, Painted };

    int rows() const
    {
        if (!m_page)
            return 0;
        const DtWorkspacePage::Tab& tab = m_page->tab(m_page->activeTab());
        return tab.model ? tab.model->rowCount() : 0;
    }

    bool firstRowShown(DesktopSidebar* sidebar) const
    {
        if (m_keys.isEmpty())
            return true;
        SidebarItem* item = sidebar->itemFor(m_keys.first());
        return item && item->isVisible();
    }

    bool timedOut(qint64 limitMs) const { return m_clock.elapsed() - m_stageStart > limitMs; }

    // Limits count from here, so a stage that has one is entered through this method.
    void enter(Stage stage)
    {
        m_stage = stage;
        m_stageStart = m_clock.elapsed();
    }

    void step()
    {
        switch (m_stage) {
        case Stage::Sidebar:
            // The sidebar can be shown a turn before its rows are: the first
            // workspace is clicked once its row is there to click.
            if (!m_sidebar) {
                if (auto* sidebar = firstVisible<DesktopSidebar>()) {
                    m_sidebar = sidebar;
                    // The five seconds allowed for the first row count from the sidebar's
                    // appearance, not from the program's start.
                    m_stageStart = m_clock.elapsed();
                } else if (timedOut(30000)) {
                    finish();
                }
            } else if (firstRowShown(m_sidebar) || timedOut(5000)) {
                openNext();
            }
            break;
        case Stage::Open:
            m_page = firstVisible<DtWorkspacePage>();
            // A workspace that stays empty does not pass this test and is recorded as not opened
            // after 20 seconds.
            if (m_page && !m_page->isBusy() && rows() > 0) {
                m_openMs = m_clock.elapsed() - m_stageStart;
                enter(Stage::Settle);
            } else if (timedOut(20000)) {
                record(-1, -1);
                openNext();
            }
            break;
        // Each busy poll restarts the wait, so the page must be idle for 600 ms on end before the
        // menu is opened.
        case Stage::Settle:
            // Follow-up requests of the first page (pictures, stages) end first.
            if (m_page && m_page->isBusy())
                m_stageStart = m_clock.elapsed();
            else if (timedOut(600))
                chooseFiveHundred();
            break;
        case Stage::Menu:
            // The entry clicked is the fourth, at index 3, hence the need for at least four items.
            if (auto* menu = firstVisible<DtMenu>(); menu && menu->items().size() >= 4) {
                // Clock and filter are both in place before the click, as the click may do its
                // work before it returns.
                m_switchClock.start();
                m_viewport = m_page->tab(m_page->activeTab()).table->scrollView()->viewport();
                m_viewport->installEventFilter(this);
                click(menu->list(), menu->itemRect(3).center());
                enter(Stage::AwaitRows);
            } else if (timedOut(5000)) {
                record(m_openMs, -1);
                openNext();
            }
            break;
        case Stage::AwaitRows:
            if (m_page && !m_page->isBusy() && rows() > 20) {
                // The rows may have been painted between two polls already, so a fresh paint is
                // asked for; otherwise none might follow.
                enter(Stage::AwaitPaint);
                if (m_viewport)
                    m_viewport->update();
            } else if (timedOut(20000)) {
                record(m_openMs, -1);
                openNext();
            }
            break;
        case Stage::AwaitPaint:
            if (timedOut(5000)) {
                record(m_openMs, -1);
                openNext();
            }
            break;
        case Stage::Painted:
            break;
        }
    }

    void chooseFiveHundred()
    {
        DtTableFooter* footer = m_page ? m_page->footer() : nullptr;
        if (!footer || !footer->sizeMenuButton()->isVisible()) {
            record(m_openMs, -1);
            openNext();
            return;
        }
        // The switch is timed from the click on the menu's "500", the menu
        // being open already (as it is when the user points at it).
        click(footer->sizeMenuButton());
        enter(Stage::Menu);
    }

    void finishSwitch()
    {
        const double ms = double(m_switchClock.nsecsElapsed()) / 1e6;
        if (m_viewport)
            m_viewport->removeEventFilter(this);
        record(m_openMs, ms);
        openNext();
    }

    // A failed step is written as -1.0, and a failed switch has 0 rows: "leads 412.0 -1.0 0" is a
    // page that opened in 412 ms but was not switched.
    void record(double openMs, double switchMs)
    {
        m_lines += QStringLiteral("%1 %2 %3 %4\n")
                       .arg(m_current)
                       .arg(openMs, 0, 'f', 1)
                       .arg(switchMs, 0, 'f', 1)
                       .arg(switchMs < 0 ? 0 : rows());
    }

    // Takes one key per call and calls itself again for an entry that cannot be clicked, so a
    // missing entry costs a line in the report and no waiting.
    void openNext()
    {
        m_page = nullptr;
        m_viewport = nullptr;
        if (m_keys.isEmpty() || !m_sidebar) {
            finish();
            return;
        }
        m_current = m_keys.takeFirst();
        SidebarItem* item = m_sidebar->itemFor(m_current);
        if (!item || !item->isVisible()) {
            record(-1, -1);
            openNext();
            return;
        }
        // The stage begins before the click, so whatever the click does at once counts as opening
        // time.
        enter(Stage::Open);
        click(item);
    }

    // Does not return. _exit() skips destructors and the flushing of C streams, so the report is
    // closed and the streams are flushed by hand first.
    void finish()
    {
        m_tick.stop();
        m_lines += QStringLiteral("VmHWM %1\n").arg(probe_input::statusKiB("VmHWM"));
        QFile out(m_report);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(m_lines.toUtf8());
        out.close();
        first_paint_probe::copyMemoryMap();
        std::fflush(nullptr);
        ::_exit(0);
    }

    QStringList m_keys;
    QString m_report;
    QString m_current;
    QString m_lines;
    QTimer m_tick;
    QElapsedTimer m_clock;
    QElapsedTimer m_switchClock;
    qint64 m_stageStart = 0;
    double m_openMs = 0;
    Stage m_stage = Stage::Sidebar;
    QPointer<DesktopSidebar> m_sidebar;
    QPointer<DtWorkspacePage> m_page;
    QPointer<QWidget> m_viewport;
};

} // namespace

// Must run after the application object exists, because that object owns the driver. Empty keys
// are dropped: "leads,,deals" gives two.
void installFromEnvironment()
{
    const QString keys = qEnvironmentVariable("KESTRUM_PROBE_WORKSPACES");
    const QString report = qEnvironmentVariable("KESTRUM_PROBE_REPORT");
    if (keys.isEmpty() || report.isEmpty() || !qApp)
        return;
    new Driver(keys.split(QLatin1Char(','), Qt::SkipEmptyParts), report, qApp);
}

} // namespace workspace_probe
