// The rich note card: what is typed and toggled, as the HTML it sends.

#include "../contacts/window_fixture.h"

#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "controller/contact_detail_controller.h"
#include "pages/contacts/compact/add_note_card.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using testing_support::spinUntil;
using Tool = TemplateRichTextEditor::Tool;

namespace {

// Drives a live card with key presses and clicks, so a test passes through the same handlers as a
// user does. The helpers let pending events run before they return, which is why a test may
// compare the field and the HTML straight after them.
class AddNoteCardTest : public ContactsWindowTest {
public:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        controller = std::make_unique<ContactDetailController>();
        card = place(new AddNoteCard(2, controller.get(), {}));
    }
    void TearDown() override
    {
        // The card was given a bare pointer to the controller, so the controller has to outlive
        // the window and what is placed in it.
        window.reset();
        controller.reset();
        ContactsWindowTest::TearDown();
    }

    QTextEdit* field() const { return card->editor()->textEdit(); }
    // Ctrl+End puts the caret at the end of the text, wherever it stood. Everything built on this
    // helper therefore appends; an edit in the middle has to send its keys to the field directly.
    void focus()
    {
        field()->setFocus();
        testing_support::flushEvents();
        QTest::keyClick(field(), Qt::Key_End, Qt::ControlModifier);
    }
    void type(const QString& text)
    {
        focus();
        // A newline goes out as the Return key and not as a character, so the editor's own
        // handling of a new line runs. "a\nb" becomes the keys a, Return, b.
        for (QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(field(), Qt::Key_Return);
            else
                QTest::keyClicks(field(), QString(c));
        }
        testing_support::flushEvents();
    }
    void press(Tool tool) { click(card->editor()->toolButton(tool)); }
    void backspace(int n)
    {
        focus();
        for (int i = 0; i < n; ++i)
            QTest::keyClick(field(), Qt::Key_Backspace);
        testing_support::flushEvents();
    }
    // An empty address sends no keys, so the field keeps what it held when the form opened. With
    // remove set, the form is closed by its Remove button instead of OK.
    void link(const QString& address, bool remove = false)
    {
        press(Tool::Link);
        auto* f = host->findChild<QLineEdit*>(QStringLiteral("templateLinkField"));
        // A failed ASSERT returns from this helper only; the case that called it carries on with
        // its next step. ASSERT also needs a function that returns void.
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(spinUntil([f] { return f->isVisible(); }));
        // With the old text selected, the first key typed replaces it instead of adding to it.
        f->selectAll();
        QTest::keyClicks(f, address);
        click(host->findChild<QWidget*>(
            remove ? QStringLiteral("templateLinkRemove") : QStringLiteral("templateLinkOk")));
        // The next step types into the note, so the helper waits until the link field is gone from
        // the host.
        ASSERT_TRUE(spinUntil([this] { return !host->findChild<QLineEdit*>(QStringLiteral("templateLinkField")); }));
    }

    std::unique_ptr<ContactDetailController> controller;
    AddNoteCard* card = nullptr;
};

// Each case: what the user does, then the HTML the card would send.
TEST_F(AddNoteCardTest, typingAndToolbarSequencesGiveTheExactHtml)
{
    struct Case {
        const char* name;
        std::function<void(AddNoteCardTest&)> act;
        std::string html;
    };
    const QList<Case> cases {
        { "bold after a word",
            [](AddNoteCardTest& t) {
                t.type(QStringLiteral("Call "));
                t.press(Tool::Bold);
                t.type(QStringLiteral("today"));
            },
            "Call <strong>today</strong>" },
        { "all three styles nest strong, em, u",
            [](AddNoteCardTest& t) {
                // The buttons are pressed as underline, bold, italic, yet strong comes outermost
                // and u innermost: the nesting is fixed and does not follow the order of the
                // presses.
                t.press(Tool::Underline);
                t.press(Tool::Bold);
                t.press(Tool::Italic);
                t.type(QStringLiteral("x"));
            },
            "<strong><em><u>x</u></em></strong>" },
        { "a numbered list from an empty card",
            [](AddNoteCardTest& t) {
                t.press(Tool::Numbered);
                // The Return between the two texts starts a second item. The field shows "1. " and
                // "2. ", but the HTML carries only the item texts, as ol numbers them itself.
                t.type(QStringLiteral("Send quote\nBook demo"));
            },
            "<ol><li>Send quote</li><li>Book demo</li></ol>" },
        { "a list after text starts on its own line",
            [](AddNoteCardTest& t) {
                t.type(QStringLiteral("Next:"));
                // The line break before the list gives no br, because the ol already starts on its
                // own line.
                t.press(Tool::Numbered);
                t.type(QStringLiteral("Ship"));
            },
            "Next:<ol><li>Ship</li></ol>" },
        { "two lines join with br", [](AddNoteCardTest& t) { t.type(QStringLiteral("one\ntwo")); }, "one<br>two" },
        { "markup typed is escaped", [](AddNoteCardTest& t) { t.type(QStringLiteral("a<b> & \"c\"")); },
            "a&lt;b&gt; &amp; \"c\"" },
        { "deleting back into a bold run shortens it and drops what followed",
            [](AddNoteCardTest& t) {
                t.type(QStringLiteral("ab"));
                t.press(Tool::Bold);
                t.type(QStringLiteral("cd"));
                t.press(Tool::Bold);
                t.type(QStringLiteral("ef"));
                // Three presses take f, e and d. The plain run "ef" vanishes without leaving an
                // empty piece, and the bold run "cd" shrinks to "c".
                t.backspace(3);
            },
            "ab<strong>c</strong>" },
        { "a link wraps what is typed next",
            [](AddNoteCardTest& t) {
                t.type(QStringLiteral("see "));
                // Inside the href both the ampersand and the double quotes are escaped, since a
                // bare quote would end the attribute. In plain text, as in the case of typed
                // markup, quotes stay as they are.
                t.link(QStringLiteral("https://harborpine.example/?a=1&b=\"2\""));
                t.type(QStringLiteral("site"));
            },
            "see <a href=\"https://harborpine.example/?a=1&amp;b=&quot;2&quot;\">site</a>" },
        { "Remove ends the link",
            [](AddNoteCardTest& t) {
                t.link(QStringLiteral("https://harborpine.example"));
                t.type(QStringLiteral("in"));
                // Removing affects what is typed from here on: "in" keeps its anchor and "out"
                // falls outside it.
                t.link(QString(), true);
                t.type(QStringLiteral("out"));
            },
            "<a href=\"https://harborpine.example\">in</a>out" },
        { "OK on an empty field is no link",
            [](AddNoteCardTest& t) {
                t.link(QString());
                t.type(QStringLiteral("plain"));
            },
            "plain" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one card, so clearing must also switch off the styles. The first case
        // leaves bold on; were it still on, the press of Bold in the second case would turn it off
        // and the strong tag would be missing.
        card->editor()->clear();
        c.act(*this);
        EXPECT_EQ(card->html().toStdString(), c.html);
        // The field, the runs and the HTML hold the same text.
        EXPECT_EQ(card->editor()->runs().text(), field()->toPlainText());
    }
}

TEST_F(AddNoteCardTest, aNewLineInAListBringsTheNextNumberAndDeletingBackBringsItAgain)
{
    press(Tool::Numbered);
    // The marker appears with the press itself, before anything is typed.
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("1. "));
    type(QStringLiteral("Call\n"));
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("1. Call\n2. "));
    // Three presses match the length of the marker "2. ", yet the field ends as it was, with the
    // marker back in place.
    backspace(3);
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("1. Call\n2. "));
}

TEST_F(AddNoteCardTest, anEditInsideCommittedTextKeepsTheFieldAndTheHtmlEqual)
{
    type(QStringLiteral("ac"));
    press(Tool::Bold);
    type(QStringLiteral("de"));
    // The caret back between "a" and "c", into the plain run, bold still on.
    QTextCursor cursor = field()->textCursor();
    cursor.setPosition(1);
    field()->setTextCursor(cursor);
    // Keys go straight to the field here, because type() would first move the caret to the end.
    // The character "<" checks the escaping along with the split.
    QTest::keyClicks(field(), QStringLiteral("<"));
    testing_support::flushEvents();
    EXPECT_EQ(field()->toPlainText(), QStringLiteral("a<cde"));
    EXPECT_EQ(card->editor()->runs().text(), field()->toPlainText());
    // What is typed takes the modes on: the plain run splits around it.
    EXPECT_EQ(card->html().toStdString(), "a<strong>&lt;</strong>c<strong>de</strong>");
}

TEST_F(AddNoteCardTest, aLinkOfAnotherSchemeNeverReachesTheHtml)
{
    // The run is built by hand, so the link reaches segmentHtml without passing through the link
    // form. For the refused scheme the text stays and only the anchor is dropped.
    RichTextRun run;
    run.text = QStringLiteral("click");
    run.link = QStringLiteral("javascript:alert(1)");
    EXPECT_EQ(AddNoteCard::segmentHtml(run).toStdString(), "click");
    run.link = QStringLiteral("mailto:ops@harborpine.example");
    EXPECT_EQ(AddNoteCard::segmentHtml(run).toStdString(), "<a href=\"mailto:ops@harborpine.example\">click</a>");
    // For a numbered run the text is cut into lines, each loses its "1. " or "2. ", and the line
    // of two spaces gives no item: three lines after the leading newline make two items.
    run.numbered = true;
    run.link.clear();
    run.text = QStringLiteral("\n1. a\n  \n2. <b>");
    EXPECT_EQ(AddNoteCard::segmentHtml(run).toStdString(), "<ol><li>a</li><li>&lt;b&gt;</li></ol>");
}

TEST_F(AddNoteCardTest, addNoteSendsTheHtmlOnceAndClearsTheCard)
{
    type(QStringLiteral("   "));
    click(card->findChild<QWidget*>(QStringLiteral("addNoteButton")));
    // Waiting first gives a wrongly sent request time to be counted before the zero is checked.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(calls("/contacts/custom_log/"), 0);

    // The three spaces of the first half are still in the field and must not become part of the
    // next note.
    card->editor()->clear();
    press(Tool::Bold);
    type(QStringLiteral("Renewal < 30 days"));
    click(card->findChild<QWidget*>(QStringLiteral("addNoteButton")));
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/custom_log/") > 0; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_EQ(json::Reader(lastBody("/contacts/custom_log/", "POST")).string("message"),
        QStringLiteral("<strong>Renewal &lt; 30 days</strong>"));
    // The card empties some time after the click, so this is waited for. The Bold button has to
    // come up too, or the next note would start in bold.
    ASSERT_TRUE(spinUntil([this] { return field()->toPlainText().isEmpty(); }));
    EXPECT_FALSE(card->editor()->toolButton(Tool::Bold)->isChecked());
    // Counted last, after the answers are in, so a second request from the same click would show
    // as 2.
    EXPECT_EQ(calls("/contacts/custom_log/"), 1);
}

} // namespace
