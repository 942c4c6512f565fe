// The e-mail agents at phone width: the gallery entry of each screen (the
// first agent and its settings, the second agent) opens it in the
// 360 x 724 frame, where it fits.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "pages/dev/phone_forms_gallery.h"
#include "pages/dev/table_kit_gallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>

namespace {

class EmailAgentsPhoneTest : public testing_support::PhoneWindowTest<ContactsTest> {
protected:
    QString routeUnder() const override { return QStringLiteral("/academy"); }
};

} // namespace

TEST_F(EmailAgentsPhoneTest, theGalleryFrameIsThePhonesAndEachScreenFitsIt)
{
    qputenv("KESTRUM_GALLERY", "email-agents-compact");
    std::unique_ptr<QWidget> gallery(
        createDevGalleryFromEnvironment(nullptr, [](QWidget* p) { return new QWidget(p); }));
    qunsetenv("KESTRUM_GALLERY");
    ASSERT_TRUE(gallery);
    QWidget* frame = phone_forms_gallery::kEmailAgents.rootView(gallery.get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), testing_support::kPhoneSize);
    gallery.reset();
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("email_agents_compact"),
        phone_forms_gallery::kEmailAgents.entries, phone_forms_gallery::kEmailAgents.open);
}

// Each tab of the outreach agent, tapped on its tab row, fits the phone:
// the date chips wrap, a lead's or a sender's address ends in "…", and the
// floating buttons lie over none of the cards' controls.
TEST_F(EmailAgentsPhoneTest, eachOutreachAgentTabTappedFitsThePhone)
{
    core::Navigator::instance().to(QStringLiteral("/vendarov2"));
    testing_support::waitForAnswers();
    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("vendaroTabBar"));
    ASSERT_TRUE(bar && bar->controller());
    for (int i = 0; i < bar->controller()->length(); ++i) {
        SCOPED_TRACE(i);
        // The row scrolls sideways: the tab is brought into view first, as a finger would.
        const QRect pill = bar->buttonRect(i);
        QScrollArea* row = bar->scrollArea();
        const QPoint inRow = row->widget()->mapFrom(bar, pill.center());
        row->ensureVisible(inRow.x(), inRow.y(), pill.width() / 2, 0);
        testing_support::flushEvents();
        testing_support::click(bar, bar->buttonRect(i).center());
        EXPECT_TRUE(testing_support::spinUntil([&] { return bar->controller()->index() == i; }));
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("outreach_agent_tab_%1_360x724").arg(i));
    }
}

// A lead tapped in the Leads tab opens its mail over the agent, which fits
// the phone: the person's lines and the sender's address end in "…".
TEST_F(EmailAgentsPhoneTest, aLeadTappedInTheLeadsTabShowsItsMailWithinThePhone)
{
    core::Navigator::instance().to(QStringLiteral("/vendarov2"));
    testing_support::waitForAnswers();
    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("vendaroTabBar"));
    ASSERT_TRUE(bar && bar->controller());
    QWidget* tab = nullptr;
    for (int i = 0; i < bar->controller()->length() && !tab; ++i) {
        const QRect pill = bar->buttonRect(i);
        QScrollArea* row = bar->scrollArea();
        const QPoint inRow = row->widget()->mapFrom(bar, pill.center());
        row->ensureVisible(inRow.x(), inRow.y(), pill.width() / 2, 0);
        testing_support::flushEvents();
        testing_support::click(bar, bar->buttonRect(i).center());
        testing_support::waitForAnswers();
        auto* leads = window->findChild<QWidget*>(QStringLiteral("vendaroLeadsTab"));
        if (leads && leads->isVisible())
            tab = leads;
    }
    ASSERT_TRUE(tab);
    QWidget* card = nullptr;
    ASSERT_TRUE(testing_support::spinUntil([&] {
        for (QWidget* w : tab->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("vendaroLeadCard:")))
                return (card = w) != nullptr;
        return false;
    }));
    testing_support::click(card, QPoint(card->width() / 4, card->height() / 2));
    ASSERT_TRUE(testing_support::spinUntil([this] {
        auto* mail = window->findChild<QWidget*>(QStringLiteral("vendaroLeadEmailScreen"));
        return mail && mail->isVisible();
    }));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("outreach_agent_lead_mail_360x724"));
}

// Automation Settings opens the Outreach Schedule by a tap on its row; the
// schedule fits the phone, and its switches and its "+" are in view and
// answer a tap.
TEST_F(EmailAgentsPhoneTest, theOutreachScheduleTappedFromAutomationSettingsFitsAndItsControlsAnswer)
{
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/email-settings"));
    testing_support::waitForAnswers();
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("automation_settings_360x724"));
    testing_support::click(window->findChild<QWidget*>(QStringLiteral("settingItemOutreachSchedule")));
    ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-outreach-schedule"; }));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("outreach_schedule_360x724"));
    const auto inView = [this](QWidget* w) {
        return w && window->rect().contains(QRect(w->mapTo(window.get(), QPoint()), w->size()));
    };
    for (const char* name : { "outreachEnabledSwitch", "sendLinkedinSwitch" }) {
        auto* toggle = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!toggle || !toggle->isVisible())
            continue;
        SCOPED_TRACE(name);
        const bool before = toggle->isChecked();
        testing_support::click(toggle);
        EXPECT_TRUE(inView(toggle));
        EXPECT_NE(toggle->isChecked(), before);
    }
    auto* count = window->findChild<QLabel*>(QStringLiteral("maxEmailsValue"));
    auto* plus = window->findChild<QWidget*>(QStringLiteral("counterPlus"));
    ASSERT_TRUE(count && plus);
    const QString before = count->text();
    testing_support::click(plus);
    EXPECT_TRUE(inView(plus));
    EXPECT_NE(count->text(), before);
}
