// The contact export against the stand-in: the request, the server's
// workbook saved where the user chose, and every refusal's toast.

#include "contacts_fixture.h"

#include "controller/contact_export_helper.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

using testing_support::await;
using testing_support::ToastCapture;

// Runs the contact exports against the test server with the save dialog replaced by a coroutine
// that answers from the fixture's own fields, so no test waits for a user. A test awaits an export
// and then checks the traces it leaves: the raw query the server received, the number of dialogs,
// the bytes at target and the toasts. The dialog reads target and cancel when it is asked, so a
// test steers it by setting those fields before the export. The replaced dialog is global to the
// helper, which is why SetUp keeps the previous one and TearDown puts it back.
class ContactExportTest : public ContactsTest {
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath(QStringLiteral("chosen.xlsx"));
        // The call installs the new dialog and returns the one it replaces. The lambda holds this
        // rather than copies, so a test that changes target or cancel between two exports gets the
        // new value in the second.
        previous = ContactExportHelper::setSaveDialog(
            [this](QString title, QString name, QString filter) -> QCoro::Task<QString> {
                dialogTitle = title;
                suggested = name;
                dialogFilter = filter;
                ++dialogs;
                // An empty path means that the user cancelled. The counter has already gone up by
                // then, so a cancelled dialog still counts as shown.
                co_return cancel ? QString() : target;
            });
    }
    void TearDown() override
    {
        // The installed lambda points into this fixture, which GoogleTest destroys after the test.
        // Left in place, a later export would reach a dead object.
        ContactExportHelper::setSaveDialog(previous);
        ContactsTest::TearDown();
    }

    // A missing file and an empty file both give empty bytes, so a test that compares two exports
    // first asserts that they are not empty.
    QByteArray saved() const
    {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The directory and what was saved in it go with the fixture. GoogleTest builds a new fixture
    // for each test, so no test finds another's export at target.
    QTemporaryDir dir;
    QString target;
    ContactExportHelper::SaveDialog previous;
    QString dialogTitle, suggested, dialogFilter;
    int dialogs = 0;
    bool cancel = false;
};

TEST_F(ContactExportTest, anEmptyListAsksTheServerNothing)
{
    ToastCapture toasts;
    // The counts are cleared after the set-up, so a request made there cannot be taken for one
    // made by the export.
    server().resetCounts();
    await(ContactExportHelper::exportAllData(QString(), QString(), QStringLiteral("all"), 0));
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("No contacts to export.") });
    EXPECT_EQ(calls("/contacts/download/"), 0);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ContactExportTest, theSavedFileIsTheWorkbookTheServerSent)
{
    ToastCapture toasts;
    // The stamp in the file name has whole seconds only. A name made at 12:00:05.900 reads back as
    // 12:00:05.000, which lies before the real start, so the lower bound needs this slack.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    await(ContactExportHelper::exportAllData(
        QStringLiteral("&call_status=Connected"), QString(), QStringLiteral("all"), 57));
    // The filter suffix brings its own leading ampersand and goes after the fixed pairs, while the
    // empty search adds nothing, not even a separator.
    EXPECT_EQ(lastRawQuery("/contacts/download/"),
        QStringLiteral("file_format=excel&section=all&total_count=57&call_status=Connected"));
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(dialogTitle, QStringLiteral("Save contacts Excel"));
    EXPECT_TRUE(dialogFilter.contains(QStringLiteral("*.xlsx")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^contacts_all_\\d{8}_\\d{6}\\.xlsx$")).match(suggested).hasMatch())
        << suggested.toStdString();
    // The prefix "contacts_all_" is 13 characters long, and the stamp is 8 date digits, an
    // underscore and 6 time digits, 15 in all.
    const QDateTime stamp = QDateTime::fromString(suggested.mid(13, 15), QStringLiteral("yyyyMMdd_HHmmss"));
    EXPECT_TRUE(stamp.isValid());
    EXPECT_GE(stamp, before.addSecs(-1));

    const QByteArray file = saved();
    ASSERT_FALSE(file.isEmpty());
    // An xlsx workbook is a ZIP archive, which starts with these four bytes. ZIP stores entry
    // names uncompressed, so the sheet's path can be searched for in the raw file.
    EXPECT_TRUE(file.startsWith("PK\x03\x04"));
    EXPECT_TRUE(file.contains("xl/worksheets/sheet1.xml"));
    // The stand-in makes the same workbook for the same request.
    const auto direct = rawGet("/contacts/download/?" + lastRawQuery("/contacts/download/").toStdString());
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 200);
    EXPECT_EQ(file, QByteArray::fromStdString(direct->body));
    // The toast names the file the user chose, not the one suggested.
    EXPECT_EQ(toasts.messages(),
        (QStringList { QStringLiteral("Preparing export\u2026"), QStringLiteral("Saved chosen.xlsx") }));
}

TEST_F(ContactExportTest, pageWiseMyContactsWithASearchAsksInOrder)
{
    // The search arrives already encoded and must pass through as it is: encoded again, its %20
    // would become %2520 and the exact comparison below would fail.
    await(ContactExportHelper::exportPageWise(
        QString(), QStringLiteral("&search=Aisha%20Bello"), QStringLiteral("my"), 20, 1, 20));
    EXPECT_EQ(lastRawQuery("/contacts/download/"),
        QStringLiteral(
            "file_format=excel&download_type=page&section=my&total_count=20&page=1&page_size=20&search=Aisha%20Bello"));
    EXPECT_TRUE(suggested.startsWith(QStringLiteral("contacts_page_")));
    EXPECT_TRUE(saved().startsWith("PK"));
}

// A page-wise export holds the rows of the page shown, not every contact:
// the count sent is that page's, and the stand-in answers that page (its
// workbooks are the same for the same rows, so pages of other rows differ).
TEST_F(ContactExportTest, aPageWiseExportHoldsThePageShownAndNoMore)
{
    // At 3 a page, 11 contacts make pages of 3, 3, 3 and 2. The helper is given the full 11 each
    // time and works out the page's own count from it.
    const qint64 total = 11;
    const auto exportPage = [&](int page, int size) {
        // Without the removal, an export that saved nothing would leave the former page's bytes
        // for saved() to return.
        QFile::remove(target);
        await(ContactExportHelper::exportPageWise(QString(), QString(), QStringLiteral("all"), total, page, size));
        return saved();
    };
    await(ContactExportHelper::exportAllData(QString(), QString(), QStringLiteral("all"), total));
    const QByteArray every = saved();
    ASSERT_FALSE(every.isEmpty());

    const QByteArray first = exportPage(1, 3);
    EXPECT_EQ(QUrlQuery(lastRawQuery("/contacts/download/")).queryItemValue(QStringLiteral("total_count")),
        QStringLiteral("3"));
    const QByteArray second = exportPage(2, 3);
    const QUrlQuery asked(lastRawQuery("/contacts/download/"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("total_count")), QStringLiteral("3"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("page_size")), QStringLiteral("3"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second); // page 2 holds other contacts than page 1
    // The same page again gives the same bytes, so the difference between pages 1 and 2 comes from
    // their rows and not from the moment of the export.
    EXPECT_EQ(exportPage(2, 3), second);
    EXPECT_LT(second.size(), every.size());
    // The last page holds what is left: 11 at 3 a page leaves 2.
    exportPage(4, 3);
    EXPECT_EQ(QUrlQuery(lastRawQuery("/contacts/download/")).queryItemValue(QStringLiteral("total_count")),
        QStringLiteral("2"));
    // Past the last page there is nothing to export, and nothing is asked.
    server().resetCounts();
    ToastCapture toasts;
    // Four pages of 3 already reach past the 11 contacts, so page 5 has a count of nothing left
    // and ends like an empty list.
    await(ContactExportHelper::exportPageWise(QString(), QString(), QStringLiteral("all"), total, 5, 3));
    EXPECT_EQ(calls("/contacts/download/"), 0);
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("No contacts to export.") });
}

TEST_F(ContactExportTest, theStandInRefusesACountThatIsNotAWholeNumber)
{
    // These go straight to the server without the helper. A server this strict makes a badly
    // formed count from the helper show up as a failed export in the other tests.
    for (const char* count : { "12abc", "-1", "", "1.5" }) {
        const auto reply
            = rawGet(std::string("/contacts/download/?file_format=excel&section=all&total_count=") + count);
        ASSERT_TRUE(reply) << count;
        EXPECT_EQ(reply->status, 400) << count;
    }
}

TEST_F(ContactExportTest, aConfirmedOverwriteReplacesTheFile)
{
    {
        // The inner block ends the life of f, which flushes and closes the file before the export
        // writes to the same path.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older export");
    }
    ToastCapture toasts;
    await(ContactExportHelper::exportAllData(QString(), QString(), QStringLiteral("all"), 10));
    // Had the export appended to the old text, the file would still begin with that text and not
    // with the ZIP bytes.
    EXPECT_TRUE(saved().startsWith("PK\x03\x04")) << "the dialog confirmed the overwrite";
    EXPECT_TRUE(toasts.failures().isEmpty());
}

TEST_F(ContactExportTest, refusalsAndFailures)
{
    struct Case {
        const char* label;
        std::function<void()> arrange;
        QString search;
        QString section;
        QString toast;
    };
    const Case cases[] = {
        { "an empty answer", [] {}, QStringLiteral("&search=zzzz-nobody"), QStringLiteral("all"),
            QStringLiteral("Server returned an empty file.") },
        { "a 400 with an error", [] {}, QString(), QStringLiteral("everything"), QStringLiteral("Invalid section.") },
        { "a 400 without one", [] { ServiceTest::server().failNext("/contacts/download/", 400); }, QString(),
            QStringLiteral("all"), QStringLiteral("Export failed (400).") },
        { "a 500", [] { ServiceTest::server().failNext("/contacts/download/", 500); }, QString(), QStringLiteral("all"),
            QStringLiteral("The server ran into a problem. Try again in a moment.") },
        { "an answer that is not a workbook", [] { ServiceTest::server().malformNext("/contacts/download/"); },
            QString(), QStringLiteral("all"), QStringLiteral("Server returned an invalid file.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The failure is armed right before the export, so that this export's download request is
        // the one to meet it.
        c.arrange();
        ToastCapture toasts;
        dialogs = 0;
        await(ContactExportHelper::exportAllData(QString(), c.search, c.section, 5));
        EXPECT_EQ(toasts.failures(), QStringList { c.toast });
        // The answer is checked before the user is asked for a place, so a refused export opens no
        // dialog and leaves no file.
        EXPECT_EQ(dialogs, 0);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(ContactExportTest, cancellingOrAnUnwritablePath)
{
    cancel = true;
    ToastCapture toasts;
    await(ContactExportHelper::exportAllData(QString(), QString(), QStringLiteral("all"), 3));
    // Cancelling is neither a success nor a failure: no toast follows the first one.
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Preparing export\u2026") });
    EXPECT_FALSE(QFile::exists(target));

    cancel = false;
    // The parent folders do not exist and opening a file for writing does not create them, so the
    // save fails after the download went well.
    target = dir.filePath(QStringLiteral("no/such/folder/x.xlsx"));
    await(ContactExportHelper::exportAllData(QString(), QString(), QStringLiteral("all"), 3));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Could not save the file.") });
}

TEST(ContactExportName, prefixAndStamp)
{
    // Month, day, hour and second have one digit here, so the expected name also shows that each
    // is padded to two.
    const QDateTime at(QDate(2025, 3, 1), QTime(9, 30, 5));
    EXPECT_EQ(ContactExportHelper::suggestedFileName(QStringLiteral("contacts_all"), at),
        QStringLiteral("contacts_all_20250301_093005.xlsx"));
}
