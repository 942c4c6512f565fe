/*
 * Pins down the JSON layer from bytes to typed values and back: parsing, reading fields by rule,
 * numbers held in text, writing, and parsed trees that outlive their reading. Many tests take two
 * routes to one answer, such as the writer against the serializer or a key table against keyed
 * look-ups, so a change to one route shows as a mismatch. A Reader gathers its failure while
 * fields are read, which is why failed() and error() are asked after the reads. The sharing tests
 * rest on the Keeper, which holds a reading's memory for the SharedObjects made from it.
 */
#include "utils/json.h"
#include "utils/json_fields.h"
#include "utils/json_lenient.h"
#include "utils/json_shared.h"
#include "utils/json_writer.h"

#include <QRandomGenerator>

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using json::Reader;
using json::Rule;

namespace {
// Dereferences the result unchecked, so the text has to be valid JSON; malformed bodies go to
// json::parse directly. The tests keep the returned value in a local while a Reader reads from it.
json::Value doc(const char* text)
{
    return *json::parse(QByteArray(text));
}
} // namespace

TEST(Json, keepsNumberKindsAndKeyOrder)
{
    // The spelling decides the kind: 10 is an integer, while 10.0 and 1e2 are doubles although
    // their values are whole. 18446744073709551615 is 2^64 - 1, too large for int64, so it arrives
    // as uint64.
    const auto v = doc(R"({"b": 10, "a": 10.0, "c": 1e2, "big": 18446744073709551615})");
    const auto& o = v.as_object();
    EXPECT_TRUE(o.at("b").is_int64());
    EXPECT_TRUE(o.at("a").is_double());
    EXPECT_TRUE(o.at("c").is_double());
    EXPECT_TRUE(o.at("big").is_uint64());
    // Sorted keys would put y first; the text has to come back with z still in front.
    EXPECT_EQ(json::serialize(doc(R"({"z":1,"y":2})")), QByteArray(R"({"z":1,"y":2})"));
}

TEST(Json, textsAndLongDocumentsAreWrittenAsBoostWritesThem)
{
    // The comparison is on UTF-8 bytes. The last character of the third text is a surrogate pair
    // in UTF-16 and has to become one sequence of four bytes.
    for (const QString& t : { QString(), QStringLiteral("plain"), QStringLiteral("Relance été ✉ 𝄞"),
             QStringLiteral("a\"b\\c\n"), QString(40, u'x') })
        EXPECT_EQ(json::fromQString(t).get_string(), boost::json::string(t.toUtf8().constData())) << qPrintable(t);

    // Longer than one chunk of the writer.
    json::Array rows;
    // Each row mixes an integer, a text that is not ASCII and a double, so a chunk may end inside
    // any of them. Even rows give whole doubles, such as 3.0 for row 2, and odd rows give halves.
    for (int i = 0; i < 2000; ++i)
        rows.push_back(json::Object { { "id", i }, { "name", "Row é " + std::to_string(i) }, { "x", 1.5 * i } });
    const json::Value v(std::move(rows));
    const std::string expected = boost::json::serialize(v);
    // The expected bytes are taken with their length, so a lost or doubled piece at a chunk's edge
    // fails the comparison.
    EXPECT_EQ(json::serialize(v), QByteArray(expected.data(), qsizetype(expected.size())));
    EXPECT_EQ(json::serialize(json::Value(json::Object())), QByteArray("{}"));
}

TEST(Json, malformedAndNonObjectBodiesAreReportedNotThrown)
{
    QString error;
    EXPECT_FALSE(json::parse("{\"a\":", &error));
    EXPECT_FALSE(error.isEmpty());
    // This is valid JSON, but its top level is a list, which parseObject refuses just as it
    // refuses an empty body.
    EXPECT_FALSE(json::parseObject("[1,2]"));
    EXPECT_FALSE(json::parseObject(""));
    EXPECT_TRUE(json::parseObject("{\"name\":\"Zoë\"}"));
    // The bytes c3 ab are the UTF-8 form of ë, so two bytes in the body read as one character.
    EXPECT_EQ(Reader(*json::parseObject("{\"name\":\"Zo\xc3\xab\"}")).string("name"), QStringLiteral("Zoë"));
}

// Some servers and proxies put a UTF-8 byte-order mark before the JSON:
// every way in reads such a body as the same body without it. A mark
// anywhere else is no JSON.
TEST(Json, aBodyThatStartsWithAByteOrderMarkReadsAsWithoutIt)
{
    const QByteArray bom("\xef\xbb\xbf");
    const QByteArray object(R"({"count": 2, "results": [{"id": 7, "name": "Zo\u00eb"}, {"id": 8, "name": "Ada"}]})");
    const QByteArray list(R"([{"id": 7}, {"id": 8}])");
    static const json::KeyTable keys { "id", "name" };
    // Takes both shapes used here, a bare list and an object with its rows under "results", so
    // that all the ways can be held to the same ids.
    const auto ids = [](const json::Value& v) {
        QList<qint64> out;
        for (const json::Value& row : v.is_array() ? v.get_array() : v.at("results").get_array())
            out << Reader(row).integer("id");
        return out;
    };
    const QList<qint64> expected { 7, 8 };
    const struct {
        const char* way;
        // The function gets only the bytes to put in front of its body, and answers with the ids,
        // or with nullopt when the body is refused.
        std::function<std::optional<QList<qint64>>(const QByteArray&, QString*)> read;
    } ways[] = {
        { "parse",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                const auto v = json::parse(b + list, e);
                return v ? std::optional(ids(*v)) : std::nullopt;
            } },
        { "parseObject",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                const auto o = json::parseObject(b + object, e);
                return o ? std::optional(ids(json::Value(*o))) : std::nullopt;
            } },
        { "readTransientObject",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                // The ids are copied out inside the callback, so nothing of the parsed tree is
                // used after the read returns.
                QList<qint64> out;
                if (!json::readTransientObject(
                        b + object, [&](const json::Object& o) { out = ids(o); }, e))
                    return std::nullopt;
                return out;
            } },
        { "readTransientValue",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                QList<qint64> out;
                if (!json::readTransientValue(
                        b + list, [&](const json::Value& v) { out = ids(v); }, e))
                    return std::nullopt;
                return out;
            } },
        { "readSharedValue",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                QList<qint64> out;
                if (!json::readSharedValue(
                        b + list, [&](const json::Value& v, const json::Keeper&) { out = ids(v); }, e))
                    return std::nullopt;
                return out;
            } },
        { "readTransientPage",
            [&](const QByteArray& b, QString* e) -> std::optional<QList<qint64>> {
                QList<qint64> out;
                QString name;
                json::PageSinks sinks;
                // The page is handed over row by row, so the ids gather over several calls; the
                // name is kept from the first row that has one.
                sinks.row = [&](const Reader& row, std::size_t) {
                    out << row.integer("id");
                    if (name.isEmpty())
                        name = row.string("name");
                };
                sinks.other = [](std::size_t) {};
                sinks.expect = [](std::size_t) {};
                sinks.envelope = [](const json::Object&) {};
                // PageRead has more outcomes than success and failure need here, so anything other
                // than Read counts as a refusal.
                if (json::readTransientPage(b + object, "results", keys, Rule::Strict, sinks, e)
                    != json::PageRead::Read)
                    return std::nullopt;
                EXPECT_EQ(name, QStringLiteral("Zo\u00eb"));
                return out;
            } },
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        QString error;
        // The empty prefix comes first and proves that the way reads its plain body; only then
        // does the same answer with a mark mean anything.
        EXPECT_EQ(w.read(QByteArray(), &error), expected) << error.toStdString();
        EXPECT_EQ(w.read(bom, &error), expected) << error.toStdString();
        // Just one whole mark at the very start is skipped. A second mark, a mark after a blank,
        // and two of its three bytes are each refused.
        EXPECT_FALSE(w.read(bom + bom, &error));
        EXPECT_FALSE(w.read(" " + bom, &error));
        EXPECT_FALSE(w.read(bom.left(2), &error));
    }
}

// One body with what both reads of its key "v" should give under a rule. The flag is the reader's
// state after the two reads together.
struct ReadCase {
    const char* body;
    Rule rule;
    QString text; // of "v"
    qint64 integer; // of "v"
    bool failed;
};

class JsonReaderRules : public ::testing::TestWithParam<ReadCase> { };

TEST_P(JsonReaderRules, readsEachKindByItsRule)
{
    const auto& c = GetParam();
    const auto v = doc(c.body);
    // One reader serves both reads, so failed() covers either. Under Lenient, "x" is a good text,
    // yet the integer read that follows fails the record.
    Reader r(v, c.rule);
    EXPECT_EQ(r.string("v", QStringLiteral("-")), c.text) << c.body;
    EXPECT_EQ(r.integer("v", -1), c.integer) << c.body;
    EXPECT_EQ(r.failed(), c.failed) << c.body;
}

// The defaults "-" and -1 cannot be mistaken for an empty text or a zero that was really read.
// That shows in the Lenient case with an object, where the text comes back empty and not as "-".
INSTANTIATE_TEST_SUITE_P(Cases, JsonReaderRules,
    ::testing::Values(
        // missing and null read as the defaults under every rule
        ReadCase { R"({})", Rule::Strict, QStringLiteral("-"), -1, false },
        ReadCase { R"({"v": null})", Rule::Strict, QStringLiteral("-"), -1, false },
        // Default: the wrong kind reads as the default, silently
        ReadCase { R"({"v": 42})", Rule::Default, QStringLiteral("-"), 42, false },
        ReadCase { R"({"v": "42"})", Rule::Default, QStringLiteral("42"), -1, false },
        // Convert: present values are converted
        ReadCase { R"({"v": 42})", Rule::Convert, QStringLiteral("42"), 42, false },
        ReadCase { R"({"v": "42"})", Rule::Convert, QStringLiteral("42"), 42, false },
        ReadCase { R"({"v": 10.0})", Rule::Convert, QStringLiteral("10.0"), 10, false },
        ReadCase { R"({"v": true})", Rule::Convert, QStringLiteral("true"), -1, false },
        ReadCase { R"({"v": "x7"})", Rule::Convert, QStringLiteral("x7"), -1, false },
        // Strict: a plain value of the wrong kind reads as missing and keeps
        // the record
        ReadCase { R"({"v": 42})", Rule::Strict, QStringLiteral("-"), 42, false },
        ReadCase { R"({"v": "42"})", Rule::Strict, QStringLiteral("42"), -1, false },
        ReadCase { R"({"v": [1]})", Rule::Strict, QStringLiteral("-"), -1, false },
        // Lenient, for records of figures: any scalar reads as text, but no
        // number where a number stands fails the record
        ReadCase { R"({"v": 42})", Rule::Lenient, QStringLiteral("42"), 42, false },
        ReadCase { R"({"v": {"a": 2}})", Rule::Lenient, QStringLiteral(""), -1, true },
        ReadCase { R"({"v": "x"})", Rule::Lenient, QStringLiteral("x"), -1, true }));

TEST(Json, keysReadTogetherReadAsEachReadAlone)
{
    // The numbers start at -1, while a missing key reads as 0. A field that readFields forgot to
    // set would therefore keep -1 and differ from the single read.
    struct Record {
        QString text;
        std::optional<QString> optText;
        qint64 wide = -1;
        int narrow = -1;
        double number = -1;
        bool flag = false;
    };
    for (const Rule rule : { Rule::Default, Rule::Convert, Rule::Strict, Rule::Lenient }) {
        for (const char* body : { R"({})", R"({"t": "a", "o": "b", "w": 7, "n": 8, "d": 2.5, "f": true})",
                 R"({"t": 1, "o": 2, "w": "3", "n": "4", "d": "5", "f": "true"})",
                 R"({"t": null, "o": null, "w": 1.5, "n": null, "d": 3, "f": 1})",
                 R"({"t": "a", "o": "", "w": "x", "n": 9, "d": null, "f": false})" }) {
            const auto v = doc(body);
            const Reader alone(v, rule);
            // Each way has a reader of its own; with a shared one, a failure in the first way
            // would also show in the second.
            const Reader together(v, rule);
            Record record;
            // The fields stand in the same order as the single reads below. The order matters
            // because error() is compared too, and the first read that fails gives its text.
            json::readFields(together,
                { { "t", record.text }, { "o", record.optText }, { "w", record.wide }, { "n", record.narrow },
                    { "d", record.number }, { "f", record.flag } });
            EXPECT_EQ(record.text, alone.string("t")) << body;
            EXPECT_EQ(record.optText, alone.optString("o")) << body;
            EXPECT_EQ(record.wide, alone.integer("w")) << body;
            EXPECT_EQ(record.narrow, int(alone.integer("n"))) << body;
            EXPECT_EQ(record.number, alone.number("d")) << body;
            EXPECT_EQ(record.flag, alone.boolean("f")) << body;
            EXPECT_EQ(together.failed(), alone.failed()) << body;
            EXPECT_EQ(together.error(), alone.error()) << body;
        }
    }
}

TEST(Json, aWrongKindReadsAsMissingAndOnlyARequiredKeyOrAWrongShapeFailsTheRecord)
{
    // An optional key of the wrong kind, nested too, costs only that key.
    const auto v = doc(R"({"id": 7, "latest_post": 12345, "user": {"id": "seven", "contact": [1]}, "tags": ["a", 3]})");
    // Strict is the rule under test here: 12345 is no text, "seven" is no integer and reads as 0,
    // and the 3 in tags is dropped. None of these may mark the record as failed.
    Reader r(v, Rule::Strict);
    EXPECT_EQ(r.optString("latest_post"), std::nullopt);
    EXPECT_EQ(r.child("user").integer("id"), 0);
    EXPECT_EQ(r.child("user").optString("contact"), std::nullopt);
    EXPECT_EQ(r.stringList("tags"), (QStringList { QStringLiteral("a") }));
    EXPECT_EQ(r.requiredId("id"), 7);
    EXPECT_FALSE(r.failed());

    // The keys the record cannot be shown without.
    struct Required {
        const char* body;
        bool read;
    };
    // An id may come as a number or as digits in text, but has to be whole, above zero and in
    // range: "3" passes, while 0, -2, 3.5 and 1e300 fail. A name has to be a text with more than
    // blanks in it.
    for (const Required& c : { Required { R"({"id": 3, "name": "Ada"})", true },
             Required { R"({"id": "3", "name": "Ada"})", true }, Required { R"({"name": "Ada"})", false },
             Required { R"({"id": 0, "name": "Ada"})", false }, Required { R"({"id": -2, "name": "Ada"})", false },
             Required { R"({"id": 3.5, "name": "Ada"})", false }, Required { R"({"id": 1e300, "name": "Ada"})", false },
             Required { R"({"id": 3, "name": "  "})", false }, Required { R"({"id": 3, "name": 12345})", false },
             Required { R"({"id": 3, "name": [1, {"a": 2}]})", false },
             Required { R"({"id": 3, "name": null})", false } }) {
        SCOPED_TRACE(c.body);
        // The verdict may not depend on the rule. Convert would turn 12345 into text in a plain
        // string read, yet requiredText still refuses it.
        for (Rule rule : { Rule::Default, Rule::Convert, Rule::Strict, Rule::Lenient }) {
            const auto row = doc(c.body);
            Reader required(row, rule);
            required.requiredId("id");
            required.requiredText("name");
            EXPECT_EQ(required.failed(), !c.read);
        }
    }

    // A list or object of another kind is the wrong shape.
    const auto wrongUser = doc(R"({"user": "x"})");
    // The child is still a Reader that can be asked, only not over an object; the failure is
    // recorded in the parent.
    Reader shape(wrongUser, Rule::Strict);
    EXPECT_FALSE(shape.child("user").isObject());
    EXPECT_TRUE(shape.failed());
    const auto wrongTags = doc(R"({"tags": {"a": 1}})");
    Reader list(wrongTags, Rule::Lenient);
    // Even Lenient gives no array for an object, so a caller has to be ready for nullptr.
    EXPECT_EQ(list.array("tags"), nullptr);
    EXPECT_TRUE(list.failed());
    Reader lenient(v, Rule::Convert);
    // The same list gave only "a" under Strict; Convert keeps the 3 and turns it into text.
    EXPECT_EQ(lenient.stringList("tags"), (QStringList { QStringLiteral("a"), QStringLiteral("3") }));
    EXPECT_FALSE(lenient.failed());
    EXPECT_FALSE(Reader(doc("[1]")).isObject());
    // A reader over a list can still be asked for keys and answers with the defaults, so callers
    // need not test the shape first.
    EXPECT_EQ(Reader(doc("[1]")).string("v", QStringLiteral("d")), QStringLiteral("d"));
}

// A figure the record shows is a number of its kind or none: anything else
// fails the record under every rule, where a plain read would give 0.
TEST(Json, aFigureOfAnotherKindFailsTheRecordUnderEveryRule)
{
    // An empty result has two meanings, told apart by the flag: without a failure the key was
    // missing or null, with one it held something of another kind.
    struct Figure {
        const char* body;
        std::optional<qint64> whole; // figureInteger
        bool wholeFails;
        std::optional<double> number; // figureNumber
        bool numberFails;
    };
    // The kind counts and not the value: 12.0 is whole but is a double, so figureInteger refuses
    // it. 2^63 - 1 is the last value that fits qint64; 2^64 - 1 is refused as an integer but still
    // serves as a double.
    const Figure cases[] = {
        { R"({"n": 12})", 12, false, 12.0, false },
        { R"({"n": -3})", -3, false, -3.0, false },
        { R"({"n": 9223372036854775807})", 9223372036854775807LL, false, 9223372036854775807.0, false },
        { R"({"n": 18446744073709551615})", std::nullopt, true, 18446744073709551615.0, false },
        { R"({"n": 12.5})", std::nullopt, true, 12.5, false },
        { R"({"n": 12.0})", std::nullopt, true, 12.0, false },
        { R"({"n": "12"})", std::nullopt, true, std::nullopt, true },
        { R"({"n": true})", std::nullopt, true, std::nullopt, true },
        { R"({"n": [12]})", std::nullopt, true, std::nullopt, true },
        { R"({"n": {"v": 12}})", std::nullopt, true, std::nullopt, true },
        { R"({"n": null})", std::nullopt, false, std::nullopt, false },
        { R"({})", std::nullopt, false, std::nullopt, false },
    };
    for (const Figure& c : cases) {
        SCOPED_TRACE(c.body);
        for (Rule rule : { Rule::Default, Rule::Convert, Rule::Strict, Rule::Lenient }) {
            const auto row = doc(c.body);
            Reader whole(row, rule);
            EXPECT_EQ(whole.figureInteger("n"), c.whole);
            EXPECT_EQ(whole.failed(), c.wholeFails);
            if (c.wholeFails) {
                EXPECT_EQ(whole.error(), QStringLiteral("n: expected an integer"));
            }
            // A second reader is needed because the failure stays with the first. For 12.5 the
            // integer read fails and the number read must not.
            Reader number(row, rule);
            EXPECT_EQ(number.figureNumber("n"), c.number);
            EXPECT_EQ(number.failed(), c.numberFails);
        }
    }
}

TEST(Json, numbersOutOfTheRangeOfAnIntegerReadAsNoInteger)
{
    // The limit is 2^63, about 9.223e18, so 9.3e18 is out and -9.2e18 is in. Converting a double
    // beyond the range is undefined in C++, so the range has to be tested before the cast. Within
    // it the fraction is cut, and 42.9 gives 42.
    const struct {
        const char* body;
        std::optional<qint64> integer;
    } cases[] = {
        { R"({"v": 1e300})", std::nullopt },
        { R"({"v": -1e300})", std::nullopt },
        { R"({"v": 9.3e18})", std::nullopt },
        { R"({"v": 9223372036854775808.0})", std::nullopt }, // 2^63
        { R"({"v": 18446744073709551615})", std::nullopt }, // read by the parser as unsigned
        { R"({"v": 9223372036854775807})", 9223372036854775807 },
        { R"({"v": -9.2e18})", -9200000000000000000 },
        { R"({"v": 42.9})", 42 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto v = doc(c.body);
        EXPECT_EQ(Reader(v, Rule::Convert).optInteger("v"), c.integer);
        Reader strict(v, Rule::Strict);
        // Only the body with 2^64 - 1 gets here, as the others parse as int64 or double. Strict
        // has to refuse it as well, and not let it wrap round to -1.
        if (json::Reader(v).get("v")->is_uint64()) {
            EXPECT_EQ(strict.optInteger("v"), std::nullopt) << "an unsigned value past the range is no integer";
        }
    }
}

// A reader made with a key table answers exactly as the keyed reader does:
// values, defaults, the first failure's text, and keys outside the table.
TEST(Json, oneReadingPassAnswersAsTheKeyedLookUps)
{
    // "extra" is left out of the table on purpose, so that reading it has to go past the table to
    // the object itself.
    static const json::KeyTable keys { "id", "name", "tags", "user", "note" };
    const char* bodies[] = {
        R"({"id": 7, "name": "Zoë", "tags": ["a"], "user": {"id": 3}, "note": null, "extra": "x"})",
        // another member order, missing keys
        R"({"extra": "x", "user": {"id": 3}, "name": "Ann", "id": 9})",
        // wrong kinds: the first read that fails names the record's error
        R"({"name": 5, "id": "7", "tags": {}, "user": 1})",
        R"({})",
    };
    for (const char* body : bodies) {
        const auto v = doc(body);
        const Reader keyed(v.as_object(), Rule::Strict);
        const Reader onePass(v.as_object(), keys, Rule::Strict);
        // The first round holds the keyed reader against itself, so a look-up that changed when
        // repeated would show. The second round holds the table reader against it, with the reads
        // in the same order, which decides the error kept.
        for (const Reader* r : { &keyed, &onePass }) {
            SCOPED_TRACE(body);
            // read out of the table's order on purpose, twice for one key
            EXPECT_EQ(r->string("name", QStringLiteral("-")), keyed.string("name", QStringLiteral("-")));
            EXPECT_EQ(r->integer("id", -1), keyed.integer("id", -1));
            EXPECT_EQ(r->has("user"), keyed.has("user"));
            EXPECT_EQ(r->child("user").integer("id"), keyed.child("user").integer("id"));
            // Only whether an array was found is compared; its contents are not looked at here.
            EXPECT_EQ(r->array("tags") != nullptr, keyed.array("tags") != nullptr);
            EXPECT_EQ(r->has("note"), keyed.has("note"));
            EXPECT_EQ(r->get("note") != nullptr, keyed.get("note") != nullptr);
            EXPECT_EQ(r->string("extra"), keyed.string("extra")); // not in the table
            EXPECT_EQ(r->string("name", QStringLiteral("-")), keyed.string("name", QStringLiteral("-")));
        }
        EXPECT_EQ(onePass.failed(), keyed.failed()) << body;
        EXPECT_EQ(onePass.error(), keyed.error()) << body;
    }
    EXPECT_EQ(keys.indexOf("user"), 3);
    // A hint that already names the right position gives the same answer as a search without one,
    // and a key that is not there gives -1 whatever the hint.
    EXPECT_EQ(keys.indexOf("user", 3), 3);
    EXPECT_EQ(keys.indexOf("nope", 1), -1);
}

// Keys read from a page are copies, in any order: each is found at its own
// position from any hint, and texts that differ from a key by one byte (or
// share its length, first and last bytes) are not keys at all.
TEST(Json, aKeyTableFindsCopiesOfItsKeysFromAnyHint)
{
    // Several keys share a beginning, a length or an end, such as state, status and stage, so a
    // comparison that stops early would mix them up. The empty text is a key too, at position 20.
    static const json::KeyTable keys { "id", "name", "last_name", "email", "created_on", "updated_on", "updatedAt",
        "modified_at", "modifiedAt", "city", "state", "status", "stage", "lead_stage", "assigned_status", "partners",
        "partners_count", "photo", "image", "x_url", "" };
    const std::vector<std::string> names { "id", "name", "last_name", "email", "created_on", "updated_on", "updatedAt",
        "modified_at", "modifiedAt", "city", "state", "status", "stage", "lead_stage", "assigned_status", "partners",
        "partners_count", "photo", "image", "x_url", "" };
    // The hints run from -1 to size(), one step outside the table at either end, so a hint is only
    // advice and may be out of range.
    for (int hint = -1; hint <= keys.size(); ++hint)
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The copy has its own memory, so a table that compared addresses and not bytes would
            // miss it.
            const std::string copy = names[i];
            EXPECT_EQ(keys.indexOf(copy, hint), int(i)) << copy << " from " << hint;
        }
    // "stote" has the length, first byte and last byte of "state", so only the bytes between tell
    // them apart. "nam" and "names" are one byte short of and one byte past "name".
    for (const char* other : { "Name", "nam", "names", "stote", "staus", "updated_At", "partners_", "idd", "i", "x" })
        EXPECT_EQ(keys.indexOf(std::string(other)), -1) << other;
    static const json::KeyTable twice { "a", "b", "c", "a" };
    // The key at position 2 is "c", so this hint does not match and the search answers with the
    // first "a", at 0. Position 3 does hold "a", so the next hint is taken as it is.
    EXPECT_EQ(twice.indexOf(std::string("a"), 2), 0) << "a key named twice answers at its first position";
    EXPECT_EQ(twice.indexOf(std::string("a"), 3), 3) << "unless the hint names the other";
}

// A number in text reads as Qt reads the text, plain decimals (read by hand)
// and every other form alike.
TEST(Json, aNumberInTextReadsAsQtReadsIt)
{
    // Among them are texts a reader by hand gets wrong easily: 9007199254740993 is 2^53 + 1, which
    // no double holds, so it has to round as Qt rounds it, and two have more digits than a 64-bit
    // integer can gather.
    QStringList texts { "0", "-0", "12", "12.50", "-3.25", "0.1", "0.30000000000000004", "123456789012345678901234",
        "1234567890123456789012345", "007", "00.5", "1.", ".5", "+1", "1e3", " 12 ", "12a", "-", "", "inf", "nan",
        "1,5", "9007199254740993", "-0.000001" };
    // The seed is fixed, so each run tries the same texts and a failure can be repeated.
    QRandomGenerator random(20261219);
    // Whole numbers below 10^8 are divided by 10^0 to 10^8 and written with 0 to 9 decimals, which
    // gives trailing zeros, rounded ends and plain integers.
    for (int i = 0; i < 2000; ++i)
        texts << QString::number(
            double(random.generate64() % 100000000) / std::pow(10.0, random.bounded(9)), 'f', int(random.bounded(10)));
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        bool ok = false;
        // Blanks around the number are cut first, so " 12 " reads as 12. The flag is needed
        // because a refused text gives 0 as well, just as "0" does.
        const double qt = text.trimmed().toDouble(&ok);
        const json::Value value(json::toJsonString(text));
        const double ours = json::lenientDouble(&value);
        // Whatever Qt refuses, such as "12a" or "1,5", has to read as 0, and so do infinities and
        // NaN, which Qt does accept from text.
        EXPECT_EQ(ours, ok && std::isfinite(qt) ? qt : 0.0);
        // 0.0 and -0.0 compare equal, so the check above cannot see the sign. "-0" has to keep it,
        // and a refused text such as "-" must not have one.
        EXPECT_EQ(std::signbit(ours), ok && std::isfinite(qt) && std::signbit(qt));
    }
}

TEST(Json, aWriterWritesWhatTheSerializerWritesForTheSameTree)
{
    // Texts that need escapes or are not ASCII, numbers at their edges,
    // kept values nested, empty containers.
    const QString texts[] = { QString(), QStringLiteral("plain"), QStringLiteral("Relance été ✉ 𝄞"),
        QStringLiteral("a\"b\\c\n\t\r\b\f/"), QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f), QString(3000, u'é'),
        // Written straight from UTF-16 up to where an escape or a wider
        // character stands, then afresh the other way.
        QString(5000, u'a') + QStringLiteral("\"end"), QStringLiteral("plain then ") + QChar(0x80),
        QStringLiteral("ends in a tab\t"), QString(QChar(0x7f)) + QStringLiteral("~ !#$%&'()*+,-.:;<=>?@[]^_`{|}") };
    // These include the smallest double above zero, 5e-324, the largest finite one, and -0.0,
    // whose sign has to be written.
    const double numbers[] = { 0.0, -0.0, 0.1, 1.5, 100.0, -2.5e-308, 1.7976931348623157e308, 123456789.125, 120.0,
        40174.5, 5e-324, -1e21, 1e-7 };
    const qint64 integers[] = { 0, -1, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() };
    const json::Value kept = doc(R"({"": 1, "é✉": [true, null, {"a\"b": "\u0000x"}], "n": 18446744073709551615})");

    json::Writer w;
    // From here on, each step writes to the writer and adds the same thing to this tree. Keys keep
    // their insertion order, so both have to be filled in the same order or the texts differ.
    json::Object expected;
    w.beginObject();
    json::Array textList;
    w.key("texts").beginArray();
    for (const QString& t : texts) {
        w.text(t);
        textList.push_back(json::fromQString(t));
    }
    w.endArray();
    expected["texts"] = std::move(textList);
    json::Array numberList;
    w.key("numbers").beginArray();
    for (const double n : numbers) {
        w.number(n);
        numberList.push_back(n);
    }
    for (const qint64 n : integers) {
        w.integer(n);
        // qint64 and std::int64_t can be different types of the same width, and the cast picks the
        // one Boost's value is built from.
        numberList.push_back(std::int64_t(n));
    }
    w.endArray();
    expected["numbers"] = std::move(numberList);
    w.key("flags").beginArray();
    w.boolean(true);
    w.boolean(false);
    w.null();
    // An absent optional still writes a null and does not skip its place, so the list has three
    // nulls in a row before "x" and 7.
    w.optText(std::nullopt);
    w.optInteger(std::nullopt);
    w.optText(QStringLiteral("x"));
    w.optInteger(7);
    w.endArray();
    expected["flags"] = json::Array { true, false, nullptr, nullptr, nullptr, "x", 7 };
    w.key("kept").value(kept);
    expected["kept"] = kept;
    // value() takes a value of any kind and object() an object; over the same tree both have to
    // write the same text.
    w.key("keptObject").object(kept.as_object());
    expected["keptObject"] = kept;
    w.key("empty").beginObject();
    w.endObject();
    expected["empty"] = json::Object();
    w.key("none").beginArray();
    w.endArray();
    expected["none"] = json::Array();
    // The key itself needs escapes and is not ASCII, so keys have to go through the same escaping
    // as texts.
    w.key("é \"key\"").beginArray();
    w.beginObject();
    w.endObject();
    w.beginArray();
    w.endArray();
    w.endArray();
    expected["é \"key\""] = json::Array { json::Object(), json::Array() };
    w.endObject();
    const QByteArray text = w.take();
    EXPECT_EQ(text, json::serialize(expected));
    // Reading the text and writing it again must change nothing, so the writer's output is both
    // valid JSON and already in the serializer's form.
    EXPECT_EQ(json::serialize(*json::parse(text)), text);

    // Taken, the writer starts a new text.
    w.beginArray();
    w.integer(1);
    w.endArray();
    EXPECT_EQ(w.take(), QByteArray("[1]"));

    // Numbers JSON cannot hold are spelt as the serializer spells them.
    for (const double n : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
             std::numeric_limits<double>::quiet_NaN() }) {
        // A number can be a whole text by itself, without an array or object around it. Taking the
        // text in each round lets the next number start afresh.
        w.number(n);
        EXPECT_EQ(w.take(), json::serialize(json::Value(n))) << n;
    }
}

TEST(Json, aSharedObjectOutlivesTheReadingAndItsCopiesShareIt)
{
    // Declared outside the inner block, so it is still there when the reading and its locals are
    // gone.
    json::SharedObject kept;
    {
        QString error;
        ASSERT_TRUE(json::readSharedValue(R"([{"data": {"é": "✉", "list": [1, 2.5, "x"]}}])",
            [&](const json::Value& v, const json::Keeper& keeper) {
                // The object sits two levels down in the tree. The keeper given with it holds the
                // memory of the whole reading, so the part stays valid after the callback returns.
                kept = json::SharedObject(keeper, v.as_array()[0].as_object().at("data").as_object());
            },
            &error))
            << error.toStdString();
    }
    const json::SharedObject copy = kept;
    // With the first holder emptied, the copy alone keeps the tree alive, and the reads below
    // prove that it does.
    kept = json::SharedObject();
    EXPECT_TRUE(kept.empty());
    // The double 2.5 is spelt 2.5E0, the way Boost's serializer writes it.
    EXPECT_EQ(json::serialize(copy.get()), QByteArray(R"({"é":"✉","list":[1,2.5E0,"x"]})"));
    EXPECT_TRUE(copy.contains("list"));
    ASSERT_TRUE(copy.if_contains("é"));
    // A copy to change is the client's own.
    json::Object changed = copy.copy();
    changed["list"] = nullptr;
    EXPECT_TRUE(copy.get().at("list").is_array());
    // The copy to change uses Boost's default storage and not the reading's arena, so it does not
    // depend on how long that lives.
    EXPECT_TRUE(changed.storage().get() == boost::json::storage_ptr().get());

    // Made from an object, it holds that object; from none, it is empty.
    EXPECT_EQ(json::serialize(json::SharedObject(json::Object { { "a", 1 } }).get()), QByteArray(R"({"a":1})"));
    EXPECT_TRUE(json::SharedObject().empty());
    EXPECT_FALSE(json::SharedObject().if_contains("a"));

    QString error;
    // FAIL() in the callback shows that it is not run for a malformed body; only the result and
    // the error text report the failure.
    EXPECT_FALSE(json::readSharedValue(
        "{", [](const json::Value&, const json::Keeper&) { FAIL(); }, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Json, aReadingsArenaBlockIsNeverOneARecordStillHolds)
{
    // Each reading starts its arena in the block the thread kept from the
    // last one. A body whose parts records keep holds its block until the
    // last of them goes: readings after it, nested readings and bodies of
    // other sizes get blocks of their own, and what is kept stays as read.
    const auto body = [](int n, int rows) {
        // Each row carries the number of its body and its own index, so body(4, 2) holds "text
        // 4.0" and "text 4.1". Memory overwritten by another reading would show the wrong number.
        QByteArray b = "[";
        for (int i = 0; i < rows; ++i)
            b += (i ? "," : "") + QByteArray(R"({"data": {"n": )") + QByteArray::number(n) + R"(, "t": "text )"
                + QByteArray::number(n) + "." + QByteArray::number(i) + R"("}})";
        return b + "]";
    };
    // Makes one SharedObject for each row, all from the same reading, so the block stays held
    // until the last of them is destroyed.
    const auto keep = [](const QByteArray& bytes, std::vector<json::SharedObject>& into) {
        ASSERT_TRUE(json::readSharedValue(bytes, [&](const json::Value& v, const json::Keeper& keeper) {
            for (const json::Value& row : v.as_array())
                into.emplace_back(keeper, row.as_object().at("data").as_object());
        }));
    };
    const auto expectKept = [](const std::vector<json::SharedObject>& kept, int n) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].get().at("n").as_int64(), n);
            EXPECT_EQ(std::string_view(kept[i].get().at("t").as_string()),
                "text " + std::to_string(n) + "." + std::to_string(i));
        }
    };
    struct Case {
        int rowsFirst, rowsAfter;
    };
    // The sizes go both ways, small after large and large after small, so a reading meets a block
    // left over from one of another size.
    for (const Case c : { Case { 3, 3 }, Case { 3, 2000 }, Case { 2000, 3 }, Case { 2000, 2000 } }) {
        std::vector<json::SharedObject> first, second;
        keep(body(1, c.rowsFirst), first);
        // A transient reading, with another inside its read, over the kept one.
        int seen = 0;
        ASSERT_TRUE(json::readTransientValue(body(2, c.rowsAfter), [&](const json::Value& outer) {
            // The inner reading starts while the outer tree is still in use, so it must not begin
            // in the outer one's block.
            ASSERT_TRUE(json::readTransientValue(body(3, c.rowsAfter),
                [&](const json::Value& inner) { seen = int(outer.as_array().size() + inner.as_array().size()); }));
            // Looked at only after the inner reading has ended, so that damage done by it or by
            // its clean-up would show in the outer tree.
            EXPECT_EQ(outer.as_array().at(0).as_object().at("data").as_object().at("n").as_int64(), 2);
        }));
        // Both trees have rowsAfter rows, so 2000 gives 4000. The sum also proves that both
        // callbacks ran.
        EXPECT_EQ(seen, 2 * c.rowsAfter);
        keep(body(4, c.rowsAfter), second);
        expectKept(first, 1);
        first.clear(); // its block is the thread's again
        std::vector<json::SharedObject> third;
        keep(body(5, c.rowsFirst), third);
        // Checked only now, after the third reading, because that one may take over the block the
        // first records gave up but not the one the second still hold.
        expectKept(second, 4);
        expectKept(third, 5);
    }
}
