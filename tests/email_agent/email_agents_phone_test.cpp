// The e-mail agents at phone width: the gallery entry of each screen (the
// first agent and its settings, the second agent) opens it in the
// 360 x 724 frame, where it fits.

#include "../contacts/contacts_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/tab_switcher/tab_switcher.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "pages/dev/fit_check.h"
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

// Taps the agent's tab `i` on its tab row, brought into view first as a finger would.
void tapAgentTab(AppTabBarCommonWidget* bar, int i)
{
    const QRect pill = bar->buttonRect(i);
    QScrollArea* row = bar->scrollArea();
    const QPoint inRow = row->widget()->mapFrom(bar, pill.center());
    row->ensureVisible(inRow.x(), inRow.y(), pill.width() / 2, 0);
    testing_support::flushEvents();
    testing_support::click(bar, bar->buttonRect(i).center());
    testing_support::waitForAnswers();
}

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
    const testing_support::ProgramLook look;
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    core::Navigator::instance().to(QStringLiteral("/vendarov2"));
    testing_support::waitForAnswers();
    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("vendaroTabBar"));
    ASSERT_TRUE(bar && bar->controller());
    for (int i = 0; i < bar->controller()->length(); ++i) {
        SCOPED_TRACE(i);
        tapAgentTab(bar, i);
        EXPECT_TRUE(testing_support::spinUntil([&] { return bar->controller()->index() == i; }));
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("outreach_agent_tab_%1_360x724").arg(i));
        EXPECT_EQ(fit_check::cutAtTopOrBottom(window.get()), QStringList());
    }
}

// What a first tap on an agent's tab opens fits the phone too: the
// Pipeline's contacts and companies (a role, a company or an address ends
// in "…"), the Activity's timeline, the sender form the Senders' "+"
// opens, and the e-mail agent's leads by company.
TEST_F(EmailAgentsPhoneTest, whatAFirstTapOnAnAgentTabOpensFitsThePhone)
{
    const testing_support::ProgramLook look;
    ASSERT_TRUE(testing_support::ProgramLook::hasTheRealFont()) << "the build's assets hold no Poppins";
    struct Case {
        const char* route;
        const char* tabBar;
        int tab;
        const char* tapped; // a TabSwitcher's name, or a button's
        int segment; // the switcher's segment; -1 for a button
        const char* shot;
    };
    const Case cases[] = {
        { "/vendarov2", "vendaroTabBar", 1, "vendaroPipelineType", 1, "outreach_pipeline_contacts_360x724" },
        { "/vendarov2", "vendaroTabBar", 1, "vendaroPipelineType", 2, "outreach_pipeline_companies_360x724" },
        { "/vendarov2", "vendaroTabBar", 4, "addSenderButton", -1, "outreach_add_sender_360x724" },
        { "/vendarov2", "vendaroTabBar", 8, "vendaroActivityView", 1, "outreach_activity_timeline_360x724" },
        { "/email-stat", "emailTabBar", 1, "leadsViewSwitcher", 1, "email_agent_leads_by_company_360x724" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        auto& nav = core::Navigator::instance();
        while (nav.depth() > 1 && nav.back())
            testing_support::flushEvents();
        nav.to(QString::fromLatin1(c.route));
        testing_support::waitForAnswers();
        auto* bar = window->findChild<AppTabBarCommonWidget*>(QString::fromLatin1(c.tabBar));
        ASSERT_TRUE(bar);
        tapAgentTab(bar, c.tab);
        QWidget* tapped = nullptr;
        ASSERT_TRUE(testing_support::spinUntil([&] {
            for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(c.tapped)))
                if (w->isVisible())
                    tapped = w;
            return tapped != nullptr;
        }));
        if (c.segment >= 0)
            testing_support::click(tapped, static_cast<TabSwitcher*>(tapped)->segmentRect(c.segment).center());
        else
            testing_support::click(tapped);
        testing_support::expectFitsThePhone(window.get(), QString::fromLatin1(c.shot));
        EXPECT_EQ(fit_check::cutAtTopOrBottom(window.get()), QStringList());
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
        tapAgentTab(bar, i);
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

// Each template of the e-mail agent, tapped in its Templates tab, opens its
// details, its preview sheet and its editor, and each fits the phone: the
// cards, the body, the variable chips, the fields and the editors stay
// inside the frame.
TEST_F(EmailAgentsPhoneTest, eachTemplateTappedShowsItsDetailsPreviewAndEditorWithinThePhone)
{
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/email-stat"));
    testing_support::waitForAnswers();
    const auto cards = [this] {
        QList<QWidget*> shown;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("emailTemplateCard")))
            if (w->isVisible())
                shown << w;
        return shown;
    };
    const auto openTemplatesTab = [this] {
        auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("emailTabBar"));
        ASSERT_TRUE(bar);
        testing_support::click(bar, bar->buttonRect(2).center());
        testing_support::waitForAnswers();
    };
    openTemplatesTab();
    ASSERT_TRUE(testing_support::spinUntil([&] { return !cards().isEmpty(); }));
    const qsizetype count = cards().size();
    for (qsizetype i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        openTemplatesTab();
        ASSERT_TRUE(testing_support::spinUntil([&] { return cards().size() == count; }));
        testing_support::click(cards().at(i), QPoint(20, cards().at(i)->height() / 2));
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-ai-template-preview"; }));
        auto* details = window->findChild<QWidget*>(QStringLiteral("emailTemplatePreviewScreen"));
        ASSERT_TRUE(details);
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("email_template_%1_details_360x724").arg(i));

        const qsizetype layers = overlay->layers().size();
        testing_support::click(details->findChild<QWidget*>(QStringLiteral("bottomSecondary")));
        ASSERT_TRUE(testing_support::spinUntil([&] { return overlay->layers().size() > layers; }));
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("email_template_%1_preview_360x724").arg(i));
        testing_support::click(window->findChild<QWidget*>(QStringLiteral("previewSheetCloseIcon")));
        ASSERT_TRUE(testing_support::spinUntil([&] { return overlay->layers().size() == layers; }));

        testing_support::click(details->findChild<QWidget*>(QStringLiteral("bottomPrimary")));
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-ai-template-edit"; }));
        testing_support::expectFitsThePhone(window.get(), QStringLiteral("email_template_%1_edit_360x724").arg(i));
        nav.back();
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-stat"; }));
    }
}

namespace {

// The shown toast cards in `window`, where they lie in it.
QList<QRect> toastsShownIn(QWidget* window)
{
    QList<QRect> at;
    for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("toastCard")))
        if (card->isVisible())
            at << QRect(card->mapTo(window, QPoint()), card->size());
    return at;
}

} // namespace

// A result told on a phone screen stands clear of what a user taps at its
// foot: the Search Filters' Reset and Save Filters, and the round add
// button over the e-mail agent's tabs.
TEST_F(EmailAgentsPhoneTest, aToastStandsClearOfTheBarOfButtonsAndTheFloatingAddButton)
{
    const ToastPresenter before = setToastPresenter({});
    DesktopToasts::install();
    auto& nav = core::Navigator::instance();
    const auto expectClearOf = [this](const QStringList& names, const QString& shot) {
        ASSERT_TRUE(testing_support::spinUntil([this] { return !toastsShownIn(window.get()).isEmpty(); }));
        testing_support::waitUntilStill(window.get());
        testing_support::saveScreenshot(window.get(), shot);
        for (const QString& name : names) {
            QWidget* control = nullptr;
            for (QWidget* w : window->findChildren<QWidget*>(name))
                if (w->isVisible())
                    control = w;
            ASSERT_TRUE(control) << name.toStdString();
            const QRect under(control->mapTo(window.get(), QPoint()), control->size());
            for (const QRect& toast : toastsShownIn(window.get()))
                EXPECT_FALSE(toast.intersects(under)) << shot.toStdString() << ": a toast over " << name.toStdString();
        }
    };

    nav.to(QStringLiteral("/email-settings"));
    testing_support::waitForAnswers();
    testing_support::click(window->findChild<QWidget*>(QStringLiteral("settingItemSearchFilters")));
    ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-search-filters"; }));
    testing_support::waitForAnswers();
    QWidget* save = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("bottomPrimary")))
        if (w->isVisible())
            save = w;
    testing_support::click(save);
    testing_support::waitForAnswers();
    expectClearOf({ QStringLiteral("bottomPrimary"), QStringLiteral("bottomSecondary") },
        QStringLiteral("email_search_filters_saved_toast_360x724"));

    nav.to(QStringLiteral("/email-stat"));
    testing_support::waitForAnswers();
    // The round add button shows over the Leads tab.
    auto* bar = window->findChild<AppTabBarCommonWidget*>(QStringLiteral("emailTabBar"));
    ASSERT_TRUE(bar);
    testing_support::click(bar, bar->buttonRect(1).center());
    testing_support::waitForAnswers();
    DesktopToasts::show(QStringLiteral("Lead added successfully"), ToastType::success, std::chrono::seconds(30));
    expectClearOf({ QStringLiteral("emailAddLeadButton") }, QStringLiteral("email_agent_toast_over_add_360x724"));
    setToastPresenter(before);
}

// Each row of Automation Settings, tapped, opens a screen that fits the
// phone; the Search Filters' sections, each opened by a tap on its header,
// keep their arrows and their fields inside the frame.
TEST_F(EmailAgentsPhoneTest, eachAutomationSettingsRowTappedOpensAScreenWithinThePhone)
{
    auto& nav = core::Navigator::instance();
    nav.to(QStringLiteral("/email-settings"));
    testing_support::waitForAnswers();
    struct Row {
        const char* item;
        const char* route;
    };
    for (const Row& row : { Row { "settingItemOutreachSchedule", "/email-outreach-schedule" },
             Row { "settingItemDiscoveryFrequency", "/email-discovery-frequency" },
             Row { "settingItemSearchFilters", "/email-search-filters" } }) {
        SCOPED_TRACE(row.item);
        QWidget* item = window->findChild<QWidget*>(QString::fromLatin1(row.item));
        ASSERT_TRUE(item);
        testing_support::click(item);
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == QLatin1String(row.route); }));
        const QString shot = QString::fromLatin1(row.route).mid(1).replace(u'-', u'_');
        testing_support::expectFitsThePhone(window.get(), shot + QStringLiteral("_360x724"));
        for (const char* section : { "advancedSection", "fundingSection", "jobSection" }) {
            QWidget* header = window->findChild<QWidget*>(QString::fromLatin1(section) + QStringLiteral("Header"));
            if (!header || !header->isVisible())
                continue;
            SCOPED_TRACE(section);
            testing_support::click(header);
            testing_support::expectFitsThePhone(
                window.get(), shot + QStringLiteral("_") + QString::fromLatin1(section) + QStringLiteral("_360x724"));
            testing_support::click(header);
        }
        nav.back();
        ASSERT_TRUE(testing_support::spinUntil([&] { return nav.currentRoute() == u"/email-settings"; }));
    }
}
