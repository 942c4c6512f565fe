// TemplateController against the stand-in: loads, search, filters, the bulk
// delete and the two saves.

#include "templates_fixture.h"

#include "utils/toast.h"

using testing_support::await;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

// Drives TemplateController by its own calls and reads the outcome from its state, the toasts and
// the requests the server has counted and kept. A delay or failure is set on the server before the
// call that should meet it. Two tests build the controller themselves to catch its first load
// under way; the others take loadedController(), which has already spent one list request, so
// their own list requests count from 2. What ends later than the call is awaited or polled with
// spinUntil.
TEST_F(TemplatesTest, aFirstPageOvertakenBySearchIsDroppedAndTheNewSearchServedWhenItEnds)
{
    // Set before the controller exists, because putting it into the locator starts the first load
    // at once, as the isLoading check shows.
    server().delayNext("/templates/", 600);
    auto* c = core::ServiceLocator::instance().put(std::make_unique<TemplateController>());
    ASSERT_TRUE(c->templates.state.isLoading.peek());
    // The first request must be out before the search text changes, or it could carry the new text
    // and would not be stale.
    ASSERT_TRUE(spinUntil([&] { return calls("/templates/") == 1; }));
    c->templates.state.searchText = QStringLiteral("Holiday");
    // The debounced search fires while the first page still loads.
    await(c->fetchTemplates());
    // With a load under way the call sends nothing itself. The search goes out as request 2 when
    // the first page ends.
    EXPECT_EQ(calls("/templates/"), 1);
    ASSERT_TRUE(spinUntil([&] { return calls("/templates/") == 2; }));
    EXPECT_EQ(lastQuery("/templates/").queryItemValue("search"), QStringLiteral("Holiday"));
    // isLoading alone could be caught between the two loads, while the list is still empty, so
    // rows are awaited too.
    ASSERT_TRUE(
        spinUntil([&] { return !c->templates.state.isLoading.peek() && !c->templates.state.rows.peek().isEmpty(); }));
    ASSERT_TRUE(waitForAnswers());
    for (const Template& t : c->templates.state.rows.peek())
        EXPECT_TRUE(t.templateName.startsWith(QStringLiteral("Holiday Hours"))) << t.templateName.toStdString();
    // Holds because the matches fit on one page; with more of them total would exceed the loaded
    // rows.
    EXPECT_EQ(c->templates.state.total.peek(), c->templates.state.rows.peek().size());
}

TEST_F(TemplatesTest, aStaleFirstPageLeavesTheListEmptyUntilTheNewSearchLoads)
{
    server().delayNext("/templates/", 400);
    auto* c = core::ServiceLocator::instance().put(std::make_unique<TemplateController>());
    // Nobody calls fetchTemplates after this change, so the first page is dropped as stale and no
    // second request follows it.
    c->templates.state.searchText = QStringLiteral("Quote");
    ASSERT_TRUE(spinUntil([&] { return !c->templates.state.isLoading.peek(); }));
    EXPECT_TRUE(c->templates.state.rows.peek().isEmpty());
    EXPECT_EQ(calls("/templates/"), 1);
}

TEST_F(TemplatesTest, typingSendsOneDebouncedSearchAndClearingSendsNone)
{
    TemplateController* c = loadedController();
    // The three changes come faster than the debounce runs out, so they cost one request, with the
    // last text: the count goes from 1 to 2.
    c->onSearchChanged(QStringLiteral("W"));
    c->onSearchChanged(QStringLiteral("We"));
    c->onSearchChanged(QStringLiteral("Wel"));
    ASSERT_TRUE(spinUntil([&] { return calls("/templates/") == 2 && !c->templates.state.isLoading.peek(); }));
    EXPECT_EQ(lastQuery("/templates/").queryItemValue("search"), QStringLiteral("Wel"));
    // Clearing does reload the list, as request 3, but leaves the search key out of the query
    // instead of sending it empty.
    c->clearSearch();
    ASSERT_TRUE(spinUntil([&] { return calls("/templates/") == 3 && !c->templates.state.isLoading.peek(); }));
    EXPECT_FALSE(lastQuery("/templates/").hasQueryItem("search"));
    EXPECT_EQ(c->templates.state.rows.peek().size(), 20);
}

TEST_F(TemplatesTest, nextPagesAppendAndAFailedOneKeepsItsPageNumber)
{
    TemplateController* c = loadedController();
    // Fails one request only; the same call repeated below gets through.
    server().failNext("/templates/", 500);
    await(c->fetchTemplates(true));
    // The page number moves on success alone. Had the failure left it at 2, the retry would ask
    // for page 3 and the list would miss 20 rows.
    EXPECT_EQ(c->templates.state.page.peek(), 1);
    EXPECT_EQ(c->templates.state.error.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_EQ(c->templates.state.rows.peek().size(), 20);
    await(c->fetchTemplates(true));
    EXPECT_EQ(lastQuery("/templates/").queryItemValue("page"), QStringLiteral("2"));
    await(c->fetchTemplates(true));
    EXPECT_EQ(c->templates.state.rows.peek().size(), 60);
    // A full last page still promises more; the page after it does not
    // exist, which ends the list without an error.
    EXPECT_TRUE(c->templates.state.hasMore.peek());
    // Asks for page 4, past the 60 rows of three pages. The answer clears hasMore and leaves error
    // empty, unlike the failure with status 500 above.
    await(c->fetchTemplates(true));
    EXPECT_TRUE(c->templates.state.error.peek().isEmpty());
    EXPECT_FALSE(c->templates.state.hasMore.peek());
    EXPECT_EQ(c->templates.state.rows.peek().size(), 60);
}

TEST_F(TemplatesTest, filtersIgnoreLetterCaseAndSelectAllTakesHiddenRows)
{
    TemplateController* c = loadedController();
    c->filterType = QStringLiteral("email");
    QList<Template> shown = c->filteredTemplates();
    ASSERT_FALSE(shown.isEmpty());
    for (const Template& t : shown)
        EXPECT_EQ(t.templateType, QStringLiteral("EMAIL"));
    // An empty filter matches any type, so the name alone narrows the next result.
    c->filterType = QString();
    // The name is trimmed and compared without case, but its chip below keeps the letters as
    // typed: rEmI.
    c->filterNameController.setText(QStringLiteral("  rEmI "));
    shown = c->filteredTemplates();
    ASSERT_FALSE(shown.isEmpty());
    for (const Template& t : shown)
        EXPECT_TRUE(t.templateName.contains(QStringLiteral("Remi"), Qt::CaseInsensitive));
    c->filterStatus = QStringLiteral("Active");
    c->filterDefaultOnly = true;
    // Builds the chips from the filter fields. The type filter is empty by now and gets none,
    // which leaves three.
    c->calculateAppliedFilters();
    QStringList keys;
    for (const AppliedFilter& f : c->appliedFilters.peek())
        keys << f.key + QLatin1Char('=') + f.label;
    EXPECT_EQ(keys, (QStringList { "template_name=rEmI", "status=Active", "default_only=Yes" }));
    // Removing a chip also empties the field behind it; otherwise the next calculation would bring
    // the chip back.
    c->removeAppliedFilter(QStringLiteral("status"));
    EXPECT_EQ(c->appliedFilters.peek().size(), 2);
    EXPECT_TRUE(c->filterStatus.peek().isEmpty());
    // Selection works on the loaded rows, not on filteredTemplates(), so it takes 20 although the
    // name and default filters are still set.
    c->selectAllTemplates();
    EXPECT_EQ(c->templates.state.selectedIds.peek().size(), 20);
    c->clearTemplateFilter();
    EXPECT_EQ(c->filteredTemplates().size(), 20);
    EXPECT_TRUE(c->appliedFilters.peek().isEmpty());
}

TEST_F(TemplatesTest, aPartlyFailedBulkDeleteCountsAndTellsWhatFailed)
{
    TemplateController* c = loadedController();
    const qint64 total = c->templates.state.total.peek();
    QList<qint64> ids;
    for (const Template& t : c->templates.state.rows.peek())
        if (t.id != 7 && ids.size() < 2)
            ids << t.id;
    // Put in the middle, so the list reads first, 7, second: the row after the refused one must
    // still be deleted.
    ids.insert(1, 7); // refused by the server
    c->templates.state.setSelection(ids);
    const BulkOutcome outcome = await(c->deleteRows(c->templates.state.selectedIds.peek()));
    EXPECT_EQ(outcome.done.size(), 2);
    EXPECT_EQ(outcome.failed, QList<qint64> { 7 });
    EXPECT_EQ(bulk::outcomeText(outcome, TemplateController::deleteTexts()), QStringLiteral("2 deleted, 1 failed"));
    // Total falls by the rows really deleted, 2 of the 3 asked for.
    EXPECT_EQ(c->templates.state.total.peek(), total - 2);
    // Deleted ids leave the selection while the refused one stays in it, which also keeps
    // selection mode on.
    EXPECT_EQ(c->templates.state.selectedIds.peek(), QList<qint64> { 7 });
    EXPECT_TRUE(c->templates.state.selectionMode.peek());
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("2 deleted, 1 failed"));
    // Index 1 is the refused row, so just the two around it must be gone from the list.
    for (const qint64 id : { ids[0], ids[2] })
        EXPECT_FALSE(std::any_of(c->templates.state.rows.peek().cbegin(), c->templates.state.rows.peek().cend(),
            [id](const Template& t) { return t.id == id; }));
}

TEST_F(TemplatesTest, theEmailSaveSendsItsKeysInOrderWithTheVariablesAsWritten)
{
    TemplateController* c = loadedController();
    c->templateName = QStringLiteral("  Spring offer ");
    c->templateType = QStringLiteral("EMAIL");
    c->isDefault = true;
    c->subjectText = QStringLiteral(" Hi {{ name }} ");
    c->bodyText = QStringLiteral("On {{date}} for {{name}}");
    // The body is sent from bodyHtml, not from bodyText, which is why the two differ here.
    c->bodyHtml = QStringLiteral("On <strong>{{date}}</strong> for {{name}}");
    await(c->saveEmailTemplate());
    const json::Object body = lastBody("/templates/", "POST");
    EXPECT_EQ(keysOf(body), "template_name,template_type,is_default,template_subject,template_body,template_variables");
    EXPECT_EQ(body.at("template_name"), "Spring offer");
    EXPECT_EQ(body.at("template_subject"), "Hi {{ name }}");
    EXPECT_EQ(body.at("template_body"), "On <strong>{{date}}</strong> for {{name}}");
    // Names are collected from the subject first, then the body, and are not trimmed: the
    // subject's name with its spaces and the body's name without them make two keys.
    EXPECT_EQ(keysOf(body.at("template_variables").as_object()), " name ,date,name");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Template created successfully")));
    // A successful save empties the form, and the new template stands first in the list.
    EXPECT_TRUE(c->bodyHtml.peek().isEmpty());
    EXPECT_EQ(c->templates.state.rows.peek().first().templateName, QStringLiteral("Spring offer"));
}

TEST_F(TemplatesTest, theWhatsappSaveSendsOnlyTheFilledPartsAndLabelledButtons)
{
    TemplateController* c = loadedController();
    Template t;
    t.id = 4;
    t.templateName = QStringLiteral("Stock Alert");
    t.templateType = QStringLiteral("WHATSAPP");
    t.templateBody = QStringLiteral("Hi {{name}}");
    t.templateFooter = QStringLiteral("Reply {{phone}}");
    // Three buttons go in and two come out: the blank label is dropped and Later loses its spaces.
    t.templateButtons = json::Object { { "type", "BUTTONS" },
        { "buttons",
            json::Array { json::Object { { "text", "Yes" } }, json::Object { { "text", "  " } },
                json::Object { { "text", " Later " } } } } };
    // Fills the form from the template, footer and buttons included, and its id 4 turns the save
    // into a PUT. Only the body is set again by hand.
    c->editTemplate(t);
    c->whatsappBodyText = QStringLiteral("Hi {{name}}");
    c->whatsappBodyHtml = QStringLiteral("Hi <u>{{name}}</u>");
    await(c->saveWhatsAppTemplate());
    const json::Object body = lastBody("/templates/4/", "PUT");
    EXPECT_EQ(keysOf(body),
        "template_name,template_type,is_default,template_body,template_variables,template_footer,"
        "template_buttons");
    EXPECT_EQ(json::serialize(body.at("template_buttons")),
        R"({"type":"BUTTONS","buttons":[{"type":"QUICK_REPLY","text":"Yes"},{"type":"QUICK_REPLY","text":"Later"}]})");
    // The body gives name and the footer gives phone; both parts are searched for variables.
    EXPECT_EQ(keysOf(body.at("template_variables").as_object()), "name,phone");
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Template updated successfully")));
}

TEST_F(TemplatesTest, savesRefuseAMissingNameOrBodyAndAFailedUpdateKeepsTheForm)
{
    TemplateController* c = loadedController();
    c->templateType = QStringLiteral("EMAIL");
    // Spaces count as no name. The name is checked before the body, so this save adds a single
    // message.
    c->templateName = QStringLiteral("   ");
    await(c->saveEmailTemplate());
    c->templateName = QStringLiteral("Name");
    c->bodyText = QStringLiteral(" \n ");
    await(c->saveEmailTemplate());
    EXPECT_EQ(toasts->failures(), (QStringList { "Template name is required", "Email body is required" }));
    c->bodyText = QStringLiteral("text");
    c->bodyHtml = QStringLiteral("text");
    // A set id makes the save an update of template 3, the path that fails next.
    c->editingTemplateId = 3;
    server().failNext("/templates/3/", 400);
    await(c->saveEmailTemplate());
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Failed to save template"));
    // After a failed update the id and body stay for another try, and isSaving falls, or the form
    // would remain busy.
    EXPECT_EQ(c->editingTemplateId.peek(), 3);
    EXPECT_EQ(c->bodyHtml.peek(), QStringLiteral("text"));
    EXPECT_FALSE(c->isSaving.peek());
}

TEST_F(TemplatesTest, chipsBecomePlaceholdersAndThePreviewLoadsOnce)
{
    // Letters go to lower case, the apostrophe is dropped and the space becomes an underscore.
    EXPECT_EQ(TemplateController::placeholderFor(QStringLiteral("Receiver's Company")),
        QStringLiteral("{{receivers_company}}"));
    TemplateController* c = loadedController();
    // The id may come as text or as a number; both calls mean template 12.
    c->initTemplatePreview(QVariantMap { { "id", "12" } });
    ASSERT_TRUE(spinUntil([&] { return c->previewTemplate.peek().has_value() && !c->isPreviewLoading.peek(); }));
    EXPECT_EQ(c->previewTemplate.peek()->id, 12);
    // The preview is already there, so no load starts and the request count stays at 1.
    c->initTemplatePreview(QVariantMap { { "id", 12 } });
    EXPECT_FALSE(c->isPreviewLoading.peek());
    EXPECT_EQ(calls("/templates/12/"), 1);
}
