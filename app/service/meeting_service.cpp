#include "service/meeting_service.h"

#include "service/api_path.h"
#include "service/record_calls.h"
#include "service/not_sent_answer.h"
#include "utils/query_encoder.h"

namespace {

ApiResponse meetingServiceSkipped()
{
    return notSentAnswer(QStringLiteral("Invalid id"));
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

QCoro::Task<ApiResponse> MeetingService::list(int page, QString search) const
{
    co_return co_await m_api.getRequest(listUrl(page, search), true);
}

QCoro::Task<ApiResponse> MeetingService::create(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::createMeeting(), true);
}

QCoro::Task<ApiResponse> MeetingService::update(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    co_return co_await m_api.putRequest(std::move(body), ApiPath::createMeeting() + QString::number(id) + u'/');
}

QCoro::Task<ApiResponse> MeetingService::bulkDelete(QList<qint64> ids) const
{
    boost::json::array list;
    for (qint64 id : ids)
        list.push_back(id);
    boost::json::object body;
    body["id__in"] = std::move(list);
    co_return co_await m_api.deleteRequest(ApiPath::deleteBulkMeetings(), std::move(body));
}

QCoro::Task<ApiResponse> MeetingService::slots(QString day, QString zone) const
{
    co_return co_await m_api.getRequest(slotsUrl(day, zone), true);
}

QCoro::Task<ApiResponse> MeetingService::eventTypes() const
{
    co_return co_await m_api.getRequest(ApiPath::getEvent(), true);
}

QCoro::Task<ApiResponse> MeetingService::createEventType(boost::json::object body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::getEvent(), true);
}

QCoro::Task<ApiResponse> MeetingService::updateEventType(qint64 id, boost::json::object body) const
{
    return record_calls::put(&ApiPath::updateMeetingTypes, id, std::move(body), meetingServiceSkipped());
}

QCoro::Task<ApiResponse> MeetingService::deleteEventType(qint64 id) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    co_return co_await m_api.deleteRequest(ApiPath::deleteEventMeeting() + u'/' + QString::number(id) + u'/');
}

QCoro::Task<ApiResponse> MeetingService::workingHours() const
{
    co_return co_await m_api.getRequest(ApiPath::selectAvailableMeeting(), true);
}

QCoro::Task<ApiResponse> MeetingService::updateWorkingHours(qint64 id, boost::json::object body) const
{
    if (!isValidServerId(id))
        co_return meetingServiceSkipped();
    co_return co_await m_api.putRequest(std::move(body), ApiPath::updateAvailableMeeting(id));
}
