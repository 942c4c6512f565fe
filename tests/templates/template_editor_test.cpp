// The template editor on the real widget, driven by keys and clicks.

#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"

#include "../support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using Tool = TemplateRichTextEditor::Tool;

// Puts a real TemplateRichTextEditor into a small window and drives it with keys, clicks and the
// clipboard. SetUp() builds the window and the overlay host for the link dialog, make() adds the
// editor, and focusText() must come before typing, as it gives the text the keyboard and puts the
// caret at the end. Tests compare three views of one content: the widget's text, the runs behind
// plainText() and htmlContent(), and what onChanged last reported. The window owns host and
// editor, so a test that needs a second editor deletes the first.
class TemplateEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(700, 480);
        // make() adds the editor through window->layout(), which is null without this.
        new QVBoxLayout(window.get());
        host = new OverlayHost(window.get());
        window->show();
        testing_support::flushEvents();
    }
    void TearDown() override
    {
        // Deletes the host and the editor as children of the window; the raw pointers to them must
        // not be used afterwards.
        window.reset();
        testing_support::flushEvents();
    }

    // In a scroll area, as on the form pages: a click that no widget takes
    // gives the keyboard to the nearest ancestor that accepts it.
    TemplateRichTextEditor* make(const QString& html = {}, int maxLines = 8, bool inScrollArea = false)
    {
        TemplateRichTextEditor::Options o;
        o.initialHtml = html;
        o.hintText = QStringLiteral("Enter email body");
        o.minLines = 4;
        o.maxLines = maxLines;
        // Counts the reports and keeps the last one, so tests can tell a silent mode change from a
        // change of text.
        o.onChanged = [this](const QString& h, const QString& p) {
            ++changes;
            lastHtml = h;
            lastPlain = p;
        };
        editor = new TemplateRichTextEditor(std::move(o), &editorKey, window.get());
        if (inScrollArea) {
            auto* area = new QScrollArea(window.get());
            // Lets the editor fill the scroll area as it fills the window in the plain layout.
            area->setWidgetResizable(true);
            area->setWidget(editor);
            window->layout()->addWidget(area);
        } else {
            window->layout()->addWidget(editor);
        }
        // The editor is created after the host and would lie above it, covering the link dialog.
        host->raise();
        testing_support::flushEvents();
        return editor;
    }

    QTextEdit* text() const { return editor->textEdit(); }
    void focusText()
    {
        // Clicks 4 pixels inside the lower right corner, beyond a short text, so the caret lands
        // after the last character.
        QTest::mouseClick(text()->viewport(), Qt::LeftButton, {},
            QPoint(text()->viewport()->width() - 4, text()->viewport()->height() - 4));
        testing_support::flushEvents();
        ASSERT_TRUE(text()->hasFocus());
    }
    void type(const QString& s)
    {
        // Sends one key event per character, so typing two letters gives two reports.
        QTest::keyClicks(text(), s);
        testing_support::flushEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(text(), k, m);
        testing_support::flushEvents();
    }
    // One key event carrying `s` whole (an emoji is two UTF-16 units).
    void typeWhole(const QString& s)
    {
        QTest::sendKeyEvent(QTest::Click, text(), Qt::Key_unknown, s, {});
        testing_support::flushEvents();
    }
    void press(Tool t)
    {
        QTest::mouseClick(editor->toolButton(t), Qt::LeftButton);
        testing_support::flushEvents();
    }
    // Ctrl+Home goes to the start of the whole text, not just of the line.
    void home() { key(Qt::Key_Home, Qt::ControlModifier); }

    std::unique_ptr<QWidget> window;
    OverlayHost* host = nullptr;
    RichTextEditorKey editorKey;
    TemplateRichTextEditor* editor = nullptr;
    int changes = 0;
    QString lastHtml, lastPlain;
};

TEST_F(TemplateEditorTest, typingAndToolbarGiveTheWorkedExample)
{
    make();
    focusText();
    type("Hello ");
    press(Tool::Bold);
    type("team");
    press(Tool::Bold);
    type("!");
    key(Qt::Key_Return);
    // Return has already opened an empty line, so the marker goes onto it and no further newline
    // is added.
    press(Tool::Numbered);
    type("Agenda");
    key(Qt::Key_Return);
    type("Q&A");
    press(Tool::Numbered);
    // The typed Return stays as a line break before the list. A newline that the Numbered button
    // adds itself leaves none, though the plain text looks the same.
    EXPECT_EQ(
        editor->htmlContent().toStdString(), "Hello <strong>team</strong>!<br><ol><li>Agenda</li><li>Q&A</li></ol>");
    EXPECT_EQ(editor->plainText().toStdString(), "Hello team!\n1. Agenda\n2. Q&A");
    EXPECT_EQ(text()->toPlainText(), editor->plainText());
    EXPECT_EQ(lastHtml, editor->htmlContent());
}

TEST_F(TemplateEditorTest, typingInsideABoldRunWithOtherModesSplitsIt)
{
    make();
    focusText();
    press(Tool::Bold);
    type("abcd");
    press(Tool::Bold);
    home();
    // Two steps from the start put the caret at 2, between b and c. Bold was switched off before,
    // and moving into the bold run does not switch it on again.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    type("X");
    EXPECT_EQ(editor->htmlContent().toStdString(), "<strong>ab</strong>X<strong>cd</strong>");
    EXPECT_EQ(editor->plainText(), QStringLiteral("abXcd"));
    // The painting follows the runs: the X is not bold.
    QTextCursor c(text()->document());
    // charFormat() describes the character before the cursor: position 3 asks about X and position
    // 2 about b.
    c.setPosition(3);
    EXPECT_LT(c.charFormat().fontWeight(), 600);
    c.setPosition(2);
    EXPECT_GE(c.charFormat().fontWeight(), 600);
}

TEST_F(TemplateEditorTest, aDeletionAcrossRunsShortensEachOfThem)
{
    make(QStringLiteral("<strong>ab</strong>cd<em>ef</em>"));
    focusText();
    home();
    key(Qt::Key_Right);
    // From position 1 four steps select bcde: the end of the first run, the whole second and the
    // start of the third.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor->htmlContent().toStdString(), "<strong>a</strong><em>f</em>");
    EXPECT_EQ(editor->plainText(), QStringLiteral("af"));
    // The middle run lost both its characters and must be gone, not kept with length 0.
    EXPECT_EQ(editor->runs().segments().size(), 2);
}

TEST_F(TemplateEditorTest, enterAtTheEndOfAListAddsTheNextNumberAndNotInTheMiddle)
{
    make();
    focusText();
    press(Tool::Numbered);
    type("one");
    key(Qt::Key_Return);
    type("two");
    key(Qt::Key_Return);
    EXPECT_EQ(editor->plainText(), QStringLiteral("1. one\n2. two\n3. "));
    home();
    // End stops at the end of the first line, so this Return falls in the middle of the list and
    // writes a bare newline.
    key(Qt::Key_End);
    key(Qt::Key_Return);
    EXPECT_EQ(editor->plainText(), QStringLiteral("1. one\n\n2. two\n3. "));
    // The blank line in the list makes no item, while the marker with nothing after it makes an
    // empty one.
    EXPECT_EQ(editor->htmlContent().toStdString(), "<ol><li>one</li><li>two</li><li></li></ol>");
}

TEST_F(TemplateEditorTest, enterOnAnEmptyItemEndsTheListAndTypingGoesOnPlain)
{
    make();
    focusText();
    type("Agenda");
    press(Tool::Numbered);
    type("one");
    key(Qt::Key_Return);
    type("two");
    key(Qt::Key_Return);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Agenda\n1. one\n2. two\n3. "));
    // Enter on the empty third item: its marker goes and the list ends.
    key(Qt::Key_Return);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Agenda\n1. one\n2. two\n"));
    // The mode must go off with the marker, or Thanks would be typed as part of the list.
    EXPECT_FALSE(editor->toolButton(Tool::Numbered)->isChecked());
    // Removing the marker changes the text, so it is reported like typing.
    EXPECT_EQ(lastPlain, editor->plainText());
    type("Thanks");
    EXPECT_EQ(editor->plainText(), QStringLiteral("Agenda\n1. one\n2. two\nThanks"));
    const QString html = editor->htmlContent();
    // The newline that ends the list is part of its end; no line break is written before Thanks.
    EXPECT_EQ(html.toStdString(), "Agenda<ol><li>one</li><li>two</li></ol>Thanks");
    // Takes the old editor out of the layout before make() adds one loaded with the HTML just
    // written.
    delete editor;
    make(html);
    EXPECT_EQ(editor->htmlContent(), html);

    // A list begun and ended at once leaves no marker behind.
    delete editor;
    make();
    focusText();
    type("Hi");
    press(Tool::Numbered);
    key(Qt::Key_Return);
    // The button added a newline and a marker after Hi; Enter takes back the marker and leaves the
    // newline.
    EXPECT_EQ(editor->plainText(), QStringLiteral("Hi\n"));
    EXPECT_FALSE(editor->toolButton(Tool::Numbered)->isChecked());
}

TEST_F(TemplateEditorTest, aTokenBeforeAnyClickGoesAfterTheLoadedTextAndSplitsBoldText)
{
    make(QStringLiteral("<strong>Hi</strong> there"));
    // No click has placed a caret yet, so the token goes to the end of the loaded text.
    editor->insertText(QStringLiteral("{{name}}"));
    EXPECT_EQ(editor->htmlContent().toStdString(), "<strong>Hi</strong> there{{name}}");
    // Loading the HTML reported nothing; the one change is the token.
    EXPECT_EQ(changes, 1);
    // Builds a fresh window within the same test. The old one goes first, and its editor with it.
    window.reset();
    SetUp();
    make();
    editor->insertText(QStringLiteral("{{date}}"));
    EXPECT_EQ(editor->plainText(), QStringLiteral("{{date}}"));
    focusText();
    press(Tool::Bold);
    type("bold");
    // The text is 12 characters long, 8 of the date token and 4 of bold, so two steps left put the
    // caret at 10.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    editor->insertText(QStringLiteral("{{name}}"));
    // The token is plain although Bold is still on, and it splits the bold run in two.
    EXPECT_EQ(editor->htmlContent().toStdString(), "{{date}}<strong>bo</strong>{{name}}<strong>ld</strong>");
    // The caret moves behind the 8 characters of the token: 10 + 8 = 18.
    EXPECT_EQ(text()->textCursor().position(), 18);
}

TEST_F(TemplateEditorTest, typingOverASelectionKeepsTheRunsEqualToTheText)
{
    make(QStringLiteral("<strong>abc</strong>"));
    focusText();
    home();
    key(Qt::Key_Right);
    // Selects b alone. X replaces it and Y follows, both plain because no mode was switched on
    // after loading.
    key(Qt::Key_Right, Qt::ShiftModifier);
    type("XY");
    EXPECT_EQ(editor->plainText(), QStringLiteral("aXYc"));
    EXPECT_EQ(editor->htmlContent().toStdString(), "<strong>a</strong>XY<strong>c</strong>");
}

TEST_F(TemplateEditorTest, pastedTextJoinsTheTailAndIsWrittenSafely)
{
    make(QStringLiteral("<strong>a</strong>"));
    focusText();
    QApplication::clipboard()->setText(QStringLiteral("pasted <b> & &lt;"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->plainText(), QStringLiteral("apasted <b> & &lt;"));
    // Angle brackets are escaped and a lone ampersand is left as it is. The ampersand that begins
    // an entity is escaped too, or the pasted entity would load back as a bracket.
    EXPECT_EQ(editor->htmlContent().toStdString(), "<strong>a</strong>pasted &lt;b&gt; & &amp;lt;");
    home();
    // Selects the bold a, so this paste replaces a whole run instead of adding at the end.
    key(Qt::Key_Right, Qt::ShiftModifier);
    QApplication::clipboard()->setText(QStringLiteral("Z"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Zpasted <b> & &lt;"));
    const QString html = editor->htmlContent();
    // Parsing the HTML and writing it again must change nothing, escapes included.
    EXPECT_EQ(template_html::toHtml(template_html::parse(html)), html);
}

TEST_F(TemplateEditorTest, anEmojiAndANoBreakSpaceCountAsTheirCodeUnits)
{
    make();
    focusText();
    type("hi ");
    typeWhole(QStringLiteral("😀"));
    typeWhole(QString(QChar(0x00A0)));
    // A mode press commits what was typed so far, the tail, as a run; x then begins a new tail.
    press(Tool::Bold);
    type("x");
    EXPECT_EQ(editor->plainText(), QStringLiteral("hi 😀\u00A0x"));
    // Three characters, two units for the emoji and one for the no-break space make 6. The x is
    // not committed yet.
    EXPECT_EQ(editor->runs().committedLength(), 6);
    EXPECT_EQ(editor->htmlContent(), QStringLiteral("hi 😀\u00A0<strong>x</strong>"));
    // The caret goes from 7 to 5, just behind the emoji. One Backspace must take both its units,
    // as half a pair would break the text.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor->plainText(), QStringLiteral("hi \u00A0x"));
    EXPECT_EQ(editor->htmlContent(), QStringLiteral("hi \u00A0<strong>x</strong>"));
}

TEST_F(TemplateEditorTest, itsOwnHtmlLoadsBackToTheSameHtml)
{
    // The samples cover a line break before a list, a link around nested styles with a quote
    // escaped in its address, and a style around a whole list.
    for (const char* html : { "Hello <strong>team</strong>!<br><ol><li>Agenda</li><li>Q&A</li></ol>",
             "<a href=\"https://x.example/?q=%22\"><strong><em><u>x</u></em></strong></a> a &lt; b &gt; c",
             "<u><ol><li>a</li></ol></u><em>tail</em>" }) {
        make(QString::fromUtf8(html));
        EXPECT_EQ(editor->htmlContent().toStdString(), html);
        // Clears the layout for the next sample.
        delete editor;
    }
}

TEST_F(TemplateEditorTest, togglesCommitButReportNothingAndTextChangesReport)
{
    make();
    focusText();
    type("ab");
    const int afterTyping = changes;
    EXPECT_EQ(afterTyping, 2);
    // The modes change how the next text will look but not the text, so neither press is reported.
    press(Tool::Italic);
    press(Tool::Underline);
    EXPECT_EQ(changes, afterTyping);
    EXPECT_TRUE(editor->toolButton(Tool::Italic)->isChecked());
    type("c");
    EXPECT_EQ(changes, afterTyping + 1);
    // Italic lies outside underline, whichever was pressed first; the order of nesting is fixed so
    // that equal runs give equal HTML.
    EXPECT_EQ(lastHtml.toStdString(), "ab<em><u>c</u></em>");
    EXPECT_EQ(lastPlain, QStringLiteral("abc"));
}

TEST_F(TemplateEditorTest, theLinkDialogRefusesOtherSchemesAndInsertsTheAddressAsALink)
{
    make();
    focusText();
    type("See ");
    press(Tool::Link);
    // The dialog is looked up under the overlay host, not under the editor.
    auto* field = host->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
    ASSERT_NE(field, nullptr);
    // Keys sent to the field before it has the focus would not test what a user does.
    ASSERT_TRUE(testing_support::spinUntil([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("javascript:alert(1)"));
    QTest::keyClick(field, Qt::Key_Return);
    testing_support::flushEvents();
    auto* error = host->findChild<QLabel*>(QStringLiteral("templateLinkError"));
    ASSERT_NE(error, nullptr);
    // The refused address keeps the dialog open with its error shown, so the same field can be
    // corrected.
    EXPECT_TRUE(error->isVisible());
    // The next keys replace the refused address instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("https://harborpine.example"));
    QTest::mouseClick(host->findChild<QWidget*>(QStringLiteral("templateLinkOk")), Qt::LeftButton);
    // The caret stands at the end of the new link, which checks the button. It does not pull the
    // next typing into the link.
    ASSERT_TRUE(testing_support::spinUntil([&] { return editor->toolButton(Tool::Link)->isChecked(); }));
    // The keyboard is back in the text, after the link; what is typed next is plain.
    ASSERT_TRUE(testing_support::spinUntil([&] { return text()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" now"));
    testing_support::flushEvents();
    EXPECT_EQ(editor->htmlContent().toStdString(),
        "See <a href=\"https://harborpine.example\">https://harborpine.example</a> now");
    EXPECT_EQ(lastHtml, editor->htmlContent());
}

TEST_F(TemplateEditorTest, theLinkDialogLinksTheSelectionAndRemoveTakesItOff)
{
    make(QStringLiteral("Book <strong>a table</strong> today"));
    focusText();
    home();
    // Five steps pass over Book and its space; the next seven select the bold words, positions 5
    // to 12.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Right);
    for (int i = 0; i < 7; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    press(Tool::Link);
    auto* field = host->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(testing_support::spinUntil([&] { return field->hasFocus(); }));
    // The selection holds no link yet, so there is no address to show.
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClicks(field, QStringLiteral("https://harborpine.example/book"));
    QTest::keyClick(field, Qt::Key_Return);
    // The link is set when the dialog has closed, so the test waits for the report to carry it.
    ASSERT_TRUE(testing_support::spinUntil([&] { return lastHtml.contains(u"<a "); }));
    EXPECT_TRUE(text()->hasFocus());
    // The link goes around the bold run and leaves it bold.
    EXPECT_EQ(editor->htmlContent().toStdString(),
        "Book <a href=\"https://harborpine.example/book\"><strong>a table</strong></a> today");
    EXPECT_EQ(editor->plainText(), QStringLiteral("Book a table today"));
    EXPECT_EQ(lastHtml, editor->htmlContent());

    // The caret inside the link: the dialog shows it, and Remove takes it off.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    // The button follows the caret: inside a link it is checked, though no tool was pressed.
    EXPECT_TRUE(editor->toolButton(Tool::Link)->isChecked());
    press(Tool::Link);
    field = host->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("https://harborpine.example/book"));
    QTest::mouseClick(host->findChild<QWidget*>(QStringLiteral("templateLinkRemove")), Qt::LeftButton);
    ASSERT_TRUE(testing_support::spinUntil([&] { return !lastHtml.contains(u"<a "); }));
    EXPECT_TRUE(text()->hasFocus());
    // Removing the link takes off the address alone; the words stay bold.
    EXPECT_EQ(editor->htmlContent().toStdString(), "Book <strong>a table</strong> today");
    EXPECT_FALSE(editor->toolButton(Tool::Link)->isChecked());
}

TEST_F(TemplateEditorTest, theToolbarLeavesTheKeyboardInTheTextInsideAScrollArea)
{
    // The scroll area could take the keyboard when a toolbar click is passed on, which the plain
    // layout would not show.
    make({}, 8, true);
    focusText();
    type("a");
    // No mode is switched off again, so the styles pile up from one x to the next.
    for (const Tool t : { Tool::Bold, Tool::Italic, Tool::Underline, Tool::Numbered }) {
        press(t);
        EXPECT_TRUE(text()->hasFocus()) << int(t);
        // Typed where the keyboard is, as a user types.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        testing_support::flushEvents();
    }
    EXPECT_EQ(editor->plainText(), QStringLiteral("axxx\n1. x"));
    // The last x sits in a list inside the three styles still on. The newline before its marker
    // came from the button and leaves no line break.
    EXPECT_EQ(editor->htmlContent().toStdString(),
        "a<strong>x</strong><strong><em>x</em></strong><strong><em><u>x</u></em></strong>"
        "<strong><em><u><ol><li>x</li></ol></u></em></strong>");
}

TEST_F(TemplateEditorTest, enterInAListWithAStyleInsideNumbersOnAndTheListReopensTheSame)
{
    make();
    focusText();
    type("Intro");
    press(Tool::Numbered);
    type("one ");
    // Splits the first item into a plain and a bold run, so Return must find the item's marker
    // across runs to number on.
    press(Tool::Bold);
    type("two");
    press(Tool::Bold);
    key(Qt::Key_Return);
    type("three");
    key(Qt::Key_Return);
    type("four");
    // Switching the list off at the end of four leaves the text alone; the Return after it ends
    // the list without a new marker.
    press(Tool::Numbered);
    key(Qt::Key_Return);
    type("end");
    EXPECT_EQ(editor->plainText(), QStringLiteral("Intro\n1. one two\n2. three\n3. four\nend"));
    const QString html = editor->htmlContent();
    EXPECT_EQ(html.toStdString(), "Intro<ol><li>one <strong>two</strong></li><li>three</li><li>four</li></ol>end");
    delete editor;
    // Loads the list back: the markers must be numbered again from the items, since the HTML does
    // not hold them.
    make(html);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Intro\n1. one two\n2. three\n3. four\nend"));
    EXPECT_EQ(editor->htmlContent(), html);
}

// A toolbar button over a selection made either way: the program lives on,
// the selected text keeps its look, the field shows what the runs hold, and
// typing over the selection goes on in the new modes.
TEST_F(TemplateEditorTest, everyToolbarButtonOverASelectionEitherWayRestylesNothingOnce)
{
    struct Case {
        Tool tool;
        bool backwards;
        bool loaded; // the text loaded as a saved template (committed) or typed (the tail)
    };
    QList<Case> cases;
    // Five tools, two directions and two origins of the text give 20 cases.
    for (const Tool t : { Tool::Bold, Tool::Italic, Tool::Underline, Tool::Numbered, Tool::Link })
        for (const bool backwards : { false, true })
            for (const bool loaded : { false, true })
                cases.append({ t, backwards, loaded });
    for (const Case& c : cases) {
        // Names the case in each message, since a failing check in the loop would not tell which
        // one it was.
        const std::string what = "tool " + std::to_string(int(c.tool)) + (c.backwards ? " backwards" : " forwards")
            + (c.loaded ? " loaded" : " typed");
        make(c.loaded ? QStringLiteral("Hello team today") : QString());
        focusText();
        if (!c.loaded)
            type("Hello team today");
        home();
        // Both ways select positions 6 to 10. Backwards the anchor is at 10 and the caret at 6;
        // forwards it is the other way round.
        if (c.backwards) {
            for (int i = 0; i < 10; ++i)
                key(Qt::Key_Right);
            for (int i = 0; i < 4; ++i)
                key(Qt::Key_Left, Qt::ShiftModifier);
        } else {
            for (int i = 0; i < 6; ++i)
                key(Qt::Key_Right);
            for (int i = 0; i < 4; ++i)
                key(Qt::Key_Right, Qt::ShiftModifier);
        }
        ASSERT_EQ(text()->textCursor().selectedText(), QStringLiteral("team")) << what;
        // The count runs on through the cases, so each one compares with its own start.
        const int reported = changes;
        press(c.tool);
        if (c.tool == Tool::Link) {
            auto* field = host->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
            ASSERT_NE(field, nullptr) << what;
            ASSERT_TRUE(testing_support::spinUntil([&] { return field->hasFocus(); })) << what;
            QTest::keyClicks(field, QStringLiteral("https://harborpine.example"));
            QTest::keyClick(field, Qt::Key_Return);
            ASSERT_TRUE(testing_support::spinUntil([&] { return text()->hasFocus(); })) << what;
            testing_support::flushEvents();
        }
        const bool numbered = c.tool == Tool::Numbered;
        // The list starts on a new line at the end of the text, not within the selected word.
        EXPECT_EQ(editor->plainText(),
            numbered ? QStringLiteral("Hello team today\n1. ") : QStringLiteral("Hello team today"))
            << what;
        EXPECT_EQ(text()->toPlainText(), editor->plainText()) << what;
        // A mode change reports nothing; a link set over the selection does.
        EXPECT_EQ(changes, reported + (c.tool == Tool::Link ? 1 : 0)) << what;
        // The selected word keeps its plain look, in the runs and on screen.
        const QString html = editor->htmlContent();
        // Only the start is compared, because the Numbered case adds a list after it.
        EXPECT_TRUE(html.startsWith(c.tool == Tool::Link
                ? QStringLiteral("Hello <a href=\"https://harborpine.example\">team</a>")
                : QStringLiteral("Hello team")))
            << what << " " << html.toStdString();
        // Looks at the four letters of team, indexes 6 to 9, through the position behind each one.
        for (int at = 6; at < 10; ++at) {
            QTextCursor probe(text()->document());
            probe.setPosition(at + 1);
            const QTextCharFormat f = probe.charFormat();
            EXPECT_EQ(f.fontWeight(), 400) << what << " at " << at;
            EXPECT_FALSE(f.fontItalic()) << what << " at " << at;
            EXPECT_FALSE(f.fontUnderline()) << what << " at " << at;
        }
        // Every character shows its run's look.
        editor->runs().forEachSpan([&](qsizetype start, qsizetype length, const RichTextRun& run) {
            for (qsizetype at = start; at < start + length; ++at) {
                // Behind a newline the cursor stands at the start of a block, where charFormat()
                // may answer for the next character.
                if (editor->plainText()[at] == u'\n')
                    continue;
                QTextCursor probe(text()->document());
                probe.setPosition(int(at + 1));
                const QTextCharFormat f = probe.charFormat();
                EXPECT_EQ(f.fontWeight() >= 700, run.bold) << what << " at " << at;
                EXPECT_EQ(f.fontItalic(), run.italic) << what << " at " << at;
                EXPECT_EQ(f.fontUnderline(), run.underline) << what << " at " << at;
            }
        });
        // Typing goes on where the keyboard is, and the runs stay the text.
        if (!numbered && c.tool != Tool::Link) {
            // The mode press must keep the selection, or crew would be added beside team and not
            // replace it.
            ASSERT_TRUE(text()->textCursor().hasSelection()) << what;
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("crew"));
            testing_support::flushEvents();
            EXPECT_EQ(editor->plainText(), QStringLiteral("Hello crew today")) << what;
            EXPECT_EQ(text()->toPlainText(), editor->plainText()) << what;
            // The new word takes the mode just pressed, although the word it replaces was plain.
            const char* tag = c.tool == Tool::Bold ? "strong" : c.tool == Tool::Italic ? "em" : "u";
            EXPECT_TRUE(editor->htmlContent().contains(QStringLiteral("<%1>crew").arg(QLatin1String(tag))))
                << what << " " << editor->htmlContent().toStdString();
        }
        // The window and host serve the next case too, so the editor is removed by itself.
        delete editor;
        editor = nullptr;
        testing_support::flushEvents();
    }
}
