#include "walk_probe.h"

#include "probe_input.h"

#include "common_widgets/overlay/overlay_host.h"
#include "core/navigator.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_top_bar.h"
#include "pages/shell/sidebar_item.h"
#include "pages/shell/user_menu_button.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/lazy_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <QCoroTask>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace walk_probe {
namespace {

using namespace std::chrono_literals;
using probe_input::click;
using probe_input::firstVisible;

bool answersPending()
{
    QList<QNetworkAccessManager*> managers = QCoreApplication::instance()->findChildren<QNetworkAccessManager*>();
    for (QWidget* w : QApplication::topLevelWidgets())
        managers += w->findChildren<QNetworkAccessManager*>();
    for (const QNetworkAccessManager* manager : std::as_const(managers))
        for (const QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
            if (!reply->isFinished())
                return true;
    return false;
}

// Until every answer asked for is in and the screen has had a moment to
// draw what came, at most `limit`.
QCoro::Task<> settle(std::chrono::milliseconds limit = 15s)
{
    QElapsedTimer clock;
    clock.start();
    co_await QCoro::sleepFor(150ms);
    while (answersPending() && clock.elapsed() < limit.count())
        co_await QCoro::sleepFor(50ms);
    co_await QCoro::sleepFor(250ms);
}

// A page still to come (pages/placeholder) anywhere on screen.
bool placeholderShown()
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->property("pendingScreen").isValid())
            return true;
    return false;
}

void pressEscape()
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The longest the event loop went without turning, between two readings:
// a timer of 10 ms that notes how late each of its ticks came. The gaps of
// 50 ms or more are kept too, in their order, to tell the steps of a page
// that stall apart.
class StallMeter {
public:
    static constexpr qint64 kNotedGap = 50;

    StallMeter()
    {
        m_tick.setInterval(10);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { note(m_clock.restart()); });
        m_clock.start();
        m_tick.start();
    }
    // The longest gap since the last call, in milliseconds. The loop turns
    // as it is called: the next gap is counted from here, so what the walk
    // did before (a page's picture) is not the next page's.
    qint64 take()
    {
        const qint64 longest = std::max(m_longest, m_clock.restart());
        m_longest = 0;
        m_gaps.clear();
        return longest;
    }
    // The gaps of kNotedGap or more since the last `take`, in order.
    const QList<qint64>& gaps() const { return m_gaps; }

private:
    void note(qint64 gap)
    {
        m_longest = std::max(m_longest, gap);
        if (gap >= kNotedGap)
            m_gaps << gap;
    }

    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    QList<qint64> m_gaps;
};

class Walk {
public:
    explicit Walk(QString report)
        : m_report(std::move(report))
        , m_shots(qEnvironmentVariable("KESTRUM_PROBE_SHOTS"))
    {
        for (const QString& page : qEnvironmentVariable("KESTRUM_PROBE_PAGES").split(u',', Qt::SkipEmptyParts))
            m_pages << page.trimmed();
        if (!m_shots.isEmpty())
            QDir().mkpath(m_shots);
    }

    QCoro::Task<> run()
    {
        if (qEnvironmentVariableIsSet("KESTRUM_GALLERY"))
            co_await walkGallery();
        else
            co_await walkShell();
        QStringList loaded;
        for (const char* module :
            { lazy_module::kCharts, lazy_module::kWebEngine, lazy_module::kPhoneNumbers, lazy_module::kOcr })
            if (lazy_module::isLoaded(module))
                loaded << QString::fromLatin1(module);
        m_lines += QStringLiteral("modules ") + loaded.join(u',') + u'\n';
        m_lines += QStringLiteral("done\n");
        QFile out(m_report);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(m_lines.toUtf8());
        out.close();
        std::fflush(nullptr);
        QCoreApplication::exit(0);
    }

private:
    // Whether KESTRUM_PROBE_PAGES names this opening, by its label or by
    // the name the report gives it; all are when it names none.
    bool wanted(const QString& label, const QString& what) const
    {
        return m_pages.isEmpty() || m_pages.contains(label) || m_pages.contains(what);
    }

    void record(const QString& what)
    {
        const QString line = (placeholderShown() ? QStringLiteral("placeholder ") : QStringLiteral("open ")) + what;
        m_lines += line + u'\n';
        std::fprintf(stderr, "walk: %s\n", qPrintable(line));
        if (!m_shots.isEmpty())
            shoot(what);
    }

    // With KESTRUM_PROBE_SHOTS: the window as a picture, the texts it shows
    // and the longest stall since the last page, one file each per page.
    void shoot(const QString& what)
    {
        QStringList gaps;
        for (qint64 gap : m_stalls.gaps())
            gaps << QString::number(gap);
        const qint64 stall = m_stalls.take();
        // Of a label of megabytes (a workflow's name under a hostile answer)
        // the file takes what a file name holds.
        QString name = what.left(kLongestName);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QString base = QStringLiteral("%1/%2-%3").arg(m_shots).arg(++m_shot, 2, 10, QLatin1Char('0')).arg(name);
        if (QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow() : firstVisible<QWidget>())
            window->window()->grab().save(base + QStringLiteral(".png"));
        QStringList texts;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisible() && !label->text().isEmpty())
                texts << label->text().left(200).replace(u'\n', u' ');
        QFile out(base + QStringLiteral(".txt"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(
                QStringLiteral("stall %1\ngaps %2\n%3\n").arg(stall).arg(gaps.join(u' '), texts.join(u'\n')).toUtf8());
        m_stalls.take(); // the picture's own cost is not the page's
    }

    template <class T> QCoro::Task<T*> waitFor(std::chrono::milliseconds limit)
    {
        QElapsedTimer clock;
        clock.start();
        T* found = nullptr;
        while (!(found = firstVisible<T>()) && clock.elapsed() < limit.count())
            co_await QCoro::sleepFor(50ms);
        co_return found;
    }

    QCoro::Task<> walkShell()
    {
        QPointer<DesktopSidebar> sidebar = co_await waitFor<DesktopSidebar>(60s);
        if (!sidebar) {
            m_lines += QStringLiteral("missing sidebar\n");
            co_return;
        }
        co_await settle();
        m_stalls.take(); // the start-up is not the first page's
        if (WorkflowAgentExpandable* workflow = sidebar->workflowEntry(); workflow && !workflow->isExpanded()) {
            workflow->toggle();
            co_await settle();
        }
        // The entries are read again after each opening: the role and the
        // workflows shown may change what the sidebar lists.
        for (int i = 0;; ++i) {
            if (!sidebar)
                co_return;
            QList<SidebarItem*> shown;
            for (SidebarItem* item : sidebar->items())
                if (item->isVisible() && !item->isDestructive())
                    shown << item;
            if (i >= shown.size())
                break;
            const QString label = shown.at(i)->label();
            if (!wanted(label, QStringLiteral("sidebar ") + label))
                continue;
            click(shown.at(i));
            co_await settle();
            record(QStringLiteral("sidebar ") + label);
        }
        // The Workflow entry's own pages and its first workflow.
        if (WorkflowAgentExpandable* workflow = sidebar ? sidebar->workflowEntry() : nullptr) {
            QList<QPointer<QWidget>> entries { workflow->allWorkflowItem(), workflow->chatItem() };
            if (!workflow->workflowRows().isEmpty())
                entries << workflow->workflowRows().constFirst();
            for (const QPointer<QWidget>& entry : entries) {
                if (!entry || !entry->isVisible())
                    continue;
                const QString label = entry->property("text").toString();
                // The first workflow's row is asked for as "first workflow":
                // under a hostile answer its name is megabytes.
                const bool firstRow = entries.size() > 2 && entry == entries.constLast();
                if (!wanted(label, QStringLiteral("workflow ") + label)
                    && !(firstRow && m_pages.contains(QStringLiteral("first workflow"))))
                    continue;
                click(entry);
                co_await settle();
                record(QStringLiteral("workflow ") + label);
            }
        }
        if (auto* bar = firstVisible<DesktopTopBar>()) {
            if (wanted(QStringLiteral("notifications"), QStringLiteral("top bar notifications"))) {
                click(bar->bellButton());
                co_await settle();
                record(QStringLiteral("top bar notifications"));
                pressEscape();
                co_await settle(2s);
            }
            for (const char* entry : { "userMenuProfile", "userMenuChangePassword" }) {
                if (!wanted(QString::fromLatin1(entry), QStringLiteral("user menu ") + QString::fromLatin1(entry)))
                    continue;
                QPointer<UserMenuButton> user = bar->userMenuButton();
                if (!user)
                    break;
                click(user);
                co_await settle(2s);
                QWidget* menu = user ? user->menu() : nullptr;
                QWidget* target = menu ? menu->findChild<QWidget*>(QString::fromLatin1(entry)) : nullptr;
                if (!target) {
                    m_lines += QStringLiteral("missing user menu ") + QString::fromLatin1(entry) + u'\n';
                    pressEscape();
                    continue;
                }
                click(target);
                co_await settle();
                record(QStringLiteral("user menu ") + QString::fromLatin1(entry));
            }
        }
    }

    QCoro::Task<> walkGallery()
    {
        co_await QCoro::sleepFor(300ms);
        co_await settle();
        m_stalls.take(); // the start-up is not the first page's
        QStringList names;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith(QLatin1String("galleryEntry:")) && qobject_cast<QAbstractButton*>(w))
                names << w->objectName();
        // A gallery of one page (the table kit's) is walked by showing it.
        if (names.isEmpty())
            record(QStringLiteral("gallery"));
        for (const QString& name : std::as_const(names)) {
            QAbstractButton* entry = nullptr;
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == name)
                    entry = qobject_cast<QAbstractButton*>(w);
            if (!entry || !entry->isVisible()) {
                m_lines += QStringLiteral("missing ") + name + u'\n';
                continue;
            }
            click(entry);
            co_await settle();
            record(name);
            // Back to the gallery's root for the next entry: its overlays,
            // then its routes.
            if (OverlayHost* overlays = OverlayHost::instance())
                overlays->closeAll();
            co_await settle(2s);
            while (core::Navigator::instance().depth() > 1 && core::Navigator::instance().back())
                co_await QCoro::sleepFor(50ms);
            co_await settle(2s);
        }
    }

    static constexpr qsizetype kLongestName = 80;

    QString m_report;
    QString m_lines;
    QString m_shots;
    QStringList m_pages; // KESTRUM_PROBE_PAGES: only these openings
    int m_shot = 0;
    StallMeter m_stalls;
};

} // namespace

void installFromEnvironment()
{
    const QString report = qEnvironmentVariable("KESTRUM_PROBE_WALK");
    if (report.isEmpty() || !qApp)
        return;
    QTimer::singleShot(0, qApp, [report] {
        auto* walk = new Walk(report);
        QCoro::connect(walk->run(), qApp, [walk] { delete walk; });
    });
}

} // namespace walk_probe
