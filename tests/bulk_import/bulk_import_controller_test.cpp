// The bulk import controller: its pure rules in tables (attributes, the
// re-encoded CSV and mapping of a mixed mapping, sheet ids, file names,
// round-robin counts, the name check), then against the stand-in: a file
// import of each entity ending with the new records listed, a refused upload
// keeping every input, a sheet import with a tab whose title holds a slash,
// the saved sheet imports paged, synced and deleted, tags and assignees.

#include "../contacts/contacts_fixture.h"

#include "controller/bulk_import_controller.h"
#include "controller/deals_controller.h"
#include "core/service_locator.h"
#include "utils/csv_file_mixin.h"

#include "../support/test_support.h"

#include <QSet>

namespace {

using testing_support::await;
using testing_support::spinUntil;

const QString kFairLink
    = QStringLiteral("https://docs.google.com/spreadsheets/d/1Qf3x9HarborPineTradeFair2026_leads-A7/edit#gid=0");

// The keys are zero-based column indexes into the parsed rows, not header names, so two columns
// with the same header text keep separate entries here.
ColumnMapping mappingOf(std::initializer_list<std::pair<int, ColumnMappingEntry>> entries)
{
    ColumnMapping m;
    for (const auto& [column, entry] : entries)
        m.insert(column, entry);
    return m;
}

TEST(BulkImportRules, TheThirtyFiveAttributesInOrder)
{
    const QList<DropdownOptionModel> a = BulkImportController::attributeList();
    ASSERT_EQ(a.size(), 35);
    const struct {
        int at;
        const char* label;
        const char* value;
    } cases[]
        = { { 0, "First Name", "name" }, { 2, "Last Name", "last_name" }, { 7, "LinkedIn URL", "person_linkedin_url" },
              { 15, "Department", "departments" }, { 28, "Work Direct Phone", "work_direct_phone" },
              { 33, "Technologies", "technologies" }, { 34, "Do not import", "ignore" } };
    // Both id and order equal the position in the list, so an attribute inserted in the middle
    // shifts them for the attributes after it. The spot checks at 0, 2, 7, 15, 28, 33 and 34 catch
    // such a shift without repeating the whole list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(a.at(c.at).label, QString::fromLatin1(c.label));
        EXPECT_EQ(a.at(c.at).value, QString::fromLatin1(c.value));
        EXPECT_EQ(a.at(c.at).id, c.at);
        EXPECT_EQ(a.at(c.at).order, c.at);
        EXPECT_EQ(a.at(c.at).colorHex, QStringLiteral("#9E9E9E"));
    }
}

TEST(BulkImportRules, AMixedMappingKeepsOnlyTheMappedColumnsQuotedAsNeeded)
{
    // Each row carries one encoding case: a comma, doubled quotes, a leading space, a line break,
    // a trailing space, a row with two cells and a row with seven. The space inside "98450 12345"
    // needs no quotes, since just a space at either end of a cell calls for them.
    const spreadsheet::Rows rows {
        { "Name", "Email", "Phone", "Notes", "Email", "Skip me" },
        { "Ada, Countess", "ada@engines.io", "98450 12345", "said \"hi\"", "a2@engines.io", "x" },
        { " Grace", "grace@navy.mil" }, // shorter than the header
        { "Line\nbreak", "l@b.io", "1", "tail ", "", "y", "beyond the header" },
    };
    const ColumnMapping mapping = mappingOf({
        { 0, { "First Name", std::nullopt } }, { 1, { "Email", std::nullopt } },
        { 2, { "Mobile Phone", QStringLiteral("44") } },
        { 3, { "Do not import", std::nullopt } }, // sent as "ignore", kept in the file
        { 4, { "Email", std::nullopt } }, // the same header text: the later column's entry wins the key
        { 5, { "ignore", std::nullopt } }, // "Skip this column": left out of both
    });
    const auto upload = BulkImportController::encodeUpload(rows, mapping, BulkImportController::attributeList());
    EXPECT_EQ(upload.keptColumns, (QList<int> { 0, 1, 2, 3, 4 }));
    // The rows are cut to the kept columns. " Grace" has two cells, so three empty ones are added
    // to reach five, while "beyond the header" has no mapped column and is dropped. Lines are
    // joined with CRLF and the last one has none after it, so the text ends at the comma before an
    // empty cell.
    EXPECT_EQ(QString::fromUtf8(upload.csv),
        QStringLiteral("Name,Email,Phone,Notes,Email\r\n"
                       "\"Ada, Countess\",ada@engines.io,98450 12345,\"said \"\"hi\"\"\",a2@engines.io\r\n"
                       "\" Grace\",grace@navy.mil,,,\r\n"
                       "\"Line\nbreak\",l@b.io,1,\"tail \","));
    // The mapping is keyed by header text, so the five kept columns give four keys: both Email
    // columns share one, which stays at the place of the first. Labels are turned into attribute
    // values on the way, such as "First Name" into "name".
    EXPECT_EQ(json::serialize(upload.mapping),
        QByteArray(R"({"Name":{"attribute":"name","countryCode":null},)"
                   R"("Email":{"attribute":"email","countryCode":null},)"
                   R"("Phone":{"attribute":"mobile_phone","countryCode":"44"},)"
                   R"("Notes":{"attribute":"ignore","countryCode":null}})"));

    // A free attribute text is sent as itself; no rows give no file.
    const auto free = BulkImportController::encodeUpload(
        { { "Company Name" }, { "Acme" } }, mappingOf({ { 0, { "Company Name", std::nullopt } } }), {});
    // The attribute list passed here is empty, so no label can be matched and the text goes out
    // unchanged.
    EXPECT_EQ(json::serialize(free.mapping),
        QByteArray(R"({"Company Name":{"attribute":"Company Name","countryCode":null}})"));
    EXPECT_TRUE(BulkImportController::encodeUpload({}, mapping, {}).csv.isEmpty());
}

TEST(BulkImportRules, SheetIdsFileNamesAndRoundRobin)
{
    // The id is what follows the first /d/ up to the next slash. Neither a scheme nor a host is
    // required, so "/d/first/d/second" gives "first", while a link with nothing after /d/ or with
    // no /d/ at all gives no id.
    const struct {
        const char* link;
        std::optional<QString> id;
    } links[] = {
        { "https://docs.google.com/spreadsheets/d/1AbC-d_9/edit#gid=0", QStringLiteral("1AbC-d_9") },
        { "docs.google.com/spreadsheets/d/xyz", QStringLiteral("xyz") },
        { "https://docs.google.com/spreadsheets/u/0/", std::nullopt },
        { "https://example.com/d/", std::nullopt },
        { "/d/first/d/second", QStringLiteral("first") },
    };
    for (const auto& c : links) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(BulkImportController::sheetIdOf(QString::fromLatin1(c.link)), c.id);
    }

    // The upload is always re-encoded as CSV, so the name has to follow. A final .xlsx or .xls in
    // any letter case is replaced, a final .csv is kept as typed, and any other ending gets .csv
    // added: "a.xlsx.bak" becomes "a.xlsx.bak.csv" because .xlsx is not its last suffix.
    const struct {
        const char* picked;
        const char* sent;
    } names[] = { { "people.csv", "people.csv" }, { "people.XLSX", "people.csv" }, { "q.Xls", "q.csv" },
        { "contacts.CSV", "contacts.CSV" }, { "a.xlsx.bak", "a.xlsx.bak.csv" } };
    for (const auto& c : names)
        EXPECT_EQ(BulkImportController::csvFileName(QString::fromLatin1(c.picked)), QString::fromLatin1(c.sent));

    // Characters such as slashes, colons, quotes and tabs each become one underscore, so ">|"
    // gives two. Spaces at the ends and leading dots then go: "..\..\secret" turns into
    // ".._.._secret" and ends as "_.._secret". A title with nothing left, such as "" or "...",
    // falls back to google_sheet.
    const struct {
        const char* tab;
        const char* sent;
    } sheets[] = { { "North/South", "North_South.csv" }, { "Q1: leads?", "Q1_ leads_.csv" },
        { "..\\..\\secret", "_.._secret.csv" }, { " Trade fair ", "Trade fair.csv" }, { "", "google_sheet.csv" },
        { "...", "google_sheet.csv" }, { "a\tb", "a_b.csv" },
        { "Pipeline \"hot\" <2026>|x", "Pipeline _hot_ _2026__x.csv" } };
    for (const auto& c : sheets)
        EXPECT_EQ(BulkImportController::sheetFileName(QString::fromLatin1(c.tab)), QString::fromLatin1(c.sent))
            << c.tab;

    // Each person gets the quotient and the remainder goes one by one to the first in the list: 10
    // among 3 is 3 each with 1 over, so 4, 3, 3. With more people than records the last ones get
    // 0, and with no people the list is empty, so nothing is divided by zero.
    const struct {
        int total, people;
        QList<int> counts;
    } splits[]
        = { { 10, 3, { 4, 3, 3 } }, { 2, 4, { 1, 1, 0, 0 } }, { 9, 3, { 3, 3, 3 } }, { 0, 2, { 0, 0 } }, { 5, 0, {} } };
    for (const auto& c : splits)
        EXPECT_EQ(BulkImportController::roundRobinCounts(c.total, c.people), c.counts) << c.total << "/" << c.people;
}

class BulkImportControllerTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        // The picker is a process-wide hook, so the one it replaces is kept for TearDown to put
        // back; the lambda holds this fixture's address and must not outlast it. It reads next
        // when it runs, so a test can choose a new file before each pick.
        m_previousPicker = CsvFileMixin::setFilePicker(
            [this]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> { co_return next; });
    }
    void TearDown() override
    {
        // The import controller goes first, the reverse of the order in which open() registers the
        // two.
        core::ServiceLocator::instance().remove<BulkImportController>({}, true);
        core::ServiceLocator::instance().remove<DealsController>({}, true);
        CsvFileMixin::setFilePicker(m_previousPicker);
        toasts.reset();
        ContactsTest::TearDown();
    }

    // Registers the deals controller before the import controller and returns once the users and
    // the first page of saved imports have arrived. Call counts taken afterwards therefore start
    // from a settled state. The deals controller's tags are not waited for, so a test that needs
    // them waits itself.
    BulkImportController* open()
    {
        auto& locator = core::ServiceLocator::instance();
        if (!core::isRegistered<DealsController>())
            locator.put(std::make_unique<DealsController>());
        auto* c = locator.put(std::make_unique<BulkImportController>());
        EXPECT_TRUE(spinUntil([c] { return !c->isLoadingUsers.peek() && !c->configs.state.isLoading.peek(); }));
        return c;
    }

    // Parsing has finished when this returns. A refused file is not reported here: the caller sees
    // it in the toasts and in the rows, which stay as they were.
    void pick(BulkImportController* c, const QString& name, const QByteArray& bytes)
    {
        next = CsvFileMixin::PickedFile { name, bytes };
        await(c->pickAndParseFile());
    }

    // Five lines follow the header's pattern except the blank one, which leaves four parsed rows
    // counting the header. The comma inside the quoted note, the missing phone of Jonas and the
    // empty notes at the line ends are there to exercise both the reader and the encoder.
    static QByteArray people()
    {
        return "Given,Family,Work email,Mobile,Notes\r\n"
               "Imogen,Vale,imogen.vale@quarry.example,98450 12345,\"met at the fair, hall 2\"\r\n"
               "Jonas,Brandt,jonas@ostsee.example,,\r\n"
               "\r\n"
               "Keiko,Mori,keiko@sakura.example,90210 55501,\r\n";
    }

    // Gives the first part of that name, or null when the form had none, so callers assert on it
    // before reading. The pointer leads into the request's own list and is valid only as long as
    // that request is kept.
    static const devserver::SeenPart* part(const devserver::SeenRequest& seen, const std::string& name)
    {
        for (const devserver::SeenPart& p : seen.parts)
            if (p.name == name)
                return &p;
        return nullptr;
    }

    // What the replaced picker hands back. While it is empty the picker reports that no file was
    // chosen.
    std::optional<CsvFileMixin::PickedFile> next;
    std::unique_ptr<testing_support::ToastCapture> toasts;

private:
    CsvFileMixin::FilePicker m_previousPicker;
};

TEST_F(BulkImportControllerTest, MappingAColumnKeepsPhoneCodesAndFindsTheNameColumn)
{
    auto* c = open();
    ASSERT_EQ(c->mappingAttributes.peek().size(), 35);
    EXPECT_EQ(c->attributeOptions().first(), QStringLiteral("Skip this column"));
    EXPECT_EQ(c->attributeOptions().last(), QStringLiteral("Do not import"));

    // A phone attribute on a column without a code gets "91". A change to an attribute that is not
    // a phone clears the code, so going from Mobile Phone to City to Home Phone ends at the
    // default again, while a code set by hand survives a change from one phone attribute to
    // another.
    c->setColumnAttribute(0, QStringLiteral("Mobile Phone"));
    EXPECT_EQ(c->columnMapping.peek().value(0).countryCode, QStringLiteral("91"));
    c->setColumnAttribute(0, QStringLiteral("City"));
    EXPECT_EQ(c->columnMapping.peek().value(0).countryCode, std::nullopt);
    c->setColumnAttribute(0, QStringLiteral("Home Phone"));
    EXPECT_EQ(c->columnMapping.peek().value(0).countryCode, QStringLiteral("91"));
    c->setColumnCountryCode(0, QStringLiteral("49"));
    c->setColumnAttribute(0, QStringLiteral("Other Phone"));
    EXPECT_EQ(c->columnMapping.peek().value(0).countryCode, QStringLiteral("49"))
        << "kept between two phone attributes";
    // Column 3 has no entry yet, so setting its code creates one with the attribute "ignore": a
    // code alone does not cause the column to be imported.
    c->setColumnCountryCode(3, QStringLiteral("1"));
    EXPECT_EQ(c->columnMapping.peek().value(3), (ColumnMappingEntry { QStringLiteral("ignore"), QStringLiteral("1") }));
    c->setColumnAttribute(4, QStringLiteral("Skip this column"));
    EXPECT_EQ(c->columnMapping.peek().value(4).attribute, QStringLiteral("ignore"));

    // First, last or company name each count as a name column, so contacts and companies can both
    // pass the check. The placeholder texts and both ways of leaving a column out do not count.
    const struct {
        const char* attribute;
        bool name;
    } cases[] = { { "Email", false }, { "Last Name", true }, { "First Name", true }, { "Company Name", true },
        { "Skip this column", false }, { "ignore", false }, { "Select attribute", false }, { "Do not import", false } };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.attribute);
        c->columnMapping = mappingOf({ { 1, { QString::fromLatin1(k.attribute), std::nullopt } } });
        EXPECT_EQ(c->isNameMapped(), k.name);
    }
    // Asking isNameMapped() leaves the hint off, as the loop above has shown. It is
    // triggerMappingValidation() that turns it on, when no name column is found.
    EXPECT_FALSE(c->showMappingValidation.peek());
    c->columnMapping = ColumnMapping();
    EXPECT_FALSE(c->triggerMappingValidation());
    EXPECT_TRUE(c->showMappingValidation.peek());

    // Unlike setColumnAttribute(), which stores "ignore" for a skipped column,
    // chooseColumnAttribute() removes the entry altogether. Compare column 4 above, which keeps
    // one.
    c->chooseColumnAttribute(2, QStringLiteral("Email"));
    EXPECT_EQ(c->columnMapping.peek().value(2), (ColumnMappingEntry { QStringLiteral("Email"), std::nullopt }));
    c->chooseColumnAttribute(2, QStringLiteral("Skip this column"));
    EXPECT_FALSE(c->columnMapping.peek().contains(2));
}

TEST_F(BulkImportControllerTest, AFileImportOfEachEntityEndsWithTheNewRecordsListed)
{
    // The three endpoints answer with different success codes, 201, 202 and 200, and each has to
    // be taken as a success. The list path shows that the records landed in the workspace of the
    // chosen entity.
    const struct {
        BulkImportEntity entity;
        const char* path;
        const char* list;
        int status;
    } cases[] = {
        { BulkImportEntity::contact, "/contacts/bulk_upload/", "/contacts/?search=Imogen", 201 },
        { BulkImportEntity::lead, "/records/bulk_upload/", "/records/?search=Imogen", 202 },
        { BulkImportEntity::company, "/companies/bulk_upload/", "/companies/?search=Imogen", 200 },
    };
    auto* c = open();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        // A successful upload clears nothing, so each pass must start from a reset. Without it,
        // toggling members 2 and 3 again would take them off the list instead of adding them.
        c->resetImport();
        c->setImportEntity(k.entity);
        pick(c, QStringLiteral("fair leads.XLSX.csv"), people());
        ASSERT_EQ(c->parsedRows.peek().size(), 4) << "the blank line is dropped";
        c->setColumnAttribute(0, QStringLiteral("First Name"));
        c->setColumnAttribute(1, QStringLiteral("Last Name"));
        c->setColumnAttribute(2, QStringLiteral("Email"));
        c->setColumnAttribute(3, QStringLiteral("Mobile Phone"));
        c->setColumnAttribute(4, QStringLiteral("Skip this column"));
        c->addTag(QStringLiteral("Fair 2026"));
        ASSERT_FALSE(c->assignableUsers.peek().isEmpty());
        c->toggleMember(2);
        c->toggleMember(3);

        ASSERT_TRUE(await(c->submitImport(ImportContactType::file))) << c->submitError.peek().toStdString();
        EXPECT_TRUE(c->submitError.peek().isEmpty());
        const auto seen = server().lastRequest(k.path);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->headers.at("authorization"), "Bearer " + accessToken.toStdString());
        const devserver::SeenPart* file = part(*seen, "file");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->fileName, "fair leads.XLSX.csv");
        // The skipped Notes column is gone, and with it the one cell that needed quotes. Jonas
        // keeps a trailing comma for his empty phone, so each line still has four cells.
        EXPECT_EQ(file->content,
            "Given,Family,Work email,Mobile\r\n"
            "Imogen,Vale,imogen.vale@quarry.example,98450 12345\r\n"
            "Jonas,Brandt,jonas@ostsee.example,\r\n"
            "Keiko,Mori,keiko@sakura.example,90210 55501");
        ASSERT_TRUE(part(*seen, "mapping"));
        // The phone column carries "91" although no code was set here, since it is the default
        // given with the attribute. Notes has no key, because a skipped column is left out of the
        // mapping as well as the file.
        EXPECT_EQ(part(*seen, "mapping")->content,
            R"({"Given":{"attribute":"name","countryCode":null},"Family":{"attribute":"last_name","countryCode":null},)"
            R"("Work email":{"attribute":"email","countryCode":null},"Mobile":{"attribute":"mobile_phone","countryCode":"91"}})");
        ASSERT_TRUE(part(*seen, "assignment_config"));
        // The assignees appear in the order they were toggled. Assignment is enabled without being
        // asked for, because a reset leaves it switched on.
        EXPECT_EQ(
            part(*seen, "assignment_config")->content, R"({"enabled":true,"method":"ROUND_ROBIN","assignees":[2,3]})");
        ASSERT_TRUE(part(*seen, "product_tags"));
        EXPECT_EQ(part(*seen, "product_tags")->content, R"(["Fair 2026"])");
        EXPECT_FALSE(part(*seen, "sheet_url")) << "a file import names no sheet";

        // The records are there, as their workspace lists them.
        auto listed = rawGet(k.list);
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->status, 200);
        EXPECT_NE(listed->body.find("Imogen"), std::string::npos) << listed->body;
        // Nothing is cleared by a successful upload: the screens decide.
        EXPECT_EQ(c->parsedRows.peek().size(), 4);
    }

    // The form's text fields in the order they are sent, the file after them.
    const auto form = c->uploadForm(ImportContactType::file);
    // Calling uploadForm() builds the form from the controller's present state and sends nothing,
    // so the order can be read from what the last pass left behind.
    QStringList order;
    for (const auto& [name, value] : form.fields)
        order.append(name);
    EXPECT_EQ(order, (QStringList { "assignment_config", "product_tags", "mapping" }));
    EXPECT_EQ(form.file.fieldName, QStringLiteral("file"));
}

TEST_F(BulkImportControllerTest, ARefusedUploadKeepsEveryInputAndShowsTheServersMessage)
{
    auto* c = open();
    pick(c, QStringLiteral("people.csv"), people());
    c->setColumnAttribute(2, QStringLiteral("Email"));
    // Without a name column nothing is sent.
    EXPECT_FALSE(await(c->submitImport(ImportContactType::file)));
    // The check runs before any request is made: Email alone does not name a record, so the call
    // count below stays at zero.
    EXPECT_EQ(c->submitError.peek(), QStringLiteral("Map at least the Name column before submitting."));
    EXPECT_EQ(calls("/contacts/bulk_upload/"), 0);

    c->setColumnAttribute(0, QStringLiteral("First Name"));
    // The controller accepts an id that is not among the loaded users. The refusal comes from the
    // server, and its message is shown word for word.
    c->toggleMember(4242); // nobody the server can assign
    c->addTag(QStringLiteral("Retry"));
    EXPECT_FALSE(await(c->submitImport(ImportContactType::file)));
    EXPECT_EQ(
        c->submitError.peek(), QStringLiteral("assignment_config.assignees names user 4242, who cannot be assigned."));
    EXPECT_FALSE(c->isSubmitting.peek());
    EXPECT_EQ(c->parsedRows.peek().size(), 4);
    EXPECT_EQ(c->columnMapping.peek().size(), 2);
    EXPECT_EQ(c->productTags.peek(), QList<QString> { QStringLiteral("Retry") });
    EXPECT_EQ(c->assignees.peek(), QList<qint64> { 4242 });

    // A server error reads in the program's words; the sources the form cannot send say why.
    server().failNext("/contacts/bulk_upload/", 503);
    // Toggling a second time takes the unknown user off again, so the next failure comes from the
    // 503 and not from the assignee.
    c->toggleMember(4242);
    EXPECT_FALSE(await(c->submitImport(ImportContactType::file)));
    EXPECT_EQ(c->submitError.peek(), QStringLiteral("The server ran into a problem. Try again in a moment."));
    EXPECT_FALSE(await(c->submitImport(ImportContactType::google)));
    EXPECT_EQ(c->submitError.peek(), QStringLiteral("Google Contacts import coming soon"));
    // Rows from the picked file are still loaded, but a sheet import also needs a link and a
    // selected tab, so rows alone are not enough.
    EXPECT_FALSE(await(c->submitImport(ImportContactType::sheet)));
    EXPECT_EQ(c->submitError.peek(), QStringLiteral("No Google Sheet URL, tab selected, or rows parsed."));
    // Now it goes through.
    EXPECT_TRUE(await(c->submitImport(ImportContactType::file)));

    // A file the reader refuses names the file and the reason, and the loaded rows stay.
    pick(c, QStringLiteral("broken.csv"), "Name,Notes\nAda,\"never closed\n");
    // The quote in the picked text is never closed, so the reader gives up on it. Name and rows
    // are kept together: showing broken.csv above the rows of people.csv would mislead the user
    // about what gets imported.
    EXPECT_EQ(c->pickedFileName.peek(), QStringLiteral("people.csv"));
    EXPECT_EQ(c->parsedRows.peek().size(), 4);
    ASSERT_FALSE(toasts->failures().isEmpty());
    EXPECT_TRUE(toasts->failures().last().contains(QStringLiteral("broken.csv")))
        << toasts->failures().last().toStdString();
}

TEST_F(BulkImportControllerTest, ASecondSubmitWhileOneRunsSendsNothing)
{
    auto* c = open();
    pick(c, QStringLiteral("people.csv"), people());
    c->setColumnAttribute(0, QStringLiteral("First Name"));
    // The task runs up to its first wait before the call returns, so isSubmitting is already set
    // on the next line. That flag turns the second call away while the first is still under way.
    auto first = c->submitImport(ImportContactType::file);
    EXPECT_TRUE(c->isSubmitting.peek());
    EXPECT_FALSE(await(c->submitImport(ImportContactType::file)));
    EXPECT_TRUE(c->submitError.peek().isEmpty()) << "the refused second call leaves the error alone";
    EXPECT_TRUE(await(std::move(first)));
    EXPECT_EQ(calls("/contacts/bulk_upload/"), 1);
}

TEST_F(BulkImportControllerTest, ASheetLinkLoadsTabsAndValuesAndImportsATabWithASlash)
{
    auto* c = open();
    c->setImportEntity(BulkImportEntity::lead);
    c->sheetUrl = QStringLiteral("https://docs.google.com/spreadsheets/u/0/");
    c->extractGSheetId(c->sheetUrl.peek());
    EXPECT_EQ(c->sheetUrlError.peek(), QStringLiteral("Invalid Google Sheet URL – look for /d/ part"));
    EXPECT_TRUE(c->sheetTabs.peek().isEmpty());

    // Cut before /edit so that the link ends with the id, and each of the five prefixes typed
    // below holds a different id, the last of them the complete one.
    const QString link = kFairLink.left(kFairLink.indexOf(QStringLiteral("/edit")));
    // Typed character by character: the answers for the shorter ids (no such sheet) are dropped.
    for (qsizetype n = link.size() - 4; n <= link.size(); ++n) {
        c->sheetUrl = link.left(n);
        c->extractGSheetId(link.left(n));
    }
    // The rows of the full id may arrive before the answers for the shorter ones. Waiting for the
    // remaining answers afterwards makes the checks below notice a late failure that overwrites
    // the good result.
    ASSERT_TRUE(spinUntil([c] { return !c->parsedRows.peek().isEmpty() && !c->isLoadingSheetData.peek(); }));
    testing_support::waitForAnswers();
    EXPECT_EQ(c->sheetUrlError.peek(), std::nullopt);
    EXPECT_FALSE(c->isLoadingTabs.peek());
    EXPECT_EQ(c->sheetTabs.peek().size(), 3);
    // No tab was chosen by the test: loading the tabs selects the first one and reads its values.
    EXPECT_EQ(json::Reader(*c->selectedTab.peek()).string("title"), QStringLiteral("Trade fair"));
    EXPECT_EQ(c->parsedRows.peek().size(), 7);
    EXPECT_EQ(c->parsedRows.peek().at(2).size(), 5) << "a row as short as the sheet sends it";
    const auto seen = server().lastRequest("/google/sheets/1Qf3x9HarborPineTradeFair2026_leads-A7");
    ASSERT_TRUE(seen) << "the tabs path has no trailing slash";

    // Typing on after the id starts no second tab request.
    const int tabCalls = calls("/google/sheets/1Qf3x9HarborPineTradeFair2026_leads-A7");
    c->sheetUrl = kFairLink;
    c->extractGSheetId(kFairLink);
    testing_support::waitForAnswers();
    EXPECT_EQ(calls("/google/sheets/1Qf3x9HarborPineTradeFair2026_leads-A7"), tabCalls);

    // The tab "North/South" reaches the server as one segment.
    c->setColumnAttribute(0, QStringLiteral("First Name"));
    c->selectTab(c->sheetTabs.peek().at(1));
    // Three rows tell this tab from the previous one, which had seven, so the wait cannot end on
    // the old rows.
    ASSERT_TRUE(spinUntil([c] { return c->parsedRows.peek().size() == 3 && !c->isLoadingSheetData.peek(); }));
    EXPECT_TRUE(c->columnMapping.peek().isEmpty()) << "new rows clear the mapping";
    // The mapping has to be made again, since the new rows cleared it and a submit without a name
    // column is refused.
    c->setColumnAttribute(0, QStringLiteral("First Name"));
    c->setColumnAttribute(1, QStringLiteral("Email"));
    ASSERT_TRUE(await(c->submitImport(ImportContactType::sheet))) << c->submitError.peek().toStdString();
    const auto upload = server().lastRequest("/records/bulk_upload/");
    ASSERT_TRUE(upload);
    ASSERT_TRUE(part(*upload, "sheet_url"));
    // The whole link is sent as typed, with /edit and the fragment, not just the id taken from it.
    // The tab title also goes out unchanged in its own field, and the slash is replaced in the
    // file name alone.
    EXPECT_EQ(part(*upload, "sheet_url")->content, kFairLink.toStdString());
    EXPECT_EQ(part(*upload, "sheet_tab_name")->content, "North/South");
    EXPECT_EQ(part(*upload, "file")->fileName, "North_South.csv") << "the tab's title made a safe file name";
    EXPECT_EQ(part(*upload, "file")->content,
        "Name,Email\r\nIvan Petrov,ivan@taiga.example\r\nMaria Costa,maria@sul.example");
    QStringList order;
    for (const auto& [name, value] : c->uploadForm(ImportContactType::sheet).fields)
        order.append(name);
    EXPECT_EQ(order, (QStringList { "sheet_url", "sheet_tab_name", "assignment_config", "product_tags", "mapping" }));
    auto listed = rawGet("/records/?search=Ivan");
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->body.find("Ivan Petrov"), std::string::npos);

    // A sheet nobody shared: the sharing hint; a cleared link empties everything.
    c->extractGSheetId(QStringLiteral("https://docs.google.com/spreadsheets/d/notShared1/edit"));
    // The error is part of the condition because the loading flag by itself can be down before the
    // answer has been handled.
    ASSERT_TRUE(spinUntil([c] { return !c->isLoadingTabs.peek() && c->sheetUrlError.peek().has_value(); }));
    EXPECT_EQ(c->sheetUrlError.peek(),
        QStringLiteral(
            "Failed to fetch sheets. Please check if the document is shared as \"Anyone with link -> Viewer\""));
    c->extractGSheetId(QString());
    EXPECT_EQ(c->sheetUrlError.peek(), std::nullopt);
    EXPECT_TRUE(c->sheetTabs.peek().isEmpty());
    EXPECT_TRUE(c->parsedRows.peek().isEmpty());
}

TEST_F(BulkImportControllerTest, ARefusedTabReadTellsTheServersReason)
{
    auto* c = open();
    c->setImportEntity(BulkImportEntity::lead);
    // The first tab's values are refused with the server's reason.
    server().failNext("/google/sheet-data/1Qf3x9HarborPineTradeFair2026_leads-A7/Trade fair/", 500);
    // The failure is set up first, because this one call leads to both requests: the tabs, which
    // succeed here, and then the first tab's values. That is why the message speaks of the sheet
    // content and not of fetching sheets.
    c->sheetUrl = kFairLink;
    c->extractGSheetId(kFairLink);
    ASSERT_TRUE(spinUntil([c] {
        return !c->isLoadingTabs.peek() && !c->isLoadingSheetData.peek() && c->sheetUrlError.peek().has_value();
    }));
    EXPECT_EQ(c->sheetUrlError.peek(),
        QStringLiteral("Failed to fetch sheet content: The server ran into a problem. Try again in a moment."));
    EXPECT_TRUE(c->parsedRows.peek().isEmpty());
}

TEST_F(BulkImportControllerTest, SavedSheetImportsArePagedSyncedAndDeleted)
{
    auto* c = open();
    ASSERT_EQ(c->configs.state.rows.peek().size(), 20);
    EXPECT_TRUE(c->configs.state.hasMore.peek());
    EXPECT_EQ(c->configs.state.page.peek(), 1);
    EXPECT_EQ(lastQuery("/google-sheet-configs/").toString(), QStringLiteral("page=1&page_size=20"));
    await(c->loadMoreGoogleSheetConfigs());
    EXPECT_EQ(lastQuery("/google-sheet-configs/").toString(), QStringLiteral("page=2&page_size=20"));
    EXPECT_EQ(c->configs.state.rows.peek().size(), 23);
    EXPECT_FALSE(c->configs.state.hasMore.peek());
    EXPECT_EQ(c->configsRefresher.footerStatus(), LoadStatus::noMore);
    const int before = calls("/google-sheet-configs/");
    await(c->loadMoreGoogleSheetConfigs());
    EXPECT_EQ(calls("/google-sheet-configs/"), before) << "no page past the last";

    const qint64 first = *c->configs.state.rows.peek().first().id;
    EXPECT_TRUE(await(c->syncGoogleSheetConfig(first)));
    EXPECT_EQ(calls("/google-sheet-configs/"), before) << "a sync does not reload the list";
    EXPECT_TRUE(await(c->deleteGoogleSheetConfig(first)));
    // Deleting reloads the list with exactly one request, and it starts from the first page: of
    // the 22 left, 20 are shown, although 23 had been loaded before.
    ASSERT_TRUE(
        spinUntil([&] { return calls("/google-sheet-configs/") == before + 1 && !c->configs.state.isLoading.peek(); }));
    EXPECT_EQ(c->configs.state.rows.peek().size(), 20);
    EXPECT_NE(c->configs.state.rows.peek().first().id, first);
    EXPECT_FALSE(await(c->deleteGoogleSheetConfig(first))) << "gone";
    EXPECT_FALSE(await(c->syncGoogleSheetConfig(24))) << "another business's";

    // A configuration whose user is a number keeps the rest, the user
    // missing; one whose tags are no list cannot be read.
    QString why;
    // A field of an unexpected kind is treated in two ways: the user may be absent, so a number
    // there reads as missing, while tags that are not a list make the whole entry fail, with the
    // reason written to why.
    const auto numbered
        = GoogleSheetConfigModel::fromJson(json::parseObject(R"({"id":1,"user":7,"sheet_url":"x"})").value(), &why);
    ASSERT_TRUE(numbered) << why.toStdString();
    EXPECT_EQ(numbered->user, std::nullopt);
    EXPECT_EQ(numbered->sheetUrl, QStringLiteral("x"));
    EXPECT_FALSE(GoogleSheetConfigModel::fromJson(
        json::parseObject(R"({"id":1,"product_tags":"x","sheet_url":"x"})").value(), &why));
    EXPECT_FALSE(why.isEmpty());
    // Writing a row out and reading it back must give an equal value, so a field that only one of
    // the two directions handles would show up here.
    const auto round = GoogleSheetConfigModel::fromJson(c->configs.state.rows.peek().at(1).toJson());
    ASSERT_TRUE(round);
    EXPECT_EQ(*round, c->configs.state.rows.peek().at(1));
}

TEST_F(BulkImportControllerTest, ARefreshDuringTheOpeningLoadListsEachSavedImportOnce)
{
    // The opening load is on its way when the list is refreshed (the sheets
    // page opens as the controller is made): whichever answers first, the
    // list holds the first page once.
    auto& locator = core::ServiceLocator::instance();
    // The controllers are registered by hand because open() waits for the very load that has to be
    // still running here.
    locator.put(std::make_unique<DealsController>());
    auto* c = locator.put(std::make_unique<BulkImportController>());
    ASSERT_TRUE(c->configs.state.isLoading.peek()) << "the opening load has started";
    c->configsRefresher.setHeaderStatus(RefreshStatus::refreshing); // pulled down
    c->lifetime().start(c->refreshGoogleSheetConfigs());
    ASSERT_TRUE(spinUntil([&] { return !c->configs.state.isLoading.peek() && !c->isLoadingUsers.peek(); }));
    EXPECT_EQ(calls("/google-sheet-configs/"), 1) << "the refresh asks for the page on its way once";
    EXPECT_NE(c->configsRefresher.headerStatus(), RefreshStatus::refreshing) << "the refresh was told it ended";
    const QList<GoogleSheetConfigModel> rows = c->configs.state.rows.peek();
    ASSERT_EQ(rows.size(), 20);
    // Counting distinct ids shows duplicates that the row count would hide. Rows without an id all
    // become -1 and so collapse into one, which would also bring the count below 20.
    QSet<qint64> ids;
    for (const GoogleSheetConfigModel& r : rows)
        ids.insert(r.id.value_or(-1));
    EXPECT_EQ(ids.size(), 20) << "each saved import once";

    // The next page follows the first once, and a refresh goes back to one page.
    await(c->loadMoreGoogleSheetConfigs());
    EXPECT_EQ(c->configs.state.rows.peek().size(), 23);
    await(c->refreshGoogleSheetConfigs());
    EXPECT_EQ(c->configs.state.rows.peek().size(), 20);
    EXPECT_TRUE(c->configs.state.hasMore.peek());
}

TEST_F(BulkImportControllerTest, TagsAreCreatedOnceAndAssigneesCome)
{
    auto* c = open();
    auto* deals = core::find<DealsController>();
    // The deals controller loads its tags on its own, and the known tag below is taken from them.
    ASSERT_TRUE(spinUntil([deals] { return !deals->allTags.peek().isEmpty(); }));
    const QString known = json::Reader(deals->allTags.peek().first()).string("tag_name");
    // The match ignores letter case and the spaces around the text, but the tag is added as typed,
    // trimmed and in capitals, rather than in the stored spelling.
    await(c->createAndAddTag(QStringLiteral("  ") + known.toUpper() + QStringLiteral(" ")));
    EXPECT_EQ(calls("/tags/bulk-create/"), 0) << "a known tag is not created again";
    EXPECT_EQ(c->productTags.peek(), QList<QString> { known.toUpper() });
    await(c->createAndAddTag(QStringLiteral("Imported 2026")));
    EXPECT_EQ(calls("/tags/bulk-create/"), 1);
    EXPECT_EQ(c->productTags.peek().last(), QStringLiteral("Imported 2026"));
    // Adding a tag that is already in the list changes nothing, so the size stays at 2.
    c->addTag(QStringLiteral("Imported 2026"));
    EXPECT_EQ(c->productTags.peek().size(), 2);
    c->removeTag(known.toUpper());
    EXPECT_EQ(c->productTags.peek(), QList<QString> { QStringLiteral("Imported 2026") });

    ASSERT_FALSE(c->assignableUsers.peek().isEmpty());
    // The sales staff and sub-administrators, as the picker asks.
    ASSERT_EQ(c->assignableUsers.peek().size(), 2);
    const AssignableUser& u = c->assignableUsers.peek().first();
    EXPECT_EQ(u.numericId(), 2);
    EXPECT_EQ(u.name, QStringLiteral("Daniel Okafor"));
    EXPECT_EQ(c->assignableUsers.peek().last().name, QStringLiteral("Marta Kowalczyk"));
    const int before = calls("/partners/get-all-partners/");
    await(c->fetchAssignableUsers());
    EXPECT_EQ(calls("/partners/get-all-partners/"), before) << "loaded once";
    EXPECT_EQ(
        lastQuery("/partners/get-all-partners/").queryItemValue(QStringLiteral("page_size")), QStringLiteral("20"));

    // Names follow the order of toggling, so user 2 comes first. A second toggle removes that user
    // and leaves 3 in place.
    c->toggleMember(2);
    c->toggleMember(3);
    EXPECT_EQ(c->assigneeNames().first(), QStringLiteral("Daniel Okafor"));
    c->toggleMember(2);
    EXPECT_EQ(c->assignees.peek(), QList<qint64> { 3 });
    c->resetImport();
    EXPECT_TRUE(c->assignees.peek().isEmpty());
    EXPECT_TRUE(c->productTags.peek().isEmpty());
    // A reset empties the assignees and tags but leaves automatic assignment on, which is its
    // starting state for the next import.
    EXPECT_TRUE(c->autoAssignEnabled.peek());
}

} // namespace
