// The desktop workflow pages driven by clicks and keys against the stand-in:
// the list in its grid and table, a card's actions, the template gallery's
// tabs, search and preview, "Use Template" opening the new workflow's
// analysis page, and the chat's composer. PNGs at 1200 × 700.

#include "workflows_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/base_extenstions/app_text.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_painted_card.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop/dt_frozen_table_shell.h"
#include "common_widgets/desktop/dt_hover_actions_delegate.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/desktop/dt_search_toolbar.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/desktop/dt_view_toggle.h"
#include "common_widgets/overlay/overlay_host.h"
#include "pages/dev/fit_check.h"
#include "pages/shell/desktop_nav_controller.h"
#include "pages/workflow/chat/chat_workflow_screen_desktop.h"
#include "pages/workflow/chat/widget/chat_composer.h"
#include "pages/workflow/workflow_list/widget/workflow_list_widgets.h"
#include "pages/workflow/workflow_list/workflow_list_rules.h"
#include "pages/workflow/workflow_list/workflow_list_screen_desktop.h"
#include "pages/workflow/workflow_list/workflow_list_table.h"
#include "pages/workflow/workflow_template/workflow_template_preview_dialog.h"
#include "pages/workflow/workflow_template/workflow_template_screen_desktop.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

// Puts a real, shown window around the base fixture's server and controllers. A test places one
// page in it, drives it with clicks and keys, and waits with spinUntil() for what comes back
// later. Only the window is owned here; the layout and the overlay are its Qt children and die
// with it, so neither pointer may be used after TearDown().
class WorkflowDesktopScreensTest : public WorkflowsTest {
protected:
    void SetUp() override
    {
        // The base is set up before the window and torn down after it, so a page in the window
        // never outlives what the base holds.
        WorkflowsTest::SetUp();
        window = std::make_unique<QWidget>();
        // Layout checks rest on this size, the gallery's four columns among them. A test about
        // another width resizes the window itself.
        window->resize(1200, 700);
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // A child of the window, like the pages, so dialogOf() finds an open dialog by searching
        // the window's descendants.
        overlay = new OverlayHost(window.get());
        // Shown before any page is placed: isVisible() is true only when every ancestor is shown
        // too, and dialogOf(), buttonOf() and many checks rely on it.
        window->show();
    }
    void TearDown() override
    {
        // Deleting the window deletes the placed page and its dialogs. The flush after it lets
        // pending events run while the base fixture still stands.
        window.reset();
        flushEvents();
        WorkflowsTest::TearDown();
    }
    // Adding the page to the layout makes it a child of the window, so a page made with new is
    // never deleted by the test. It comes back with its own type, ready to be queried.
    template <class T> T* place(T* page)
    {
        layout->addWidget(page);
        flushEvents();
        return page;
    }
    // Returns the first visible T under the window, or null. A dialog that is hidden but not yet
    // deleted counts as closed, so the same call serves to wait for one to open (not null) and to
    // close (null).
    template <class T> T* dialogOf() const
    {
        for (QWidget* w : window->findChildren<T*>())
            if (w->isVisible())
                return static_cast<T*>(w);
        return nullptr;
    }
    // Finds a visible button by its exact text, so a changed caption gives null here and not some
    // other button.
    static QWidget* buttonOf(QWidget* dialog, const QString& text)
    {
        for (auto* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }
    // Finds a card by its workflow's id among the cards the page has now, or null. Tests call it
    // again after each change to the list, because a card pointer kept over such a change may no
    // longer be the card shown. The cast is unchecked and relies on cards() holding WorkflowCards
    // alone.
    QWidget* cardNamed(WorkflowListScreenDesktop* page, const QString& id) const
    {
        for (QWidget* w : page->cards())
            if (static_cast<workflow_list::WorkflowCard*>(w)->row().id == id)
                return w;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
    OverlayHost* overlay = nullptr;
};

// Follows one load through its three looks: skeleton, grouped cards, table. The counts of the grid
// and of the table must agree, since both show the same list.
TEST_F(WorkflowDesktopScreensTest, theListShowsItsGroupsAsCardsAndAsATable)
{
    // Set before the page exists, so that the first request is the one held back. Without the
    // delay the answer could arrive before the skeleton is seen.
    server().delayNext("/workflows/", 600);
    WorkflowListBindings::dependencies();
    auto* page = place(new WorkflowListScreenDesktop(core::find<WorkflowListController>()));
    ASSERT_TRUE(spinUntil([&] { return page->gridSkeleton() != nullptr; })) << "a skeleton while the first page loads";
    saveScreenshot(window.get(), QStringLiteral("workflow_list_skeleton_1200"));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));
    EXPECT_FALSE(page->gridSkeleton());
    QStringList sections;
    for (QWidget* s : page->sectionHeaders())
        sections << s->accessibleName();
    // Compares the order as well as the names: the groups always come as active, paused, draft.
    EXPECT_EQ(sections, QStringList({ "Active", "Paused", "Draft" }));
    EXPECT_EQ(page->cards().size(), 20);
    // A rate shows only where the server reported one.
    int rates = 0;
    for (QWidget* card : page->cards()) {
        auto* c = static_cast<workflow_list::WorkflowCard*>(card);
        QLabel* rate = card->findChild<QLabel*>(QStringLiteral("successRate"));
        // Holds in both directions: a row without a rate must have no such label at all, not an
        // empty one, and a row with a rate must have it.
        EXPECT_EQ(rate != nullptr, !c->row().rateText().isEmpty());
        if (rate) {
            EXPECT_NE(rate->text(), QStringLiteral("100%"));
            ++rates;
        }
        // A draft's switch does not react.
        EXPECT_EQ(c->toggle()->isTappable(), workflow_list::groupOf(c->row().status) != workflow_list::Group::Draft);
    }
    // Keeps the loop from passing on nothing: if no card had a rate, the checks inside would all
    // hold without a single rate being seen.
    EXPECT_GT(rates, 0);
    saveScreenshot(window.get(), QStringLiteral("workflow_list_grid_1200"));

    // The table shows the same rows, a tab per group.
    click(page->viewToggle()->listSegment());
    EXPECT_TRUE(page->showsTable());
    // The table shows at once but its rows may come later, so the exact count is read only after
    // the first rows are there.
    ASSERT_TRUE(spinUntil([&] { return page->table()->model()->rowCount() > 0; }));
    EXPECT_EQ(page->table()->model()->rowCount(), 20);
    saveScreenshot(window.get(), QStringLiteral("workflow_list_table_1200"));
    click(page->viewToggle()->gridSegment());
    EXPECT_FALSE(page->showsTable());
}

// A workflow whose counts the answer does not give (null, a text of no
// number, a real, 1e308) shows "—" for them on its card and in the table,
// never "0 nodes" or "0 runs"; the counts of the rows beside it stay.
TEST_F(WorkflowDesktopScreensTest, countsTheAnswerDoesNotGiveReadAsNoneNeverAsZero)
{
    // One value for each of the first four rows. Each is valid JSON by itself (the text carries
    // its own quotes), so the answer as a whole stays readable and only the two counts are spoilt.
    const char* spoilt[] = { "null", "\"n/a\"", "3.0", "1e308" };
    // The rewrite runs later, when the request is answered, so the lambda shares ownership of the
    // list it fills and the test reads the ids from it afterwards.
    auto ids = std::make_shared<QStringList>();
    server().rewriteNext("/workflows/", [ids, spoilt](const std::string& body) {
        std::optional<json::Value> answer = json::parse(QByteArrayView(body.data(), qsizetype(body.size())));
        // Takes the rows from an object's "results" or from a bare list, whichever the answer is.
        // An answer that does not parse leaves a null pointer, and the body then goes through
        // untouched.
        json::Value* rows = !answer ? nullptr
            : answer->is_object()   ? answer->get_object().if_contains("results")
                                    : &*answer;
        // Five rows at least, so that one unspoilt row stays beside the four. An answer returned
        // unchanged here leaves the ids empty, and the size check after the load then fails the
        // test.
        if (!rows || !rows->is_array() || rows->get_array().size() < 5)
            return body;
        for (int i = 0; i < 4; ++i) {
            json::Object& row = rows->get_array()[std::size_t(i)].as_object();
            ids->append(json::Reader(row).looseText("id").value_or(QString()));
            const json::Value bad = *json::parse(QByteArray(spoilt[i]));
            row["node_count"] = bad;
            row["run_count"] = bad;
        }
        return json::serialize(*answer).toStdString();
    });
    WorkflowListBindings::dependencies();
    auto* page = place(new WorkflowListScreenDesktop(core::find<WorkflowListController>()));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));
    // Proves that the rewrite took place; with no ids the loop below would check nothing.
    ASSERT_EQ(ids->size(), 4);
    // Gathers the text of every label on a card, so the checks do not depend on which label holds
    // a count or on its object name.
    const auto textsOf = [](QWidget* card) {
        QStringList texts;
        for (auto* l : card->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    };
    for (const QString& id : *ids) {
        SCOPED_TRACE(id.toStdString());
        QWidget* card = cardNamed(page, id);
        ASSERT_TRUE(card);
        const QStringList texts = textsOf(card);
        // contains() on a string list compares whole entries, so a label must read exactly "—
        // nodes"; a longer text with a dash somewhere in it does not pass.
        EXPECT_TRUE(texts.contains(QStringLiteral("\u2014 nodes"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("\u2014 runs"))) << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("0 runs")));
    }
    // Counts the unspoilt cards that show a number of runs. It must come to every card but the
    // four: with 20 cards, 16. This catches one bad row blanking its neighbours.
    int counted = 0;
    for (QWidget* card : page->cards())
        if (!ids->contains(static_cast<workflow_list::WorkflowCard*>(card)->row().id))
            counted += textsOf(card).contains(QStringLiteral("\u2014 runs")) ? 0 : 1;
    EXPECT_EQ(counted, page->cards().size() - 4);
    saveScreenshot(window.get(), QStringLiteral("workflow_list_counts_none_1200"));
}

// A card's description is a label of two wrapped lines: it holds what two
// lines as wide as the screen can show, "…" where the description goes on,
// and a short description whole; what the card shows is the same as for
// the description's start alone.
TEST_F(WorkflowDesktopScreensTest, aCardsDescriptionHoldsWhatItsTwoLinesCanShow)
{
    // The most characters the label may hold for two lines on the widest screen. The cases are cut
    // from this value, so they stay on the boundary when the budget changes.
    const qsizetype budget = shown_text::budget(2, shown_text::widestOnScreen());
    const QString words = QStringLiteral("Sends a follow-up e-mail to every new lead. ");
    // Two million UTF-16 units, built from a sentence of 44: 47663 repeats give 2097172, the first
    // multiple to reach 2097152.
    QString twoMegabytes;
    while (twoMegabytes.size() < 2 * 1024 * 1024)
        twoMegabytes += words;
    // Each repeat is three units, a surrogate pair and a space, so a cut at a fixed count of units
    // can land inside a pair.
    QString pairs; // characters outside the first plane: two UTF-16 units each
    while (pairs.size() < 2 * 1024 * 1024 + 1)
        pairs += QString::fromUtf16(u"\U0001F680 ");
    // One description and the exact text its label must hold; "what" names the case in a failure
    // message.
    struct Case {
        const char* what;
        QString description;
        QString shown;
    };
    // The middle cases sit on both sides of the limit: a text of exactly the budget stays whole
    // with no "…", and one unit more is cut to the budget with "…" added. For the pairs the
    // expected text comes from shown_text::prefix(), since a plain left() could split a pair.
    const Case cases[] = {
        { "empty", QString(), QStringLiteral("No description") },
        { "short", QStringLiteral("Nurture new leads"), QStringLiteral("Nurture new leads") },
        { "as long as two lines show", twoMegabytes.left(budget), twoMegabytes.left(budget) },
        { "one character longer", twoMegabytes.left(budget + 1), twoMegabytes.left(budget) + QChar(0x2026) },
        { "2 MB", twoMegabytes, twoMegabytes.left(budget) + QChar(0x2026) },
        { "2 MB outside the first plane", pairs,
            shown_text::prefix(pairs, 2, shown_text::widestOnScreen()) + QChar(0x2026) },
    };
    for (const Case& c : cases) {
        WorkflowListModel row;
        row.id = QStringLiteral("7");
        row.name = QStringLiteral("Lead nurture");
        row.status = QStringLiteral("active");
        row.description = c.description;
        // On the stack with the window as parent: the card is destroyed at the end of each pass
        // and takes itself out of the window's children, so the window does not delete it again.
        workflow_list::WorkflowCard card(row, {}, window.get());
        // The card is in no layout here, so the test gives it a width and the height it asks for.
        card.resize(360, card.sizeHint().height());
        card.show();
        flushEvents();
        auto* label = card.findChild<QLabel*>(QStringLiteral("cardDescription"));
        ASSERT_TRUE(label) << c.what;
        EXPECT_EQ(label->text(), c.shown) << c.what;
        // The budget plus one unit for the "…". A label that kept the whole two megabytes and only
        // painted less of it would fail here.
        EXPECT_LE(label->text().size(), budget + 1) << c.what;
        // Drops the "…" and looks at the last unit before it: a high surrogate there would have
        // lost its other half to the cut.
        EXPECT_FALSE(label->text().endsWith(QChar(0x2026)) && label->text().chopped(1).back().isHighSurrogate())
            << c.what << ": never half of a pair";
    }

    // Cut or not, the card's two lines look the same.
    const auto look = [&](const QString& description) {
        WorkflowListModel row;
        row.id = QStringLiteral("7");
        row.name = QStringLiteral("Lead nurture");
        row.status = QStringLiteral("active");
        row.description = description;
        workflow_list::WorkflowCard card(row, {}, window.get());
        card.resize(360, card.sizeHint().height());
        card.show();
        flushEvents();
        return card.grab().toImage();
    };
    // The picture to match is of the text's first 400 characters on a card just as wide. The huge
    // text and the one just past the budget must paint pixel for pixel the same, so the cut has to
    // fall beyond what the two lines show.
    const QImage whole = look(twoMegabytes.left(400));
    EXPECT_EQ(look(twoMegabytes), whole);
    EXPECT_EQ(look(twoMegabytes.left(budget + 1)), whole);
}

namespace {

// The flow strip as a row of child widgets, as cards laid it out before it
// was painted in one widget: each chip a dot and a kit label, dashed
// connectors between them.
class OldDashedLine : public QWidget {
public:
    explicit OldDashedLine(QWidget* parent)
        : QWidget(parent)
    {
        // Connectors alone may grow, so spare width goes to them and the chips keep their size.
        // The least width of 6 is one dash and its gap.
        setFixedHeight(10);
        setMinimumWidth(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(tokens::color(tokens::kWfSwitchOff), 1));
        const int y = height() / 2;
        // Three pixels drawn, three left out. At a width of 20 the dashes are 0–3, 6–9, 12–15 and
        // 18–20, the last shortened by std::min so that it ends at the widget's edge.
        for (int x = 0; x < width(); x += 6)
            p.drawLine(x, y, std::min(x + 3, width()), y);
    }
};

// Builds the reference the painted strip is compared with, so its margins, spacings, font size and
// colours are part of the test: changing one changes what FlowStrip must paint. The parent owns
// the returned widget unless the caller deletes it first.
QWidget* oldFlowRow(const QList<workflow_list::FlowStrip::Chip>& chips, QWidget* parent)
{
    auto* strip = new QWidget(parent);
    auto* row = box::row(strip, QMargins(0, 0, 0, 0), 6);
    for (qsizetype i = 0; i < chips.size(); ++i) {
        // Connectors stand between chips only: four chips get three, and a single chip gets none.
        // The stretch of 1 shares the spare width equally among them.
        if (i > 0)
            row->addWidget(new OldDashedLine(strip), 1);
        auto* chip = new QWidget(strip);
        auto* inner = box::row(chip, QMargins(0, 0, 0, 0), 4);
        auto* mark = new DtPaintedLabel(
            QString(), DtCardLook { tokens::color(chips[i].dot), Qt::transparent, 3, 0 }, {}, chip);
        mark->setFixedSize(6, 6);
        inner->addWidget(mark);
        inner->addWidget(dt::label(chips[i].text, 11, 500, tokens::kSecondaryGrey, chip));
        row->addWidget(chip);
    }
    return strip;
}

} // namespace

// The painted flow strip takes the room the row of widgets took and looks
// the same at every width and height a card gives it.
// A card's two lines of description show whole in the font drawn with.
TEST_F(WorkflowDesktopScreensTest, aCardsTwoLinesOfDescriptionShowWhole)
{
    // Kept in scope until the test ends, and made before the card so that the card is built and
    // measured under it.
    const testing_support::ProgramLook look;
    // Stops the test, not just marks it: line heights measured in a fallback font would say
    // nothing about the real one.
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    WorkflowListModel row;
    row.id = QStringLiteral("7");
    row.name = QStringLiteral("Lead nurture");
    row.status = QStringLiteral("active");
    row.description = QStringLiteral("Keeps the team in step without a spreadsheet: every new lead gets a welcome "
                                     "e-mail and a call task.");
    workflow_list::WorkflowCard card(row, {}, window.get());
    card.resize(560, card.sizeHint().height());
    card.show();
    testing_support::waitUntilStill(&card);
    saveScreenshot(&card, QStringLiteral("workflow_card_description_lines"));
    auto* label = card.findChild<QLabel*>(QStringLiteral("cardDescription"));
    ASSERT_TRUE(label);
    // Checks the test's own premise. Were the text to fit on one line at this width, the checks
    // below would say nothing about the second.
    ASSERT_GT(label->heightForWidth(label->width()), label->fontMetrics().lineSpacing()) << "two lines";
    EXPECT_EQ(fit_check::cutAtTopOrBottom(&card), QStringList());
    // A second measure, independent of the fit check: with a line spacing of 18, say, the label
    // must be at least 36 tall.
    EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing());
}

TEST_F(WorkflowDesktopScreensTest, theFlowStripIsPaintedAsItsRowOfWidgetsWas)
{
    using Chip = workflow_list::FlowStrip::Chip;
    // The strip's own steps, one chip with no connector, two chips with one, and three of very
    // different widths, among them an accented capital and a single letter.
    const QList<QList<Chip>> sets = {
        workflow_list::FlowStrip::steps(),
        { { QStringLiteral("Trigger"), tokens::kWfFlowTrigger } },
        { { QStringLiteral("Start"), tokens::kWfFlowTrigger }, { QStringLiteral("End"), tokens::kWfFlowEnd } },
        { { QStringLiteral("Send e-mail"), tokens::kWfFlowAction },
            { QString::fromUtf16(u"\u00C9tape"), tokens::kWfFlowCondition },
            { QStringLiteral("W"), tokens::kWfFlowEnd } },
    };
    for (const QList<Chip>& chips : sets) {
        QStringList words;
        for (const Chip& c : chips)
            words << c.text;
        const std::string what = words.join(u',').toStdString();
        // Both strips are children of the window but in no layout, so nothing resizes them except
        // the loop below.
        QWidget* old = oldFlowRow(chips, window.get());
        auto* strip = new workflow_list::FlowStrip(chips, window.get());
        old->show();
        strip->show();
        flushEvents();
        // A card's layout gives room by these hints, so they must match as exactly as the pixels
        // do; otherwise the strip would shift what stands around it.
        EXPECT_EQ(strip->sizeHint(), old->sizeHint()) << what;
        EXPECT_EQ(strip->minimumSizeHint(), old->minimumSizeHint()) << what;
        QStringList shown;
        for (const Chip& c : strip->chips())
            shown << c.text;
        EXPECT_EQ(shown, words);
        const QSize hint = old->sizeHint();
        // Widths a pixel or two apart make the spare room divide unevenly. With three connectors,
        // 340 and 341 cannot both split without a remainder, so the painted strip has to hand out
        // the odd pixels as the row layout does. The added heights test the vertical centring.
        for (const QSize size : { hint, QSize(340, hint.height()), QSize(341, hint.height()),
                 QSize(343, hint.height() + 5), QSize(517, hint.height() + 2) }) {
            old->resize(size);
            strip->resize(size);
            flushEvents();
            EXPECT_EQ(strip->grab().toImage(), old->grab().toImage())
                << what << " at " << size.width() << "x" << size.height();
        }
        // Deleted after each set, or they would stay shown in the window beside the next pair.
        delete old;
        delete strip;
    }

    // A card's strip shows the four steps.
    WorkflowListModel row;
    row.name = QStringLiteral("Lead nurture");
    workflow_list::WorkflowCard card(row, {}, window.get());
    auto* strip = card.findChild<workflow_list::FlowStrip*>();
    ASSERT_TRUE(strip);
    QStringList shown;
    for (const Chip& c : strip->chips())
        shown << c.text;
    EXPECT_EQ(shown, QStringList({ "Trigger", "Condition", "Action", "End" }));
}

// The list opens on its grid: the table is built the first time the switch
// shows it, then kept through the switches back and forth.
TEST_F(WorkflowDesktopScreensTest, theTableIsBuiltTheFirstTimeTheSwitchShowsIt)
{
    WorkflowListBindings::dependencies();
    auto* page = place(new WorkflowListScreenDesktop(core::find<WorkflowListController>()));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));
    // Null until the switch is used. The search below it also rules out a table that was built but
    // is kept hidden.
    EXPECT_FALSE(page->table());
    EXPECT_FALSE(page->findChild<WorkflowListTable*>());

    click(page->viewToggle()->listSegment());
    // No waiting: the click itself must build the table. Only its rows may come later.
    ASSERT_TRUE(page->table());
    EXPECT_TRUE(page->table()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return page->table()->model()->rowCount() == 20; }));
    WorkflowListTable* table = page->table();
    click(page->viewToggle()->gridSegment());
    EXPECT_FALSE(table->isVisible());
    click(page->viewToggle()->listSegment());
    // The same pointer as before means the table was hidden and shown again, not rebuilt; the
    // count after it rules out a second one beside it.
    EXPECT_EQ(page->table(), table);
    EXPECT_EQ(page->findChildren<WorkflowListTable*>().size(), 1);
}

// The search text lives in the controller's list state. The toolbar writes it there, and each tab
// must show it and be narrowed by it.
TEST_F(WorkflowDesktopScreensTest, theTablesSearchIsTheListsOneTextOnEveryTab)
{
    WorkflowListBindings::dependencies();
    auto* c = core::find<WorkflowListController>();
    auto* page = place(new WorkflowListScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));
    click(page->viewToggle()->listSegment());
    WorkflowListTable* table = page->table();
    ASSERT_TRUE(spinUntil([&] { return table->model()->rowCount() > 0; }));
    // The text to type comes from a loaded row, so at least one row is sure to match whatever
    // names the server gives.
    const QString name = table->model()->rowAt(0).name;
    const QString typed = name.left(std::min<qsizetype>(name.size(), 6));
    // Also true for an empty table, so the first wait asks for rows as well. On the other tab it
    // stands alone, because that group may hold no match at all.
    const auto allMatch = [&] {
        for (int r = 0; r < table->model()->rowCount(); ++r)
            if (!table->model()->rowAt(r).name.contains(typed, Qt::CaseInsensitive))
                return false;
        return true;
    };
    QLineEdit* edit = table->searchToolbar()->searchBar()->lineEdit();
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    ASSERT_TRUE(spinUntil([&] { return table->model()->rowCount() > 0 && allMatch(); }));
    EXPECT_EQ(c->list.state.searchText.peek(), typed);

    // Another tab of the same list shows the text its rows are narrowed by.
    click(table->tabStrip()->pill(1));
    flushEvents();
    EXPECT_EQ(edit->text(), typed);
    EXPECT_TRUE(allMatch());
    click(table->tabStrip()->pill(0));
    flushEvents();
    EXPECT_EQ(edit->text(), typed);
    EXPECT_TRUE(allMatch());
}

// Runs several actions on one page, each building on the state left by the one before: 104 must be
// paused before its resume can be refused, and the cancelled delete must leave 105 there to be
// deleted.
TEST_F(WorkflowDesktopScreensTest, aCardsSwitchDuplicateAndDeleteActOnTheRow)
{
    WorkflowListBindings::dependencies();
    auto* c = core::find<WorkflowListController>();
    auto* page = place(new WorkflowListScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));

    // The switch of an active card pauses it: it moves to the Paused group.
    auto* card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("104")));
    ASSERT_TRUE(card);
    click(card->toggle());
    // The controller's row is waited for first and the card after it, since the card may follow
    // the state a little later.
    ASSERT_TRUE(spinUntil([&] { return row(c, QStringLiteral("104"))->status == u"paused"; }));
    EXPECT_EQ(calls("/workflows/104/pause/"), 1);
    ASSERT_TRUE(spinUntil([&] {
        auto* now = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("104")));
        return now && now->row().status == u"paused";
    }));

    // A resume the server refuses says so and leaves the switch off beside "Paused".
    server().failNext("/workflows/104/activate/", 500);
    card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("104")));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->toggle()->miniSwitch()->isOn());
    click(card->toggle());
    // Waits for both the message and the end of the busy state: a switch looked at while the
    // request still runs would not show where it settles.
    ASSERT_TRUE(spinUntil([&] { return !toasts->failures().isEmpty() && !c->isBusy(QStringLiteral("104")); }));
    flushEvents();
    card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("104")));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->row().status, u"paused");
    EXPECT_FALSE(card->toggle()->miniSwitch()->isOn());
    EXPECT_EQ(card->toggle()->findChild<QLabel*>(QStringLiteral("toggleText"))->text(), QStringLiteral("Paused"));
    saveScreenshot(window.get(), QStringLiteral("workflow_card_refused_resume"));

    // Duplicate: the copy is the first card.
    card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("105")));
    click(card->duplicateButton());
    // The 20 cards of the first load and the copy.
    ASSERT_TRUE(spinUntil([&] { return page->cards().size() == 21; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow duplicated successfully"));

    // Delete asks first; cancelling keeps the card, confirming removes it.
    card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("105")));
    click(card->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return dialogOf<DtConfirmDialog>() != nullptr; }));
    saveScreenshot(window.get(), QStringLiteral("workflow_list_delete_1200"));
    click(buttonOf(dialogOf<DtConfirmDialog>(), QStringLiteral("Cancel")));
    ASSERT_TRUE(spinUntil([&] { return dialogOf<DtConfirmDialog>() == nullptr; }));
    // Stronger than finding the card still there: no delete request may have left at all.
    EXPECT_EQ(server().lastRequest("/workflows/105/", "DELETE"), std::nullopt);
    card = static_cast<workflow_list::WorkflowCard*>(cardNamed(page, QStringLiteral("105")));
    click(card->deleteButton());
    ASSERT_TRUE(spinUntil([&] { return dialogOf<DtConfirmDialog>() != nullptr; }));
    QWidget* confirm = buttonOf(dialogOf<DtConfirmDialog>(), QStringLiteral("Delete"));
    ASSERT_TRUE(confirm);
    click(confirm);
    ASSERT_TRUE(spinUntil([&] { return cardNamed(page, QStringLiteral("105")) == nullptr; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow deleted successfully"));
}

// Tabs and search narrow the same cards together, so the test lifts both before it counts the
// whole gallery again. The second half follows one template from its preview to the page of the
// workflow made from it.
TEST_F(WorkflowDesktopScreensTest, theGallerySearchesTabsAndPreviewsThenOpensTheNewWorkflow)
{
    // Put in place before the page, because "Use Template" opens the new workflow through it. The
    // locator owns the controller; the pointer here is only for looking at its stack.
    auto* nav = core::ServiceLocator::instance().put(std::make_unique<DesktopNavController>());
    auto* page = place(new WorkflowTemplateScreenDesktop);
    EXPECT_EQ(page->cards().size(), 8);
    EXPECT_EQ(page->columns(), 4);
    saveScreenshot(window.get(), QStringLiteral("workflow_gallery_1200"));

    click(page->searchField());
    QTest::keyClicks(page->searchField(), QStringLiteral("LinkedIn"));
    // Read right after typing, with no wait: the cards are filtered within the key events.
    ASSERT_EQ(page->cards().size(), 2);
    EXPECT_EQ(page->cards().first()->accessibleName(), QStringLiteral("Talisk — Lookalike Outbound Agent"));
    click(page->tabs().at(1)); // Deals, the search kept
    EXPECT_EQ(page->selectedTab(), 1);
    EXPECT_EQ(page->cards().size(), 1);
    // Typed after the text already there, so the field now reads "LinkedInzzz", which no template
    // matches.
    QTest::keyClicks(page->searchField(), QStringLiteral("zzz"));
    EXPECT_TRUE(page->cards().isEmpty());
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("noTemplates"))->isVisible());
    // Selecting first lets one Backspace clear the whole search. The Deals tab still narrows the
    // cards until the first tab is clicked.
    page->searchField()->selectAll();
    QTest::keyClick(page->searchField(), Qt::Key_Backspace);
    click(page->tabs().at(0));
    ASSERT_EQ(page->cards().size(), 8);
    // Each description shows whole lines inside its card, none cut through.
    for (QWidget* card : page->cards()) {
        auto* description = card->findChild<AppText*>(QStringLiteral("templateDescription"));
        ASSERT_TRUE(description);
        EXPECT_LE(description->visibleLines().size(), 3);
        // The label must be at least as tall as its text needs at the width it got; less would cut
        // through its last line.
        EXPECT_GE(description->height(), description->heightForWidth(description->width()))
            << card->accessibleName().toStdString();
    }

    click(page->cards().at(1));
    ASSERT_TRUE(spinUntil([&] { return dialogOf<WorkflowTemplatePreviewDialog>() != nullptr; }));
    auto* dialog = dialogOf<WorkflowTemplatePreviewDialog>();
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("previewStep")).size(), 4);
    saveScreenshot(window.get(), QStringLiteral("workflow_template_preview_1200"));
    // Holds back the answer that creates the workflow, so the preview closing and the new page
    // opening are two separate moments and their order can be seen.
    server().delayNext("/workflows/", 300);
    click(dialog->useButton());
    ASSERT_TRUE(spinUntil([&] { return dialogOf<WorkflowTemplatePreviewDialog>() == nullptr; }))
        << "the preview closes first";
    ASSERT_TRUE(spinUntil([&] { return nav->stackPages().size() == 1; }));
    const QWidget* opened = nav->stackPages().last();
    EXPECT_TRUE(opened->objectName().startsWith(QStringLiteral("workflow-")));
    // What was sent, not only what is shown: the body must carry the name of the template that was
    // clicked.
    const json::Object sent = lastBody("/workflows/", "POST");
    EXPECT_EQ(sent.at("name").as_string(), "Send an email series when a form is submitted");
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Workflow created successfully"));
}

// Follows the composer through one whole chat: a suggestion fills it, Shift+Enter breaks the line,
// Enter sends. Then a failed send is tried again. The bubble counts add up from step to step, so
// the order of the steps matters.
TEST_F(WorkflowDesktopScreensTest, theComposerSendsOnEnterAndBreaksTheLineOnShiftEnter)
{
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    // The first chat opens by itself; the new chat has no messages: the suggestions show.
    ASSERT_TRUE(spinUntil([&] { return c->selectedChat.peek().has_value() && !page->suggestions().isEmpty(); }));
    EXPECT_EQ(page->chatItems().size(), 5);
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_empty_1200"));

    click(page->suggestions().at(0));
    EXPECT_EQ(c->messageController.text(), QStringLiteral("Welcome email on new contact"));
    // A suggestion only fills the composer and puts the cursor there; nothing is sent yet. Asking
    // the window for its focus widget works even when the system has not made the window active,
    // where hasFocus() would be false.
    EXPECT_EQ(window->focusWidget(), page->composer());
    EXPECT_EQ(page->composer()->shownLines(), 1);
    QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(page->composer(), QStringLiteral("after a day"));
    EXPECT_EQ(c->messageController.text(), QStringLiteral("Welcome email on new contact\nafter a day"));
    EXPECT_EQ(page->composer()->shownLines(), 2);
    // Two lines and six breaks make eight, past the limit, so the composer must stop growing. The
    // six Backspaces further down take away just these breaks and bring back the two-line text
    // that is sent.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(page->composer()->shownLines(), ChatComposerEdit::kMaxLines) << "five lines, then it scrolls";
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(page->composer(), Qt::Key_Backspace);

    // Holds the answer back so that the typing dots can be seen before the reply replaces them.
    server().delayNext(QStringLiteral("/workflow-chats/%1/send/").arg(c->openChatId()).toStdString(), 500);
    QTest::keyClick(page->composer(), Qt::Key_Return);
    // Read at once: sending empties the field within the key press. A line break put in by Enter
    // would leave it not empty.
    EXPECT_TRUE(c->messageController.text().isEmpty()) << "Enter sent, inserting nothing";
    ASSERT_TRUE(spinUntil([&] { return page->typingBubble() != nullptr; })) << "the dots while the AI answers";
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_typing_1200"));
    // The sent message and its reply. The dots must be gone too, as they are no bubble of the
    // conversation.
    ASSERT_TRUE(spinUntil([&] { return page->bubbles().size() == 2 && !page->typingBubble(); }));
    EXPECT_TRUE(page->bubbles().at(1)->findChild<QWidget*>(QStringLiteral("workflowCreatedCard")));
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_answered_1200"));
    // Every bubble is as tall as its wrapped text at the width it got.
    for (QWidget* line : page->bubbles()) {
        auto* text = line->findChild<QLabel*>(QStringLiteral("bubbleText"));
        ASSERT_TRUE(text);
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->text().toStdString();
    }

    // A failed send is marked with a retry.
    const QString open = c->openChatId();
    server().failNext(QStringLiteral("/workflow-chats/%1/send/").arg(open).toStdString(), 500);
    QTest::keyClicks(page->composer(), QStringLiteral("and remind me"));
    // Key_Enter is the keypad's key; the sends before used Key_Return. Both must send.
    QTest::keyClick(page->composer(), Qt::Key_Enter);
    ASSERT_TRUE(spinUntil([&] { return page->findChild<QWidget*>(QStringLiteral("retrySend")) != nullptr; }));
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Message not sent. Please try again."));
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_not_sent_1200"));
    click(page->findChild<QWidget*>(QStringLiteral("retrySend")));
    // The two bubbles from before, the message sent again and its answer. A retry that added a
    // second copy of the failed message would make five.
    ASSERT_TRUE(spinUntil([&] { return page->bubbles().size() == 4 && !c->isDetailLoading.peek(); }));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("retrySend")));
}

// A message's time reads as the program writes a time of day everywhere
// ("4:17 PM"), whatever the machine's own locale would write.
TEST_F(WorkflowDesktopScreensTest, aMessagesTimeIsTheHourAndMinuteWithItsMarker)
{
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return c->selectedChat.peek().has_value() && !page->suggestions().isEmpty(); }));
    click(page->suggestions().at(0));
    QTest::keyClick(page->composer(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->bubbles().size() == 2 && !page->typingBubble(); }));
    // The loose pattern finds whatever starts like a time, the strict one judges it. "16:17" is
    // found by the first and refused by the second, as is "04:17 PM" for its leading zero. With
    // the strict pattern alone, a wrongly written time would just be passed over.
    const QRegularExpression clock(QStringLiteral("^\\d{1,2}:\\d\\d"));
    const QRegularExpression written(QStringLiteral("^(1[0-2]|[1-9]):[0-5]\\d [AP]M$"));
    QStringList times;
    QStringList shown;
    for (QWidget* line : page->bubbles())
        for (QLabel* label : line->findChildren<QLabel*>()) {
            shown << label->text();
            if (clock.match(label->text()).hasMatch())
                times << label->text();
        }
    // Without this, a chat that shows no time at all would pass; the message lists every label
    // that was seen.
    ASSERT_FALSE(times.isEmpty()) << shown.join(u'|').toStdString();
    for (const QString& time : std::as_const(times))
        EXPECT_TRUE(written.match(time).hasMatch()) << time.toStdString();
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_times"));
}

// Beside the shell's sidebar (the page 980 wide at a 1200 window) and alone,
// the chat's bubbles, cards and avatars stay inside the page.
TEST_F(WorkflowDesktopScreensTest, theChatFitsThePageBesideTheSidebar)
{
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return c->selectedChat.peek().has_value() && !page->suggestions().isEmpty(); }));
    click(page->suggestions().at(0));
    QTest::keyClick(page->composer(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->bubbles().size() == 2 && !page->typingBubble(); }));
    for (const QSize size : { QSize(980, 644), QSize(1200, 700) }) {
        window->resize(size);
        // A resize can lay the page out in more than one step, so it is measured only once it has
        // settled.
        testing_support::waitUntilStill(window.get());
        EXPECT_EQ(testing_support::cutAtTheSides(page), QStringList()) << size.width();
        // Maps each visible widget's right edge into the page. The x of its width is one past its
        // last pixel, so a widget that just touches the page's edge gives exactly page->width()
        // and still fits.
        for (QWidget* line : page->bubbles())
            for (QWidget* w : line->findChildren<QWidget*>())
                if (w->isVisible())
                    EXPECT_LE(w->mapTo(page, QPoint(w->width(), 0)).x(), page->width())
                        << size.width() << " " << w->objectName().toStdString();
        saveScreenshot(window.get(), QStringLiteral("workflow_chat_answered_%1").arg(size.width()));
    }
}

// The welcome of an empty chat (its heading, "TRY THESE" and the
// suggestions) shows there alone: once a message is sent, and in every chat
// with messages chosen after it, nothing of it is left shown or painted
// between the bubbles, which read as a page built for that chat alone does.
TEST_F(WorkflowDesktopScreensTest, theWelcomeShowsOnlyInAnEmptyChat)
{
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return c->selectedChat.peek().has_value() && !page->suggestions().isEmpty(); }));
    // Lists the parts of the welcome still shown, so that a failure names them. They are looked
    // for by object name and by text, because the two headings are known here by their words.
    // Parts that exist but are hidden do not count.
    const auto welcomeShown = [page] {
        QStringList shown;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page))
                continue;
            const auto* l = qobject_cast<QLabel*>(w);
            if (w->objectName() == u"chatEmptyState" || w->objectName() == u"chatSuggestion")
                shown << w->objectName();
            else if (l && (l->text() == u"Build automations with AI" || l->text() == u"TRY THESE"))
                shown << l->text();
        }
        return shown;
    };
    // The message area as pixels. It catches what the widget search cannot, such as something
    // still painted between the bubbles by a widget of another name.
    const auto messagesPainted = [](QWidget* of) {
        auto* area = of->findChild<QScrollArea*>(QStringLiteral("chatMessages"));
        return area ? area->viewport()->grab().toImage() : QImage();
    };
    // First makes sure that the helper does find the welcome where it belongs; otherwise the empty
    // lists later would prove nothing.
    ASSERT_TRUE(spinUntil([&] { return !welcomeShown().isEmpty(); }));
    click(page->suggestions().at(0));
    QTest::keyClick(page->composer(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->bubbles().size() == 2 && !page->typingBubble(); }));
    testing_support::waitUntilStill(window.get());
    EXPECT_EQ(welcomeShown(), QStringList());
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_sent_no_welcome_1200"));
    int withMessages = 0;
    for (int i = 0; i < int(page->chatItems().size()); ++i) {
        SCOPED_TRACE(i);
        click(page->chatItems().at(i));
        ASSERT_TRUE(spinUntil([&] { return !c->isDetailLoading.peek() && c->selectedChat.peek().has_value(); }));
        testing_support::waitUntilStill(window.get());
        // A chat without messages must bring the welcome back. There is nothing of it to compare
        // with a fresh page, so the loop goes on.
        if (c->selectedChat.peek()->messages.isEmpty()) {
            EXPECT_TRUE(spinUntil([&] { return !welcomeShown().isEmpty(); }));
            continue;
        }
        ++withMessages;
        EXPECT_EQ(welcomeShown(), QStringList());
        // A second screen on the same controller, made while this chat is already selected, so it
        // never had the welcome to leave behind. At the same size its message area must match the
        // used page's pixel for pixel. It is destroyed at the end of the pass.
        ChatWorkflowScreenDesktop fresh(c);
        fresh.resize(page->size());
        fresh.show();
        ASSERT_TRUE(spinUntil([&] { return fresh.bubbles().size() == page->bubbles().size(); }));
        testing_support::waitUntilStill(&fresh);
        EXPECT_EQ(messagesPainted(page), messagesPainted(&fresh)) << "something under the bubbles";
    }
    // At least two, so that the page was compared with a fresh one for more than a single chat.
    EXPECT_GE(withMessages, 2);
}

// The table's actions show on every row without the mouse over it, whole
// inside the page beside the sidebar, and a click on one acts on its row.
// An empty chat's welcome and its suggestions show whole on a short window:
// what does not fit scrolls, nothing is squeezed.
TEST_F(WorkflowDesktopScreensTest, anEmptyChatsWelcomeAndSuggestionsShowWholeOnAShortWindow)
{
    const testing_support::ProgramLook look;
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return c->selectedChat.peek().has_value() && !page->suggestions().isEmpty(); }));
    // The short window comes first, where the welcome has least room; the usual size must pass the
    // same check.
    for (const QSize size : { QSize(980, 560), QSize(1200, 700) }) {
        window->resize(size);
        testing_support::waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("workflow_chat_empty_%1x%2").arg(size.width()).arg(size.height()));
        EXPECT_EQ(fit_check::cutAtTopOrBottom(page), QStringList()) << size.width();
    }
}

TEST_F(WorkflowDesktopScreensTest, theTablesActionsShowOnEveryRowAndFitBesideTheSidebar)
{
    // The narrow size is set before the page is made, so the table is laid out at this width from
    // the start.
    window->resize(980, 644);
    WorkflowListBindings::dependencies();
    auto* page = place(new WorkflowListScreenDesktop(core::find<WorkflowListController>()));
    ASSERT_TRUE(spinUntil([&] { return !page->cards().isEmpty(); }));
    click(page->viewToggle()->listSegment());
    DtFrozenTableShell* shell = page->table()->table();
    ASSERT_TRUE(spinUntil([&] { return shell->model()->rowCount() > 0; }));
    testing_support::waitUntilStill(window.get());
    QAbstractItemView* view = shell->scrollView();
    // Null when the column has another delegate; everything below asks this one where its icons
    // are.
    auto* actions = qobject_cast<DtHoverActionsDelegate*>(view->itemDelegateForColumn(WorkflowListTableModel::Actions));
    ASSERT_TRUE(actions);
    // A row under the mouse could be painted differently, and the actions have to show without it.
    QTest::mouseMove(window.get(), QPoint(5, 5)); // the mouse away from the rows
    flushEvents();
    // One picture serves all the rows. visualRect() and actionRect() give viewport coordinates,
    // used directly as pixels in it, which holds as long as the screen is not scaled.
    const QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        const QRect cell = view->visualRect(shell->model()->index(row, WorkflowListTableModel::Actions));
        EXPECT_TRUE(view->viewport()->rect().contains(cell)) << row;
        // Each action's icon is drawn: not the row's plain fill.
        for (int i = 0; i < actions->actions().size(); ++i) {
            const QRect at = actions->actionRect(cell, i);
            // Taken from the row itself, two pixels inside the cell's left edge at mid height, so
            // that a row with another fill is judged by its own colour. One pixel that differs
            // from it within an action's rectangle counts as drawn.
            const QColor plain = shot.pixelColor(cell.left() + 2, cell.center().y());
            bool drawn = false;
            for (int x = at.left(); x <= at.right() && !drawn; ++x)
                for (int y = at.top(); y <= at.bottom() && !drawn; ++y)
                    drawn = shot.pixelColor(x, y) != plain;
            EXPECT_TRUE(drawn) << "row " << row << " action " << i;
        }
    }
    saveScreenshot(window.get(), QStringLiteral("workflow_list_table_980"));
    const QRect first = view->visualRect(shell->model()->index(0, WorkflowListTableModel::Actions));
    // The third action, the one that asks before it deletes. The point is in viewport coordinates,
    // so the click goes to the viewport and not to the view.
    click(view->viewport(), actions->actionRect(first, 2).center());
    ASSERT_TRUE(spinUntil([&] { return dialogOf<DtConfirmDialog>() != nullptr; }));
}

// Thousands of chats: the list builds the rows the view shows and the next
// ones as it scrolls, never all at once (a hundred thousand held the window
// for minutes).
TEST_F(WorkflowDesktopScreensTest, thousandsOfChatsBuildTheRowsInViewAndMoreOnScrolling)
{
    constexpr int kAnswered = 3000;
    // Set before the controller and the page are made, so that their first load already gets the
    // long list.
    answerManyChats(kAnswered);
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    // The first chat opens by itself; the list is measured once it has.
    ASSERT_TRUE(spinUntil([&] { return c->chats.peek().size() == kAnswered && c->selectedChat.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    const qsizetype first = page->chatItems().size();
    // A loose bound: it leaves the size of a batch free but fails if anything near all 3000 rows
    // is built at once.
    EXPECT_LT(first, 200);
    QScrollArea* area = nullptr;
    // Climbs from a row to the nearest scroll area around it, so the test does not depend on that
    // area's name.
    for (QWidget* w = page->chatItems().constFirst(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    // Pressed again while the rows the end brought into view are built.
    ASSERT_TRUE(spinUntil([&] {
        QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
        return page->chatItems().size() > first;
    }));
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_thousands_1200"));
}

// The list rebuilt for a change of its chats (one more arrives, one is
// renamed) keeps the user's place: the rows scrolled to stay in view.
TEST_F(WorkflowDesktopScreensTest, aRebuiltChatListKeepsTheUsersPlace)
{
    constexpr int kAnswered = 3000;
    answerManyChats(kAnswered);
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    ASSERT_TRUE(spinUntil([&] { return c->chats.peek().size() == kAnswered && c->selectedChat.peek(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    QScrollArea* area = nullptr;
    for (QWidget* w = page->chatItems().constFirst(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(area);
    QScrollBar* bar = area->verticalScrollBar();
    // Down past the first rows built, by the scroll bar's keys.
    const qsizetype first = page->chatItems().size();
    // Goes on until there are more than twice the rows built at first, so the place to keep lies
    // past those. A rebuild that made only the first batch could not scroll back that far.
    ASSERT_TRUE(spinUntil([&] {
        QTest::keyClick(bar, Qt::Key_End);
        return page->chatItems().size() > first * 2;
    }));
    flushEvents();
    // One page up from the end, so that the kept value is not simply the maximum; a list that
    // jumped to its end after the rebuild would fail.
    QTest::keyClick(bar, Qt::Key_PageUp);
    flushEvents();
    const int scrolled = bar->value();
    ASSERT_GT(scrolled, 0);
    // Turns null by itself when the row is deleted. That is how the wait below knows the list was
    // really rebuilt, without which an unchanged scroll value would mean nothing.
    const QPointer<QWidget> before(page->chatItems().constFirst());

    answerManyChats(kAnswered + 1);
    // Starts the load without waiting for it. The empty callback is enough, since spinUntil()
    // watches the controller's state for the result.
    QCoro::connect(c->getChatList(), c, [] {});
    ASSERT_TRUE(spinUntil(
        [&] { return c->chats.peek().size() == kAnswered + 1 && !page->chatItems().isEmpty() && before.isNull(); }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    flushEvents();
    EXPECT_EQ(bar->value(), scrolled);
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_list_kept_place"));
}

// Chats the answer holds but cannot be read (no object, no id) are told over
// the list, never drawn as blank rows; a list of the wrong shape is a
// failure with Refresh, never "No chats yet", and Refresh loads it again.
TEST_F(WorkflowDesktopScreensTest, unreadableChatsAreCountedAndAWrongShapeIsAFailureWithRefresh)
{
    server().rewriteNext(
        "/workflow-chats/", [](const std::string& body) { return testing_support::spoilRows(body, 2); });
    ChatWorkflowBindings::dependencies();
    auto* c = core::find<ChatWorkflowController>();
    auto* page = place(new ChatWorkflowScreenDesktop(c));
    QLabel* notice = nullptr;
    // The label is looked up at each turn, since it may not exist until the answer has been read.
    ASSERT_TRUE(spinUntil([&] {
        notice = page->findChild<QLabel*>(QStringLiteral("chatListUnreadable"));
        return notice && notice->isVisible();
    }));
    EXPECT_EQ(notice->text(), QStringLiteral("2 records could not be read"));
    // Five chats less the two spoilt ones; the readable ones must still be listed.
    ASSERT_TRUE(spinUntil([&] { return page->chatItems().size() == 3; }));
    for (const WorkflowChatModel& chat : c->chats.peek())
        EXPECT_FALSE(chat.id.trimmed().isEmpty());
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_unreadable_1200"));

    // The next answer to the list is an object in place of the list, while the page still holds
    // the chats from before.
    server().rewriteNext(
        "/workflow-chats/", [](const std::string& body) { return testing_support::listAsObject(body); });
    QCoro::connect(c->getChatList(), c, [] {});
    QWidget* refresh = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        refresh = page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh"));
        return refresh && refresh->isVisible();
    }));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("noChats")));
    saveScreenshot(window.get(), QStringLiteral("workflow_chat_wrong_shape_1200"));
    click(refresh);
    // The rewrite was for one answer only, so Refresh gets the ordinary list: all five chats and
    // no error.
    ASSERT_TRUE(spinUntil([&] { return c->listError.peek().isEmpty() && page->chatItems().size() == 5; }));
    // findChild() finds hidden widgets too, so the failure and the notice must be gone, not merely
    // out of sight.
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("workspaceErrorRefresh")));
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("chatListUnreadable")));
}
