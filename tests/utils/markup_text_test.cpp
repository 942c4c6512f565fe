// Text that carries markup, read for a plain-text label.

#include "utils/markup_text.h"

#include "../support/test_support.h"

#include <gtest/gtest.h>

TEST(MarkupTextTest, tagsGoTheirWordsStayAndABareLessThanIsKept)
{
    // Entities are decoded once, so "&amp;lt;" stops at "&lt;". Tags have to go before that
    // decoding: the other way round, "&lt;b&gt;" would turn into a tag and vanish. The escaped
    // bytes are UTF-8 for a middle dot and a bullet, which is why both columns pass through
    // fromUtf8.
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {
        { "Head of Operations \xC2\xB7 <b>hospitality</b>", "Head of Operations \xC2\xB7 hospitality" },
        { "Mailbox does not exist: <b>tom@nowhere.example</b>", "Mailbox does not exist: tom@nowhere.example" },
        { "<B class=\"x\">Not</B> before 10 & no later", "Not before 10 & no later" },
        { "3 < 5 and 7 > 2", "3 < 5 and 7 > 2" },
        { "Hi<br>there<br/>again", "Hi\nthere\nagain" },
        { "<ol><li>Teak</li><li>Iron</li></ol>", "\xE2\x80\xA2 Teak\n\xE2\x80\xA2 Iron" },
        { "Harbor &amp; Pine &lt;b&gt;", "Harbor & Pine <b>" },
        { "&amp;lt; stays an entity", "&lt; stays an entity" },
        { "plain words", "plain words" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(markup_text::plain(QString::fromUtf8(c.given)), QString::fromUtf8(c.shown)) << c.given;
}
