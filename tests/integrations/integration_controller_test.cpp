// The integration controller against the stand-in: the three states at
// start, their reload when the application comes back to the front, the
// disconnects, the Google sign-in hand-off, and answers a real server may
// give that the stand-in does not.

#include "integrations_fixture.h"

#include <QScopeGuard>
#include <QTimeZone>

using testing_support::spinUntil;

// Drives the real integration controller over HTTP and checks what it ends up holding. Tests
// usually begin with loadedController(), which returns once every busy flag is down, then await
// one controller call and compare the peeked states, the toasts and the request counts. Most talk
// to the shared test server, which can fail, hold, delay or rewrite its next answer; the
// IntegrationAnswers tests switch to a peer that gives one fixed answer. Because the states are
// already filled by the first load, a test can tell a state that was kept from one that was
// cleared or replaced.
TEST_F(IntegrationsTest, TheThreeStatesLoadWhenTheControllerStarts)
{
    const IntegrationController* c = loadedController();
    // The state is an optional, so this has to be an ASSERT: it leaves the test before the next
    // line would dereference an empty one.
    ASSERT_TRUE(c->gmailStatus.peek());
    const GmailStatus& gmail = *c->gmailStatus.peek();
    EXPECT_TRUE(gmail.connected);
    EXPECT_EQ(gmail.email, QStringLiteral("priya.raman@harborpine.example"));
    EXPECT_EQ(gmail.aliases,
        QStringList({ QStringLiteral("sales@harborpine.example"), QStringLiteral("priya@harborpine.example") }));
    ASSERT_TRUE(gmail.connectedAt);
    // Both sides are in UTC, so the result does not depend on the time zone of the machine running
    // the test.
    EXPECT_EQ(gmail.connectedAt->toUTC(), QDateTime(QDate(2026, 11, 2), QTime(9, 14, 5), QTimeZone::utc()));

    ASSERT_TRUE(c->whatsappStatus.peek());
    EXPECT_TRUE(c->whatsappStatus.peek()->connected);
    EXPECT_EQ(c->whatsappStatus.peek()->businessName, QStringLiteral("Harbor Pine Trading Co."));
    EXPECT_EQ(c->whatsappStatus.peek()->phoneNumber, QStringLiteral("+91 98450 12345"));

    ASSERT_TRUE(c->metaStatus.peek());
    EXPECT_TRUE(c->metaStatus.peek()->isConnected);
    EXPECT_EQ(c->metaStatus.peek()->currency, QStringLiteral("INR"));
    ASSERT_TRUE(c->metaAccount.peek());
    EXPECT_EQ(c->metaAccount.peek()->name, QStringLiteral("Harbor Pine - Lead Ads"));
    EXPECT_EQ(c->metaAccount.peek()->accountStatus, 1);
    // The amount stays text from the answer to the state. Passed through a double it would lose
    // its last zero and read 100991.8.
    EXPECT_EQ(c->metaAccount.peek()->amountSpent, QStringLiteral("100991.80"));
}

TEST_F(IntegrationsTest, AUserWithNothingConnectedLoadsThreeDisconnectedStatesAndNoAccount)
{
    // The user has to change before the controller is registered, because its first three fetches
    // go out at once as whoever is signed in.
    signInAs(5);
    const IntegrationController* c = loadedController();
    ASSERT_TRUE(c->gmailStatus.peek() && c->whatsappStatus.peek() && c->metaStatus.peek());
    EXPECT_FALSE(c->gmailStatus.peek()->connected);
    EXPECT_EQ(c->gmailStatus.peek()->email, std::nullopt);
    EXPECT_FALSE(c->whatsappStatus.peek()->connected);
    EXPECT_FALSE(c->metaStatus.peek()->isConnected);
    EXPECT_FALSE(c->metaAccount.peek());
    // The account is a second request that depends on the Meta state: with is_connected false it
    // is not sent at all.
    EXPECT_EQ(calls("/meta-ads/account/"), 0);
}

TEST_F(IntegrationsTest, ComingBackToTheApplicationReloadsTheThreeStates)
{
    IntegrationController* c = loadedController();
    // The first load has already called each path, so the reload is measured as one more than
    // these counts.
    const int gmail = calls("/gmail/status/"), whatsapp = calls("/whatsapp/status/"), meta = calls("/meta-ads/status/");
    // Meanwhile the user disconnected WhatsApp and Meta Ads elsewhere (the web app).
    ASSERT_EQ(rawPost("/whatsapp/disconnect/", "{}")->status, 200);
    // Both posts go round the controller, so its own states still say connected until it fetches
    // again.
    ASSERT_EQ(rawPost("/meta-ads/disconnect/", "{}")->status, 200);

    leaveAndReturn();
    // Both conditions are needed. Idle alone may hold before the reload has gone out, and the
    // count alone rises when the request arrives, before its answer has been applied.
    ASSERT_TRUE(spinUntil([&] { return calls("/meta-ads/status/") == meta + 1 && idle(c); }));
    EXPECT_EQ(calls("/gmail/status/"), gmail + 1);
    EXPECT_EQ(calls("/whatsapp/status/"), whatsapp + 1);
    EXPECT_TRUE(c->gmailStatus.peek()->connected);
    EXPECT_FALSE(c->whatsappStatus.peek()->connected);
    EXPECT_FALSE(c->metaStatus.peek()->isConnected);
    // The disconnected state must take the account down with it, or the old account would stay on
    // show.
    EXPECT_FALSE(c->metaAccount.peek());
}

TEST_F(IntegrationsTest, GoingToTheBackgroundAloneFetchesNothing)
{
    IntegrationController* c = loadedController();
    const int gmail = calls("/gmail/status/");
    // None of these states is ApplicationActive. Events are flushed after each one, so a fetch
    // started by the signal would show as a raised flag or an extra call.
    for (Qt::ApplicationState state : { Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended })
        applicationState(state);
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_EQ(calls("/gmail/status/"), gmail);
}

// One account's disconnect as data, so that the same two test bodies run for Gmail, WhatsApp and
// Meta Ads. The predicate is read before and after the call.
struct DisconnectCase {
    const char* name;
    const char* path;
    QCoro::Task<> (IntegrationController::*disconnect)();
    std::function<bool(const IntegrationController*)> connected;
};

// IntegrationsTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class IntegrationDisconnects : public IntegrationsTest, public ::testing::WithParamInterface<DisconnectCase> { };

TEST_P(IntegrationDisconnects, PostsTheEmptyObjectSaysDoneAndShowsTheServersNewState)
{
    IntegrationController* c = loadedController();
    // Without this precondition the last check for "not connected" would also pass for an account
    // that never was connected.
    ASSERT_TRUE(GetParam().connected(c));
    testing_support::ToastCapture toasts;
    // The inner parentheses are required, since a call binds tighter than ->*. The await covers
    // the reload too, which is why the new state can be read right after it.
    testing_support::await((c->*GetParam().disconnect)());
    const auto sent = server().lastRequest(GetParam().path, "POST");
    ASSERT_TRUE(sent);
    // An empty body or a list would not do: the test server wants a JSON object and answers "[]"
    // with 400.
    EXPECT_EQ(sent->body, "{}");
    EXPECT_EQ(toasts.messages(), QStringList { QStringLiteral("Done") });
    EXPECT_FALSE(GetParam().connected(c));
    EXPECT_TRUE(idle(c));
}

TEST_P(IntegrationDisconnects, ARefusalIsToldAndTheStateIsReloaded)
{
    IntegrationController* c = loadedController();
    // Only the next call to this path fails, so the reload of the state that follows gets a normal
    // answer.
    server().failNext(GetParam().path, 500);
    testing_support::ToastCapture toasts;
    testing_support::await((c->*GetParam().disconnect)());
    EXPECT_EQ(
        toasts.failures(), QStringList { QStringLiteral("The server ran into a problem. Try again in a moment.") });
    EXPECT_TRUE(GetParam().connected(c)); // the reload says it still is
    EXPECT_TRUE(idle(c));
}

// The last lambda supplies the end of each test's name, for example ".../WhatsApp". gtest requires
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Accounts, IntegrationDisconnects,
    ::testing::Values(DisconnectCase { "Gmail", "/gmail/disconnect/", &IntegrationController::disconnectGmail,
                          [](const IntegrationController* c) { return c->gmailStatus.peek()->connected; } },
        DisconnectCase { "WhatsApp", "/whatsapp/disconnect/", &IntegrationController::disconnectWhatsapp,
            [](const IntegrationController* c) { return c->whatsappStatus.peek()->connected; } },
        DisconnectCase { "MetaAds", "/meta-ads/disconnect/", &IntegrationController::disconnectMeta,
            [](const IntegrationController* c) {
                // The state is tested before it is dereferenced, because a Meta answer without
                // data leaves it empty. Connected here means state and account together, so losing
                // either one makes this false.
                return c->metaStatus.peek() && c->metaStatus.peek()->isConnected && c->metaAccount.peek();
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// One account's fetch, with the outdated answer its first call will receive. The same member
// function is called twice, and only the order of the answers differs.
struct SupersededCase {
    const char* name;
    const char* path;
    QCoro::Task<> (IntegrationController::*fetch)();
    const char* olderAnswer; // what the state read before the newer fetch went out
    std::function<bool(const IntegrationController*)> connected;
};

class SupersededFetches : public IntegrationsTest, public ::testing::WithParamInterface<SupersededCase> { };

TEST_P(SupersededFetches, AnOlderAnswerArrivingLastIsDropped)
{
    IntegrationController* c = loadedController();
    ASSERT_TRUE(GetParam().connected(c));
    // The first fetch's answer says "not connected" and is held until the
    // second fetch, which finds the account connected, has been answered.
    server().holdNext(GetParam().path);
    // Hold and rewrite both apply to the next request only, so the first fetch gets the old text
    // and the second the server's real answer. The text is copied into the lambda as a
    // std::string.
    server().rewriteNext(
        GetParam().path, [older = std::string(GetParam().olderAnswer)](const std::string&) { return older; });
    // A failed ASSERT returns early, and this guard still lets the held answer go. On the full
    // path it runs once more after the explicit release.
    const auto letGo = qScopeGuard([] { server().releaseHeld(); });
    // Started and not awaited: its answer is held, so awaiting it here would never reach the
    // second fetch.
    c->lifetime().start((c->*GetParam().fetch)());
    // The first request must be at the server before the second leaves, or the second could be the
    // one held and rewritten.
    ASSERT_TRUE(server().waitUntilHeld(std::chrono::seconds(10)));
    testing_support::await((c->*GetParam().fetch)());
    ASSERT_TRUE(GetParam().connected(c));
    server().releaseHeld();
    // The older answer has to arrive and be handled before the state is checked. Otherwise the
    // test would pass just because the answer was still on its way.
    EXPECT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
    EXPECT_TRUE(GetParam().connected(c));
    // The dropped answer must not leave a loading flag raised either.
    EXPECT_TRUE(idle(c));
}

// The older Meta answer carries null data instead of a false flag. If it were applied it would
// clear both state and account, and the predicate would turn false.
INSTANTIATE_TEST_SUITE_P(Accounts, SupersededFetches,
    ::testing::Values(
        SupersededCase { "Gmail", "/gmail/status/", &IntegrationController::fetchStatus, R"({"connected": false})",
            [](const IntegrationController* c) { return c->gmailStatus.peek()->connected; } },
        SupersededCase { "WhatsApp", "/whatsapp/status/", &IntegrationController::fetchWhatsappStatus,
            R"({"connected": false})",
            [](const IntegrationController* c) { return c->whatsappStatus.peek()->connected; } },
        SupersededCase { "MetaAds", "/meta-ads/status/", &IntegrationController::fetchMetaStatus,
            R"({"success": true, "data": null})",
            [](const IntegrationController* c) {
                return c->metaStatus.peek() && c->metaStatus.peek()->isConnected && c->metaAccount.peek();
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntegrationsTest, ADisconnectWithoutAnAnswerIsToldAndReloadsNothing)
{
    IntegrationController* c = loadedController();
    const int before = calls("/gmail/status/");
    testing_support::ToastCapture toasts;
    // The address changes only after the first load, so the states are filled and just the
    // disconnect meets a refused connection.
    testing_support::useBaseUrl(QStringLiteral("http://127.0.0.1:1"));
    testing_support::await(c->disconnectGmail());
    EXPECT_EQ(toasts.failures(),
        QStringList { QStringLiteral("Cannot reach the server. Check your connection and try again.") });
    EXPECT_EQ(calls("/gmail/status/"), before);
    // With no answer nothing is known about the server's side, so the last known state stays.
    EXPECT_TRUE(c->gmailStatus.peek()->connected);
    EXPECT_FALSE(c->isDisconnecting.peek());
}

TEST_F(IntegrationsTest, ConnectingGmailOpensTheSecureSignInPageInTheBrowser)
{
    IntegrationController* c = loadedController();
    testing_support::ToastCapture toasts;
    testing_support::await(c->connectGmail());
    // The fixture's opener records the URL instead of starting a browser. The size is asserted
    // first because first() must not be called on an empty list.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened.first().host(), QStringLiteral("accounts.google.com"));
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_FALSE(c->isConnecting.peek());
}

TEST_F(IntegrationsTest, TheStandInRefusesTheCallsWithoutABearerAndAMalformedDisconnect)
{
    // A bare client sends no Authorization header, unlike rawPost() and rawGet().
    httplib::Client client("127.0.0.1", server().port());
    for (const char* path :
        { "/gmail/status/", "/google/login/", "/whatsapp/status/", "/meta-ads/status/", "/meta-ads/account/" })
        EXPECT_EQ(client.Get(path)->status, 401) << path;
    EXPECT_EQ(client.Post("/gmail/disconnect/", "{}", "application/json")->status, 401);
    // The first body is not JSON at all, the second is valid JSON of the wrong kind; both get 400.
    EXPECT_EQ(rawPost("/gmail/disconnect/", "{not json")->status, 400);
    EXPECT_EQ(rawPost("/gmail/disconnect/", "[]")->status, 400);
    EXPECT_EQ(rawGet("/gmail/status/")->status, 200); // still connected
    // The valid disconnect comes after the refused ones because it changes the account for every
    // later call: the repeat and the calendar slots then both get 400.
    ASSERT_EQ(rawPost("/gmail/disconnect/", "{}")->status, 200);
    EXPECT_EQ(rawPost("/gmail/disconnect/", "{}")->status, 400); // nothing left to disconnect
    // The meetings see the same connection: no free slots without it.
    EXPECT_EQ(rawGet("/google/calendar/slots/?date=2026-12-21&timezone=Asia/Kolkata")->status, 400);
}

// Answers the stand-in never gives, from a peer that answers every call alike.
class IntegrationAnswers : public IntegrationsTest {
protected:
    // Loads the three states from the test server first and only then points the application at
    // the peer. In the other order the first load would already read the fixed body. The peer
    // gives it for every path, so a test should await just the fetches the body is meant for.
    IntegrationController* controllerOver(const QByteArray& body, int status = 200)
    {
        IntegrationController* c = loadedController();
        peer.setAnswer(testing_support::RawHttpPeer::answer(status, "application/json", body));
        testing_support::useBaseUrl(peer.baseUrl());
        return c;
    }
    // As a fixture member the peer is destroyed after TearDown(), so it still listens while the
    // registered services are reset.
    testing_support::RawHttpPeer peer;
};

struct SignInCase {
    const char* name;
    QByteArray body;
    const char* toast;
};

class GmailSignInAnswers : public IntegrationAnswers, public ::testing::WithParamInterface<SignInCase> { };

// Each case must open nothing, give exactly one failure toast and lower the connecting flag.
TEST_P(GmailSignInAnswers, OnlyAnHttpsPageReachesTheBrowser)
{
    IntegrationController* c = controllerOver(GetParam().body);
    testing_support::ToastCapture toasts;
    testing_support::await(c->connectGmail());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toasts.failures(), QStringList { QString::fromLatin1(GetParam().toast) });
    EXPECT_FALSE(c->isConnecting.peek());
}

INSTANTIATE_TEST_SUITE_P(Answers, GmailSignInAnswers,
    ::testing::Values(
        SignInCase { "PlainHttp", R"({"success": true, "auth_url": "http://accounts.google.com/o/oauth2/auth"})",
            "Could not open browser" },
        SignInCase { "Script", R"j({"success": true, "auth_url": "javascript:alert(1)"})j", "Could not open browser" },
        SignInCase { "LocalFile", R"({"success": true, "auth_url": "file:///etc/passwd"})", "Could not open browser" },
        SignInCase { "NoHost", R"({"success": true, "auth_url": "https://"})", "Could not open browser" },
        SignInCase { "EmptyAddress", R"({"success": true, "auth_url": ""})", "No auth URL received" },
        SignInCase { "NoAddress", R"({"success": true})", "No auth URL received" },
        SignInCase { "NotSuccessful", R"({"success": false, "auth_url": "https://accounts.google.com/"})",
            "Something went wrong. Please try again later" },
        SignInCase { "SuccessAsText", R"({"success": "true", "auth_url": "https://accounts.google.com/"})",
            "Something went wrong. Please try again later" },
        SignInCase {
            "AddressAsNumber", R"({"success": true, "auth_url": 42})", "Something went wrong. Please try again later" },
        SignInCase { "NotJson", "<html>Bad gateway</html>", "Something went wrong. Please try again later" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntegrationAnswers, ARefusedSignInIsTheGenericFailure)
{
    // The body alone would be a good answer, so the failure can come only from the status 500.
    IntegrationController* c = controllerOver(R"({"success": true, "auth_url": "https://accounts.google.com/"})", 500);
    testing_support::ToastCapture toasts;
    testing_support::await(c->connectGmail());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("Something went wrong. Please try again later") });
}

TEST_F(IntegrationAnswers, AGmailAnswerWithAMistypedFieldIsTakenWithoutThatField)
{
    IntegrationController* c = controllerOver(R"({"connected": true, "email": 12})");
    testing_support::ToastCapture toasts;
    testing_support::await(c->fetchStatus());
    ASSERT_TRUE(c->gmailStatus.peek());
    EXPECT_TRUE(c->gmailStatus.peek()->connected);
    // The number 12 is dropped and not turned into the text "12"; the rest of the answer still
    // counts, without toast or error.
    EXPECT_EQ(c->gmailStatus.peek()->email, std::nullopt);
    EXPECT_TRUE(toasts.failures().isEmpty());
    EXPECT_TRUE(c->gmailError.peek().isEmpty());
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(IntegrationAnswers, AGmailAnswerOfAnotherShapeKeepsTheLastStateAndSaysSo)
{
    IntegrationController* c = controllerOver(R"([{"connected": true, "email": "a@b.example"}])");
    const GmailStatus before = *c->gmailStatus.peek();
    testing_support::ToastCapture toasts;
    testing_support::await(c->fetchStatus());
    // Comparing the optional with a plain value is false when it is empty, so this also proves the
    // state is still there.
    EXPECT_EQ(c->gmailStatus.peek(), before);
    EXPECT_EQ(toasts.failures(), QStringList { QStringLiteral("The server's answer could not be read.") });
    EXPECT_FALSE(c->isLoading.peek());
}

TEST_F(IntegrationAnswers, AWhatsappAnswerThatIsAListReadsAsNotConnected)
{
    IntegrationController* c = controllerOver(R"([{"connected": true}])");
    testing_support::ToastCapture toasts;
    testing_support::await(c->fetchWhatsappStatus());
    ASSERT_TRUE(c->whatsappStatus.peek());
    // The first load had this account connected, so false shows that the list was applied as an
    // answer. The same shape for Gmail is refused with a toast.
    EXPECT_FALSE(c->whatsappStatus.peek()->connected);
    EXPECT_TRUE(toasts.messages().isEmpty());
}

TEST_F(IntegrationAnswers, AMetaAnswerWithoutDataClearsTheStateAndTheAccount)
{
    IntegrationController* c = controllerOver(R"({"success": true, "data": null})");
    testing_support::await(c->fetchMetaStatus());
    // Null data empties the optional altogether, which differs from a present state whose flag is
    // false.
    EXPECT_FALSE(c->metaStatus.peek());
    EXPECT_FALSE(c->metaAccount.peek());
}

TEST_F(IntegrationAnswers, FailedMetaAnswersChangeNothingAndShowNothing)
{
    IntegrationController* c = controllerOver(R"({"detail": "Server error"})", 500);
    // These are copies, taken before the fetches, so the later comparison is with the old values.
    const auto status = c->metaStatus.peek();
    const auto account = c->metaAccount.peek();
    testing_support::ToastCapture toasts;
    testing_support::await(c->fetchMetaStatus());
    testing_support::await(c->fetchWhatsappStatus());
    EXPECT_EQ(c->metaStatus.peek(), status);
    EXPECT_EQ(c->metaAccount.peek(), account);
    EXPECT_TRUE(c->whatsappStatus.peek()->connected);
    EXPECT_TRUE(toasts.messages().isEmpty());
    EXPECT_FALSE(c->isMetaLoading.peek());
}

TEST_F(IntegrationsTest, AConnectedMetaStateWhoseAccountFailsKeepsTheEarlierAccount)
{
    IntegrationController* c = loadedController();
    const auto account = c->metaAccount.peek();
    // Needed because two empty accounts would also compare equal at the end.
    ASSERT_TRUE(account);
    // A Meta fetch makes two requests, and only the second fails here. The state is renewed, while
    // the account is kept because the failure does not say it is gone.
    server().failNext("/meta-ads/account/", 502);
    testing_support::await(c->fetchMetaStatus());
    EXPECT_TRUE(c->metaStatus.peek()->isConnected);
    EXPECT_EQ(c->metaAccount.peek(), account);
}

TEST_F(IntegrationsTest, SigningOutForgetsTheStatesAndDropsAnAnswerStillOnItsWay)
{
    IntegrationController* c = loadedController();
    ASSERT_TRUE(c->gmailStatus.peek() && c->whatsappStatus.peek() && c->metaStatus.peek() && c->metaAccount.peek());
    // The delay keeps this answer under way while the sign-out runs; the fetch is therefore
    // started and not awaited.
    server().delayNext("/gmail/status/", 300);
    c->lifetime().start(c->fetchStatus());
    testing_support::await(auth()->logout());
    // The controller outlives the sign-out, so c stays valid for the checks below.
    ASSERT_TRUE(core::isRegistered<IntegrationController>()); // kept for the run, as the meetings keep it
    EXPECT_FALSE(c->gmailStatus.peek());
    EXPECT_FALSE(c->whatsappStatus.peek());
    EXPECT_FALSE(c->metaStatus.peek());
    EXPECT_FALSE(c->metaAccount.peek());
    EXPECT_FALSE(c->isLoading.peek());
    EXPECT_TRUE(testing_support::waitForAnswers());
    testing_support::flushEvents();
    // This second look is the one that proves the drop: the late answer has come in by now and
    // must not bring the signed-out user's state back.
    EXPECT_FALSE(c->gmailStatus.peek());
}
