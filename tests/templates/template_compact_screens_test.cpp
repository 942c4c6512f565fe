// The compact template screens on real widgets at 360 x 724: the list's
// cards, selection and bulk delete, the type sheet, the preview screen by
// id and its states, the preview sheet, and the sample injection.

#include "whatsapp_screens_fixture.h"
#include "../support/screen_support.h"

#include "common_widgets/app_list_footer/app_list_footer.h"
#include "common_widgets/desktop/dt_confirm_dialog.h"
#include "common_widgets/desktop_base/dt_check_box.h"
#include "common_widgets/template_rich_text_editor/template_rich_text_editor.h"
#include "common_widgets/toast/desktop_toasts.h"
#include "common_widgets/list_count/showing_list_count.h"
#include "core/service_locator.h"
#include "pages/dev/template_screens_gallery.h"
#include "pages/templates/compact/template_preview_screen.h"
#include "pages/templates/compact/template_sheets.h"
#include "pages/templates/compact/templates_screen.h"
#include "utils/methods.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>

using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace {

// Adds the moves these tests share to the phone-sized window of the base fixture. The openers
// check with EXPECT because they return a value, and gtest's ASSERT macros only work in functions
// returning void. A failed opener therefore still returns, possibly with null, and the test goes
// on.
class TemplateCompactTest : public CompactTemplatesWindowTest {
protected:
    // Navigates and then polls listState() instead of sleeping, so the test goes on as soon as the
    // first answer has become cards. The lambda tests the pointer first, so a wrong page ends as a
    // timed-out wait and not a crash. Use this only where the load should succeed: a failed list
    // never reports "cards".
    TemplatesScreen* openList()
    {
        core::Navigator::instance().to(QStringLiteral("/templates"));
        auto* screen = qobject_cast<TemplatesScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        EXPECT_TRUE(spinUntil([screen] { return screen && screen->listState() == QStringLiteral("cards"); }));
        flushEvents();
        return screen;
    }
    // Above the list, which holds the one TemplateController as the shell does.
    TemplatePreviewScreen* openPreview(const QVariant& args)
    {
        // Comparing the route first lets a test come back to the list and open a second preview
        // without loading the list again.
        if (core::Navigator::instance().currentRoute() != QStringLiteral("/templates"))
            openList();
        core::Navigator::instance().to(QStringLiteral("/template-preview"), args);
        auto* screen = qobject_cast<TemplatePreviewScreen*>(core::Navigator::instance().currentPage());
        EXPECT_TRUE(screen);
        // The load starts after the build's turn; its answer redraws on the next.
        flushEvents();
        EXPECT_TRUE(waitForAnswers());
        flushEvents();
        // Leaving "shimmer" is enough to end the wait, whether in "content", "notFound" or
        // "error", so each test has to check for itself which state it reached.
        EXPECT_TRUE(spinUntil([screen] { return screen && screen->bodyState() != QStringLiteral("shimmer"); }));
        return screen;
    }
    // Null means that no card with this id is on the list now. The bulk delete test relies on that
    // to show that a card has gone, so a missing card is not reported as a failure here.
    QWidget* card(qint64 id) const
    {
        for (QWidget* c : all(QStringLiteral("templateCard")))
            if (c->property("templateId").toLongLong() == id)
                return c;
        return nullptr;
    }
    static QString childText(QWidget* root, const char* name)
    {
        auto* l = root ? root->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Gives the labels in the order all() finds the cards. Tests compare the whole list, so an
    // extra, missing or moved card fails as surely as a wrong label.
    QStringList cardLabels() const
    {
        QStringList out;
        for (QWidget* c : all(QStringLiteral("tplContentCard")))
            out.append(c->property("cardLabel").toString());
        return out;
    }
};

TEST(TemplateSampleInjection, eachWordPlaceholderBecomesAHighlightedSpan)
{
    // The results are compared as whole strings, so this style has to match the injected markup
    // character for character, spacing and capitals included.
    const QString open
        = QStringLiteral("<span style=\"background-color:#FFB74D;padding:2px 6px;border-radius:6px;color:#FFFFFF;\">");
    const QString close = QStringLiteral("</span>");
    struct Case {
        QString body;
        QString shown;
    };
    // The rows cover three outcomes. A known name such as {{date}} is replaced by its sample
    // inside the span. A word without a sample, such as {{first_name}}, keeps its braces but is
    // still highlighted. Braces with spaces inside, as in {{ name }}, are not taken as a
    // placeholder and stay plain. The lookup minds capitals: {{name}} turns into "Priya Sharma",
    // while {{Name}} is only highlighted.
    const QList<Case> cases {
        { QStringLiteral("Hi {{name}}!"),
            QStringLiteral("Hi ") + open + QStringLiteral("Priya Sharma") + close + u'!' },
        { QStringLiteral("On {{date}}"), QStringLiteral("On ") + open + QStringLiteral("May 21, 2026") + close },
        { QStringLiteral("Hi {{ name }}"), QStringLiteral("Hi {{ name }}") },
        { QStringLiteral("{{Name}}"), open + QStringLiteral("{{Name}}") + close },
        { QStringLiteral("{{first_name}} of {{receivers_company}}"),
            open + QStringLiteral("{{first_name}}") + close + QStringLiteral(" of ") + open
                + QStringLiteral("Contoso Ltd") + close },
        { QStringLiteral("{{sender_company}}"), open + QStringLiteral("{{sender_company}}") + close },
        { QStringLiteral("No placeholders"), QStringLiteral("No placeholders") },
    };
    // The body is printed with a failure because all rows share this one check, and the message
    // would not otherwise say plainly which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(TemplatePreviewBottomSheet::inject(c.body), c.shown) << c.body.toStdString();
}

TEST(TemplateCompactRules, statusColoursTypeAssetsAndCapitals)
{
    // Colours are 0xAARRGGBB with full alpha. The three spellings here, upper, lower and mixed,
    // show that the case of the status does not matter.
    EXPECT_EQ(template_compact::statusColor(QStringLiteral("APPROVED")), 0xFF4CAF50u);
    EXPECT_EQ(template_compact::statusColor(QStringLiteral("pending")), 0xFFFF9800u);
    EXPECT_EQ(template_compact::statusColor(QStringLiteral("Rejected")), 0xFFF44336u);
    // The status has to match as a whole word: "PENDING_APPROVAL" begins with "PENDING" but gets
    // the grey fallback, not the orange.
    EXPECT_EQ(template_compact::statusColor(QStringLiteral("PENDING_APPROVAL")), 0xFF677489u);
    // Each word keeps one capital and the rest is lowered, so "WHATSAPP" gives "Whatsapp" and not
    // the brand's own spelling. The preview's type chip shows that form, while the list card's
    // chip reads "WhatsApp".
    EXPECT_EQ(template_compact::capitalised(QStringLiteral("IN REVIEW")), QStringLiteral("In Review"));
    EXPECT_EQ(template_compact::capitalised(QStringLiteral("WHATSAPP")), QStringLiteral("Whatsapp"));
    EXPECT_EQ(template_compact::typeAsset(QStringLiteral("email")), QStringLiteral(":/assets/svg/email.svg"));
    // A type without an icon of its own falls back to the general one, so the result is still a
    // usable path.
    EXPECT_EQ(template_compact::typeAsset(QStringLiteral("SMS")), QStringLiteral(":/assets/svg/template_more.svg"));
}

TEST_F(TemplateCompactTest, cardsShowTypeStatusActivityAndTheUpdatedDate)
{
    openList();
    // One page is 20 cards, while the line below reads "Showing 60 Templates": the count is the
    // total on the server, not the number of cards loaded so far.
    ASSERT_EQ(all(QStringLiteral("templateCard")).size(), 20);
    auto* count = find<ShowingListCount>();
    ASSERT_TRUE(count);
    EXPECT_EQ(count->displayText(), QStringLiteral("Showing 60 Templates"));
    // 60: WhatsApp, index 59 of the seed: "PENDING", active.
    QWidget* whatsapp = card(60);
    ASSERT_TRUE(whatsapp);
    EXPECT_EQ(whatsapp->findChild<QWidget*>(QStringLiteral("tplCardTypeChip"))->property("label").toString(),
        QStringLiteral("WhatsApp"));
    EXPECT_EQ(childText(whatsapp, "tplCardName"), QStringLiteral("Event Invite 3"));
    EXPECT_EQ(childText(whatsapp, "tplStatusChip"), QStringLiteral("Pending"));
    // The chip exposes its fill as "#aarrggbb" text, so the orange 0xFFFF9800 from statusColor()
    // reads "#ffff9800" here.
    EXPECT_EQ(whatsapp->findChild<QLabel*>(QStringLiteral("tplStatusChip"))->property("fill").toString(),
        QStringLiteral("#ffff9800"));
    EXPECT_TRUE(childText(whatsapp, "tplCardDate").startsWith(QStringLiteral("Updated ")));
    // Only the length is compared, 8 characters for "Updated " and 10 for the date, so the check
    // holds whatever day the seed data carries.
    EXPECT_EQ(childText(whatsapp, "tplCardDate").size(), QStringLiteral("Updated dd-MM-yyyy").size());
    // 58: an e-mail template with a subject.
    QWidget* email = card(58);
    ASSERT_TRUE(email);
    EXPECT_EQ(email->findChild<QWidget*>(QStringLiteral("tplCardTypeChip"))->property("label").toString(),
        QStringLiteral("Email"));
    EXPECT_TRUE(email->findChild<QWidget*>(QStringLiteral("tplCardLine")));
    // The card's second line comes as HTML through the safe view, never a label.
    EXPECT_TRUE(testing_support::markupRenderedUnder(window.get(), QStringLiteral("<strong>")).isEmpty());
    // Goes over every loaded card, so the colour rule is tested on whatever mix of statuses the
    // page holds. A card with some other status passes the colour checks untested, but its
    // activity chip must still read one of the two words.
    for (QWidget* c : all(QStringLiteral("templateCard"))) {
        const QString status = childText(c, "tplStatusChip");
        const QString fill = c->findChild<QLabel*>(QStringLiteral("tplStatusChip"))->property("fill").toString();
        if (status == QStringLiteral("Approved")) {
            EXPECT_EQ(fill, QStringLiteral("#ff4caf50"));
        }
        if (status == QStringLiteral("Rejected")) {
            EXPECT_EQ(fill, QStringLiteral("#fff44336"));
        }
        if (status == QStringLiteral("Pending")) {
            EXPECT_EQ(fill, QStringLiteral("#ffff9800"));
        }
        const QString active = childText(c, "tplActiveChip");
        EXPECT_TRUE(active == QStringLiteral("Active") || active == QStringLiteral("Inactive"));
    }
    shoot("templates_compact");
    // A tap on a card opens its preview.
    click(whatsapp, QPoint(60, whatsapp->height() - 12));
    ASSERT_TRUE(
        spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/template-preview"); }));
    // Reads the id from the navigation arguments, which shows that the tapped card was passed on
    // and not just that some preview opened.
    EXPECT_EQ(core::Navigator::instance().argumentMap().value(QStringLiteral("id")).toLongLong(), 60);
}

TEST_F(TemplateCompactTest, theLoadMoreFooterEndsTheListWhileMoreCanLoadAndTheLastCardEndsClearOfTheAddButton)
{
    openList();
    auto* scroll = find<QScrollArea>(QStringLiteral("tplListScroll"));
    auto* footer = window->findChild<AppListFooter*>();
    QWidget* add = find(QStringLiteral("tplAdd"));
    ASSERT_TRUE(scroll && footer && add);
    QWidget* viewport = scroll->viewport();
    // isVisible() stays true for a widget that is merely scrolled out of sight, so its rectangle
    // is also mapped into the viewport and tested for overlap there. Touching by a single pixel
    // row counts as in view.
    const auto inView = [viewport](QWidget* w) {
        return w->isVisible() && QRect(w->mapTo(viewport, QPoint()), w->size()).intersects(viewport->rect());
    };
    // At the top, with more to load, the footer waits under the last card.
    EXPECT_FALSE(inView(footer));
    EXPECT_EQ(footer->shownText(), QStringLiteral("Pull to load more"));
    // The list's bar is the thin one, without arrow buttons.
    EXPECT_LE(scroll->verticalScrollBar()->width(), 6);
    shoot("templates_compact_top");
    auto* c = core::find<TemplateController>();
    bool footerSeen = false;
    // Seen as each next page is asked for: on a quick machine the page is in,
    // and the footer below it again, before the wheel's next turn.
    core::Lifetime watching;
    // The callback writes footerSeen by reference. The Lifetime is declared after that variable
    // and is therefore destroyed before it. Keep that order when moving these lines. Only the
    // change to true matters, since that is the moment the next page is requested.
    c->templates.state.isLoadingMore.changes(watching, [&](const bool& loading) {
        if (loading)
            footerSeen = footerSeen || inView(footer);
    });
    ASSERT_TRUE(testing_support::wheelToTheEnd(scroll, [&] {
        // The sighting is also taken on each check of this condition, and the || keeps an earlier
        // true from being lost once the footer has moved out of view again.
        footerSeen = footerSeen || inView(footer);
        // Sixty cards are three pages of 20, but reaching them is not the end: hasMore turns false
        // only after one further request finds no page. Stopping at the card count alone could
        // leave the footer still showing and fail the checks below.
        return all(QStringLiteral("templateCard")).size() == 60 && !c->templates.state.isLoadingMore.peek()
            && !c->templates.state.hasMore.peek();
    }));
    EXPECT_TRUE(footerSeen);
    // The page after the last is refused as not found: nothing more to load,
    // no failure and no footer; the last card's date shows above the button.
    EXPECT_FALSE(c->templates.state.hasMore.peek());
    EXPECT_TRUE(c->templates.state.error.peek().isEmpty());
    EXPECT_FALSE(footer->isVisible());
    QWidget* last = all(QStringLiteral("templateCard")).last();
    auto* date = last->findChild<QLabel*>(QStringLiteral("tplCardDate"));
    ASSERT_TRUE(date);
    // The date and the button sit under different parents, so both rectangles are mapped to the
    // window before they are compared. Their own positions would be in unrelated coordinates.
    const QRect dateRect(date->mapTo(window.get(), QPoint()), date->size());
    const QRect addRect(add->mapTo(window.get(), QPoint()), add->size());
    EXPECT_TRUE(add->isVisible());
    EXPECT_FALSE(dateRect.intersects(addRect));
    // Being clear of the button is not enough, since a date scrolled out of sight would pass that
    // too. The whole date also has to lie inside the visible part of the list.
    EXPECT_TRUE(QRect(viewport->mapTo(window.get(), QPoint()), viewport->size()).contains(dateRect));
    shoot("templates_compact_end");
}

TEST_F(TemplateCompactTest, aFailedLoadSaysWhyWithARetryNeverNoTemplatesFound)
{
    // The failure has to be set up before navigating, because opening the page starts the load.
    // openList() cannot be used here, as it waits for "cards".
    server().failNext("/templates/", 500);
    core::Navigator::instance().to(QStringLiteral("/templates"));
    auto* screen = qobject_cast<TemplatesScreen*>(core::Navigator::instance().currentPage());
    ASSERT_TRUE(screen);
    ASSERT_TRUE(spinUntil([screen] { return screen->listState() == QStringLiteral("failed"); }));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("tplEmpty"))) << "a failure is not an empty list";
    auto* why = find<QLabel>(QStringLiteral("compactListErrorText"));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->text().isEmpty());
    shoot("templates_compact_failed");

    // Only one request was set to fail, so the same screen can recover on the retry without any
    // change to the server.
    click(find(QStringLiteral("compactListRetry")));
    ASSERT_TRUE(spinUntil([screen] { return screen->listState() == QStringLiteral("cards"); }));
    flushEvents();
    EXPECT_FALSE(find(QStringLiteral("compactListError")));
}

TEST_F(TemplateCompactTest, selectAllTwiceClearsTheSelectionButStaysInSelectionMode)
{
    openList();
    click(find(QStringLiteral("tplSelectMode")));
    ASSERT_TRUE(waitFor(QStringLiteral("tplSelectionAppBar")));
    EXPECT_FALSE(find(QStringLiteral("tplAdd")));
    EXPECT_FALSE(find(QStringLiteral("tplSearch")));
    click(find(QStringLiteral("tplSelectAll")));
    // Select all takes the 20 loaded cards, not all 60 templates on the server.
    ASSERT_TRUE(spinUntil([this] { return label(QStringLiteral("20 selected")) != nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("tplSelectAll"))->property("ticked").toBool());
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("tplSelectionDelete"))->isEnabled());
    // The second tap finds everything ticked and so clears the selection. The selection bar has to
    // stay at zero with Delete disabled; only the close button below leaves the mode.
    click(find(QStringLiteral("tplSelectAll")));
    ASSERT_TRUE(spinUntil([this] { return label(QStringLiteral("0 selected")) != nullptr; }));
    EXPECT_TRUE(find(QStringLiteral("tplSelectionAppBar")));
    EXPECT_TRUE(label(QStringLiteral("0 template(s) selected")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("tplSelectionDelete"))->isEnabled());
    // A tap on a card now selects it.
    click(card(60), QPoint(60, 40));
    // Reaching "1 selected" shows that the same tap that opens a preview in normal mode now
    // changes the selection instead.
    ASSERT_TRUE(spinUntil([this] { return label(QStringLiteral("1 selected")) != nullptr; }));
    click(find(QStringLiteral("tplSelectionClose")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("tplAppBar")) != nullptr; }));
}

TEST_F(TemplateCompactTest, aBulkDeleteWithAFailureToldAsCountsNeverAsSuccess)
{
    openList();
    click(find(QStringLiteral("tplSelectMode")));
    ASSERT_TRUE(waitFor(QStringLiteral("tplSelectionAppBar")));
    // Each card is looked up afresh by id, so no widget pointer is carried across the event flush
    // that follows a tap, where the list may be redrawn.
    for (qint64 id : { 60, 59, 58 }) {
        QCheckBox* box = card(id)->findChild<QCheckBox*>(QStringLiteral("tplCardCheck"));
        ASSERT_TRUE(box);
        click(box);
        flushEvents();
    }
    ASSERT_TRUE(spinUntil([this] { return label(QStringLiteral("3 selected")) != nullptr; }));
    // The failure is tied to the path of template 59, so the deletes of 60 and 58 go through
    // whatever order the requests are sent in. Set it up before confirming, as the confirm button
    // starts the deletes.
    server().failNext("/templates/59/", 500);
    click(find(QStringLiteral("tplSelectionDelete")));
    auto* dialog = waitFor<DtConfirmDialog>(QStringLiteral("tplDeleteDialog"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title(), QStringLiteral("Delete Templates"));
    EXPECT_TRUE(label(QStringLiteral("Are you sure you want to delete 3 template(s)?")));
    ASSERT_TRUE(dialog->confirmButton());
    click(dialog->confirmButton());
    ASSERT_TRUE(spinUntil([this] { return !toasts->messages().isEmpty(); }));
    // The toast may appear while requests are still open, so the answers are awaited before the
    // cards are checked.
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_TRUE(toasts->messages().contains(QStringLiteral("2 deleted, 1 failed")))
        << toasts->messages().join(u'|').toStdString();
    EXPECT_FALSE(toasts->messages().contains(QStringLiteral("Templates deleted successfully")));
    EXPECT_FALSE(card(60));
    EXPECT_TRUE(card(59));
    // Three were ticked and two are gone. The failed one stays both on the list and selected,
    // which lets the user try the delete again without picking it out.
    EXPECT_TRUE(label(QStringLiteral("1 selected")));
}

TEST_F(TemplateCompactTest, theTypeSheetAsksForANameAndOpensTheChosenForm)
{
    openList();
    click(find(QStringLiteral("tplAdd")));
    ASSERT_TRUE(waitFor(QStringLiteral("templateTypeSheet")));
    // Next is pressed with nothing typed: the error shows and no form opens.
    click(find(QStringLiteral("tplTypeNext")));
    EXPECT_TRUE(find(QStringLiteral("tplTypeNameError")));
    auto* name = find<QLineEdit>(QStringLiteral("tplTypeName"));
    click(name);
    // A name made only of spaces counts as empty, so the sheet has to stay open with the same
    // message.
    testing_support::typeIntoFocus(QStringLiteral("   "));
    click(find(QStringLiteral("tplTypeNext")));
    EXPECT_TRUE(find(QStringLiteral("templateTypeSheet")));
    EXPECT_TRUE(label(QStringLiteral("Please enter template name")));
    // Nothing has been tapped yet, so this pins e-mail as the type chosen by default. The
    // long-name test relies on it when it presses Next straight away and expects the e-mail form.
    EXPECT_TRUE(find(QStringLiteral("tplTypeOption:EMAIL"))->property("selected").toBool());
    click(name);
    // The spaces after the name are typed on purpose: templateName is read back below as "Spring
    // promo", so the name is trimmed before it is stored.
    testing_support::typeIntoFocus(QStringLiteral("Spring promo  "));
    click(find(QStringLiteral("tplTypeOption:WHATSAPP")));
    EXPECT_TRUE(find(QStringLiteral("tplTypeOption:WHATSAPP"))->property("selected").toBool());
    click(find(QStringLiteral("tplTypeNext")));
    ASSERT_TRUE(spinUntil(
        [] { return core::Navigator::instance().currentRoute() == QStringLiteral("/add-whatsapp-template"); }));
    auto* c = core::find<TemplateController>();
    EXPECT_EQ(c->templateName.peek(), QStringLiteral("Spring promo"));
    EXPECT_EQ(c->templateType.peek(), QStringLiteral("WHATSAPP"));
    // An empty id marks the form as creating a template. A leftover value would make it look like
    // an edit of an existing one.
    EXPECT_EQ(c->editingTemplateId.peek(), std::nullopt);
    // The form it opens fits the phone, its title whole.
    ASSERT_TRUE(label(QStringLiteral("Create WhatsApp Template")));
    testing_support::expectFitsThePhone(window.get(), QStringLiteral("add_whatsapp_template_360x724"));
}

// A template saved on the phone: its form's "Set as Default Template" is the
// kit's check box, and back on the list the toast stands clear of the "+",
// which takes the next tap at once; the new template's long name ends in
// "…" on its card.
TEST_F(TemplateCompactTest, afterASaveTheToastLeavesTheAddButtonFreeAndALongNameEndsInAnEllipsis)
{
    // This test measures the toast as a widget on the screen, so the desktop toasts are installed
    // before anything can raise one. The bulk delete test needs only the message texts.
    DesktopToasts::install();
    openList();
    click(find(QStringLiteral("tplAdd")));
    ASSERT_TRUE(waitFor(QStringLiteral("templateTypeSheet")));
    const QString longName
        = QStringLiteral("Quarterly renewal reminder for enterprise customers with expiring annual contracts");
    click(find<QLineEdit>(QStringLiteral("tplTypeName")));
    testing_support::typeIntoFocus(longName);
    click(find(QStringLiteral("tplTypeNext")));
    ASSERT_TRUE(
        spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/add-email-template"); }));
    // The route changes before the form has settled, so the clicks wait until the window stops
    // moving.
    testing_support::waitUntilStill(window.get());
    auto* isDefault = find<QCheckBox>(QStringLiteral("templateDefaultBox"));
    ASSERT_TRUE(isDefault);
    // The lookup above accepts any QCheckBox, so the cast is what tells the kit's own box from a
    // plain one.
    EXPECT_TRUE(qobject_cast<DtCheckBox*>(isDefault)) << "a stock check box";
    // Ticked and then unticked, so both directions are tested and the template is saved without
    // being made the default.
    click(isDefault);
    EXPECT_TRUE(isDefault->isChecked());
    click(isDefault);
    EXPECT_FALSE(isDefault->isChecked());
    for (const char* name : { "templateSubjectEditor", "templateBodyEditor" }) {
        auto* editor = find<TemplateRichTextEditor>(QLatin1String(name));
        ASSERT_TRUE(editor) << name;
        // A QTextEdit takes its mouse input through the viewport, so the click has to go there to
        // put the focus in the editor before typing.
        click(editor->textEdit()->viewport(), QPoint(5, 5));
        testing_support::typeIntoFocus(QStringLiteral("Your contract renews soon"));
    }
    click(find(QStringLiteral("templateSaveButton")));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/templates"); }));
    QWidget* toast = nullptr;
    // The pointer is assigned inside the condition, so the widget that ended the wait is the very
    // one measured below.
    ASSERT_TRUE(spinUntil([&] { return (toast = find(QStringLiteral("toastCard"))) != nullptr; }));
    QWidget* add = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (add = find(QStringLiteral("tplAdd"))) != nullptr; }));
    // Positions are read only after movement has stopped. A rectangle taken halfway through an
    // animation could overlap the button, or miss it, by chance.
    testing_support::waitUntilStill(window.get());
    shoot("templates_saved_toast");
    // Checked again after the wait: if the toast had already gone, the pointer taken earlier could
    // no longer be measured and the overlap check would mean nothing.
    ASSERT_TRUE(find(QStringLiteral("toastCard")));
    const QRect toastBox(toast->mapTo(window.get(), QPoint()), toast->size());
    const QRect addBox(add->mapTo(window.get(), QPoint()), add->size());
    EXPECT_FALSE(toastBox.intersects(addBox)) << "the toast lies over the +";
    click(add);
    EXPECT_TRUE(waitFor(QStringLiteral("templateTypeSheet"))) << "the + did not take the tap";
    testing_support::pressKey(Qt::Key_Escape);
    flushEvents();

    QLabel* name = nullptr;
    // The shortened label no longer equals the full name, so the card is found by its tooltip or
    // by the first 20 characters, "Quarterly renewal re".
    for (QLabel* l : all<QLabel>(QStringLiteral("tplCardName")))
        if (l->toolTip() == longName || l->text().startsWith(longName.left(20)))
            name = l;
    ASSERT_TRUE(name) << "the new template's card";
    EXPECT_TRUE(name->text().endsWith(u'…')) << name->text().toStdString();
    // An ellipsis at the end does not prove that the text fits. Its measured width must also stay
    // within the label, or the "…" itself would be cut off.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
}

TEST_F(TemplateCompactTest, thePreviewLoadsATextIdAgainWithoutArgumentsAndOpensTheSheet)
{
    // The id is passed as text here and as a number in the WhatsApp test, so the screen has to
    // accept both forms.
    TemplatePreviewScreen* screen = openPreview(QVariantMap { { QStringLiteral("id"), QStringLiteral("12") } });
    ASSERT_EQ(screen->bodyState(), QStringLiteral("content"));
    // Opening the preview asks the server once. The same count is checked at the end of the test,
    // so a hidden second request would show there.
    EXPECT_EQ(calls("/templates/12/"), 1);
    const QString name = find<QLabel>(QStringLiteral("tplPreviewName"))->text();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(cardLabels(), QStringList({ QStringLiteral("Subject"), QStringLiteral("Email Body") }));
    EXPECT_TRUE(find(QStringLiteral("tplVariablesCard")));
    EXPECT_TRUE(find(QStringLiteral("tplInfoCard")));
    shoot("template_preview_compact");
    // The preview sheet, with samples in place of the placeholders.
    click(find(QStringLiteral("tplPreviewOpen")));
    ASSERT_TRUE(waitFor(QStringLiteral("templatePreviewSheet")));
    QStringList sections;
    for (QWidget* s : all(QStringLiteral("tplPreviewSection")))
        sections.append(s->property("sectionLabel").toString());
    EXPECT_EQ(sections, QStringList({ QStringLiteral("Subject"), QStringLiteral("Email Body") }));
    shoot("template_preview_sheet");
    click(find(QStringLiteral("tplPreviewClose")));
    ASSERT_TRUE(spinUntil([this] { return layers() == 0; }));
    // Back, then again without arguments: the same template, nothing asked.
    core::Navigator::instance().back();
    flushEvents();
    // No id is given this time, so the screen has to fall back on the template previewed last.
    // With the route already on the list, openPreview() goes straight to the preview.
    screen = openPreview(QVariant());
    EXPECT_EQ(screen->bodyState(), QStringLiteral("content"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("tplPreviewName"))->text(), name);
    // The count is still one, so the content came from what was already held and not from a new
    // request.
    EXPECT_EQ(calls("/templates/12/"), 1);
}

TEST_F(TemplateCompactTest, aWhatsAppTemplateShowsItsCardsAndButtonRows)
{
    TemplatePreviewScreen* screen = openPreview(QVariantMap { { QStringLiteral("id"), 4 } });
    ASSERT_EQ(screen->bodyState(), QStringLiteral("content"));
    // A WhatsApp template has its own set of cards, in contrast to the "Subject" and "Email Body"
    // of an e-mail one.
    EXPECT_EQ(cardLabels(),
        QStringList({ QStringLiteral("Header"), QStringLiteral("Message Body"), QStringLiteral("Footer") }));
    EXPECT_EQ(all(QStringLiteral("tplButtonRow")).size(), 2);
    EXPECT_EQ(
        find(QStringLiteral("tplTypeIcon"))->property("asset").toString(), QStringLiteral(":/assets/svg/whatsapp.svg"));
    EXPECT_EQ(childText(window.get(), "tplTypeChip"), QStringLiteral("Whatsapp"));
}

TEST_F(TemplateCompactTest, withoutArgumentsAndNothingPreviewedItIsNotFoundAndAServerErrorShows)
{
    // Nothing has been previewed in this test yet, so there is no earlier template to fall back on
    // and the answer is "notFound", not an endless shimmer.
    TemplatePreviewScreen* screen = openPreview(QVariant());
    EXPECT_EQ(screen->bodyState(), QStringLiteral("notFound"));
    EXPECT_TRUE(label(QStringLiteral("Template not found")));
    core::Navigator::instance().back();
    flushEvents();
    server().failNext("/templates/13/", 500);
    screen = openPreview(QVariantMap { { QStringLiteral("id"), 13 } });
    EXPECT_EQ(screen->bodyState(), QStringLiteral("error"));
    EXPECT_TRUE(label(QStringLiteral("The server ran into a problem. Try again in a moment.")));
    // The failure offers Retry, which loads the template.
    QWidget* retry = nullptr;
    // The list below the preview can use the same object name for its own retry button. Searching
    // under the preview screen, and only for a visible one, keeps the click off the wrong button.
    for (QWidget* w : screen->findChildren<QWidget*>(QStringLiteral("compactListRetry")))
        if (w->isVisible())
            retry = w;
    ASSERT_TRUE(retry) << "a failed load with no Retry";
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_preview_failed_360x724"));
    click(retry);
    // The same screen object goes from "error" to "content", so the retry loads in place and does
    // not open a second preview.
    ASSERT_TRUE(spinUntil([screen] { return screen->bodyState() == QStringLiteral("content"); }));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("tplPreviewName")));
}

TEST_F(TemplateCompactTest, theGalleryOpensEachScreenAndSheet)
{
    // The window is widened because the gallery shows its entries as well as a phone frame of 360
    // x 724, which would fill the usual test window by itself.
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    // The gallery lets its caller make the page stack inside the phone frame. The lambda runs
    // during build() and hands the stack back through the captured pointer, which is why it can be
    // checked and used straight afterwards.
    QWidget* gallery = template_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    ASSERT_TRUE(galleryRoutes);
    // From here on the navigator puts its pages into the gallery's stack, so the clicks below open
    // screens inside the phone frame.
    core::Navigator::instance().setHost(galleryRoutes);
    // A newer sibling is stacked on top in Qt, so the overlay is raised again; otherwise the
    // gallery could cover the sheets and take their clicks.
    overlay->raise();
    flushEvents();
    EXPECT_EQ(template_screens_gallery::kGallery.rootView(gallery)->size(), QSize(360, 724));
    // The list first: it holds the controller the other template screens share.
    for (const auto& entry : template_screens_gallery::kGallery.entries) {
        SCOPED_TRACE(entry.label.toStdString());
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        // An entry without a route opens a sheet over the current page, so it is recognised by the
        // layer count and not by the navigator. It must be fully closed before the next entry, or
        // the next wait for exactly one layer would be wrong.
        if (entry.route.isEmpty()) {
            ASSERT_TRUE(spinUntil([this] { return layers() == 1; }));
            ASSERT_TRUE(waitForAnswers());
            overlay->topLayer()->close();
            ASSERT_TRUE(spinUntil([this] { return layers() == 0; }));
            continue;
        }
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        QWidget* page = core::Navigator::instance().currentPage();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->property("pendingScreen").toString().isEmpty());
        ASSERT_TRUE(waitForAnswers());
        flushEvents();
        // Other pages are left again, but the list stays open underneath, so the controller it
        // holds is there for the entries that follow.
        if (entry.route != QStringLiteral("/templates")) {
            core::Navigator::instance().back();
            flushEvents();
        }
    }
}

TEST_F(TemplateCompactTest, theGalleryFrameAsksForAScreenOverTheDesktopShellAndScrollsWithThinBars)
{
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    QWidget* gallery = template_screens_gallery::kGallery.build(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    ASSERT_TRUE(galleryRoutes);
    core::Navigator::instance().setHost(galleryRoutes);
    overlay->raise();
    // Signed in, the root view moves to the desktop shell.
    core::Navigator::instance().push(new QLabel(QStringLiteral("The desktop shell")), QStringLiteral("/home"));
    flushEvents();
    QWidget* cover = gallery->findChild<QWidget*>(QStringLiteral("galleryChooseScreen"));
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->isVisible());
    // The cover has to fill the phone frame exactly, or part of the desktop page would show around
    // it.
    EXPECT_EQ(cover->size(), template_screens_gallery::kGallery.rootView(gallery)->size());
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_gallery_choose_900x760"));
    click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:Templates")));
    ASSERT_TRUE(spinUntil([] { return core::Navigator::instance().currentRoute() == QStringLiteral("/templates"); }));
    ASSERT_TRUE(waitForAnswers());
    flushEvents();
    EXPECT_FALSE(cover->isVisible());
    // The list scrolls with the thin bar, without arrow buttons.
    auto* scroll = gallery->findChild<QScrollArea*>(QStringLiteral("tplListScroll"));
    ASSERT_TRUE(scroll);
    // The bar appears only once the cards are taller than the frame, so the width is measured
    // after it shows.
    ASSERT_TRUE(spinUntil([scroll] { return scroll->verticalScrollBar()->isVisible(); }));
    EXPECT_LE(scroll->verticalScrollBar()->width(), 6);
    testing_support::saveScreenshot(window.get(), QStringLiteral("template_gallery_list_900x760"));
    // Back on the shell, the frame asks again.
    core::Navigator::instance().back();
    flushEvents();
    // The shell is on top again after going back, so the cover has to follow each route change and
    // not just the first one.
    EXPECT_TRUE(cover->isVisible());
}

} // namespace

namespace {

TEST_F(TemplateCompactTest, eachGalleryEntryFitsThePhone)
{
    // Walks the gallery's own entry list through its own open function, so a screen added to the
    // gallery is checked here without a change to this test.
    testing_support::walkTheEntries(window.get(), overlay, QStringLiteral("templates"),
        template_screens_gallery::kGallery.entries, template_screens_gallery::kGallery.open);
}

} // namespace
