// What of a text goes to layout: a bounded prefix for the lines and width shown.

#include "utils/plain_text.h"
#include "utils/shown_text.h"

#include "../support/test_support.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(ShownTextTest, aPrefixHoldsWhatTheLinesCanShowAndNoMore)
{
    const QString huge(2 * 1024 * 1024, u'w');
    const struct {
        int lines;
        int width;
        qsizetype most;
    } cases[] = {
        { 1, 200, 102 }, // one character per two pixels, and a line break
        { 2, 200, 204 },
        { 3, 1000, 1506 },
        { 0, 300, shown_text::kMaxShownCharacters }, // as many lines as needed
        { 50, 4000, shown_text::kMaxShownCharacters },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " x " + std::to_string(c.width));
        bool cut = false;
        const QString shown = shown_text::prefix(huge, c.lines, c.width, &cut);
        EXPECT_TRUE(cut);
        EXPECT_EQ(shown.size(), c.most);
        EXPECT_EQ(shown_text::budget(c.lines, c.width), c.most);
        // Enough for the lines at the narrowest glyph: never fewer than shown.
        if (c.lines > 0 && c.most < shown_text::kMaxShownCharacters)
            EXPECT_GE(shown.size() * shown_text::kNarrowestGlyph, qsizetype(c.lines) * c.width);
        const QString label = shown_text::forLabel(huge, c.lines, c.width);
        EXPECT_EQ(label, shown + QChar(0x2026));
    }
    // A text that fits is handed on whole, with nothing added.
    bool cut = true;
    EXPECT_EQ(shown_text::prefix(QStringLiteral("Priya Raman"), 1, 200, &cut), QStringLiteral("Priya Raman"));
    EXPECT_FALSE(cut);
    EXPECT_EQ(shown_text::forLabel(QStringLiteral("Priya Raman")), QStringLiteral("Priya Raman"));
}

TEST(ShownTextTest, aCutNeverSplitsASurrogatePair)
{
    QString emoji;
    for (int i = 0; i < 20000; ++i)
        emoji += QStringLiteral("😀");
    const QString shown = shown_text::prefix(emoji, 1, 200);
    EXPECT_FALSE(shown.back().isHighSurrogate());
    EXPECT_EQ(shown.size() % 2, 0);
    EXPECT_TRUE(emoji.startsWith(shown));
}

TEST(ShownTextTest, elisionMeasuresOneLineAndShowsWhatTheWholeTextWouldShow)
{
    QFont font;
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    const QFontMetricsF fmf(font);
    const QString head = QStringLiteral("Harborpine Holdings ");
    const QString huge = head + QString(2 * 1024 * 1024, u'x');
    for (const int width : { 40, 120, 400 }) {
        SCOPED_TRACE(width);
        // The same as eliding the text up to just past what one line shows.
        const QString reference = fm.elidedText(huge.left(width), Qt::ElideRight, width);
        EXPECT_EQ(shown_text::elided(fm, huge, Qt::ElideRight, width), reference);
        EXPECT_EQ(shown_text::elided(fmf, huge, Qt::ElideRight, width),
            fmf.elidedText(huge.left(width), Qt::ElideRight, width));
        EXPECT_TRUE(reference.endsWith(QChar(0x2026)));
    }
    // A text that fits comes back as it is.
    EXPECT_EQ(shown_text::elided(fm, head.trimmed(), Qt::ElideRight, 400), head.trimmed());
    // Zero-width characters take no room: the cut still ends in an ellipsis.
    const QString invisible = QStringLiteral("a") + QString(100000, QChar(0x200B));
    EXPECT_TRUE(shown_text::elided(fm, invisible, Qt::ElideRight, 100).endsWith(QChar(0x2026)));
}

TEST(ShownTextTest, aTooltipOfMegabytesShowsABoundedPrefix)
{
    const QString huge = QStringLiteral("<b>x</b> ") + QString(2 * 1024 * 1024, u'y');
    const QString tip = plainToolTip(huge);
    EXPECT_LT(tip.size(), 2 * shown_text::kMaxShownCharacters);
    EXPECT_FALSE(tip.contains(QStringLiteral("<b>")));
    EXPECT_EQ(plainToolTip(QStringLiteral("Plain")), QStringLiteral("Plain"));
}

// Rich text is cut before it is parsed: a bounded source, never half a tag
// or an entity.
TEST(ShownTextTest, markupIsCutAtItsBoundAndKeepsItsTagsWhole)
{
    const qsizetype characters = 4;
    const qsizetype bound = characters * shown_text::kMarkupPerCharacter; // 32
    const struct {
        const char* name;
        QString markup;
        QString kept;
    } cases[] = {
        { "shorter than the bound", QStringLiteral("<b>Hi</b>"), QStringLiteral("<b>Hi</b>") },
        { "plain text", QString(100, u'x'), QString(bound, u'x') },
        { "a tag open at the cut", QString(30, u'x') + QStringLiteral("<strong>y</strong>"), QString(30, u'x') },
        { "a closed tag before the cut", QStringLiteral("<p>") + QString(40, u'x'),
            QStringLiteral("<p>") + QString(bound - 3, u'x') },
        { "an entity open at the cut", QString(29, u'x') + QStringLiteral("&amp;x"), QString(29, u'x') },
        { "a lone ampersand far back", QStringLiteral("a & b") + QString(40, u'x'),
            QStringLiteral("a & b") + QString(bound - 5, u'x') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool cut = false;
        EXPECT_EQ(shown_text::markupPrefix(c.markup, characters, &cut), c.kept);
        EXPECT_EQ(cut, c.markup.size() > bound);
    }
}

// The inline cut a plug-in uses: whole when short, "…" where cut, never
// half of a surrogate pair.
TEST(ShownTextTest, aBoundedTextKeepsAtMostItsCharacters)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x80"); // two UTF-16 units
    const struct {
        const char* name;
        QString text;
        qsizetype most;
        QString shown;
    } cases[] = {
        { "short", QStringLiteral("Week 1"), 10, QStringLiteral("Week 1") },
        { "exactly", QStringLiteral("abcde"), 5, QStringLiteral("abcde") },
        { "cut", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcd") + QChar(0x2026) },
        { "a pair at the cut", QStringLiteral("abc") + emoji + QStringLiteral("defg"), 5,
            QStringLiteral("abc") + QChar(0x2026) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_text::bounded(c.text, c.most), c.shown);
    }
    EXPECT_EQ(shown_text::bounded(QString(7 * 1024 * 1024, u'x')).size(),
        shown_text::kWidestLine / shown_text::kNarrowestGlyph);
}
