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
    const std::optional<qint64> id = r.requiredId("id");
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    return *id;
}

} // namespace

TEST(PagedEnvelope, oneReaderWithTheListsOwnRules)
{
    using paged::Envelope;
    struct Case {
        const char* label;
        const char* body;
        paged::Rules rules;
        bool reads;
        qint64 count;
        QString next;
        QList<qint64> ids;
        qint64 unreadable = 0;
    };
    const QString next = QStringLiteral("https://h/x/?page=2");
    const Case cases[] = {
        { "a full envelope",
            R"({"count":3,"next":"https://h/x/?page=2","previous":null,"results":[{"id":1},{"id":2}]})",
            { Envelope::Strict }, true, 3, next, { 1, 2 } },
        { "missing keys read as an empty page", "{}", { Envelope::Strict }, true, 0, {}, {} },
        { "strict: count as text fails", R"({"count":"3","results":[]})", { Envelope::Strict }, false, 0, {}, {} },
        { "lenient: count as text is parsed", R"({"count":"3","results":[]})", { Envelope::Lenient }, true, 3, {}, {} },
        { "strict: next as a number fails", R"({"next":3})", { Envelope::Strict }, false, 0, {}, {} },
        { "strict: previous as a list fails", R"({"previous":[]})", { Envelope::Strict }, false, 0, {}, {} },
        { "results that are no list fail even leniently", R"({"results":{"id":1}})", { Envelope::Lenient }, false, 0,
            {}, {} },
        { "results that are no list fail strictly", R"({"results":"rows"})", { Envelope::Strict }, false, 0, {}, {} },
        { "a row without its id is left out and counted", R"({"count":2,"results":[{"id":1},{"id":"x"}]})",
            { Envelope::Strict }, true, 2, {}, { 1 }, 1 },
        { "a row that is no object is left out and counted", R"({"count":2,"results":[{"id":1},7]})",
            { Envelope::Strict }, true, 2, {}, { 1 }, 1 },
        { "a wrong-typed optional key keeps its row", R"({"count":1,"results":[{"id":1,"name":12345}]})",
            { Envelope::Strict }, true, 1, {}, { 1 }, 0 },
        { "skipped rows", R"({"count":4,"results":[{"id":1},{"id":"x"},7,{"id":4}]})", { Envelope::Lenient }, true, 4,
            {}, { 1, 4 }, 2 },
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
        EXPECT_EQ(page->unreadable, c.unreadable);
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
    EXPECT_EQ(fromList->unreadable, 1);
    EXPECT_FALSE(paged::readObjects("<html>"));
    EXPECT_FALSE(paged::readObjects("42"));
}

namespace {

// What the one-pass test rows keep: read the same way from a reader over a
// parsed row and from one over a row read in passing.
struct Probe {
    qint64 id = 0;
    QString name;
    bool hasName = false;
    QString nameAsValue; // the text read again through its value
    json::Array tags; // kept as sent
    QString ownerName;
    json::Value owner; // kept as sent
    QString extra;
    json::Array more; // outside the table, kept as sent
    bool operator==(const Probe&) const = default;
};

const json::KeyTable& probeKeys()
{
    static const json::KeyTable keys({ "id", "name", "tags", "owner" }, { "tags", "owner" });
    return keys;
}

std::optional<Probe> readProbe(const json::Reader& r, QString* error)
{
    Probe p;
    p.id = r.integer("id");
    p.name = r.string("name");
    p.hasName = r.has("name");
    if (const json::Value* v = r.get("name"); v && v->is_string())
        p.nameAsValue = json::toQString(v->get_string());
    p.tags = r.takeArray("tags");
    if (r.has("owner"))
        p.ownerName = r.child("owner").string("name");
    p.owner = r.take("owner");
    p.extra = r.string("extra"); // outside the table
    p.more = r.takeArray("more");
    if (r.failed()) {
        *error = r.error();
        return std::nullopt;
    }
    return p;
}

} // namespace

TEST(PagedEnvelope, aPageReadFromItsBytesIsThePageReadFromItsDocument)
{
    using paged::Envelope;
    const char* bodies[] = {
        R"({"count":2,"next":"https://h/x/?page=2","previous":null,"results":[{"id":1,"name":"Ada"},{"id":2}]})",
        R"({"results":[{"id":1}],"count":1})", // the rows before the envelope keys
        R"({"results":null,"count":0})",
        R"({})",
        R"({"results":[]})",
        // Nested values below a row, members outside the table, keys out of order.
        (R"({"results":[{"owner":{"name":"Bo","more":[1,{"a":null}]},"tags":[{"x":1},[],"y"],"extra":"kept","id":7,)"
         R"("name":"Cy"}]})"),
        // Escapes in keys and texts, a text of many pieces.
        R"({"results":[{"i\u0064":3,"name":"A \"quoted\" \u00e9 name\\ \ud83d\ude00","ex\tra":1,"extra":"\n"}]})",
        // Kept values: a list twice (the last holds), a list of another kind, an owner that is text.
        R"({"results":[{"id":1,"tags":[1,{"a":"x"}],"tags":[2,3],"owner":{"name":"Di","k":[true]}},{"id":2,"owner":"x"}]})",
        R"({"results":[{"id":1,"tags":{"a":1}},{"id":2,"tags":null,"owner":[1]}]})",
        R"({"results":[{"id":1,"more":[1,"x",{"y":[2]}],"tags":[]},{"id":2,"more":{}}]})",
        // A text unescaped into the slot, then one read where it lies in the page.
        R"({"results":[{"id":1,"name":"esc\u0061ped"},{"id":2,"name":"plain"},{"id":3,"name":""}]})",
        // A key twice in a row: the last holds.
        R"({"results":[{"id":1,"name":"first","id":2,"extra":"a","extra":"b"}]})",
        // Elements that are no objects, lists among them.
        R"({"count":4,"results":[{"id":1},[{"id":9},[]],7,null,"x",{"id":4}]})",
        // A row of the wrong kinds, then a good one.
        R"({"results":[{"id":"x"},{"id":2}]})",
        R"({"results":[{"id":1,"owner":"nobody"}]})",
        // The envelope fails after a row did.
        R"({"results":[{"id":"x"}],"count":"3"})",
        R"({"results":{"id":1}})",
        R"({"results":"none"})",
        // The rows key twice: the document keeps the last.
        R"({"results":[{"id":1}],"results":[{"id":2},{"id":3}]})",
        R"({"results":[{"id":"x"}],"results":[]})",
        // Not a page: a list, a number, broken or trailing text, a bad row before a syntax error.
        R"([{"id":1}])",
        "42",
        "",
        R"({"results":[{"id":1}])",
        R"({"results":[{"id":1}]} x)",
        R"({"results":[{"id":"x"},{"id":)",
        R"({"results":[{"id":1,"name":"cut)",
        // Deep nesting inside a row.
        R"({"results":[{"id":1,"owner":{"name":"n","a":[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]}}]})",
    };
    const paged::Rules ruleSets[] = {
        { Envelope::Strict },
        { Envelope::Lenient },
        { Envelope::WholeCount },
    };
    for (const char* body : bodies) {
        for (const paged::Rules& rules : ruleSets) {
            SCOPED_TRACE(std::string(body) + " / envelope " + std::to_string(int(rules.envelope)));
            QString domError;
            std::optional<PagedResponse<Probe>> fromDocument;
            json::readTransientObject(
                QByteArrayView(body),
                [&](const json::Object& object) {
                    fromDocument = paged::read<Probe>(
                        object,
                        [](const json::Object& row, QString* e) {
                            return readProbe(json::Reader(row, probeKeys(), json::Rule::Strict), e);
                        },
                        rules, &domError);
                },
                &domError);
            QString bytesError;
            const auto fromBytes = paged::readBytes<Probe>(
                QByteArrayView(body), probeKeys(), json::Rule::Strict, readProbe,
                [](const json::Object&, QString*) { return true; }, rules, &bytesError);
            ASSERT_EQ(fromBytes.has_value(), fromDocument.has_value()) << bytesError.toStdString();
            EXPECT_EQ(bytesError, domError);
            if (!fromBytes)
                continue;
            EXPECT_EQ(fromBytes->count, fromDocument->count);
            EXPECT_EQ(fromBytes->next, fromDocument->next);
            EXPECT_EQ(fromBytes->results, fromDocument->results);
            EXPECT_EQ(fromBytes->unreadable, fromDocument->unreadable);
            // What the rows keep outlives the page.
            const boost::json::storage_ptr plain;
            for (const Probe& p : fromBytes->results) {
                EXPECT_EQ(p.tags.storage().get(), plain.get());
                EXPECT_EQ(p.owner.storage().get(), plain.get());
                EXPECT_EQ(p.more.storage().get(), plain.get());
            }
        }
    }
}

TEST(PagedEnvelope, theRowsOfAPageReadFromItsBytesAreTheirOwn)
{
    // Texts of one row land where the last row's were: nothing kept may
    // point into the page, and a text shared down the rows stays right.
    const QByteArray body
        = R"({"results":[{"id":1,"name":"Amsterdam"},{"id":2,"name":"Oslo"},{"id":3,"name":"Amsterdam"}]})";
    json::TextPool pool;
    const auto page = paged::readBytes<QString>(
        body, probeKeys(), json::Rule::Strict,
        [&pool](const json::Reader& r, QString*) -> std::optional<QString> { return r.string("name", &pool); },
        [](const json::Object&, QString*) { return true; }, {});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->results, (QList<QString> { "Amsterdam", "Oslo", "Amsterdam" }));

    // A list taken from the row, kept or not, is the row's own.
    const QByteArray lists = R"({"results":[{"id":1,"tags":["a",{"b":[1]}],"more":["c",{"d":[2]}]}]})";
    for (const std::string_view key : { "tags", "more" }) {
        const auto taken = paged::readBytes<json::Array>(
            lists, probeKeys(), json::Rule::Strict,
            [key](const json::Reader& r, QString*) -> std::optional<json::Array> { return r.takeArray(key); },
            [](const json::Object&, QString*) { return true; }, {});
        ASSERT_TRUE(taken);
        ASSERT_EQ(taken->results.size(), 1);
        EXPECT_EQ(taken->results.front().storage().get(), boost::json::storage_ptr().get()) << key;
        EXPECT_EQ(json::serialize(taken->results.front()).size(), 15) << key;
    }
}

TEST(PagedEnvelope, aLongPageOfLargeRowsReadsRowByRow)
{
    // Every row holds more below its members than a row's scratch space
    // starts with, escaped texts among it; a row's nested values go with the
    // row, so the page reads in memory of one row's size, and each row its own.
    QByteArray body = R"({"results":[)";
    for (int i = 0; i < 64; ++i) {
        if (i)
            body += ',';
        const QByteArray fill(12000 + i, 'x');
        body += R"({"id":)" + QByteArray::number(i) + R"(,"name":"row\n)" + QByteArray::number(i) + R"(","owner":1,)"
            + R"("tags":null,"more":{"fill":")" + fill + R"(\t"}})";
    }
    body += "]}";
    using Row = std::pair<QString, qsizetype>;
    const auto page = paged::readBytes<Row>(
        body, json::KeyTable({ "id", "name", "more" }), json::Rule::Strict,
        [](const json::Reader& r, QString*) -> std::optional<Row> {
            const json::Value* more = r.get("more");
            if (!more || !more->is_object())
                return std::nullopt;
            return Row { r.string("name"), qsizetype(more->as_object().at("fill").as_string().size()) };
        },
        [](const json::Object&, QString*) { return true; }, {});
    ASSERT_TRUE(page);
    ASSERT_EQ(page->results.size(), 64);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(page->results[i], Row(QStringLiteral("row\n%1").arg(i), 12001 + i)) << i;
}
