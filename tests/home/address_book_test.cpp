#include "home_fixture.h"

#include "service/background_contact_sync.h"

using namespace testing_support;

namespace {

// Entries and error are read afresh at each readAll, so a test holding the shared pointer can
// change the book between two fetches of the same controller.
class FakeAddressBook : public AddressBook {
public:
    QList<AddressBookEntry> entries;
    QString error;
    QCoro::Task<Result> readAll() override { co_return Result { entries, error }; }
};

// A null name gives an entry without any display name, as a phone has for a person known only by
// an email.
AddressBookEntry entry(const char* name, QStringList phones = {}, QStringList emails = {})
{
    return { name ? std::optional<QString>(QString::fromUtf8(name)) : std::nullopt, phones, emails };
}

QString storedHash()
{
    return KeyValueBox::read(QString::fromLatin1(boxkeys::contactHash)).toString();
}

// Names in the order they were sent, from the last upload only. Empty when there was no request or
// its body is no JSON array, so it can be polled while an upload is under way.
QStringList uploadedNames()
{
    const auto seen = ContactsTest::server().lastRequest("/contacts/create_mobile_contact/");
    QStringList names;
    if (!seen)
        return names;
    if (const auto list = json::parse(QByteArray::fromStdString(seen->body)); list && list->is_array())
        for (const json::Value& v : list->get_array())
            names.append(json::Reader(v).string("name"));
    return names;
}

} // namespace

TEST_F(HomeTest, anUnchangedAddressBookIsUploadedOnce)
{
    auto book = std::make_shared<FakeAddressBook>();
    book->entries
        = { entry("bob", { "+1 555 0100" }), entry("Alice", { "+1 555 0101", "+1 555 0102" }, { "a@x.example" }),
              entry("Carl"), entry(nullptr, {}, { "nobody@x.example" }) };
    HomeController controller;
    controller.setAddressBook(book);
    await(controller.fetchContacts());
    // The hash is stored only after an accepted upload, so once it is there the request can be
    // inspected too.
    ASSERT_TRUE(spinUntil([] { return !storedHash().isEmpty(); }));

    // The list shown ignores case; the upload orders names case-sensitively.
    QStringList shown;
    for (const AddressBookEntry& e : controller.phoneContacts.peek())
        shown.append(e.displayName.value_or(QString()));
    EXPECT_EQ(shown, (QStringList { "", "Alice", "bob", "Carl" }));
    // Upper-case letters sort before lower-case ones: "C" is 67 and "b" is 98, so Carl goes ahead
    // of bob here, though not in the list shown. The nameless entry counts as an empty name and
    // comes first in both.
    EXPECT_EQ(uploadedNames(), (QStringList { "", "Alice", "Carl", "bob" }));
    const auto seen = server().lastRequest("/contacts/create_mobile_contact/");
    ASSERT_TRUE(seen);
    // A missing phone or email is sent as an empty string, not left out. Of Alice's two numbers
    // only the first is sent.
    EXPECT_NE(seen->body.find(R"({"name":"Carl","mobile":"","email":""})"), std::string::npos);
    EXPECT_NE(seen->body.find(R"({"name":"Alice","mobile":"+1 555 0101","email":"a@x.example"})"), std::string::npos);
    EXPECT_EQ(storedHash().size(), 64);
    EXPECT_TRUE(KeyValueBox::read(QString::fromLatin1(boxkeys::contactsSyncedKey)).toBool());

    // Nothing changed since the hash was stored: the call answers false and the count stays at
    // one.
    EXPECT_FALSE(await(controller.callContactSync()));
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 1);

    // A changed book is uploaded again. The stand-in has the request before
    // it has made the contacts, and the answer may come late: it is waited
    // for, before the contacts are listed and before a later test (which
    // would find its fingerprint stored).
    book->entries.append(entry("Dana", { "+1 555 0103" }));
    server().delayNext("/contacts/create_mobile_contact/", 400);
    await(controller.fetchContacts());
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/create_mobile_contact/") == 2; }));
    ASSERT_TRUE(spinUntil([] { return uploadedNames().size() == 5; }));
    ASSERT_TRUE(waitForAnswers());

    // The uploaded people show up in the Device view, not in Manual.
    ASSERT_TRUE(await(controller.getDeviceContacts()));
    // The second upload sent all five people again, four of them already known. The total is 5 and
    // not 4 + 5 = 9, so repeated people are not doubled.
    EXPECT_EQ(controller.device.state.total.peek(), 5);
    ASSERT_TRUE(await(controller.getManualContacts()));
    for (const ContactData& c : controller.manual.state.rows.peek())
        EXPECT_NE(c.source, QStringLiteral("Mobile"));
}

TEST_F(HomeTest, theFingerprintIsKeptOnlyAfterAnAcceptedUpload)
{
    ToastCapture toasts;
    auto book = std::make_shared<FakeAddressBook>();
    book->entries = { entry("Alice", { "+1 555 0101" }) };
    HomeController controller;
    controller.setAddressBook(book);
    // Filled directly instead of through fetchContacts, so the explicit calls below are the only
    // uploads and can be counted exactly.
    controller.phoneContacts.assign(book->entries);

    server().failNext("/contacts/create_mobile_contact/", 500);
    EXPECT_FALSE(await(controller.callContactSync()));
    EXPECT_TRUE(storedHash().isEmpty());
    EXPECT_FALSE(toasts.failures().isEmpty());

    // The failure was set for one request only. With no hash kept, the same entries are sent
    // again, and the count of 2 includes the refused attempt.
    EXPECT_TRUE(await(controller.callContactSync()));
    EXPECT_EQ(storedHash().size(), 64);
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 2);
}

TEST_F(HomeTest, nothingIsUploadedWithoutEntriesOrASession)
{
    ToastCapture toasts;
    auto book = std::make_shared<FakeAddressBook>();
    HomeController controller;
    controller.setAddressBook(book);
    await(controller.fetchContacts());
    // Lets queued work run first, so an upload started late would still show in the count.
    flushEvents();
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 0);
    EXPECT_TRUE(storedHash().isEmpty());

    // There is an entry now, so the empty token alone must stop the upload.
    controller.phoneContacts.assign({ entry("Alice") });
    SharedPref::saveString(QString::fromLatin1(prefkeys::userAccessTokenKey), QString());
    EXPECT_FALSE(await(controller.callContactSync()));
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 0);
}

TEST_F(HomeTest, anAddressBookThatCannotBeReadIsReported)
{
    ToastCapture toasts;
    HomeController controller; // the platform's: none on this desktop
    await(controller.fetchContacts());
    EXPECT_EQ(
        controller.errorMessage.peek(), QStringLiteral("Failed to load contacts: no address book on this platform"));
    EXPECT_TRUE(toasts.failures().contains(controller.errorMessage.peek()));
    EXPECT_TRUE(controller.phoneContacts.peek().isEmpty());
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 0);
}

TEST_F(HomeTest, theBackgroundTaskCountsItsRunsAndUploadsThroughTheHome)
{
    auto book = std::make_shared<FakeAddressBook>();
    book->entries = { entry("Alice", { "+1 555 0101" }) };
    // handleTask is given only a task name, so the book has to sit on the controller that home()
    // returns.
    home()->setAddressBook(book);
    EXPECT_FALSE(await(background_contact_sync::handleTask(QStringLiteral("otherTask"))));
    EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::countTask)), 0);

    EXPECT_TRUE(await(background_contact_sync::handleTask(QStringLiteral("contactSyncTask"))));
    // The second run finds the book unchanged: it still succeeds and is counted, but sends
    // nothing. Two runs, one upload.
    EXPECT_TRUE(await(background_contact_sync::handleTask(QStringLiteral("contactSyncTask"))));
    EXPECT_EQ(SharedPref::readInt(QString::fromLatin1(prefkeys::countTask)), 2);
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/create_mobile_contact/") == 1; }));
    // The wait above ends as soon as the count reaches one; this gives a surplus second upload the
    // chance to appear.
    flushEvents();
    EXPECT_EQ(calls("/contacts/create_mobile_contact/"), 1);
}
