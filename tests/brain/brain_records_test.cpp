// The brain's records read from the shapes the servers send, their card
// labels, the AI draft's two shapes, the preview choice, the stop-keyword
// prompt and the stream reader under every cut of one body.

#include "controller/brain/brain_controller.h"
#include "controller/brain/onboard_chat_controller.h"
#include "models/brain/user_icp_model.h"
#include "utils/sse_reader.h"

#include <gtest/gtest.h>

namespace {

// The text must be a JSON object. A failed parse or a refused record is reported with the text
// through EXPECT, and an empty object or a default record then stands in, so the caller goes on
// comparing fields instead of reading an empty optional.
UserIcpModel icpOf(const char* text)
{
    const auto o = json::parseObject(QByteArray(text));
    EXPECT_TRUE(o) << text;
    QString error;
    const auto m = UserIcpModel::fromJson(o.value_or(json::Object()), &error);
    EXPECT_TRUE(m) << text << error.toStdString();
    return m.value_or(UserIcpModel());
}

// Unlike icpOf, nothing is reported when the text does not parse: it becomes an empty object,
// whose labels are "0+ employees" and "$0M+". A row added to the label table must therefore be
// valid JSON, or it is compared with those defaults.
IcpFirmographic firmOf(const char* text)
{
    return IcpFirmographic::fromJson(json::parseObject(QByteArray(text)).value_or(json::Object()));
}

} // namespace

// A field of the wrong type falls back to its own empty value and leaves the rest of the record
// readable. The sparse record shows the defaults, the full one the conversions: text to number,
// number to text, and list entries dropped one by one.
TEST(BrainRecordsTest, iCpFieldsReadByTheirLenientRules)
{
    const UserIcpModel bare = icpOf(R"({"id": "12", "is_default": "TRUE"})");
    EXPECT_EQ(bare.id, 12);
    EXPECT_TRUE(bare.isDefault);
    EXPECT_TRUE(bare.name.isEmpty());
    EXPECT_TRUE(bare.personas.isEmpty());
    EXPECT_TRUE(bare.techStack.isEmpty());
    EXPECT_EQ(bare.firmographic.employeesMax, 0);

    // Only true, the whole number 1 and the text "true" in any case count as set. The fraction
    // form 1.0 does not, though it equals 1, and neither does the text "yes"; a missing flag is
    // false.
    const struct {
        const char* json;
        bool isDefault;
    } flags[]
        = { { R"({"is_default": 1})", true }, { R"({"is_default": 0})", false }, { R"({"is_default": "yes"})", false },
              { R"({})", false }, { R"({"is_default": true})", true }, { R"({"is_default": 1.0})", false } };
    for (const auto& c : flags)
        EXPECT_EQ(icpOf(c.json).isDefault, c.isDefault) << c.json;

    // Nearly every value here has a type other than the plain one. Of the three personas, "skip"
    // and 4 are no objects and are dropped, which leaves one; its name is empty, so the label is
    // taken from its titles.
    const UserIcpModel full = icpOf(R"({"id": 3.0, "name": 5, "data": {
        "techStack": ["  HubSpot ", "", 3], "firmographic": {"revenueMin": "2.5", "employeesMin": "2.5",
        "employeesMax": "200", "revenueMax": 50}, "personas": [{"name": "", "titles": "CTO, VP Engineering",
        "roles": ["champion", " "]}, "skip", 4], "additional_requirements": "EU only", "unknown": {"kept": true}}})");
    EXPECT_EQ(full.id, 0); // a fraction is no whole number
    EXPECT_EQ(full.name, QStringLiteral("5"));
    // Entries are trimmed, empty ones dropped and numbers turned into text, so three entries
    // become two.
    EXPECT_EQ(full.techStack, (QStringList { "HubSpot", "3" }));
    EXPECT_DOUBLE_EQ(full.firmographic.revenueMin, 2.5);
    // The same text "2.5" is a valid revenue above but no valid head count, which must be whole,
    // so this field reads 0 while "200" reads 200.
    EXPECT_EQ(full.firmographic.employeesMin, 0);
    EXPECT_EQ(full.firmographic.employeesMax, 200);
    ASSERT_EQ(full.personas.size(), 1);
    EXPECT_EQ(full.personas[0].displayLabel(), QStringLiteral("CTO, VP Engineering"));
    EXPECT_EQ(full.personas[0].roles, (QStringList { "champion" }));
    EXPECT_EQ(full.additionalRequirements, QStringLiteral("EU only"));
    EXPECT_TRUE(full.data.contains("unknown")); // kept whole for a later save
    // The lower bound that could not be read stands in the range as 0. The sparse record below has
    // neither bound and gives an empty list, not a pair of zeros, so callers must check for
    // emptiness before taking either end.
    EXPECT_EQ(full.headcountRange(), (QList<qint64> { 0, 200 }));
    EXPECT_EQ(full.revenueRangeUsdM(), (QList<double> { 2.5, 50 }));
    // The persona's roles come back as the tags of its committee entry, with the blank role
    // already gone.
    ASSERT_EQ(full.buyingCommittee().size(), 1);
    EXPECT_EQ(full.buyingCommittee()[0].tags, (QStringList { "champion" }));
    EXPECT_TRUE(bare.headcountRange().isEmpty());
    EXPECT_TRUE(bare.revenueRangeUsdM().isEmpty());
}

// Only scalars turn into text. Were a map or list serialized instead, raw JSON would appear as a
// name or a stack entry on a card.
TEST(BrainRecordsTest, aMapOrAListWhereATextBelongsIsAMissingTextNeverItsJson)
{
    const UserIcpModel icp = icpOf(R"({"id": 4, "name": {"x": 1}, "description": ["a", "b"], "data": {
        "techStack": [{"name": "HubSpot"}, "Salesforce"], "additional_requirements": {"region": "EU"},
        "personas": [{"name": ["CTO"], "titles": "VP Sales"}]}})");
    EXPECT_EQ(icp.id, 4);
    EXPECT_TRUE(icp.name.isEmpty()) << icp.name.toStdString();
    EXPECT_TRUE(icp.description.isEmpty()) << icp.description.toStdString();
    // The map is dropped as an entry even though it holds a name, so only the plain text is left.
    EXPECT_EQ(icp.techStack, (QStringList { "Salesforce" }));
    EXPECT_TRUE(icp.additionalRequirements.isEmpty());
    ASSERT_EQ(icp.personas.size(), 1);
    // A name given as a list counts as missing, and the label falls back to the titles just as it
    // does for an empty name.
    EXPECT_EQ(icp.personas[0].displayLabel(), QStringLiteral("VP Sales"));
    // Numbers and flags keep their text form.
    EXPECT_EQ(icpOf(R"({"name": true})").name, QStringLiteral("true"));
}

// These two lists are strict where other fields are lenient: personas that are a map, or options
// that are a text, refuse the record as a whole. The literals are dereferenced straight after
// parsing, so each must be a valid JSON object.
TEST(BrainRecordsTest, twoShapesFailTheWholeRecord)
{
    QString error;
    EXPECT_FALSE(UserIcpModel::fromJson(*json::parseObject(R"({"data": {"personas": {"a": 1}}})"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Null counts as no personas and passes; only a present value of the wrong shape is refused.
    // The error pointer may be left out.
    EXPECT_TRUE(UserIcpModel::fromJson(*json::parseObject(R"({"data": {"personas": null}})")));
    EXPECT_FALSE(IcpQuestionnaireQuestion::fromJson(*json::parseObject(R"({"options": "a,b"})")));

    // A numeric id becomes text and a missing type becomes "text". Empty options are dropped, yet
    // the blanks around " B " stay, unlike the entries of an ICP's lists.
    const auto q = IcpQuestionnaireQuestion::fromJson(*json::parseObject(R"({"id": 2, "options": ["A", "", " B "]})"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, QStringLiteral("2"));
    EXPECT_EQ(q->type, QStringLiteral("text"));
    EXPECT_FALSE(q->isMultiselect());
    EXPECT_EQ(q->options, (QStringList { "A", " B " })); // not trimmed
    // The type is matched without regard to case.
    EXPECT_TRUE(IcpQuestionnaireQuestion::fromJson(*json::parseObject(R"({"type": "MultiSelect"})"))->isMultiselect());

    // The stage keys are upper case in the answer. A number is taken as text and an absent stage
    // is left empty.
    const StagePromptsModel p = StagePromptsModel::fromJson(*json::parseObject(R"({"OPENING": "o", "PITCH": 3})"));
    EXPECT_EQ(p.opening, QStringLiteral("o"));
    EXPECT_EQ(p.pitch, QStringLiteral("3"));
    EXPECT_TRUE(p.followUp.isEmpty());
}

TEST(BrainRecordsTest, cardLabelsUseTheEnDashTheMiddleDotAndBareWholeNumbers)
{
    // Each row gives the firmographic and its two labels. A maximum of 0 or a set unlimited flag
    // makes the range open: 5 to 10 with the flag reads "5+ employees", the maximum being ignored.
    // One unreadable end blanks the whole figure, so 10 to "many" is a dash and not "10+", while a
    // null or absent end counts as 0.
    const struct {
        const char* json;
        const char* employees;
        const char* revenue;
    } cases[] = {
        { R"({"employeesMin": 50, "employeesMax": 200, "revenueMin": 10, "revenueMax": 50})", "50–200 employees",
            "$10M–$50M" },
        { R"({"employeesMin": 50, "employeesMax": 0})", "50+ employees", "$0M+" },
        { R"({})", "0+ employees", "$0M+" },
        { R"({"employeesMin": 5, "employeesMax": 10, "employeesUnlimited": true, "revenueMin": 2.5,
             "revenueMax": 5.0, "revenueUnlimited": "true"})",
            "5+ employees", "$2.5M+" },
        { R"({"revenueMin": 5.0, "revenueMax": 7.5})", "0+ employees", "$5M–$7.5M" },
        // Past what a company's revenue or head count can be: no figure.
        { R"({"revenueMin": 1e33, "revenueMax": -1e300})", "0+ employees", "—" },
        { R"({"revenueMin": "9007199254740993"})", "0+ employees", "—" },
        { R"({"revenueMin": 1e308, "revenueMax": 1e308})", "0+ employees", "—" },
        { R"({"revenueMin": -5})", "0+ employees", "—" },
        { R"({"employeesMin": 5, "employeesMax": 9223372036854775807})", "— employees", "$0M+" },
        { R"({"employeesMin": -3})", "— employees", "$0M+" },
        // A head count given that is none reads as none, never as "0+".
        { R"({"employeesMin": 1e308, "employeesMax": 1e308})", "— employees", "$0M+" },
        { R"({"employeesMin": 2.5})", "— employees", "$0M+" },
        { R"({"employeesMin": 10, "employeesMax": "many"})", "— employees", "$0M+" },
        { R"({"employeesMin": [1]})", "— employees", "$0M+" },
        { R"({"employeesMin": "50", "employeesMax": 200})", "50–200 employees", "$0M+" },
        { R"({"employeesMin": null, "employeesMax": null})", "0+ employees", "$0M+" },
    };
    for (const auto& c : cases) {
        const IcpFirmographic f = firmOf(c.json);
        // The expected labels hold the en dash and the middle dot as UTF-8 bytes, so they are
        // decoded as UTF-8 before the comparison.
        EXPECT_EQ(f.employeesLabel(), QString::fromUtf8(c.employees)) << c.json;
        EXPECT_EQ(f.revenueLabel(), QString::fromUtf8(c.revenue)) << c.json;
        // The combined label is the two single ones joined by a spaced middle dot, as in "50–200
        // employees · $10M–$50M", and it keeps a dash from either side.
        EXPECT_EQ(f.statLabel(), QString::fromUtf8(c.employees) + QStringLiteral(" · ") + QString::fromUtf8(c.revenue));
    }
}

TEST(BrainRecordsTest, aDraftComesFromIcpOrTheBodyWithIdZero)
{
    // A draft carries firmographic and personas at its top level, not under "data" as a stored ICP
    // does.
    const char* inner = R"({"id": 9, "name": "Hotels", "firmographic": {"industries": ["Hospitality"]},
        "personas": [{"name": "CFO"}]})";
    const auto wrapped = BrainController::draftFromAnswer(QByteArray(R"({"icp": )") + inner + "}");
    const auto bare = BrainController::draftFromAnswer(QByteArray(inner));
    // Both shapes must give the same record. The answer's id 9 is replaced by 0, so a draft cannot
    // be taken for the stored ICP of that number.
    for (const auto& d : { wrapped, bare }) {
        ASSERT_TRUE(d);
        EXPECT_EQ(d->id, 0);
        EXPECT_EQ(d->name, QStringLiteral("Hotels"));
        EXPECT_FALSE(d->isDefault);
        EXPECT_EQ(d->firmographic.industries, (QStringList { "Hospitality" }));
        ASSERT_EQ(d->personas.size(), 1);
    }
    // A body that is no JSON object, whether a list or plain text, gives no draft at all rather
    // than an empty one.
    EXPECT_FALSE(BrainController::draftFromAnswer("[1]"));
    EXPECT_FALSE(BrainController::draftFromAnswer("not json"));
    // An `icp` that is no object: the body itself is the draft.
    EXPECT_EQ(BrainController::draftFromAnswer(R"({"icp": 3, "name": "Top"})")->name, QStringLiteral("Top"));
}

TEST(BrainRecordsTest, thePreviewIsThePreviewMessageOrResultElseTheWholeBody)
{
    // The keys are tried in the order preview, message, result, and a number is shown as text. An
    // object with none of them gives an empty preview, not its own JSON; the whole body is used
    // only when it is no object, as with plain text or a list.
    const struct {
        const char* body;
        const char* preview;
    } cases[] = {
        { R"({"preview": "p", "message": "m"})", "p" },
        { R"({"message": "m", "result": "r"})", "m" },
        { R"({"result": 5})", "5" },
        { R"({"other": "x"})", "" },
        { "Plain text answer", "Plain text answer" },
        { R"(["a"])", R"(["a"])" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrainController::previewOf(c.body), QString::fromUtf8(c.preview)) << c.body;
}

// The prompt is checked first for an agent with no company and no titles, then for one with both,
// since the first line is where the two differ.
TEST(BrainRecordsTest, theStopKeywordPromptIsSixLinesAsWritten)
{
    LinkedinAccountModel agent;
    // An empty agent still gives a readable first line, with "our company" and "relevant decision
    // makers" in place of the missing values.
    const QStringList none = BrainController::stopKeywordPrompt(agent).split(QLatin1Char('\n'));
    ASSERT_EQ(none.size(), 6);
    EXPECT_EQ(none[0],
        QStringLiteral("Suggest 12 LinkedIn DM stop-after keywords for a sales agent for our company targeting "
                       "relevant decision makers."));
    // The fourth line is a blank separator and counts among the six.
    EXPECT_TRUE(none[3].isEmpty());
    EXPECT_EQ(none[5],
        QStringLiteral("Example: [\"pricing\", \"book a demo\", \"send more info\", \"our CEO wants to see this\"]"));
    agent.companyName = QStringLiteral("Harbor & Pine");
    agent.icpTitles = QStringList { "CFO", "Head of Ops" };
    const QString named = BrainController::stopKeywordPrompt(agent);
    // The titles are joined by a comma and a blank. The line feed at the end of the expected text
    // pins the full stop as the end of the first line.
    EXPECT_TRUE(named.startsWith(QStringLiteral("Suggest 12 LinkedIn DM stop-after keywords for a sales agent for "
                                                "Harbor & Pine targeting CFO, Head of Ops.\n")));
    // A trailing line feed would add a seventh, empty item to the split above.
    EXPECT_FALSE(named.endsWith(QLatin1Char('\n')));
}

TEST(BrainRecordsTest, finalizeSectionsDropEmptyKeysAndKeepTheirOrder)
{
    // Four sections come in: the one with an empty key is dropped, the numeric key 3 becomes the
    // text "3", and the key "a" appears twice.
    const auto answer = json::parseObject(R"({"sections": [{"key": "a", "title": "A", "body_md": "x"},
        {"key": "", "title": "gone"}, {"key": 3, "title": "Three"}, {"key": "a", "title": "A2", "body_md": "y"}],
        "company_name": "Co"})");
    const json::Object kb = OnboardChatController::knowledgeBaseOf(*answer);
    // The order list keeps the repeated key, so it has three entries while the map of sections has
    // two. Code that walks the order meets "a" twice and finds the same section both times.
    EXPECT_EQ(json::serialize(kb.at("section_order")), QByteArray(R"(["a","3","a"])"));
    EXPECT_EQ(kb.at("sections").as_object().size(), 2u);
    // For a repeated key the later section replaces the earlier one, so the title is "A2" and not
    // "A".
    EXPECT_EQ(kb.at("sections").as_object().at("a").as_object().at("title"), "A2");
    EXPECT_EQ(kb.at("company_name"), "Co");
    // The answer names no domain, yet the key is present with an empty text, so it can be looked
    // up without a check.
    EXPECT_EQ(kb.at("company_domain"), "");
}

namespace {

// One body in the shapes a stream takes: comments, an event name, CRLF,
// a "data:" without its blank, a non-object payload, multi-byte text, and
// the last event without a line feed.
const QByteArray kStreamBody = QByteArray(": hello\r\nevent: message\r\n"
                                          "data: {\"type\":\"text_delta\",\"delta\":\"Caf\xC3\xA9 \"}\r\n\r\n"
                                          "data:{\"type\":\"text_delta\",\"delta\":\"no\"}\n"
                                          "data: [1,2]\n"
                                          "data: {\"type\":\"text_delta\",\"delta\":\"\xF0\x9F\x8C\xB2 ok\"}\n\n"
                                          "data: {\"type\":\"usage\"}\n"
                                          "data: {\"type\":\"text_delta\"}\n"
                                          "data: {\"type\":\"text_delta\",\"delta\":5}\n"
                                          "data: {\"type\":\"done\"}\n"
                                          "data: {\"type\":\"text_delta\",\"delta\":\"after\"}");

// Feeds one body to a single reader, split at the given places, and returns the events gathered
// over all pieces. The cuts are offsets from the start of the body, not lengths, and must ascend
// within 0 to its size, because each piece runs from the last cut to the next. Once a feed fails,
// the short circuit keeps the reader from being called again and ok stays false.
QList<sse::Event> readInPieces(const QByteArray& body, const QList<qsizetype>& cuts, bool* ok)
{
    sse::Reader reader;
    QList<sse::Event> events;
    qsizetype at = 0;
    *ok = true;
    // The cuts 3 and 5 on a body of 9 bytes give pieces of 3 and 2 here; the remaining 4 go in
    // after the loop. Finishing then closes the stream, which a last line without a line feed
    // needs.
    for (qsizetype cut : cuts) {
        *ok = *ok && reader.feed(QByteArrayView(body).sliced(at, cut - at), events);
        at = cut;
    }
    *ok = *ok && reader.feed(QByteArrayView(body).sliced(at), events);
    *ok = *ok && reader.finish(events);
    return events;
}

} // namespace

TEST(BrainStreamTest, everyCutOfOneBodyGivesTheSameEvents)
{
    using sse::Event;
    // Each data line is an event of its own, even with no blank line between two. The line without
    // a blank after "data:", the list payload and the usage event yield nothing, and of the two
    // text deltas lacking a text just one gives an empty delta. The event after Done is still
    // delivered, so stopping at Done is up to the consumer.
    const QList<Event> expected { { Event::Kind::TextDelta, QStringLiteral("Café ") },
        { Event::Kind::TextDelta, QStringLiteral("🌲 ok") }, { Event::Kind::TextDelta, QString() },
        { Event::Kind::Done, {} }, { Event::Kind::TextDelta, QStringLiteral("after") } };
    bool ok = false;
    // The uncut body comes first, so a wrong expectation shows here before it repeats at every
    // cut.
    EXPECT_EQ(readInPieces(kStreamBody, {}, &ok), expected);
    EXPECT_TRUE(ok);
    // Both ends are included, which makes one piece empty. The places between fall inside the
    // two-byte é, inside the four-byte tree and between a carriage return and its line feed, so
    // the reader has to carry unfinished bytes over to the next feed.
    for (qsizetype a = 0; a <= kStreamBody.size(); ++a) {
        EXPECT_EQ(readInPieces(kStreamBody, { a }, &ok), expected) << "cut at " << a;
        EXPECT_TRUE(ok);
    }
    // Every byte alone.
    QList<qsizetype> each;
    // Starting at 1 and stopping before the size makes each piece exactly one byte; the last byte
    // is the remainder that readInPieces feeds after its loop.
    for (qsizetype i = 1; i < kStreamBody.size(); ++i)
        each << i;
    EXPECT_EQ(readInPieces(kStreamBody, each, &ok), expected);
}

// Only the success flag is compared, not the events. The check covers every byte of the stream,
// since most of these rows are not data lines at all.
TEST(BrainStreamTest, malformedUtf8EndsTheStreamAsAnError)
{
    // The last row is valid text of three-byte and four-byte characters. It shows that a character
    // merely split between two feeds is no error, while the row before it fails because the stream
    // ends with the character still unfinished.
    const struct {
        QByteArray bytes;
        bool ok;
    } cases[] = {
        { "data: {\"type\":\"text_delta\",\"delta\":\"caf\xC3\x28\"}\n", false }, // bad continuation
        { "\xC0\xAF\n", false }, // overlong
        { "\xE0\x80\xAF\n", false }, // overlong three-byte
        { "\xED\xA0\x80\n", false }, // surrogate
        { "\xF4\x90\x80\x80\n", false }, // past U+10FFFF
        { "\xFF\n", false },
        { "\x80\n", false },
        { "ok \xC3", false }, // ends inside a character
        { "\xE2\x82\xAC \xF0\x9F\x98\x80\n", true },
    };
    for (const auto& c : cases) {
        // The verdict must be the same wherever the bytes are split, so a bad sequence has to be
        // caught even when its first byte came in an earlier feed.
        for (qsizetype cut = 0; cut <= c.bytes.size(); ++cut) {
            bool ok = false;
            readInPieces(c.bytes, { cut }, &ok);
            EXPECT_EQ(ok, c.ok) << c.bytes.toHex().toStdString() << " cut " << cut;
        }
    }
}

TEST(BrainRecordsTest, anIcpReadFromAListIsTheIcpReadAlone)
{
    // A list shares the texts that repeat from ICP to ICP (places,
    // industries, stacks, roles): each ICP still holds its own, the same
    // as when it is read alone, including texts that differ by a blank, a
    // case or an accent, entries that are numbers or empty, and shapes the
    // rules read as missing.
    const std::vector<const char*> rows {
        R"({"id": 1, "name": "A", "description": "d", "is_default": true, "data": {"firmographic": {"hq":
            ["Germany", " Germany ", "germany", "Görlitz", 12, ""], "industries": ["SaaS", "SaaS"],
            "employeesMin": "5", "revenueMax": 2.5}, "personas": [{"id": "p1", "name": "Buyer",
            "titles": "CFO", "roles": ["champion", "Champion", "champion "]}], "techStack": ["SAP", "Coupa"],
            "exclusions": ["Retail"], "painPoints": ["Lead times"], "fundingStage": ["Seed"],
            "growthSignals": ["Hiring"], "additional_requirements": "none"}})",
        R"({"id": 2, "name": "B", "data": {"firmographic": {"hq": ["Germany", "Gérmany"], "industries": "SaaS"},
            "personas": [{"id": "p2", "roles": ["champion", true]}, 5], "techStack": ["SAP", "SAP "],
            "exclusions": ["Retail", "Retail\n"], "painPoints": [], "fundingStage": ["Seed", "Series A"]}})",
        R"({"id": 3, "name": "", "data": {"firmographic": [], "techStack": ["Coupa", {"x": 1}, null],
            "growthSignals": ["Hiring", "hiring"], "additional_requirements": 7}})",
        R"({"id": 4, "name": "D", "data": null})",
    };
    // The list is built from the same texts that are later read alone, so both sides start from
    // identical input. A size above 1 means a row already follows the bracket, and only then is a
    // comma needed.
    QByteArray list = "[";
    for (const char* row : rows)
        list += (list.size() > 1 ? "," : "") + QByteArray(row);
    list += "]";
    const auto icps = UserIcpModel::listFromBytes(list);
    ASSERT_TRUE(icps);
    // No row may be skipped, not even the one whose data is null or the one whose firmographic is
    // a list; the loop below pairs rows and records by index.
    ASSERT_EQ(icps->size(), qsizetype(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const UserIcpModel alone = icpOf(rows[i]);
        const UserIcpModel& listed = icps->at(qsizetype(i));
        // The checks below print only the differing values, so the trace adds the row they came
        // from.
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(listed.id, alone.id);
        EXPECT_EQ(listed.name, alone.name);
        EXPECT_EQ(listed.description, alone.description);
        EXPECT_EQ(listed.isDefault, alone.isDefault);
        EXPECT_EQ(listed.firmographic.hq, alone.firmographic.hq);
        EXPECT_EQ(listed.firmographic.industries, alone.firmographic.industries);
        EXPECT_EQ(listed.firmographic.employeesMin, alone.firmographic.employeesMin);
        EXPECT_EQ(listed.firmographic.revenueMax, alone.firmographic.revenueMax);
        // The count has to match before the personas are indexed, so a mismatch ends the test here
        // instead of reading past the end.
        ASSERT_EQ(listed.personas.size(), alone.personas.size());
        for (qsizetype p = 0; p < alone.personas.size(); ++p) {
            EXPECT_EQ(listed.personas[p].id, alone.personas[p].id);
            EXPECT_EQ(listed.personas[p].name, alone.personas[p].name);
            EXPECT_EQ(listed.personas[p].titles, alone.personas[p].titles);
            EXPECT_EQ(listed.personas[p].roles, alone.personas[p].roles);
        }
        EXPECT_EQ(listed.techStack, alone.techStack);
        EXPECT_EQ(listed.exclusions, alone.exclusions);
        EXPECT_EQ(listed.painPoints, alone.painPoints);
        EXPECT_EQ(listed.fundingStage, alone.fundingStage);
        EXPECT_EQ(listed.growthSignals, alone.growthSignals);
        EXPECT_EQ(listed.additionalRequirements, alone.additionalRequirements);
        // The data is compared in serialized form, which also covers keys that no field of the
        // record reads.
        EXPECT_EQ(json::serialize(listed.data.get()), json::serialize(alone.data.get()));
    }
    // The texts as read, by the rules: trimmed, empty and non-text entries left out.
    EXPECT_EQ(icps->at(0).firmographic.hq, (QStringList { "Germany", "Germany", "germany", "Görlitz", "12" }));
    // The accented spelling stays a text of its own and is not merged with "Germany".
    EXPECT_EQ(icps->at(1).firmographic.hq, (QStringList { "Germany", "Gérmany" }));
    EXPECT_EQ(icps->at(1).personas.at(0).roles, (QStringList { "champion", "true" }));
    // The map and the null are left out, which leaves one entry of three.
    EXPECT_EQ(icps->at(2).techStack, QStringList { "Coupa" });
}

TEST(BrainRecordsTest, anIcpsDataReadFromAListIsWrittenOutAsItCame)
{
    // Odd keys, escapes, texts beyond ASCII, numbers at their edges and
    // values nested deep, in a bare list and in a page.
    const QByteArray data = R"({"": 0, "é ✉ 𝄞": "Zoë \"q\" \\ \n", "a\u0000b": [1, -0.0, 2.5e-7,
        18446744073709551615, -9223372036854775808, true, null, {"deep": [[{"x": "\u00e9"}]]}],
        "firmographic": {"hq": ["Berlin"], "employeesMin": 5}, "personas": [], "unknown": {"kept": true}})";
    // The yardstick is the data parsed and written once on its own, not the raw text, because
    // writing may choose another spelling, for instance for the escaped é.
    const QByteArray expected = json::serialize(*json::parse(data));
    const QByteArray list = QByteArray(R"([{"id": 1, "name": "A", "data": )") + data + "}]";
    const QByteArray page = QByteArray(R"({"count": 1, "results": [{"id": 1, "name": "A", "data": )") + data + "}]}";
    for (const QByteArray& body : { list, page }) {
        // Declared outside the inner block so that the result of the list read is destroyed while
        // these copies live on.
        QList<UserIcpModel> held;
        {
            // Starts at -1 so that the 0 expected below proves the count was really written.
            qint64 unreadable = -1;
            const auto icps = UserIcpModel::listFromBytes(body, nullptr, &unreadable);
            ASSERT_TRUE(icps) << body.constData();
            ASSERT_EQ(icps->size(), 1);
            EXPECT_EQ(unreadable, 0);
            EXPECT_EQ(json::serialize(icps->at(0).data.get()), expected);
            EXPECT_EQ(icps->at(0).firmographic.hq, QStringList { "Berlin" });
            held = *icps; // copies outlive the list read
        }
        // One record is copied out and the list is then emptied, so its data must stay readable
        // with neither the list nor the other copy around.
        UserIcpModel one = held.at(0);
        held.clear();
        EXPECT_EQ(json::serialize(one.data.get()), expected);
        // A save changes a copy, never what the record holds.
        json::Object edited = one.data.copy();
        // Overwriting a key in the copy must not show in the record, which is written out again
        // below and compared with the same text.
        edited["unknown"] = nullptr;
        EXPECT_EQ(json::serialize(one.data.get()), expected);
        EXPECT_TRUE(edited.contains("é ✉ 𝄞"));
    }
    // Read from an object alone, the same.
    const QByteArray single = QByteArray(R"({"id": 1, "name": "A", "data": )") + data + "}";
    EXPECT_EQ(json::serialize(icpOf(single.constData()).data.get()), expected);
}
