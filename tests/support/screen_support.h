#pragma once

// What screen tests share: a click where a user would press, and a shown
// window of a phone's size with the route stack and the overlay host.

#include "core/navigator.h"
#include "routes/feature_routes.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class OverlayHost;
class QAbstractScrollArea;
class QStackedWidget;
class QTemporaryDir;
class QWidget;

namespace testing_support {

// The program's own look for a scope: its fonts (Poppins, where the
// build's assets hold it), palette and style sheet, as the program starts
// with; the test's own look comes back at the end. A test of what fits in
// the font drawn with holds one before it builds its page.
class ProgramLook {
public:
    ProgramLook();
    ~ProgramLook();
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;
    // Whether the real font came (the assets hold it).
    static bool hasTheRealFont();

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// Whether a click may land on a widget that is not shown. `Allowed` is for
// the few tests that press a control of a page not in view (as no user can).
enum class Hidden { Refused, Allowed };

// A left click at `at` in `w` (its centre when null), delivered to the
// visible widget shown at that point, as the window routes a real click.
// When that point lies outside the viewport of the scroll area holding `w`,
// the area is scrolled to show `w` first, as a user would. Fails the test,
// clicking nothing, when `w` is null or (unless allowed) still hidden once
// pending events have run. Events are processed after.
void click(QWidget* w, QPoint at = {}, Hidden hidden = Hidden::Refused);

// Turns the mouse wheel over the middle of `viewport` by `notches` (positive
// scrolls down), as a user scrolls a list. Events are processed after.
void wheel(QWidget* viewport, int notches);

// Turns the wheel over the middle of `w` by `notches` and hands the turn on
// to each parent in turn until one takes it, as the window delivers a turn
// of the user's (a turn sent in code stops at its first receiver). Events
// are processed after.
void wheelOver(QWidget* w, int notches);

// Turns the wheel over `area` until `allLoaded` holds (a list loads its next
// page as its end is reached) and the list rests at its end. False when it
// never gets there.
bool wheelToTheEnd(QAbstractScrollArea* area, const std::function<bool()>& allLoaded);

// Wheels the one pull-to-refresh list shown in `screen` through all its rows
// (see `wheelToTheEnd`) and expects it
// to end as a phone list ends: while more can load the load-more footer is
// there and comes into view under the rows (`pagesMore`: the list holds more
// than its first page); once every row is in, the footer is gone and the
// lowest of `rows` (the cards shown) ends whole inside the view, clear of
// the round `add` button over its corner. Saves the window under `shot`.
void expectTheListEndsClearOf(QWidget* screen, QWidget* add, bool pagesMore,
    const std::function<QList<QWidget*>()>& rows, const std::function<bool()>& allLoaded, const QString& shot);

inline constexpr QSize kPhoneSize { 360, 724 };

// Resizes a window to the phone's size and lets the layouts follow.
void usePhoneSize(QWidget* window);

// The shown texts and controls under `root` that are cut at the left or
// right (by `root`'s edge or an ancestor's), and the horizontal scroll bars
// shown, each as "class objectName 'text'". Empty when the page fits its
// width. A row meant to scroll sideways (a tab row, a wide table) is marked
// with the property "scrollsSideways" and is left out, its scroll bar too.
QStringList cutAtTheSides(QWidget* root);

// The shown scroll bars under `root` that are not the compact screens' thin
// bar (wider than 8 px across, or with arrow buttons), each as "objectName
// of its area, width". Empty when every bar is the thin one.
QStringList wideScrollBars(QWidget* root);

// The shown picker fields under `root` dressed apart from the form's first
// shown text field: other corners, or their text starting at another inset;
// and the shown phone fields whose code or number is written at another size.
// Each as "objectName: what differs". Empty when they match.
QStringList pickersDressedApart(QWidget* root);

// The shown one-line labels under `root` whose text runs past their own
// width, cut off short instead of wrapping or ending in "…", each as
// "objectName 'text'". Empty when every text shows whole or elided. A label
// that paints its own shortened text carries the property "elidesItself".
QStringList textsCutShort(QWidget* root);

// The real file dialog the program opened (a QFileDialog window), answered
// as a user does: `path` typed into its name box, then Enter; or Escape.
// False when no dialog showed within the wait, or it did not close.
bool answerFileDialog(const QString& path);
bool cancelFileDialog();
// Whether a file dialog is shown.
bool fileDialogShown();

// Desktop helpers that answer as xdg-open and xdg-email do where nothing is
// set up to open a file or compose a message ("no method available", exit
// status 3), first on PATH while the object lives. Each notes its call.
class FailingDesktopHelpers {
public:
    FailingDesktopHelpers();
    ~FailingDesktopHelpers();
    FailingDesktopHelpers(const FailingDesktopHelpers&) = delete;
    FailingDesktopHelpers& operator=(const FailingDesktopHelpers&) = delete;
    // Each call's program and arguments, a line each.
    QString called() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_path;
};

// Lets the screen shown in `window` come to rest, saves it as `<shot>.png`
// and expects it to fit the phone: nothing reaching past its sides, cut at
// the sides or cut short, no scroll bar but the thin one, no floating
// button over a control, its pickers dressed as its text fields.
void expectFitsThePhone(QWidget* window, const QString& shot);

// Opens a gallery's entries one after another, as a user clicking down its
// list: `open(i)` opens the i-th (a route pushed, an overlay shown); once it
// shows and its answers are in, it is expected to fit the phone, shot as
// `<gallery>_<i>_360x724`, and closed again (a file dialog it opened is
// cancelled, as a user would, then its overlays and its routes go).
void walkTheGallery(QWidget* window, OverlayHost* overlay, const QString& gallery, const QStringList& labels,
    const std::function<void(int)>& open);

// The same walk over a gallery's entries (each with its `label`), each
// opened by `open(entry)`.
template <class Entry, class Open>
void walkTheEntries(
    QWidget* window, OverlayHost* overlay, const QString& gallery, const QList<Entry>& entries, Open open)
{
    QStringList labels;
    for (const Entry& e : entries)
        labels << e.label;
    walkTheGallery(window, overlay, gallery, labels, [&entries, &open](int i) { open(entries.at(i)); });
}

// A phone-size window, shown, for the compact screens on their routes: a
// route stack that fills it and is the navigator's host, the overlay host
// over it. `Base` is the area's fixture (the stand-in, the session).
template <class Base> class PhoneWindowTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure())
            return;
        openPhoneWindow();
    }
    void TearDown() override
    {
        closePhoneWindow();
        Base::TearDown();
    }

    // The routes the stack knows; none keeps the navigator's.
    virtual QList<core::RouteDefinition> phoneRoutes() const;
    // A route opened first, for the screens to go back to; none opens nothing.
    virtual QString routeUnder() const { return {}; }

    std::unique_ptr<QWidget> window;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;

private:
    void openPhoneWindow();
    void closePhoneWindow();
};

// The window's parts, built and taken down outside the template.
struct PhoneWindowParts {
    std::unique_ptr<QWidget> window;
    QStackedWidget* routes = nullptr;
    OverlayHost* overlay = nullptr;
};
PhoneWindowParts openPhoneWindow(const QList<core::RouteDefinition>& routes, const QString& under);
void closePhoneWindow(std::unique_ptr<QWidget>& window);

template <class Base> QList<core::RouteDefinition> PhoneWindowTest<Base>::phoneRoutes() const
{
    return featureRoutes();
}

template <class Base> void PhoneWindowTest<Base>::openPhoneWindow()
{
    PhoneWindowParts parts = testing_support::openPhoneWindow(phoneRoutes(), routeUnder());
    window = std::move(parts.window);
    routes = parts.routes;
    overlay = parts.overlay;
}

template <class Base> void PhoneWindowTest<Base>::closePhoneWindow()
{
    testing_support::closePhoneWindow(window);
    routes = nullptr;
    overlay = nullptr;
}

} // namespace testing_support
