#include "models/paged_response.h"

#include <gtest/gtest.h>

namespace {

json::Object pagedObject(const char* text)
{
    return *json::parseObject(QByteArray(text));
}

std::optional<qint64> idOf(const json::Object& row, QString* error)
{
    const json::Reader r(row, json::Rule::Strict);
    const qint64 id = r.integer("id");
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    return id;
}

} // namespace

TEST(PagedEnvelope, oneReaderWithTheListsOwnRules)
{
    using paged::Envelope;
    using paged::Rows;
    struct Case {
        const char* label;
        const char* body;
        paged::Rules rules;
        bool reads;
        qint64 count;
        QString next;
        QList<qint64> ids;
    };
    const QString next = QStringLiteral("https://h/x/?page=2");
    const Case cases[] = {
        { "a full envelope",
            R"({"count":3,"next":"https://h/x/?page=2","previous":null,"results":[{"id":1},{"id":2}]})",
            { Envelope::Strict, Rows::Strict }, true, 3, next, { 1, 2 } },
        { "missing keys read as an empty page", "{}", { Envelope::Strict, Rows::Strict }, true, 0, {}, {} },
        { "strict: count as text fails", R"({"count":"3","results":[]})", { Envelope::Strict, Rows::Strict }, false, 0,
            {}, {} },
        { "lenient: count as text is parsed", R"({"count":"3","results":[]})", { Envelope::Lenient, Rows::Strict },
            true, 3, {}, {} },
        { "strict: next as a number fails", R"({"next":3})", { Envelope::Strict, Rows::Strict }, false, 0, {}, {} },
        { "results that are no list fail even leniently", R"({"results":{"id":1}})",
            { Envelope::Lenient, Rows::SkipBad }, false, 0, {}, {} },
        { "strict rows: one bad row fails the page", R"({"results":[{"id":1},{"id":"x"}]})",
            { Envelope::Strict, Rows::Strict }, false, 0, {}, {} },
        { "strict rows: a row that is no object fails", R"({"results":[{"id":1},7]})",
            { Envelope::Strict, Rows::Strict }, false, 0, {}, {} },
        { "skipped rows", R"({"count":4,"results":[{"id":1},{"id":"x"},7,{"id":4}]})",
            { Envelope::Lenient, Rows::SkipBad }, true, 4, {}, { 1, 4 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QString error;
        const auto page = paged::read<qint64>(pagedObject(c.body), idOf, c.rules, &error);
        ASSERT_EQ(page.has_value(), c.reads) << error.toStdString();
        if (!page) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        EXPECT_EQ(page->count, c.count);
        EXPECT_EQ(page->next, c.next);
        EXPECT_EQ(page->hasNext(), !c.next.isEmpty());
        EXPECT_EQ(page->results, c.ids);
    }
}

TEST(PagedEnvelope, rawRowsFromAnEnvelopeOrABareList)
{
    const auto fromEnvelope = paged::readObjects(R"({"count":9,"results":[{"id":1},"x",{"id":2}]})");
    ASSERT_TRUE(fromEnvelope);
    EXPECT_EQ(fromEnvelope->count, 9);
    EXPECT_EQ(fromEnvelope->results.size(), 2);
    const auto fromList = paged::readObjects(R"([{"id":1},null,{"id":3}])");
    ASSERT_TRUE(fromList);
    EXPECT_EQ(fromList->results.size(), 2);
    EXPECT_FALSE(paged::readObjects("<html>"));
    EXPECT_FALSE(paged::readObjects("42"));
}
