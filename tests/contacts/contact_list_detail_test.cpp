// A saved list's members: load, local search and call-field changes that
// are sent and rolled back when the server refuses them.

#include "contacts_fixture.h"

#include "controller/contact_home_hooks.h"
#include "controller/contact_list_detail_controller.h"
#include "service/contact_list_service.h"

using testing_support::await;
using testing_support::ToastCapture;

// Tests the detail controller through the two views it keeps of a saved list: detail, the list as
// loaded, and records, the members that the current search lets through. A test first awaits
// fetchContactListDetail, since both are filled from there, then searches or changes a call field
// and compares the two. listOne fetches the list again through the service, which shows what the
// server stored and not what the controller believes. Where a home hook is installed, the change
// goes to that hook and its answer decides whether it stays.
class ContactListDetailTest : public ContactsTest {
protected:
    // The first call registers a controller and later calls return the same one. The service
    // locator owns it, so callers must not delete the pointer.
    ContactListDetailController* controller()
    {
        if (!core::isRegistered<ContactListDetailController>())
            core::ServiceLocator::instance().put(std::make_unique<ContactListDetailController>());
        return core::find<ContactListDetailController>();
    }
    // Saved list 1 of business 1 and its members.
    ContactListDetail listOne()
    {
        auto r = await(ContactListService().fetchContactListById(1));
        // GoogleTest's ASSERT macros need a function that returns void, so a failed fetch is
        // recorded here and an empty list returned.
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r.value.value_or(ContactListDetail {});
    }
};

TEST_F(ContactListDetailTest, loadsAndSearchesLocally)
{
    auto* c = controller();
    await(c->fetchContactListDetail(1));
    ASSERT_TRUE(c->detail.peek());
    const auto& members = c->detail.peek()->listRecords;
    ASSERT_GE(members.size(), 3);
    EXPECT_EQ(c->records.peek(), members);

    const RecordData first = *members.first().recordData;
    const QString name = first.name.value_or(QString());
    server().resetCounts();
    // Blanks around the name and the upper case show that the search trims its text and ignores
    // case.
    c->onSearchChanged(QStringLiteral("  ") + name.toUpper() + QStringLiteral(" "));
    ASSERT_FALSE(c->records.peek().isEmpty());
    for (const ListRecord& r : c->records.peek())
        EXPECT_TRUE(r.recordData->name->contains(name, Qt::CaseInsensitive));
    EXPECT_EQ(calls("/lists/1/"), 0) << "the search is local";

    // Digits match the phone.
    if (first.phone) {
        // Other members may share these four digits, so the check is only that the first member is
        // among the hits.
        c->onSearchChanged(first.phone->right(4));
        bool hit = false;
        for (const ListRecord& r : c->records.peek())
            hit = hit || r.id == members.first().id;
        EXPECT_TRUE(hit);
    }
    c->onSearchChanged(QString());
    EXPECT_EQ(c->records.peek(), members) << "all members again, in server order";

    c->onSearchChanged(QStringLiteral("zzzz"));
    // The reload keeps the search text from hiding members: records goes from none back to all.
    await(c->fetchContactListDetail(1));
    EXPECT_EQ(c->records.peek().size(), members.size()) << "a reload shows all until the search changes";
}

TEST_F(ContactListDetailTest, failuresAndForeignLists)
{
    auto* c = controller();
    await(c->fetchContactListDetail(1));
    const auto loaded = c->detail.peek();
    await(c->fetchContactListDetail(25)); // business 2's first list
    EXPECT_EQ(c->errorMessage.peek(),
        QStringLiteral("Error loading contact list: It is no longer on the server: it may have been deleted."));
    // A failed load sets the message but leaves the last good list in place.
    EXPECT_EQ(c->detail.peek(), loaded);
    server().malformNext("/lists/1/");
    await(c->fetchContactListDetail(1));
    // Only the prefix is compared, since the rest describes the parsing problem.
    EXPECT_TRUE(c->errorMessage.peek().startsWith(QStringLiteral("Error loading contact list: ")));
    // The flag must drop on the failing path too, or the view would go on showing a load that has
    // ended.
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(ContactListDetailTest, aCallFieldChangeIsSentAndRolledBackOnFailure)
{
    auto* c = controller();
    await(c->fetchContactListDetail(1));
    // A copy, so its ids stay usable after the controller changes its own records.
    const ListRecord member = c->records.peek().first();
    const qint64 contactId = member.recordData->id;
    const auto oldStatus = member.recordData->callStatus;

    ToastCapture toasts;
    // The last argument picks the field: true sends call_status, false sends call_remark. The body
    // carries that field alone, so the other one is not overwritten.
    EXPECT_TRUE(await(c->updateRecordCallField(member.id, contactId, QStringLiteral("Busy"), true)));
    EXPECT_EQ(lastBody("/contacts/update_call_status/"),
        (json::Object { { "contact_id", contactId }, { "call_status", "Busy" } }));
    EXPECT_EQ(c->records.peek().first().recordData->callStatus, QStringLiteral("Busy"));
    EXPECT_EQ(listOne().listRecords.first().recordData->callStatus, QStringLiteral("Busy")) << "the server has it";

    server().failNext("/contacts/update_call_status/", 500);
    EXPECT_FALSE(await(c->updateRecordCallField(member.id, contactId, QStringLiteral("Connected"), true)));
    // The rollback returns to Busy, the last value the server accepted, and not to the value first
    // loaded. Both detail and records must go back, or clearing a search would bring the refused
    // value up again.
    EXPECT_EQ(c->records.peek().first().recordData->callStatus, QStringLiteral("Busy")) << "rolled back";
    EXPECT_EQ(c->detail.peek()->listRecords.first().recordData->callStatus, QStringLiteral("Busy"));

    EXPECT_TRUE(await(c->updateRecordCallField(member.id, contactId, QStringLiteral("Left voicemail"), false)));
    EXPECT_EQ(lastBody("/contacts/update_call_status/"),
        (json::Object { { "contact_id", contactId }, { "call_remark", "Left voicemail" } }));
    EXPECT_EQ(toasts.messages(),
        (QStringList { QStringLiteral("Call Status updated!"), QStringLiteral("Failed to update Call Status"),
            QStringLiteral("Call Remark updated!") }));
    (void)oldStatus;
}

TEST_F(ContactListDetailTest, aChangeHiddenByTheSearchShowsOnceItIsCleared)
{
    auto* c = controller();
    await(c->fetchContactListDetail(1));
    const ListRecord hidden = c->detail.peek()->listRecords.last();
    c->onSearchChanged(QStringLiteral("zzzz"));
    ASSERT_TRUE(c->records.peek().isEmpty());
    // The member is not in records at this point, so the change has to reach it through detail,
    // from which the cleared search fills records again.
    EXPECT_TRUE(await(c->updateRecordCallField(hidden.id, hidden.recordData->id, QStringLiteral("Call Back"), true)));
    c->onSearchChanged(QString());
    EXPECT_EQ(c->records.peek().last().recordData->callStatus, QStringLiteral("Call Back"));
}

TEST_F(ContactListDetailTest, theHomeControllerTakesTheChangeWhenItIsThere)
{
    QObject home;
    QList<std::tuple<qint64, QString, bool>> seen;
    // The hook is tied to the life of home. It notes its arguments and answers false, which the
    // controller must treat as a refusal.
    ContactHomeHooks::install(
        &home, [] {},
        [&seen](qint64 id, QString value, bool isCallStatus) -> QCoro::Task<bool> {
            seen.append({ id, value, isCallStatus });
            co_return false;
        });
    auto* c = controller();
    await(c->fetchContactListDetail(1));
    const ListRecord member = c->records.peek().first();
    const auto before = member.recordData->callRemark;
    server().resetCounts();
    EXPECT_FALSE(await(c->updateRecordCallField(member.id, member.recordData->id, QStringLiteral("x"), false)));
    ASSERT_EQ(seen.size(), 1);
    // The hook is given the contact's id, not the id of the member's row in the list.
    EXPECT_EQ(std::get<0>(seen[0]), member.recordData->id);
    EXPECT_EQ(calls("/contacts/update_call_status/"), 0) << "the home controller sends it";
    EXPECT_EQ(c->records.peek().first().recordData->callRemark, before) << "refused: rolled back";
}
