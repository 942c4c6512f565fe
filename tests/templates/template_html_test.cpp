// The template HTML dialect: the writer, the reader and their round trip.

#include "common_widgets/template_rich_text_editor/template_html.h"

#include <gtest/gtest.h>

namespace {

// Builds a run from UTF-8 text, where each style is on if its letter occurs anywhere in flags: b
// bold, i italic, u underline, n numbered. Order doesn't matter, so "nb" and "bn" give the same
// run. Without a link argument the link is empty, which describe() takes as no link.
RichTextRun run(const char* text, const char* flags = "", const char* link = "")
{
    RichTextRun r { QString::fromUtf8(text) };
    const std::string f(flags);
    r.bold = f.find('b') != std::string::npos;
    r.italic = f.find('i') != std::string::npos;
    r.underline = f.find('u') != std::string::npos;
    r.numbered = f.find('n') != std::string::npos;
    r.link = QString::fromUtf8(link);
    return r;
}

std::string describe(const QList<RichTextRun>& runs)
{
    std::string out;
    for (const RichTextRun& r : runs) {
        out += "[" + r.text.toStdString() + "|";
        out += std::string(r.bold ? "b" : "") + (r.italic ? "i" : "") + (r.underline ? "u" : "")
            + (r.numbered ? "n" : "");
        if (!r.link.isEmpty())
            out += "|" + r.link.toStdString();
        out += "]";
    }
    return out;
}

} // namespace

struct WriteCase {
    RichTextRun run;
    const char* html;
};

class TemplateHtmlWriting : public ::testing::TestWithParam<WriteCase> { };

TEST_P(TemplateHtmlWriting, writesOneRun)
{
    // The std::string on the left makes this a comparison of contents, not of pointers.
    EXPECT_EQ(template_html::runToHtml(GetParam().run).toStdString(), GetParam().html);
}

// An empty run writes nothing, even when bold. A numbered run loses blank lines between items, and
// a marker is removed only at the very start of a line and with just one space after its dot: "1.
// a" keeps two blanks, " 2. y" keeps its marker and "1.5 kg" has none. Numbered text of blank
// lines alone gives breaks, not a list. An ampersand is escaped only where it would read back as
// an entity, so "Q&A" stays and "&lt;" becomes "&amp;lt;". Styles nest as link, strong, em, u.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateHtmlWriting,
    ::testing::Values(WriteCase { run(""), "" }, WriteCase { run("", "b"), "" },
        WriteCase { run("a\n\nb"), "a<br><br>b" },
        WriteCase { run("1. a\n\n2. b", "n"), "<ol><li>a</li><li>b</li></ol>" },
        WriteCase { run("x", "n"), "<ol><li>x</li></ol>" }, WriteCase { run(" 2. y", "n"), "<ol><li> 2. y</li></ol>" },
        WriteCase { run("1. a", "nu"), "<u><ol><li>a</li></ol></u>" }, WriteCase { run("\n\n", "n"), "<br><br>" },
        WriteCase { run(" \n", "nb"), "<strong> <br></strong>" },
        WriteCase { run("1.   a\n2.  b\n", "n"), "<ol><li>  a</li><li> b</li></ol>" },
        WriteCase { run("1.5 kg", "n"), "<ol><li>1.5 kg</li></ol>" },
        WriteCase { run("x", "", "javascript:alert(1)"), "x" },
        WriteCase { run("x", "biu", "https://a.example"),
            "<a href=\"https://a.example\"><strong><em><u>x</u></em></strong></a>" },
        WriteCase { run("a < b > c"), "a &lt; b &gt; c" }, WriteCase { run("Q&A & &c"), "Q&A & &c" },
        WriteCase { run("&lt; &amp; &nbsp; &#39; &quot;"), "&amp;lt; &amp;amp; &amp;nbsp; &amp;#39; &amp;quot;" },
        WriteCase {
            run("go", "", "https://x.example/?q=\"<b>\""), "<a href=\"https://x.example/?q=%22%3Cb%3E%22\">go</a>" }));

// The expected runs are in the notation of describe(), with line breaks as real newline
// characters.
struct ReadCase {
    const char* html;
    const char* runs;
};

class TemplateHtmlReading : public ::testing::TestWithParam<ReadCase> { };

TEST_P(TemplateHtmlReading, readsTheSevenTags)
{
    EXPECT_EQ(describe(template_html::parse(QString::fromUtf8(GetParam().html))), GetParam().runs) << GetParam().html;
}

// A "<" with no closing ">" stays text, but "< b >" is taken for a tag and dropped, leaving both
// blanks around it. Entities are decoded once, so "&amp;lt;" ends as "&lt;" and not "<"; "&#40;"
// and "&copy;" stay as written. The first closing strong ends bold whatever the nesting. Unknown
// tags vanish while their text joins one run. Adjacent lists remain separate runs, each numbered
// from 1.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateHtmlReading,
    ::testing::Values(ReadCase { "", "" }, ReadCase { "a < b", "[a < b|]" }, ReadCase { "a < b > c", "[a  c|]" },
        ReadCase { "<STRONG>x</STRONG>", "[x|b]" }, ReadCase { "<a href='x'>y</a>", "[y|]" },
        ReadCase { "<a class=\"l\" href=\"https://h.example\">y</a>", "[y||https://h.example]" },
        ReadCase { "<a href=\"javascript:alert(1)\">y</a>", "[y|]" },
        ReadCase { "<a href=\"file:///etc/passwd\">y</a>", "[y|]" },
        ReadCase { "<a href=\"mailto:a@b.example\">m</a>", "[m||mailto:a@b.example]" },
        ReadCase { "&amp;lt;", "[&lt;|]" }, ReadCase { "&lt;b&gt;", "[<b>|]" },
        ReadCase { "&nbsp;&#39;&quot;&#40;&copy;", "[ '\"&#40;&copy;|]" }, ReadCase { "<br>", "[\n|]" },
        ReadCase { "<p></p>", "" }, ReadCase { "<p>A</p><p>B</p>", "[AB|]" },
        ReadCase { "a<br/>b<br />c", "[a\nb\nc|]" }, ReadCase { "<strong><strong>a</strong>b</strong>", "[a|b][b|]" },
        ReadCase { "<ol><li>a</li><li>b</li></ol><ol><li>c</li></ol>", "[1. a\n2. b\n|n][1. c\n|n]" },
        ReadCase { "<b>x</b><i>y</i><span>z</span><div>w</div>", "[xyzw|]" }));

TEST(TemplateHtml, theWorkedExampleRoundTrips)
{
    // The break before the list belongs to the plain "!" run here, so it is written as a br ahead
    // of the ol.
    const QList<RichTextRun> typed { run("Hello "), run("team", "b"), run("!\n"), run("1. Agenda\n2. Q&A", "n") };
    const QString html = template_html::toHtml(typed);
    EXPECT_EQ(html.toStdString(), "Hello <strong>team</strong>!<br><ol><li>Agenda</li><li>Q&A</li></ol>");
    const QList<RichTextRun> read = template_html::parse(html);
    // The list gains a final break that was not typed, because reading ends each item with one.
    // That is why the last check compares the HTML again and not the runs: the extra break must
    // add neither an item nor a br.
    EXPECT_EQ(describe(read), "[Hello |][team|b][!\n|][1. Agenda\n2. Q&A\n|n]");
    EXPECT_EQ(template_html::toHtml(read), html);
}

TEST(TemplateHtml, whatIsWrittenReadsBackAsTheSameRunsAndTextAndWritesTheSame)
{
    // What the editor holds: list items after their "N. " marker, a line
    // break after each, blank lines where they were typed.
    const QList<QList<RichTextRun>> typed {
        { run("1.   indented\n2.  b\n", "n") },
        { run("Intro\n"), run("\n\n", "n"), run("after") },
        { run("1.  \n", "n") },
        { run("1. 2. nested marker\n", "n") },
        { run("  lead\n", "i"), run("1.  x\n", "nb", "https://a.example") },
    };
    for (const QList<RichTextRun>& runs : typed) {
        const QString html = template_html::toHtml(runs);
        const QList<RichTextRun> read = template_html::parse(html);
        QString typedText;
        QString readText;
        for (const RichTextRun& r : runs)
            typedText += r.text;
        for (const RichTextRun& r : read)
            readText += r.text;
        // Compares joined text because run boundaries may move: "Intro\n" followed by a numbered
        // "\n\n" comes back as one plain run.
        EXPECT_EQ(readText, typedText) << html.toStdString();
        // Writing what was read must give the same HTML, or a body would change with each load and
        // save.
        EXPECT_EQ(template_html::toHtml(read), html) << describe(read);
        // Once text has been through the reader, another round trip must keep runs, styles and
        // links equal too, not only the text.
        EXPECT_EQ(template_html::parse(template_html::toHtml(read)), read) << html.toStdString();
    }
    // The typed runs come back as they were, but for a list of blank lines, which reads as those lines.
    EXPECT_EQ(describe(template_html::parse(template_html::toHtml({ run("1.   indented\n2.  b\n", "n") }))),
        "[1.   indented\n2.  b\n|n]");
    // The three breaks merge into the plain run and the numbered flag is gone, as no ol was
    // written for lines without content.
    EXPECT_EQ(
        describe(template_html::parse(template_html::toHtml({ run("Intro\n"), run("\n\n", "n") }))), "[Intro\n\n\n|]");
}

TEST(TemplateHtml, hostileTextAndLinksSurviveASaveUnchanged)
{
    const QList<RichTextRun> typed { run("a < b > c & &amp; \"q\" <script>x</script>"),
        run("link", "u", "https://x.example/a?b=\"c\"&d=<e>") };
    const QList<RichTextRun> read = template_html::parse(template_html::toHtml(typed));
    // Stops the test here on a wrong count, since the lines below index both runs.
    ASSERT_EQ(read.size(), 2);
    // The literal "&amp;" and the script tags are typed text, so they must return character for
    // character and neither be decoded nor dropped.
    EXPECT_EQ(read[0].text, typed[0].text);
    EXPECT_TRUE(read[1].underline);
    EXPECT_EQ(read[1].text, QStringLiteral("link"));
    // The link returns in the encoded form it was written in: quotes as %22 and angle brackets as
    // %3C and %3E, while the bare ampersand stays.
    EXPECT_EQ(read[1].link, QStringLiteral("https://x.example/a?b=%22c%22&d=%3Ce%3E"));
}

TEST(TemplateHtml, onlyWebAndMailLinksAreAllowed)
{
    // The scheme is matched without regard to case, as the HTTPS entry shows. Text without a
    // scheme and the empty string count as not allowed.
    for (const char* ok : { "http://a.example", "HTTPS://a.example", "mailto:x@y.example" })
        EXPECT_TRUE(template_html::isAllowedLink(QString::fromLatin1(ok))) << ok;
    for (const char* bad : { "javascript:alert(1)", "file:///x", "tel:123", "x", "", "data:text/html,x" })
        EXPECT_FALSE(template_html::isAllowedLink(QString::fromLatin1(bad))) << bad;
}

TEST(TemplateHtmlPlainText, aStoredBodyBecomesTheTextAMessageCarries)
{
    struct Case {
        const char* html;
        const char* text;
    };
    // List items get their "N. " markers back and each sits on its own line, and text after a list
    // starts a new line with no blank one between. Placeholders such as {{name}} pass through
    // untouched. Dropping a tag keeps the text inside it, as the script case shows.
    const Case cases[] = {
        { "Hi <strong>{{name}}</strong>,<br>Q&amp;A &lt;today&gt;", "Hi {{name}},\nQ&A <today>" },
        { "Join us:<ol><li>Tour</li><li>Tasting</li></ol>", "Join us:\n1. Tour\n2. Tasting" },
        { "<ol><li>One</li></ol>Thanks", "1. One\nThanks" },
        { "<a href=\"https://a.example\">Book</a> <em>now</em>", "Book now" },
        { "<u>plain</u> <script>x</script>", "plain x" },
        { "", "" },
    };
    // The result is trimmed before comparing, so these cases say nothing about blanks or breaks at
    // either end of the text.
    for (const Case& c : cases)
        EXPECT_EQ(template_html::toPlainText(QString::fromUtf8(c.html)).trimmed(), QString::fromUtf8(c.text)) << c.html;
}

TEST(TemplateHtml, aListWithStylesInsideIsOneListAndTheBreaksAroundItRoundTrip)
{
    struct Case {
        const char* what;
        QList<RichTextRun> typed;
        const char* html;
    };
    // Unlike runToHtml, which wraps a whole list in its style, toHtml puts styles inside the
    // items, so one list can span several runs. A break that opens the list's run straight after
    // unfinished text is implied by the ol: "Intro" then "\n1. Plain" writes no br. After "Hi\n"
    // the same break is a blank line, and both breaks are written. Following a list, the first
    // break only ends the last item, so "\n\nafter" gives one br. A marker that restarts at 1
    // opens a new list.
    const Case cases[] = {
        { "the list begun after text, bold and italic inside its first item, then a linked line",
            { run("Intro"), run("\n1. Plain ", "n"), run("bold", "bn"), run(" slanted", "in"), run("\n2. Second", "n"),
                run("\nSee "), run("the plan", "", "https://h.example/plan") },
            "Intro<ol><li>Plain <strong>bold</strong><em> slanted</em></li><li>Second</li></ol>"
            "See <a href=\"https://h.example/plan\">the plan</a>" },
        { "a style switched on at an item's start and off inside the next",
            { run("1. ", "n"), run("one\n2. t", "nb"), run("wo\n3. three", "n") },
            "<ol><li><strong>one</strong></li><li><strong>t</strong>wo</li><li>three</li></ol>" },
        { "two lists typed one after the other stay two", { run("1. a\n2. b\n", "n"), run("1. c", "n") },
            "<ol><li>a</li><li>b</li></ol><ol><li>c</li></ol>" },
        { "an item's leading blanks after its marker", { run("1.  a\n2. ", "n"), run(" b", "nb") },
            "<ol><li> a</li><li><strong> b</strong></li></ol>" },
        { "a blank line before the list", { run("Hi\n"), run("\n1. a", "n") }, "Hi<br><br><ol><li>a</li></ol>" },
        { "a list at the very start after an empty line", { run("\n1. a", "n") }, "<br><ol><li>a</li></ol>" },
        { "text after a list, a blank line between", { run("1. a", "n"), run("\n\nafter") },
            "<ol><li>a</li></ol><br>after" },
    };
    for (const Case& c : cases) {
        const QString html = template_html::toHtml(c.typed);
        EXPECT_EQ(html.toStdString(), c.html) << c.what;
        QString typedText;
        for (const RichTextRun& r : c.typed)
            typedText += r.text;
        QString readText;
        const QList<RichTextRun> read = template_html::parse(html);
        for (const RichTextRun& r : read)
            readText += r.text;
        // What was typed comes back (a list that ends the text gains the break its last item ends with).
        EXPECT_EQ(readText, typedText.endsWith(u'\n') || !c.typed.last().numbered ? typedText : typedText + u'\n')
            << c.what;
        EXPECT_EQ(template_html::toHtml(read).toStdString(), c.html) << c.what;
    }
    // Read from elsewhere: a list after unfinished text begins on a line of its own.
    EXPECT_EQ(describe(template_html::parse(QStringLiteral("a<ol><li>b</li></ol>c"))), "[a|][\n1. b\n|n][c|]");
}

TEST(TemplateHtml, theNextListNumberFollowsTheListTheLastLineEnds)
{
    struct Case {
        QList<RichTextRun> runs;
        int next;
    };
    // The number is one more than the last item's, counted across styled runs: "1. a ", bold "b",
    // "\n2. c\n" gives 3. A second list starting at 1 resets the count, so its next number is 2,
    // and a blank numbered line does not end the list. When the last line is not in a numbered run
    // the answer is 1, even if an earlier plain line looks like "1. a".
    const Case cases[] = {
        { { run("1. a\n", "n") }, 2 },
        { { run("1. a ", "n"), run("b", "nb"), run("\n2. c\n", "n") }, 3 },
        { { run("1. a\n2. b\n", "n"), run("1. c\n", "n") }, 2 },
        { { run("1. a\n\n", "n") }, 2 },
        { { run("plain\n") }, 1 },
        { { run("1. a\n"), run("x\n") }, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(template_html::nextListNumber(c.runs), c.next) << describe(c.runs);
}
