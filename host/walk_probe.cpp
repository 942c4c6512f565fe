#include "walk_probe.h"

#include "probe_input.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/desktop/dt_sub_tab.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/dt_tap_card.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/pressable_card/pressable_card.h"
#include "common_widgets/tap_row/tap_row.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "pages/dev/auth_compact_gallery.h"
#include "pages/dev/fit_check.h"
#include "pages/find_leads/widgets/find_leads_widgets.h"
#include "pages/shared/email_ui.h"
#include "pages/shell/compact_route_pages.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/shell/desktop_sidebar.h"
#include "pages/shell/desktop_top_bar.h"
#include "pages/shell/sidebar_item.h"
#include "pages/shell/user_menu_button.h"
#include "pages/shell/workflow_agent_expandable.h"
#include "utils/lazy_module.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QKeyEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>

#include <QCoroTask>
#include <QCoroTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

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

// Whether a movement of a set length runs (a drawer sliding in, a toast
// coming): spinners and shimmers, which run for ever, do not count.
bool somethingMoves()
{
    QList<QAbstractAnimation*> animations = QCoreApplication::instance()->findChildren<QAbstractAnimation*>();
    for (QWidget* w : QApplication::topLevelWidgets())
        animations += w->findChildren<QAbstractAnimation*>();
    return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation* a) {
        return a->state() == QAbstractAnimation::Running && a->loopCount() == 1 && a->totalDuration() > 0;
    });
}

// Where each shown widget of the windows stands, in one number: the same
// number twice running is a screen that stood still between the readings.
size_t shownGeometry()
{
    size_t seed = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const auto add = [&seed](const QWidget* w) {
            const QRect g = w->geometry();
            seed = qHashMulti(seed, quintptr(w), g.x(), g.y(), g.width(), g.height());
        };
        add(window);
        for (const QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible())
                add(w);
    }
    return seed;
}

// Until every answer asked for is in, nothing of a set length moves and
// the widgets have stood still over a few readings (what an answer or a
// tap set going has been laid out), at most `limit`. The readings are what
// is waited on, not a time: on a loaded machine they come later, and the
// walk with them.
QCoro::Task<> settle(std::chrono::milliseconds limit = 15s)
{
    constexpr int kStillReadings = 4;
    QElapsedTimer clock;
    clock.start();
    size_t last = 0;
    int still = 0;
    while (still < kStillReadings && clock.elapsed() < limit.count()) {
        co_await QCoro::sleepFor(50ms);
        const size_t now = shownGeometry();
        still = !answersPending() && !somethingMoves() && now == last ? still + 1 : 0;
        last = now;
    }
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

// A row of tabs on a page: how many it has and a click on the i-th, as a
// user presses it (scrolled into view first where the row scrolls).
struct TabRow {
    QPointer<QWidget> row;
    int count = 0;
    std::function<void(int)> press;
};

// The kit's rows of tabs shown in `page`, in the order they are found.
QList<TabRow> tabRowsIn(QWidget* page)
{
    QList<TabRow> rows;
    if (!page)
        return rows;
    QList<QWidget*> subTabParents;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* strip = qobject_cast<DtTabStrip*>(w)) {
            rows.append({ strip, strip->count(), [strip = QPointer<DtTabStrip>(strip)](int i) {
                             if (strip && strip->pill(i))
                                 click(strip->pill(i));
                         } });
        } else if (auto* bar = qobject_cast<AppTabBarCommonWidget*>(w)) {
            const int count = bar->controller() ? bar->controller()->length() : 0;
            rows.append({ bar, count, [bar = QPointer<AppTabBarCommonWidget>(bar)](int i) {
                             if (!bar)
                                 return;
                             const QRect r = bar->buttonRect(i);
                             if (QScrollArea* area = bar->scrollArea(); area && area->widget()) {
                                 const QPoint inRow = area->widget()->mapFrom(bar, r.center());
                                 area->ensureVisible(inRow.x(), inRow.y(), r.width() / 2, 0);
                             }
                             click(bar, bar->buttonRect(i).center());
                         } });
        } else if (auto* switcher = qobject_cast<TabSwitcher*>(w)) {
            rows.append({ switcher, int(switcher->tabs().size()), [switcher = QPointer<TabSwitcher>(switcher)](int i) {
                             if (switcher)
                                 click(switcher, switcher->segmentRect(i).center());
                         } });
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            rows.append({ tabs, tabs->count(), [tabs = QPointer<QTabBar>(tabs)](int i) {
                             if (tabs)
                                 click(tabs, tabs->tabRect(i).center());
                         } });
        } else if (qobject_cast<DtSubTab*>(w) && w->parentWidget() && !subTabParents.contains(w->parentWidget())) {
            QWidget* parent = w->parentWidget();
            subTabParents << parent;
            const auto shown = [parent] {
                QList<DtSubTab*> list;
                for (DtSubTab* t : parent->findChildren<DtSubTab*>(Qt::FindDirectChildrenOnly))
                    if (t->isVisible())
                        list << t;
                return list;
            };
            rows.append({ parent, int(shown().size()), [guard = QPointer<QWidget>(parent), shown](int i) {
                             if (!guard)
                                 return;
                             const QList<DtSubTab*> list = shown();
                             if (i < list.size())
                                 click(list.at(i));
                         } });
        }
    }
    return rows;
}

// Whether `w` is one of the cards or rows a list is made of, opened by a tap.
// The phone's screens have more kinds than the desktop's: its tap rows and
// the agents' and lead runs' cards.
bool opensARecord(QWidget* w, bool phone)
{
    if (dynamic_cast<PressableCard*>(w) || dynamic_cast<DtTapCard*>(w))
        return true;
    return phone
        && (dynamic_cast<TapRow*>(w) || qobject_cast<email_ui::Clickable*>(w)
            || dynamic_cast<find_leads_ui::RouteTile*>(w));
}

// The records a page lists, to open as a user would, the first first: the
// first row of its first table with rows (its first column after the check
// boxes), else its list cards, at most `most` of them (a card that does not
// react to a tap sends a user to the next).
QList<std::function<void()>> recordsOf(QWidget* page, bool phone, int most)
{
    QList<std::function<void()>> found;
    if (!page)
        return found;
    for (DtTableView* table : page->findChildren<DtTableView*>()) {
        if (!table->isVisible() || !table->model() || table->model()->rowCount() == 0)
            continue;
        const int column = std::min(1, table->model()->columnCount() - 1);
        const QRect cell = table->visualRect(table->model()->index(0, column));
        if (cell.isEmpty())
            continue;
        found << [table = QPointer<DtTableView>(table), cell] {
            if (table)
                click(table->viewport(), cell.center());
        };
        return found;
    }
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (found.size() >= most)
            break;
        if (!w->isVisible() || !opensARecord(w, phone))
            continue;
        found << [card = QPointer<QWidget>(w)] {
            if (card)
                click(card, QPoint(card->width() / 4, card->height() / 2));
        };
    }
    return found;
}

// Whether `button` is one a user presses to go somewhere on the page: not a
// toggle (a switch, a check box, a chip), not a back arrow, nothing that
// removes, leaves or signs out.
bool opensSomething(const QAbstractButton* button)
{
    if (button->isCheckable())
        return false;
    static const QRegularExpression leaves(
        QStringLiteral(R"(\b(back|delete|remove|log ?out|sign ?out|disconnect|cancel|close|clear|reset)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Names are camel case ("appBarBack", "deleteRowButton").
    static const QRegularExpression leavesByName(
        QStringLiteral("back|delete|remove|logout|signout|disconnect|cancel|close|clear|reset"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& text : { button->text(), button->toolTip(), button->accessibleName() })
        if (leaves.match(text).hasMatch())
            return false;
    return !leavesByName.match(button->objectName()).hasMatch();
}

// The buttons of `page` a user would try first, in reading order (top to
// bottom, then left to right): shown, enabled, and none of a row of tabs,
// a list's record or a table.
QList<QPointer<QAbstractButton>> pageButtonsOf(QWidget* page, bool phone)
{
    QList<QAbstractButton*> found;
    if (!page)
        return {};
    QList<QWidget*> rows;
    for (const TabRow& row : tabRowsIn(page))
        if (row.row)
            rows << row.row;
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->width() < 4 || b->height() < 4 || opensARecord(b, phone)
            || !opensSomething(b))
            continue;
        const bool inRow = std::any_of(rows.begin(), rows.end(), [b](QWidget* row) { return row->isAncestorOf(b); });
        bool inTable = false;
        for (const QWidget* p = b->parentWidget(); p && p != page && !inTable; p = p->parentWidget())
            inTable = qobject_cast<const DtTableView*>(p) != nullptr;
        if (!inRow && !inTable)
            found << b;
    }
    const auto at = [page](const QAbstractButton* b) { return b->mapTo(page, QPoint(0, 0)); };
    std::stable_sort(found.begin(), found.end(), [&at](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = at(a);
        const QPoint pb = at(b);
        // A row of buttons is one line even where their tops differ a little.
        if (std::abs(pa.y() - pb.y()) > 8)
            return pa.y() < pb.y();
        return pa.x() < pb.x();
    });
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : std::as_const(found))
        out << b;
    return out;
}

// Puts away the platform's file dialogs a tap opened (an export's, an
// import's): the walk chooses no file.
void rejectFileDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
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
        if (const QStringList part = qEnvironmentVariable("KESTRUM_PROBE_PART").split(u'/'); part.size() == 2) {
            m_parts = std::max(1, part.at(1).toInt());
            m_part = std::clamp(part.at(0).toInt(), 0, m_parts - 1);
        }
        const QStringList size = qEnvironmentVariable("KESTRUM_PROBE_SIZE").split(u'x');
        if (size.size() == 2)
            m_size = QSize(size.at(0).toInt(), size.at(1).toInt());
        if (!m_shots.isEmpty())
            QDir().mkpath(m_shots);
    }

    QCoro::Task<> run()
    {
        if (m_gallery)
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
    // the name the report gives it; all are when it names none. Under
    // KESTRUM_PROBE_PART=<i>/<n> only every nth of those, from the ith:
    // the n parts of a walk, each in a process of its own, open together
    // what the whole walk opens.
    bool wanted(const QString& label, const QString& what)
    {
        if (!m_pages.isEmpty() && !m_pages.contains(label) && !m_pages.contains(what))
            return false;
        return m_openings++ % m_parts == m_part;
    }

    void record(const QString& what)
    {
        const QString line = (placeholderShown() ? QStringLiteral("placeholder ") : QStringLiteral("open ")) + what;
        m_lines += line + u'\n';
        std::fprintf(stderr, "walk: %s\n", qPrintable(line));
        if (!m_shots.isEmpty())
            shoot(what);
        check(what);
    }

    // Where the page stands: on the desktop the shell's content area, at
    // the walk's size; under a gallery its phone frame. None when the walk
    // checks no fit (no size asked for, a gallery without a phone frame).
    QWidget* pageFrame() const
    {
        const QString name = m_gallery ? QStringLiteral("myApp") : QStringLiteral("desktopContent");
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() != name || !w->isVisible())
                continue;
            if (!m_gallery)
                return m_size.isValid() ? w : nullptr;
            QWidget* frame = w->parentWidget();
            return frame && frame->size() == auth_compact_gallery::kScreenSize ? frame : nullptr;
        }
        return nullptr;
    }

    // The page shown, in which the walk looks for tabs and records.
    QWidget* currentPage() const
    {
        if (m_gallery)
            return core::Navigator::instance().currentPage();
        auto* content = qobject_cast<QStackedWidget*>(pageFrame());
        return content ? content->currentWidget() : nullptr;
    }

    // Each way the page shown does not fit its frame, a line "unfit <what>:
    // <fault>" each.
    void check(const QString& what)
    {
        QWidget* frame = pageFrame();
        if (!frame)
            return;
        QStringList found;
        if (m_gallery) {
            // The gallery's cover ("Choose a screen") hides the shell a tap
            // went back to; a sheet's barrier, the page under it.
            for (QWidget* w : frame->findChildren<QWidget*>(QStringLiteral("galleryChooseScreen")))
                if (w->isVisible())
                    return;
            OverlayHost* overlays = OverlayHost::instance();
            // A list made anew on each call: its ends are taken from one copy.
            const QList<OverlayLayer*> layers = overlays ? overlays->layers() : QList<OverlayLayer*>();
            const bool layered = overlays && overlays->isVisible()
                && std::any_of(
                    layers.begin(), layers.end(), [](const OverlayLayer* layer) { return !layer->isClosing(); });
            // What an entry laid over the whole frame (a tab shown on its
            // own) hides the routes under it; with none, the shell of the
            // root route is the desktop's, which no phone shows.
            QWidget* shown = frame;
            const QObjectList stacked = frame->children();
            for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
                auto* w = qobject_cast<QWidget*>(*it);
                if (w && w->isVisible() && w->geometry().contains(frame->rect())) {
                    shown = w;
                    break;
                }
            }
            if (!layered && shown->objectName() == QLatin1String("myApp")
                && core::Navigator::instance().currentRoute() == u"/home")
                return;
            if (shown->objectName() == QLatin1String("myApp"))
                shown = frame;
            found = fit_check::faults(layered ? static_cast<QWidget*>(overlays) : shown);
            found += fit_check::windowFaults(frame);
        } else {
            found = fit_check::faults(frame);
            found += fit_check::windowFaults(frame->window());
            reportTextSizes(what);
            // The drawers and dialogs over the page, in the window.
            if (OverlayHost* overlays = OverlayHost::instance())
                found += fit_check::faults(overlays);
            if (frame->window()->size() != m_size)
                found << QStringLiteral("the window is %1 x %2, not %3 x %4")
                             .arg(frame->window()->width())
                             .arg(frame->window()->height())
                             .arg(m_size.width())
                             .arg(m_size.height());
        }
        found.removeDuplicates();
        // A page that does not fit at all says so in a few lines, not hundreds.
        if (found.size() > kFaultsTold) {
            const qsizetype more = found.size() - kFaultsTold;
            found.resize(kFaultsTold);
            found << QStringLiteral("and %1 more").arg(more);
        }
        for (const QString& fault : std::as_const(found)) {
            const QString line = QStringLiteral("unfit ") + what + QStringLiteral(": ") + fault;
            m_lines += line + u'\n';
            std::fprintf(stderr, "walk: %s\n", qPrintable(line));
        }
    }

    // A page in its phone layout keeps its text sizes whatever the window:
    // its texts and their sizes are reported ("texts <what>\t<text>=<px>\t…"),
    // for the walk at the other size to be compared with.
    void reportTextSizes(const QString& what)
    {
        QWidget* page = currentPage();
        QWidget* screen = page ? compact_pages::screenOf(page) : nullptr;
        if (!screen || (OverlayHost::instance() && OverlayHost::instance()->topLayer()))
            return;
        const QHash<QString, int> sizes = fit_check::textSizes(screen);
        QStringList entries;
        for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
            entries << QString(it.key()).replace(u'\t', u' ') + u'=' + QString::number(it.value());
        entries.sort();
        m_lines += QStringLiteral("texts ") + what + u'\t' + entries.join(u'\t') + u'\n';
    }

    // What stands open over the page: the routes, the desktop stack's pages
    // and the overlays, to tell whether a click opened something.
    int openedDepth() const
    {
        int depth = core::Navigator::instance().depth();
        if (auto* nav = core::ServiceLocator::instance().find<DesktopNavController>())
            depth += int(nav->stackPages().size());
        if (OverlayHost* overlays = OverlayHost::instance())
            for (const OverlayLayer* layer : overlays->layers())
                depth += layer->isClosing() ? 0 : 1;
        return depth;
    }

    // Back to what was open at `depth`: the overlays, then the pages above.
    // Never past `keep`, the page the walk went on from: a page that came
    // late and went again leaves the count of what is open behind.
    QCoro::Task<> closeAbove(int depth, QPointer<QWidget> keep = {})
    {
        if (OverlayHost* overlays = OverlayHost::instance())
            overlays->closeAll();
        co_await settle(2s);
        for (int tries = 0; openedDepth() > depth && tries < 5; ++tries) {
            if (m_gallery && keep && currentPage() == keep)
                break;
            auto* nav = core::ServiceLocator::instance().find<DesktopNavController>();
            if (m_gallery)
                core::Navigator::instance().back();
            else if (nav && nav->canPop())
                nav->pop();
            else
                break;
            co_await settle(2s);
        }
    }

    // Inside the page the walk has just opened, when it checks fits: its
    // first record (and that page's tabs), then each of its own tabs. On the
    // phone each tab's first record is opened too: a gallery entry's screens
    // are the ones its taps lead to.
    QCoro::Task<> walkInside(QString what)
    {
        if (!pageFrame())
            co_return;
        if (co_await openFirstRecord(what)) {
            co_await walkTabs(what + QStringLiteral(" first record"), false);
            co_await openFirstButton(what + QStringLiteral(" first record"));
        }
        co_await closeAboveRecord();
        co_await openFirstButton(what);
        co_await walkTabs(what, m_gallery);
    }

    // What is on top: the last overlay open (a drawer, a sheet, a dialog),
    // else the page shown.
    QWidget* topmost() const
    {
        if (OverlayHost* overlays = OverlayHost::instance()) {
            const QList<OverlayLayer*> layers = overlays->layers();
            for (auto it = layers.crbegin(); it != layers.crend(); ++it)
                if (!(*it)->isClosing() && (*it)->content())
                    return (*it)->content();
        }
        return currentPage();
    }

    // The first of the page's buttons that opens something (a page, a
    // drawer, a dialog, a sheet), as a user's first tap would, recorded and
    // closed again. Buttons that open nothing are passed over, a few at most.
    QCoro::Task<bool> openFirstButton(QString what)
    {
        QPointer<QWidget> page = topmost();
        const QPointer<QWidget> under = currentPage();
        const int depth = openedDepth();
        const QList<QPointer<QAbstractButton>> buttons = pageButtonsOf(page, m_gallery);
        int tried = 0;
        for (const QPointer<QAbstractButton>& button : buttons) {
            if (tried >= kButtonsTried)
                break;
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            ++tried;
            const QString label = button->text().isEmpty() ? button->objectName() : button->text();
            std::fprintf(stderr, "walk: %s: tries '%s'\n", qPrintable(what), qPrintable(label.left(60)));
            click(button);
            co_await settle();
            rejectFileDialogs();
            if (openedDepth() > depth) {
                record(what + QStringLiteral(" first button"));
                co_await closeAbove(depth, under);
                co_return true;
            }
            // It left the page (a back arrow by another name): nothing more to try here.
            if (!page || openedDepth() < depth || !page->isVisible())
                co_return false;
        }
        co_return false;
    }

    // Opens the first record of the page shown that reacts to a tap and
    // records it; whether something opened. closeAboveRecord() goes back
    // from it.
    QCoro::Task<bool> openFirstRecord(QString what)
    {
        m_recordDepth.reset();
        m_recordPage = currentPage();
        const QList<std::function<void()>> records = recordsOf(currentPage(), m_gallery, kRecordsTried);
        if (records.isEmpty())
            co_return false;
        m_recordDepth = openedDepth();
        for (const std::function<void()>& open : records) {
            open();
            co_await settle();
            if (openedDepth() > *m_recordDepth) {
                record(what + QStringLiteral(" first record"));
                co_return true;
            }
            if (currentPage() != m_recordPage)
                break;
        }
        co_return false;
    }

    QCoro::Task<> closeAboveRecord()
    {
        if (m_recordDepth)
            co_await closeAbove(*std::exchange(m_recordDepth, std::nullopt), m_recordPage);
    }

    // Each tab of the page's rows of tabs (but the `known` ones), and with
    // `records` what a first tap on each tab's screen opens: its first
    // record, its first button and the tabs of the rows it brings.
    QCoro::Task<> walkTabs(QString what, bool records, QList<QPointer<QWidget>> known = {})
    {
        QList<QPointer<QWidget>> rows;
        QList<QPair<QByteArray, int>> kinds; // a row built anew is known by its class and its count
        for (const TabRow& row : tabRowsIn(currentPage())) {
            if (known.contains(row.row))
                continue;
            rows << row.row;
            kinds << qMakePair(QByteArray(row.row ? row.row->metaObject()->className() : ""), row.count);
        }
        for (qsizetype k = 0; k < rows.size(); ++k) {
            for (int i = 0;; ++i) {
                // Found again each time: a tab may build its page's rows anew,
                // and the page a tab builds may hold rows of its own, found
                // before this one: the row is known by its widget.
                const QList<TabRow> now = tabRowsIn(currentPage());
                auto row = std::find_if(
                    now.begin(), now.end(), [&](const TabRow& r) { return rows.at(k) && r.row == rows.at(k); });
                if (row == now.end() && !rows.at(k))
                    row = std::find_if(now.begin(), now.end(), [&](const TabRow& r) {
                        return r.row && r.count == kinds.at(k).second
                            && kinds.at(k).first == r.row->metaObject()->className();
                    });
                if (row == now.end() || i >= row->count)
                    break;
                row->press(i);
                co_await settle();
                const QString tab = QStringLiteral("%1 tab %2.%3").arg(what).arg(k + 1).arg(i + 1);
                record(tab);
                if (!records)
                    continue;
                co_await openFirstRecord(tab);
                co_await closeAboveRecord();
                co_await openFirstButton(tab);
                co_await walkTabs(tab, false, known + rows);
            }
        }
    }

    // With KESTRUM_PROBE_SHOTS: the window as a picture, the texts it shows,
    // the longest stall since the last page and the memory resident now and
    // at its peak so far (KiB), one file each per page.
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
            out.write(QStringLiteral("stall %1\ngaps %2\nrss %3\nhwm %4\n%5\n")
                          .arg(stall)
                          .arg(gaps.join(u' '))
                          .arg(probe_input::statusKiB("VmRSS"))
                          .arg(probe_input::statusKiB("VmHWM"))
                          .arg(texts.join(u'\n'))
                          .toUtf8());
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
        if (m_size.isValid()) {
            QWidget* window = sidebar->window();
            window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            window->resize(m_size);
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
            co_await walkInside(QStringLiteral("sidebar ") + label);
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
                co_await walkInside(QStringLiteral("workflow ") + label);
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
        // The splash hands over to the root route once its wait is out: an
        // entry opened before that would be replaced by the root under the walk.
        QElapsedTimer clock;
        clock.start();
        while (core::Navigator::instance().stack().contains(QStringLiteral("/splash")) && clock.elapsed() < 60000)
            co_await QCoro::sleepFor(50ms);
        co_await settle();
        m_stalls.take(); // the start-up is not the first page's
        // In the gallery's order, top to bottom: the same walk each time.
        QList<QWidget*> entries;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith(QLatin1String("galleryEntry:")) && qobject_cast<QAbstractButton*>(w))
                entries << w;
        std::stable_sort(entries.begin(), entries.end(), [](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
            const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList names;
        for (const QWidget* w : std::as_const(entries))
            names << w->objectName();
        // A gallery of one page (the table kit's) is walked by showing it.
        if (names.isEmpty())
            record(QStringLiteral("gallery"));
        for (const QString& name : std::as_const(names)) {
            if (!wanted(name.mid(name.indexOf(u':') + 1), name))
                continue;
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
            co_await walkInside(name);
            // Back to the gallery's root for the next entry: its overlays,
            // then its routes.
            if (OverlayHost* overlays = OverlayHost::instance())
                overlays->closeAll();
            co_await settle(2s);
            while (core::Navigator::instance().depth() > 1 && core::Navigator::instance().back())
                co_await settle(2s);
            co_await settle(2s);
        }
    }

    static constexpr qsizetype kLongestName = 80;
    static constexpr int kButtonsTried = 2;
    static constexpr int kRecordsTried = 2;
    static constexpr qsizetype kFaultsTold = 12;

    QString m_report;
    QString m_lines;
    QString m_shots;
    QStringList m_pages; // KESTRUM_PROBE_PAGES: only these openings
    int m_part = 0; // KESTRUM_PROBE_PART: which part of the walk this is
    int m_parts = 1;
    int m_openings = 0; // the openings asked for so far, taken or not
    QSize m_size; // KESTRUM_PROBE_SIZE: the window's, where the desktop walk checks fits
    bool m_gallery = qEnvironmentVariableIsSet("KESTRUM_GALLERY");
    int m_shot = 0;
    std::optional<int> m_recordDepth; // what was open before the record the walk opened
    QPointer<QWidget> m_recordPage; // the page it was opened from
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
