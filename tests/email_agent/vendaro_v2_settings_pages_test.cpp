// The Settings tab with its schedule, targeting and test-mode pages, and the
// Templates tab with the template list, AI generation and the custom
// builder, against the stand-in, driven by clicks and keys.

#include "vendaro_v2_pages_fixture.h"

#include "common_widgets/common_tab_switcher/common_tab_switcher.h"
#include "common_widgets/time_zone_picker/time_zone_picker_field.h"
#include "common_widgets/time_zone_picker/time_zones.h"

#include <QListView>
#include <QTimeEdit>

using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

class VendaroSettingsPagesTest : public VendaroPagesTest {
protected:
    void openEntry(const QString& tab, const QString& prefix, const QString& title, const char* page)
    {
        openTab(tab);
        click(find(prefix + title));
        ASSERT_TRUE(onTop(page)) << page;
        flushEvents();
    }
    void save() { click(find(QStringLiteral("configSaveButton"))); }
    // Picks a time as a user does: the field opens the picker, the arrows
    // move the hour, "OK" takes it.
    void stepHour(const QString& field, int steps)
    {
        click(find<AppTextField>(field)->editor());
        QTimeEdit* edit = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (edit = find<QTimeEdit>(QStringLiteral("timePickerEdit"))) != nullptr; }));
        click(edit);
        QTest::keyClick(edit, Qt::Key_Home);
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(edit, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        click(find(QStringLiteral("pickerOk")));
        ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("timePickerEdit")) == nullptr; }));
    }
    bool chipSelected(const QString& day) const
    {
        QWidget* chip = find(QStringLiteral("runDay:") + day);
        return chip && chip->property("selected").toBool();
    }
    void clickSegment(const char* switcher, int position)
    {
        auto* s = find<TabSwitcher>(QString::fromLatin1(switcher));
        ASSERT_TRUE(s);
        click(s, s->segmentRect(position).center());
    }
};

} // namespace

TEST_F(VendaroSettingsPagesTest, theAutomationSwitchSavesOnlyActiveAndShowsTheReloadedValue)
{
    openTab(QStringLiteral("Settings"));
    auto* sw = find<QAbstractButton>(QStringLiteral("automationSwitch"));
    ASSERT_TRUE(sw);
    EXPECT_TRUE(sw->isChecked());
    server().delayNext("/outreach/config/4/", 300);
    click(sw);
    EXPECT_TRUE(find(QStringLiteral("automationBusy")));
    EXPECT_FALSE(find(QStringLiteral("automationSwitch")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Automation disabled")); }));
    EXPECT_EQ(bodyText(lastOf("/outreach/config/4/", "PATCH")), R"({"active":false})");
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("automationSwitch"))->isChecked());
    EXPECT_EQ(server().callCount("/outreach/config/4/"), 1);

    server().failNext("/outreach/config/4/", 500);
    click(find(QStringLiteral("automationSwitch")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to update automation")); }));
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("automationSwitch"))->isChecked()) << "the stored value again";
}

TEST_F(VendaroSettingsPagesTest, theScheduleOpensFromTheConfigurationAndSavesWhatWasPicked)
{
    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Schedule"),
        "VendaroV2ScheduleScreen");
    EXPECT_EQ(fieldText(QStringLiteral("enrichTime")), QStringLiteral("08:30:00"));
    EXPECT_EQ(fieldText(QStringLiteral("windowStart")), QStringLiteral("09:00:00"));
    EXPECT_EQ(fieldText(QStringLiteral("maxCompanies")), QStringLiteral("25"));
    EXPECT_EQ(find<TimeZonePickerField>(QStringLiteral("scheduleTimezone"))->shownText(),
        timeZoneLabelFor(QStringLiteral("Europe/Berlin")).value());
    for (const char* day : { "Mon", "Tue", "Wed", "Thu", "Fri" })
        EXPECT_TRUE(chipSelected(QString::fromLatin1(day))) << day;
    EXPECT_FALSE(chipSelected(QStringLiteral("Every day")));
    EXPECT_FALSE(find(QStringLiteral("holdNote")));
    expectFitsSmallestWindow(top());

    // The enrich time two hours earlier; the zone chosen by its search.
    stepHour(QStringLiteral("enrichTime"), -2);
    EXPECT_EQ(fieldText(QStringLiteral("enrichTime")), QStringLiteral("06:30"));
    click(find(QStringLiteral("scheduleTimezone")));
    QLineEdit* search = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        QWidget* box = find(QStringLiteral("timeZoneSearch"));
        return box && (search = box->findChild<QLineEdit*>()) != nullptr;
    }));
    click(search);
    QTest::keyClicks(search, QStringLiteral("kolkata"));
    auto* zones = find<QListView>(QStringLiteral("timeZoneList"));
    ASSERT_TRUE(zones && zones->model()->rowCount() == 1);
    click(zones->viewport(), zones->visualRect(zones->model()->index(0, 0)).center());
    ASSERT_TRUE(spinUntil([this] {
        return find<TimeZonePickerField>(QStringLiteral("scheduleTimezone"))
            ->shownText()
            .endsWith(QStringLiteral("Asia/Kolkata"));
    }));
    // Every day replaces the single days; a day then replaces Every day.
    click(find(QStringLiteral("runDay:Every day")));
    EXPECT_TRUE(chipSelected(QStringLiteral("Every day")));
    EXPECT_FALSE(chipSelected(QStringLiteral("Mon")));
    click(find(QStringLiteral("runDay:Sat")));
    click(find(QStringLiteral("runDay:Sun")));
    EXPECT_FALSE(chipSelected(QStringLiteral("Every day")));
    type(QStringLiteral("maxEmails"), QString());
    clickSegment("discoverySwitcher", 1);
    clickSegment("sendSwitcher", 1);
    EXPECT_TRUE(find(QStringLiteral("holdNote")));
    shoot("vendaro_schedule_screen");

    save();
    save();
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Schedule settings updated")); }));
    EXPECT_EQ(top(), agent);
    EXPECT_EQ(server().callCount("/outreach/config/4/"), 1);
    EXPECT_EQ(bodyText(lastOf("/outreach/config/4/", "PATCH")),
        R"({"timezone":"Asia/Kolkata","enrich_time":"06:30:00","window_start":"09:00:00","window_end":"17:00:00",)"
        R"("max_companies":25,"max_emails":0,"max_people_per_company":3,"discovery_mode":"manual",)"
        R"("send_mode":"hold","run_days":["sat","sun"]})");
    ASSERT_TRUE(controller->config.peek().has_value());
    EXPECT_EQ(controller->config.peek()->sendMode, QStringLiteral("hold"));
}

TEST_F(VendaroSettingsPagesTest, aScheduleSavedWhileItsReloadFailsStillClosesAndALateAnswerShowsNothing)
{
    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Schedule"),
        "VendaroV2ScheduleScreen");
    server().malformNext("/outreach/emails/");
    save();
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Schedule settings updated")); }));
    EXPECT_EQ(top(), agent);

    click(find(QStringLiteral("settingsEntry:Test Mode")));
    ASSERT_TRUE(onTop("VendaroV2TestModeScreen"));
    server().delayNext("/outreach/config/4/", 500);
    save();
    click(top()->findChild<CustomAppBar*>()->leadingControl());
    EXPECT_EQ(top(), agent);
    const qsizetype shown = toasts->messages().size();
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_EQ(toasts->messages().size(), shown);
    EXPECT_EQ(top(), agent);
}

TEST_F(VendaroSettingsPagesTest, targetingShowsTheRolesAsTypedAndSendsTheTrimmedTexts)
{
    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Targeting"),
        "VendaroV2TargetingScreen");
    EXPECT_EQ(top()->findChildren<QWidget*>(QStringLiteral("roleChip")).size(), 3);
    type(QStringLiteral("targetingRoles"), QStringLiteral(" CTO ,, VP Engineering,  "));
    ASSERT_TRUE(spinUntil([this] {
        int shown = 0;
        for (QWidget* w : top()->findChildren<QWidget*>(QStringLiteral("roleChip")))
            shown += w->isVisible() ? 1 : 0;
        return shown == 2;
    }));
    type(QStringLiteral("targetingPrompt"), QStringLiteral("  Fintechs in Lisbon  "));
    expectFitsSmallestWindow(top());
    save();
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Targeting settings updated")); }));
    EXPECT_EQ(top(), agent);
    EXPECT_EQ(bodyText(lastOf("/outreach/config/4/", "PATCH")),
        R"({"prompt":"Fintechs in Lisbon","roles":"CTO ,, VP Engineering,"})");

    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Targeting"),
        "VendaroV2TargetingScreen");
    type(QStringLiteral("targetingRoles"), QString());
    EXPECT_FALSE(find(QStringLiteral("rolePills")));
}

TEST_F(VendaroSettingsPagesTest, testModeSendsABlankOverrideAsNull)
{
    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Test Mode"),
        "VendaroV2TestModeScreen");
    type(QStringLiteral("overrideEmail"), QStringLiteral("   "));
    save();
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("Test mode settings updated")); }));
    EXPECT_EQ(bodyText(lastOf("/outreach/config/4/", "PATCH")), R"({"override_email":null})");
    EXPECT_EQ(top(), agent);

    openEntry(QStringLiteral("Settings"), QStringLiteral("settingsEntry:"), QStringLiteral("Test Mode"),
        "VendaroV2TestModeScreen");
    type(QStringLiteral("overrideEmail"), QStringLiteral(" qa@example.test "));
    save();
    ASSERT_TRUE(spinUntil([] { return server().callCount("/outreach/config/4/") == 2; }));
    EXPECT_EQ(bodyText(lastOf("/outreach/config/4/", "PATCH")), R"({"override_email":"qa@example.test"})");
}

TEST_F(VendaroSettingsPagesTest, myTemplatesComesFirstAndItsPreviewShowsVariablesAndBlocks)
{
    openTab(QStringLiteral("Templates"));
    QWidget* first = find(QStringLiteral("templatesEntry:My Templates"));
    QWidget* ai = find(QStringLiteral("templatesEntry:AI Generate"));
    QWidget* custom = find(QStringLiteral("templatesEntry:Custom Builder"));
    ASSERT_TRUE(first && ai && custom);
    EXPECT_LT(first->y(), ai->y());
    EXPECT_LT(ai->y(), custom->y());
    click(first);
    ASSERT_TRUE(onTop("VendaroV2MyTemplatesScreen"));
    QList<QWidget*> cards;
    for (QWidget* w : top()->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("templateCard:")) && w->isVisible())
            cards.append(w);
    ASSERT_EQ(cards.size(), 3);
    QWidget* intro = nullptr;
    for (QWidget* c : cards)
        for (QLabel* l : c->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Intro: operations lead"))
                intro = c;
    ASSERT_TRUE(intro);
    click(intro, QPoint(intro->width() / 2, intro->height() - 8));
    ASSERT_TRUE(onTop("VendaroV2TemplatePreviewScreen"));
    EXPECT_TRUE(label(QStringLiteral("Template Details")));
    EXPECT_TRUE(label(QStringLiteral("In Review"))) << "any status but APPROVED";
    EXPECT_TRUE(label(QStringLiteral("{{company_name}}")));
    EXPECT_TRUE(label(QStringLiteral("{{first_name}}")));
    EXPECT_TRUE(label(QStringLiteral("{{opener}}")));
    EXPECT_TRUE(label(QStringLiteral("Variables Used")));
    expectFitsSmallestWindow(top());
}

TEST_F(VendaroSettingsPagesTest, generatedCandidatesAreAddedOneByOneAndBackThenClosesBothPages)
{
    openEntry(QStringLiteral("Templates"), QStringLiteral("templatesEntry:"), QStringLiteral("AI Generate"),
        "VendaroV2AiGenerateScreen");
    click(find(QStringLiteral("generateButton")));
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Company and service / product are required"));
    type(QStringLiteral("generateField0"), QStringLiteral("  Fjordline "));
    QTest::keyClick(find<AppTextField>(QStringLiteral("generateField0"))->editor(), Qt::Key_Return);
    testing_support::typeIntoFocus(QStringLiteral("freight audits"));
    EXPECT_EQ(fieldText(QStringLiteral("generateField1")), QStringLiteral("freight audits"));
    expectFitsSmallestWindow(top());
    // The answer waits, so the second press lands while the first is on its way.
    server().delayNext("/email-ai-templates/generate/", 2000);
    click(find(QStringLiteral("generateButton")));
    click(find(QStringLiteral("generateButton")));
    ASSERT_TRUE(spinUntil([this] { return onTop("VendaroV2GeneratedTemplatesScreen"); }));
    EXPECT_EQ(server().callCount("/email-ai-templates/generate/"), 1);
    EXPECT_EQ(keysOf(lastOf("/email-ai-templates/generate/", "POST")),
        "your_company_name,your_service,target_industry,target_persona,pain_point,extra_instructions,your_name,"
        "your_phone,your_website");
    EXPECT_NE(bodyText(lastOf("/email-ai-templates/generate/", "POST")).find(R"("your_company_name":"Fjordline")"),
        std::string::npos);

    QList<QWidget*> cards;
    for (QWidget* w : top()->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("generatedCard:")) && w->isVisible())
            cards.append(w);
    ASSERT_EQ(cards.size(), 3);
    const QString firstName = cards.first()->objectName();
    const int before = server().callCount("/templates/");
    // Long enough that the second tap lands while the first save is on its way,
    // however loaded the machine.
    server().delayNext("/templates/", 2000);
    click(findIn(cards.first(), QStringLiteral("generatedAdd")));
    QWidget* busyCard = find(firstName);
    ASSERT_TRUE(busyCard);
    click(findIn(busyCard, QStringLiteral("generatedAdd"))); // a second tap while saving
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Template added")); }));
    ASSERT_TRUE(
        spinUntil([&] { return find(firstName) && findIn(find(firstName), QStringLiteral("generatedAdded")); }));
    EXPECT_FALSE(findIn(find(firstName), QStringLiteral("generatedAdd")));
    const json::Object saved = lastOf("/templates/", "POST");
    EXPECT_EQ(
        keysOf(saved), "template_name,template_subject,template_body,is_default,template_variables,template_type");
    EXPECT_EQ(bodyText(saved.at("template_variables").as_object()), R"({"ai_blocks":{}})");
    ASSERT_TRUE(spinUntil([this] { return controller->templates.peek().size() == 4; }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(server().callCount("/templates/"), before + 2) << "one save and its reload";

    click(top()->findChild<CustomAppBar*>()->leadingControl());
    EXPECT_EQ(top(), agent) << "back after an added candidate closes both pages";
}

TEST_F(VendaroSettingsPagesTest, anEmptyGenerationWarnsAndBackWithNothingAddedReturnsToTheForm)
{
    openEntry(QStringLiteral("Templates"), QStringLiteral("templatesEntry:"), QStringLiteral("AI Generate"),
        "VendaroV2AiGenerateScreen");
    type(QStringLiteral("generateField0"), QStringLiteral("Fjordline"));
    type(QStringLiteral("generateField1"), QStringLiteral("freight audits"));
    type(QStringLiteral("generateField8"), QStringLiteral("[no-templates]"));
    click(find(QStringLiteral("generateButton")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->messages().contains(QStringLiteral("No templates were generated")); }));
    EXPECT_TRUE(onTop("VendaroV2AiGenerateScreen"));

    server().failNext("/email-ai-templates/generate/", 500);
    click(find(QStringLiteral("generateButton")));
    ASSERT_TRUE(
        spinUntil([this] { return toasts->failures().contains(QStringLiteral("Failed to generate templates")); }));

    type(QStringLiteral("generateField8"), QString());
    click(find(QStringLiteral("generateButton")));
    ASSERT_TRUE(spinUntil([this] { return onTop("VendaroV2GeneratedTemplatesScreen"); }));
    QTest::keyClick(top(), Qt::Key_Escape);
    ASSERT_TRUE(onTop("VendaroV2AiGenerateScreen"));
    EXPECT_EQ(fieldText(QStringLiteral("generateField0")), QStringLiteral("Fjordline"));
}

TEST_F(VendaroSettingsPagesTest, theCustomBuilderInsertsTagsWhereTheUserLastTypedPreviewsAndSaves)
{
    openEntry(QStringLiteral("Templates"), QStringLiteral("templatesEntry:"), QStringLiteral("Custom Builder"),
        "VendaroV2CustomBuilderScreen");
    // Before any field had the focus a tag goes to the end of the body.
    click(find(QStringLiteral("mergeTag:{{first_name}}")));
    EXPECT_EQ(fieldText(QStringLiteral("builderBody")), QStringLiteral("{{first_name}}"));
    type(QStringLiteral("builderSubject"), QStringLiteral("Cutting  spend"));
    auto* subject = find<AppTextField>(QStringLiteral("builderSubject"))->lineEdit();
    subject->setCursorPosition(8);
    click(find(QStringLiteral("mergeTag:{{company_name}}")));
    EXPECT_EQ(fieldText(QStringLiteral("builderSubject")), QStringLiteral("Cutting {{company_name}} spend"));
    // The name field never becomes the target.
    type(QStringLiteral("builderName"), QStringLiteral("  Infra cost - cold intro "));
    click(find(QStringLiteral("mergeTag:{{role}}")));
    EXPECT_EQ(fieldText(QStringLiteral("builderSubject")), QStringLiteral("Cutting {{company_name}}{{role}} spend"));
    // A selected word in the body is replaced.
    click(find<AppTextField>(QStringLiteral("builderBody"))->editor());
    QTest::keyClick(find<AppTextField>(QStringLiteral("builderBody"))->editor(), Qt::Key_End);
    QTest::keyClicks(find<AppTextField>(QStringLiteral("builderBody"))->editor(), QStringLiteral(", hello"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(find<AppTextField>(QStringLiteral("builderBody"))->editor(), Qt::Key_Left, Qt::ShiftModifier);
    click(find(QStringLiteral("mergeTag:{{sender_name}}")));
    EXPECT_EQ(fieldText(QStringLiteral("builderBody")), QStringLiteral("{{first_name}}, {{sender_name}}"));

    // Blocks: a trimmed key goes into the body; a blank one warns.
    click(find(QStringLiteral("addAiBlock")));
    click(find(QStringLiteral("addAiBlock")));
    click(find(QStringLiteral("addAiBlock")));
    QList<AppTextField*> keys, prompts;
    for (AppTextField* f : top()->findChildren<AppTextField*>(QStringLiteral("aiBlockKey")))
        keys.append(f);
    for (AppTextField* f : top()->findChildren<AppTextField*>(QStringLiteral("aiBlockPrompt")))
        prompts.append(f);
    ASSERT_EQ(keys.size(), 3);
    click(findIn(keys.at(0)->parentWidget(), QStringLiteral("aiBlockInsert")));
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("Enter a key first")));
    click(keys.at(0)->editor());
    QTest::keyClicks(keys.at(0)->editor(), QStringLiteral(" opener "));
    click(prompts.at(0)->editor());
    QTest::keyClicks(prompts.at(0)->editor(), QStringLiteral("First line"));
    click(keys.at(1)->editor());
    QTest::keyClicks(keys.at(1)->editor(), QStringLiteral("opener"));
    click(prompts.at(1)->editor());
    QTest::keyClicks(prompts.at(1)->editor(), QStringLiteral(" Second wins "));
    click(prompts.at(2)->editor());
    QTest::keyClicks(prompts.at(2)->editor(), QStringLiteral("no key"));
    click(findIn(keys.at(0)->parentWidget(), QStringLiteral("aiBlockInsert")));
    EXPECT_TRUE(fieldText(QStringLiteral("builderBody")).endsWith(QStringLiteral("{{opener}}")));
    type(QStringLiteral("builderSample"), QStringLiteral(" fjordline.example "));
    shoot("vendaro_custom_builder");
    expectFitsSmallestWindow(top());

    click(find(QStringLiteral("previewButton")));
    QLabel* shownBody = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (shownBody = find<QLabel>(QStringLiteral("previewBody"))) != nullptr; }));
    EXPECT_TRUE(shownBody->text().startsWith(QStringLiteral("Alex, ")));
    EXPECT_EQ(bodyText(lastOf("/outreach/templates/ai-preview/", "POST")),
        R"({"website":"fjordline.example","blocks":{"opener":"Second wins"},)"
        R"("subject":"Cutting {{company_name}}{{role}} spend","body":")"
            + fieldText(QStringLiteral("builderBody")).toStdString() + R"(","company_name":""})");
    shoot("vendaro_custom_builder_preview");
    click(find(QStringLiteral("previewCloseButton")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("previewBody")) == nullptr; }));

    click(find(QStringLiteral("footerPrimary")));
    ASSERT_TRUE(spinUntil([this] { return toasts->messages().contains(QStringLiteral("Template saved")); }));
    EXPECT_EQ(top(), agent);
    const json::Object saved = lastOf("/templates/", "POST");
    EXPECT_EQ(json::toQString(saved.at("template_name").as_string()), QStringLiteral("Infra cost - cold intro"));
    EXPECT_EQ(bodyText(saved.at("template_variables").as_object()), R"({"ai_blocks":{"opener":"Second wins"}})");
    EXPECT_EQ(json::toQString(saved.at("template_type").as_string()), QStringLiteral("OUTREACH"));
}
