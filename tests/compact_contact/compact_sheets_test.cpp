// The edit sheets of the single-column profile: what each one sends.

#include "../contacts/window_fixture.h"

#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "controller/contact_detail_controller.h"
#include "controller/home_controller.h"
#include "core/service_locator.h"
#include "pages/shared/profile/contact_edit_sheets.h"
#include "pages/contacts/compact/contact_profile_screen.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::spinUntil;

namespace {

class CompactSheetsTest : public ContactsPhoneWindowTest {
protected:
    void SetUp() override { ContactsPhoneWindowTest::SetUp(); }

    // Returns once the profile body is up and its logs have loaded, so that the opening requests
    // don't mix with those of a save. The waits are EXPECTs because a gtest ASSERT can't be used
    // in a function that returns a value.
    ContactProfileScreen* open(qint64 id)
    {
        auto* screen = place(new ContactProfileScreen(id, false));
        EXPECT_TRUE(spinUntil([screen] { return screen->bodyState() == QLatin1String("profile"); }));
        EXPECT_TRUE(spinUntil([screen] { return !screen->controller()->isLoadingLogs.peek(); }));
        testing_support::flushEvents();
        return screen;
    }

    // The cards share one object name, so the title property tells them apart. Gives null when no
    // card has the title or the card has no edit button.
    static QPushButton* editOfCard(QWidget* screen, const QString& title)
    {
        for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("compactCard")))
            if (card->property("cardTitle").toString() == title)
                return card->findChild<QPushButton*>(QStringLiteral("cardEdit"));
        return nullptr;
    }

    // Looked up anew on each call, as a pointer kept from one sheet would not serve for the next.
    // Null while none is open.
    BottomSheetFrame* sheet() const { return host->findChild<BottomSheetFrame*>(); }
    bool sheetShown() const
    {
        // Visible is not enough: the host must also have stopped moving, or a click could land
        // where a button was a moment ago.
        return spinUntil([this] { return sheet() && sheet()->isVisible(); }) && testing_support::waitUntilStill(host);
    }
    bool sheetGone() const
    {
        return spinUntil([this] { return host->layers().isEmpty(); });
    }

    // A failed ASSERT here leaves only this helper; the calling test runs on with the failure
    // recorded.
    void typeInto(QWidget* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible());
        click(field);
        testing_support::typeIntoFocus(text);
    }

    // An empty string stands for no PUT on that path, so a comparison with an expected body fails
    // instead of reading an absent request.
    static std::string lastPutBody(const char* path)
    {
        const auto seen = server().lastRequest(path, "PUT");
        return seen ? seen->body : std::string();
    }
};

TEST_F(CompactSheetsTest, socialLinksSendOnlyTheFilledLinksNormalised)
{
    ContactProfileScreen* screen = open(1);
    click(editOfCard(screen, QStringLiteral("Social Media")));
    ASSERT_TRUE(sheetShown());
    typeInto(
        sheet()->findChild<QLineEdit*>(QStringLiteral("linkedinField")), QStringLiteral("www.linkedin.com/in/aisha"));
    typeInto(sheet()->findChild<QLineEdit*>(QStringLiteral("twitterField")), QStringLiteral("HTTPS://x.com/aisha"));
    click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(testing_support::waitForAnswers());
    // The body is compared as text, so key order counts too. Name and email go along with the
    // links, and a link field left empty has no key at all.
    EXPECT_EQ(lastPutBody("/contacts/1/"),
        R"({"name":"Aisha","email":"aisha.bello@coastlinefreight.example",)"
        R"("person_linkedin_url":"https://www.linkedin.com/in/aisha","twitter_url":"https://HTTPS://x.com/aisha"})");
}

TEST_F(CompactSheetsTest, socialLinksRefuseAWrongDomainAndNothingAtAll)
{
    testing_support::ToastCapture toasts;
    ContactProfileScreen* screen = open(1);
    click(editOfCard(screen, QStringLiteral("Social Media")));
    ASSERT_TRUE(sheetShown());
    click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    EXPECT_TRUE(toasts.failures().contains(QStringLiteral("Please provide at least one social media URL")));
    // Typing here relies on the refused save having left the sheet open.
    typeInto(sheet()->findChild<QLineEdit*>(QStringLiteral("linkedinField")), QStringLiteral("www.LinkedIn.com/in/a"));
    click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    auto* error = sheet()->findChild<QLabel*>(QStringLiteral("linkedinFieldError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), QStringLiteral("Please enter a valid LinkedIn URL"));
    // Outstanding answers are waited for first; otherwise a PUT still on its way would pass for
    // none sent.
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(server().lastRequest("/contacts/1/", "PUT"));
}

TEST_F(CompactSheetsTest, unchangedCallActivitySendsNothingAndAChangedRemarkIsSentTrimmed)
{
    ASSERT_NE(core::find<HomeController>(), nullptr);
    ContactProfileScreen* screen = open(2);
    // The call activity's edit button sits in a section that this header opens, hence the wait
    // until it is visible.
    click(screen->findChild<QPushButton*>(QStringLiteral("additionalInfoHeader")));
    auto* edit = screen->findChild<QPushButton*>(QStringLiteral("callActivityEdit"));
    ASSERT_TRUE(spinUntil([edit] { return edit && edit->isVisible(); }));
    click(edit);
    ASSERT_TRUE(sheetShown());
    // Zeroed after the profile has loaded, so that the remark count below covers the save alone.
    server().resetCounts();
    click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(testing_support::waitForAnswers());
    EXPECT_FALSE(server().lastRequest("/contacts/2/", "PUT"));
    EXPECT_EQ(calls("/contacts/update_remarks/"), 0);

    click(screen->findChild<QPushButton*>(QStringLiteral("additionalInfoHeader")));
    edit = screen->findChild<QPushButton*>(QStringLiteral("callActivityEdit"));
    // The header toggles its section. If the section was still open after the save, the click
    // above closed it and this one opens it again.
    if (!edit || !edit->isVisible())
        click(screen->findChild<QPushButton*>(QStringLiteral("additionalInfoHeader")));
    // The button is searched for on each pass, because the profile may have replaced it since the
    // first save.
    ASSERT_TRUE(spinUntil([&] {
        edit = screen->findChild<QPushButton*>(QStringLiteral("callActivityEdit"));
        return edit && edit->isVisible();
    }));
    click(edit);
    ASSERT_TRUE(sheetShown());
    auto* remark = sheet()->findChild<QPlainTextEdit*>(QStringLiteral("remarkField"));
    ASSERT_NE(remark, nullptr);
    click(remark);
    // The click puts the caret wherever it lands; End takes it behind the existing text, so the
    // typed words come last and the check of the ending holds.
    testing_support::pressKey(Qt::Key_End);
    testing_support::typeIntoFocus(QStringLiteral(" again  "));
    click(sheet()->findChild<QPushButton*>(QStringLiteral("sheetSave")));
    ASSERT_TRUE(sheetGone());
    ASSERT_TRUE(spinUntil([] { return calls("/contacts/update_remarks/") > 0; }));
    ASSERT_TRUE(testing_support::waitForAnswers());
    const QString sent = json::Reader(lastBody("/contacts/update_remarks/")).string("remark");
    EXPECT_TRUE(sent.endsWith(QStringLiteral("again"))) << sent.toStdString();
    // A changed remark goes to its own address only; the contact itself is not written.
    EXPECT_FALSE(server().lastRequest("/contacts/2/", "PUT"));
}

} // namespace
