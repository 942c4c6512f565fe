// The "+Add Lead" tab of the desktop LinkedIn page against the stand-in,
// driven by clicks and keys: the mode switches and the kinds of search,
// Max Results typing, a search to its cards, select all, add selected, a
// card's own add and discard, and the import zone while an import runs.

#include "linkedin_page_fixture.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "controller/linkedin/linkedin_dashboard_controller.h"
#include "controller/linkedin/linkedin_leads_result_controller.h"
#include "utils/csv_file_mixin.h"
#include "pages/linkedin/linkedin_connect_page.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"
#include "pages/linkedin/tabs/linkedin_add_lead_tab.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::saveScreenshot;
using testing_support::spinUntil;

namespace {

class LinkedinAddLeadScreenTest : public LinkedinPageTest {
protected:
    void SetUp() override
    {
        LinkedinPageTest::SetUp();
        click(home->tabStrip()->pill(2));
        tab = qobject_cast<LinkedinAddLeadTab*>(home->currentTab());
        ASSERT_TRUE(tab);
        form = tab->controller();
        ASSERT_TRUE(spinUntil([this] { return !form->isLoading.peek() && form->selectedAgent.peek(); }));
        settle();
    }
    void TearDown() override
    {
        window.reset();
        flushEvents();
        if (core::isRegistered<LinkedinLeadsResultController>())
            core::ServiceLocator::instance().remove<LinkedinLeadsResultController>();
        core::ServiceLocator::instance().remove<LinkedinAddLeadController>();
        LinkedinPageTest::TearDown();
    }
    void settle()
    {
        flushEvents();
        flushEvents();
    }
    void clickIn(const QString& name)
    {
        // The form rebuilds on the next turn after a change: click what shows then.
        settle();
        QWidget* w = find(name);
        ASSERT_TRUE(w) << name.toStdString();
        tab->ensureWidgetVisible(w);
        flushEvents();
        click(w);
        settle();
    }

    LinkedinAddLeadTab* tab = nullptr;
    LinkedinAddLeadController* form = nullptr;
};

} // namespace

TEST_F(LinkedinAddLeadScreenTest, modeSwitchesShowTheirFieldsAndKeepTheTexts)
{
    // The first agent's saved people search is in the form.
    auto* keywords = find<QLineEdit>(QStringLiteral("addLeadKeywords"));
    ASSERT_TRUE(keywords);
    EXPECT_EQ(keywords->text(), QStringLiteral("hotel procurement 50%"));
    EXPECT_TRUE(find(QStringLiteral("addLeadRefineCard")));
    clickIn(QStringLiteral("addLeadModeUrl"));
    EXPECT_FALSE(find(QStringLiteral("addLeadKeywords")));
    EXPECT_FALSE(find(QStringLiteral("addLeadRefineCard")));
    auto* url = find<QLineEdit>(QStringLiteral("addLeadUrl"));
    ASSERT_TRUE(url);
    click(url);
    QTest::keyClicks(url, QStringLiteral("https://www.linkedin.com/search/results/people/?keywords=cto"));
    settle();
    EXPECT_TRUE(form->hasUrlText.peek());
    // Typing keeps the field (and its focus).
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addLeadUrl")), url);
    clickIn(QStringLiteral("addLeadModeBuild"));
    keywords = find<QLineEdit>(QStringLiteral("addLeadKeywords"));
    ASSERT_TRUE(keywords);
    EXPECT_EQ(keywords->text(), QStringLiteral("hotel procurement 50%"));

    // Posts hides the refine card; People brings it back with its values.
    settle();
    auto* kinds = find<LinkedinSegmentedToggle>(QStringLiteral("addLeadSearchType"));
    ASSERT_TRUE(kinds);
    click(kinds, kinds->segmentRect(1).center());
    settle();
    EXPECT_EQ(form->searchType.peek(), QStringLiteral("Post"));
    EXPECT_FALSE(find(QStringLiteral("addLeadRefineCard")));
    kinds = find<LinkedinSegmentedToggle>(QStringLiteral("addLeadSearchType"));
    click(kinds, kinds->segmentRect(0).center());
    settle();
    ASSERT_TRUE(find(QStringLiteral("addLeadRefineCard")));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("refine:Job Title"))->text(), QStringLiteral("Procurement Manager"));
    // A prefilled value wider than its field reads from its start ("Procurement
    // Manag"), not its end ("ocurement Manager").
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("refine:Job Title"))->cursorPosition(), 0);
    settle();
    auto* degree = find<LinkedinSegmentedToggle>(QStringLiteral("addLeadDegree"));
    click(degree, degree->segmentRect(2).center());
    settle();
    EXPECT_EQ(form->networkDegree.peek(), QStringLiteral("3rd"));
    clickIn(QStringLiteral("pill:Review"));
    EXPECT_EQ(form->afterSearchMode.peek(), QStringLiteral("Review"));
    clickIn(QStringLiteral("pill:Off"));
    EXPECT_FALSE(form->autopilotEnabled.peek());

    // Max Results: nonsense keeps the limit, a number above 0 sets it.
    settle();
    auto* max = find<QLineEdit>(QStringLiteral("addLeadMaxResults"));
    ASSERT_TRUE(max);
    EXPECT_EQ(max->text(), QStringLiteral("25"));
    click(max);
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("0"));
    EXPECT_EQ(form->resultLimit.peek(), 25);
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("abc"));
    EXPECT_EQ(form->resultLimit.peek(), 25);
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("12"));
    EXPECT_EQ(form->resultLimit.peek(), 12);
    // Another agent's saved search writes its limit back into the field.
    form->onAgentChanged(*form->getAgentById(6));
    settle();
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addLeadMaxResults"))->text(), QStringLiteral("15"));
    EXPECT_EQ(form->inputMode.peek(), 1);
}

TEST_F(LinkedinAddLeadScreenTest, aSearchShowsItsCardsAndTheyAreAddedAndDiscarded)
{
    settle();
    auto* max = find<QLineEdit>(QStringLiteral("addLeadMaxResults"));
    click(max);
    max->selectAll();
    QTest::keyClicks(max, QStringLiteral("6"));
    clickIn(QStringLiteral("addLeadSearchButton"));
    ASSERT_TRUE(core::isRegistered<LinkedinLeadsResultController>());
    auto* runner = core::find<LinkedinLeadsResultController>();
    EXPECT_EQ(runner->search().maxResults, 6);
    EXPECT_TRUE(find(QStringLiteral("inline-search-results-1")));
    ASSERT_TRUE(spinUntil([runner] { return !runner->isLoading.peek(); }, std::chrono::seconds(20)));
    settle();
    ASSERT_TRUE(spinUntil([this] { return window->findChildren<QWidget*>(QStringLiteral("leadCard")).size() == 6; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("resultsCount"))->text(), QStringLiteral("6 leads"));
    // The provider's degree as a chip; one out of network shows none.
    const QList<QLabel*> degrees = window->findChildren<QLabel*>(QStringLiteral("cardDegree"));
    ASSERT_EQ(degrees.size(), 4);
    EXPECT_EQ(degrees.first()->text(), QStringLiteral("2nd"));
    // The tags that mark a headline's match never reach the card: its words do, as plain text.
    for (QLabel* sub : window->findChildren<QLabel*>(QStringLiteral("cardSubtitle"))) {
        EXPECT_FALSE(sub->text().contains(QStringLiteral("<b>"))) << sub->text().toStdString();
        EXPECT_FALSE(sub->toolTip().contains(QStringLiteral("<b>"))) << sub->toolTip().toStdString();
        EXPECT_EQ(sub->textFormat(), Qt::PlainText);
    }
    EXPECT_TRUE(window->findChildren<QLabel*>(QStringLiteral("cardSubtitle"))
                    .first()
                    ->toolTip()
                    .contains(QStringLiteral("· hospitality")));
    // A person without a name: "—" says so, and the avatar is the one of a
    // blank name (a violet "?"), not the dash drawn in the palette's red.
    int nameless = 0;
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("leadCard"))) {
        auto* name = card->findChild<QLabel*>(QStringLiteral("cardName"));
        auto* avatar = card->findChild<DtAvatar*>();
        ASSERT_TRUE(name && avatar);
        if (name->text() != u"—")
            continue;
        ++nameless;
        EXPECT_TRUE(avatar->name().isEmpty()) << avatar->name().toStdString();
        EXPECT_EQ(DtAvatar::initials(avatar->name()), QStringLiteral("?"));
        EXPECT_EQ(DtAvatar::colorFor(avatar->name()), DtAvatar::colorFor(QString()));
    }
    EXPECT_EQ(nameless, 1);
    // The results under the form, as the user scrolls to them.
    tab->verticalScrollBar()->setValue(tab->verticalScrollBar()->maximum());
    shoot(QStringLiteral("linkedin_add_lead_results"));

    // One card's own add.
    QWidget* card = window->findChildren<QWidget*>(QStringLiteral("leadCard")).first();
    tab->ensureWidgetVisible(card);
    click(card->findChild<QWidget*>(QStringLiteral("cardAdd")));
    ASSERT_TRUE(spinUntil([runner] { return runner->addedIds.peek().size() == 1; }));
    flushEvents();
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("cardDiscard"))->isEnabled());

    // Select all, then add the selected.
    clickIn(QStringLiteral("resultsSelectAll"));
    EXPECT_TRUE(runner->allSelected());
    ASSERT_TRUE(find(QStringLiteral("resultsSelectionBar")));
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("resultsSelectAll"))->text(), QStringLiteral("Deselect All"));
    clickIn(QStringLiteral("resultsAddSelected"));
    ASSERT_TRUE(
        spinUntil([runner] { return runner->addedIds.peek().size() == 6 && runner->selectedIds.peek().isEmpty(); }));
    settle();
    // Nothing is chosen: the bar stays in its place, without its actions.
    ASSERT_TRUE(find(QStringLiteral("resultsAddSelected")));
    EXPECT_FALSE(find(QStringLiteral("resultsAddSelected"))->isVisibleTo(window.get()));
    EXPECT_EQ(calls("/api/sdr/leads/trigger-pipeline/"), 6);

    // A second search replaces the runner and its panel.
    clickIn(QStringLiteral("addLeadSearchButton"));
    EXPECT_NE(core::find<LinkedinLeadsResultController>(), runner);
    EXPECT_TRUE(find(QStringLiteral("inline-search-results-2")));
    EXPECT_FALSE(find(QStringLiteral("inline-search-results-1")));
}

// At the sizes users run the page, a ticked card's actions sit whole in
// their bar, and a press on the visible "Add Selected" sends the lead; the
// cards stay where they were when one is ticked.
TEST_F(LinkedinAddLeadScreenTest, aTickedCardIsAddedByTheVisibleAddSelectedAtEverySize)
{
    for (const QSize size : { QSize(1200, 700), QSize(1440, 900) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        clickIn(QStringLiteral("addLeadSearchButton"));
        ASSERT_TRUE(core::isRegistered<LinkedinLeadsResultController>());
        auto* runner = core::find<LinkedinLeadsResultController>();
        ASSERT_TRUE(spinUntil([runner] { return !runner->isLoading.peek(); }, std::chrono::seconds(20)));
        settle();
        QWidget* card = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            const auto cards = window->findChildren<QWidget*>(QStringLiteral("leadCard"));
            card = cards.isEmpty() ? nullptr : cards.first();
            return card != nullptr;
        }));
        tab->ensureWidgetVisible(card);
        flushEvents();
        const QPoint before = card->mapTo(window.get(), QPoint());
        click(card->findChild<QWidget*>(QStringLiteral("cardCheck")));
        settle();
        ASSERT_EQ(runner->selectedIds.peek().size(), 1);
        auto* bar = find(QStringLiteral("resultsSelectionBar"));
        ASSERT_TRUE(bar);
        // The ticked card did not move under the pointer.
        const auto cards = window->findChildren<QWidget*>(QStringLiteral("leadCard"));
        ASSERT_FALSE(cards.isEmpty());
        EXPECT_EQ(cards.first()->mapTo(window.get(), QPoint()), before);
        testing_support::waitUntilStill(window.get());
        shoot(QStringLiteral("linkedin_add_lead_selection_%1").arg(size.width()));
        window->resize(size);
        settle();
        // The three actions do not overlap and none is cut by the bar's edge.
        QRect taken;
        for (const char* name : { "resultsDiscardSelected", "resultsAddSelected", "resultsDeselect" }) {
            QWidget* w = bar->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(w) << name;
            const QRect r(w->mapTo(bar, QPoint()), w->size());
            EXPECT_TRUE(bar->rect().contains(r)) << name;
            EXPECT_FALSE(taken.intersects(r)) << name;
            taken = taken.united(r);
        }
        EXPECT_EQ(testing_support::cutAtTheSides(bar), QStringList());
        const qint64 chosen = runner->selectedIds.peek().first();
        const int sent = calls("/api/sdr/leads/trigger-pipeline/");
        click(bar->findChild<QWidget*>(QStringLiteral("resultsAddSelected")));
        ASSERT_TRUE(spinUntil([runner, chosen] { return runner->addedIds.peek().contains(chosen); }));
        EXPECT_EQ(calls("/api/sdr/leads/trigger-pipeline/"), sent + 1);
    }
}

// At the sizes users run the page, the result cards share the grid's whole
// width (no column's worth left empty at the right), a person the provider
// lists twice shows once, and ticking a card far down keeps every card, and
// the page, where they were.
TEST_F(LinkedinAddLeadScreenTest, theResultGridFillsItsWidthOncePerPersonAndHoldsStillWhenTicked)
{
    for (const QSize size : { QSize(1200, 700), QSize(1440, 900) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        settle();
        auto* keywords = find<QLineEdit>(QStringLiteral("addLeadKeywords"));
        ASSERT_TRUE(keywords);
        if (!keywords->text().endsWith(u"twice")) {
            tab->ensureWidgetVisible(keywords);
            click(keywords);
            QTest::keyClick(keywords, Qt::Key_End);
            QTest::keyClicks(keywords, QStringLiteral(" twice"));
        }
        clickIn(QStringLiteral("addLeadSearchButton"));
        ASSERT_TRUE(core::isRegistered<LinkedinLeadsResultController>());
        auto* runner = core::find<LinkedinLeadsResultController>();
        ASSERT_TRUE(spinUntil([runner] { return !runner->isLoading.peek(); }, std::chrono::seconds(20)));
        settle();
        QWidget* grid = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            grid = find(QStringLiteral("resultsGrid"));
            return grid
                && grid->findChildren<QWidget*>(QStringLiteral("leadCard")).size() == runner->leads.peek().size();
        }));
        const auto cards = grid->findChildren<QWidget*>(QStringLiteral("leadCard"));
        // Each person once.
        QSet<QString> names;
        for (QWidget* card : cards)
            names.insert(card->findChild<QWidget*>(QStringLiteral("cardLink"))->toolTip());
        EXPECT_EQ(names.size(), cards.size());
        ASSERT_GE(cards.size(), 6);
        // The first row reaches the grid's right edge.
        int right = 0;
        for (QWidget* card : cards)
            if (card->y() == cards.first()->y())
                right = std::max(right, card->geometry().right() + 1);
        EXPECT_GE(right, grid->width() - 1);
        for (QWidget* card : cards) {
            EXPECT_LE(card->width(), 216);
            EXPECT_EQ(testing_support::cutAtTheSides(card), QStringList());
        }
        tab->ensureWidgetVisible(cards.first());
        testing_support::waitUntilStill(window.get());
        saveScreenshot(window.get(), QStringLiteral("linkedin_add_lead_grid_%1").arg(size.width()));

        // Tick the last card: it, its neighbours and the page stay put.
        QPointer<QWidget> last = cards.last();
        tab->ensureWidgetVisible(last);
        settle();
        const QPoint before = last->mapTo(window.get(), QPoint());
        const int scrolled = tab->verticalScrollBar()->value();
        click(last->findChild<QWidget*>(QStringLiteral("cardCheck")));
        settle();
        settle();
        ASSERT_EQ(runner->selectedIds.peek().size(), 1);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->mapTo(window.get(), QPoint()), before);
        EXPECT_EQ(tab->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(grid->findChildren<QWidget*>(QStringLiteral("leadCard")), cards);
        EXPECT_EQ(find<QLabel>(QStringLiteral("resultsChosen"))->text(), QStringLiteral("1 selected"));
        EXPECT_TRUE(find(QStringLiteral("resultsAddSelected"))->isVisible());
        click(last->findChild<QWidget*>(QStringLiteral("cardCheck")));
        settle();
        ASSERT_TRUE(last);
        EXPECT_FALSE(find(QStringLiteral("resultsAddSelected"))->isVisibleTo(window.get()));
    }
}

TEST_F(LinkedinAddLeadScreenTest, theImportQuestionOffersItsImportInTheBrandColourNotAsADeletion)
{
    LinkedinMainController::ui().ask = &LinkedinConnectPage::askToProceed;
    const auto previous = CsvFileMixin::setFilePicker([]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
        co_return CsvFileMixin::PickedFile { QStringLiteral("people.csv"),
            QByteArray("name,profile\r\nAnn,https://www.linkedin.com/in/ann-1\r\n") };
    });
    clickIn(QStringLiteral("addLeadImportZone"));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) != nullptr; }));
    EXPECT_EQ(dialog->title(), QStringLiteral("Import LinkedIn Leads"));
    testing_support::waitUntilStill(window.get());
    // The Import button is filled with the brand blue, not the red of a removal.
    QWidget* import = dialog->confirmButton();
    const QColor fill = import->grab().toImage().pixelColor(import->width() / 6, import->height() / 2);
    EXPECT_GT(fill.blue(), fill.red()) << fill.name().toStdString();
    shoot(QStringLiteral("linkedin_import_question"));
    click(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([this] { return !window->findChild<DtConfirmDialog*>(); }));
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), 0);
    CsvFileMixin::setFilePicker(previous);
}

// The zone names ".csv, .txt, .xls": its file dialog lists text files too and
// reads one of comma-separated rows as the CSV it is; an .xls file, which
// the reader cannot take, is refused with what to do instead.
TEST_F(LinkedinAddLeadScreenTest, theImportDialogTakesTheTextFilesItsZoneNamesAndSaysWhyAnXlsIsNot)
{
    LinkedinMainController::ui().ask = &LinkedinConnectPage::askToProceed;
    const auto previous = CsvFileMixin::setFilePicker({});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return f.fileName();
    };
    const QString text = write(
        "people.txt", "name,profile\nAnn,https://www.linkedin.com/in/ann-1\nBo,https://www.linkedin.com/in/bo-2\n");
    // The older workbook's own header: a compound document, not a zip.
    const QString xls = write("people.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    testing_support::ToastCapture toasts;

    clickIn(QStringLiteral("addLeadImportZone"));
    QFileDialog* files = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                files = d;
        return files != nullptr;
    }));
    auto* kinds = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(kinds);
    EXPECT_TRUE(kinds->currentText().contains(QLatin1String("*.txt"))) << kinds->currentText().toStdString();
    EXPECT_TRUE(kinds->currentText().contains(QLatin1String("*.csv"))) << kinds->currentText().toStdString();
    ASSERT_TRUE(testing_support::answerFileDialog(text));
    DtConfirmDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = window->findChild<DtConfirmDialog*>()) != nullptr; }))
        << toasts.failures().join(u'\n').toStdString();
    EXPECT_EQ(dialog->message(), QStringLiteral("2 LinkedIn profiles found.\nSend to import queue?"));
    testing_support::waitUntilStill(window.get());
    shoot(QStringLiteral("linkedin_import_text_file"));
    click(dialog->cancelButton());
    ASSERT_TRUE(spinUntil([this] { return !window->findChild<DtConfirmDialog*>(); }));

    clickIn(QStringLiteral("addLeadImportZone"));
    ASSERT_TRUE(testing_support::answerFileDialog(xls));
    ASSERT_TRUE(spinUntil([&] { return !toasts.failures().isEmpty(); }));
    EXPECT_EQ(toasts.failures().last(),
        QStringLiteral("\"people.xls\" was not loaded: an .xls workbook (Excel 97-2003) cannot be read; save it as "
                       ".xlsx or .csv and pick that file"));
    shoot(QStringLiteral("linkedin_import_xls_refused"));
    EXPECT_FALSE(window->findChild<DtConfirmDialog*>());
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), 0);
    CsvFileMixin::setFilePicker(previous);
}

TEST_F(LinkedinAddLeadScreenTest, theImportZoneAndSearchWaitWhileAnImportRuns)
{
    form->isImporting = true;
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("addLeadImportText"))->text(), QStringLiteral("Importing…"));
    EXPECT_FALSE(find(QStringLiteral("addLeadImportZone"))->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("addLeadSearchButton"))->isEnabled());
    form->isImporting = false;
    settle();
    EXPECT_TRUE(find(QStringLiteral("addLeadSearchButton"))->isEnabled());
    EXPECT_EQ(find<QLabel>(QStringLiteral("addLeadImportText"))->text(), QStringLiteral("Drop CSV or click"));
    shoot(QStringLiteral("linkedin_add_lead_tab"));
}
