// The areas that have only their phone layout, reached from the desktop
// shell at the smallest window: the sidebar opens each on the page stack, in
// a column of a readable width under the shell's title; what a screen opens
// in turn comes above it with the shell's back arrow, which closes it and
// its route.

#include "pages/invoices/invoice_card.h"
#include "pages/shell/compact_route_pages.h"
#include "pages/shell/desktop_page_registry.h"
#include "utils/json.h"
#include "routes/feature_routes.h"

#include "shell_nav_fixture.h"

#include <httplib.h>

#include <QLabel>

using namespace testing_support;

namespace {

class CompactPagesTest : public ShellNavTest {
protected:
    void SetUp() override
    {
        ShellNavTest::SetUp();
        window->resize(1200, 700);
        QSet<QString> features;
        for (const core::RouteDefinition& route : featureRoutes())
            features.insert(route.name);
        compact_pages::install(std::move(features));
    }
    void TearDown() override
    {
        core::Navigator::instance().setEmbedder({});
        ShellNavTest::TearDown();
    }

    // A GET straight to the stand-in as the signed-in user.
    httplib::Result rawGet(const std::string& pathAndQuery) const
    {
        httplib::Client client("127.0.0.1", server().port());
        return client.Get(
            pathAndQuery, httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } });
    }
    QWidget* topPage() const
    {
        const auto pages = nav()->stackPages();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    // The phone-layout screen on top of the page stack, once it is named `name`.
    QWidget* shownScreen(const char* name) const
    {
        QWidget* screen = compact_pages::screenOf(topPage());
        return screen && screen->objectName() == QLatin1String(name) ? screen : nullptr;
    }
};

struct EntryCase {
    const char* key;
    const char* route;
    const char* screen;
    const char* title;
};

const EntryCase kEntries[] = {
    { "find_leads", "/find-leads", "findLeadsScreen", "Find Leads" },
    { "email_agent", "/email-stat", "", "Email Agent" },
    { "outreach_agent", "/vendarov2", "vendaroV2Screen", "Outreach Agent" },
    { "invoices", "/invoices", "invoicesScreen", "Invoices" },
    { "meta_ads", "/meta-ads", "", "Meta Ads" },
};

} // namespace

TEST_F(CompactPagesTest, eachAreaOpensFromTheSidebarAtAReadableWidthUnderTheShellsTitle)
{
    openShell(kMasterAdmin);
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.key);
        SidebarItem* item = sidebar()->itemFor(QLatin1String(c.key));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isVisible());
        click(item);
        ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
        EXPECT_EQ(core::Navigator::instance().currentRoute(), QLatin1String(c.route));
        ASSERT_EQ(nav()->entries.peek().size(), 1);
        EXPECT_FALSE(nav()->canPop());
        EXPECT_EQ(topBar()->titleLabel()->text(), QLatin1String(c.title));
        EXPECT_TRUE(item->isActive());
        QWidget* screen = compact_pages::screenOf(topPage());
        if (*c.screen)
            EXPECT_EQ(screen->objectName(), QLatin1String(c.screen));
        waitForAnswers();
        waitUntilStill(window.get());
        // Not stretched across the window: a column of the readable width, in the window.
        EXPECT_TRUE(screen->isVisible());
        EXPECT_LE(screen->width(), compact_pages::kColumnWidth);
        EXPECT_GT(topPage()->width(), screen->width());
        const QPoint left = screen->mapTo(window.get(), QPoint(0, 0));
        EXPECT_GE(left.x(), sidebar()->width());
        EXPECT_LE(left.x() + screen->width(), window->width());
        saveScreenshot(window.get(), QStringLiteral("compact_page_%1_1200x700").arg(QLatin1String(c.key)));
    }
    // Choosing a desktop page again leaves the phone-layout route behind.
    click(sidebar()->itemFor(QStringLiteral("brain")));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/home"; }));
    EXPECT_EQ(compact_pages::screenOf(topPage()), nullptr);
}

TEST_F(CompactPagesTest, anInvoiceOpensAboveTheListAndTheShellsBackClosesItsRoute)
{
    openShell(kMasterAdmin);
    click(sidebar()->itemFor(QStringLiteral("invoices")));
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoicesScreen") != nullptr; }));
    InvoiceCard* card = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (InvoiceCard* c : topPage()->findChildren<InvoiceCard*>())
            if (c->isVisible())
                return (card = c) != nullptr;
        return false;
    }));
    waitUntilStill(window.get());
    click(card);
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoiceDetailScreen") != nullptr; }));
    EXPECT_EQ(core::Navigator::instance().currentRoute(), QStringLiteral("/invoice-detail"));
    EXPECT_EQ(nav()->entries.peek().size(), 2);
    EXPECT_TRUE(nav()->canPop());
    EXPECT_EQ(topBar()->titleLabel()->text(), QStringLiteral("Invoice"));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("compact_page_invoice_detail_1200x700"));

    // The shell's back arrow closes the page and its route.
    QWidget* back = topBar()->findChild<QWidget*>(QStringLiteral("topBarBack"));
    ASSERT_TRUE(back && back->isVisible());
    click(back);
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/invoices"; }));
    ASSERT_TRUE(spinUntil([&] { return shownScreen("invoicesScreen") != nullptr; }));
    EXPECT_EQ(nav()->entries.peek().size(), 1);
}

// The WhatsApp conversation is opened from the contact it is with: the
// profile's "Chat" runs the entry flow (a template first, when none has
// started) and the chat opens on the shell's stack above the profile.
TEST_F(CompactPagesTest, aContactsChatOpensFromItsProfileAboveIt)
{
    openShell(kMasterAdmin);
    qint64 contact = 0;
    for (qint64 id = 1; id < 40 && contact == 0; ++id) {
        const auto r = rawGet("/contacts/" + std::to_string(id) + "/");
        if (!r || r->status != 200)
            continue;
        const auto o = json::parseObject(QByteArray::fromStdString(r->body));
        if (!o)
            continue;
        const json::Reader row(*o);
        const bool started = o->contains("is_conversation_started")
            && json::Reader(o->at("is_conversation_started").as_object()).boolean("whatsapp");
        if (!row.string("corporate_phone").trimmed().isEmpty() && !started)
            contact = id;
    }
    ASSERT_GT(contact, 0);
    nav()->replace(desktoppages::freshPage(QStringLiteral("ContactProfileScreenDesktop"),
                       QStringLiteral("id=%1&master=0").arg(contact), QStringLiteral("Contact")),
        QStringLiteral("Contact"));
    QWidget* chat = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        chat = topPage() ? topPage()->findChild<QWidget*>(QStringLiteral("actionTile_Chat")) : nullptr;
        return chat && chat->isVisible() && chat->property("actionEnabled").toBool();
    }));
    waitForAnswers();
    waitUntilStill(window.get());
    click(chat);
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        row = window->findChild<QWidget*>(QStringLiteral("waTemplateRow:0"));
        return row && row->isVisible();
    }));
    waitUntilStill(window.get());
    click(row);
    click(window->findChild<QWidget*>(QStringLiteral("waTemplateNext")));
    QWidget* next = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        next = window->findChild<QWidget*>(QStringLiteral("waPreviewNext"));
        return next && next->isVisible();
    }));
    waitUntilStill(window.get());
    click(next);
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/whatsapp-chat"; }));
    ASSERT_TRUE(spinUntil([&] { return compact_pages::screenOf(topPage()) != nullptr; }));
    EXPECT_EQ(nav()->entries.peek().size(), 2);
    EXPECT_EQ(topBar()->titleLabel()->text(), QStringLiteral("WhatsApp"));
    waitForAnswers();
    waitUntilStill(window.get());
    saveScreenshot(window.get(), QStringLiteral("compact_page_whatsapp_chat_1200x700"));
    click(topBar()->findChild<QWidget*>(QStringLiteral("topBarBack")));
    ASSERT_TRUE(spinUntil([&] { return core::Navigator::instance().currentRoute() == u"/home"; }));
    EXPECT_EQ(nav()->entries.peek().size(), 1);
}
