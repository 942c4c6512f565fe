#include "service/linkedin_search_service.h"

#include "service/api_path.h"
#include "service/api_service.h"

namespace linkedin_search_service {

namespace {

const QString kSearchFallback = QStringLiteral("Something went wrong");

QCoro::Task<EndpointReply> postAny2xx(QString url, json::Object body)
{
    const ApiResponse r = co_await ApiService().postRequest(std::move(body), url, true);
    co_return endpoint::judgeAny2xx(r, kSearchFallback);
}

} // namespace

QCoro::Task<EndpointReply> createJob(json::Object body)
{
    co_return co_await postAny2xx(ApiPath::getLinkedinSearchJobs(), std::move(body));
}

QCoro::Task<EndpointReply> triggerJob(json::Object body)
{
    co_return co_await postAny2xx(ApiPath::triggerLinkedinJob(), std::move(body));
}

QCoro::Task<EndpointReply> progress(qint64 jobId)
{
    co_return co_await endpoint::get(ApiPath::getLinkedinJobProgress(jobId), kSearchFallback);
}

QCoro::Task<EndpointReply> addToPipeline(json::Object body)
{
    co_return co_await postAny2xx(ApiPath::triggerLeadPipeline(), std::move(body));
}

QCoro::Task<EndpointReply> importProfiles(json::Object body)
{
    co_return co_await postAny2xx(ApiPath::importLinkedinCSV(), std::move(body));
}

} // namespace linkedin_search_service
