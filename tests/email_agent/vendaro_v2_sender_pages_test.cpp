// The Senders tab, the sender form and the Spam Protection tab against the
// stand-in, driven by clicks and keys.

#include "vendaro_v2_pages_fixture.h"

#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "utils/design_tokens.h"

using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

class VendaroSenderPagesTest : public VendaroPagesTest {
protected:
    // Null also while the card is hidden, for instance when the form lies over the tabs or the
    // spinner has taken the list's place.
    QWidget* senderCard(qint64 id) const { return find(QStringLiteral("senderCard:") + QString::number(id)); }
    // Gives a placeholder text where the card or the name is not found, so it can be polled inside
    // spinUntil while the list is being rebuilt.
    QString cardText(qint64 id, const char* name) const
    {
        QWidget* card = senderCard(id);
        if (!card)
            return QStringLiteral("(no card)");
        QLabel* l = findIn<QLabel>(card, QString::fromLatin1(name));
        // On a badge the name sits on the outer widget and the words in an inner "badgeText"
        // label, so when no label bears the name itself, the text is taken from there.
        if (!l)
            for (QWidget* w : card->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (w->isVisible())
                    if (auto* inner = w->findChild<QLabel*>(QStringLiteral("badgeText")))
                        return inner->text();
        return l ? l->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
    }
    // Picks `label` in an open dropdown panel by clicking its row.
    void choose(SearchableDropdownFieldBase* dropdown, const QString& label)
    {
        // Takes the result of a lookup as it is; a dropdown that was not found fails here rather
        // than in the click.
        ASSERT_TRUE(dropdown);
        click(dropdown);
        // The panel may not exist yet when the click returns, so it is awaited before its rows are
        // searched.
        ASSERT_TRUE(spinUntil([dropdown] { return dropdown->panel() != nullptr; }));
        QWidget* row = testing_support::shownDropdownRow(dropdown->panel(), label);
        ASSERT_TRUE(row) << label.toStdString();
        click(row);
        flushEvents();
    }
    void openForm(std::optional<qint64> edit = std::nullopt)
    {
        // Needs the page of tabs on top, since the tab button has to be visible to be clicked.
        // Without an id the add form opens, with one the edit form of that card's sender.
        openTab(QStringLiteral("Senders"));
        if (edit)
            click(findIn(senderCard(*edit), QStringLiteral("editSender")));
        else
            click(find(QStringLiteral("addSenderButton")));
        ASSERT_TRUE(onTop("VendaroV2AddSenderScreen"));
        // The linked accounts have loaded.
        ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("gmailAccountsLoading")) == nullptr; }));
        // A loading mark that is hidden counts as gone for find, as when another sender kind is
        // shown, so the answers themselves are awaited too.
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
    }
    // The same button saves in the add and the edit form. The call does not wait for the answer,
    // so callers poll for a toast afterwards.
    void submit() { click(find(QStringLiteral("footerPrimary"))); }
};

} // namespace

TEST_F(VendaroSenderPagesTest, cardsShowTypeStatusTodaysUseWarmupWeekAndLastSend)
{
    openTab(QStringLiteral("Senders"));
    ASSERT_TRUE(spinUntil([this] { return senderCard(1) && senderCard(2) && senderCard(3); }));
    EXPECT_EQ(cardText(1, "senderTypeBadge"), QStringLiteral("RESEND"));
    EXPECT_EQ(cardText(1, "senderStatusBadge"), QStringLiteral("Active"));
    EXPECT_EQ(cardText(1, "senderUse"), QStringLiteral("12/40"));
    // 12 of 40 is exactly 30 percent; the next card has the case that needs rounding.
    EXPECT_EQ(cardText(1, "senderUsePercent"), QStringLiteral("30%"));
    EXPECT_EQ(cardText(1, "senderWarmupLine"), QStringLiteral("Warmup · week 2"));
    EXPECT_EQ(cardText(1, "senderWarmup"), QStringLiteral("Week 2"));
    // Cutting off the fraction would show 38, so this value pins rounding to the nearest percent.
    EXPECT_EQ(cardText(2, "senderUsePercent"), QStringLiteral("39%")); // 31 of 80, 38.75
    EXPECT_EQ(cardText(2, "senderWarmup"), QStringLiteral("Off"));
    EXPECT_EQ(cardText(3, "senderTypeBadge"), QStringLiteral("GMAIL"));
    EXPECT_EQ(cardText(3, "senderStatusBadge"), QStringLiteral("Paused"));
    EXPECT_EQ(cardText(3, "senderLastSend"), QStringLiteral("–"));
    // The switch is on when sending is paused, the reverse of the is_active field it changes.
    EXPECT_TRUE(findIn<QAbstractButton>(senderCard(3), QStringLiteral("senderPausedSwitch"))->isChecked());
    EXPECT_FALSE(findIn<QAbstractButton>(senderCard(1), QStringLiteral("senderPausedSwitch"))->isChecked());
    // The badge says the sender's state once; the switch is named for what
    // it does, never with a state word that can contradict the badge.
    for (const qint64 card : { 1, 3 }) {
        EXPECT_EQ(cardText(card, "senderPausedCaption"), QStringLiteral("Pause sending"));
        EXPECT_NE(cardText(card, "senderPausedCaption"), QStringLiteral("Paused"));
        EXPECT_NE(cardText(card, "senderPausedCaption"), QStringLiteral("Active"));
    }
    EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<b>")).isEmpty());
    expectFitsSmallestWindow(agent);
    shoot("vendaro_senders_tab");

    // A reload shows the spinner in place of the cards.
    server().delayNext("/outreach/senders/", 400);
    click(find(QStringLiteral("sendersReload")));
    // Checked at once, without polling: the 400 ms delay holds the answer back so that the spinner
    // is there to be seen.
    EXPECT_TRUE(find(QStringLiteral("sendersSpinner")));
    EXPECT_FALSE(senderCard(1));
    ASSERT_TRUE(spinUntil([this] { return senderCard(1) != nullptr; }));
}

TEST_F(VendaroSenderPagesTest, anSmtpSenderIsAddedThroughTheFormAndTheListReloads)
{
    openForm();
    EXPECT_EQ(label(QStringLiteral("Add sender account"))->text(), QStringLiteral("Add sender account"));
    click(find(QStringLiteral("senderKind:SMTP")));
    EXPECT_TRUE(find(QStringLiteral("smtpHost")));
    // The add form opens on the Resend kind, and choosing another kind takes its fields off the
    // screen.
    EXPECT_FALSE(find(QStringLiteral("resendFrom")));
    // Without a password an added SMTP sender is refused here.
    type(QStringLiteral("smtpHost"), QStringLiteral(" smtp.fjordline.example "));
    type(QStringLiteral("smtpUser"), QStringLiteral("ops@fjordline.example"));
    submit();
    // value(0) gives an empty string when no toast was shown, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Please fill in all required fields"));
    // The count is unchanged, which shows that the form refused by itself and sent no request.
    EXPECT_EQ(server().callCount("/outreach/senders/"), 1); // the first load only

    // Cleared on purpose: the body below still carries 587, the port used when the field is empty.
    type(QStringLiteral("smtpPort"), QString());
    // The leading and the inner space must reach the server, since they can be part of a password;
    // the host typed above with spaces around it is sent trimmed.
    type(QStringLiteral("smtpPassword"), QStringLiteral(" s3cret pass"));
    choose(find<SearchableDropdownFieldBase>(QStringLiteral("smtpEncryption")), QStringLiteral("SSL"));
    EXPECT_EQ(find<SearchableDropdownFieldBase>(QStringLiteral("smtpEncryption"))->shownText(), QStringLiteral("SSL"));
    // While warming the daily cap is disabled; the week caps are edited.
    EXPECT_FALSE(find<AppTextField>(QStringLiteral("dailyCap"))->editor()->isEnabled());
    // An emptied week falls back to its default: the rule sent below has 15 for week 3, not zero
    // and not a gap.
    type(QStringLiteral("weekCap3"), QString());
    shoot("vendaro_sender_form_smtp");
    expectFitsSmallestWindow(top());

    // Starts before the save, so it covers the POST that carries the password as well as the
    // reload that follows.
    testing_support::LogCapture logs;
    submit();
    submit(); // a second click while saving sends nothing
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender added successfully")); }));
    EXPECT_TRUE(onTop("/vendarov2") || top() == agent);
    const json::Object body = lastOf("/outreach/senders/", "POST");
    // The whole text is compared, so key order counts too. The user name goes out as "email", the
    // SSL label as "ssl", and the disabled daily cap is still sent as 50. One of the three use_
    // flags is true.
    EXPECT_EQ(bodyText(body),
        R"({"use_resend":false,"use_smtp":true,"use_gmail":false,"is_active":true,"daily_capacity":50,)"
        R"("is_warming":true,"warming_rule":{"1":5,"2":10,"3":15,"4":20,"5":25},"cool_down_limit":100,)"
        R"("cool_down_days":6,"email":"ops@fjordline.example","smtp_host":"smtp.fjordline.example",)"
        R"("smtp_port":587,"smtp_security":"ssl","smtp_password":" s3cret pass"})");
    // A second POST from the double click would raise this count, as it covers every method on the
    // path.
    EXPECT_EQ(server().callCount("/outreach/senders/"), 3); // load, one POST, the reload
    ASSERT_TRUE(spinUntil([this] { return senderCard(5) != nullptr; }));
    EXPECT_EQ(cardText(5, "senderTypeBadge"), QStringLiteral("SMTP"));
    // Nothing of the password, nor any sender answer, reached the log.
    EXPECT_FALSE(logs.text().contains(QStringLiteral("s3cret")));
    // This field is part of the sender answers, so finding its name in the log would mean that an
    // answer had been written there.
    EXPECT_FALSE(logs.text().contains(QStringLiteral("smtp_password_set")));
}

TEST_F(VendaroSenderPagesTest, editingAnSmtpSenderKeepsTheStoredPasswordAndDoesNotResumeIt)
{
    // The SMTP sender paused first, so an edit can show that it stays paused.
    openTab(QStringLiteral("Senders"));
    click(findIn(senderCard(2), QStringLiteral("senderPausedSwitch")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender paused")); }));
    // The toast alone is not enough: the badge shows that the card holds the paused state before
    // the form is opened from it.
    ASSERT_TRUE(spinUntil([this] { return cardText(2, "senderStatusBadge") == QStringLiteral("Paused"); }));

    openForm(2);
    EXPECT_TRUE(label(QStringLiteral("Edit sender account")));
    EXPECT_EQ(fieldText(QStringLiteral("smtpHost")), QStringLiteral("smtp.harborpine.example"));
    EXPECT_EQ(fieldText(QStringLiteral("smtpPort")), QStringLiteral("587"));
    EXPECT_EQ(fieldText(QStringLiteral("smtpUser")), QStringLiteral("sales@harborpine.example"));
    // The form opens with the password empty, and saving it that way has to mean "keep the stored
    // one".
    EXPECT_EQ(fieldText(QStringLiteral("smtpPassword")), QString());
    EXPECT_EQ(find<SearchableDropdownFieldBase>(QStringLiteral("smtpEncryption"))->shownText(), QStringLiteral("TLS"));
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("warmingSwitch"))->isChecked());
    // The counterpart of the add form: this sender is not warming, so its daily cap can be edited.
    EXPECT_TRUE(find<AppTextField>(QStringLiteral("dailyCap"))->editor()->isEnabled());
    type(QStringLiteral("dailyCap"), QStringLiteral("120"));
    EXPECT_EQ(find<PrimaryButton>(QStringLiteral("footerPrimary"))->label(), QStringLiteral("Save changes"));
    submit();
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender updated")); }));
    const json::Object body = lastOf("/outreach/senders/2/", "PATCH");
    // What is missing matters here. Without smtp_password the stored password stays, and without
    // is_active the edit cannot resume a paused sender.
    EXPECT_EQ(keysOf(body),
        "use_resend,use_smtp,use_gmail,daily_capacity,is_warming,warming_rule,cool_down_limit,cool_down_days,email,"
        "smtp_host,smtp_port,smtp_security");
    // Read as an integer, so a cap sent as the text "120" would not pass.
    EXPECT_EQ(body.at("daily_capacity").as_int64(), 120);
    ASSERT_TRUE(spinUntil([this] { return senderCard(2) != nullptr; }));
    const auto stored = rawGet("/outreach/senders/");
    ASSERT_TRUE(stored);
    const auto list = json::parseObject(QByteArray::fromStdString(stored->body));
    // If sender 2 were missing from the list, the checks in the loop would never run and the test
    // would pass without them; this flag turns that into a failure.
    bool checked = false;
    for (const json::Value& v : list->at("results").as_array())
        if (v.as_object().at("id").as_int64() == 2) {
            EXPECT_TRUE(v.as_object().at("smtp_password_set").as_bool());
            EXPECT_FALSE(v.as_object().at("is_active").as_bool());
            EXPECT_EQ(v.as_object().at("daily_capacity").as_int64(), 120);
            checked = true;
        }
    EXPECT_TRUE(checked);
    EXPECT_EQ(cardText(2, "senderStatusBadge"), QStringLiteral("Paused"));
}

TEST_F(VendaroSenderPagesTest, theSwitchPausesAndResumesAndSendsTheNegation)
{
    openTab(QStringLiteral("Senders"));
    // The delay keeps the change under way long enough for the busy state to be checked without
    // polling.
    server().delayNext("/outreach/senders/1/", 300);
    click(findIn(senderCard(1), QStringLiteral("senderPausedSwitch")));
    // Busy: a ring in place of the switch; a second flip cannot be made.
    EXPECT_TRUE(findIn(senderCard(1), QStringLiteral("senderToggleBusy")));
    EXPECT_FALSE(findIn(senderCard(1), QStringLiteral("senderPausedSwitch")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender paused")); }));
    // Turning the pause switch on sends is_active false. The exact body also shows that no other
    // field goes along to be overwritten.
    EXPECT_EQ(bodyText(lastOf("/outreach/senders/1/", "PATCH")), R"({"is_active":false})");
    // Waited for before the next flip, because the switch is off the screen while a change runs
    // and an early click would find nothing.
    ASSERT_TRUE(spinUntil([this] { return cardText(1, "senderStatusBadge") == QStringLiteral("Paused"); }));
    click(findIn(senderCard(1), QStringLiteral("senderPausedSwitch")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender resumed")); }));
    EXPECT_EQ(bodyText(lastOf("/outreach/senders/1/", "PATCH")), R"({"is_active":true})");
    ASSERT_TRUE(spinUntil([this] { return cardText(1, "senderStatusBadge") == QStringLiteral("Active"); }));
    // Two flips, two requests; the ring did not let a third one through.
    EXPECT_EQ(server().callCount("/outreach/senders/1/"), 2);

    // Sender 3 starts out paused, so this flip asks to resume it and the failure must leave it
    // paused.
    server().failNext("/outreach/senders/3/", 500);
    click(findIn(senderCard(3), QStringLiteral("senderPausedSwitch")));
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to update sender")); }));
    QAbstractButton* again = nullptr;
    // The ring may still stand in for the switch when the toast appears. The lambda keeps the
    // switch it finds in `again`, so the state is read from the widget now on screen, not from the
    // one clicked.
    ASSERT_TRUE(spinUntil([&] {
        return (again = findIn<QAbstractButton>(senderCard(3), QStringLiteral("senderPausedSwitch"))) != nullptr;
    }));
    EXPECT_TRUE(again->isChecked()) << "still paused";
}

TEST_F(VendaroSenderPagesTest, removalIsAskedFirstAndOnlyTheConfirmingButtonRemoves)
{
    openTab(QStringLiteral("Senders"));
    click(findIn(senderCard(3), QStringLiteral("removeSender")));
    auto* dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("Remove sender"));
    // The question names the address, so the user can tell which sender is about to go.
    EXPECT_EQ(dialog->message(), QStringLiteral("Remove priya.raman@gmail.example? This cannot be undone."));
    click(dialog->cancelButton());
    // The cancelled dialog has to be gone first; findChild does not look at visibility and could
    // hand back the old one for the second removal.
    ASSERT_TRUE(spinUntil([this] { return window->findChild<DtConfirmDialog*>() == nullptr; }));
    // Neither opening the dialog nor cancelling it sent anything for this sender.
    EXPECT_EQ(server().callCount("/outreach/senders/3/"), 0);

    click(findIn(senderCard(3), QStringLiteral("removeSender")));
    dialog = window->findChild<DtConfirmDialog*>();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender removed")); }));
    EXPECT_EQ(server().callCount("/outreach/senders/3/"), 1);
    // Card 1 is required as well: during a reload the spinner hides every card, so the absence of
    // card 3 alone would be true before the new list has arrived.
    ASSERT_TRUE(spinUntil([this] { return senderCard(1) != nullptr && senderCard(3) == nullptr; }));
}

TEST_F(VendaroSenderPagesTest, aGmailSenderNeedsALinkedAccountChosenFromTheList)
{
    openForm();
    click(find(QStringLiteral("senderKind:Gmail")));
    // Saved with no account chosen, to show that the form names the missing choice rather than
    // using its general text about required fields.
    submit();
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Please select a Gmail account"));
    auto* accounts = find<SearchableDropdownFieldBase>(QStringLiteral("gmailAccount"));
    ASSERT_TRUE(accounts);
    EXPECT_EQ(accounts->shownText(), QStringLiteral("Select an account..."));
    choose(accounts, QStringLiteral("growth.harborpine@gmail.example"));
    // The add form starts with warming on, so one click turns it off. That frees the daily cap and
    // removes the week caps.
    click(find(QStringLiteral("warmingSwitch")));
    EXPECT_TRUE(find<AppTextField>(QStringLiteral("dailyCap"))->editor()->isEnabled());
    EXPECT_FALSE(find(QStringLiteral("warmupWeeks")));
    submit();
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender added successfully")); }));
    // With warming off the rule is sent as an empty object, not as the default weeks. The chosen
    // account gives both the address and the integration id, though only its address was picked in
    // the list.
    EXPECT_EQ(bodyText(lastOf("/outreach/senders/", "POST")),
        R"({"use_resend":false,"use_smtp":false,"use_gmail":true,"is_active":true,"daily_capacity":50,)"
        R"("is_warming":false,"warming_rule":{},"cool_down_limit":100,"cool_down_days":6,)"
        R"("email":"growth.harborpine@gmail.example","gmail_integration_id":12})");
}

TEST_F(VendaroSenderPagesTest, anEditedGmailSenderOpensWithItsAccountChosen)
{
    openForm(3);
    auto* accounts = find<SearchableDropdownFieldBase>(QStringLiteral("gmailAccount"));
    ASSERT_TRUE(accounts);
    // The form shows the stored account without a click; openForm has waited for the linked
    // accounts by then, so this is not the passing state of a list still loading.
    EXPECT_EQ(accounts->shownText(), QStringLiteral("priya.raman@gmail.example"));
    EXPECT_TRUE(find(QStringLiteral("senderKind:Gmail"))->property("selected").toBool());
}

// Linked accounts the answer held but could not be read are told under the
// account list, the readable ones still to be chosen; with none readable the
// notice stands in place of "No linked Google accounts found".
TEST_F(VendaroSenderPagesTest, unreadableLinkedAccountsAreToldBesideTheReadableOnes)
{
    // There are two linked accounts, so spoiling one leaves one to choose and spoiling both leaves
    // none. `list` says whether the dropdown is still expected, and the two notices cover singular
    // and plural.
    const struct {
        const char* what;
        int spoiled;
        const char* notice;
        bool list;
    } cases[] = {
        { "one of two unreadable", 1, "1 record could not be read", true },
        { "none readable", 2, "2 records could not be read", false },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const int spoiled = k.spoiled;
        // Set before the form opens, since it changes the next answer on this path and the form
        // asks for the accounts on opening. The count is captured by value because the function
        // runs later, when that answer is made.
        server().rewriteNext("/outreach/senders/available-gmail/",
            [spoiled](const std::string& body) { return testing_support::spoilRows(body, spoiled); });
        openForm();
        click(find(QStringLiteral("senderKind:Gmail")));
        QLabel* notice = nullptr;
        ASSERT_TRUE(
            spinUntil([&] { return (notice = find<QLabel>(QStringLiteral("gmailAccountsUnreadable"))) != nullptr; }));
        EXPECT_EQ(notice->text(), QString::fromLatin1(k.notice));
        // The text for no accounts would be untrue here: accounts did arrive, they just could not
        // be read.
        EXPECT_FALSE(find(QStringLiteral("gmailAccountsEmpty")));
        auto* accounts = find<SearchableDropdownFieldBase>(QStringLiteral("gmailAccount"));
        EXPECT_EQ(accounts != nullptr, k.list);
        if (accounts) {
            // The readable account is still to be chosen.
            choose(accounts, QStringLiteral("growth.harborpine@gmail.example"));
            EXPECT_EQ(accounts->shownText(), QStringLiteral("growth.harborpine@gmail.example"));
        }
        shoot(k.list ? "vendaro_sender_gmail_unreadable" : "vendaro_sender_gmail_none_readable");
        // The form is closed and the tabs page awaited, because the next round opens it anew from
        // the Senders tab and needs a fresh request to spoil.
        click(find(QStringLiteral("footerSecondary")));
        ASSERT_TRUE(spinUntil([this] { return top() == agent; }));
    }
}

TEST_F(VendaroSenderPagesTest, aRefusedSaveKeepsTheFormAndAnAnswerAfterClosingShowsNothing)
{
    openForm();
    // The field is filled in, so the check for required fields does not stop it; what is expected
    // is the toast of a failed save.
    type(QStringLiteral("resendFrom"), QStringLiteral("not-an-address"));
    submit();
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to add sender")); }));
    EXPECT_TRUE(onTop("VendaroV2AddSenderScreen"));
    // The typed text is still there, so the user can correct it instead of starting again.
    EXPECT_EQ(fieldText(QStringLiteral("resendFrom")), QStringLiteral("not-an-address"));

    type(QStringLiteral("resendFrom"), QStringLiteral("hello@fjordline.example"));
    // Holds the answer back for half a second, so that Cancel is clicked while the save is still
    // running.
    server().delayNext("/outreach/senders/", 500);
    submit();
    click(find(QStringLiteral("footerSecondary"))); // Cancel while the save runs
    EXPECT_EQ(top(), agent);
    // Counted after closing and compared later, because the refused save above has already left a
    // toast in the record.
    const int shown = int(toasts->messages().size());
    // Without this wait the comparison would hold simply because the answer had not come yet.
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(toasts->messages().size(), shown);
    EXPECT_EQ(top(), agent);
}

TEST_F(VendaroSenderPagesTest, aSavedEditWhoseReloadFailsStillClosesTheForm)
{
    openForm(1);
    type(QStringLiteral("resendFrom"), QStringLiteral("outreach2@harborpine.example"));
    // Set once the form is open, so it hits the list request that follows the save. The save
    // itself goes to the path of sender 1 and is answered normally.
    server().malformNext("/outreach/senders/");
    submit();
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sender updated")); }));
    // The saved edit alone decides that the form closes; keeping it open over a failed reload
    // would suggest that the change was lost.
    EXPECT_EQ(top(), agent);
    // The resend sender kept its key: none was sent.
    EXPECT_FALSE(lastOf("/outreach/senders/1/", "PATCH").contains("resend_api_key"));
}

TEST_F(VendaroSenderPagesTest, warmupCountsRecipientsAsTypedAndShowsTheResults)
{
    openTab(QStringLiteral("Spam Protection"));
    // No valid recipient is no success: the count is green only from one on.
    const auto countColour
        = [this] { return find<QLabel>(QStringLiteral("warmupValidCount"))->palette().color(QPalette::WindowText); };
    // The label is looked up anew for each check, as is its colour, so the current widget is read
    // even if the page has rebuilt it.
    EXPECT_EQ(find<QLabel>(QStringLiteral("warmupValidCount"))->text(), QStringLiteral("0 valid"));
    EXPECT_NE(countColour(), tokens::color(tokens::kSuccessGreen));
    EXPECT_EQ(countColour(), tokens::color(tokens::kSecondaryGrey));
    // The first active sender is chosen at start.
    EXPECT_EQ(find<QLabel>(QStringLiteral("warmupSenderText"))->text(),
        QStringLiteral("outreach@harborpine.example · Resend"));
    // With no valid recipient the click ends in a hint, as the empty form on the Senders tab does.
    click(find(QStringLiteral("sendWarmupButton")));
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Add at least one valid recipient"));
    type(QStringLiteral("warmupRecipients"), QStringLiteral("ana@nordpost.example, bad address"));
    // The comma separates two entries and "bad address" is not counted, which leaves one.
    EXPECT_EQ(find<QLabel>(QStringLiteral("warmupValidCount"))->text(), QStringLiteral("1 valid"));
    EXPECT_EQ(countColour(), tokens::color(tokens::kSuccessGreen));
    // The keys go straight to the editor, without the click and the clearing that `type` does, so
    // each address is added on a new line after what is there.
    QTest::keyClick(find<AppTextField>(QStringLiteral("warmupRecipients"))->editor(), Qt::Key_Return);
    QTest::keyClicks(
        find<AppTextField>(QStringLiteral("warmupRecipients"))->editor(), QStringLiteral("bounce@nordpost.example"));
    QTest::keyClick(find<AppTextField>(QStringLiteral("warmupRecipients"))->editor(), Qt::Key_Return);
    QTest::keyClicks(
        find<AppTextField>(QStringLiteral("warmupRecipients"))->editor(), QStringLiteral("BEN@Nordpost.example"));
    // Four entries by now, separated by a comma and line ends: ana, the bad one, bounce and BEN.
    // Three are valid, and the capitals in the last do not matter.
    EXPECT_EQ(find<QLabel>(QStringLiteral("warmupValidCount"))->text(), QStringLiteral("3 valid"));

    // The sheet offers paused senders too, the paused one marked.
    click(find(QStringLiteral("warmupSenderSelector")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("singleSelectSheet")) != nullptr; }));
    QWidget* smtpRow = nullptr;
    QStringList offered;
    for (QWidget* row : find(QStringLiteral("singleSelectSheet"))->findChildren<QWidget*>(QStringLiteral("sheetRow"))) {
        const QString text = row->findChild<QLabel*>(QStringLiteral("sheetRowLabel"))->text();
        offered << text;
        // The row is kept while its text is collected, so the whole offer can be checked before
        // one is clicked.
        if (text.startsWith(QStringLiteral("sales@")))
            smtpRow = row;
    }
    EXPECT_TRUE(offered.contains(QStringLiteral("priya.raman@gmail.example · Gmail (paused)")));
    EXPECT_EQ(offered.size(), 3);
    ASSERT_TRUE(smtpRow);
    click(smtpRow);
    // The send below takes its sender from this choice, so the new text is awaited first;
    // sender_id 2 in the body depends on it.
    ASSERT_TRUE(spinUntil([this] {
        return find<QLabel>(QStringLiteral("warmupSenderText"))->text()
            == QStringLiteral("sales@harborpine.example · SMTP");
    }));
    type(QStringLiteral("warmupSubject"), QStringLiteral("  Did this land?  "));
    // Set through the field's controller rather than typed, so the line break gets in as part of
    // the text.
    find<AppTextField>(QStringLiteral("warmupBody"))->controller()->setText(QStringLiteral(" Hi,\nplease reply "));
    click(find(QStringLiteral("sendWarmupButton")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Sent 2, failed 1")); }));
    // The bad entry is left out and the capitals are kept as typed. The subject is trimmed, while
    // the body keeps its outer spaces and has its line break turned into <br>.
    EXPECT_EQ(bodyText(lastOf("/outreach/warmup/", "POST")),
        R"({"sender_id":2,"recipients":["ana@nordpost.example","bounce@nordpost.example","BEN@Nordpost.example"],)"
        R"("subject":"Did this land?","body":" Hi,<br>please reply "})");
    QWidget* results = find(QStringLiteral("warmupResults"));
    ASSERT_TRUE(results);
    // One failed row and two good ones match the toast and add up to the three recipients sent.
    EXPECT_EQ(results->findChildren<QWidget*>(QStringLiteral("warmupRowFailed")).size(), 1);
    EXPECT_EQ(results->findChildren<QWidget*>(QStringLiteral("warmupRowOk")).size(), 2);
    EXPECT_TRUE(find(QStringLiteral("warmupViaPill")));
    expectFitsSmallestWindow(agent);
    shoot("vendaro_spam_protection_results");

    // A failed send keeps the last results.
    server().failNext("/outreach/warmup/", 500);
    // Nothing is filled in again: the recipients are still in the field, so this click gets past
    // the check for them and reaches the failing request.
    click(find(QStringLiteral("sendWarmupButton")));
    ASSERT_TRUE(spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to send warmup")); }));
    EXPECT_TRUE(find(QStringLiteral("warmupResults")));
}
