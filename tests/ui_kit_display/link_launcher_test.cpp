/*
 * Checks which links LinkLauncher builds from raw values, in which order it tries them, and how it
 * tells the user when none opens. Most tests put a RecordingOpener in the place of the system,
 * push values through and compare the exact encoded URLs. Two tests instead clear the opener and
 * let failing desktop helpers answer, so the outcome arrives later through the unopened callback
 * or a toast and has to be waited for. The opener and that callback are shared by the whole
 * process, so each test that sets them puts the previous ones back.
 */
#include "common_widgets/link_text/link_text.h"
#include "../support/screen_support.h"
#include "../support/test_support.h"
#include "utils/env.h"
#include "utils/link_launcher.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every URL handed to the system instead of opening it.
class RecordingOpener {
public:
    // Answers every link with the given value: false makes the launcher go through all its
    // fallbacks. The installed lambda holds this, so the recorder has to stay where it is until
    // its destructor takes the lambda out.
    explicit RecordingOpener(bool opens = true)
    {
        m_previous = LinkLauncher::setOpener([this, opens](const QUrl& url, LaunchMode mode) {
            // The encoded form is kept, so a test sees %20 or %3F just as it was handed over.
            m_urls << QString::fromUtf8(url.toEncoded());
            m_modes << mode;
            return opens;
        });
    }
    // Puts back whatever was installed before. Recorders therefore nest: with two in one scope the
    // later one goes first and gives the place back to the earlier.
    ~RecordingOpener() { LinkLauncher::setOpener(std::move(m_previous)); }
    const QStringList& urls() const { return m_urls; }
    const QList<LaunchMode>& modes() const { return m_modes; }

private:
    LinkLauncher::Opener m_previous;
    QStringList m_urls;
    QList<LaunchMode> m_modes;
};

// Starts each test from reset state and offers a live widget to pass as context, where a null one
// is the other case under test.
class LinkLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::resetAppState(); }
    QWidget context;
};

enum class Op { phone, email, whatsapp, linkedin, website, open };

struct LaunchCase {
    Op op;
    const char* text;
    const char* message; // WhatsApp only
    const char* expected; // nullptr: nothing handed to the system
};

// Sends one row through the call its op names. LinkLauncher::open takes no context, so for that op
// the argument is ignored.
void run(const LaunchCase& c, QWidget* context)
{
    const QString text = QString::fromUtf8(c.text);
    switch (c.op) {
    case Op::phone:
        LinkLauncher::phone(text, context);
        break;
    case Op::email:
        LinkLauncher::email(text, context);
        break;
    case Op::whatsapp:
        // A null message turns into an empty one, and the rows without a message expect no text
        // parameter in the link.
        LinkLauncher::whatsapp(text, context, QString::fromUtf8(c.message ? c.message : ""));
        break;
    case Op::linkedin:
        LinkLauncher::linkedin(text, context);
        break;
    case Op::website:
        LinkLauncher::website(text, context);
        break;
    case Op::open:
        LinkLauncher::open(text);
        break;
    }
}

} // namespace

TEST_F(LinkLauncherTest, eachKindHandsTheSystemExactlyOneBuiltLink)
{
    // A phone number keeps its digits and a leading plus, so +1 (415) 555-0134 becomes
    // tel:+14155550134, while WhatsApp drops the plus too. In a message % becomes %25 and &
    // becomes %26, or the & would start a new parameter. A LinkedIn value that already has a host
    // only gains a missing scheme; a bare name goes under /in/. A wa.me link is rewritten to the
    // application's own scheme when it has a number and stays a web link when it has none.
    const LaunchCase cases[] = {
        { Op::phone, "+1 (415) 555-0134", nullptr, "tel:+14155550134" },
        { Op::phone, " 415-555 ", nullptr, "tel:415555" },
        { Op::email, "  maria@northwind.example ", nullptr, "mailto:maria@northwind.example" },
        // Nothing the address carries can add headers to the message.
        { Op::email, "a@b.example?cc=x@y.example", nullptr, "mailto:a@b.example%3Fcc%3Dx@y.example" },
        { Op::email, "john+tag@x.example", nullptr, "mailto:john%2Btag@x.example" },
        { Op::whatsapp, "+91 (98765) 43210", "  Hello there  ",
            "whatsapp://send?phone=919876543210&text=Hello%20there" },
        { Op::whatsapp, "+91 98765 43210", nullptr, "whatsapp://send?phone=919876543210" },
        { Op::whatsapp, "15550134", "50% off & more?",
            "whatsapp://send?phone=15550134&text=50%25%20off%20%26%20more%3F" },
        { Op::linkedin, "maria-lindqvist", nullptr, "https://www.linkedin.com/in/maria-lindqvist" },
        { Op::linkedin, "https://www.linkedin.com/in/maria", nullptr, "https://www.linkedin.com/in/maria" },
        { Op::linkedin, "linkedin.com/in/maria", nullptr, "https://linkedin.com/in/maria" },
        { Op::linkedin, "www.linkedin.com/company/northwind", nullptr, "https://www.linkedin.com/company/northwind" },
        { Op::linkedin, "maria lindqvist", nullptr, "https://www.linkedin.com/in/maria%20lindqvist" },
        { Op::website, "northwind.example", nullptr, "https://northwind.example" },
        { Op::website, "http://northwind.example/a?b=1", nullptr, "http://northwind.example/a?b=1" },
        { Op::open, "tel:+1 555 0134", nullptr, "tel:+15550134" },
        { Op::open, "mailto:maria@northwind.example", nullptr, "mailto:maria@northwind.example" },
        { Op::open, "https://wa.me/15550134?text=Hi%20there", nullptr,
            "whatsapp://send?phone=15550134&text=Hi%20there" },
        { Op::open, "https://wa.me/", nullptr, "https://wa.me/" },
        { Op::open, "northwind.example/pricing", nullptr, "https://northwind.example/pricing" },
        { Op::open, "https://northwind.example/#top", nullptr, "https://northwind.example/#top" },
        // Everything else is refused.
        { Op::website, "javascript:alert(1)", nullptr, nullptr },
        { Op::open, "javascript:alert(1)", nullptr, nullptr },
        { Op::open, "file:///etc/passwd", nullptr, nullptr },
        { Op::open, "custom-app://do?x=1", nullptr, nullptr },
        { Op::open, "whatsapp://send?phone=1", nullptr, nullptr },
        { Op::open, "tel:no-number", nullptr, nullptr },
        { Op::open, "   ", nullptr, nullptr },
        { Op::phone, "no digits", nullptr, nullptr },
        { Op::email, "   ", nullptr, nullptr },
        { Op::whatsapp, "+", nullptr, nullptr },
    };
    for (const auto& c : cases) {
        RecordingOpener opener;
        run(c, &context);
        if (c.expected) {
            // One URL means that the first success ends the search: WhatsApp's web link is not
            // tried after the application's.
            ASSERT_EQ(opener.urls().size(), 1) << c.text;
            EXPECT_EQ(opener.urls().first(), QString::fromUtf8(c.expected)) << c.text;
            EXPECT_EQ(opener.modes().first(), LaunchMode::externalApplication) << c.text;
        } else {
            EXPECT_TRUE(opener.urls().isEmpty()) << c.text << " -> " << opener.urls().join(u' ').toStdString();
        }
    }
}

// A contact without an address still gets the mail composed, with no
// recipient; a mail link with neither recipient nor headers is refused.
TEST_F(LinkLauncherTest, aComposedMailWithoutARecipientOpensAndAnEmptyMailLinkDoesNot)
{
    RecordingOpener opener;
    // The blank recipient is trimmed away, which leaves mailto: followed directly by the headers;
    // the space in the body is written as %20.
    LinkLauncher::composeEmail(QStringLiteral("  "), QStringLiteral("Hello"), QStringLiteral("Dear Maria"));
    ASSERT_EQ(opener.urls().size(), 1);
    EXPECT_EQ(opener.urls().first(), QStringLiteral("mailto:?subject=Hello&body=Dear%20Maria"));
    // A header is enough to let a mail link without a recipient through, but a fragment after it
    // gets the same link refused.
    EXPECT_TRUE(LinkLauncher::isAllowed(QUrl(QStringLiteral("mailto:?subject=Hello"))));
    EXPECT_FALSE(LinkLauncher::isAllowed(QUrl(QStringLiteral("mailto:"))));
    EXPECT_FALSE(LinkLauncher::isAllowed(QUrl(QStringLiteral("mailto:?subject=Hello#x"))));
}

TEST_F(LinkLauncherTest, linksThatDoNotOpenAreTriedOutsideFirstThenInTheDefaultModeThenReported)
{
    testing_support::ToastCapture toasts;
    RecordingOpener opener(false);
    LinkLauncher::whatsapp(QStringLiteral("+44 20 7946 0018"), &context, QStringLiteral("Hi"));
    // Two links times two modes: the application's link and the web page outside first, then the
    // same pair again in the default mode.
    EXPECT_EQ(opener.urls(),
        (QStringList { QStringLiteral("whatsapp://send?phone=442079460018&text=Hi"),
            QStringLiteral("https://wa.me/442079460018?text=Hi"),
            QStringLiteral("whatsapp://send?phone=442079460018&text=Hi"),
            QStringLiteral("https://wa.me/442079460018?text=Hi") }));
    EXPECT_EQ(opener.modes(),
        (QList<LaunchMode> { LaunchMode::externalApplication, LaunchMode::externalApplication,
            LaunchMode::platformDefault, LaunchMode::platformDefault }));
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Unable to open WhatsApp") });
}

TEST_F(LinkLauncherTest, failureToastsNameTheProgramWhileTheContextLives)
{
    struct Case {
        Op op;
        const char* text;
        const char* toast;
    };
    // The last two rows hold nothing usable, no digits or only blanks, and get their own message.
    // A refused scheme such as javascript: is a value all the same and fails as a link.
    const Case cases[] = {
        { Op::phone, "+1 555 0100", "Unable to open dialer" },
        { Op::email, "maria@northwind.example", "Unable to open email app" },
        { Op::linkedin, "maria", "Unable to open LinkedIn" },
        { Op::website, "northwind.example", "Unable to open link" },
        { Op::website, "javascript:alert(1)", "Unable to open link" },
        { Op::phone, "call me", "Nothing to open" },
        { Op::whatsapp, "   ", "Nothing to open" },
    };
    for (const auto& c : cases) {
        RecordingOpener opener(false);
        {
            // Each half of the row has its own capture, so that the first toast is not counted in
            // the second half.
            testing_support::ToastCapture toasts;
            run({ c.op, c.text, nullptr, nullptr }, &context);
            EXPECT_EQ(toasts.failures(), QStringList { QString::fromUtf8(c.toast) }) << c.text;
        }
        {
            // Without a context a link that opened nothing is told too; an
            // empty value is only said to be nothing to a screen.
            testing_support::ToastCapture toasts;
            run({ c.op, c.text, nullptr, nullptr }, nullptr);
            if (QLatin1String(c.toast) == QLatin1String("Nothing to open"))
                EXPECT_TRUE(toasts.messages().isEmpty()) << c.text;
            else
                EXPECT_EQ(toasts.failures(), QStringList { QString::fromUtf8(c.toast) }) << c.text;
        }
    }
    // `open` tells by the kind of its link.
    RecordingOpener opener(false);
    // This call has neither a context nor a stated kind, so the program named in the toast can
    // only come from the link itself.
    for (const auto& [text, toast] : { std::pair { "northwind.example", "Unable to open link" },
             std::pair { "mailto:maria@northwind.example", "Unable to open email app" },
             std::pair { "tel:+1 555 0100", "Unable to open dialer" } }) {
        testing_support::ToastCapture toasts;
        LinkLauncher::open(QString::fromUtf8(text));
        EXPECT_EQ(toasts.failures(), QStringList { QString::fromUtf8(toast) }) << text;
    }
}

// A web link the desktop's helper says nothing took is told with the link,
// for the shell to offer a copy; the messaging app's link that nothing took
// hands on to its web page before it is told.
TEST_F(LinkLauncherTest, aWebLinkTheDesktopOpensNothingForIsToldWithTheLink)
{
    // With an empty opener the launcher goes to the desktop, here xdg-open answered by the failing
    // helpers. The returned opener is kept for the end of the test.
    const LinkLauncher::Opener system = LinkLauncher::setOpener({});
    testing_support::FailingDesktopHelpers helpers;
    QList<std::pair<LinkType, QString>> told;
    // Collects into a local list by reference, so the callback has to be replaced again before
    // this test returns.
    const LinkLauncher::Unopened previous = LinkLauncher::setUnopened([&told](LinkType kind, const QString& value) {
        told.append({ kind, value });
    });
    LinkLauncher::open(QStringLiteral("https://meet.example.test/new"));
    LinkLauncher::website(QStringLiteral("northwind.example"), &context);
    LinkLauncher::linkedin(QStringLiteral("https://www.linkedin.com/in/maria"), &context);
    // The helpers answer after the calls have returned, in no order the test relies on; hence the
    // wait for three and the contains checks.
    EXPECT_TRUE(testing_support::spinUntil([&told] { return told.size() == 3; })) << helpers.called().toStdString();
    EXPECT_TRUE(told.contains(std::pair { LinkType::website, QStringLiteral("https://meet.example.test/new") }));
    EXPECT_TRUE(told.contains(std::pair { LinkType::website, QStringLiteral("https://northwind.example") }));
    EXPECT_TRUE(told.contains(std::pair { LinkType::linkedin, QStringLiteral("https://www.linkedin.com/in/maria") }));
    EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-open https://meet.example.test/new")))
        << helpers.called().toStdString();

    testing_support::ToastCapture toasts;
    LinkLauncher::whatsapp(QStringLiteral("+44 20 7946 0018"), &context);
    // The toast is the last step, so once it is there both helper calls must already have been
    // made.
    ASSERT_TRUE(testing_support::spinUntil([&toasts] { return !toasts.failures().isEmpty(); }))
        << helpers.called().toStdString();
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Unable to open WhatsApp") });
    EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-open whatsapp://send?phone=442079460018")))
        << helpers.called().toStdString();
    EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-open https://wa.me/442079460018")))
        << helpers.called().toStdString();
    LinkLauncher::setUnopened(previous);
    LinkLauncher::setOpener(system);
}

TEST_F(LinkLauncherTest, hostsComeFromTheSettings)
{
    env::loadText(
        QStringLiteral("WHATSAPP_CLICK_TO_CHAT_HOST=chat.example.test\nLINKEDIN_WEB_DOMAIN=social.example.test\n"));
    RecordingOpener opener(false);
    LinkLauncher::whatsapp(QStringLiteral("155501"), nullptr);
    LinkLauncher::linkedin(QStringLiteral("maria"), nullptr);
    // The opener refuses, so the same two links follow again in the other mode; only the first
    // pair matters here.
    EXPECT_EQ(opener.urls().mid(0, 2),
        (QStringList {
            QStringLiteral("whatsapp://send?phone=155501"), QStringLiteral("https://chat.example.test/155501") }));
    EXPECT_EQ(opener.urls().last(), QStringLiteral("https://www.social.example.test/in/maria"));
    EXPECT_EQ(LinkLauncher::detectType(QStringLiteral("social.example.test/in/maria")), LinkType::linkedin);

    // Without a click-to-chat host only the application link is tried.
    env::loadText(QStringLiteral("WHATSAPP_CLICK_TO_CHAT_HOST=\n"));
    RecordingOpener second(false);
    LinkLauncher::whatsapp(QStringLiteral("155501"), nullptr);
    // One link, tried once in each mode.
    EXPECT_EQ(second.urls(),
        (QStringList {
            QStringLiteral("whatsapp://send?phone=155501"), QStringLiteral("whatsapp://send?phone=155501") }));
}

TEST_F(LinkLauncherTest, detectTypeGuessesTheKindOfAValue)
{
    struct Case {
        const char* text;
        LinkType expected;
    };
    // The rows mark the borders: six digits make a phone number and five do not, and letters among
    // them rule it out. An at sign makes an email address only without inner blanks or a scheme.
    // The LinkedIn host is matched in either case, outer blanks are ignored, and what fits nothing
    // else is a website.
    const Case cases[] = {
        { "maria@northwind.example", LinkType::email },
        { "maria @northwind.example", LinkType::website },
        { "https://x.example/@maria", LinkType::website },
        { "+1 (415) 555-0134", LinkType::phone },
        { "12345", LinkType::website },
        { "123456", LinkType::phone },
        { "linkedin.com/in/maria", LinkType::linkedin },
        { "HTTPS://WWW.LINKEDIN.COM/in/maria", LinkType::linkedin },
        { "www.northwind.example", LinkType::website },
        { "http://northwind.example", LinkType::website },
        { "ab12.com 123456", LinkType::website },
        { "555-0134 ext 7", LinkType::website },
        { "  +44 20 7946 0018  ", LinkType::phone },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinkLauncher::detectType(QString::fromUtf8(c.text)), c.expected) << c.text;

    EXPECT_EQ(toString(LinkType::email), QStringLiteral("LinkType.email"));
    EXPECT_EQ(toString(LinkType::phone), QStringLiteral("LinkType.phone"));
    EXPECT_EQ(toString(LinkType::website), QStringLiteral("LinkType.website"));
    EXPECT_EQ(toString(LinkType::linkedin), QStringLiteral("LinkType.linkedin"));
}

TEST_F(LinkLauncherTest, linkTextOpensByItsKindAndAnEmptyValueDoesNothing)
{
    RecordingOpener opener;
    struct Case {
        std::optional<QString> value;
        std::optional<LinkType> type;
        const char* shown;
        const char* expected;
    };
    // A row without a type leaves the kind to detection; maria alone says nothing of LinkedIn, so
    // that row names the type. Blank and absent values both show a dash.
    const Case cases[] = {
        { QStringLiteral("maria@northwind.example"), std::nullopt, "maria@northwind.example",
            "mailto:maria@northwind.example" },
        { QStringLiteral(" +1 555 0134 "), std::nullopt, "+1 555 0134", "tel:+15550134" },
        { QStringLiteral("northwind.example"), std::nullopt, "northwind.example", "https://northwind.example" },
        { QStringLiteral("maria"), LinkType::linkedin, "maria", "https://www.linkedin.com/in/maria" },
        { QStringLiteral("   "), std::nullopt, "—", nullptr },
        { std::nullopt, LinkType::email, "—", nullptr },
    };
    for (const auto& c : cases) {
        // One recorder serves all rows, so a click is judged by how far it moves the count.
        const qsizetype before = opener.urls().size();
        LinkText text(c.value, { .type = c.type });
        text.resize(300, 24);
        text.show();
        EXPECT_EQ(text.text(), QString::fromUtf8(c.shown));
        QTest::mouseClick(&text, Qt::LeftButton, {}, QPoint(10, 10));
        if (c.expected) {
            ASSERT_EQ(opener.urls().size(), before + 1);
            EXPECT_EQ(opener.urls().last(), QString::fromUtf8(c.expected));
            EXPECT_TRUE(text.font().underline());
            // Written as 0xAARRGGBB. The link colour and the underline go with a value that opens;
            // an empty one takes the grey colour instead.
            EXPECT_EQ(text.color(), QColor::fromRgba(0xFF2196F3));
        } else {
            EXPECT_EQ(opener.urls().size(), before);
            EXPECT_EQ(text.color(), QColor::fromRgba(0xFF677489));
        }
    }
}

// The desktop's opener says only that its helper started; a mail or phone
// link is handed to the helper, and its "nothing took it" is told with the
// address or number, for the shell to offer a copy.
TEST_F(LinkLauncherTest, aMailOrPhoneLinkTheDesktopOpensNothingForIsToldWithItsValue)
{
    const LinkLauncher::Opener system = LinkLauncher::setOpener({});
    testing_support::FailingDesktopHelpers helpers;
    QList<std::pair<LinkType, QString>> told;
    const LinkLauncher::Unopened previous = LinkLauncher::setUnopened([&told](LinkType kind, const QString& value) {
        told.append({ kind, value });
    });
    LinkLauncher::email(QStringLiteral("maria@northwind.example"), &context);
    // Without a context the failure still has to be told, since the callback and not a screen
    // receives it.
    LinkLauncher::phone(QStringLiteral("+1 555 0100"), nullptr);
    EXPECT_TRUE(testing_support::spinUntil([&told] { return told.size() == 2; })) << helpers.called().toStdString();
    EXPECT_TRUE(told.contains(std::pair { LinkType::email, QStringLiteral("maria@northwind.example") }));
    // What is told is the value itself, without mailto: or tel:, and the number as cleaned for the
    // link.
    EXPECT_TRUE(told.contains(std::pair { LinkType::phone, QStringLiteral("+15550100") }));
    EXPECT_TRUE(helpers.called().contains(QStringLiteral("xdg-open mailto:maria@northwind.example")))
        << helpers.called().toStdString();
    LinkLauncher::setUnopened(previous);
    LinkLauncher::setOpener(system);
}
