// A workbook of profile addresses through the add-lead import against the
// stand-in: several addresses in one row, one taken from each cell (the
// first of a cell that holds two), in file order with repeats kept; a workbook without any and
// a damaged one are refused with the file's name.

#include "../utils/xlsx_fixture.h"
#include "linkedin_fixture.h"

#include "controller/linkedin/linkedin_add_lead_controller.h"
#include "utils/csv_file_mixin.h"

#include "../support/screen_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using testing_support::await;
using testing_support::spinUntil;

namespace {

// Runs the add-lead import on made-up workbooks by swapping the static file picker for one that
// hands back bytes from memory. The picker is shared by the whole process, so the fixture keeps
// the one it displaced and puts it back when the test ends.
class LinkedinProfileImportTest : public LinkedinTest {
protected:
    void TearDown() override
    {
        // Empty when the test never called pickFile, as in the file dialog test, so there is
        // nothing to restore then.
        if (m_previous)
            CsvFileMixin::setFilePicker(*m_previous);
        LinkedinTest::TearDown();
    }
    void pickFile(QString name, QByteArray bytes)
    {
        // The name and bytes are captured by value because the picker runs later, after pickFile
        // has returned.
        auto previous
            = CsvFileMixin::setFilePicker([name, bytes]() -> QCoro::Task<std::optional<CsvFileMixin::PickedFile>> {
                  co_return CsvFileMixin::PickedFile { name, bytes };
              });
        // The first displaced picker is the one to restore. A second pickFile call gets back the
        // stub set by the first, and storing that would leave a stub behind for later tests.
        if (!m_previous)
            m_previous = previous;
    }
    static QByteArray cell(const char* ref, const QString& text)
    {
        // An inline string keeps its text inside the cell itself. Escaping keeps characters such
        // as & or < from breaking the sheet's XML.
        return "<c r=\"" + QByteArray(ref) + "\" t=\"inlineStr\"><is><t>" + text.toHtmlEscaped().toUtf8()
            + "</t></is></c>";
    }

private:
    std::optional<CsvFileMixin::FilePicker> m_previous;
};

} // namespace

TEST_F(LinkedinProfileImportTest, aWorkbookSendsItsAddressesInFileOrderWithRepeatsKept)
{
    auto* c = core::put<LinkedinAddLeadController>();
    // Loading starts by itself once the controller is put, so the import waits until that has
    // ended and an agent is selected.
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
    // Row 2 gives three addresses: one from B2, the first of the two in C2, and the repeat in D2.
    // B3 links to another site and adds nothing.
    const QByteArray sheet = "<row r=\"1\">" + cell("A1", QStringLiteral("Name"))
        + cell("B1", QStringLiteral("Profiles")) + "</row><row r=\"2\">" + cell("A2", QStringLiteral("Ann"))
        + cell("B2", QStringLiteral("https://www.linkedin.com/in/ann-1"))
        + cell("C2", QStringLiteral("https://linkedin.com/in/bob-2; https://linkedin.com/in/cara-3"))
        + cell("D2", QStringLiteral("https://www.linkedin.com/in/ann-1")) + "</row><row r=\"3\">"
        + cell("A3", QStringLiteral("Dan")) + cell("B3", QStringLiteral("https://example.com/dan")) + "</row>";
    pickFile(QStringLiteral("people.xlsx"), xlsx_fixture::workbook({ sheet }));
    await(c->pickAndParseLinkedInCSV());
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last(), QStringLiteral("Import LinkedIn Leads: 3 LinkedIn profiles found.\nSend to import queue?"));
    const json::Object body = lastBody("/api/sdr/leads/import-csv/");
    ASSERT_TRUE(body.contains("urls"));
    QStringList urls;
    for (const json::Value& v : body.at("urls").as_array())
        urls << QString::fromStdString(std::string(v.as_string()));
    // The addresses go out as written, with or without www, and the second one of C2 is absent.
    EXPECT_EQ(urls,
        (QStringList { QStringLiteral("https://www.linkedin.com/in/ann-1"),
            QStringLiteral("https://linkedin.com/in/bob-2"), QStringLiteral("https://www.linkedin.com/in/ann-1") }));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Queued 3 leads successfully")));

    // A workbook without a profile address, and a damaged one: nothing is sent.
    const int sent = calls("/api/sdr/leads/import-csv/");
    pickFile(QStringLiteral("sites.xlsx"),
        xlsx_fixture::workbook({ "<row r=\"1\">" + cell("A1", QStringLiteral("https://example.com")) + "</row>" }));
    await(c->pickAndParseLinkedInCSV());
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("No linkedin.com/in/ URLs found in this file.")));
    // The bytes begin with PK as a zip archive does, but no archive follows.
    pickFile(QStringLiteral("broken.xlsx"), QByteArray("PK not really a workbook"));
    await(c->pickAndParseLinkedInCSV());
    EXPECT_TRUE(toasts->messages().last().contains(QStringLiteral("broken.xlsx")));
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), sent);
    // The locator outlives the test, so the controller has to be taken out by hand.
    core::ServiceLocator::instance().remove<LinkedinAddLeadController>();
}

// The platform's own file dialog, answered with keys: Escape sends nothing,
// a typed path is read and its profiles go to the queue.
TEST_F(LinkedinProfileImportTest, theRealFileDialogHandsBackThePickedFile)
{
    auto* c = core::put<LinkedinAddLeadController>();
    ASSERT_TRUE(spinUntil([c] { return !c->isLoading.peek() && c->selectedAgent.peek(); }));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("profiles.csv"));
    {
        // The inner scope closes the file, which flushes it to disk before the import reads the
        // path.
        QFile sheet(path);
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("Name,Profile\nAnn,https://www.linkedin.com/in/ann-1\n");
    }
    const int sent = calls("/api/sdr/leads/import-csv/");
    // The timer is set before the import starts because the await does not return until the dialog
    // has been answered. It fires once events are processed.
    QTimer::singleShot(0, [] { EXPECT_TRUE(testing_support::cancelFileDialog()); });
    await(c->pickAndParseLinkedInCSV());
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), sent);

    testing_support::flushEvents(); // the cancelled dialog goes
    QTimer::singleShot(0, [path] { EXPECT_TRUE(testing_support::answerFileDialog(path)); });
    await(c->pickAndParseLinkedInCSV());
    ASSERT_FALSE(asked.isEmpty());
    // One address gives the singular wording, against "3 LinkedIn profiles" for the workbook.
    EXPECT_EQ(asked.last(), QStringLiteral("Import LinkedIn Leads: 1 LinkedIn profile found.\nSend to import queue?"));
    EXPECT_EQ(calls("/api/sdr/leads/import-csv/"), sent + 1);
    core::ServiceLocator::instance().remove<LinkedinAddLeadController>();
}
