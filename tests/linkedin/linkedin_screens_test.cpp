// The desktop LinkedIn home, its Settings tab and the configuration dialog
// against the stand-in, driven by clicks and keys.

#include "../support/screen_support.h"
#include "linkedin_fixture.h"

#include "controller/linkedin/linkedin_dashboard_controller.h"

#include "bindings/linkedin_binding.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/chip_input_field/chip_input_field.h"
#include "common_widgets/common_slider_widget/common_slider_widget.h"
#include "common_widgets/desktop_base/dt_icon_button.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop_base/dt_primary_button.h"
#include "common_widgets/desktop_base/dt_secondary_button.h"
#include "common_widgets/details_widgets/section_label.h"
#include "common_widgets/desktop/filter_dropdown.h"
#include "common_widgets/desktop/filter_box.h"
#include "common_widgets/desktop/dt_tab_strip.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/linkedin/linkedin_agent_config_draft.h"
#include "pages/linkedin/linkedin_agent_config_dialog.h"
#include "pages/linkedin/linkedin_desktop_parts.h"
#include "pages/linkedin/linkedin_settings_tab.h"
#include "pages/linkedin/linkedin_stat_screen_desktop.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

using testing_support::await;
using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Shows the LinkedIn home in a real window, with a controller that has already loaded its agents
// and an overlay for menus and dialogs. Tests click and type into widgets found by object name,
// then check the window, the controller and the requests that were sent. The helpers open the
// Settings tab, list the visible cards and pick drop-down entries.
class LinkedinScreensTest : public LinkedinTest {
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        controller = core::put<LinkedinDashboardController>();
        // The home is built after loading has ended, so tests start from a filled list and not
        // from the loading state.
        EXPECT_TRUE(spinUntil([this] { return !controller->isLoading.peek(); }));
        home = new LinkedinStatScreenDesktop(controller, window.get());
        layout->addWidget(home);
        // Made after the home, since Qt stacks a later sibling on top and menus and dialogs have
        // to cover the page.
        overlay = new OverlayHost(window.get());
        window->show();
        flushEvents();
    }
    void TearDown() override
    {
        // The window goes first because the home was given a raw pointer to the controller.
        // Flushing lets pending events finish while the base fixture is still up.
        window.reset();
        flushEvents();
        LinkedinTest::TearDown();
    }

    // Searches the whole window, hidden widgets included. The result is null when no widget has
    // both this name and this type.
    template <class T = QWidget> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QList<QWidget*> cards() const
    {
        // findChildren also returns hidden cards, which would make the counts after a filter
        // wrong, so visibility is checked for each one.
        QList<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("linkedinAgentCard")))
            if (w->isVisible())
                out << w;
        return out;
    }
    void openSettings()
    {
        click(home->tabStrip()->pill(3));
        // Inside a helper, a failed ASSERT leaves just the helper; the calling test goes on.
        ASSERT_EQ(home->tabIndex(), 3);
        flushEvents();
    }
    // Picks `entry` from the drop-down as a user does.
    void choose(const QString& dropdown, const QString& entry)
    {
        auto* box = find<LinkedinDropdown>(dropdown);
        click(box);
        DtMenu* menu = box->menu();
        ASSERT_TRUE(menu);
        // Stays -1 when no entry has this text, and the check below then returns before a click
        // lands on a row that does not exist.
        int row = -1;
        for (int i = 0; i < menu->items().size(); ++i)
            if (menu->items()[i].text == entry)
                row = i;
        ASSERT_GE(row, 0) << entry.toStdString();
        // The click goes to the list inside the menu, as the row's rectangle is in that list's
        // coordinates.
        QTest::mouseClick(menu->list(), Qt::LeftButton, {}, menu->itemRect(row).center());
        flushEvents();
    }

    // Owns the home and the overlay as Qt children, so both pointers below are invalid once it is
    // reset.
    std::unique_ptr<QWidget> window;
    // Comes from the service locator and is not owned by the window.
    LinkedinDashboardController* controller = nullptr;
    LinkedinStatScreenDesktop* home = nullptr;
    OverlayHost* overlay = nullptr;
};

} // namespace

TEST_F(LinkedinScreensTest, thePillShowsFiveAvatarsAndTheRestAndOpensSettings)
{
    auto* pill = find<LinkedinAccountsPill>(QStringLiteral("linkedinAccountsPill"));
    ASSERT_TRUE(pill->isVisible());
    // There are seven seeded agents: five get an avatar and the other two become "+2".
    EXPECT_EQ(pill->shownAvatars(), 5);
    EXPECT_EQ(pill->overflowText(), QStringLiteral("+2"));
    // Comes to 176 pixels for five avatars; the sum changes if their number or the pill's spacing
    // does.
    EXPECT_EQ(pill->width(), 24 * 5 + 12 + 8 + 36);
    // Moves to another tab first, so that landing on tab 3 proves the pill did it.
    click(home->tabStrip()->pill(1));
    EXPECT_EQ(home->tabIndex(), 1);
    click(pill);
    EXPECT_EQ(home->tabIndex(), 3);
    EXPECT_TRUE(find(QStringLiteral("linkedinSettingsTab")));
    // The nameless agent shows "?".
    LinkedinAgentAvatar nameless(QString(), QString(), 36);
    EXPECT_EQ(nameless.initial(), QStringLiteral("?"));
}

TEST_F(LinkedinScreensTest, settingsFiltersNarrowTheGrid)
{
    openSettings();
    EXPECT_EQ(cards().size(), 7);
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinTotalAgents"))->text(), QStringLiteral("7"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinActiveAgents"))->text(), QStringLiteral("4"));
    // Four of the seven agents are active, so three remain.
    choose(QStringLiteral("linkedinStatusFilter"), QStringLiteral("Paused"));
    EXPECT_EQ(controller->statusFilter.peek(), QStringLiteral("Paused"));
    EXPECT_EQ(cards().size(), 3);
    // The filters add up: this one is applied to the three paused agents and leaves one.
    choose(QStringLiteral("linkedinAccountFilter"), QStringLiteral("Disconnected only"));
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(cards().front()->accessibleName(),
        QStringLiteral("New LinkedIn outreach for office fit-out firms in Hamburg and Berlin"));
    choose(QStringLiteral("linkedinStatusFilter"), QStringLiteral("All"));
    // The drop-down says "All" while the controller stores "Total" for the same choice, so the two
    // names have to be mapped in both directions.
    EXPECT_EQ(controller->statusFilter.peek(), QStringLiteral("Total"));
    EXPECT_EQ(find<LinkedinDropdown>(QStringLiteral("linkedinStatusFilter"))->current(), QStringLiteral("All"));
    // Set back so that the stage filter below is measured alone and not on top of this one.
    choose(QStringLiteral("linkedinAccountFilter"), QStringLiteral("All accounts"));
    // Only numeric counts above 0: "4" as text does not make Daniel's agent "connected".
    choose(QStringLiteral("linkedinStageFilter"), QStringLiteral("Connected"));
    EXPECT_EQ(cards().size(), 5);
    for (QWidget* card : cards())
        EXPECT_NE(card->accessibleName(), QStringLiteral("Daniel Okafor"));
    choose(QStringLiteral("linkedinStageFilter"), QStringLiteral("All pipeline stages"));
    // The object name belongs to the search box as a whole; the editable line is a child of it.
    auto* search = find(QStringLiteral("linkedinSearch"))->findChild<QLineEdit*>();
    search->setFocus();
    // Typed in capitals to show that the search ignores case.
    QTest::keyClicks(search, QStringLiteral("MARTA"));
    flushEvents();
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(cards().front()->accessibleName(), QStringLiteral("Marta Kowalczyk"));
    // Clears the search, which would otherwise still limit the grid when the time filter is tried.
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Backspace);
    flushEvents();
    // The seeded agents were all added just now.
    choose(QStringLiteral("linkedinTimeFilter"), QStringLiteral("Last 24 hours"));
    EXPECT_EQ(cards().size(), 7);
}

TEST_F(LinkedinScreensTest, settingsSayWhenTheAgentsFailedToLoadAndKeepTheCards)
{
    openSettings();
    ASSERT_EQ(cards().size(), 7);
    // A reload that fails keeps the cards, with the reason above them.
    server().failNext("/ai-sdr/agents/", 500);
    // Starts the reload without blocking. The controller is the context object, so the callback is
    // tied to its lifetime.
    QCoro::connect(controller->fetchAgents(), controller, [] {});
    ASSERT_TRUE(spinUntil([this] { return !controller->isLoading.peek(); }));
    flushEvents();
    ASSERT_TRUE(find(QStringLiteral("workspaceErrorBand")));
    EXPECT_EQ(cards().size(), 7);
    // With nothing held, the reason stands in place of the grid, never "No agents match your filters".
    controller->agents.clear();
    flushEvents();
    // An empty list after a failed load must not be mistaken for filters that match nothing.
    EXPECT_FALSE(find(QStringLiteral("linkedinNoAgents")));
    auto* page = find(QStringLiteral("workspaceErrorPage"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isVisible());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_settings_agents_failed"));
    // The failure was set for one request, so the reload behind this button succeeds and the seven
    // cards come back.
    click(find(QStringLiteral("workspaceErrorRefresh")));
    ASSERT_TRUE(spinUntil([this] { return cards().size() == 7; }));
    EXPECT_FALSE(find(QStringLiteral("workspaceErrorPage")));
}

TEST_F(LinkedinScreensTest, theGridHasItsColumnsAt547And1370)
{
    openSettings();
    auto* tab = find<LinkedinSettingsTab>(QStringLiteral("linkedinSettingsTab"));
    // Sets the tab's width so that the grid gets `grid`.
    const auto gridOf = [&](int grid) {
        // Measures at a known width first, because the tab is wider than its grid. If the grid got
        // 760 of 800, a grid of 547 would need a tab of 800 + 547 - 760 = 587.
        tab->setFixedWidth(800);
        flushEvents();
        tab->setFixedWidth(800 + grid - tab->gridWidth());
        flushEvents();
        return tab->gridWidth();
    };
    // A column needs 274 pixels: 548 is 2 x 274, 822 is 3 x 274 and 1370 is 5 x 274, and one pixel
    // less gives one column less. At 1900 there would be room for six, but five is the limit.
    const struct {
        int grid;
        int columns;
    } cases[] = { { 547, 1 }, { 548, 2 }, { 821, 2 }, { 822, 3 }, { 1369, 4 }, { 1370, 5 }, { 1900, 5 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        // The exact width is asserted because the rows sit one pixel to either side of a switch.
        ASSERT_EQ(gridOf(c.grid), c.grid);
        ASSERT_TRUE(spinUntil([&] { return tab->columns() == c.columns; }));
        for (QWidget* card : cards())
            EXPECT_LE(card->width(), c.grid);
    }
    // Three columns: rows of 3, 3 and 1 with two empty slots; cards of a row as tall as each other.
    gridOf(274 * 3 + 10);
    ASSERT_TRUE(spinUntil([&] { return tab->columns() == 3; }));
    flushEvents();
    // Seven cards in three columns leave one card in the last row. The two empty slots fill that
    // row, so the card keeps the width of the others instead of stretching.
    int slots = 0;
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("linkedinEmptySlot")))
        slots += w->isVisible() ? 1 : 0;
    EXPECT_EQ(slots, 2);
    const auto all = cards();
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[0]->height(), all[1]->height());
    EXPECT_EQ(all[0]->height(), all[2]->height());
    EXPECT_EQ(all[6]->width(), all[0]->width());
    // setFixedWidth sets both the minimum and the maximum, so both have to be released before the
    // tab follows the window again.
    tab->setMinimumWidth(0);
    tab->setMaximumWidth(QWIDGETSIZE_MAX);
    window->resize(1280, 800);
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_settings_tab"));
    window->resize(1200, 700);
    flushEvents();
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_settings_tab_1200"));
}

TEST_F(LinkedinScreensTest, aLongAgentNameEndsInAnEllipsisInsideItsCard)
{
    // Eight letters forty times make 320 characters, cut to 300, far more than a card can show.
    const QString longName = QStringLiteral("Outreach").repeated(40).left(300);
    // Falls back to 0 for an empty list, so the assertion below ends the test instead of first()
    // reading past the end.
    const qint64 id = controller->agents.peek().isEmpty() ? 0 : controller->agents.peek().first().id;
    ASSERT_GT(id, 0);
    json::Object body;
    body["agent_name"] = json::toJsonString(longName);
    QString failure;
    ASSERT_TRUE(QCoro::waitFor(linkedin_config::save(id, body, &failure))) << failure.toStdString();
    QCoro::waitFor(controller->fetchAgents());
    window->resize(1200, 700);
    openSettings();
    QWidget* card = nullptr;
    // The accessible name holds the full text even when the label is shortened, which makes it the
    // reliable way to find the card.
    ASSERT_TRUE(spinUntil([&] {
        for (QWidget* c : cards())
            if (c->accessibleName() == longName)
                card = c;
        return card != nullptr;
    }));
    // Label widths are final once the layout has come to rest, and the ellipsis depends on them.
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_long_agent_name_1200x700"));
    auto* name = card->findChild<QLabel*>(QStringLiteral("linkedinCardName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_EQ(name->toolTip(), longName);
    // Translates the label's right edge into the card's coordinates; beyond the card's width it
    // would be clipped.
    EXPECT_LE(name->mapTo(card, QPoint(name->width(), 0)).x(), card->width());
}

TEST_F(LinkedinScreensTest, theCardsOwnerNameEndsInAnEllipsisWhenTheCardIsNarrow)
{
    window->resize(1200, 700);
    openSettings();
    ASSERT_TRUE(spinUntil([&] { return !cards().isEmpty(); }));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_owner_names_1200x700"));
    // Counts the labels that were checked, as the loop would also pass if no card showed an owner.
    int owners = 0;
    for (QWidget* card : cards()) {
        for (QLabel* owner : card->findChildren<QLabel*>(QStringLiteral("linkedinOwnerName"))) {
            if (!owner->isVisible())
                continue;
            ++owners;
            const QString full = owner->toolTip();
            // The tooltip carries the full name, so the expected text is worked out from it with
            // the label's own font and width: the whole name if it fits, otherwise Qt's elided
            // form.
            const bool fits = owner->fontMetrics().horizontalAdvance(full) <= owner->contentsRect().width();
            EXPECT_EQ(owner->text(),
                fits ? full : owner->fontMetrics().elidedText(full, Qt::ElideRight, owner->contentsRect().width()))
                << owner->text().toStdString();
        }
        EXPECT_TRUE(testing_support::textsCutShort(card).isEmpty())
            << testing_support::textsCutShort(card).join(u'\n').toStdString();
    }
    EXPECT_GT(owners, 0);
}

TEST_F(LinkedinScreensTest, aCardSwitchesAndRemovesItsAgentThroughTheController)
{
    openSettings();
    QWidget* pending = nullptr;
    for (QWidget* c : cards())
        if (c->accessibleName() == u"Harbor Sales Desk")
            pending = c;
    ASSERT_TRUE(pending);
    click(pending->findChild<QWidget*>(QStringLiteral("linkedinCardSwitch")));
    // The switch sends a request, so the controller is read after the answer has arrived.
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(controller->getAgentById(3)->isActive);
    // Looked up after the switch has been answered, because a card pointer taken earlier might not
    // survive a refresh of the grid.
    QWidget* marta = nullptr;
    for (QWidget* c : cards())
        if (c->accessibleName() == u"Marta Kowalczyk")
            marta = c;
    ASSERT_TRUE(marta);
    QWidget* disconnect = nullptr;
    // The button is found by its text among the card's buttons.
    for (auto* b : marta->findChildren<QAbstractButton*>())
        if (b->text() == u"Disconnect")
            disconnect = b;
    click(disconnect);
    ASSERT_TRUE(spinUntil([&] { return !controller->getAgentById(6); }));
    // Just the first 15 characters are compared, exactly the length of "Remove Account:", so the
    // rest of the question is free to change.
    EXPECT_EQ(asked.value(0).left(15), QStringLiteral("Remove Account:"));
    EXPECT_EQ(cards().size(), 6);
}

TEST_F(LinkedinScreensTest, theDialogIsEditedAndSaved)
{
    openSettings();
    QWidget* priya = cards().value(0);
    ASSERT_EQ(priya->accessibleName(), QStringLiteral("Priya's LinkedIn"));
    QWidget* configure = nullptr;
    for (auto* b : priya->findChildren<QAbstractButton*>())
        if (b->text() == u"Configure")
            configure = b;
    click(configure);
    auto* dialog = find<LinkedinAgentConfigDialog>(QStringLiteral("linkedinConfigDialog"));
    ASSERT_TRUE(dialog);
    auto* save = find<QAbstractButton>(QStringLiteral("linkedinConfigSave"));
    // Opening the dialog must not count as an edit, so Save starts out disabled.
    EXPECT_FALSE(save->isEnabled());
    // The cap of 250 shows as it is, on a slider that reaches it, and is not a change.
    // The kit's slider with its round handle, as Find Leads' settings draw it.
    EXPECT_TRUE(dialog->findChildren<QSlider*>().isEmpty());
    auto* slider = find<CommonSliderTrack>(QStringLiteral("linkedinDailyLeadsSlider"));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->position(), 250);
    // A value past the maximum is drawn at the end of the track. When 250 and 1000 share a
    // position, the track ends at 250.
    EXPECT_EQ(slider->xFor(250), slider->xFor(1000)) << "the slider ends at the cap";
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinDailyLeadsValue"))->text(), QStringLiteral("Daily leads: 250"));
    // A touch of the handle leaves the cap; a key moves it by a step, never down to 100.
    click(slider, QPoint(int(slider->xFor(250)), slider->height() / 2));
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinDailyLeadsValue"))->text(), QStringLiteral("Daily leads: 250"));
    // End goes to 250 and Left goes one down to 249. The Right that follows returns to 250, so the
    // slider adds no change of its own to the save.
    QTest::keyClick(slider, Qt::Key_End);
    QTest::keyClick(slider, Qt::Key_Left);
    flushEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("linkedinDailyLeadsValue"))->text(), QStringLiteral("Daily leads: 249"));
    QTest::keyClick(slider, Qt::Key_Right);
    flushEvents();
    EXPECT_EQ(slider->position(), 250);
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_config_dialog"));
    // Targeting: add a title with Enter, remove another with its chip.
    QPushButton* targeting = nullptr;
    for (auto* b : dialog->findChildren<QPushButton*>(QStringLiteral("linkedinRailItem")))
        if (b->accessibleName() == u"Targeting")
            targeting = b;
    click(targeting);
    auto* field = find<AppTextField>(QStringLiteral("icpTitlesInput"));
    ASSERT_TRUE(field);
    QLineEdit* input = field->lineEdit();
    click(input);
    // Typed with spaces around it; the saved list below holds "Buyer" without them.
    QTest::keyClicks(input, QStringLiteral("  Buyer  "));
    QTest::keyClick(input, Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(save->isEnabled());
    // Holds the chip's cross and not the chip, since the cross is what removes the entry.
    QWidget* chip = nullptr;
    for (QWidget* c : find(QStringLiteral("icpTitles"))->findChildren<QWidget*>(QStringLiteral("appChip")))
        if (c->findChild<QLabel*>(QStringLiteral("appChipText"))->text() == u"Head of Operations")
            chip = c->findChild<QWidget*>(QStringLiteral("appChipRemove"));
    ASSERT_TRUE(chip);
    click(chip);
    click(save);
    // The dialog closes by itself after a successful save, so its disappearance is the sign to go
    // on.
    ASSERT_TRUE(spinUntil([&] { return !find(QStringLiteral("linkedinConfigDialog")); }));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(toasts->messages().value(0), QStringLiteral("Agent configuration saved successfully"));
    const json::Object body = lastBody("/ai-sdr/agents/1/", "PATCH");
    // Neither the cap nor the sleep hour was edited in the end, yet both are sent with their
    // stored values, including the hour of 0.
    EXPECT_EQ(body.at("daily_lead_cap").as_int64(), 250);
    EXPECT_EQ(body.at("sleep_start_hour").as_int64(), 0);
    // The kept title comes first and the new one is appended.
    EXPECT_EQ(body.at("icp_titles"), json::Array({ "Procurement Manager", "Buyer" }));
    ASSERT_TRUE(spinUntil([&] { return controller->getAgentById(1).has_value(); }));
    // The controller's own record must match what was sent, or the card would go on showing the
    // old titles.
    EXPECT_EQ(controller->getAgentById(1)->icpTitles, QStringList({ "Procurement Manager", "Buyer" }));
    EXPECT_EQ(controller->getAgentById(1)->dailyLeadCap, 250);
}

TEST_F(LinkedinScreensTest, theBehaviourAndMessagingPanesUseTheKitsControls)
{
    window->resize(1200, 700);
    flushEvents();
    // Opened directly on agent 3 with an empty callback, as the cards play no part here.
    LinkedinAgentConfigDialog* dialog = LinkedinAgentConfigDialog::show(*controller->getAgentById(3), [] {});
    ASSERT_TRUE(dialog);
    testing_support::waitUntilStill(window.get());
    // inherits() also matches subclasses, so QAbstractSpinBox covers every spin box. Hidden
    // widgets are passed over because controls of other panes may exist without being shown.
    const auto stockControls = [&] {
        QStringList found;
        for (QWidget* w : dialog->findChildren<QWidget*>())
            for (const char* stock : { "QCheckBox", "QComboBox", "QAbstractSpinBox" })
                if (w->isVisible() && w->inherits(stock))
                    found << QString::fromLatin1(stock) + QLatin1Char(' ') + w->objectName();
        return found;
    };
    const auto railItem = [&](const char* name) -> QWidget* {
        for (auto* b : dialog->findChildren<QPushButton*>(QStringLiteral("linkedinRailItem")))
            if (b->accessibleName() == QLatin1String(name))
                return b;
        return nullptr;
    };
    auto* save = dialog->findChild<QAbstractButton*>(QStringLiteral("linkedinConfigSave"));
    ASSERT_TRUE(save);

    click(railItem("Behaviour"));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_config_behaviour_1200x700"));
    EXPECT_EQ(stockControls(), QStringList());
    // The mode is the kit's dropdown, picked through its menu.
    auto* mode = dialog->findChild<FilterDropdown*>(QStringLiteral("linkedinMessagingMode"));
    ASSERT_TRUE(mode);
    click(mode->box(), mode->box()->rect().center());
    // The menu is looked for in the overlay because it is not a child of the dialog.
    DtMenu* menu = overlay->findChild<DtMenu*>();
    ASSERT_TRUE(menu);
    click(menu->list(), menu->itemRect(2).center());
    EXPECT_EQ(dialog->draft().messagingMode, LinkedinMessagingMode::fullChitchat);
    // The day counts are number fields: letters are dropped, a number out
    // of range is named under the field and keeps Save from sending.
    auto* postAge = dialog->findChild<DrawerTextField*>(QStringLiteral("postAge"));
    ASSERT_TRUE(postAge);
    QLineEdit* ageEdit = postAge->lineEdit();
    click(ageEdit);
    ageEdit->selectAll();
    QTest::keyClick(ageEdit, Qt::Key_Backspace);
    // The x is refused and the digits stay, which gives 120 and is above the limit of 90.
    QTest::keyClicks(ageEdit, QStringLiteral("1x20"));
    EXPECT_EQ(ageEdit->text(), QStringLiteral("120"));
    EXPECT_EQ(postAge->error(), std::optional<QString>(QStringLiteral("Enter 1 to 90")));
    EXPECT_FALSE(save->isEnabled());
    // Two presses turn 120 into 12 and then 1, the lowest value allowed. The error goes away and
    // the draft takes the number.
    QTest::keyClick(ageEdit, Qt::Key_Backspace);
    QTest::keyClick(ageEdit, Qt::Key_Backspace);
    EXPECT_EQ(postAge->error(), std::nullopt);
    EXPECT_EQ(dialog->draft().commentMaxPostAgeDays, 1);
    EXPECT_TRUE(save->isEnabled());

    click(railItem("Messaging"));
    testing_support::waitUntilStill(window.get());
    testing_support::saveScreenshot(window.get(), QStringLiteral("linkedin_config_messaging_1200x700"));
    EXPECT_EQ(stockControls(), QStringList());
    auto* link = dialog->findChild<DrawerTextField*>(QStringLiteral("linkedinMeetingLink"));
    ASSERT_TRUE(link);
    click(link->lineEdit());
    QTest::keyClicks(link->lineEdit(), QStringLiteral("https://cal.example/ana"));
    auto* stop = dialog->findChild<AppTextField*>(QStringLiteral("stopKeywordsInput"));
    ASSERT_TRUE(stop);
    click(stop->lineEdit());
    QTest::keyClicks(stop->lineEdit(), QStringLiteral("unsubscribe"));
    // Return turns the typed text into a list entry; until then it is just text in the field.
    QTest::keyClick(stop->lineEdit(), Qt::Key_Return);
    flushEvents();
    EXPECT_TRUE(dialog->draft().list(LinkedinAgentConfigDraft::List::stopKeywords).contains(u"unsubscribe"));

    click(save);
    ASSERT_TRUE(spinUntil([&] { return !find(QStringLiteral("linkedinConfigDialog")); }));
    ASSERT_TRUE(waitForAnswers());
    const json::Object body = lastBody("/ai-sdr/agents/3/", "PATCH");
    EXPECT_EQ(body.at("comment_max_post_age_days").as_int64(), 1);
    // Full chitchat has the short name "full" on the wire, one of the spellings that fromApi reads
    // back as the same mode.
    EXPECT_EQ(json::toQString(body.at("messaging_mode").as_string()), QStringLiteral("full"));
}

// Opened from an agent's Configure, the dialog is made of the kit's
// buttons (the cross, Close, Save Changes and each list's Add) and of the
// drawers' headings: the pane's title, then one caption look for every
// field, the lists' included.
TEST_F(LinkedinScreensTest, theDialogsButtonsAndHeadingsAreTheKits)
{
    window->resize(1200, 700);
    openSettings();
    QWidget* configure = nullptr;
    for (auto* b : cards().value(0)->findChildren<QAbstractButton*>())
        if (b->text() == u"Configure")
            configure = b;
    click(configure);
    auto* dialog = find<LinkedinAgentConfigDialog>(QStringLiteral("linkedinConfigDialog"));
    ASSERT_TRUE(dialog);
    testing_support::waitUntilStill(window.get());
    // Found as a plain widget and then cast, so the check fails both when the button is missing
    // and when it is of another class.
    EXPECT_TRUE(qobject_cast<DtIconButton*>(dialog->findChild<QWidget*>(QStringLiteral("linkedinConfigClose"))));
    EXPECT_TRUE(
        qobject_cast<DtSecondaryButton*>(dialog->findChild<QWidget*>(QStringLiteral("linkedinConfigFooterClose"))));
    EXPECT_TRUE(qobject_cast<DtPrimaryButton*>(dialog->findChild<QWidget*>(QStringLiteral("linkedinConfigSave"))));
    // Each pane is opened in turn through its rail item, since the checks below look at visible
    // widgets and so see one pane at a time.
    for (const char* name :
        { "Daily Limits", "Behaviour", "Targeting", "Messaging", "Sleep Time", "Language", "Email Reports" }) {
        SCOPED_TRACE(name);
        QWidget* item = nullptr;
        for (auto* b : dialog->findChildren<QAbstractButton*>(QStringLiteral("linkedinRailItem")))
            if (b->accessibleName() == QLatin1String(name))
                item = b;
        click(item);
        testing_support::waitUntilStill(window.get());
        // Buttons other than the rail's and a chip's cross (an icon) are the kit's painted ones.
        QStringList stock;
        // Matching buttons are collected by name and text, so a failure lists the offenders and
        // does not merely count them.
        for (auto* b : dialog->findChildren<QPushButton*>())
            if (b->isVisible() && b->objectName() != u"linkedinRailItem" && b->objectName() != u"appChipRemove")
                stock << b->objectName() + QLatin1Char(' ') + b->text();
        EXPECT_EQ(stock, QStringList());
        for (ChipInputField* chips : dialog->findChildren<ChipInputField*>())
            if (chips->isVisible())
                EXPECT_TRUE(qobject_cast<DtSecondaryButton*>(chips->findChild<QWidget*>(QStringLiteral("chipAdd"))))
                    << chips->objectName().toStdString();
        // One title, then the captions of the fields, all of one look.
        QStringList titles;
        // Exactly one visible title is expected, and it has to equal the name on the rail item
        // that was clicked.
        for (DrawerSectionTitle* t : dialog->findChildren<DrawerSectionTitle*>())
            if (t->isVisible())
                titles << t->label()->text();
        EXPECT_EQ(titles, QStringList { QString::fromLatin1(name) });
        QStringList apart;
        for (SectionLabel* l : dialog->findChildren<SectionLabel*>())
            if (l->isVisible())
                apart << l->objectName();
        EXPECT_EQ(apart, QStringList()) << "a caption of another look";
        // Spaces are taken out of the pane's name for the file, so "Daily Limits" becomes
        // DailyLimits.
        testing_support::saveScreenshot(window.get(),
            QStringLiteral("linkedin_config_kit_%1_1200x700").arg(QString::fromLatin1(name).remove(u' ')));
    }
}

TEST_F(LinkedinScreensTest, aRefusedSaveShowsTheServersTextAndKeepsTheEdits)
{
    LinkedinAgentConfigDialog* dialog = LinkedinAgentConfigDialog::show(*controller->getAgentById(3), [] {});
    ASSERT_TRUE(dialog);
    flushEvents();
    // Section 1 is the pane with the cleanup switch; clicking that switch gives the draft
    // something to save.
    dialog->selectSection(1);
    click(dialog->findChild<QWidget*>(QStringLiteral("cleanup")));
    server().failNext("/ai-sdr/agents/3/", 400);
    click(dialog->findChild<QAbstractButton*>(QStringLiteral("linkedinConfigSave")));
    // Waits for the saving state to end and not for the dialog to close, because after a refusal
    // it stays open.
    ASSERT_TRUE(spinUntil([&] { return !dialog->isSaving(); }));
    EXPECT_EQ(toasts->failures().size(), 1);
    // The draft is still dirty, so the edit is not lost and can be sent again.
    EXPECT_TRUE(dialog->draft().isDirty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST(LinkedinDraftTest, storedValuesSurviveAndEmptiedOnesAreSentEmpty)
{
    LinkedinAccountModel a;
    a.id = 4;
    a.dailyLeadCap = 250;
    // Both hours are 0 on purpose, to tell a stored midnight from an hour that was never set.
    a.sleepStartHour = 0;
    a.sleepEndHour = 0;
    a.commentMaxPostAgeDays = 0;
    a.inviteWithdrawAfterDays = 30;
    a.icpTitles = { "CEO" };
    a.stopKeywords = { "stop" };
    a.monitoredPages = {};
    // One link uses the key "url" and the other "link"; both have to be understood.
    a.webLinks = json::Array { json::Object { { "url", "https://a.example" } },
        json::Object { { "link", "https://b.example" } } };
    a.conversionEvents = json::Array { json::Object { { "keyword", "booked" }, { "id", 3 } } };
    a.customDirections = QStringLiteral("Be brief");
    LinkedinAgentConfigDraft d(a);
    EXPECT_EQ(d.dailyLeads, 250);
    // A stored start of 0 is shown as 22, but that is for display: the body below still sends 0 as
    // long as the hour is not edited.
    EXPECT_EQ(d.sleepFromHour, 22);
    // The agent has no monitored pages, so the list is filled from its web links, in their order.
    EXPECT_EQ(d.list(LinkedinAgentConfigDraft::List::monitoredPages),
        QStringList({ "https://a.example", "https://b.example" }));
    EXPECT_EQ(d.list(LinkedinAgentConfigDraft::List::stopKeywords), QStringList { "stop" });
    // The substituted hour and pages are not edits. If they counted, opening the dialog would
    // already enable Save.
    EXPECT_FALSE(d.isDirty());
    json::Object body = d.body();
    std::vector<std::string> keys;
    for (const auto& k : body)
        keys.emplace_back(k.key());
    const std::vector<std::string> fixed { "daily_lead_cap", "auto_generate_enabled", "auto_comment_enabled",
        "auto_invite_enabled", "auto_reply_enabled", "messaging_mode", "send_invite_with_note", "like_before_invite",
        "handle_new_invitations", "handle_non_lead_messages", "auto_cleanup_stale_invites", "comment_max_post_age_days",
        "invite_withdraw_after_days", "sleep_time_enabled", "sleep_start_hour", "sleep_end_hour",
        "daily_email_report_enabled", "daily_email_report_recipients", "daily_email_report_frequency" };
    // Checked first because the next line steps 19 entries into the vector, which would be
    // undefined for a shorter one.
    ASSERT_GE(keys.size(), fixed.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 19), fixed);
    EXPECT_EQ(body.at("daily_lead_cap").as_int64(), 250);
    EXPECT_EQ(body.at("sleep_start_hour").as_int64(), 0);
    EXPECT_EQ(body.at("sleep_end_hour").as_int64(), 0);
    // A stored 0 is passed on unchanged, although the day field in the dialog accepts 1 to 90 when
    // edited.
    EXPECT_EQ(body.at("comment_max_post_age_days").as_int64(), 0);
    EXPECT_EQ(body.at("invite_withdraw_after_days").as_int64(), 30);
    EXPECT_EQ(body.at("stop_after_keywords"), json::Array { "stop" });
    EXPECT_EQ(body.at("custom_directions"), "Be brief");
    // A list that was empty from the start and was not edited is left out of the body.
    EXPECT_FALSE(body.contains("inclusion_keywords"));

    // Edited: an hour of 0 chosen is sent, emptied lists and texts are sent empty, events stay objects.
    d.sleepFromHour = 0;
    d.dailyLeads = 40;
    // Removing the last entry has to send an empty list. Leaving the key out, as for a list that
    // was empty all along, would not tell the server to clear it.
    d.remove(LinkedinAgentConfigDraft::List::icpTitles, QStringLiteral("CEO"));
    d.remove(LinkedinAgentConfigDraft::List::stopKeywords, QStringLiteral("stop"));
    // Blanks alone are trimmed to nothing, and the empty text is sent because the agent had one
    // before.
    d.customDirections = QStringLiteral("   ");
    d.add(LinkedinAgentConfigDraft::List::conversionEvents, QStringLiteral("replied"));
    EXPECT_TRUE(d.isDirty());
    body = d.body();
    EXPECT_EQ(body.at("sleep_start_hour").as_int64(), 0);
    EXPECT_EQ(body.at("daily_lead_cap").as_int64(), 40);
    EXPECT_EQ(body.at("icp_titles"), json::Array {});
    EXPECT_EQ(body.at("stop_after_keywords"), json::Array {});
    EXPECT_EQ(body.at("custom_directions"), "");
    // The existing event keeps its id, and the new one is a record with just a keyword.
    EXPECT_EQ(body.at("conversion_events"),
        json::Array(
            { json::Object { { "keyword", "booked" }, { "id", 3 } }, json::Object { { "keyword", "replied" } } }));

    // Lists compare by order; ten recipients at most.
    LinkedinAgentConfigDraft e(a);
    // Removing and adding back the first page turns a, b into b, a. The entries are the same, but
    // the order differs, so the draft is dirty.
    e.remove(LinkedinAgentConfigDraft::List::monitoredPages, QStringLiteral("https://a.example"));
    e.add(LinkedinAgentConfigDraft::List::monitoredPages, QStringLiteral("https://a.example"));
    EXPECT_TRUE(e.isDirty());
    // Twelve different addresses are offered and the last two are refused without an error.
    for (int i = 0; i < 12; ++i)
        e.add(LinkedinAgentConfigDraft::List::reportRecipients, QStringLiteral("r%1@example.com").arg(i));
    EXPECT_EQ(e.list(LinkedinAgentConfigDraft::List::reportRecipients).size(), 10);
    // Case is ignored when a tone is matched, and an empty one becomes "Professional".
    EXPECT_EQ(LinkedinAgentConfigDraft::normaliseTone(QStringLiteral("WITTY")), QStringLiteral("Witty"));
    EXPECT_EQ(LinkedinAgentConfigDraft::normaliseTone(QString()), QStringLiteral("Professional"));
}

TEST(LinkedinWidgetsTest, badgesAreReadTopDown)
{
    // The order of the rules shows in the mixed names: invite_failed takes the colour of a failure
    // and not the one of an invite, while re_invite_pending does take the invite colour. Labels
    // are trimmed, underscores become spaces and each word gets one capital; an empty status shows
    // a dash.
    const struct {
        const char* status;
        const char* label;
        QRgb color;
    } cases[] = {
        { " Invite_Sent ", "Invite Sent", 0xFF7C3AED },
        { "follow_up_failed", "Follow Up Failed", 0xFFDB0000 },
        { "SCORING DONE", "Scoring Done", 0xFF64748B },
        { "invite_failed", "Invite Failed", 0xFFDB0000 },
        { "re_invite_pending", "Re Invite Pending", 0xFF7C3AED },
        { "disqualified_by_ai", "Disqualified By Ai", 0xFFEC4899 },
        { "queued", "Queued", 0xFF6366F1 },
        { "", "—", 0xFF677489 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const LinkedinStatusStyle s = linkedinStatusStyle(QString::fromUtf8(c.status));
        EXPECT_EQ(s.label, QString::fromUtf8(c.label));
        // The colours are compared with their alpha byte, the leading FF.
        EXPECT_EQ(s.color.rgb(), c.color);
    }
    EXPECT_EQ(
        LinkedinStatusBadge(QStringLiteral("replied"), QStringLiteral("2d")).text(), QStringLiteral("Replied 2d"));
    EXPECT_EQ(linkedinInitials(QStringLiteral("  ada  ")), QStringLiteral("A"));
    // Takes the first letters of the first and last words and skips the middle one. A single word
    // gives one letter, and blanks give "?".
    EXPECT_EQ(linkedinInitials(QStringLiteral("ada b lovelace")), QStringLiteral("AL"));
    EXPECT_EQ(linkedinInitials(QStringLiteral("   ")), QStringLiteral("?"));
    // The entry for all agents has the id 0, which sets it apart from the real records used in
    // these tests.
    EXPECT_EQ(linkedinAllAgentsSentinel().id, 0);
    EXPECT_EQ(linkedinAllAgentsSentinel().agentName, QStringLiteral("All Agents"));
}

TEST(LinkedinSettingsRulesTest, stageCountsColumnsAndTheDailyPill)
{
    LinkedinAccountModel a;
    // Reads counts by another rule than getLeadCount: 2.7 is cut to 2 where getLeadCount gives 0
    // for a fraction, and the text "4" is left out where getLeadCount would read it. A count of 0
    // is dropped as well.
    a.leadCounts = json::Object { { "enriched", 3 }, { "queued", 0 }, { "invited", 2.7 }, { "replied", "4" } };
    const auto counts = linkedin_settings::stageCounts(a);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[0], qMakePair(QStringLiteral("enriched"), qint64(3)));
    EXPECT_EQ(counts[1], qMakePair(QStringLiteral("invited"), qint64(2)));
    for (const auto& [w, cols] :
        std::vector<std::pair<int, int>> { { 100, 1 }, { 547, 1 }, { 548, 2 }, { 1369, 4 }, { 1370, 5 }, { 4000, 5 } })
        EXPECT_EQ(linkedin_settings::columnsFor(w), cols) << w;
    // With no cap set, the text falls back to the invite limit of 25.
    a.dailyLeadCap = 0;
    a.dailyInviteLimit = 25;
    EXPECT_EQ(linkedin_settings::dailyLeadsText(a), QStringLiteral("Daily Leads: 25"));
    // The time is passed in, so the result does not depend on the day the test runs.
    const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
    LinkedinAccountModel old = a;
    old.createdAt = now.addDays(-10);
    LinkedinAccountModel fresh = a;
    fresh.createdAt = now.addSecs(-3600);
    LinkedinAccountModel undated = a;
    const QList<LinkedinAccountModel> all { old, fresh, undated };
    // Just the record from an hour ago is inside the last day. Thirty days also take in the one
    // from ten days ago, and the undated one appears under "All time" alone.
    EXPECT_EQ(
        linkedin_settings::applyLocalFilters(all, "All accounts", "All pipeline stages", "Last 24 hours", now).size(),
        1);
    EXPECT_EQ(
        linkedin_settings::applyLocalFilters(all, "All accounts", "All pipeline stages", "Last 30 days", now).size(),
        2);
    EXPECT_EQ(
        linkedin_settings::applyLocalFilters(all, "All accounts", "All pipeline stages", "All time", now).size(), 3);
}

TEST_F(LinkedinTest, theHomeRegistersItsDashboardUnderBothTypes)
{
    // The navigator is shared by the whole process, so routes left by an earlier test are cleared
    // first.
    core::Navigator::instance().clear();
    // The binding as the desktop shell runs it.
    LinkedinBinding::desktopHome();
    auto* dash = core::find<LinkedinDashboardController>();
    ASSERT_TRUE(dash);
    // Both types must lead to one object, or the pages would work on two separate agent lists. The
    // cast turns the pointer into the base type, so like is compared with like.
    EXPECT_EQ(core::find<LinkedinMainController>(), static_cast<LinkedinMainController*>(dash));
    ASSERT_TRUE(spinUntil([dash] { return !dash->isLoading.peek(); }));
    // An override runs wherever the base is called: the dashboard starts on all agents.
    await(core::find<LinkedinMainController>()->fetchAgents());
    // The call went through the base type, and still no single agent is selected.
    EXPECT_FALSE(dash->selectedAgent.peek());
    // There are two registrations for the one object, so both have to be removed; the last check
    // would fail if the base entry stayed.
    core::ServiceLocator::instance().remove<LinkedinDashboardController>();
    core::ServiceLocator::instance().remove<LinkedinMainController>();
    flushEvents();
    EXPECT_FALSE(core::isRegistered<LinkedinMainController>());
}
