// The agent's CSV import against the stand-in: upload, map, preview and
// import; Next without a Name column; a finish callback that gets the mapped
// rows instead of a request; a malformed file that loads and sends nothing.

#include "../contacts/contacts_fixture.h"

#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/vendaro_v2/vendaro_v2_csv_import_controller.h"
#include "core/navigator.h"
#include "core/service_locator.h"
#include "utils/csv_file_mixin.h"

#include "../support/test_support.h"

namespace {

using testing_support::await;
using testing_support::spinUntil;

// Walks the CSV import controller through its steps with a fake file picker and captured toasts,
// then checks its state and what reached the test server. A test loads bytes through `pick`, maps
// columns by index and calls the controller's `next()`, which moves from step 0 to 1 to 2 and from
// there starts the import. The fixture's own `next` is something else: the file the picker hands
// out. Cells travel from parsed rows through the column mappings into maps, which go to the server
// or to a finish callback.
constexpr const char* kImportPath = "/outreach/emails/import-contacts/";

// The picker hook is set through the class and not through a controller, so it outlasts a single
// test unless TearDown puts the old one back.
class CsvImportControllerTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        toasts = std::make_unique<testing_support::ToastCapture>();
        // The lambda captures `this` and reads `next` when it runs, so it must not stay installed
        // once the fixture is gone. `setFilePicker` returns the picker it replaced, which is kept
        // for TearDown.
        m_previousPicker
            = CsvFileMixin::setFilePicker([this]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
                  ++picks;
                  co_return next;
              });
    }
    // Undoes SetUp in reverse: the picker that points into this fixture goes first, then the toast
    // capture, and the base fixture last.
    void TearDown() override
    {
        CsvFileMixin::setFilePicker(m_previousPicker);
        toasts.reset();
        ContactsTest::TearDown();
    }

    // Ownership of the controller moves to the locator, so the returned pointer is a plain view
    // that can dangle once the locator drops it. With `withAgent` false no agent controller is
    // added, which leaves submitting without the one it needs.
    VendaroV2CsvImportController* open(AddLeadsCallback onFinish = {}, bool withAgent = true)
    {
        auto& locator = core::ServiceLocator::instance();
        if (withAgent && !core::isRegistered<VendaroV2Controller>())
            locator.put(std::make_unique<VendaroV2Controller>());
        return locator.put(std::make_unique<VendaroV2CsvImportController>(std::move(onFinish)));
    }

    // `next` has to be set before the call because the picker reads it while the coroutine runs.
    // The await lets a test check the parsed rows on the following line.
    void pick(VendaroV2CsvImportController* c, const QString& name, const QByteArray& bytes)
    {
        next = CsvFileMixin::PickedFile { name, bytes };
        await(c->pickAndParseFile());
    }

    // One header and three people over four columns. The last line has a single cell, so it covers
    // rows shorter than the header.
    static QByteArray people()
    {
        return "Full name,Work email,Employer,Notes\n"
               "Ada Lovelace,ada@engines.io,Analytical,first\n"
               "Grace Hopper,grace@navy.mil,COBOL Works,second\n"
               "Short Row\n";
    }

    std::optional<CsvFileMixin::PickedFile> next;
    int picks = 0;
    std::unique_ptr<testing_support::ToastCapture> toasts;

private:
    CsvFileMixin::FilePicker m_previousPicker;
};

TEST_F(CsvImportControllerTest, UploadMapPreviewAndImportSendsTheMappedRows)
{
    auto* c = open();
    // With no file loaded the step must stay at 0, and the user is told why.
    c->next();
    EXPECT_EQ(c->currentStep.peek(), 0);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please upload a file first"));

    pick(c, QStringLiteral("people.csv"), people());
    EXPECT_EQ(c->fileName.peek(), QStringLiteral("people.csv"));
    // The header line counts as a row here, so three people give 4; the payload further down holds
    // 3.
    ASSERT_EQ(c->rows.peek().size(), 4);
    c->next();
    ASSERT_EQ(c->currentStep.peek(), 1);

    // Next without a Name column stays and shows the errors from now on.
    c->setColumnAttribute(1, QStringLiteral("Email"));
    c->next();
    EXPECT_EQ(c->currentStep.peek(), 1);
    EXPECT_TRUE(c->showMappingErrors.peek());
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Please map at least the Name column to continue"));

    c->setColumnAttribute(0, QStringLiteral("Name"));
    c->setColumnAttribute(2, QStringLiteral("Company"));
    c->setColumnAttribute(3, QStringLiteral("Skip this column"));
    // The label shown to the user is stored as `ignore`. The column keeps an entry in the mappings
    // but is not counted: four entries, `mappedCount()` 3.
    EXPECT_EQ(c->columnMappings.peek().value(3), QStringLiteral("ignore"));
    EXPECT_EQ(c->mappedCount(), 3);
    c->next();
    ASSERT_EQ(c->currentStep.peek(), 2);

    // `next()` starts the import without letting the test await it, so the controller is watched
    // through a QPointer in case it is destroyed meanwhile.
    QPointer<VendaroV2CsvImportController> alive(c);
    c->next();
    // Waiting for the call alone is not enough: the request can be counted before its answer is
    // handled. `isSubmitting` going false marks the point where the error text and toast can be
    // checked.
    ASSERT_TRUE(spinUntil([&] { return calls(kImportPath) == 1 && alive && !alive->isSubmitting.peek(); }));
    const json::Object body = lastBody(kImportPath);
    const json::Array* contacts = json::Reader(body).array("contacts");
    ASSERT_NE(contacts, nullptr);
    ASSERT_EQ(contacts->size(), 3u) << "the header row is never sent";
    const json::Object& ada = contacts->at(0).as_object();
    EXPECT_EQ(json::Reader(ada).string("name"), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(json::Reader(ada).string("email"), QStringLiteral("ada@engines.io"));
    // The attribute label Company becomes the key `company_name`, so labels and wire names are not
    // interchangeable.
    EXPECT_EQ(json::Reader(ada).string("company_name"), QStringLiteral("Analytical"));
    EXPECT_EQ(ada.size(), 3u) << "a skipped column is not sent";
    EXPECT_EQ(contacts->at(2).as_object().size(), 1u) << "a short row sends the columns it has";
    // The stand-in refuses the short row (no e-mail): the import counts as failed and stays on Preview.
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("Import failed"));
    EXPECT_EQ(c->currentStep.peek(), 2);
    EXPECT_EQ(toasts->failures().last(), QStringLiteral("Import failed"));
}

TEST_F(CsvImportControllerTest, ASuccessfulImportResetsAndToasts)
{
    auto* c = open();
    pick(c, QStringLiteral("people.csv"), "name,email\nAda,ada@engines.io\nGrace,grace@navy.mil\n");
    c->setColumnAttribute(0, QStringLiteral("Name"));
    c->setColumnAttribute(1, QStringLiteral("Email"));
    c->next();
    c->next();
    // Name was mapped before leaving step 0, so two `next()` calls reach Preview without a stop at
    // the mapping check.
    ASSERT_EQ(c->currentStep.peek(), 2);
    QPointer<VendaroV2CsvImportController> alive(c);
    await(c->finish());
    // Checked before `c` is used again, since the raw pointer would dangle if finishing had
    // removed the controller.
    ASSERT_TRUE(alive);
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("Contacts imported successfully!"));
    // Success clears the import: back to step 0, no rows and no file name, whereas a failed import
    // stays on Preview.
    EXPECT_EQ(c->currentStep.peek(), 0);
    EXPECT_TRUE(c->rows.peek().isEmpty());
    EXPECT_FALSE(c->fileName.peek());
}

TEST_F(CsvImportControllerTest, AFinishCallbackGetsTheMapsAndNothingIsSent)
{
    QList<QVariantMap> received;
    int runs = 0;
    // The callback writes to locals by reference, so the test has to wait for the run before those
    // locals go out of scope.
    auto* c = open([&](QList<QVariantMap> maps) -> QCoro::Task<bool> {
        ++runs;
        received = maps;
        co_return true;
    });
    pick(c, QStringLiteral("people.csv"), people());
    c->setColumnAttribute(0, QStringLiteral("Name"));
    c->setColumnAttribute(1, QStringLiteral("Email"));
    c->setColumnAttribute(2, QStringLiteral("Role / Title"));
    c->next();
    c->next();
    // The third call is the import itself, after 0 to 1 and 1 to 2.
    c->next();
    ASSERT_TRUE(spinUntil([&] { return runs == 1; }));
    EXPECT_EQ(calls(kImportPath), 0);
    ASSERT_EQ(received.size(), 3);
    // Role / Title is mapped to the Employer column and comes out under `title`, hence
    // "Analytical". Column 3 was never mapped and is left out, just like a skipped one.
    EXPECT_EQ(received.at(0),
        (QVariantMap { { QStringLiteral("name"), QStringLiteral("Ada Lovelace") },
            { QStringLiteral("email"), QStringLiteral("ada@engines.io") },
            { QStringLiteral("title"), QStringLiteral("Analytical") } }));
    EXPECT_EQ(received.at(2), (QVariantMap { { QStringLiteral("name"), QStringLiteral("Short Row") } }));
}

TEST_F(CsvImportControllerTest, AMalformedFileLoadsAndSendsNothing)
{
    auto* c = open();
    // A good file with one mapping is loaded first, so that each refusal below can be shown to
    // leave name, rows and mappings as they were.
    pick(c, QStringLiteral("good.csv"), "name,email\nAda,ada@engines.io\n");
    c->setColumnAttribute(0, QStringLiteral("Name"));
    // Each case fails for a different reason. The huge one is 11 * 1024 * 1024 = 11,534,336 bytes,
    // above 10 MB in decimal or binary units; the blank one shows that empty lines do not count as
    // rows.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        { "broken.csv", "name,email\nAda,\"never closed\n", "a quoted field is never closed" },
        { "broken.xlsx", "PK\x03\x04 not really a workbook", "the workbook is damaged" },
        { "huge.csv", QByteArray(11 * 1024 * 1024, 'a'), "it is larger than 10 MB" },
        { "blank.csv", "\n\n", "it holds no rows" },
    };
    for (const auto& bad : cases) {
        pick(c, QString::fromLatin1(bad.name), bad.bytes);
        EXPECT_EQ(toasts->failures().last(),
            u'"' + QString::fromLatin1(bad.name) + QStringLiteral("\" was not loaded: ")
                + QString::fromLatin1(bad.reason));
        EXPECT_EQ(c->fileName.peek(), QStringLiteral("good.csv")) << "the loaded file stays";
        EXPECT_EQ(c->rows.peek().size(), 2);
        EXPECT_EQ(c->columnMappings.peek().size(), 1);
    }
    EXPECT_EQ(calls(kImportPath), 0);
}

TEST_F(CsvImportControllerTest, SubmitFailuresNameTheirReason)
{
    // Calls `submitImport` directly, past the step checks, and clears one obstacle at a time:
    // first no file, then a file without mappings, then mapped rows but no agent controller.
    auto* c = open({}, false);
    EXPECT_FALSE(await(c->submitImport()));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("No file selected"));
    pick(c, QStringLiteral("people.csv"), people());
    EXPECT_FALSE(await(c->submitImport()));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("No contacts to import"));
    c->setColumnAttribute(0, QStringLiteral("Name"));
    EXPECT_FALSE(await(c->submitImport()));
    EXPECT_EQ(c->errorMessage.peek(), QStringLiteral("Import failed")) << "no agent controller is registered";
    EXPECT_EQ(calls(kImportPath), 0);
    // The submitting flag must be off again after a failure, not just after success.
    EXPECT_FALSE(c->isSubmitting.peek());
}

TEST_F(CsvImportControllerTest, ANewFileClearsTheMappingsButNotTheStep)
{
    auto* c = open();
    pick(c, QStringLiteral("a.csv"), people());
    c->setColumnAttribute(0, QStringLiteral("Name"));
    c->next();
    c->next();
    c->back();
    c->back();
    EXPECT_EQ(c->currentStep.peek(), 0);
    // Going back from step 0 is a no-op; the index does not turn negative.
    c->back();
    EXPECT_EQ(c->currentStep.peek(), 0);
    pick(c, QStringLiteral("b.csv"), "x,y\n1,2\n");
    // Mappings are keyed by column index, so keeping them would tie column 0 of the new file to a
    // choice made for the old one.
    EXPECT_TRUE(c->columnMappings.peek().isEmpty());
    EXPECT_EQ(c->fileName.peek(), QStringLiteral("b.csv"));
    EXPECT_EQ(VendaroV2CsvImportController::attributeOptions(),
        (QStringList { QStringLiteral("Skip this column"), QStringLiteral("Name"), QStringLiteral("Email"),
            QStringLiteral("Company"), QStringLiteral("Role / Title"), QStringLiteral("Website") }));
}

} // namespace
