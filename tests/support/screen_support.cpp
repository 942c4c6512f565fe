/*
 * Drives Qt widgets with synthetic clicks, wheel turns and keys, then measures where things ended
 * up so that screen tests can judge the layout. Tests usually open a phone window, act on it, call
 * the expect functions and close it again; openPhoneWindow and closePhoneWindow bind the singleton
 * navigator to that window and release it, so they belong in pairs. The list functions collect
 * offenders as text, and expectFitsThePhone turns them into test failures; walkTheGallery repeats
 * that for a series of entries. Waiting goes through spinUntil, waitForAnswers and flushEvents,
 * since geometry read before pending events have run may be out of date.
 */
#include "screen_support.h"

#include "test_support.h"
#include "app_base_theme.h"
#include "utils/app_text_style.h"

#include "common_widgets/app_smart_refresh/app_smart_refresh.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/phone_number_field/phone_number_field.h"
#include "core/navigator.h"
#include "pages/dev/fit_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>

#include <algorithm>

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

namespace testing_support {

// The member initialisers read the application's look at the moment a Saved is made. ProgramLook
// makes it in its initialiser list, so the snapshot is taken before the constructor body applies
// the theme.
struct ProgramLook::Saved {
    QString sheet = qApp->styleSheet();
    QPalette palette = QApplication::palette();
    QFont font = QApplication::font();
};

ProgramLook::ProgramLook()
    : m_saved(std::make_unique<Saved>())
{
    AppBaseTheme::apply(*qApp);
}

// Puts back what this object found, not a fixed default. Objects whose lifetimes overlap must
// therefore end in the reverse order of their making, or an earlier look comes back too late.
ProgramLook::~ProgramLook()
{
    qApp->setStyleSheet(m_saved->sheet);
    QApplication::setPalette(m_saved->palette);
    QApplication::setFont(m_saved->font);
}

// Looks in the list of fonts BaseFonts::load() returns, not at the application's current font, so
// the answer does not depend on a ProgramLook being alive.
bool ProgramLook::hasTheRealFont()
{
    return BaseFonts::load().contains(QString::fromLatin1(BaseFonts::kPoppins));
}

namespace {

// Scrolls the nearest scroll area holding `w` until `point` of `w` shows
// in its viewport; a point already in view moves nothing.
void scrollIntoView(QWidget* w, QPoint point)
{
    // Climbs from the parent of `w` to the first scroll area whose content is or holds `w`. An
    // area that is an ancestor only through its own parts, such as a scroll bar, is passed over.
    // The walk ends at that first match, so outer scroll areas are not moved.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(p);
        if (!scroll || !scroll->widget() || (scroll->widget() != w && !scroll->widget()->isAncestorOf(w)))
            continue;
        QWidget* viewport = scroll->viewport();
        // The test is on the point, but the scrolling brings in the widget. The events are run at
        // once so that the caller looks up and maps its target in the settled layout.
        if (!viewport->rect().contains(w->mapTo(viewport, point))) {
            scroll->ensureWidgetVisible(w);
            flushEvents();
        }
        return;
    }
}

} // namespace

void click(QWidget* w, QPoint at, Hidden hidden)
{
    if (!w) {
        ADD_FAILURE() << "nothing to click";
        return;
    }
    // A widget a layout has just taken shows on the next pass of the loop,
    // as the user would see it.
    if (!w->isVisible() && hidden == Hidden::Refused) {
        // Running events can delete `w`, so only the guard may be asked about it until it is known
        // to be alive.
        const QPointer<QWidget> guard(w);
        flushEvents();
        if (!guard) {
            ADD_FAILURE() << "the widget to click was deleted";
            return;
        }
        if (!w->isVisible()) {
            ADD_FAILURE() << "a click on a hidden " << w->metaObject()->className() << " \""
                          << w->objectName().toStdString() << '"';
            return;
        }
    }
    // A QPoint of (0, 0) counts as null, so asking for the exact top left corner gives the centre
    // instead. For a widget of 100 by 40 the centre is (49, 19), as QRect halves its last pixel,
    // 99 and 39, and rounds down.
    const QPoint point = at.isNull() ? w->rect().center() : at;
    scrollIntoView(w, point);
    // childAt finds the innermost shown child at the point, and null means that `w` itself is hit.
    // The point is then mapped from `w` into the target, which works because the target is `w` or
    // lies below it.
    QWidget* target = w->childAt(point);
    if (!target)
        target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, point));
    flushEvents();
}

void wheel(QWidget* viewport, int notches)
{
    // Qt counts 120 units to a wheel notch and takes a negative vertical delta as scrolling down,
    // hence the sign: 3 notches become -360, and -1 notch becomes 120, which scrolls up.
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &turn);
    flushEvents();
}

void wheelOver(QWidget* w, int notches)
{
    QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    for (QWidget* to = w; to; to = to->parentWidget()) {
        QWheelEvent turn(
            at, global, QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // An event starts out accepted, so without this a receiver that never looked at the turn
        // would seem to have taken it, and the walk would stop at `w`.
        turn.ignore();
        QCoreApplication::sendEvent(to, &turn);
        // Besides acceptance, a window or a widget that blocks mouse propagation ends the walk, as
        // it does for a real wheel turn.
        if (turn.isAccepted() || to->isWindow() || to->testAttribute(Qt::WA_NoMousePropagation))
            break;
        // Moves the point into the parent's coordinates while the global point stays fixed. For a
        // 100 by 40 widget at (10, 300), the point (50, 20) becomes (60, 320) for its parent.
        at += to->pos();
    }
    flushEvents();
}

bool wheelToTheEnd(QAbstractScrollArea* area, const std::function<bool()>& allLoaded)
{
    // Each page is asked for and laid out on the way: a slow machine needs long.
    return spinUntil(
        [&] {
            // Runs on each poll, so the list gets another 20 notches until the condition holds.
            // `allLoaded` is asked after each turn, before the bar is looked at;
            // expectTheListEndsClearOf relies on that to watch the footer on the way.
            wheel(area->viewport(), 20);
            QScrollBar* bar = area->verticalScrollBar();
            if (!allLoaded() || bar->value() < bar->maximum())
                return false;
            // A page that has just landed may still grow the list.
            waitUntilStill(area);
            // Both conditions are asked again after the list has settled. If its range grew
            // meanwhile, the value lies below the new maximum and the next poll wheels on. A list
            // that fits its view has its value and maximum equal from the start.
            return bar->value() == bar->maximum() && allLoaded();
        },
        std::chrono::minutes(2));
}

QStringList pickersDressedApart(QWidget* root)
{
    QStringList apart;
    if (!root)
        return apart;
    const QList<AppTextField*> texts = root->findChildren<AppTextField*>();
    // The first shown text field found is the measure for the pickers and the phone fields alike.
    // A form without one has nothing to compare with and gives an empty list, which reads the same
    // as a match.
    const auto text = std::find_if(texts.begin(), texts.end(), [](AppTextField* f) { return f->isVisible(); });
    if (text == texts.end())
        return apart;
    InputDecorator* reference = (*text)->decorator();
    // Measures from the field's own box to its editor, so fields at different places on the form
    // compare equal. If the text field's editor starts 16 px into its box and a picker's 12 px,
    // the entry reads "text at 12, not 16".
    const auto inset = [](InputDecorator* d) { return d->editor()->mapTo(d->box(), QPoint()).x(); };
    for (CustomPickerField* picker : root->findChildren<CustomPickerField*>()) {
        if (!picker->isVisible())
            continue;
        InputDecorator* d = picker->decorator();
        if (d->box()->radius() != reference->box()->radius())
            apart.append(QStringLiteral("%1: corners %2, not %3")
                             .arg(picker->objectName())
                             .arg(d->box()->radius())
                             .arg(reference->box()->radius()));
        // Both line edits draw without frame or padding: where they sit is
        // where their text starts.
        if (inset(d) != inset(reference))
            apart.append(
                QStringLiteral("%1: text at %2, not %3").arg(picker->objectName()).arg(inset(d)).arg(inset(reference)));
    }
    // A phone field writes its code and number as large as the form's texts.
    const int size = QFontInfo(reference->editor()->font()).pixelSize();
    for (PhoneNumberField* phone : root->findChildren<PhoneNumberField*>()) {
        if (!phone->isVisible())
            continue;
        // QFontInfo gives the pixel size of the font really used, so sizes set in points and in
        // pixels can be compared. A part that is not found is skipped, not reported.
        for (const char* part : { "phoneCode", "phoneNumber" })
            if (auto* w = phone->findChild<QWidget*>(QString::fromLatin1(part));
                w && QFontInfo(w->font()).pixelSize() != size)
                apart.append(QStringLiteral("%1: %2 at %3 px, not %4")
                                 .arg(phone->objectName(), QString::fromLatin1(part))
                                 .arg(QFontInfo(w->font()).pixelSize())
                                 .arg(size));
    }
    return apart;
}

QStringList wideScrollBars(QWidget* root)
{
    QStringList wide;
    if (!root)
        return wide;
    for (QScrollBar* bar : root->findChildren<QScrollBar*>()) {
        if (!bar->isVisible())
            continue;
        // The option is filled by hand because QScrollBar keeps its own initStyleOption protected.
        // The style needs the range and position to work out the rectangles of the bar's parts.
        QStyleOptionSlider o;
        o.initFrom(bar);
        o.orientation = bar->orientation();
        o.minimum = bar->minimum();
        o.maximum = bar->maximum();
        o.pageStep = bar->pageStep();
        o.sliderPosition = bar->sliderPosition();
        o.sliderValue = bar->value();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine, bar);
        // The thickness is the width of a vertical bar but the height of a horizontal one. A
        // vertical bar of 14 by 300 px measures 14 and is listed; one of 8 px without an arrow
        // button passes.
        const int across = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
        if (across > 8 || !arrow.isEmpty()) {
            // A scroll area keeps its bars inside a small container widget, so the area is the
            // bar's grandparent. A bar without one is listed with an empty name.
            QWidget* area = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            wide.append(QStringLiteral("%1 %2px").arg(area ? area->objectName() : QString()).arg(across));
        }
    }
    return wide;
}

QStringList cutAtTheSides(QWidget* root)
{
    return fit_check::cutAtTheSides(root) + fit_check::sidewaysScrollBars(root);
}

// The innermost shown widgets under `root` that ask for more than the
// phone's width, each as "class objectName width".
static QStringList tooWide(QWidget* root)
{
    QStringList wide;
    // Takes the larger of the minimum set on the widget and the one its content hints at. Exactly
    // 360 px still fits; 361 px is too wide.
    const auto asks
        = [](QWidget* w) { return std::max(w->minimumWidth(), w->minimumSizeHint().width()) > kPhoneSize.width(); };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || !asks(w))
            continue;
        const QList<QWidget*> inner = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // A widget is listed only when none of its shown direct children is too wide as well, so a
        // 400 px label in a 400 px row in a 400 px page gives one entry, the label. Only direct
        // children count: if a narrow one hides a wide grandchild, both the outer widget and the
        // grandchild are listed.
        if (std::none_of(inner.begin(), inner.end(), [&](QWidget* c) { return c->isVisibleTo(root) && asks(c); })) {
            // Its texts tell which one it is when it has no name.
            QStringList texts;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (texts.size() < 3 && !l->text().isEmpty())
                    texts.append(l->text().left(30));
            wide.append(QStringLiteral("%1 %2 %3 (%4)")
                            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                            .arg(std::max(w->minimumWidth(), w->minimumSizeHint().width()))
                            .arg(texts.join(QStringLiteral(" | "))));
        }
    }
    return wide;
}

QStringList textsCutShort(QWidget* root)
{
    return fit_check::textsCutShort(root);
}

void expectTheListEndsClearOf(QWidget* screen, QWidget* add, bool pagesMore,
    const std::function<QList<QWidget*>()>& rows, const std::function<bool()>& allLoaded, const QString& shot)
{
    // A failed ASSERT returns from this function only; the calling test runs on unless it checks
    // for a fatal failure itself.
    ASSERT_TRUE(screen && add);
    QList<AppSmartRefresh*> lists;
    for (AppSmartRefresh* list : screen->findChildren<AppSmartRefresh*>())
        if (list->isVisible())
            lists << list;
    ASSERT_EQ(lists.size(), 1) << shot.toStdString() << ": one pull-to-refresh list shown";
    QAbstractScrollArea* area = lists.first()->child();
    auto* scroll = qobject_cast<QScrollArea*>(area);
    ASSERT_TRUE(scroll && scroll->widget());
    // Only a direct child of the scrolled content counts as the list's footer, so one nested
    // deeper, inside a row, is not taken for it.
    auto* footer = scroll->widget()->findChild<LoadFooter*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(footer);
    // What the last answers changed is drawn first, as the user would see it.
    waitForAnswers();
    flushEvents();
    QWidget* viewport = area->viewport();
    const auto inView = [viewport](QWidget* w) {
        return w->isVisible() && QRect(w->mapTo(viewport, QPoint()), w->size()).intersects(viewport->rect());
    };
    EXPECT_EQ(footer->isVisible(), pagesMore) << shot.toStdString() << ": the footer before the first wheel turn";
    bool footerSeen = false;
    // The footer may show only while pages load, so it is sampled inside the predicate that
    // wheelToTheEnd asks after each turn. The sample comes before the answer, so the poll on which
    // the last page is found loaded counts too.
    ASSERT_TRUE(wheelToTheEnd(area, [&] {
        footerSeen = footerSeen || inView(footer);
        return allLoaded();
    })) << shot.toStdString();
    EXPECT_EQ(footerSeen, pagesMore) << shot.toStdString() << ": the footer under the rows while more could load";
    EXPECT_FALSE(footer->isVisible()) << shot.toStdString() << ": the footer once every row is in";
    // The rows are asked for only now, after the wheeling, so that those the later pages added are
    // among them.
    const QList<QWidget*> shown = rows();
    ASSERT_FALSE(shown.isEmpty()) << shot.toStdString();
    QWidget* window = area->window();
    // The lowest shown row is the last, whatever order the rows were found in.
    QWidget* last = *std::max_element(shown.begin(), shown.end(),
        [window](QWidget* a, QWidget* b) { return a->mapTo(window, QPoint()).y() < b->mapTo(window, QPoint()).y(); });
    // The row, the button and the viewport have different parents, so all three are mapped to the
    // window before they are compared. A row at (16, 560) of 328 by 80 ends at y 639 and is clear
    // of a button that starts at y 650; had it started at y 600 it would run under it.
    const QRect lastRect(last->mapTo(window, QPoint()), last->size());
    const QRect addRect(add->mapTo(window, QPoint()), add->size());
    const QRect view(viewport->mapTo(window, QPoint()), viewport->size());
    EXPECT_TRUE(add->isVisible()) << shot.toStdString();
    EXPECT_FALSE(lastRect.intersects(addRect)) << shot.toStdString() << ": the last row under the add button";
    EXPECT_TRUE(view.contains(lastRect)) << shot.toStdString() << ": the last row cut by the view";
    saveScreenshot(window, shot);
}

void expectFitsThePhone(QWidget* window, const QString& shot)
{
    // Answers come first, then stillness, because an answer can set the layout moving again. The
    // checks below are all EXPECTs, so one run reports every way in which the screen does not fit.
    waitForAnswers();
    waitUntilStill(window);
    saveScreenshot(window, shot);
    // A screen that asks for more width than the phone has pushes the window wider.
    EXPECT_LE(window->width(), kPhoneSize.width())
        << shot.toStdString() << ": " << tooWide(window).join(u',').toStdString();
    EXPECT_EQ(cutAtTheSides(window), QStringList())
        << shot.toStdString() << ", asking for more width: " << tooWide(window).join(u',').toStdString();
    EXPECT_EQ(wideScrollBars(window), QStringList()) << shot.toStdString();
    EXPECT_EQ(textsCutShort(window), QStringList()) << shot.toStdString();
    EXPECT_EQ(pickersDressedApart(window), QStringList()) << shot.toStdString();
    // What draws itself (a chip, a card) and sits in a scroll area that is
    // too narrow for it pushes no window wider, but reaches past the phone.
    EXPECT_EQ(fit_check::widerThanTheFrame(window), QStringList()) << shot.toStdString();
    EXPECT_EQ(fit_check::floatingOverControls(window), QStringList()) << shot.toStdString();
}

void walkTheGallery(QWidget* window, OverlayHost* overlay, const QString& gallery, const QStringList& labels,
    const std::function<void(int)>& open)
{
    auto& nav = core::Navigator::instance();
    for (int i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels.at(i).toStdString());
        // What is open before the entry is noted here, both to tell when the entry has shown and
        // to know how far to go back afterwards.
        const QStringList before = nav.stack();
        const qsizetype layers = overlay->layers().size();
        open(i);
        // Either a change of the route stack or a different number of layers counts as shown. An
        // entry that brings up neither, a file dialog alone included, fails here once the wait
        // runs out.
        EXPECT_TRUE(spinUntil([&] { return nav.stack() != before || overlay->layers().size() != layers; }));
        expectFitsThePhone(window, QStringLiteral("%1_%2_360x724").arg(gallery).arg(i));
        // A sheet or dialog lies whole inside the window, none of it past a side.
        for (OverlayLayer* layer : overlay->layers())
            if (QWidget* content = layer->content())
                EXPECT_TRUE(window->rect().contains(QRect(content->mapTo(window, QPoint()), content->size())))
                    << content->objectName().toStdString();
        overlay->closeAll();
        flushEvents();
        // A file dialog the entry opened (the card capture asks for its
        // picture at once) is modal: a user answers it before going on. Left
        // open, it lay over every later entry, and once its places list had
        // filled its scroll bar failed their checks, sooner or later by load.
        if (fileDialogShown())
            EXPECT_TRUE(cancelFileDialog());
        // Goes back by depth, not by name: with 1 route before and 3 now, it steps back twice. A
        // refused step ends the loop, which could not end otherwise.
        while (nav.stack().size() > before.size() && nav.back())
            flushEvents();
        // Answers still under way are let in here, so that they do not change the screen while the
        // next entry is being measured.
        waitForAnswers();
        flushEvents();
        EXPECT_FALSE(fileDialogShown()) << "a file dialog is left over the next entry";
    }
}

void usePhoneSize(QWidget* window)
{
    window->resize(kPhoneSize);
    flushEvents();
}

PhoneWindowParts openPhoneWindow(const QList<core::RouteDefinition>& routes, const QString& under)
{
    auto& nav = core::Navigator::instance();
    // The navigator is shared by the whole process, so the routes an earlier test left open are
    // dropped before the new stack becomes its host.
    nav.clear();
    PhoneWindowParts parts;
    parts.window = std::make_unique<QWidget>();
    parts.window->resize(kPhoneSize);
    auto* layout = new QVBoxLayout(parts.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    parts.routes = new QStackedWidget(parts.window.get());
    layout->addWidget(parts.routes);
    // The window owns the stack and the overlay as its children. The plain pointers handed back
    // are valid only as long as the window lives. The overlay is not in the layout, which leaves
    // the whole window to the stack.
    parts.overlay = new OverlayHost(parts.window.get());
    if (!routes.isEmpty())
        nav.setRoutes(routes);
    // The routes are set and the host is in place before the first route is opened, since opening
    // one needs its definition and a stack to show it in.
    nav.setHost(parts.routes);
    if (!under.isEmpty())
        nav.to(under);
    parts.window->show();
    parts.overlay->raise();
    flushEvents();
    return parts;
}

void closePhoneWindow(std::unique_ptr<QWidget>& window)
{
    // The order matters: answers land while their screens still exist, then the routes go, then
    // the navigator lets go of the host, and only then is the window deleted. The host is a child
    // of the window, and the navigator outlives both.
    waitForAnswers();
    core::Navigator::instance().clear();
    core::Navigator::instance().setHost(nullptr);
    flushEvents();
    window.reset();
    flushEvents();
}

namespace {

QFileDialog* shownFileDialog()
{
    // Hidden dialogs are passed over, so one that was closed but not yet deleted is not answered
    // again. Qt gives top-level widgets in no set order, so this expects one file dialog at a
    // time.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// What shows instead, for the failure message.
void sayWhatShows()
{
    QStringList shown;
    // Hidden windows are listed too, each marked as such, which tells a dialog that was made but
    // not shown from one that was never made.
    for (QWidget* w : QApplication::topLevelWidgets())
        shown << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                         w->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    ADD_FAILURE() << "no file dialog shows; the windows: " << shown.join(QStringLiteral(", ")).toStdString();
}

} // namespace

bool fileDialogShown()
{
    return shownFileDialog() != nullptr;
}

FailingDesktopHelpers::FailingDesktopHelpers()
    : m_dir(std::make_unique<QTemporaryDir>())
    , m_path(qgetenv("PATH"))
{
    const QByteArray log = m_dir->filePath(QStringLiteral("calls.txt")).toLocal8Bit();
    for (const char* name : { "xdg-open", "xdg-email" }) {
        QFile script(m_dir->filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script notes its name and arguments, complains on stderr and exits with 3. Called as
        // `xdg-open a.pdf`, it adds the line "xdg-open a.pdf" to the log. The log's full path is
        // written into the script, so the caller's working directory does not matter.
        script.write("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" + log + "'\necho \"" + QByteArray(name)
            + ": no method available for opening '$1'\" >&2\nexit 3\n");
        script.close();
        // Without the execute permission the search along PATH would pass over the script and
        // could find the system's own helper.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The old PATH stays behind the new folder, because the scripts themselves need `basename` and
    // other programs must still be found.
    qputenv("PATH", m_dir->path().toLocal8Bit() + ':' + m_path);
}

FailingDesktopHelpers::~FailingDesktopHelpers()
{
    // Runs before the members are destroyed, so PATH no longer names the temporary folder when
    // that is removed.
    qputenv("PATH", m_path);
}

QString FailingDesktopHelpers::called() const
{
    // The log is first created by a helper's call, so a missing file simply means that none was
    // called, and the text is empty.
    QFile f(m_dir->filePath(QStringLiteral("calls.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

bool answerFileDialog(const QString& path)
{
    // The waits in this function add up to about 23 seconds at worst: 10 for the dialog to show, 5
    // for its folder, 3 after Enter and 5 after the button.
    QFileDialog* dialog = nullptr;
    if (!spinUntil([&] { return (dialog = shownFileDialog()) != nullptr; }, std::chrono::seconds(10))) {
        sayWhatShows();
        return false;
    }
    // The dialog may be deleted whenever events run, so it is reached through the guard from here
    // on where that can happen. A deleted dialog counts as closed.
    QPointer<QFileDialog> guard(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    // The starting folder's files are listed first (the dialog clears its
    // name box once they are).
    if (auto* model = dialog->findChild<QFileSystemModel*>()) {
        const QModelIndex start = model->index(dialog->directory().absolutePath());
        // The result is not used: a folder that is still loading after 5 seconds does not stop the
        // answer.
        spinUntil([&] { return !guard || !model->canFetchMore(start); }, std::chrono::seconds(5));
    }
    flushEvents();
    // As a user does: the path pasted into the name box (typed key by key,
    // each "/" would send the dialog into a folder while the folders load),
    // then Enter; the completion list, when it shows, is put away with
    // Escape first. Where Enter only chose a folder, the dialog's Open or
    // Save button is clicked.
    name->setFocus();
    // Selecting and deleting first clears a suggested file name, which the pasted path would
    // otherwise be joined to. The paste goes through the application's clipboard, whose former
    // text is not put back.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_Delete);
    QGuiApplication::clipboard()->setText(path);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(name, Qt::Key_Return);
    if (spinUntil([&] { return !guard || !guard->isVisible(); }, std::chrono::seconds(3)))
        return true;
    if (auto* buttons = guard->findChild<QDialogButtonBox*>())
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
    if (!spinUntil([&] { return !guard || !guard->isVisible(); }, std::chrono::seconds(5))) {
        ADD_FAILURE() << "the file dialog stays open: its name box reads \"" << name->text().toStdString()
                      << "\", its folder " << guard->directory().absolutePath().toStdString();
        return false;
    }
    return true;
}

bool cancelFileDialog()
{
    QFileDialog* dialog = nullptr;
    if (!spinUntil([&] { return (dialog = shownFileDialog()) != nullptr; }, std::chrono::seconds(10))) {
        sayWhatShows();
        return false;
    }
    QPointer<QFileDialog> guard(dialog);
    // The key goes to the widget that has the dialog's focus, as a real one would, and to the
    // dialog itself when none has it.
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, Qt::Key_Escape);
    return spinUntil([&] { return !guard || !guard->isVisible(); }, std::chrono::seconds(10));
}

} // namespace testing_support
