/*
 * Checks the small display pieces of tables and filters: avatar initials and tints, status icons,
 * option chips with their menus, and the chips of applied filters. The plain cases call functions
 * with fixed inputs, while the fixture cases put widgets in the test window and click them. The
 * chip tests share the option list of stages(), and the menu tests rely on its order and length.
 * Callbacks write into fixture fields, where a test then reads what a click reported. The filter
 * tests change an observable list and let events run before they read the widgets.
 */
#include "common_model/applied_filter.h"
#include "common_model/dropdown_option_model.h"
#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/desktop/applied_filters_list.h"
#include "common_widgets/desktop/dt_applied_filters_bar.h"
#include "common_widgets/desktop_base/dt_avatar.h"
#include "common_widgets/desktop_base/dt_menu.h"
#include "common_widgets/desktop/dt_option_chip.h"
#include "common_widgets/desktop/dt_status_circle.h"
#include "core/observable.h"
#include "utils/colour_hash.h"
#include "utils/design_tokens.h"
#include "utils/shown_text.h"

#include "table_kit_fixture.h"

#include <QAbstractButton>

namespace {

// The chip tests look these options up by value, the menu tests by position. Entries 1 and 3 share
// the value "won": a lookup has to choose between them, a menu checks both. Another order or count
// breaks the indexes used further down.
DtOptionChipConfig stages(bool withAdd = false, bool plain = false)
{
    DtOptionChipConfig c;
    // The odd entries each stand for a rule: an empty label with a colour lacking its "#", a
    // repeated value, a colour whose leading 00 is its alpha, and no colour at all.
    c.options = { { QStringLiteral("new"), QStringLiteral("New"), QStringLiteral("#3B82F6") },
        { QStringLiteral("won"), QStringLiteral("Won"), QStringLiteral("#22C55E") },
        { QStringLiteral("lost"), QString(), QStringLiteral("EF4444") },
        { QStringLiteral("won"), QStringLiteral("Won again"), QStringLiteral("#F59E0B") },
        { QStringLiteral("ghost"), QStringLiteral("Ghost"), QStringLiteral("#0022C55E") },
        { QStringLiteral("bad"), QStringLiteral("Bad"), QString() } };
    c.placeholder = QStringLiteral("Stage");
    c.tooltip = QStringLiteral("Change stage");
    // It is enough that the action is set: that gives the menu its divider and its "Add" entry.
    // ChipMenuTest::chip() puts a counter in its place.
    if (withAdd)
        c.onAddNew = [] {};
    c.plainMenu = plain;
    return c;
}

} // namespace

// The initials are the upper-cased first letters of the first two words that have one. In "Harbor
// & Pine Trading Co." the "&" is passed over and the words after Pine are ignored, which gives HP.
// A name of punctuation alone falls back to its first sign, a blank name to a question mark.
TEST(Avatar, initialsOfTheTrimmedName)
{
    const std::pair<const char*, const char*> cases[] = {
        { "north star labs", "NS" },
        { "zeta", "Z" },
        { "  blue   river\tgroup ", "BR" },
        { "   ", "?" },
        { "", "?" },
        { "émile zola", "ÉZ" },
        // Punctuation between the words gives no initial.
        { "Harbor & Pine Trading Co.", "HP" },
        { "- dash", "D" },
        { "&", "&" },
    };
    // Both sides are decoded as UTF-8, because "é" takes two bytes there and would otherwise be
    // read as two characters. The streamed name tells which case failed.
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(DtAvatar::initials(QString::fromUtf8(name)), QString::fromUtf8(initials)) << name;
    // A name of megabytes: its first two words give the initials.
    QString words;
    // A round adds 2 + 61 + 1 = 64 characters, so 32,768 rounds reach the 2,097,152 exactly.
    while (words.size() < 2 * 1024 * 1024)
        words += QStringLiteral("& ") + QString(61, u'x') + u' ';
    EXPECT_EQ(DtAvatar::initials(QStringLiteral("  north ") + words), QStringLiteral("NX"));
    // A single word without any letter, megabytes long: the answer is one dash, as "&" gives "&".
    EXPECT_EQ(DtAvatar::initials(QString(2 * 1024 * 1024, u'-')), QStringLiteral("-"));
}

// The tint of a name longer than a label shows is that of what it shows:
// a bounded hash, the same for the name and its shown part.
TEST(Avatar, colourOfANameOfMegabytesIsThatOfWhatALabelShows)
{
    // This is exactly budget(0) characters long. Its last character differs from those before it
    // and from the "c" run that follows in the long name, so a cut one place too early or too late
    // changes the text that is hashed.
    const QString shown = QString(shown_text::budget(0) - 1, u'a') + u'b';
    const QString huge = shown + QString(3 * 1024 * 1024, u'c');
    EXPECT_EQ(DtAvatar::paletteIndex(huge), DtAvatar::paletteIndex(shown));
    // Calls the hash directly as well, since two calls of DtAvatar could agree with each other and
    // still both be wrong.
    EXPECT_EQ(DtAvatar::paletteIndex(huge), colour_hash::paletteIndex(shown, int(std::size(tokens::kAvatarPalette))));
    EXPECT_EQ(DtAvatar::colorFor(huge), DtAvatar::colorFor(shown));
}

TEST(Avatar, colourIndexIsTheStableOneAtATimeHash)
{
    // Fixed numbers: the same in every run and on every machine.
    EXPECT_EQ(colour_hash::stableHash(u""), 1u);
    EXPECT_EQ(colour_hash::stableHash(u"a"), 170824770u);
    EXPECT_EQ(colour_hash::stableHash(u"abc"), 756227931u);
    // "Sales Team" and "sales team" land on 4 and 7: the hash takes letters as they are, without
    // folding their case.
    const std::pair<const char16_t*, int> cases[]
        = { { u"", 1 }, { u"a", 2 }, { u"abc", 3 }, { u"Sales Team", 4 }, { u"sales team", 7 } };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(DtAvatar::paletteIndex(QString::fromUtf16(name)), index);
    // Ties index 4 from the table above to a real colour, so a reordered palette is noticed even
    // though the indexes still hold.
    EXPECT_EQ(DtAvatar::colorFor(QStringLiteral("Sales Team")), QColor::fromRgba(0xFFEF4444));
    // Characters outside the basic plane count as their two surrogates.
    EXPECT_EQ(colour_hash::stableHash(QString::fromUtf8("😀")), colour_hash::stableHash(QStringView(u"\xD83D\xDE00")));
}

TEST(StatusCircle, tickWhenActiveCrossOtherwise)
{
    EXPECT_EQ(DtStatusCircle::iconName(true), QStringLiteral("check"));
    EXPECT_EQ(DtStatusCircle::iconName(false), QStringLiteral("close"));
}

TEST(OptionChip, textAndColourFollowTheMatchedOption)
{
    const DtOptionChipConfig c = stages();
    // The one fallback for a value without a match, for no value, and for a matched option whose
    // colour cannot be used.
    const QColor grey = QColor::fromRgba(0xFF677489);
    EXPECT_EQ(dt_chip::text(c, QStringLiteral("new")), QStringLiteral("New"));
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("new")), QColor::fromRgba(0xFF3B82F6));
    // No match: the value as typed, in grey; nothing at all: the placeholder.
    EXPECT_EQ(dt_chip::text(c, QStringLiteral("Left voicemail")), QStringLiteral("Left voicemail"));
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("Left voicemail")), grey);
    EXPECT_EQ(dt_chip::text(c, QString()), QStringLiteral("Stage"));
    EXPECT_EQ(dt_chip::color(c, QString()), grey);
    // An empty label stays empty; six digits without "#" are opaque.
    EXPECT_EQ(dt_chip::text(c, QStringLiteral("lost")), QString());
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("lost")), QColor::fromRgba(0xFFEF4444));
    // Duplicated values: the first option wins.
    EXPECT_EQ(dt_chip::text(c, QStringLiteral("won")), QStringLiteral("Won"));
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("won")), QColor::fromRgba(0xFF22C55E));
    // Alpha 0 and unreadable colours are grey, never a failure.
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("ghost")), grey);
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("bad")), grey);
}

TEST(OptionChip, readsTheCommonOptionRecords)
{
    DropdownOptionModel hot;
    hot.value = QStringLiteral("hot");
    hot.label = QStringLiteral("Hot");
    hot.colorHex = QStringLiteral("#EF4444");
    DtOptionChipConfig c;
    c.options = DtChipOption::fromOptions(QList<DropdownOptionModel> { hot, DropdownOptionModel {} });
    EXPECT_EQ(dt_chip::text(c, QStringLiteral("hot")), QStringLiteral("Hot"));
    EXPECT_EQ(dt_chip::color(c, QStringLiteral("hot")), QColor::fromRgba(0xFFEF4444));
    // An empty value can match too: the default-built record is found for it, so that record's own
    // colour comes back and not the fallback grey 677489 of the test above.
    EXPECT_EQ(dt_chip::color(c, QString()), QColor::fromRgba(0xFF9E9E9E)); // the default "#9E9E9E"
}

// Hosts a chip whose callbacks only record: picked values go to changes, requests for a new option
// to addRequests. A test can so check what was reported and also that nothing else was.
class ChipMenuTest : public KitWindowTest {
protected:
    DtOptionChip* chip(DtOptionChipConfig config, const QString& value)
    {
        // Replaced only where an action was given, because its presence decides the menu's length.
        // Set without this condition, it would turn the six entries of plain stages() into eight.
        if (config.onAddNew)
            config.onAddNew = [this] { ++addRequests; };
        auto* holder = place(new QWidget);
        auto* c = new DtOptionChip(
            config, value, [this](const QString& v) { changes << v; }, holder);
        // The holder is given no layout, so the chip has to be placed and sized by hand.
        c->move(20, 20);
        c->resize(c->sizeHint());
        c->show();
        return c;
    }

    // Returns null when no menu opened, so callers assert before they use it. Call it again for
    // each opening: a choice closes the menu, and a pointer from the earlier opening must not be
    // used after that.
    DtMenu* openMenu(DtOptionChip* c)
    {
        click(c);
        return host->findChild<DtMenu*>();
    }

    QStringList changes;
    int addRequests = 0;
};

TEST_F(ChipMenuTest, pickingAnotherOptionReportsItsValueOnly)
{
    DtOptionChip* c = chip(stages(), QStringLiteral("new"));
    DtMenu* menu = openMenu(c);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items().size(), 6); // no divider and no "Add" without the action
    // Two options with the current value would both carry the check mark.
    EXPECT_TRUE(menu->items().at(0).checked);
    EXPECT_FALSE(menu->items().at(1).checked);
    EXPECT_EQ(menu->items().at(0).dotSize, 8);
    // Choosing the option that is already set closes the menu but counts as no change.
    click(menu->list(), menu->itemRect(0).center()); // the current one
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(layerCount(), 0);

    menu = openMenu(c);
    click(menu->list(), menu->itemRect(1).center());
    EXPECT_EQ(changes, QStringList { QStringLiteral("won") });
}

TEST_F(ChipMenuTest, addEntryRequestsANewOptionAndNothingElse)
{
    DtOptionChip* c = chip(stages(true), QStringLiteral("won"));
    DtMenu* menu = openMenu(c);
    ASSERT_NE(menu, nullptr);
    const auto& items = menu->items();
    // Six options, the divider at 6 and "Add" at 7.
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items.at(6).kind, DtMenuItem::Kind::Divider);
    EXPECT_EQ(items.at(7).kind, DtMenuItem::Kind::AddEntry);
    EXPECT_EQ(items.at(7).text, QStringLiteral("Add"));
    // The check mark compares values, so both "won" entries carry it, although the chip's own text
    // and colour come from the first alone.
    EXPECT_TRUE(items.at(1).checked);
    EXPECT_TRUE(items.at(3).checked);
    testing_support::saveScreenshot(window.get(), QStringLiteral("table_kit_option_menu"));
    click(menu->list(), menu->itemRect(7).center());
    EXPECT_EQ(addRequests, 1);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ChipMenuTest, plainMenuHasLargerDotsAndNoCheckMarks)
{
    DtMenu* menu = openMenu(chip(stages(false, true), QStringLiteral("new")));
    ASSERT_NE(menu, nullptr);
    // The loop includes the current option "new", which the ordinary menu would check.
    for (const DtMenuItem& item : menu->items()) {
        EXPECT_FALSE(item.checked);
        EXPECT_EQ(item.dotSize, 12);
        EXPECT_EQ(item.height, 40);
        EXPECT_EQ(item.textColor, QColor::fromRgba(0xFF1B1B1B));
    }
}

TEST_F(ChipMenuTest, menuOpensThirtyTwoPixelsBelowTheChipTop)
{
    DtOptionChip* c = chip(stages(), QStringLiteral("new"));
    DtMenu* menu = openMenu(c);
    ASSERT_NE(menu, nullptr);
    // Both corners are mapped to the window, as positions relative to different parents cannot be
    // compared. The check then accepts a list that starts 25 to 41 pixels below the chip's top,
    // which is 33 give or take 8.
    const QPoint chipTop = c->mapTo(window.get(), QPoint(0, 0));
    const QPoint listTop = menu->list()->mapTo(window.get(), QPoint(0, 0));
    // The list starts just inside the panel's 1 px border and the list padding.
    EXPECT_NEAR(listTop.y(), chipTop.y() + 32 + 1, 8);
    // A click outside the menu dismisses it and reports nothing.
    clickBarrier();
    EXPECT_EQ(layerCount(), 0);
    EXPECT_TRUE(changes.isEmpty());
}

TEST(AppliedFilterText, desktopIsUpperCaseWithSpacedColon)
{
    EXPECT_EQ(dtAppliedFilterText({ QStringLiteral("call_status"), QStringLiteral("Interested"), {} }),
        QStringLiteral("CALL STATUS : INTERESTED"));
    EXPECT_EQ(dtAppliedFilterText({ QStringLiteral("created_after"), QStringLiteral("2024-05-01"), {} }),
        QStringLiteral("CREATED AFTER : 2024-05-01"));
    // The separator stays when the key is empty, so the text begins with a space. The mobile form
    // leaves it out.
    EXPECT_EQ(dtAppliedFilterText({ QString(), QStringLiteral("key_account"), {} }), QStringLiteral(" : KEY ACCOUNT"));
}

TEST(AppliedFilterText, mobileIsTitleCaseAndDropsAnEmptyKey)
{
    EXPECT_EQ(appliedFilterMobileText({ QStringLiteral("call_status"), QStringLiteral("INTERESTED"), {} }),
        QStringLiteral("Call Status: Interested"));
    // Title case also lowers the rest of a word: "FORM" becomes "Form".
    EXPECT_EQ(appliedFilterMobileText({ QStringLiteral("lead_from"), QStringLiteral("web FORM"), {} }),
        QStringLiteral("Lead From: Web Form"));
    EXPECT_EQ(appliedFilterMobileText({ QString(), QStringLiteral("key_account"), {} }), QStringLiteral("Key Account"));
}

// The widgets get the list by address and follow its changes. The callbacks only record and never
// take an entry out of filters.
class AppliedFiltersTest : public KitWindowTest {
protected:
    core::RxList<AppliedFilter> filters;
    QList<QPair<QString, QVariant>> removed;
    int clears = 0;
};

TEST_F(AppliedFiltersTest, chipsHandBackTheirKeyAndValueUnchanged)
{
    auto* bar = place(new DtAppliedFiltersBar(
        &filters,
        [this](const QString& k, const QVariant& v) {
            removed.append({ k, v });
        },
        [this] { ++clears; }));
    EXPECT_FALSE(bar->isVisible());
    // Two entries share a key and differ in value, so the key alone could not tell which chip was
    // closed.
    filters.assign({ { QStringLiteral("assigned_to_user"), QStringLiteral("Priya Raman"), 1 },
        { QStringLiteral("assigned_to_user"), QStringLiteral("Daniel Okafor"), 2 },
        { QStringLiteral("call_status"), QStringLiteral("Call_Back"), QStringLiteral("Call_Back") } });
    testing_support::flushEvents();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->chipCount(), 3);
    EXPECT_EQ(bar->chipText(2), QStringLiteral("CALL STATUS : CALL BACK"));

    // The list is not changed by the first click, so the chips keep their places and button 0
    // still belongs to value 1. The values therefore arrive as 2, then 1.
    click(bar->chipCloseButton(1));
    click(bar->chipCloseButton(0));
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0].first, QStringLiteral("assigned_to_user"));
    EXPECT_EQ(removed[0].second, QVariant(2));
    EXPECT_EQ(removed[1].second, QVariant(1));

    // The button only calls back. The bar goes when the list itself is emptied below.
    click(bar->clearAllButton());
    EXPECT_EQ(clears, 1);
    filters.clear();
    testing_support::flushEvents();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(AppliedFiltersTest, manyDesktopChipsScrollSidewaysAndKeepClearAllInView)
{
    auto* bar = place(new DtAppliedFiltersBar(&filters, {}, {}));
    QList<AppliedFilter> many;
    for (int i = 0; i < 30; ++i)
        many.append({ QStringLiteral("tag"), QStringLiteral("Label number %1").arg(i), i });
    filters.assign(many);
    testing_support::flushEvents();
    // The first and the last of 30 chips at the same height mean a single line.
    EXPECT_EQ(bar->chip(0)->y(), bar->chip(29)->y());
    EXPECT_LE(bar->clearAllButton()->geometry().right(), bar->width());
    EXPECT_TRUE(bar->clearAllButton()->isVisible());
}

TEST_F(AppliedFiltersTest, mobileChipsWrapAndReportRemovals)
{
    auto* list = new AppliedFiltersList(
        &filters,
        [this](const QString& k, const QVariant& v) {
            removed.append({ k, v });
        },
        [this] { ++clears; });
    // At 360 pixels the eight chips need more than one line, which the comparison of chips 0 and 7
    // depends on.
    list->setFixedWidth(360);
    place(list);
    EXPECT_EQ(list->targetHeight(), 0);
    QList<AppliedFilter> entries;
    for (int i = 0; i < 8; ++i)
        entries.append({ QStringLiteral("lead_source"), QStringLiteral("source_%1").arg(i), i });
    filters.assign(entries);
    // Waits until the list has its full height, so that the click on chip 3 meets it at its final
    // place.
    testing_support::spinUntil([list] { return list->height() == list->targetHeight(); });
    EXPECT_GT(list->targetHeight(), 0);
    EXPECT_LT(list->chip(0)->y(), list->chip(7)->y()); // wrapped onto more lines
    click(list->chip(3)->removeButton());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].second, QVariant(3));
    click(list->clearButton());
    EXPECT_EQ(clears, 1);
}
