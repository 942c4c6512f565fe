// The note editor's save and the contact picker's adds, against the stand-in.

#include "contacts_fixture.h"

#include "controller/add_contact_list_controller.h"
#include "controller/master_contacts_controller.h"
#include "controller/vendaro_v2/vendaro_v2_controller.h"
#include "controller/add_page_note_controller.h"
#include "controller/contact_filter_controller.h"
#include "controller/contact_filter_options.h"

using testing_support::await;
using testing_support::ToastCapture;

class NoteEditorTest : public ContactsTest {
protected:
    // Opening the route is what brings the editor's controller into being, so the lookup has to
    // follow the navigation. The returned pointer is borrowed and dangles once the route has
    // closed.
    AddNoteController* openEditor()
    {
        core::Navigator::instance().to(QStringLiteral("/add-note-page"));
        return core::find<AddNoteController>();
    }
};

TEST_F(NoteEditorTest, labelCountAndPayload)
{
    AddNoteController* n = openEditor();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->associatedButtonLabel(), QStringLiteral("Associated with"));
    EXPECT_EQ(n->associationCount(), 0);
    n->contactIds.assign({ 3, 4 });
    n->partnerIds.assign({ 8 });
    EXPECT_EQ(n->associatedButtonLabel(), QStringLiteral("Contact, Partner"));
    // The count adds up ids while the label names kinds: two contacts and one partner give 3, yet
    // "Contact" appears once.
    EXPECT_EQ(n->associationCount(), 3);
    n->noteTextController.setText(QStringLiteral("  Call back on Monday  "));
    // The note is trimmed, the contact it is written for goes in contact_id apart from the
    // associated ones, and kinds without a choice are sent as empty lists rather than left out.
    EXPECT_EQ(json::serialize(n->buildPayload(2)),
        QByteArray(R"({"note":"Call back on Monday","contact_id":2,"associated_contacts":[3,4],)"
                   R"("associated_leads":[],"associated_deals":[],"associated_teams":[],"associated_partners":[8]})"));
}

TEST_F(NoteEditorTest, theNoteIsSentAndThePageClosesOnlyOnSuccess)
{
    AddNoteController* n = openEditor();
    ASSERT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/add-note-page"));
    // Made while the editor is alive, since after the successful save it is the one way left to
    // ask whether the object still exists.
    QPointer<AddNoteController> guard(n);
    n->noteTextController.setText(QStringLiteral("   "));
    EXPECT_FALSE(n->isTextNotEmpty());
    // Counting starts afresh so that the zero below speaks for this save alone.
    server().resetCounts();
    // A note of nothing but spaces counts as empty, so the save ends without a request.
    await(n->saveNote(2));
    EXPECT_EQ(calls("/contacts/notes/"), 0);

    ToastCapture toasts;
    n->noteTextController.setText(QStringLiteral("Wants samples"));
    server().failNext("/contacts/notes/", 500);
    await(n->saveNote(2));
    EXPECT_EQ(
        toasts.failures(), QStringList { QStringLiteral("The server ran into a problem. Try again in a moment.") });
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/add-note-page")) << "the page stays open";
    // The flag has to drop after a failure too, as the same editor saves again below.
    EXPECT_FALSE(n->isSaving.peek());

    await(n->saveNote(29)); // another business's contact
    EXPECT_EQ(toasts.failures().last(), QStringLiteral("Not found."));

    // The editor is still valid here because both failed saves left its page open. After the next
    // save its pointer must not be used.
    n->dealIds.assign({ 1 });
    await(n->saveNote(2));
    EXPECT_EQ(lastBody("/contacts/notes/").at("note"), "Wants samples");
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/home"));
    // Events are flushed before the guard is read, so that a deletion queued by the route change
    // has taken place.
    testing_support::flushEvents();
    EXPECT_TRUE(guard.isNull()) << "closed with its route";

    // The note is on the contact's log.
    const auto logs
        = json::parseObject(QByteArray::fromStdString(rawGet("/contacts/get_contact_logs/?contact_id=2")->body));
    ASSERT_TRUE(logs);
    // The entry is looked up at index 0, so the log has to begin with the note just saved.
    EXPECT_EQ(logs->at("logs").as_array().at(0).at("action"), "note_added");
}

class ContactPickerTest : public ContactsTest {
protected:
    // Opens the picker and waits until its first load has ended, so that callers can read the rows
    // at once. The wait's result is not passed on; callers check the controller and the rows
    // themselves.
    AddContactListController* open(QVariant argument = {})
    {
        core::Navigator::instance().to(QStringLiteral("/add-contact-list"), argument);
        auto* c = core::find<AddContactListController>();
        if (c && c->contactsController())
            testing_support::spinUntil([c] { return !c->contactsController()->contacts.state.isLoading.peek(); });
        return c;
    }
};

TEST_F(ContactPickerTest, namesAndInitials)
{
    struct Case {
        const char* first;
        const char* last;
        const char* full;
        const char* initials;
    };
    // The joined name is trimmed at its ends but not inside: " Mary Ann " and "van Dyke" keep two
    // spaces between them. Her initials are MA, with nothing taken from the last name, and a
    // contact without a name gets "?".
    const Case cases[] = {
        { "", "", "", "?" },
        { "ada", "", "ada", "A" },
        { " Mary Ann ", "van Dyke", "Mary Ann  van Dyke", "MA" },
        { "Bo", "Lind", "Bo Lind", "BL" },
    };
    for (const Case& c : cases) {
        ContactData d;
        d.name = QString::fromUtf8(c.first);
        d.lastName = QString::fromUtf8(c.last);
        EXPECT_EQ(AddContactListController::fullName(d), QString::fromUtf8(c.full));
        EXPECT_EQ(AddContactListController::initials(d), QString::fromUtf8(c.initials));
    }
    ContactData d;
    d.name = QStringLiteral("Ada");
    d.email = QStringLiteral("ada@x.example");
    d.businessName = QStringLiteral("Northgate");
    // Texts the contact lacks are sent as empty strings, and businessName travels under the key
    // company_name.
    EXPECT_EQ(json::serialize(AddContactListController::toPayload(d)),
        QByteArray(
            R"({"name":"Ada","email":"ada@x.example","title":"","company_name":"Northgate","linkedin_url":"","website":""})"));
}

TEST_F(ContactPickerTest, withACallbackEveryContactIsListedAndHandedOver)
{
    QList<QList<json::Object>> handed;
    bool accept = true;
    // The callback is a coroutine that captures by reference, so this local closure and what it
    // captures must outlive every add. It reads accept when it runs, which lets the test change
    // the answer later.
    AddContactListController::ImportCallback callback = [&](QList<json::Object> contacts) -> QCoro::Task<bool> {
        handed.append(contacts);
        co_return accept;
    };
    // The callback travels as the route argument. Its presence switches the picker to listing
    // every contact; without one showAll() is false.
    AddContactListController* c = open(QVariant::fromValue(callback));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->showAll());
    EXPECT_TRUE(c->ownsContactsCtrl());
    const QList<ContactData> rows = c->visibleContacts();
    ASSERT_EQ(rows.size(), 20);

    c->toggleSelect(rows[0].id);
    c->toggleSelect(rows[1].id);
    c->toggleSelect(999999); // not loaded: ignored
    await(c->addSelected());
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].size(), 2);
    // The ids stand in the order they were selected, and the unknown 999999 left no trace.
    EXPECT_EQ(c->addedIds.peek(), (QList<qint64> { rows[0].id, rows[1].id }));
    EXPECT_TRUE(c->selectedIds.peek().isEmpty());

    // Already added: sent again for nobody.
    c->toggleSelect(rows[0].id);
    await(c->addSelected());
    EXPECT_EQ(handed.size(), 1);

    accept = false;
    // When the callback answers false the contact is not marked as added, but it must still leave
    // addingIds.
    await(c->addContact(rows[2]));
    EXPECT_FALSE(c->addedIds.peek().contains(rows[2].id));
    EXPECT_TRUE(c->addingIds.peek().isEmpty());

    server().resetCounts();
    c->loadMore();
    // The second page is appended to the first: 20 rows plus 20 make 40.
    ASSERT_TRUE(testing_support::spinUntil([c] { return c->visibleContacts().size() == 40; }));
    EXPECT_EQ(lastQuery("/mastercontacts/").queryItemValue(QStringLiteral("page")), QStringLiteral("2"));

    core::Navigator::instance().back();
    testing_support::flushEvents();
    EXPECT_FALSE(core::isRegistered<MasterContactsController>()) << "the picker removes what it registered";
}

TEST_F(ContactPickerTest, withoutACallbackContactsGoToTheOutreachAgent)
{
    // The agent must be in place before anything is added; without it the add is refused, as the
    // last picker test shows.
    core::ServiceLocator::instance().put(std::make_unique<VendaroV2Controller>());
    AddContactListController* c = open();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->showAll());
    const QList<ContactData> rows = c->visibleContacts();
    // Contacts without an e-mail address are left out of the list in this mode.
    for (const ContactData& row : rows)
        EXPECT_FALSE(row.email.isEmpty());
    ASSERT_GE(rows.size(), 5);

    ToastCapture toasts;
    // All three rows are sent, but the message counts distinct addresses regardless of case: if
    // two of the three shared one, it would read "2 contacts added".
    QSet<QString> emails;
    for (int i = 0; i < 3; ++i) {
        c->toggleSelect(rows[i].id);
        emails.insert(rows[i].email.toLower());
    }
    await(c->addSelected());
    EXPECT_EQ(lastBody("/outreach/emails/import-contacts/").at("contacts").as_array().size(), 3u);
    // The count is the agent's: people it did not know yet.
    const QString added = emails.size() == 1 ? QStringLiteral("1 contact added")
                                             : QStringLiteral("%1 contacts added").arg(emails.size());
    await(c->addContact(rows[3]));
    // Already added: nothing is sent for it.
    server().resetCounts();
    c->toggleSelect(rows[3].id);
    await(c->addSelected());
    EXPECT_EQ(calls("/outreach/emails/import-contacts/"), 0);
    // Exactly two messages are expected, so the repeated add of rows[3] must not announce anything
    // either.
    EXPECT_EQ(toasts.messages(),
        (QStringList { added, AddContactListController::fullName(rows[3]) + QStringLiteral(" added") }));

    server().failNext("/outreach/emails/import-contacts/", 500);
    c->toggleSelect(rows[4].id);
    await(c->addSelected());
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Failed to add contacts") });
    EXPECT_FALSE(c->addedIds.peek().contains(rows[4].id));
    // The selection is cleared even though the add failed, and just the missing entry in addedIds
    // tells it from a success.
    EXPECT_TRUE(c->selectedIds.peek().isEmpty());
}

TEST_F(ContactPickerTest, withoutACallbackOrAgentTheAddIsRefused)
{
    AddContactListController* c = open();
    ASSERT_TRUE(c);
    const QList<ContactData> rows = c->visibleContacts();
    ASSERT_FALSE(rows.isEmpty());
    ToastCapture toasts;
    server().resetCounts();
    await(c->addContact(rows[0]));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Failed to add contact") });
    // The refusal is decided locally, without asking the server.
    EXPECT_EQ(calls("/outreach/emails/import-contacts/"), 0);
}

// The drawers' pickers keep what they read: asking again gives the same rows
// without a request, however often it is asked.
TEST_F(ContactsTest, cachedPickerOptionsStayWhole)
{
    auto cache = std::make_shared<contact_filter_options::AssigneeCache>();
    const auto first
        = await(contact_filter_options::fetchAssignees(cache, 1, QString())).value.value_or(QList<json::Object>());
    ASSERT_FALSE(first.isEmpty());
    // Taken after the first fetch, so the later comparison asks for no further requests whatever
    // the first one needed.
    const int asked = calls("/partners/get-all-partners/");
    // Asking repeatedly exposes a cache that changes as it is read: rows moved out would leave it
    // empty, and rows appended again would double it.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(await(contact_filter_options::fetchAssignees(cache, 1, QString())).value->size(), first.size()) << i;
        EXPECT_EQ(cache->items.size(), first.size()) << i;
    }
    EXPECT_EQ(calls("/partners/get-all-partners/"), asked);

    ContactFilterController filter;
    QObject owner;
    const auto tags = await(contact_filter_options::fetchTagOptions(&filter, &owner, 1, QString()))
                          .value.value_or(QList<json::Object>());
    ASSERT_FALSE(tags.isEmpty());
    const int tagAsks = calls("/tags/autocomplete/");
    EXPECT_EQ(await(contact_filter_options::fetchTagOptions(&filter, &owner, 1, QString())).value->size(), tags.size());
    EXPECT_EQ(calls("/tags/autocomplete/"), tagAsks);
    // The tags are cached in the filter controller itself, unlike the assignees, whose cache is
    // passed in.
    EXPECT_EQ(filter.tagOptionsCache.size(), tags.size());
}
