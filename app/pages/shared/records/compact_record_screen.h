#pragma once

// The frame of a compact record detail (lead, deal): the collapsing bar over
// the record's header, white under a short tab too, and under it the tab
// strip over the tabs' pages, of which only the shown one is laid out so
// that each tab is as tall as it is. The parts are named after the screen's
// prefix ("dealDetail": "dealDetailAppBar", "dealDetailContent",
// "dealDetailTabs", "dealDetailTabPages").

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class CustomSliverAppBar;
class QLabel;
class QVBoxLayout;
class QWidget;
class TabController;

namespace compact_record_screen {

struct Frame {
    QString prefix; // "dealDetail"
    QString title;
    int expandedHeight = 0;
    QWidget* header = nullptr;
    QList<QWidget*> menu;
    QStringList tabs;
    // The pages of the tabs, in their order, made under `pages`.
    std::function<QList<QWidget*>(QWidget* pages)> pages;
    // What stands above the tab strip (a notice), if anything.
    std::function<void(QVBoxLayout* content)> aboveTabs;
    // Whether the bar's body is painted white below a short tab.
    bool whiteUnderTabs = true;
};

// A grey line centred in the screen's body ("Deal not found"), named `name`.
QLabel* centredNote(const QString& text, const char* name);

// The record a detail could not show: its noun ("Deal"), its picture and the
// object name of its "not found" state.
struct Missed {
    QString noun;
    QString imagePath;
    const char* name = nullptr;
};
// The body of a detail whose record did not come. A load that failed (no
// answer, a refusal: `error`, the record not `missing`) says why with
// `retryFailure`; a record the server does not have is "<noun> not found"
// with Back, and Retry when `retryMissing` is given.
QWidget* missedBody(const QString& error, bool missing, const Missed& what, std::function<void()> retryFailure,
    std::function<void()> retryMissing);

// The id of route arguments {"id": …}: any value that reads as a whole
// number; none without one.
std::optional<qint64> routeId(const QVariant& arguments);

// Builds the bar with its body under `screen`; back goes back. The tab shown
// first is the one `tabs` showed, if any; `tabs` becomes the new strip's.
CustomSliverAppBar* build(const Frame& frame, QWidget* screen, QPointer<TabController>& tabs);

} // namespace compact_record_screen
