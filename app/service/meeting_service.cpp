#include "service/meeting_service.h"

#include "service/api_path.h"
#include "service/not_sent_answer.h"
#include "utils/query_encoder.h"

namespace {

EndpointReply meetingServiceSkipped()
{
    return notSentReply(QStringLiteral("Invalid id"));
}

} // namespace

QString MeetingService::listUrl(int page, const QString& search)
{
    return query::ListUrl(ApiPath::createMeeting()).page(page).pageSize(20).search(search).toString();
}

QString MeetingService::slotsUrl(const QString& day, const QString& zone)
{
    return query::ListUrl(ApiPath::getMeetingsSlot())
        .param(QStringLiteral("date"), day)
        .param(QStringLiteral("timezone"), zone)
        .toString();
}

QCoro::Task<EndpointReply> MeetingService::create(boost::json::object body) const
{
    co_return co_await endpoint::create(ApiPath::createMeeting(), std::move(body), {});
}

QCoro::Task<EndpointReply> MeetingService::update(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    co_return co_await endpoint::replace(ApiPath::createMeeting() + QString::number(id) + u'/', std::move(body), {});
}

QCoro::Task<EndpointReply> MeetingService::bulkDelete(QList<qint64> ids) const
{
    boost::json::array list;
    for (qint64 id : ids)
        list.push_back(id);
    boost::json::object body;
    body["id__in"] = std::move(list);
    const ApiResponse r = co_await m_api.deleteRequest(ApiPath::deleteBulkMeetings(), std::move(body));
    // The bulk removal may answer as a write or as queued work.
    co_return endpoint::judge(r, { 200, 201, 202, 204 }, {});
}

QCoro::Task<EndpointReply> MeetingService::slots(QString day, QString zone) const
{
    co_return co_await endpoint::get(slotsUrl(day, zone), {});
}

QCoro::Task<EndpointReply> MeetingService::eventTypes() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::getEvent(), true);
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> MeetingService::createEventType(boost::json::object body) const
{
    co_return co_await endpoint::create(ApiPath::getEvent(), std::move(body), {});
}

QCoro::Task<EndpointReply> MeetingService::updateEventType(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    co_return co_await endpoint::replace(ApiPath::updateMeetingTypes(id), std::move(body), {});
}

// The server answers a removed event type with 200 or 201 and a message;
// 204 is not among its answers.
QCoro::Task<EndpointReply> MeetingService::deleteEventType(qint64 id) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    const ApiResponse r
        = co_await m_api.deleteRequest(ApiPath::deleteEventMeeting() + u'/' + QString::number(id) + u'/');
    co_return endpoint::judge(r, { 200, 201 }, {});
}

QCoro::Task<EndpointReply> MeetingService::workingHours() const
{
    const ApiResponse r = co_await m_api.getRequest(ApiPath::selectAvailableMeeting(), true);
    co_return endpoint::judge(r, { 200, 201 }, {});
}

// A saved day may come back as 200 or 201.
QCoro::Task<EndpointReply> MeetingService::updateWorkingHours(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    const ApiResponse r = co_await m_api.putRequest(std::move(body), ApiPath::updateAvailableMeeting(id));
    co_return endpoint::judge(r, { 200, 201 }, {});
}
