// The ICP editor page and its dialogs driven by clicks and keys: the create
// menu's four entries, tags by Enter and chip marks, the firmographic and
// persona dialogs, a draft saved then deleted, the AI and template dialogs
// and the questionnaire with Back and Continue. PNGs at 1280 × 800.

#include "brain_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/brain/icp_detail_desktop_controller.h"
#include "pages/brain/desktop/brain_desktop_widgets.h"
#include "pages/brain/desktop/brain_icp_dialogs_desktop.h"
#include "pages/brain/desktop/brain_icp_editor_widgets.h"
#include "pages/brain/desktop/brain_screen_desktop.h"
#include "pages/brain/desktop/icp_detail_screen_desktop.h"
#include "pages/shell/desktop_nav_controller.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

class IcpEditorScreenTest : public BrainTest {
protected:
    void SetUp() override
    {
        BrainTest::SetUp();
        c = brain();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The signed-in session's desktop shell, shown in this window: its
        // content area holds the page stack.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QStringLiteral("desktopHomeScreen"))
                shell = w;
        // A fatal assertion in SetUp skips the test body, but TearDown still runs. That is why
        // TearDown tests nav and shell before it uses them.
        ASSERT_TRUE(shell);
        // The old parent has to be noted before the next line, because adding the shell to the
        // layout gives it the window as its new parent.
        shellParent = shell->parentWidget();
        layout->addWidget(shell);
        shell->show();
        overlay = new OverlayHost(window.get());
        nav = core::find<DesktopNavController>();
        ASSERT_TRUE(nav);
        brainPage = new BrainScreenDesktop(c);
        nav->replace(brainPage, QStringLiteral("Brain"));
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // Outstanding requests are waited for while the page and its controllers still exist, so
        // that no reply is left to arrive during the teardown below.
        waitForAnswers();
        if (nav)
            nav->closePage();
        flushEvents();
        // The shell belongs to the session and must leave the window before window.reset(), since
        // a QWidget deletes its children. A stacked widget needs addWidget to take the shell in as
        // a page; with another kind of parent, setParent is enough.
        if (shell) {
            // Back where the session's route stack keeps it.
            if (auto* stack = qobject_cast<QStackedWidget*>(shellParent.data()))
                stack->addWidget(shell);
            else
                shell->setParent(shellParent);
        }
        window.reset();
        flushEvents();
        BrainTest::TearDown();
    }
    // The editor counts as open when it is the top page of the stack. An empty stack or another
    // page on top gives null, so tests wait on this both for the editor to appear and for it to
    // go.
    IcpDetailScreenDesktop* detail() const
    {
        return nav->stackPages().isEmpty() ? nullptr
                                           : qobject_cast<IcpDetailScreenDesktop*>(nav->stackPages().constLast());
    }
    // The page the shell shows after the editor left.
    bool backOnBrain() const { return !nav->stackPages().isEmpty() && nav->stackPages().constLast() == brainPage; }
    // Several widgets may carry the same object name, for instance on pages or dialog steps that
    // are hidden. The first one that is visible relative to the window wins; with none, the result
    // is null, which tests also use to see that a dialog has closed.
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    // The entry is the row in the create menu: 0 opens a blank editor page, 1 the questionnaire, 2
    // the AI dialog and 3 the templates. A failed assertion here leaves just this helper and the
    // test goes on, so callers check again for the page or dialog they expect.
    void pickCreate(int entry)
    {
        click(find(QStringLiteral("brainCreateIcp")));
        flushEvents();
        auto* menu = window->findChild<DtMenu*>();
        ASSERT_TRUE(menu);
        // The row has no widget of its own to click, so the click goes to the list at the centre
        // of the row's rectangle.
        QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(entry).center());
        flushEvents();
    }
    // The click gives the field the focus, and the text then goes to whatever holds the focus.
    // Nothing here clears the field first, so a test that wants to replace text has to empty it
    // beforehand.
    void typeInto(QWidget* field, const QString& text)
    {
        click(field);
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    void shoot(const QString& name)
    {
        // Pending layout and paint events are handled first, so the picture shows the state after
        // the last action.
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
    }
    // The sections are numbered from 0 to 4. The tests below tie 0 to techStack, 1 to
    // growthSignals, 2 to fundingStage and 4 to exclusions. Every tag box names its inner field
    // alike, so the section has to be found first; a section that is not visible gives null.
    QLineEdit* tagField(int section) const
    {
        auto* box = find(QStringLiteral("icpTagSection_%1").arg(section));
        return box ? box->findChild<QLineEdit*>(QStringLiteral("brainTagInputField")) : nullptr;
    }

    BrainController* c = nullptr;
    DesktopNavController* nav = nullptr;
    std::unique_ptr<QWidget> window;
    // The shell and its parent are owned elsewhere. A QPointer turns null when its widget is
    // deleted, so TearDown does not touch a widget that has already gone.
    QPointer<QWidget> shell;
    QPointer<QWidget> shellParent;
    QPointer<BrainScreenDesktop> brainPage;
    OverlayHost* overlay = nullptr;
};

TEST_F(IcpEditorScreenTest, theCreateMenuLeadsToThePageAndTheThreeDialogs)
{
    pickCreate(0);
    ASSERT_TRUE(detail());
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Untitled ICP"));
    auto* name = find<QLineEdit>(QStringLiteral("icpNameField"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Untitled ICP"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("icpDelete"))->isEnabled());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("icpDefaultToggle"))->isEnabled());
    EXPECT_EQ(find<QPushButton>(QStringLiteral("icpDefaultToggle"))->text(), QStringLiteral("\u2606  Set as default"));
    EXPECT_TRUE(find(QStringLiteral("icpSave"))->isEnabled());
    // Nothing has been sent: the new draft is not called saved.
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpSaveStatus"))->text(), QStringLiteral("Not saved yet"));
    EXPECT_FALSE(server().lastRequest("/leads/user-icps/", "POST"));
    EXPECT_TRUE(find(QStringLiteral("icpFirmNone")));
    EXPECT_TRUE(find(QStringLiteral("icpNoPersonas")));
    // The controller is registered under "icp_" plus the ICP's id. A draft without a stored record
    // uses 0, while a stored ICP's page uses its real id.
    EXPECT_TRUE(core::isRegistered<IcpDetailDesktopController>(QStringLiteral("icp_0")));
    nav->pop();
    flushEvents();
    // The editor goes with its page.
    EXPECT_TRUE(spinUntil([] { return !core::isRegistered<IcpDetailDesktopController>(QStringLiteral("icp_0")); }));

    // Each row ties a menu position to the object name and title of the dialog it must open. Entry
    // 0 is missing because it leads to a page, checked above.
    const struct {
        int entry;
        const char* dialog;
        const char* title;
    } dialogs[] = {
        { 1, "brainQuestionnaireDialog", "Build ICP from a questionnaire" },
        { 2, "brainAiGenerateDialog", "Generate ICP with AI" },
        { 3, "brainTemplateDialog", "Start from a template" },
    };
    for (const auto& d : dialogs) {
        pickCreate(d.entry);
        auto* dialog = find<BrainDialogFrame>(QString::fromLatin1(d.dialog));
        ASSERT_TRUE(dialog) << d.dialog;
        EXPECT_EQ(dialog->titleLabel()->text(), QString::fromUtf8(d.title));
        click(dialog->findChild<QWidget*>(QStringLiteral("brainDialogClose")));
        // The closed dialog may take some event turns to disappear. Waiting here keeps it from
        // lying over the create button when the next turn opens the menu again.
        EXPECT_TRUE(spinUntil([&] { return !find(QString::fromLatin1(d.dialog)); }));
    }

    // A template card opens its draft.
    pickCreate(3);
    auto* dialog = find(QStringLiteral("brainTemplateDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChildren<QWidget*>(QStringLiteral("brainTemplateCard")).size(), 6);
    shoot(QStringLiteral("brain_icp_template_dialog"));
    QWidget* health = nullptr;
    // The six cards share one object name, so the wanted one is told apart by its accessible name.
    for (auto* card : dialog->findChildren<QWidget*>(QStringLiteral("brainTemplateCard")))
        if (card->accessibleName() == QStringLiteral("Digital Health"))
            health = card;
    ASSERT_TRUE(health);
    click(health);
    ASSERT_TRUE(spinUntil([this] { return detail() != nullptr; }));
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Digital Health"));
    EXPECT_EQ(detail()->controller()->industries.peek(), QStringList { "Health & Wellness" });
    flushEvents();
    auto* summary = detail()->findChild<QLabel*>(QStringLiteral("icpFirmSummary"));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->isVisibleTo(window.get()));
    // A range without an upper limit is written as its lower bound and a plus sign, so a template
    // without size bounds reads as 0+ for both figures.
    EXPECT_EQ(summary->text(), QStringLiteral("$0M+ revenue \u00B7 0+ employees"));
    shoot(QStringLiteral("brain_icp_template_draft"));
}

// An empty tag box shows its whole hint where the box has the room, at
// both desktop sizes: "e.g. Pre-seed companies, Agencies" is not cut.
TEST_F(IcpEditorScreenTest, anEmptyTagBoxShowsItsWholeHint)
{
    // Each size gets a new draft, and the page is popped at the end of the turn so that the next
    // pickCreate starts from the Brain page again.
    for (const QSize size : { QSize(1200, 700), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        pickCreate(0);
        ASSERT_TRUE(detail());
        flushEvents();
        for (int section = 0; section < 5; ++section) {
            QLineEdit* field = tagField(section);
            ASSERT_TRUE(field) << section;
            const QString hint = field->placeholderText();
            ASSERT_FALSE(hint.isEmpty()) << section;
            // The room a frameless line edit gives its text.
            const int needed = field->fontMetrics().horizontalAdvance(hint) + 4 + 2 * 2;
            // The needed width is the hint's text advance plus 8 pixels, from 4 + 2 * 2. A hint
            // 200 pixels wide therefore asks for a field of at least 208.
            EXPECT_GE(field->width(), needed) << hint.toStdString();
            // A field could be wide enough and still run out of the window. Its right edge is
            // mapped to window coordinates to rule that out.
            EXPECT_LE(field->mapTo(window.get(), QPoint(field->width(), 0)).x(), window->width());
        }
        shoot(QStringLiteral("brain_icp_tag_hints_%1x%2").arg(size.width()).arg(size.height()));
        nav->pop();
        flushEvents();
    }
}

TEST_F(IcpEditorScreenTest, aDraftIsEditedByKeysAndDialogsThenSavedAndDeleted)
{
    pickCreate(0);
    ASSERT_TRUE(detail());
    // This pointer is good while the editor page is open, because the controller goes with its
    // page. After the delete at the end, the test therefore asks detail() and no longer reads e.
    IcpDetailDesktopController* e = detail()->controller();
    typeInto(find(QStringLiteral("icpNameField")), QStringLiteral("Marinas"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpSaveStatus"))->text(), QStringLiteral("Unsaved changes"));

    // Tags by Enter, a repeat ignored, another case added, a chip's mark removes.
    QLineEdit* tech = tagField(0);
    ASSERT_TRUE(tech);
    for (const QString& t :
        { QStringLiteral("AWS"), QStringLiteral("AWS"), QStringLiteral("aws"), QStringLiteral("Stripe") }) {
        typeInto(tech, t);
        testing_support::pressKey(Qt::Key_Return);
        flushEvents();
        // The field is looked up again after each tag, so the loop does not depend on the same
        // line edit outliving a change of the chips.
        tech = tagField(0);
    }
    EXPECT_EQ(e->techStack.peek(), (QStringList { "AWS", "aws", "Stripe" }));
    EXPECT_TRUE(tech->hasFocus());
    auto* section = find(QStringLiteral("icpTagSection_0"));
    BrainTagChip* aws = nullptr;
    // The label is compared exactly, so the chip "aws" is found and "AWS" is passed over. The
    // visibility check skips chips that are no longer shown.
    for (auto* chip : section->findChildren<BrainTagChip*>())
        if (chip->label() == QStringLiteral("aws") && chip->isVisibleTo(window.get()))
            aws = chip;
    ASSERT_TRUE(aws);
    click(aws->closeMark());
    flushEvents();
    EXPECT_EQ(e->techStack.peek(), (QStringList { "AWS", "Stripe" }));
    typeInto(tagField(4), QStringLiteral("Agencies"));
    testing_support::pressKey(Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(e->exclusions.peek(), QStringList { "Agencies" });

    // The firmographic dialog: copies until "Save requirements".
    click(find(QStringLiteral("icpAddFilters")));
    auto* firm = find(QStringLiteral("brainFirmographicDialog"));
    ASSERT_TRUE(firm);
    auto* industries = firm->findChild<QWidget*>(QStringLiteral("firmIndustries"));
    // Unlike the page's tag sections, this box keeps a repeated entry: "Leisure" entered twice is
    // expected twice after saving.
    for (const QString& t : { QStringLiteral("Leisure"), QStringLiteral("Leisure") }) {
        typeInto(industries->findChild<QLineEdit*>(QStringLiteral("brainTagInputField")), t);
        testing_support::pressKey(Qt::Key_Return);
        flushEvents();
    }
    typeInto(firm->findChild<QLineEdit*>(QStringLiteral("firmRevenueMin")), QStringLiteral("2.5"));
    typeInto(firm->findChild<QLineEdit*>(QStringLiteral("firmRevenueMax")), QStringLiteral("1500"));
    // Employee counts are whole numbers. "12.5" is not cut down to 12 but ends as 0, which is
    // checked after the save.
    typeInto(firm->findChild<QLineEdit*>(QStringLiteral("firmEmployeesMin")), QStringLiteral("12.5"));
    typeInto(firm->findChild<QLineEdit*>(QStringLiteral("firmEmployeesMax")), QStringLiteral("abc"));
    click(firm->findChild<QCheckBox*>(QStringLiteral("firmEmployeesUnlimited")));
    shoot(QStringLiteral("brain_icp_firmographic_dialog"));
    EXPECT_TRUE(e->industries.peek().isEmpty()); // nothing written yet
    click(firm->findChild<QWidget*>(QStringLiteral("firmSave")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainFirmographicDialog")); }));
    EXPECT_EQ(e->industries.peek(), (QStringList { "Leisure", "Leisure" }));
    EXPECT_EQ(e->revenueMin.peek(), 2.5);
    EXPECT_EQ(e->employeesMin.peek(), 0);
    EXPECT_TRUE(e->employeesUnlimited.peek());
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpFirmIndustries"))->text(), QStringLiteral("Leisure, Leisure"));
    // Revenue is entered in millions, and the summary changes unit from a thousand on: 2.5 reads
    // $2.5M and 1500 reads $1.5B. The "abc" typed as the upper employee bound leaves no trace,
    // since the unlimited box is ticked.
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpFirmSummary"))->text(),
        QStringLiteral("$2.5M\u2013$1.5B revenue \u00B7 0+ employees"));

    // The persona dialog: its button waits for a name; roles in the order chosen.
    click(find(QStringLiteral("icpAddPersona")));
    auto* persona = find(QStringLiteral("brainPersonaDialog"));
    ASSERT_TRUE(persona);
    auto* create = persona->findChild<QWidget*>(QStringLiteral("personaSave"));
    EXPECT_FALSE(create->isEnabled());
    auto* nameField = persona->findChild<QWidget*>(QStringLiteral("personaName"));
    typeInto(nameField, QStringLiteral("   "));
    EXPECT_FALSE(create->isEnabled());
    typeInto(nameField, QStringLiteral("Harbour master"));
    EXPECT_TRUE(create->isEnabled());
    // The outer loop runs over the roles and not over the chips, so the clicks come as Champion,
    // then Blocker, whatever order the dialog shows them in. The saved list must have that same
    // order.
    for (const QString& role : { QStringLiteral("Champion"), QStringLiteral("Blocker") })
        for (auto* chip : persona->findChildren<BrainChoiceChip*>(QStringLiteral("personaRole")))
            if (chip->label() == role)
                click(chip);
    shoot(QStringLiteral("brain_icp_persona_dialog"));
    click(create);
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainPersonaDialog")); }));
    ASSERT_EQ(e->personas.peek().size(), 1);
    // The name is expected without the three blanks that were typed into the field before it.
    EXPECT_EQ(e->personas.peek()[0].name, QStringLiteral("Harbour master"));
    EXPECT_EQ(e->personas.peek()[0].roles, (QStringList { "Champion", "Blocker" }));
    EXPECT_TRUE(e->personas.peek()[0].id.startsWith(QStringLiteral("p-")));
    EXPECT_EQ(window->findChildren<QWidget*>(QStringLiteral("icpRolePill")).size(), 2);
    shoot(QStringLiteral("brain_icp_detail_page"));

    // Save creates; Delete and the toggle come alive, the top bar takes the name.
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Untitled ICP"));
    click(find(QStringLiteral("icpSave")));
    // isNew turning false is the sign that the server has answered the create request. The checks
    // that follow depend on that answer.
    ASSERT_TRUE(spinUntil([e] { return !e->isNew.peek(); }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpSaveStatus"))->text(), QStringLiteral("Saved"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("icpDelete"))->isEnabled());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("icpDefaultToggle"))->isEnabled());
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Marinas"));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP created successfully."));
    // The id is read after the save, because the paths of the later requests are built from the
    // stored record's id.
    const qint64 id = e->id();

    // The toggle; then a save that runs elsewhere leaves it doing nothing.
    click(find(QStringLiteral("icpDefaultToggle")));
    ASSERT_TRUE(spinUntil([e] { return e->isDefault.peek(); }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("icpDefaultToggle"))->text(), QStringLiteral("\u2605  Default"));
    // The toggle's own request has to be finished before the flag is forced and the calls are
    // counted, or its late answer could disturb both.
    waitForAnswers();
    // Setting the flag by hand stands for a save running elsewhere in the Brain section. Save is
    // then disabled, and a click on the toggle must neither change isDefault nor send a request.
    // The flag is cleared again before the delete that follows.
    c->isSaving = true;
    EXPECT_FALSE(find(QStringLiteral("icpSave"))->isEnabled());
    const int patches = calls(("/leads/user-icps/" + std::to_string(id) + "/").c_str());
    click(find(QStringLiteral("icpDefaultToggle")));
    flushEvents();
    EXPECT_TRUE(e->isDefault.peek());
    EXPECT_EQ(calls(("/leads/user-icps/" + std::to_string(id) + "/").c_str()), patches);
    c->isSaving = false;

    // Delete asks, then pops the page.
    click(find(QStringLiteral("icpDelete")));
    auto* confirm = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->message(), QStringLiteral("Delete \"Marinas\"? This cannot be undone."));
    shoot(QStringLiteral("brain_icp_delete_confirm"));
    click(confirm->confirmButton());
    ASSERT_TRUE(spinUntil([this] { return detail() == nullptr; }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP deleted."));
}

TEST_F(IcpEditorScreenTest, aStoredIcpOpensFromItsCardAndAFailedDeleteStays)
{
    waitForAnswers();
    // The test works on a copy, so the id and name stay usable whatever later happens to the
    // controller's list. It expects the fixture's first ICP to be the default one, with
    // headquarters in two countries and two personas.
    const UserIcpModel first = c->userIcps.peek().front();
    auto* card = find(QStringLiteral("icpCard_%1").arg(first.id));
    ASSERT_TRUE(card);
    click(card, QPoint(card->width() / 2, card->height() - 20));
    ASSERT_TRUE(spinUntil([this] { return detail() != nullptr; }));
    EXPECT_EQ(nav->pageTitleValue(), first.name);
    EXPECT_TRUE(core::isRegistered<IcpDetailDesktopController>(QStringLiteral("icp_%1").arg(first.id)));
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpSaveStatus"))->text(), QStringLiteral("Saved"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("icpDefaultToggle"))->text(), QStringLiteral("\u2605  Default"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("icpFirmHq"))->text(), QStringLiteral("HQ in Germany, Netherlands"));
    QStringList names;
    for (auto* l : window->findChildren<QLabel*>(QStringLiteral("icpPersonaName")))
        if (l->isVisibleTo(window.get()))
            names << l->text();
    // The second stored persona has no name of its own to show, so the page puts "Untitled
    // persona" in its place.
    EXPECT_EQ(names, (QStringList { "Head of Procurement", "Untitled persona" }));
    shoot(QStringLiteral("brain_icp_detail_stored"));

    // The persona's pencil opens it for editing; cancel changes nothing.
    click(find(QStringLiteral("icpPersonaEdit")));
    auto* persona = find<BrainDialogFrame>(QStringLiteral("brainPersonaDialog"));
    ASSERT_TRUE(persona);
    EXPECT_EQ(persona->titleLabel()->text(), QStringLiteral("Edit Persona"));
    click(persona->findChild<QWidget*>(QStringLiteral("brainDialogCancel")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainPersonaDialog")); }));
    // Opening the dialog and cancelling must not mark the ICP as changed, or the page would show
    // unsaved changes where there are none.
    EXPECT_FALSE(detail()->controller()->isDirty.peek());

    // A persona removed at once; a refused delete keeps the page.
    click(find(QStringLiteral("icpPersonaDelete")));
    flushEvents();
    // One of the two personas is left, and no confirmation was needed, in contrast to deleting the
    // whole ICP.
    EXPECT_EQ(detail()->controller()->personas.peek().size(), 1);
    waitForAnswers();
    // The failure is meant for the next request to this ICP's path. The wait before it keeps an
    // earlier request from using it up in place of the delete.
    server().failNext("/leads/user-icps/" + std::to_string(first.id) + "/", 500);
    click(find(QStringLiteral("icpDelete")));
    auto* confirm = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(confirm);
    click(confirm->confirmButton());
    ASSERT_TRUE(spinUntil([this] {
        return toasts->messages().contains(QStringLiteral("The server ran into a problem. Try again in a moment."));
    }));
    // This is checked after the error message has appeared. Before that, an open page would prove
    // nothing, because the delete might still be running.
    EXPECT_TRUE(detail());
}

TEST_F(IcpEditorScreenTest, theAiDialogStartsFromTheProductDescriptionAndOpensItsDraft)
{
    pickCreate(2);
    auto* dialog = find(QStringLiteral("brainAiGenerateDialog"));
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), c->selectedAgent.peek()->productDescription);
    shoot(QStringLiteral("brain_icp_ai_dialog"));
    // Blanks do nothing.
    field->selectAll();
    click(field);
    // The prefilled description is removed by keys, as a user would do it, and three blanks take
    // its place.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    testing_support::typeIntoFocus(QStringLiteral("   "));
    // The calls are counted beforehand, so the check compares two counts and does not depend on
    // requests made earlier.
    const int drafts = calls("/leads/user-icps/generate/");
    click(dialog->findChild<QWidget*>(QStringLiteral("aiGenerate")));
    flushEvents();
    EXPECT_EQ(calls("/leads/user-icps/generate/"), drafts);
    typeInto(field, QStringLiteral("Furniture for hotels"));
    click(dialog->findChild<QWidget*>(QStringLiteral("aiGenerate")));
    ASSERT_TRUE(spinUntil([this] { return detail() != nullptr; }));
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Hotel procurement teams"));
    // The generated draft opens as a new ICP: generating it does not store it, and it still has to
    // be saved.
    EXPECT_TRUE(detail()->controller()->isNew.peek());
    EXPECT_FALSE(find(QStringLiteral("brainAiGenerateDialog")));
}

TEST_F(IcpEditorScreenTest, theQuestionnaireGoesBackAndOnKeepingItsAnswers)
{
    pickCreate(1);
    auto* dialog = find(QStringLiteral("brainQuestionnaireDialog"));
    ASSERT_TRUE(dialog);
    auto* next = dialog->findChild<QWidget*>(QStringLiteral("questionnaireContinue"));
    EXPECT_FALSE(next->isEnabled());
    auto* industry = dialog->findChild<QLineEdit*>(QStringLiteral("questionnaireIndustry"));
    typeInto(industry, QStringLiteral("healthcare"));
    EXPECT_TRUE(next->isEnabled());
    for (auto* chip : dialog->findChildren<BrainChoiceChip*>(QStringLiteral("industryChip")))
        EXPECT_FALSE(chip->isSelected()) << chip->label().toStdString(); // exact only
    // A chip fills the field; an empty questionnaire stays on the first step.
    for (auto* chip : dialog->findChildren<BrainChoiceChip*>(QStringLiteral("industryChip")))
        if (chip->label() == QStringLiteral("Non-profit"))
            click(chip);
    EXPECT_EQ(industry->text(), QStringLiteral("Non-profit"));
    shoot(QStringLiteral("brain_icp_questionnaire_industry"));
    click(next);
    waitForAnswers();
    flushEvents();
    EXPECT_TRUE(find(QStringLiteral("questionnaireContinue")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("crumbOn"))->text(), QStringLiteral("1. Industry"));

    // Enter continues.
    industry->clear();
    typeInto(industry, QStringLiteral("Hotels"));
    testing_support::pressKey(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("questionnaireGenerate")) != nullptr; }));
    // The same label is read again after each answer, so its text has to change in place. After
    // Back and Continue it is looked up anew.
    auto* count = find<QLabel>(QStringLiteral("questionnaireCount"));
    EXPECT_EQ(count->text(), QStringLiteral("0/3 answered"));
    EXPECT_FALSE(find(QStringLiteral("questionnaireGenerate"))->isEnabled());
    typeInto(find(QStringLiteral("questionAnswer")), QStringLiteral("  "));
    EXPECT_EQ(count->text(), QStringLiteral("0/3 answered"));
    typeInto(find(QStringLiteral("questionAnswer")), QStringLiteral("CFO"));
    EXPECT_EQ(count->text(), QStringLiteral("1/3 answered"));
    EXPECT_TRUE(find(QStringLiteral("questionnaireGenerate"))->isEnabled());
    // The visible chips are collected afresh on each call, so no pointer is kept across a rebuild
    // of the questions.
    const auto options = [this] {
        QList<BrainChoiceChip*> out;
        for (auto* chip : window->findChildren<BrainChoiceChip*>(QStringLiteral("optionChip")))
            if (chip->isVisibleTo(window.get()))
                out << chip;
        return out;
    };
    // The blank option is not offered; the two multi-selects (one "MultiSelect") toggle.
    QStringList labels;
    for (auto* chip : options())
        labels << chip->label();
    EXPECT_EQ(labels, (QStringList { "DACH", "Benelux", "Nordics" }));
    // Nordics is clicked before DACH, against the order on screen, to show that the answer keeps
    // the order of choice.
    click(options()[2]);
    click(options()[0]);
    // The count goes by questions and not by chips: the typed "CFO" is one, and the two regions
    // together are the second.
    EXPECT_EQ(count->text(), QStringLiteral("2/3 answered"));
    shoot(QStringLiteral("brain_icp_questionnaire_questions"));

    // Back and Continue: the answers come back by id.
    click(find(QStringLiteral("questionnaireBack")));
    flushEvents();
    click(find(QStringLiteral("questionnaireContinue")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("questionnaireGenerate")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("questionnaireCount"))->text(), QStringLiteral("2/3 answered"));
    EXPECT_TRUE(options()[0]->isSelected());
    EXPECT_TRUE(options()[2]->isSelected());

    click(find(QStringLiteral("questionnaireGenerate")));
    ASSERT_TRUE(spinUntil([this] { return detail() != nullptr; }));
    const json::Object sent = lastBody("/leads/user-icps/generate-from-questionnaire/", "POST");
    EXPECT_EQ(sent.at("industry"), "Hotels");
    // Comparing the serialized text pins the order of the keys as well as the values. A typed
    // answer goes out as a trimmed string and a multiple choice as an array. The unanswered third
    // question is still sent, with an empty string.
    EXPECT_EQ(QString::fromUtf8(json::serialize(sent.at("answers"))),
        QStringLiteral(R"([{"id":"q1","question":"Who signs off on a Hotels purchase?","answer":"CFO"},)"
                       R"({"id":"2","question":"Which regions do you sell to?","answer":["Nordics","DACH"]},)"
                       R"({"id":"q3","question":"Typical deal size?","answer":""}])"));
    EXPECT_EQ(nav->pageTitleValue(), QStringLiteral("Hotels buyers"));
}

TEST_F(IcpEditorScreenTest, aDialogClosedWhileItsRequestRunsOpensNothing)
{
    pickCreate(1);
    auto* industry = find<QLineEdit>(QStringLiteral("questionnaireIndustry"));
    typeInto(industry, QStringLiteral("Hotels"));
    // Earlier requests are let through first, so that the delay set next falls on the
    // questionnaire request.
    waitForAnswers();
    server().delayNext("/leads/user-icps/questionnaire/", 300);
    testing_support::pressKey(Qt::Key_Return);
    click(find(QStringLiteral("brainDialogClose")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainQuestionnaireDialog")); }));
    // The delayed answer arrives during this wait, after its dialog has gone. It must not bring
    // the dialog back.
    waitForAnswers();
    flushEvents();

    pickCreate(2);
    waitForAnswers();
    server().delayNext("/leads/user-icps/generate/", 300);
    // Nothing has to be typed here, because the dialog starts with the agent's product
    // description.
    click(find(QStringLiteral("aiGenerate")));
    click(find(QStringLiteral("brainDialogClose")));
    waitForAnswers();
    // The controller outlives the dialog, so its busy flag must fall back by itself once the late
    // answer is in. After that, no editor page may have opened.
    ASSERT_TRUE(spinUntil([this] { return !c->isGeneratingIcp.peek(); }));
    flushEvents();
    EXPECT_EQ(detail(), nullptr);
    EXPECT_FALSE(find(QStringLiteral("brainQuestionnaireDialog")));
}

// The stored ICP's `data[key]` as the stand-in holds it, for the ICP of `id`.
static QStringList storedIcpList(const httplib::Result& page, qint64 id, const char* key)
{
    // A failed request, unreadable JSON or a body that is not an array gives the marker "<no
    // list>", so a mismatch shows that the read itself failed. A list without the wanted id gives
    // an empty result.
    QStringList out;
    const auto rows = page ? json::parse(QByteArray::fromStdString(page->body)) : std::nullopt;
    if (!rows || !rows->is_array())
        return { QStringLiteral("<no list>") };
    for (const json::Value& row : rows->as_array())
        if (row.is_object() && row.as_object().contains("id") && row.at("id").to_number<qint64>() == id)
            for (const json::Value& v : row.at("data").at(key).as_array())
                out << json::toQString(v.as_string());
    return out;
}

TEST_F(IcpEditorScreenTest, textLeftInATagFieldIsSavedAsItsCommaSeparatedTags)
{
    window->resize(1200, 700);
    flushEvents();
    pickCreate(0);
    ASSERT_TRUE(detail());
    IcpDetailDesktopController* e = detail()->controller();
    // Typed under three sections, none ended with Enter.
    typeInto(tagField(0), QStringLiteral("SAP, Oracle"));
    // The text is split at the commas, each piece is trimmed and blank ones are dropped, so these
    // three pieces become "Series B" and "Public".
    typeInto(tagField(2), QStringLiteral("Series B,  , Public"));
    typeInto(tagField(1), QStringLiteral("Hiring engineers"));
    click(find(QStringLiteral("icpSave")));
    ASSERT_TRUE(spinUntil([e] { return !e->isNew.peek(); }));
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP created successfully."));
    EXPECT_EQ(e->techStack.peek(), (QStringList { "SAP", "Oracle" }));
    // The typed text has turned into tags, so it must not stay in the field as well.
    EXPECT_TRUE(tagField(0)->text().isEmpty());
    // The list is fetched anew from the server, which shows what was really stored and not just
    // what the controller holds.
    const auto page = rawGet("/leads/user-icps/");
    EXPECT_EQ(storedIcpList(page, e->id(), "techStack"), (QStringList { "SAP", "Oracle" }));
    EXPECT_EQ(storedIcpList(page, e->id(), "fundingStage"), (QStringList { "Series B", "Public" }));
    EXPECT_EQ(storedIcpList(page, e->id(), "growthSignals"), QStringList { "Hiring engineers" });
    shoot(QStringLiteral("brain_icp_typed_tags_saved_1200x700"));

    // The firmographic dialog takes its typed industry and headquarters the same way.
    click(find(QStringLiteral("icpAddFilters")));
    auto* firm = find(QStringLiteral("brainFirmographicDialog"));
    ASSERT_TRUE(firm);
    // The industry and headquarters boxes name their inner field alike, so each lookup goes
    // through its own box.
    typeInto(firm->findChild<QWidget*>(QStringLiteral("firmIndustries"))
                 ->findChild<QLineEdit*>(QStringLiteral("brainTagInputField")),
        QStringLiteral("Retail, Logistics"));
    typeInto(firm->findChild<QWidget*>(QStringLiteral("firmHq"))
                 ->findChild<QLineEdit*>(QStringLiteral("brainTagInputField")),
        QStringLiteral("Spain"));
    click(firm->findChild<QWidget*>(QStringLiteral("firmSave")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainFirmographicDialog")); }));
    EXPECT_EQ(e->industries.peek(), (QStringList { "Retail", "Logistics" }));
    EXPECT_EQ(e->hq.peek(), QStringList { "Spain" });
}

TEST_F(IcpEditorScreenTest, theFirmographicTagBoxesTakeAClickAnywhereAndRevenueShowsItsUnit)
{
    window->resize(1200, 700);
    flushEvents();
    pickCreate(0);
    ASSERT_TRUE(detail());
    IcpDetailDesktopController* e = detail()->controller();
    click(find(QStringLiteral("icpAddFilters")));
    auto* firm = find(QStringLiteral("brainFirmographicDialog"));
    ASSERT_TRUE(firm);
    for (const char* name : { "firmIndustries", "firmHq" }) {
        auto* box = firm->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(box);
        auto* field = box->findChild<QLineEdit*>(QStringLiteral("brainTagInputField"));
        // Well right of the entry, where the box is empty.
        const QPoint middle(box->width() * 3 / 4, box->height() / 2);
        // The click proves something only if it misses the entry itself. The point is mapped into
        // the coordinates of the field's parent, which geometry() uses. In a box of 400 by 40
        // pixels it lies at (300, 20).
        ASSERT_FALSE(field->geometry().contains(field->parentWidget()->mapFrom(box, middle)));
        click(box, middle);
        EXPECT_TRUE(field->hasFocus()) << name;
        // The text goes to the focus without another click on the field, so it lands in this box
        // only if the click on the empty area worked.
        testing_support::typeIntoFocus(QStringLiteral("Iberia"));
        testing_support::pressKey(Qt::Key_Return);
        flushEvents();
    }
    // Revenue is in millions of US dollars, and each field says so.
    for (const char* name : { "firmRevenueMinUnit", "firmRevenueMaxUnit" }) {
        auto* unit = firm->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(unit) << name;
        EXPECT_TRUE(unit->isVisibleTo(window.get()));
        EXPECT_EQ(unit->text(), QStringLiteral("M"));
    }
    // Employee figures are plain counts, so their field has no unit label.
    EXPECT_FALSE(firm->findChild<QLabel*>(QStringLiteral("firmEmployeesMinUnit")));
    shoot(QStringLiteral("brain_icp_firmographic_units_1200x700"));
    click(firm->findChild<QWidget*>(QStringLiteral("firmSave")));
    ASSERT_TRUE(spinUntil([this] { return !find(QStringLiteral("brainFirmographicDialog")); }));
    // One "Iberia" in each list shows that both entries reached their own box and that neither
    // took the other's text.
    EXPECT_EQ(e->industries.peek(), QStringList { "Iberia" });
    EXPECT_EQ(e->hq.peek(), QStringList { "Iberia" });
}
