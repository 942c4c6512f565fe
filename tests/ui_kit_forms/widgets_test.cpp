/*
 * Builds widgets inside a test window, drives them with simulated clicks, keys and scrolling, and
 * checks the state they report. Most tests run on one fixture that clears application state around
 * each test and supplies the window with its overlay host. Pickers and menus open as layers of
 * that host, so the layer count tells whether something is open. Results that arrive through
 * coroutines or the event loop are awaited with flushEvents or spinUntil before being checked.
 * Callbacks write into local counters and lists, which the assertions then compare. Tests of pure
 * text and colour lookups run without the window.
 */
#include "ui_fixture.h"

#include "common_widgets/app_bar/collapsing_app_bar.h"
#include "common_widgets/app_bar/custom_app_bar.h"
#include "core/text_editing_controller.h"
#include "common_widgets/circular_common_widget/circular_common_widget.h"
#include "pages/workflow_analysis/widgets/common_all_node_state.h"
#include "common_widgets/common_pop_menu/common_pop_menu.h"
#include "common_widgets/date_picker/active_hours_widget.h"
#include "common_widgets/date_picker/app_date_picker_field.h"
#include "common_widgets/date_picker/common_date_picker_field.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/details_widgets/field_caption.h"
#include "common_widgets/email_button/email_button.h"
#include "common_widgets/empty_state/empty_state_widget.h"
#include "common_widgets/primary_button/primary_button.h"
#include "common_widgets/progress/circular_progress.h"
#include "common_widgets/priority_dropdown/priority_dropdown.h"
#include "pages/invites/compact/vertical_icon_button.h"
#include "core/navigator.h"
#include "core/observable.h"
#include "pages/dev/forms_gallery.h"
#include "pages/success/success_screen.h"
#include "pages/workflow_analysis/widgets/common_workflow_detail_action_card.h"
#include "utils/link_launcher.h"
#include "utils/screen_util.h"

#include "common_widgets/date_picker/dt_calendar.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>

using namespace testing_support;

namespace {

// GoogleTest creates a new fixture object for each test, so no window or widget passes from one
// test to the next.
class WidgetsTest : public ::testing::Test {
protected:
    // The reset runs before and after the test because the tests touch state shared by the whole
    // process. TearDown runs before the fixture's members are destroyed, so the window still
    // exists during the second reset.
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }

    // Hands the widget to the test window, which owns it from then on through Qt's parent
    // relation, so callers keep the plain pointer and do not delete it. The default rectangle
    // suits a wide, single-line control.
    template <class W> W* place(W* w, QRect geometry = QRect(40, 40, 400, 60))
    {
        // The parent is set first because setParent hides a widget and the geometry is relative to
        // the parent. Calling show before it would be undone.
        w->setParent(ui.root.get());
        w->setGeometry(geometry);
        w->show();
        // Lets pending layout, show and paint events run, so callers can query or click the widget
        // right away.
        flushEvents();
        return w;
    }

    // Built before SetUp and destroyed after TearDown. Its destruction also deletes the widgets
    // given to place.
    UiRoot ui;
};

// Builds one dropdown entry from plain literals. The text is read as Latin-1, so the arguments
// should stay within ASCII. The colour is passed on unchecked, which lets a test supply a
// malformed one.
DropdownOptionModel option(const char* value, const char* label, const char* color)
{
    DropdownOptionModel m;
    m.value = QString::fromLatin1(value);
    m.label = QString::fromLatin1(label);
    m.colorHex = QString::fromLatin1(color);
    return m;
}

} // namespace

// Covers three states that share one drawing path: no handler, a handler with the blue background,
// and a handler with another background.
TEST_F(WidgetsTest, aPrimaryButtonWithoutHandlerIsHalfOpaqueAndIgnoresTaps)
{
    PrimaryButton::Options o;
    o.label = QStringLiteral("Save");
    auto* b = place(new PrimaryButton(o, nullptr));
    // No onPressed was set, and that alone disables the button. Its gradient stays and it is drawn
    // at half opacity.
    EXPECT_TRUE(b->isDisabledState());
    EXPECT_TRUE(b->showsGradient());
    EXPECT_DOUBLE_EQ(b->drawnOpacity(), 0.5);
    // Loading takes precedence over the missing handler: opacity rises from 0.5 to 1.0 and the
    // spinner becomes visible.
    b->setLoading(true);
    EXPECT_DOUBLE_EQ(b->drawnOpacity(), 1.0);
    EXPECT_TRUE(b->spinner()->isVisible());

    int presses = 0;
    PrimaryButton::Options blue;
    blue.label = QStringLiteral("Go");
    // This blue, given explicitly, still yields the gradient, just like leaving the colour unset.
    // The red further down switches to a flat fill.
    blue.backgroundColor = QColor::fromRgba(0xFF2196F3);
    blue.onPressed = [&presses] { ++presses; };
    auto* explicitBlue = place(new PrimaryButton(blue, nullptr), QRect(40, 120, 300, 50));
    EXPECT_TRUE(explicitBlue->showsGradient());
    click(explicitBlue);
    EXPECT_EQ(presses, 1);
    explicitBlue->setLoading(true);
    click(explicitBlue);
    EXPECT_EQ(presses, 1); // loading ignores presses

    PrimaryButton::Options red;
    red.label = QStringLiteral("Delete");
    red.backgroundColor = QColor::fromRgba(0xFFDB0000);
    auto* plain = place(new PrimaryButton(red, nullptr), QRect(40, 200, 300, 50));
    EXPECT_FALSE(plain->showsGradient());
    EXPECT_DOUBLE_EQ(plain->drawnOpacity(), 1.0);
    // The flat fill must be the given colour unchanged, including its full alpha.
    EXPECT_EQ(plain->plainBackground().rgba(), 0xFFDB0000u);
}

// Checks the prepared text first, then the link that a click passes to the launcher. A replacement
// opener records the URLs, so no mail program starts.
TEST_F(WidgetsTest, theEmailButtonOpensAMailLinkWithThePreparedMessage)
{
    // The date is a parameter, which keeps the expected text fixed. The day is written without a
    // leading zero, so 2026-03-05 becomes "March 5, 2026".
    const QString message = EmailButton::message(QStringLiteral("Maya"), QDate(2026, 3, 5));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Hi Maya,\n\nThank you for reaching out to us on March 5, 2026.")));
    EXPECT_TRUE(message.endsWith(QStringLiteral("Best regards,\n\nThe Team")));
    EXPECT_FALSE(message.endsWith(u'\n'));
    QList<QUrl> opened;
    // setOpener returns the opener it replaces, which is kept so that it can be put back. The
    // replacement returns true to report the link as opened.
    auto previous = LinkLauncher::setOpener([&opened](const QUrl& url, LaunchMode) {
        opened << url;
        return true;
    });
    // The address has blanks on both sides to show that it is trimmed before it becomes the path
    // of the mailto link.
    auto* button
        = place(new EmailButton(QStringLiteral("  maya@example.com "), QStringLiteral("Maya")), QRect(40, 40, 112, 40));
    click(button);
    auto* blank = place(new EmailButton(QString(), QStringLiteral("Sam")), QRect(200, 40, 112, 40));
    click(blank);
    // Restored before the first ASSERT, because a failing ASSERT leaves the function at once. The
    // recording opener refers to a local list and must not outlive this test.
    LinkLauncher::setOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened.at(0).path(), QStringLiteral("maya@example.com"));
    // The body contains spaces, commas and line breaks, which are percent-encoded in the URL.
    // FullyDecoded turns them back before the comparison.
    const QUrlQuery query(opened.at(0));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
        QStringLiteral("Thank you for reaching out"));
    EXPECT_TRUE(
        query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).startsWith(QStringLiteral("Hi Maya,")));
    EXPECT_TRUE(opened.at(1).path().isEmpty()); // no recipient, still opened
}

// The first constructor argument is the selection: true gives the blue label, false the grey one.
// The second button gets an empty callback, since it is not clicked here.
TEST_F(WidgetsTest, channelButtonsShowTheirSelection)
{
    int presses = 0;
    auto* email = place(new VerticalEmailButton(true, [&presses] { ++presses; }), QRect(40, 40, 100, 60));
    auto* chat = place(new VerticalWhatsAppButton(false, {}), QRect(160, 40, 100, 60));
    EXPECT_EQ(email->labelColor().rgba(), 0xFF2196F3u);
    EXPECT_EQ(chat->labelColor().rgba(), 0xFF677489u);
    click(email);
    EXPECT_EQ(presses, 1);
    // The caption lives in a child widget, so it is looked up there and not on the button itself.
    EXPECT_EQ(email->findChild<VerticalIconText*>()->label(), QStringLiteral("Email"));
    EXPECT_EQ(chat->findChild<VerticalIconText*>()->label(), QStringLiteral("WhatsApp"));
}

// Icon colour is derived from the bar's background, while the title keeps one dark colour. On the
// dark bar the two therefore differ: white icons beside a 2A2A2A title.
TEST_F(WidgetsTest, appBarIconsFollowTheBackgroundAndTheTitleStaysDark)
{
    CustomAppBar::Options dark;
    dark.title = QStringLiteral("Deals");
    dark.backgroundColor = QColor::fromRgba(0xFF1B1B1B);
    auto* bar = place(new CustomAppBar(dark, nullptr), QRect(0, 0, 600, 60));
    EXPECT_EQ(bar->iconColor(), QColor(Qt::white));
    EXPECT_EQ(bar->titleLabel()->palette().color(QPalette::WindowText).rgba(), 0xFF2A2A2Au);
    CustomAppBar::Options transparent;
    // A transparent background has no brightness of its own to judge, so the colour behind the bar
    // decides and the icons turn dark.
    transparent.backgroundColor = Qt::transparent;
    auto* clear = place(new CustomAppBar(transparent, nullptr), QRect(0, 70, 600, 60));
    EXPECT_EQ(clear->iconColor().rgba(), 0xFF1B1B1Bu); // from the white page background
    EXPECT_EQ(clear->leadingControl(), nullptr); // first route: no automatic back button
    EXPECT_DOUBLE_EQ(CustomAppBar::secondary(QStringLiteral("x"))->shownElevation(), 1.0);

    int backs = 0;
    CustomAppBar::Options noBack;
    // A back handler alone does not produce a back button. The next bar copies these options, adds
    // showBackButton, and then gets one that calls the same handler.
    noBack.onBackPressed = [&backs] { ++backs; };
    auto* quiet = place(new CustomAppBar(noBack, nullptr), QRect(0, 140, 600, 60));
    EXPECT_EQ(quiet->findChild<QToolButton*>(QStringLiteral("appBarBack")), nullptr);
    CustomAppBar::Options withBack = noBack;
    withBack.showBackButton = true;
    auto* back = place(new CustomAppBar(withBack, nullptr), QRect(0, 210, 600, 60));
    click(back->findChild<QToolButton*>(QStringLiteral("appBarBack")));
    EXPECT_EQ(backs, 1);
}

// Covers title shortening as a plain function, then two bars whose appearance depends on how far
// the body has been scrolled.
TEST_F(WidgetsTest, collapsingBarsCutTheTitleAndFollowTheScroll)
{
    // The limit is 15 characters. This title has 16, so 15 are kept and three dots added, which
    // makes the result longer than the input. The next title has exactly 15 and stays whole.
    EXPECT_EQ(CollapsingAppBarView::cutTitle(QStringLiteral("Sixteen chars ok")), QStringLiteral("Sixteen chars o..."));
    EXPECT_EQ(CollapsingAppBarView::cutTitle(QStringLiteral("Fifteen chars!!")), QStringLiteral("Fifteen chars!!"));
    auto* header = new QLabel(QStringLiteral("Header"));
    auto* bar = place(new CustomSliverAppBar(QStringLiteral("Coastline Freight Partners"), 256, header, {}, {}),
        QRect(0, 0, 500, 500));
    auto* body = new QWidget;
    // A scroll bar clamps its value to its range. The body must be much taller than the 500 pixel
    // view, or the values set below would not be reached.
    body->setMinimumHeight(1500);
    bar->setBody(body);
    flushEvents();
    // The fraction is 1 while fully expanded and falls as the body scrolls. The title stays hidden
    // in this state because the header is still showing.
    EXPECT_DOUBLE_EQ(bar->fraction(), 1.0);
    EXPECT_FALSE(bar->titleVisible());
    bar->scrollArea()->verticalScrollBar()->setValue(150);
    flushEvents();
    // 1 - 150 / 200 = 0.25. The result corresponds to a travel of 200 pixels, which is 56 less
    // than the expanded height of 256 given to the constructor.
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.25);
    EXPECT_TRUE(bar->titleVisible());
    EXPECT_EQ(bar->shownTitle(), QStringLiteral("Coastline Freig..."));

    ExpandedCustomAppBar::Person p { QStringLiteral("Aisha Bello"), {}, QStringLiteral("aisha@example.com"), true };
    auto* expanded = place(
        new ExpandedCustomAppBar(p, 256, new QLabel(QStringLiteral("Profile")), {}, {}), QRect(500, 0, 500, 500));
    auto* b2 = new QWidget;
    b2->setMinimumHeight(1500);
    expanded->setBody(b2);
    flushEvents();
    EXPECT_FALSE(expanded->compactTitleVisible());
    expanded->scrollArea()->verticalScrollBar()->setValue(100);
    flushEvents();
    // Half of the same travel is used up: 1 - 100 / 200 = 0.5. This value sits exactly on the
    // threshold for the compact title.
    EXPECT_DOUBLE_EQ(expanded->headerOpacity(), 0.5);
    EXPECT_FALSE(expanded->compactTitleVisible()); // t = 0.5 is not below 0.5
    // At 180 the fraction is 1 - 180 / 200 = 0.1, clearly below the threshold, so the compact
    // title appears.
    expanded->scrollArea()->verticalScrollBar()->setValue(180);
    flushEvents();
    EXPECT_TRUE(expanded->compactTitleVisible());
}

// The same options object is used twice and changed in between. The first widget was built before
// the change and must keep its own layout.
TEST_F(WidgetsTest, theEmptyStateShowsButtonsOnlyWhenAskedAndTheCompactLayoutDoesNotScroll)
{
    EmptyStateWidget::Options o;
    // A button text by itself creates no button. The separate isPrimaryBtnShow flag set further
    // down is what asks for one.
    o.buttonText = QStringLiteral("Add");
    auto* a = place(new EmptyStateWidget(QStringLiteral("Nothing"), o), QRect(0, 0, 400, 500));
    EXPECT_EQ(a->primaryButton(), nullptr);
    EXPECT_FALSE(a->isCompact());
    o.isPrimaryBtnShow = true;
    o.descFontSize = 12;
    auto* b = place(new EmptyStateWidget(QStringLiteral("Nothing"), o), QRect(400, 0, 400, 500));
    EXPECT_NE(b->primaryButton(), nullptr);
    EXPECT_TRUE(b->isCompact());
    // The compact form still has a scroll area, but its vertical bar is switched off for good and
    // not merely hidden while unneeded.
    EXPECT_EQ(b->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// An avatar has three things to decide between: a picture, an initial or a person icon. The cases
// go through the fallbacks and end with the selected state.
TEST_F(WidgetsTest, avatarsShowInitialsOnlyForAsciiLettersAndFallBackFromFailedPictures)
{
    // Returns an avatar without a parent. Each result goes straight to place, which gives it an
    // owner.
    auto avatar = [](const char* name, QString url = {}) {
        CircularCommonWidget::Options o;
        // One of the names starts with an emoji, so the bytes have to be read as UTF-8.
        o.name = QString::fromUtf8(name);
        o.profilePictureUrl = url;
        return new CircularCommonWidget(o, nullptr);
    };
    auto* letter = place(avatar("aisha"), QRect(0, 0, 40, 40));
    EXPECT_EQ(letter->shows(), CircularCommonWidget::Shows::initial);
    // The name is given in lower case and its first letter is shown in upper case.
    EXPECT_EQ(letter->initial(), QStringLiteral("A"));
    // A leading digit is not taken as an initial, although a letter follows later in the name. The
    // emoji case after it behaves the same way.
    EXPECT_EQ(place(avatar("9 lives"), QRect(50, 0, 40, 40))->shows(), CircularCommonWidget::Shows::personIcon);
    EXPECT_EQ(place(avatar("😀 smile"), QRect(100, 0, 40, 40))->shows(), CircularCommonWidget::Shows::personIcon);
    auto* broken = place(avatar("bob", QStringLiteral("file:///nowhere.png")), QRect(150, 0, 40, 40));
    flushEvents(); // the picture is refused on the next turn of the loop, without a request
    // After the failed picture the choice is made from the name as if no picture had been given,
    // so "bob" shows an initial and not the icon.
    EXPECT_EQ(broken->shows(), CircularCommonWidget::Shows::initial);
    CircularCommonWidget::Options sel;
    sel.selectionMode = true;
    sel.selected = true;
    // Without a name or picture, the selected state still determines the fill colour.
    EXPECT_EQ(place(new CircularCommonWidget(sel, nullptr), QRect(200, 0, 40, 40))->fillColor().rgba(), 0xFF2196F3u);
}

// The numbers passed are the runs, the failures and the success rate. The rate is taken as given
// and not computed from the other two, as 70.4 beside 3 failures out of 10 shows.
TEST_F(WidgetsTest, nodeCardsSummariseRunsAndFailures)
{
    CommonAllNodeState failed(QStringLiteral("Send"), QStringLiteral("email"), 10, 3, 70.4);
    // With at least one failure, the failure count takes the place of the run count. The node type
    // is shown with a capital first letter.
    EXPECT_EQ(failed.summaryText(), QStringLiteral("Email \u2022 3 failed"));
    EXPECT_TRUE(failed.summaryIsFailure());
    // The rate is rounded to a whole percentage, so 70.4 becomes 70.
    EXPECT_EQ(failed.rateText(), QStringLiteral("70%"));
    CommonAllNodeState clean(QStringLiteral("Wait"), QStringLiteral("delay"), 10, 0, 0);
    EXPECT_EQ(clean.summaryText(), QStringLiteral("Delay \u2022 10 runs"));
    EXPECT_EQ(clean.rateText(), QStringLiteral("0%"));
    // The colour follows the rate and not the failure count. This card has no failures but a rate
    // of 0, so it is red, while the card with 3 failures and 70.4 is green.
    EXPECT_EQ(clean.rateColor().rgba(), 0xFFDB0000u);
    EXPECT_EQ(failed.rateColor().rgba(), 0xFF009056u);
}

// A table of node keys with the label and colour expected for each. The last two rows cover the
// fallbacks: an unknown key keeps its underscore and gets a capital first letter, an empty key
// becomes a dash, and both take the default blue.
TEST(WorkflowNodeVocabularyTest, resolvesLabelsIconsAndColours)
{
    const struct {
        const char* key;
        const char* label;
        QRgb color;
    } cases[] = {
        { "TRIGGER", "Trigger", 0xFF800080 },
        { "email_validator", "Email Validator", 0xFFE65100 },
        { "human_pause", "Human Pause", 0xFF677489 },
        { "webhook", "Webhook", 0xFF009056 },
        { "end", "End", 0xFFDB0000 },
        { "linkedin_invite", "LinkedIn Invite", 0xFF2196F3 },
        { "custom_step", "Custom_step", 0xFF2196F3 },
        { "", "\u2014", 0xFF2196F3 },
    };
    for (const auto& c : cases) {
        // The keys are ASCII, but the dash in the expected labels is not, hence the two different
        // conversions.
        EXPECT_EQ(CommonWorkflowDetailActionCard::resolveLabel(QString::fromLatin1(c.key)), QString::fromUtf8(c.label));
        EXPECT_EQ(CommonWorkflowDetailActionCard::resolveColor(QString::fromLatin1(c.key)).rgba(), c.color) << c.key;
    }
    // An unknown key has a fallback icon as well, so callers get a usable name in that case.
    EXPECT_EQ(CommonWorkflowDetailActionCard::resolveIcon(QStringLiteral("unknown")), QStringLiteral("bolt"));
}

// The chip looks for an option whose value matches, then for one whose label equals the
// placeholder. If neither exists it shows the placeholder itself in neutral grey.
TEST_F(WidgetsTest, thePriorityChipMatchesValueThenPlaceholder)
{
    core::RxList<DropdownOptionModel> options;
    // The third option carries text that is not a colour, to reach the fallback for malformed
    // data.
    options.assign(
        { option("low", "Low", "#009056"), option("high", "High", "#DB0000"), option("bad", "Bad", "oops") });
    auto make = [&](std::optional<QString> value, QString placeholder) {
        PriorityDropdown::Options o;
        // The dropdown receives a pointer to the list. The list is declared before the unique
        // pointers below, so it is destroyed after the widgets that use it.
        o.options = &options;
        o.value = std::move(value);
        o.placeholder = std::move(placeholder);
        return new PriorityDropdown(o, nullptr);
    };
    std::unique_ptr<PriorityDropdown> none(make(std::nullopt, QStringLiteral("Call Status")));
    EXPECT_EQ(none->chipText(), QStringLiteral("Call Status"));
    EXPECT_EQ(none->chipColor().rgba(), 0xFF9E9E9Eu);
    // No option has the value "zzz", so the placeholder "Low" is tried against the labels. It
    // finds the first option and the chip takes that option's green.
    std::unique_ptr<PriorityDropdown> low(make(QStringLiteral("zzz"), QStringLiteral("Low")));
    EXPECT_EQ(low->chipText(), QStringLiteral("Low"));
    EXPECT_EQ(low->chipColor().rgba(), 0xFF009056u);
    // The value does match here, but its colour text cannot be parsed. The chip falls back to the
    // same grey as an unmatched one.
    std::unique_ptr<PriorityDropdown> bad(make(QStringLiteral("bad"), QStringLiteral("x")));
    EXPECT_EQ(bad->chipColor().rgba(), 0xFF9E9E9Eu);
}

// Collects the three callbacks in one list, so a choice that triggered two of them, or the wrong
// one, would show up as an extra or different entry.
TEST_F(WidgetsTest, thePriorityMenuCallsExactlyOneCallbackPerChoice)
{
    core::RxList<DropdownOptionModel> options;
    options.assign({ option("todo", "To Do", "#677489"), option("done", "Done", "#009056") });
    QStringList calls;
    PriorityDropdown::Options o;
    o.options = &options;
    o.value = QStringLiteral("todo");
    o.placeholder = QStringLiteral("To Do");
    o.labelPrefix = QStringLiteral("Status");
    o.onChanged = [&calls](const QString& v) { calls << QStringLiteral("changed:") + v; };
    o.onExtraOption = [&calls] { calls << QStringLiteral("extra"); };
    o.extraOptionLabel = QStringLiteral("Custom Remark");
    o.onAddNew = [&calls] { calls << QStringLiteral("addNew"); };
    auto* chip = place(new PriorityDropdown(o, nullptr), QRect(40, 40, 200, 30));
    EXPECT_EQ(chip->chipText(), QStringLiteral("To Do"));
    click(chip);
    ASSERT_NE(chip->menu(), nullptr);
    const auto& items = chip->menu()->items();
    // Checked with ASSERT because the lines after it index into the rows up to position 4.
    ASSERT_EQ(items.size(), 5); // two options, the extra entry, a divider, "Add"
    EXPECT_EQ(items.at(3).kind, DtMenuItem::Kind::Divider);
    // The "Add" row carries a reserved value, which is how choose later tells it apart from an
    // ordinary option.
    EXPECT_EQ(items.at(4).value.toString(), QString::fromLatin1(PriorityDropdown::kAddNewValue));
    saveScreenshot(ui.root.get(), QStringLiteral("priority_dropdown_menu"));
    chip->menu()->pick(0); // the current value still reports
    flushEvents();
    // The extra entry is recognised by its label and goes to onExtraOption. It must not be
    // reported through onChanged as if it were an option value.
    chip->choose(QStringLiteral("Custom Remark"));
    EXPECT_EQ(calls, (QStringList { QStringLiteral("changed:todo"), QStringLiteral("extra") }));

    int editors = 0;
    // The editor factory is shared by all dropdowns and not set per chip. It is replaced by one
    // that counts its calls and returns a simple label as the editor.
    PriorityDropdown::setOptionEditor([&editors](CustomizationSubCategory sub, CustomizationCategory) -> QWidget* {
        ++editors;
        EXPECT_EQ(sub, CustomizationSubCategory::callStatus);
        return new QLabel(QStringLiteral("editor"));
    });
    chip->choose(QString::fromLatin1(PriorityDropdown::kAddNewValue));
    // Choosing "Add" opens the editor as a layer, and onAddNew has to wait until that layer is
    // closed.
    ASSERT_EQ(ui.layerCount(), 1);
    EXPECT_EQ(editors, 1);
    ui.host->closeAll(); // closed without saving still reports
    // The report follows the closing asynchronously, so the loop runs until the third entry
    // arrives.
    ASSERT_TRUE(spinUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls.last(), QStringLiteral("addNew"));
    // The factory captured a local counter by reference, so it is removed before that counter goes
    // out of scope.
    PriorityDropdown::setOptionEditor({});
}

// The list is empty and the chip disabled, so a click must add no layer, not even an empty menu.
TEST_F(WidgetsTest, aDisabledPriorityChipOpensNothingAndHasNoEndIcon)
{
    core::RxList<DropdownOptionModel> options;
    PriorityDropdown::Options o;
    o.options = &options;
    o.placeholder = QStringLiteral("Low");
    o.enabled = false;
    auto* chip = place(new PriorityDropdown(o, nullptr), QRect(40, 40, 200, 30));
    EXPECT_FALSE(chip->showsEndIcon());
    click(chip);
    EXPECT_EQ(ui.layerCount(), 0);
}

// Checks the row structure, the position, the drawn colours and the two ways of closing a menu: a
// tap outside and a choice.
TEST_F(WidgetsTest, thePopMenuPlacesDividersBetweenEntriesAndRunsTheChosenAction)
{
    QStringList ran;
    // Both entries ask for a divider. The second has its own colour, while the first leaves it
    // unset and gets the default dark text.
    QList<CommonPopMenuItem> items { { QStringLiteral("Pause"), QStringLiteral("pause"), std::nullopt,
                                         [&ran] { ran << QStringLiteral("pause"); }, true },
        { QStringLiteral("Delete"), QStringLiteral("delete"), QColor::fromRgba(0xFFDB0000),
            [&ran] { ran << QStringLiteral("delete"); }, true } };
    auto* button = place(new CommonPopMenu(items), QRect(600, 100, 28, 28));
    click(button);
    DtMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    const auto rows = menu->items();
    // Two entries and one divider give three rows, so "Delete" is at index 2 and not 1.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(std::count_if(
                  rows.begin(), rows.end(), [](const DtMenuItem& r) { return r.kind == DtMenuItem::Kind::Divider; }),
        1); // none above the first
    EXPECT_EQ(rows.at(1).kind, DtMenuItem::Kind::Divider);
    // 120 to the left and 4 below, in scaled units.
    EXPECT_EQ(menu->panelGeometry().x(), 600 - qRound(ScreenUtil::w(120)));
    // The button's top is 100 and its height 28, so the panel starts 4 scaled units below 128.
    EXPECT_EQ(menu->panelGeometry().y(), 100 + 28 + qRound(ScreenUtil::h(4)));
    EXPECT_EQ(rows.at(0).textColor.rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(rows.at(2).textColor.rgba(), 0xFFDB0000u);
    // Icon and label are drawn in the entry's colour: the inkiest pixel of each.
    const QImage shot = ui.root->grab().toImage();
    // Returns the darkest pixel in a vertical strip of one row. Smoothed edges blend the ink with
    // the white card, so the darkest pixel comes closest to the real colour. The search starts at
    // white, which is also the result if nothing is drawn there.
    auto inkOf = [&](int row, int fromX, int toX) {
        // Row rectangles are relative to the list, while the image shows the whole window, so they
        // are shifted by the list's position in the window.
        const QRect r = menu->itemRect(row).translated(menu->list()->mapTo(ui.root.get(), QPoint(0, 0)));
        QColor ink = Qt::white;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + fromX; x < r.left() + toX; ++x)
                if (shot.pixelColor(x, y).lightness() < ink.lightness())
                    ink = shot.pixelColor(x, y);
        return ink;
    };
    const QRect panel = menu->panelGeometry();
    EXPECT_EQ(shot.pixelColor(panel.right() - 4, panel.top() + 30), QColor(Qt::white)); // a white card
    // Row 1 is the divider and has no icon or text to measure.
    for (int row : { 0, 2 }) {
        const QColor wanted = rows.at(row).textColor;
        // The first strip covers the icon and the second the label, so one of them drawn in the
        // wrong colour is noticed separately.
        for (const QColor ink : { inkOf(row, 16, 34), inkOf(row, 44, 120) }) {
            SCOPED_TRACE(qPrintable(rows.at(row).text + QLatin1Char(' ') + ink.name()));
            // Each channel may differ by up to 24, since thin strokes may have no pixel of pure
            // ink.
            EXPECT_LE(std::abs(ink.red() - wanted.red()), 24);
            EXPECT_LE(std::abs(ink.green() - wanted.green()), 24);
            EXPECT_LE(std::abs(ink.blue() - wanted.blue()), 24);
        }
    }
    saveScreenshot(ui.root.get(), QStringLiteral("pop_menu"));
    // The point (10, 700) is far from the panel, which lies near the button at (600, 100). The
    // click goes to the layer, which covers the window while the menu is open.
    QTest::mouseClick(ui.host->topLayer(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 700));
    flushEvents();
    EXPECT_TRUE(ran.isEmpty()); // a tap outside runs nothing
    // This opens a new menu. The earlier pointer belongs to the dismissed one, so the menu is
    // fetched again from the button.
    click(button);
    click(button->menu()->list(), button->menu()->itemRect(2).center());
    EXPECT_EQ(ran, QStringList { QStringLiteral("delete") });
    EXPECT_EQ(ui.layerCount(), 0);
}

// Covers placement where the preferred position does not fit, then closing and choosing by
// keyboard alone.
TEST_F(WidgetsTest, thePopMenuTakesKeysAndStaysInsideTheWindow)
{
    QStringList ran;
    QList<CommonPopMenuItem> items;
    // The entries ask for no dividers, so row indexes equal entry indexes. The loop variable is
    // captured by value because the action runs after the loop has moved on.
    for (const char* name : { "Resume", "Duplicate", "Delete" })
        items.append({ QString::fromLatin1(name), QStringLiteral("content_copy"), std::nullopt,
            [&ran, name] { ran << QString::fromLatin1(name); }, false });
    // In the bottom right corner there is no room below or to the right.
    auto* button = place(new CommonPopMenu(items), QRect(1240, 760, 28, 28));
    click(button);
    DtMenu* menu = button->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ui.root->rect().contains(menu->geometry())) << menu->geometry().x() << "," << menu->geometry().y();
    // It opens to the button's left, at least its offset, further where the window's edge asks.
    EXPECT_LE(menu->panelGeometry().x(), 1240 - qRound(ScreenUtil::w(120)));
    EXPECT_LE(menu->panelGeometry().right(), ui.root->width());
    // The key goes to whichever widget has the focus, so this also shows that opening the menu
    // moves the focus into it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    flushEvents();
    EXPECT_EQ(ui.layerCount(), 0);
    EXPECT_TRUE(ran.isEmpty());

    click(button);
    ASSERT_NE(button->menu(), nullptr);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_EQ(keys, button->menu()->list());
    // Nothing is highlighted at first: the first Down reaches "Resume", the second "Duplicate",
    // and Return runs that one and closes the menu.
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Return);
    flushEvents();
    EXPECT_EQ(ran, QStringList { QStringLiteral("Duplicate") });
    EXPECT_EQ(ui.layerCount(), 0);
}

// First checks the calculation of the date limits on its own, then goes through the picker twice,
// once cancelled and once completed.
TEST_F(WidgetsTest, theDatePickerOpensWithinItsBoundsAndReportsOnlyCompletedChoices)
{
    // The current time is passed in, so the expected limits do not depend on the day the test
    // runs.
    const QDateTime now(QDate(2026, 6, 1), QTime(10, 0));
    AppDatePickerField::Options o;
    o.initialDate = QDateTime(QDate(2019, 5, 5), QTime(8, 0));
    o.firstDate = QDateTime(QDate(2020, 1, 1), QTime());
    o.lastDate = QDateTime(QDate(2030, 1, 1), QTime());
    // An initial date before the first allowed day is moved up to that day. The next check does
    // the same at the upper end, where 2031 becomes 2030-01-01.
    EXPECT_EQ(AppDatePickerField::bounds(o, now).initial, QDate(2020, 1, 1));
    o.initialDate = QDateTime(QDate(2031, 1, 1), QTime());
    EXPECT_EQ(AppDatePickerField::bounds(o, now).initial, QDate(2030, 1, 1));
    o.firstDate.reset();
    // Without a first date, the range starts on January 1 one hundred years before the given year:
    // 2026 - 100 = 1926.
    EXPECT_EQ(AppDatePickerField::bounds(o, now).first, QDate(1926, 1, 1));

    QList<QDateTime> reported;
    AppDatePickerField::Options timed;
    timed.hintText = QStringLiteral("Start date");
    timed.initialDate = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    timed.lastDate = QDateTime(QDate(2026, 12, 31), QTime());
    // Adds a second step: confirming the calendar opens the time picker, and the value is reported
    // after that is confirmed too.
    timed.includeTime = true;
    timed.onChanged = [&reported](const QDateTime& v) { reported << v; };
    auto* field = place(new AppDatePickerField(timed, nullptr), QRect(40, 40, 300, 60));
    // Opens the field, confirms a day and waits for the time step. It returns void because the
    // ASSERT macros need that, and a failure inside leaves just this lambda.
    auto chooseDate = [&](QDate day) {
        click(field->input());
        auto* calendar = ui.find<DtCalendar>(QStringLiteral("datePickerCalendar"));
        ASSERT_NE(calendar, nullptr);
        // Also holds on the second run, which shows that the cancelled attempt did not change the
        // field's date.
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 1));
        calendar->setSelectedDate(day);
        click(ui.find<QPushButton>(QStringLiteral("pickerOk")));
        ASSERT_TRUE(spinUntil([&] { return ui.find<QTimeEdit>(QStringLiteral("timePickerEdit")) != nullptr; }));
    };
    chooseDate(QDate(2026, 3, 5));
    click(ui.find<QPushButton>(QStringLiteral("pickerCancel")));
    ASSERT_TRUE(spinUntil([&] { return ui.layerCount() == 0; }));
    EXPECT_TRUE(reported.isEmpty()); // the time was cancelled
    chooseDate(QDate(2026, 3, 5));
    // Sets the time in the editor directly. The date chosen in the earlier step must be kept until
    // both are joined in the report.
    ui.find<QTimeEdit>(QStringLiteral("timePickerEdit"))->setTime(QTime(14, 30));
    click(ui.find<QPushButton>(QStringLiteral("pickerOk")));
    ASSERT_TRUE(spinUntil([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported.first(), QDateTime(QDate(2026, 3, 5), QTime(14, 30, 0)));
}

// beforeOpen is a coroutine that can veto the opening. This one answers without suspending, so no
// extra waiting is needed before counting the layers.
TEST_F(WidgetsTest, aBeforeOpenThatSaysNoOpensNothing)
{
    AppDatePickerField::Options o;
    o.lastDate = QDateTime(QDate(2030, 1, 1), QTime());
    o.beforeOpen = []() -> QCoro::Task<bool> { co_return false; };
    auto* field = place(new AppDatePickerField(o, nullptr), QRect(40, 40, 300, 60));
    click(field->input());
    flushEvents(); // the answer "no" is already there: nothing waits
    EXPECT_EQ(ui.layerCount(), 0);
}

// Covers the choice of the starting day, then clearing, then picking a date, all on one field
// bound to a text controller.
TEST_F(WidgetsTest, theFilterDateFieldOpensOnItsTextAndClearsWithoutOpening)
{
    // Text that parses as a date within the limits wins over the last argument. In the second call
    // "soon" is no date, so that last argument, 2025-06-01, is used.
    EXPECT_EQ(CommonDatePickerField::initialDay(
                  QStringLiteral("2024-02-10"), QDate(2000, 1, 1), QDate(2026, 1, 1), QDate(2025, 6, 1)),
        QDate(2024, 2, 10));
    EXPECT_EQ(CommonDatePickerField::initialDay(
                  QStringLiteral("soon"), QDate(2000, 1, 1), QDate(2026, 1, 1), QDate(2025, 6, 1)),
        QDate(2025, 6, 1));
    TextEditingController text(QStringLiteral("2024-02-10"));
    int cleared = 0;
    QList<QDate> changed;
    CommonDatePickerField::Options o;
    o.controller = &text;
    o.hintText = QStringLiteral("After");
    o.firstDate = QDate(2000, 1, 1);
    o.lastDate = QDate(2026, 1, 1);
    o.onClear = [&cleared] { ++cleared; };
    o.onChanged = [&changed](const QDate& d) { changed << d; };
    auto* field = place(new CommonDatePickerField(o, nullptr), QRect(40, 40, 300, 60));
    auto* clear = field->findChild<QToolButton*>(QStringLiteral("dateFilterClear"));
    ASSERT_NE(clear, nullptr);
    // The clear button sits inside the clickable field. Its click must empty the text and call
    // onClear without also reaching the field and opening the calendar.
    click(clear);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(text.text().isEmpty());
    EXPECT_EQ(ui.layerCount(), 0);
    // With the text gone, the field offers its calendar child.
    EXPECT_NE(field->findChild<QWidget*>(QStringLiteral("dateFilterCalendar")), nullptr);
    click(field->input());
    auto* calendar = ui.find<DtCalendar>(QStringLiteral("datePickerCalendar"));
    ASSERT_NE(calendar, nullptr);
    calendar->setSelectedDate(QDate(2023, 7, 9));
    click(ui.find<QPushButton>(QStringLiteral("pickerOk")));
    ASSERT_TRUE(spinUntil([&] { return !changed.isEmpty(); }));
    // The chosen day is written back in year-month-day form, the same form that initialDay reads,
    // so the field can reopen on its own text.
    EXPECT_EQ(text.text(), QStringLiteral("2023-07-09"));
}

// The widget works on two observable times held by the test. A confirmed choice is written to the
// observable, and the shown text follows it.
TEST_F(WidgetsTest, activeHoursShowTwentyFourHourTimesAndStoreTheChoice)
{
    // The values cover the padding of single digits, 9:05 as "09:05", and midnight, which must
    // read "00:00" and not 24:00 or 12:00.
    core::Rx<QTime> start { QTime(9, 5) };
    core::Rx<QTime> end { QTime(0, 0) };
    auto* hours = place(new ActiveHoursWidget(start, end), QRect(40, 40, 360, 120));
    EXPECT_EQ(hours->startText(), QStringLiteral("09:05"));
    EXPECT_EQ(hours->endText(), QStringLiteral("00:00"));
    click(hours->endButton());
    auto* edit = ui.find<QTimeEdit>(QStringLiteral("timePickerEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->displayFormat(), QStringLiteral("HH:mm"));
    EXPECT_EQ(edit->buttonSymbols(), QAbstractSpinBox::NoButtons); // text entry, no dial
    edit->setTime(QTime(17, 30));
    click(ui.find<QPushButton>(QStringLiteral("pickerOk")));
    // Confirming resumes the waiting code through the event loop, so the stored value is polled.
    // The text is checked after that, once the new value is in place.
    ASSERT_TRUE(spinUntil([&] { return end.peek() == QTime(17, 30); }));
    EXPECT_EQ(hours->endText(), QStringLiteral("17:30"));
}

// Runs the page through the real navigator, because its button acts on the route history and not
// just on the page.
TEST_F(WidgetsTest, theSuccessPageUsesItsDefaultsAndReplacesTheWholeHistory)
{
    // The navigator is shared by the whole process, so the host set here has to be detached at the
    // end.
    auto& nav = core::Navigator::instance();
    auto* host = new QStackedWidget(ui.root.get());
    host->setGeometry(ui.root->rect());
    host->show();
    nav.setHost(host);
    nav.setRoutes({ { QStringLiteral("/first"), [] { return new QWidget; }, {} },
        { QStringLiteral("/login"), [] { return new QLabel(QStringLiteral("login")); }, {} },
        { QStringLiteral("/success"), [] { return createSuccessScreen(SuccessScreenArguments::fromRoute()); }, {} } });
    // Visiting another route first puts two entries in the history. A final depth of 1 then shows
    // that the entire history was replaced and not just the top page.
    nav.to(QStringLiteral("/first"));
    nav.to(QStringLiteral("/success"));
    flushEvents();
    QWidget* page = nav.currentPage();
    ASSERT_NE(page, nullptr);
    // Joins the text of all labels with the given name, since the page can hold more than one. The
    // checks therefore look for a contained text and not for equality.
    const auto texts = [&](const QString& name) {
        QStringList out;
        for (QLabel* l : page->findChildren<QLabel*>(name))
            out << l->text();
        return out.join(u'|');
    };
    EXPECT_TRUE(texts(QStringLiteral("successTitle")).contains(QStringLiteral("Success")));
    EXPECT_TRUE(texts(QStringLiteral("successMessage")).contains(QStringLiteral("Operation completed successfully")));
    saveScreenshot(ui.root.get(), QStringLiteral("success_screen_desktop"));
    PrimaryButton* button = nullptr;
    // Several buttons may share this name, so the visible one is picked. A hidden one could not be
    // clicked as a user would.
    for (PrimaryButton* b : page->findChildren<PrimaryButton*>(QStringLiteral("successButton")))
        if (b->isVisible())
            button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), QStringLiteral("Continue"));
    click(button);
    EXPECT_EQ(nav.currentRoute(), QStringLiteral("/login"));
    EXPECT_EQ(nav.depth(), 1); // no way back to the success page
    // The stacked widget is deleted with the test window, so the navigator must let go of it
    // first.
    nav.setHost(nullptr);
}

// Builds the gallery as a smoke test. The assertions cover that it settles and has a scroll area,
// and the fields themselves are captured in two pictures.
TEST_F(WidgetsTest, theFormsGalleryShowsEveryField)
{
    QWidget* gallery = createFormsGallery();
    gallery->setParent(ui.root.get());
    gallery->setGeometry(ui.root->rect());
    gallery->show();
    flushEvents();
    // Waits until the window stops changing, so the picture does not catch a running animation.
    ASSERT_TRUE(waitUntilStill(ui.root.get()));
    saveScreenshot(ui.root.get(), QStringLiteral("forms_gallery"));
    auto* scroll = gallery->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The maximum is read after layout has finished, when the scroll range is known. The second
    // picture then shows the lower end.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    flushEvents();
    saveScreenshot(ui.root.get(), QStringLiteral("forms_gallery_lower"));
}

// A star in the caption is taken out wherever it stands and a red one is added at the end.
// Captions without a star get no markup.
TEST(FormCaption, StarBecomesTrailingRedMark)
{
    struct Case {
        QString text;
        QString html;
    };
    // The last case combines the steps: " A <b> & B* " loses its star and outer blanks, then its
    // special characters are escaped, and the red mark is appended last so that its own tags are
    // not escaped.
    const Case cases[] = {
        { QStringLiteral("Event Title *"), QStringLiteral("Event Title<span style=\"color:#db0000\"> *</span>") },
        { QStringLiteral("Description"), QStringLiteral("Description") },
        { QStringLiteral("*Name"), QStringLiteral("Name<span style=\"color:#db0000\"> *</span>") },
        { QStringLiteral(" A <b> & B* "),
            QStringLiteral("A &lt;b&gt; &amp; B<span style=\"color:#db0000\"> *</span>") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldCaptionHtml(c.text), c.html) << c.text.toStdString();

    // The label has no parent, so the smart pointer owns it. The format is set to rich text
    // explicitly, because automatic detection would depend on what the caption contains.
    std::unique_ptr<QLabel> caption(fieldCaption(QStringLiteral("Event Title *")));
    EXPECT_EQ(caption->textFormat(), Qt::RichText);
    EXPECT_EQ(caption->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}
