// The brain controller against the stand-in: the prefill from the selected
// agent, the save and what it PATCHes, the ICP operations, the knowledge
// sources, the stop-keyword suggestions, the stage previews, the lead plans
// and their regeneration.

#include "brain_fixture.h"

#include "../support/screen_support.h"
#include "bindings/brain_binding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// These paths key the call counts, the last query, body and form readers, and the server hooks
// that fail, delay or rewrite the next request. A changed route has to be changed here too, or the
// counts and hooks below watch a path nobody calls.
constexpr const char* kAgent1 = "/ai-sdr/agents/1/";
constexpr const char* kIcps = "/leads/user-icps/";
constexpr const char* kUpload = "/api/rag/upload";
constexpr const char* kCrawl = "/api/rag/agents/1/crawl-url";
constexpr const char* kPreview = "/api/sdr/stage-prompts/preview";
constexpr const char* kLeads = "/ai-sdr/leads/";

QStringList icpNames(const QList<UserIcpModel>& icps)
{
    QStringList out;
    for (const auto& i : icps)
        out << i.name;
    return out;
}

// A multipart request's part, by name.
devserver::SeenPart partOf(const std::optional<devserver::SeenRequest>& seen, const std::string& name)
{
    if (seen)
        for (const auto& p : seen->parts)
            if (p.name == name)
                return p;
    // No request and no part of that name both give an empty SeenPart, so a caller can read a
    // field directly and a missing part shows up as a failed comparison, not as a read of an empty
    // optional. Of several parts with one name the first is returned.
    return {};
}

// Sorting makes the comparison independent of the order in which the body was built, so an
// EXPECT_EQ on the result checks the exact set of keys: one too many fails as well as one too few.
QStringList sortedKeys(const json::Object& o)
{
    QStringList keys;
    for (const auto& m : o)
        keys << json::toQString(m.key());
    keys.sort();
    return keys;
}

} // namespace

TEST_F(BrainTest, thePrefillCopiesTheSelectedAgentsBrain)
{
    BrainController* c = brain();
    EXPECT_EQ(c->selectedAgent.peek()->id, 1);
    EXPECT_EQ(c->companyNameController.text(), QStringLiteral("Harbor & Pine Trading Co."));
    EXPECT_EQ(c->meetingLinkController.text(), QStringLiteral("https://cal.example/harborpine/intro"));
    EXPECT_EQ(c->stopKeywords.peek(), (QList<QString> { "not interested", "unsubscribe" }));
    // Four sections are loaded, while the save test finds five names in the order list. The two
    // counts differ in the data itself.
    EXPECT_EQ(c->knowledgeBase.peek().at("sections").as_object().size(), 4u);
    ASSERT_EQ(c->webLinks.peek().size(), 2);
    EXPECT_EQ(c->webLinks.peek()[1].value(QStringLiteral("label")), QStringLiteral("2024")); // a number, as text
    // Agent 1 starts at mode 1, so setting 0 in the save test is a real change, and the 0 expected
    // after the switch to agent 5 cannot be a leftover.
    EXPECT_EQ(c->openingModeIndex.peek(), 1);
    EXPECT_TRUE(c->openingTemplateController.text().startsWith(QStringLiteral("Hi {{first_name}}")));
    // The lead plans of the first agent, filtered to the statuses in conversation.
    EXPECT_FALSE(c->leadPlans.state.rows.peek().isEmpty());
    // The emptiness check before this matters for the loop below, which would pass without testing
    // anything on an empty list.
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("sdr_status")),
        QStringLiteral("connected,chitchat_active,replied"));
    for (const auto& lead : c->leadPlans.state.rows.peek())
        EXPECT_EQ(lead.agent, 1);

    // Picking another agent discards unsaved edits and cached previews.
    c->companyNameController.setText(QStringLiteral("Typed"));
    // The preview is planted by hand, without asking the server, so that the empty map after the
    // switch can only come from the switch itself.
    c->stagePreviews = QMap<QString, QString> { { brain_stage::kOpening, QStringLiteral("cached") } };
    const auto other = c->getAgentById(5);
    ASSERT_TRUE(other);
    c->onAgentChanged(*other);
    EXPECT_TRUE(c->companyNameController.text().isEmpty());
    EXPECT_TRUE(c->stagePreviews.peek().isEmpty());
    EXPECT_TRUE(c->knowledgeBase.peek().empty());
    EXPECT_EQ(c->openingModeIndex.peek(), 0);
    // The switch returns while the lead plans are still loading. Waiting here makes the last query
    // that of agent 5, and keeps its request out of the count that is compared after the re-pick.
    EXPECT_TRUE(spinUntil([c] { return !c->leadPlans.state.isLoading.peek(); }));
    EXPECT_EQ(lastQuery(kLeads).queryItemValue(QStringLiteral("agent")), QStringLiteral("5"));

    // Re-picking the same record prefills again without a reload.
    const int reads = calls(kLeads);
    c->companyNameController.setText(QStringLiteral("Typed again"));
    c->onAgentChanged(*other);
    EXPECT_TRUE(c->companyNameController.text().isEmpty());
    EXPECT_EQ(calls(kLeads), reads);
}

TEST_F(BrainTest, aSavePatchesOnlyTheBrainsKeysOnceAndKeepsTheEditedRecord)
{
    BrainController* c = brain();
    // Requests started by the prefill must be over before the counts are reset below, so that what
    // is counted afterwards belongs to the save.
    waitForAnswers();
    c->companyNameController.setText(QStringLiteral("  Harbor & Pine  "));
    // The spaces around the template are deliberate: the company name is sent trimmed, the
    // template exactly as typed, as the two expectations on the sent body show.
    c->openingTemplateController.setText(QStringLiteral("  Hi {{first_name}}  "));
    c->openingModeIndex = 0;
    c->addStopKeyword(QStringLiteral("  pricing "));
    c->updateKnowledgeSection(QStringLiteral("new"), QStringLiteral("Body"), QStringLiteral("Title"));
    server().resetCounts();
    // Both saves are started before either is awaited, so the second one meets the first still
    // running. It must send nothing, yet still finish, or the second await would hang.
    auto first = c->saveConfiguration();
    auto second = c->saveConfiguration();
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(calls(kAgent1), 1);
    const json::Object sent = lastBody(kAgent1, "PATCH");
    // The whole key list is compared, so a save that also sent other fields of the agent record
    // would fail here. A new field of the brain has to be added to this list.
    EXPECT_EQ(sortedKeys(sent),
        (QStringList { "company_name", "knowledge_base", "meeting_link", "opening_mode", "opening_template_text",
            "product_description", "stop_after_keywords", "value_proposition", "web_links" }));
    EXPECT_EQ(sent.at("company_name"), "Harbor & Pine");
    EXPECT_EQ(sent.at("opening_template_text"), "  Hi {{first_name}}  ");
    EXPECT_EQ(sent.at("opening_mode"), "ai");
    // The prefill turned the numeric label into text, and the save sends that text back, so the
    // label leaves as the string "2024".
    EXPECT_EQ(sent.at("web_links").as_array()[1].as_object().at("label"), "2024");
    // The new section is there, but not in the order list.
    EXPECT_TRUE(sent.at("knowledge_base").as_object().at("sections").as_object().contains("new"));
    // The order list goes back with its five names untouched: "new" is not appended, and no name
    // is dropped although only four sections were loaded.
    EXPECT_EQ(json::serialize(sent.at("knowledge_base").as_object().at("section_order")),
        QByteArray(R"(["overview","customers","pricing","missing","competitors"])"));
    // Two saves were called but one message is expected, so the call that was turned away stays
    // silent.
    EXPECT_EQ(toasts->messages(), (QStringList { "Agent configuration updated successfully." }));

    // The saved record is the selected one and the loaded list's entry: re-picking it keeps the edits.
    EXPECT_EQ(c->selectedAgent.peek()->companyName, QStringLiteral("Harbor & Pine"));
    EXPECT_EQ(c->companyNameController.text(), QStringLiteral("Harbor & Pine"));
    c->onAgentChanged(*c->getAgentById(1));
    EXPECT_EQ(c->companyNameController.text(), QStringLiteral("Harbor & Pine"));
    EXPECT_EQ(c->openingModeIndex.peek(), 0);
    EXPECT_TRUE(c->stopKeywords.peek().contains(QStringLiteral("pricing")));

    // A refusal keeps the fields and says so; nothing is half saved.
    waitForAnswers();
    // The failure is spent on the next request to this path, which is why the answers are awaited
    // first: the refusal must hit the save and nothing earlier.
    server().failNext(kAgent1, 400);
    c->companyNameController.setText(QStringLiteral("Refused"));
    await(c->saveConfiguration());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to save. Please try again."));
    EXPECT_EQ(c->companyNameController.text(), QStringLiteral("Refused"));
    // The flag has to fall after a refusal too, because the ICP writes give up without sending for
    // as long as it is set.
    EXPECT_FALSE(c->isSaving.peek());
}

TEST_F(BrainTest, localEditsOfKeywordsAndSections)
{
    BrainController* c = brain();
    // A keyword is trimmed first and then compared with regard to case: "  Demo " becomes "Demo",
    // the second "Demo" is a duplicate, "demo" counts as new, and the blank one is ignored. Four
    // calls add two entries.
    c->addStopKeyword(QStringLiteral("  Demo "));
    c->addStopKeyword(QStringLiteral("Demo"));
    c->addStopKeyword(QStringLiteral("demo"));
    c->addStopKeyword(QStringLiteral("   "));
    EXPECT_EQ(c->stopKeywords.peek(), (QList<QString> { "not interested", "unsubscribe", "Demo", "demo" }));
    c->removeStopKeyword(QStringLiteral("Demo"));
    // Removing a keyword that is not listed changes nothing. The removal above is just as exact
    // about case, so "demo" survives that of "Demo".
    c->removeStopKeyword(QStringLiteral("absent"));
    EXPECT_EQ(c->stopKeywords.peek(), (QList<QString> { "not interested", "unsubscribe", "demo" }));

    c->updateKnowledgeSection(QStringLiteral("overview"), QStringLiteral("New body"), QStringLiteral("New title"));
    const json::Object& kb = c->knowledgeBase.peek();
    EXPECT_EQ(kb.at("sections").as_object().at("overview").as_object().at("body_md"), "New body");
    // Editing a section that exists replaces its body and leaves the order list at its five names.
    EXPECT_EQ(kb.at("section_order").as_array().size(), 5u);
    int opened = 0;
    c->goToOnboardingTab(); // nothing installed: nothing happens
    c->onGoToOnboarding = [&] { ++opened; };
    c->goToOnboardingTab();
    EXPECT_EQ(opened, 1);
}

TEST_F(BrainTest, iCpsLoadFromABareListOrResultsAndAreWrittenOnTheServer)
{
    BrainController* c = brain();
    EXPECT_EQ(c->userIcps.peek().size(), 8);
    EXPECT_TRUE(c->userIcps.peek().front().isDefault);

    // Create: the answer is read, the list reloaded.
    json::Object body;
    body["name"] = "Marinas";
    body["description"] = "Yacht harbours";
    body["is_default"] = false;
    body["data"] = json::Object { { "firmographic", json::Object { { "industries", json::Array { "Leisure" } } } } };
    const auto created = await(c->createUserIcp(body));
    ASSERT_TRUE(created);
    // A stored ICP gets its id from the server and it is above 0, whereas the generated drafts in
    // a later test carry id 0.
    EXPECT_GT(created->id, 0);
    // The industries come back through the nesting they were sent in, data, then firmographic,
    // then industries, so this checks both the writing and the reading of that shape.
    EXPECT_EQ(created->firmographic.industries, (QStringList { "Leisure" }));
    EXPECT_EQ(c->userIcps.peek().size(), 9);

    // Update and default.
    EXPECT_TRUE(await(c->updateUserIcp(created->id, json::Object { { "name", "Marinas & harbours" } })));
    EXPECT_TRUE(icpNames(c->userIcps.peek()).contains(QStringLiteral("Marinas & harbours")));
    const int toastsBefore = int(toasts->messages().size());
    EXPECT_TRUE(await(c->setDefaultUserIcp(created->id, true)));
    EXPECT_EQ(toasts->messages().size(), toastsBefore); // no toast for a default change
    int defaults = 0;
    for (const auto& icp : c->userIcps.peek())
        defaults += icp.isDefault ? 1 : 0;
    // The list began with a default in front, so making the new ICP the default must also clear
    // the old one. A list that only gained a flag would count 2.
    EXPECT_EQ(defaults, 1);

    // A write while another runs is refused and sends nothing.
    waitForAnswers();
    // One count serves two checks: the three refused writes must not raise it, and neither must
    // the delete, which would do so if it reloaded the list.
    const int posts = calls(kIcps);
    // The flag is set by hand to stand for a write in progress. It is put back before the refusals
    // below, so that the update of 999 is turned down by the server and not by the flag.
    c->isSaving = true;
    EXPECT_FALSE(await(c->createUserIcp(body)));
    EXPECT_FALSE(await(c->updateUserIcp(created->id, body)));
    EXPECT_FALSE(await(c->setDefaultUserIcp(created->id, false)));
    EXPECT_EQ(calls(kIcps), posts);
    // Deletes are not guarded: removed locally without a reload.
    EXPECT_TRUE(await(c->deleteUserIcp(created->id)));
    EXPECT_EQ(calls(kIcps), posts);
    EXPECT_EQ(c->userIcps.peek().size(), 8);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP deleted."));
    c->isSaving = false;

    // Refusals give the one failure text.
    EXPECT_FALSE(await(c->deleteUserIcp(999)));
    EXPECT_FALSE(await(c->updateUserIcp(999, body)));
    EXPECT_EQ(toasts->failures(),
        (QStringList { "Something went wrong. Please try again.", "Something went wrong. Please try again." }));
    // The first user's controller leaves the locator so that brain() gives one that loads for user
    // 5. The pointer c is not used after this line.
    core::ServiceLocator::instance().remove<BrainController>();

    signInAs(5);
    BrainController* other = brain();
    ASSERT_EQ(other->userIcps.peek().size(), 1);
    EXPECT_EQ(other->userIcps.peek().front().name, QStringLiteral("Solar installers"));
}

TEST_F(BrainTest, draftsAndQuestionnaireComeInBothShapes)
{
    BrainController* c = brain();
    // Both calls send the same description, so the two answers, though shaped differently, must
    // read as the same draft.
    const auto wrapped = await(c->generateIcpFromAi(QStringLiteral("We sell oak furniture")));
    const auto bare = await(c->generateIcpFromAi(QStringLiteral("We sell oak furniture")));
    ASSERT_TRUE(wrapped);
    ASSERT_TRUE(bare);
    // A draft is not stored yet and has id 0. It takes a createUserIcp call to get a real one.
    EXPECT_EQ(wrapped->id, 0);
    EXPECT_EQ(wrapped->name, bare->name);
    EXPECT_EQ(wrapped->firmographic.industries, bare->firmographic.industries);
    EXPECT_FALSE(await(c->generateIcpFromAi(QString()))); // refused: no description
    EXPECT_EQ(toasts->failures(), (QStringList { "Something went wrong. Please try again." }));

    const auto questions = await(c->fetchIcpQuestionnaire(QStringLiteral("Hospitality")));
    const auto listed = await(c->fetchIcpQuestionnaire(QStringLiteral("Retail")));
    ASSERT_EQ(questions.size(), 3);
    EXPECT_EQ(listed.size(), 3);
    EXPECT_TRUE(questions[1].isMultiselect());
    EXPECT_EQ(questions[1].options, (QStringList { "DACH", "Benelux", "Nordics" }));
    // An empty industry gives an empty list, so a caller needs no separate failure case.
    EXPECT_TRUE(await(c->fetchIcpQuestionnaire(QString())).isEmpty());

    json::Array answers { json::Object { { "id", "q1" }, { "question", "Who?" }, { "answer", "COO" } } };
    const auto fromAnswers = await(c->generateIcpFromQuestionnaire(QStringLiteral("Hospitality"), answers));
    ASSERT_TRUE(fromAnswers);
    EXPECT_EQ(fromAnswers->name, QStringLiteral("Hospitality buyers"));
}

// The platform's own file dialog, answered with keys: Escape keeps nothing,
// a typed path arrives as the picked document with its bytes.
TEST_F(BrainTest, theRealFileDialogHandsBackThePickedDocument)
{
    // The upload test answers the pick from nextPick. Here the platform hook is pointed at the
    // real binding, so an actual dialog opens and has to be answered.
    BrainController::platform().pickDocument = brain_binding::pickDocument;
    BrainController* c = brain();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    {
        // The inner scope closes the file, so its bytes are written out before the dialog picks
        // it.
        QFile notes(path);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("What we sell");
    }
    // The timer is set before the pick because the await below does not return until the dialog is
    // answered. A delay of 0 fires as soon as the event loop runs, which is while the dialog is
    // being waited for.
    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::cancelFileDialog()); });
    await(c->pickDocument());
    EXPECT_FALSE(c->pickedDocument.peek());

    testing_support::flushEvents(); // the cancelled dialog goes
    QTimer::singleShot(0, [path] { EXPECT_TRUE(testing_support::answerFileDialog(path)); });
    await(c->pickDocument());
    ASSERT_TRUE(c->pickedDocument.peek());
    // The name is the bare file name without its directory. It is also what an upload shows when
    // no other name was typed.
    EXPECT_EQ(c->pickedDocument.peek()->name, QStringLiteral("notes.txt"));
    EXPECT_EQ(c->pickedDocument.peek()->bytes, QByteArray("What we sell"));
}

TEST_F(BrainTest, documentsUploadAndTheServerRefusals)
{
    BrainController* c = brain();
    // The last member tells whether the bytes were read. With false, as in the case further down,
    // the upload is refused before anything is sent.
    nextPick = PickedDocument { QStringLiteral("Catalogue.PDF"), QByteArray("%PDF-1.4 catalogue"), true };
    await(c->pickDocument());
    ASSERT_TRUE(c->pickedDocument.peek());
    await(c->addDocument());
    ASSERT_EQ(c->documents.peek().size(), 1);
    EXPECT_EQ(c->documents.peek()[0].value(QStringLiteral("name")), QStringLiteral("Catalogue.PDF"));
    // The pick is cleared after a successful upload, so a second press cannot send the same file
    // again.
    EXPECT_FALSE(c->pickedDocument.peek());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("File uploaded successfully."));
    const auto seen = server().lastRequest(kUpload);
    // The ending in capitals still gives application/pdf. The file called "notes" further down has
    // no ending and goes as text/plain.
    EXPECT_EQ(partOf(seen, "file").contentType, "application/pdf");
    EXPECT_EQ(partOf(seen, "file").fileName, "Catalogue.PDF");
    // No name was typed, so the file name stands in for the display name.
    EXPECT_EQ(partOf(seen, "display_name").content, "Catalogue.PDF");
    EXPECT_EQ(partOf(seen, "agent_id").content, "1");
    // The token travels as a part of the form, not only beside it. A repeat after a 401 must
    // therefore build the form anew, or it would carry the expired token again.
    EXPECT_EQ(partOf(seen, "token").content, accessToken.toStdString());

    // A cancelled pick keeps nothing; a file without data is refused before sending.
    nextPick = std::nullopt;
    await(c->pickDocument());
    EXPECT_FALSE(c->pickedDocument.peek());
    c->pickedDocument = PickedDocument { QStringLiteral("notes.txt"), {}, false };
    const int uploads = calls(kUpload);
    await(c->addDocument());
    EXPECT_EQ(calls(kUpload), uploads);
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("File data unavailable. Please re-select the file."));

    // Over 10 MB: the server refuses, the file and the typed name stay.
    c->pickedDocument = PickedDocument { QStringLiteral("big.txt"), QByteArray(10 * 1024 * 1024 + 1, 'a'), true };
    // This typed name outlives the refused upload and is then used by the next one, which is how
    // "Big one" ends up as the display name of "notes".
    c->documentNameController.setText(QStringLiteral("Big one"));
    await(c->addDocument());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Upload failed. Please try again."));
    EXPECT_TRUE(c->pickedDocument.peek());
    EXPECT_EQ(c->documentNameController.text(), QStringLiteral("Big one"));
    EXPECT_EQ(c->documents.peek().size(), 1);

    // A 401 is refreshed and the whole form sent again, with the renewed token.
    waitForAnswers();
    c->pickedDocument = PickedDocument { QStringLiteral("notes"), QByteArray("plain notes"), true };
    server().failNext(kUpload, 401);
    server().resetCounts();
    await(c->addDocument());
    // One call met the 401 and the second is the repeat. The caller awaits a single addDocument
    // and sees only the success.
    EXPECT_EQ(calls(kUpload), 2);
    EXPECT_EQ(c->documents.peek().size(), 2);
    const auto retried = server().lastRequest(kUpload);
    EXPECT_EQ(partOf(retried, "file").content, "plain notes");
    EXPECT_EQ(partOf(retried, "file").contentType, "text/plain");
    EXPECT_EQ(partOf(retried, "display_name").content, "Big one"); // the name typed before stays
    EXPECT_NE(partOf(retried, "token").content, accessToken.toStdString()); // the renewed one
    c->removeDocument(0);
    EXPECT_EQ(c->documents.peek().size(), 1);
}

TEST_F(BrainTest, aForeignAgentsUploadIsRefused)
{
    BrainController* c = brain();
    // An agent of another user, as a stale list would hold it.
    LinkedinAccountModel foreign = *c->selectedAgent.peek();
    // All other fields stay those of agent 1, so the two refusals below depend on the id alone.
    foreign.id = 2;
    c->onAgentChanged(foreign);
    c->pickedDocument = PickedDocument { QStringLiteral("a.txt"), QByteArray("x"), true };
    await(c->addDocument());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Upload failed. Please try again."));
    c->webLinkUrlController.setText(QStringLiteral("https://meridiansolar.example"));
    await(c->addWebLink());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Crawl failed. Please try again."));
}

TEST_F(BrainTest, webLinksAreCrawledOnlyForWebAddresses)
{
    BrainController* c = brain();
    c->webLinkUrlController.setText(QStringLiteral("  https://harborpine.example/about  "));
    await(c->addWebLink());
    ASSERT_EQ(c->webLinks.peek().size(), 3);
    EXPECT_EQ(c->webLinks.peek()[2].value(QStringLiteral("url")), QStringLiteral("https://harborpine.example/about"));
    // Without a typed label the entry in the list keeps an empty one, while the form sends the
    // address as the label. The two are meant to differ.
    EXPECT_TRUE(c->webLinks.peek()[2].value(QStringLiteral("label")).isEmpty());
    EXPECT_EQ(partOf(server().lastRequest(kCrawl), "label").content, "https://harborpine.example/about");
    EXPECT_EQ(partOf(server().lastRequest(kCrawl), "url").content, "https://harborpine.example/about");
    EXPECT_TRUE(c->webLinkUrlController.text().isEmpty());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("URL crawled successfully."));

    const int crawls = calls(kCrawl);
    // A blank address and three with other schemes are tried. None may reach the server, so the
    // check has to happen before the request, and the list stays at three links.
    for (const char* address : { "   ", "file:///etc/passwd", "javascript:alert(1)", "ftp://harborpine.example" }) {
        c->webLinkUrlController.setText(QString::fromLatin1(address));
        await(c->addWebLink());
    }
    EXPECT_EQ(calls(kCrawl), crawls);
    EXPECT_EQ(c->webLinks.peek().size(), 3);

    c->webLinkUrlController.setText(QStringLiteral("https://unreachable.example"));
    c->webLinkLabelController.setText(QStringLiteral("Down"));
    await(c->addWebLink());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Crawl failed. Please try again."));
    // A failed crawl keeps what was typed, so the user can try again, whereas a successful one
    // empties the address field.
    EXPECT_EQ(c->webLinkLabelController.text(), QStringLiteral("Down"));
    c->removeWebLink(0);
    EXPECT_EQ(c->webLinks.peek().size(), 2);
}

TEST_F(BrainTest, suggestedKeywordsAreAddedTrimmedWithoutThoseListed)
{
    BrainController* c = brain();
    await(c->fetchAiStopKeywords());
    // "pricing" comes twice in the answer and is added twice; "not interested" was listed.
    EXPECT_EQ(c->stopKeywords.peek(),
        (QList<QString> { "not interested", "unsubscribe", "pricing", "book a demo", "send more info", "pricing", "42",
            "our CEO wants to see this" }));
    // This call carries the agent and the token in a JSON body, where the document upload puts
    // them in form parts.
    const json::Object sent = lastBody("/api/sdr/agents/generate-text");
    EXPECT_EQ(sent.at("agent_id"), 1);
    EXPECT_TRUE(json::toQString(sent.at("prompt").as_string())
                    .contains(QStringLiteral("targeting Procurement Manager, Head of Operations.")));
    EXPECT_EQ(json::toQString(sent.at("token").as_string()), accessToken);
    EXPECT_FALSE(c->isGeneratingKeywords.peek());
}

TEST_F(BrainTest, previewsAreFetchedOncePerStageUntilTheNextPrefill)
{
    BrainController* c = brain();
    await(c->fetchStagePrompts());
    EXPECT_TRUE(c->pitchPromptController.text().startsWith(QStringLiteral("Connect their situation")));
    await(c->fetchStagePrompts()); // loaded once
    EXPECT_EQ(calls("/api/sdr/stage-prompts"), 1);

    await(c->fetchStagePreview(brain_stage::kOpening));
    await(c->fetchStagePreview(brain_stage::kPitch));
    await(c->fetchStagePreview(brain_stage::kFollowUp));
    await(c->fetchStagePreview(brain_stage::kOpening));
    // Four previews were asked for but opening came twice, and the second time its text was taken
    // from stagePreviews, so three requests are expected.
    EXPECT_EQ(calls(kPreview), 3);
    EXPECT_TRUE(c->stagePreviews.peek().value(brain_stage::kOpening).startsWith(QStringLiteral("Hi Anna")));
    EXPECT_TRUE(c->stagePreviews.peek().value(brain_stage::kPitch).startsWith(QStringLiteral("We deliver")));
    EXPECT_EQ(c->stagePreviews.peek().value(brain_stage::kFollowUp),
        QStringLiteral("Just checking in: happy to send the catalogue if useful."));
    const json::Object sent = lastBody(kPreview);
    // The stage prompts were fetched above, yet the preview request sends an empty object for
    // them.
    EXPECT_TRUE(sent.at("stage_prompts").as_object().empty());

    // A failed preview is asked again next time.
    c->onAgentChanged(*c->getAgentById(3));
    EXPECT_TRUE(c->stagePreviews.peek().isEmpty());
    waitForAnswers();
    server().failNext(kPreview, 500);
    await(c->fetchStagePreview(brain_stage::kPitch));
    // A failure must leave no entry for the stage. An empty text stored under its key would count
    // as cached and block the second attempt below.
    EXPECT_FALSE(c->stagePreviews.peek().contains(brain_stage::kPitch));
    await(c->fetchStagePreview(brain_stage::kPitch));
    EXPECT_TRUE(c->stagePreviews.peek().contains(brain_stage::kPitch));
    // The loading mark of a stage has to go after the failure as well as after the success.
    EXPECT_TRUE(c->stagePreviewLoading.peek().isEmpty());
}

TEST_F(BrainTest, aPreviewForAnAgentNoLongerSelectedIsDropped)
{
    BrainController* c = brain();
    waitForAnswers();
    server().delayNext(kPreview, 300);
    // The request is started but not awaited, and the delay of 300 keeps it open while the agent
    // is switched on the next line.
    auto pending = c->fetchStagePreview(brain_stage::kOpening);
    c->onAgentChanged(*c->getAgentById(3));
    // Awaiting the old request lets its late answer arrive before the check. Without this the map
    // would be empty simply because nothing had come yet.
    await(std::move(pending));
    EXPECT_TRUE(c->stagePreviews.peek().isEmpty());
}

TEST_F(BrainTest, aRegeneratedPlanIsFoundOnTheFirstOrTheSecondReload)
{
    BrainController* c = brain();
    const auto& leads = c->leadPlans.state.rows.peek();
    // These are copies, not references into the rows, because each regeneration reloads the list
    // and the old plan is still needed for comparison afterwards.
    std::optional<LinkedinLeadModel> even, odd;
    for (const auto& l : leads) {
        if (l.id % 2 == 0 && !even)
            even = l;
        if (l.id % 2 == 1 && !odd)
            odd = l;
    }
    ASSERT_TRUE(even);
    ASSERT_TRUE(odd);
    // The parity of the lead's id decides when the new plan shows up: an even id has it on the
    // first reload, an odd one on the second.
    for (const auto& [lead, reloads] : { std::pair { *even, 1 }, std::pair { *odd, 2 } }) {
        waits.clear();
        waitForAnswers();
        server().resetCounts();
        c->selectedLeadPlan = lead;
        await(c->regenerateLeadPlan());
        EXPECT_EQ(calls(kLeads), reloads) << lead.id;
        // Each reload is preceded by one wait of 10000, so an even lead records one such entry and
        // an odd lead two. The list is cleared per lead, or the second round would also count the
        // first one's wait.
        EXPECT_EQ(waits, QList<qint64>(reloads, 10000)) << lead.id;
        ASSERT_TRUE(c->selectedLeadPlan.peek());
        EXPECT_NE(c->selectedLeadPlan.peek()->leadPlan, lead.leadPlan) << lead.id;
        EXPECT_TRUE(c->selectedLeadPlan.peek()->leadPlan.value(1).startsWith(QStringLiteral("Ask which supplier")));
        EXPECT_FALSE(c->isRegeneratingPlan.peek());
    }
    // A refusal says so.
    waitForAnswers();
    server().failNext("/api/sdr/leads/" + std::to_string(even->id) + "/regenerate-plan", 500);
    c->selectedLeadPlan = *even;
    await(c->regenerateLeadPlan());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Regeneration failed. Please try again."));
}

TEST_F(BrainTest, aFirstPageSupersedesALoadMore)
{
    BrainController* c = brain();
    waitForAnswers();
    server().delayNext(kLeads, 400);
    // This load takes the delayed request and is still open when the first page below is asked for
    // and answered.
    auto more = c->fetchLeadPlanLeads(true);
    await(c->fetchLeadPlanLeads());
    const auto firstPage = c->leadPlans.state.rows.peek();
    await(std::move(more));
    // The late load-more must neither append its rows nor change the flag, so the size stays that
    // of the first page.
    EXPECT_EQ(c->leadPlans.state.rows.peek().size(), firstPage.size());
    EXPECT_FALSE(c->leadPlans.state.hasMore.peek());
}

TEST_F(BrainTest, thePhoneListsPullAndLoadMoreTellTheirRefreshState)
{
    BrainController* c = brain();
    waitForAnswers();
    RefreshController& r = c->leadPlanRefreshController;
    // The agent's plans fit one page: a load-more finds no more.
    await(c->onLeadPlanLoadMore());
    EXPECT_FALSE(c->leadPlans.state.hasMore.peek());
    EXPECT_EQ(r.footerStatus(), LoadStatus::noMore);
    // A pull reloads the first page and forgets "no more".
    const int pages = calls(kLeads);
    // The test plays the list's part: it asks for the refresh and then calls the handler, which
    // has to bring the header back to idle itself.
    r.requestRefresh();
    await(c->onLeadPlanRefresh());
    EXPECT_EQ(calls(kLeads), pages + 1);
    EXPECT_EQ(r.headerStatus(), RefreshStatus::idle);
    EXPECT_NE(r.footerStatus(), LoadStatus::noMore);
}

// Of two loads of the ICPs, only the newer one's answer is kept, also when
// the older one answers last; the cards bound to what an answer sets (the
// list, its failure, unreadable count and load flag) are built once for it.
TEST_F(BrainTest, ofTwoIcpLoadsTheNewerAnswerStaysAndEachIsShownOnce)
{
    BrainController* c = brain();
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingIcps.peek(); }));
    const qsizetype all = c->userIcps.peek().size();
    // The late answer will be an empty list, so the test can tell the two answers apart only if
    // the real list is not empty.
    ASSERT_GT(all, 0);
    QObject owner;
    int runs = 0;
    // Reading with value() is what ties the watch to these four fields. The expectations use
    // peek(), which reads without being tied to changes.
    core::watch(core::lifetimeOf(&owner), [&] {
        (void)c->userIcps.value();
        (void)c->isLoadingIcps.value();
        (void)c->icpsError.value();
        (void)c->icpsUnreadable.value();
        ++runs;
    });
    // Setting up the watch may already have run it, so counting starts afresh here.
    runs = 0;
    // The older load answers late, with no ICPs.
    server().delayNext(kIcps, 500);
    server().rewriteNext(kIcps, [](const std::string&) { return std::string("[]"); });
    const int before = server().callCount(kIcps);
    // The load is started without being awaited, since the two loads have to overlap.
    QCoro::connect(c->fetchUserIcps(), c, [] {});
    // The second load may start only once the server has seen the first. Otherwise the delay and
    // the empty answer, both meant for the next request, could land on the newer load.
    ASSERT_TRUE(spinUntil([&] { return server().callCount(kIcps) > before; }));
    QCoro::connect(c->fetchUserIcps(), c, [] {});
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(spinUntil([&] { return !c->isLoadingIcps.peek(); }));
    EXPECT_EQ(c->userIcps.peek().size(), all);
    // Were the fields of one answer set one after another, or did the late answer still touch
    // them, the watch would run more than twice.
    EXPECT_EQ(runs, 2); // the load shown as running, then the newer answer
}
