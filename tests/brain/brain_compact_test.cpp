// The phone-width Brain at 360 × 724: the screen's tabs and save button,
// the ICP cards with their formatters, the ICP screen's view and edit modes
// (cancel, and a save the agent takes), and the gallery's entries.

#include "brain_fixture.h"

#include "../support/screen_support.h"
#include "common_widgets/app_tab_bar_common_widget/app_tab_bar_common_widget.h"
#include "common_widgets/app_tab_bar_common_widget/tab_controller.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/overlay/overlay_host.h"
#include "controller/brain/icp_detail_controller.h"
#include "core/navigator.h"
#include "pages/brain/compact/brain_screen.h"
#include "pages/brain/compact/icp_detail_screen.h"
#include "pages/dev/brain_screens_gallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using testing_support::click;
using testing_support::flushEvents;
using testing_support::spinUntil;
using testing_support::waitForAnswers;

namespace brain_compact_test {

class BrainCompactTest : public testing_support::PhoneWindowTest<BrainTest> {
protected:
    template <class T = QWidget> T* find(const QString& name) const
    {
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                return w;
        return nullptr;
    }
    template <class T = QWidget> QList<T*> shown(const QString& name) const
    {
        QList<T*> out;
        for (T* w : window->findChildren<T*>(name))
            if (w->isVisibleTo(window.get()))
                out << w;
        return out;
    }
    void typeInto(QWidget* field, const QString& text)
    {
        click(field);
        testing_support::typeIntoFocus(text);
        flushEvents();
    }
    QWidget* editorOf(const QString& name) const
    {
        auto* f = find<AppTextField>(name);
        return f ? f->editor() : nullptr;
    }
    void shoot(const QString& name)
    {
        waitForAnswers();
        flushEvents();
        testing_support::saveScreenshot(window.get(), name);
    }
};

TEST(BrainCompactRules, theCardsFormatTheirOwnRangesAndTheOnboardingCardItsWebsite)
{
    EXPECT_EQ(IcpCard::fmtRevenue({ 10, 50 }), QStringLiteral("$10M \u2013 $50M"));
    EXPECT_EQ(IcpCard::fmtRevenue({ 250, 2400 }), QStringLiteral("$250M \u2013 $2B"));
    EXPECT_EQ(IcpCard::fmtRevenue({ 0, 5 }), QStringLiteral("$0M \u2013 $5M"));
    EXPECT_EQ(IcpCard::fmtRevenue({ 2.5, 1500 }), QStringLiteral("$3M \u2013 $2B"));
    EXPECT_EQ(IcpCard::fmtHeadcount({ 50, 200 }), QStringLiteral("50 \u2013 200"));
    EXPECT_EQ(IcpCard::fmtHeadcount({ 200, 1400 }), QStringLiteral("200 \u2013 1k"));
    EXPECT_EQ(IcpCard::fmtHeadcount({ 1000, 5000 }), QStringLiteral("1k \u2013 5k"));
    const struct {
        const char *known, *website, *domain, *shown;
    } cases[] = {
        { "", "https://www.harbor.example/", "harbor.example/", "harbor.example/" },
        { "kb.example", "https://www.harbor.example", "kb.example", "harbor.example" },
        { "", "www.harbor.example", "www.harbor.example", "harbor.example" },
        { "", "see http://x.example", "see x.example", "see x.example" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brain_onboard_card::companyDomain(QString::fromUtf8(c.known), QString::fromUtf8(c.website)),
            QString::fromUtf8(c.domain))
            << c.website;
        EXPECT_EQ(brain_onboard_card::shownWebsite(QString::fromUtf8(c.website)), QString::fromUtf8(c.shown));
    }
    const struct {
        const char* tag;
        tokens::Colour ink;
    } tags[] = { { "Budget decision maker", tokens::kChipAmberText }, { "Risk controller", tokens::kDangerRed },
        { "Economic buyer", tokens::kPurple }, { "Technical evaluator", tokens::kBrandBlue },
        { "champion", tokens::kSuccessGreen } };
    for (const auto& t : tags)
        EXPECT_EQ(IcpDetailScreen::colorsFor(QString::fromUtf8(t.tag)).second.argb, t.ink.argb) << t.tag;
}

TEST_F(BrainCompactTest, theBrainScreenSwitchesTabsAndListsTheIcps)
{
    BrainController* c = brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    auto* screen = find<BrainScreen>(QStringLiteral("brainScreen"));
    EXPECT_TRUE(find(QStringLiteral("brainOnboardingCard")));
    EXPECT_TRUE(find<QLabel>(QStringLiteral("brainOnboardingText"))->text().contains(QStringLiteral("Harbor")));
    EXPECT_TRUE(screen->saveButton()->isVisible());
    shoot(QStringLiteral("brain_compact_onboard"));

    // The ICP tab by a tap on its pill: the list reloads.
    auto* strip = window->findChild<AppTabBarCommonWidget*>();
    ASSERT_TRUE(strip);
    waitForAnswers();
    const int lists = calls("/leads/user-icps/");
    // The pills scroll sideways: each tap brings the next one into view.
    for (int tab = 1; tab <= 3; ++tab) {
        // A pill past the edge is brought in by turning the wheel over the row.
        for (int turn = 0; turn < 6 && !strip->rect().contains(strip->buttonRect(tab)); ++turn)
            testing_support::wheel(strip->scrollArea()->viewport(), 2);
        const QPoint at = strip->buttonRect(tab).center();
        QWidget* target = strip->childAt(at);
        ASSERT_TRUE(target) << tab;
        click(target, target->mapFrom(strip, at));
        ASSERT_TRUE(spinUntil([&] { return screen->tabs()->index() == tab; })) << tab;
        testing_support::waitUntilStill(strip);
    }
    ASSERT_TRUE(spinUntil([&] { return calls("/leads/user-icps/") == lists + 1; }));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    EXPECT_TRUE(screen->saveButton()->isVisible());
    QStringList chips;
    for (auto* chip : find(QStringLiteral("icpCompactCard_1"))->findChildren<IcpStatChip*>())
        chips << chip->label();
    EXPECT_EQ(chips, (QStringList { "$10M \u2013 $50M", "50 \u2013 200", "Default" }));
    EXPECT_TRUE(find(QStringLiteral("icpCompactCard_2"))->findChildren<IcpStatChip*>().isEmpty());
    shoot(QStringLiteral("brain_compact_icp"));

    // The empty star of another ICP makes it the default; the filled one sends nothing.
    waitForAnswers();
    const int patches = calls("/leads/user-icps/1/");
    click(find(QStringLiteral("icpCompactCard_1"))->findChild<QWidget*>(QStringLiteral("icpCompactStar")));
    flushEvents();
    EXPECT_EQ(calls("/leads/user-icps/1/"), patches);
    click(find(QStringLiteral("icpCompactCard_4"))->findChild<QWidget*>(QStringLiteral("icpCompactStar")));
    ASSERT_TRUE(spinUntil([c] { return !c->userIcps.peek().isEmpty() && c->userIcps.peek()[3].isDefault; }));
    waitForAnswers();
}

TEST_F(BrainCompactTest, theIcpScreenEditsCancelsAndSavesIntoTheAgent)
{
    BrainController* c = brain();
    core::Navigator::instance().to(QStringLiteral("/brain"));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("brainScreen")) != nullptr; }));
    auto* screen = find<BrainScreen>(QStringLiteral("brainScreen"));
    screen->tabs()->animateTo(3);
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    waitForAnswers();
    flushEvents();
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactCard_1")) != nullptr; }));
    auto* card = find(QStringLiteral("icpCompactCard_1"));
    click(card, QPoint(20, card->height() - 8));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpDetailScreen")) != nullptr; }));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("icpCompactMember")).size(), 2);
    shoot(QStringLiteral("brain_compact_icp_detail"));

    click(find(QStringLiteral("icpCompactEdit")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactSave")) != nullptr; }));
    auto* detail = core::find<IcpDetailController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->revenueMinCtrl->text(), QStringLiteral("10"));
    // Cancel brings back the record.
    typeInto(editorOf(QStringLiteral("icpName")), QStringLiteral(" typed"));
    click(find(QStringLiteral("icpCompactAddMember")));
    flushEvents();
    EXPECT_EQ(shown<QWidget>(QStringLiteral("icpCompactEditMember")).size(), 3);
    click(find(QStringLiteral("icpCompactCancel")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    EXPECT_EQ(detail->nameCtrl->text(), QStringLiteral("Boutique hotel groups"));
    EXPECT_EQ(detail->members.peek().size(), 2);

    // Edit again: a tag, a headcount that is no number, then Save.
    click(find(QStringLiteral("icpCompactEdit")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactSave")) != nullptr; }));
    auto* tagInput = find<AppTextField>(QStringLiteral("memberTagInput"));
    ASSERT_TRUE(tagInput);
    typeInto(tagInput->editor(), QStringLiteral("  budget  "));
    click(find(QStringLiteral("memberTagAdd")));
    flushEvents();
    EXPECT_EQ(detail->members.peek()[0]->tags.peek().last(), QStringLiteral("budget"));
    auto* headcount = editorOf(QStringLiteral("icpHeadcountMax"));
    click(headcount);
    static_cast<QLineEdit*>(headcount)->selectAll();
    testing_support::typeIntoFocus(QStringLiteral("lots"));
    flushEvents();
    shoot(QStringLiteral("brain_compact_icp_edit"));
    waitForAnswers();
    click(find(QStringLiteral("icpCompactSave")));
    ASSERT_TRUE(spinUntil([this] { return find(QStringLiteral("icpCompactEdit")) != nullptr; }));
    const json::Object sent = lastBody("/ai-sdr/agents/1/", "PATCH");
    ASSERT_TRUE(sent.contains("icps"));
    EXPECT_EQ(
        QString::fromUtf8(json::serialize(sent.at("icps").at(0).at("headcount_range"))), QStringLiteral("[50,0]"));
    EXPECT_EQ(sent.at("icps").at(0).at("buying_committee").at(0).at("tags").as_array().back(), "budget");
    EXPECT_EQ(toasts->messages().last(), QStringLiteral("ICP updated successfully."));
    Q_UNUSED(c);
}

TEST_F(BrainCompactTest, theGalleryOpensEachEntryAtPhoneSize)
{
    brain();
    window->resize(900, 760);
    auto* holder = new QWidget(window.get());
    QStackedWidget* galleryRoutes = nullptr;
    QWidget* gallery = createBrainScreensGallery(
        [&galleryRoutes](QWidget* frame) {
            galleryRoutes = new QStackedWidget(frame);
            return galleryRoutes;
        },
        holder);
    window->layout()->addWidget(holder);
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(gallery);
    routes->hide();
    ASSERT_TRUE(galleryRoutes);
    core::Navigator::instance().setHost(galleryRoutes);
    overlay->raise();
    flushEvents();
    EXPECT_EQ(brain_screens_gallery::rootView(gallery)->size(), QSize(360, 724));
    for (const auto& entry : brain_screens_gallery::entries()) {
        SCOPED_TRACE(entry.label.toStdString());
        click(window->findChild<QWidget*>(QStringLiteral("galleryEntry:") + entry.label));
        ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == entry.route; }));
        ASSERT_TRUE(core::Navigator::instance().currentPage());
        waitForAnswers();
        flushEvents();
        testing_support::saveScreenshot(
            brain_screens_gallery::rootView(gallery), QStringLiteral("brain_gallery_") + entry.route.mid(1));
        core::Navigator::instance().back();
        flushEvents();
    }
}

} // namespace brain_compact_test
