// Every workspace page at the smallest window (1200 × 700) and the opening
// size (1280 × 800), placed where the shell puts its pages (right of the
// sidebar, under the top bar): nothing that should be read or pressed is cut
// at the side, no tab label is shortened, and a PNG of each is saved.

#include "pages/shell/contact_page_links.h"
#include "pages/shell/desktop_page_registry.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "controller/contact_list_controller.h"
#include "pages/contacts/add_contact/add_new_contact_screen_desktop.h"
#include "pages/contacts/contact_list_detail_desktop.h"
#include "pages/contacts/contacts_screen_desktop.h"
#include "pages/contacts/contacts_table.h"
#include "pages/contacts/profile/contact_profile_screen_desktop.h"
#include "pages/forms/forms_screen_desktop.h"
#include "pages/master_contacts/master_contacts_screen_desktop.h"
#include "utils/design_tokens.h"

#include "contacts_ui_fixture.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// Tables scroll sideways by design; what lies inside them is theirs to show.
bool insideSidewaysTable(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w; p && p != page; p = p->parentWidget())
        if (p->inherits("QAbstractItemView") || p->inherits("DtFrozenTableShell") || p->inherits("DtTableShell"))
            return true;
    return false;
}

// The part of `w` that can be seen, in `page` coordinates: its rectangle cut
// by every ancestor's up to the page.
QRect seenPart(const QWidget* w, const QWidget* page)
{
    QRect r = w->rect();
    for (const QWidget* p = w; p && p != page; p = p->parentWidget()) {
        r.translate(p->pos());
        if (p->parentWidget())
            r &= p->parentWidget()->rect();
    }
    return r;
}

struct PageFit {
    QStringList cut; // shown widgets cut at a side
    QStringList shortened; // labels ending in an ellipsis
};

PageFit fitOf(QWidget* page)
{
    PageFit fit;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || insideSidewaysTable(w, page))
            continue;
        const QRect seen = seenPart(w, page);
        QStringList path;
        for (const QWidget* p = w; p && p != page; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                path.prepend(p->objectName());
        const QString what = QStringLiteral("%1 [%2] '%3' seen %4 of %5")
                                 .arg(QString::fromLatin1(w->metaObject()->className()), path.join(QLatin1Char('/')),
                                     qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text().left(40) : QString(),
                                     QString::number(seen.width()), QString::number(w->width()));
        // Scrolled out of sight above or below is fine; cut at a side is not.
        if (!seen.isEmpty() && seen.width() < w->width())
            fit.cut << what;
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text().endsWith(QChar(0x2026)) && !seen.isEmpty())
            fit.shortened << what;
    }
    return fit;
}

} // namespace

class WorkspaceFitTest : public ContactsUiTest, public ::testing::WithParamInterface<QSize> {
protected:
    // The page where the shell shows it: right of the sidebar, under the top bar.
    template <class W> W* showInShell(W* page)
    {
        window->resize(GetParam());
        auto* frame = new QWidget;
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* sidebar = new QWidget;
        sidebar->setFixedWidth(tokens::kSidebarWidth);
        row->addWidget(sidebar);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        auto* topBar = new QWidget;
        topBar->setFixedHeight(tokens::kTopBarHeight);
        column->addWidget(topBar);
        column->addWidget(page, 1);
        row->addLayout(column, 1);
        place(frame);
        return page;
    }

    QString size() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    // Fits, and a PNG of the window for the eye.
    void expectFits(QWidget* page, const QString& name)
    {
        testing_support::flushEvents();
        const QString shot = testing_support::saveScreenshot(window.get(), name + QStringLiteral("_") + size());
        EXPECT_FALSE(shot.isEmpty());
        const PageFit fit = fitOf(page);
        EXPECT_TRUE(fit.cut.isEmpty()) << name.toStdString()
                                       << " cut: " << fit.cut.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(fit.shortened.isEmpty())
            << name.toStdString() << " shortened: " << fit.shortened.join(QStringLiteral("; ")).toStdString();
    }

    // Every tab of the strip shows its whole label, inside the strip.
    static void expectWholeTabs(DtTabStrip* strip)
    {
        ASSERT_NE(strip, nullptr);
        for (int i = 0; i < strip->count(); ++i) {
            QWidget* pill = strip->pill(i);
            const QRect at(pill->mapTo(strip, QPoint(0, 0)), pill->size());
            EXPECT_TRUE(strip->rect().contains(at)) << "tab " << i << " cut";
            EXPECT_TRUE(seenPart(pill, strip) == at) << "tab " << i << " partly hidden";
        }
    }
};

TEST_P(WorkspaceFitTest, theContactsTabsFit)
{
    auto* screen = showInShell(new ContactsScreenDesktop);
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->contactsTable()->model()->rowCount() > 0; }));
    expectWholeTabs(screen->tabStrip());
    expectFits(screen, QStringLiteral("fit_all_contacts"));
    const char* names[] = { "fit_all_contacts", "fit_my_contacts", "fit_contact_lists" };
    for (int tab = 1; tab < 3; ++tab) {
        click(screen->tabStrip()->pill(tab));
        ASSERT_EQ(screen->activeTab(), tab);
        testing_support::spinUntil([&] { return !screen->isPageLoading(); });
        testing_support::flushEvents();
        expectFits(screen, QString::fromLatin1(names[tab]));
    }
}

TEST_P(WorkspaceFitTest, aSavedListFits)
{
    const auto lists = json::parse(QByteArray::fromStdString(rawGet("/lists/?page=1")->body));
    ASSERT_TRUE(lists && lists->is_object());
    const qint64 listId = lists->as_object().at("results").as_array().at(0).as_object().at("id").as_int64();
    auto* screen = showInShell(qobject_cast<ContactListDetailScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("ContactListDetailScreenDesktop"), QString::number(listId), QString())));
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->model()->rowCount() > 0; }));
    expectFits(screen, QStringLiteral("fit_list_detail"));
}

TEST_P(WorkspaceFitTest, theProfileFitsOnEveryTab)
{
    const auto res = rawGet("/contacts/?page=1&page_size=5");
    const auto body = json::parseObject(QByteArray::fromStdString(res->body));
    const qint64 id = json::Reader(body->at("results").as_array().at(0).as_object()).integer("id");
    auto* page = showInShell(qobject_cast<ContactProfileScreenDesktop*>(desktoppages::freshPage(
        QStringLiteral("ContactProfileScreenDesktop"), contact_links::profileArgument(id, false), QString())));
    ASSERT_TRUE(testing_support::spinUntil([&] { return page->bodyState() == QLatin1String("profile"); }));
    testing_support::flushEvents();
    DtTabStrip* strip = page->tabStrip();
    expectWholeTabs(strip);
    ASSERT_EQ(strip->count(), 4);
    // The column scroll bars are the kit's thin ones, without arrow buttons.
    for (auto* area : page->findChildren<QScrollArea*>()) {
        if (area->isVisible() && area->verticalScrollBar()->isVisible()) {
            EXPECT_LE(area->verticalScrollBar()->width(), 8) << area->objectName().toStdString();
        }
    }
    // Every card's Edit link shows whole.
    int edits = 0;
    for (QWidget* edit : page->findChildren<QWidget*>(QStringLiteral("sectionEdit")))
        if (edit->isVisible()) {
            ++edits;
            auto* middle = page->findChild<QWidget*>(QStringLiteral("middleColumn"));
            ASSERT_NE(middle, nullptr);
            // Scrolled out of sight is fine; in sight, it is whole.
            const QRect seen = seenPart(edit, middle);
            if (!seen.isEmpty()) {
                EXPECT_EQ(seen.width(), edit->width());
            }
        }
    EXPECT_GE(edits, 1);
    const char* names[]
        = { "fit_profile_overview", "fit_profile_allocation", "fit_profile_notes", "fit_profile_meeting" };
    for (int tab = 0; tab < 4; ++tab) {
        click(page->tabStrip()->pill(tab));
        ASSERT_EQ(int(page->activeTab()), tab);
        // A tab is judged as it settles, once what it asked for has come.
        ASSERT_TRUE(testing_support::waitForAnswers());
        testing_support::flushEvents();
        expectFits(page, QString::fromLatin1(names[tab]));
    }
}

TEST_P(WorkspaceFitTest, addContactFits)
{
    auto* page = showInShell(qobject_cast<AddNewContactScreenDesktop*>(
        desktoppages::freshPage(QStringLiteral("AddNewContactScreenDesktop"), QString(), QString())));
    expectFits(page, QStringLiteral("fit_add_contact"));
}

TEST_P(WorkspaceFitTest, masterContactsFit)
{
    auto* screen = showInShell(qobject_cast<MasterContactsScreenDesktop*>(desktoppages::freshPage(
        QStringLiteral("MasterContactsScreenDesktop"), QString(), QStringLiteral("Master Contacts"))));
    ASSERT_TRUE(testing_support::spinUntil([&] { return screen->table()->model()->rowCount() > 0; }));
    expectFits(screen, QStringLiteral("fit_master_contacts"));
}

TEST_P(WorkspaceFitTest, formsFit)
{
    auto* screen = showInShell(new FormsScreenDesktop);
    expectFits(screen, QStringLiteral("fit_forms"));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, WorkspaceFitTest, ::testing::Values(QSize(1200, 700), QSize(1280, 800)),
    [](const ::testing::TestParamInfo<QSize>& info) {
        return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
    });
