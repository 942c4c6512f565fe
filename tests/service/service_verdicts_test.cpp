// The success codes a service takes beyond its verb's own, judged inside the
// service: each call meets a status the stand-in is told to answer with.

#include "service_fixture.h"

#include "service/api_path.h"
#include "service/auth_service.h"
#include "service/campaign_service.h"
#include "service/integration_service.h"
#include "service/meeting_service.h"
#include "service/teams_service.h"

#include <QUrl>

#include <functional>

using namespace testing_support;

namespace {

std::string pathOf(const QString& address)
{
    return QUrl(address).path().toStdString();
}

} // namespace

class ServiceVerdictsTest : public ServiceTest { };

TEST_F(ServiceVerdictsTest, eachCallTakesTheCodesItsEndpointAnswersAndNoOthers)
{
    signIn();
    struct Case {
        const char* name;
        std::string path;
        int status;
        bool ok;
        // A function and not a task, so that nothing is sent before the status for that path has
        // been set.
        std::function<QCoro::Task<EndpointReply>()> call;
    };
    // The lambdas below hold the services by reference, so these are declared first and live to
    // the end of the test.
    const MeetingService meetings;
    const TeamsService teams;
    const IntegrationService integrations;
    const CampaignService campaigns;
    const auto bulkDelete = [&] { return meetings.bulkDelete({ 1, 2 }); };
    const auto createMeeting = [&] { return meetings.create(json::Object { { "title", "Call" } }); };
    const auto deleteEventType = [&] { return meetings.deleteEventType(1); };
    const auto saveHours = [&] { return meetings.updateWorkingHours(1, json::Object { { "day", 1 } }); };
    const auto assignBusiness = [&] { return teams.bulkAssignBusiness({ 1 }, { 2 }); };
    const auto unassignLead = [&] { return teams.unassignLead(1, 2); };
    const auto disconnectGmail = [&] { return integrations.gmailDisconnect(); };
    const auto patchCampaign = [&] { return campaigns.patch(3, json::Object { { "campaign_name", "A" } }); };
    const auto login = [] { return auth_calls::login(json::Object { { "email", "a@b.example" } }); };
    // Must name the same id as the deleteEventType(1) call, since the status is set for this exact
    // path.
    const std::string eventType = pathOf(ApiPath::deleteEventMeeting() + QStringLiteral("/1/"));
    // The same code appears with both verdicts: 202 is fine for a bulk removal but not for a new
    // meeting, and 204 is fine for a bulk removal but not for an event type or a sign-in.
    const Case cases[] = {
        { "a bulk meeting removal may be queued", pathOf(ApiPath::deleteBulkMeetings()), 202, true, bulkDelete },
        { "or answer nothing", pathOf(ApiPath::deleteBulkMeetings()), 204, true, bulkDelete },
        { "a new meeting takes only the create codes", pathOf(ApiPath::createMeeting()), 202, false, createMeeting },
        { "a removed event type answers 201", eventType, 201, true, deleteEventType },
        { "but not 204", eventType, 204, false, deleteEventType },
        { "saved working hours may answer 201", pathOf(ApiPath::updateAvailableMeeting(1)), 201, true, saveHours },
        { "members put on business records answer 201", pathOf(ApiPath::bulkAssignTeamsBusiness()), 201, true,
            assignBusiness },
        { "a member taken off a lead answers 204", pathOf(ApiPath::unassignPartnersFromLead()), 204, true,
            unassignLead },
        { "a disconnect takes any 2xx", pathOf(ApiPath::gmailDisconnect()), 202, true, disconnectGmail },
        { "a saved campaign may answer 201", pathOf(ApiPath::getCampaignById(3)), 201, true, patchCampaign },
        { "a sign-in takes 201", pathOf(ApiPath::login()), 201, true, login },
        { "but not 204", pathOf(ApiPath::login()), 204, false, login },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().failNext(c.path, c.status);
        const EndpointReply reply = await(c.call());
        // The status is kept even when the verdict goes against it, so a refused 202 still reads
        // 202.
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.ok(), c.ok) << reply.error.toStdString();
        // Once an answer has come, a reply is either ok or refused; the tests below cover the
        // third state, where none came.
        EXPECT_EQ(reply.refused(), !c.ok);
    }
}

TEST_F(ServiceVerdictsTest, anIdThatNamesNoRecordIsNeverSent)
{
    signIn();
    const MeetingService meetings;
    // The id 0 is turned down before any request is made, and NotSent tells this apart from a
    // request that went out and got no answer.
    const EndpointReply reply = await(meetings.deleteEventType(0));
    EXPECT_TRUE(reply.unanswered());
    EXPECT_EQ(reply.error, QStringLiteral("Invalid id"));
    EXPECT_EQ(reply.transport, TransportFailure::NotSent);
    EXPECT_EQ(server().callCount(pathOf(ApiPath::deleteEventMeeting() + QStringLiteral("/0/"))), 0);
}

TEST_F(ServiceVerdictsTest, aVerdictKeepsWhyNoAnswerCame)
{
    signIn();
    // The time-out has to be shorter than the delay set on the next line, or the status would
    // arrive and the reply would count as answered.
    env::loadText(QStringLiteral("REQUEST_TIMEOUT_SECONDS=0.3"));
    server().delayNext(pathOf(ApiPath::gmailStatus()), 5000);
    const IntegrationService integrations;
    const EndpointReply reply = await(integrations.gmailStatus());
    EXPECT_TRUE(reply.unanswered());
    EXPECT_EQ(reply.transport, TransportFailure::TimedOut);
}
