// An HTTP status is judged in service/ only: the typed calls of
// service/endpoint.h judge each verb once, a service names the codes of a
// call that differs, and callers ask the reply (`ok()`, `refused()`,
// `notFound()`, ...). A controller or page that compares a status code
// itself, picks the success codes of a call (`endpoint::judge`) or holds the
// raw answer (`ApiResponse`, what ApiService's sends hand back) drifts from
// that rule (one takes 201 as success, the next does not); this test reads
// the code of app/ outside service/ and refuses each of them.

#include "app_source_lines.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

// One line of code with its comment cut off and its string literals emptied.
QString codeOf(const QString& line)
{
    QString code;
    bool inLiteral = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (inLiteral) {
            if (c == u'\\')
                ++i;
            else if (c == u'"') {
                inLiteral = false;
                code += c;
            }
            continue;
        }
        if (c == u'/' && i + 1 < line.size() && line.at(i + 1) == u'/')
            break;
        if (c == u'"')
            inLiteral = true;
        code += c;
    }
    return code;
}

// True for code that judges an HTTP status itself.
bool judgesStatus(const QString& code)
{
    // A comparison, not a shift (`<<` of a log line) nor an arrow.
    static const QString op = QStringLiteral(R"re((?:==|!=|<=|>=|(?<![<>-])<(?![<=])|(?<![<>-])>(?![>=])))re");
    // `statusCode` against any number; a bare `status` against an HTTP code
    // (other fields named status hold a task's or a lead's state).
    static const QRegularExpression kForms(
        QStringLiteral(R"re(\bisSuccess2xx\b|\.isOk\s*\(\s*\))re"
                       R"re(|\bstatusCode\s*%1\s*\d|\d\s*%1\s*[\w.>-]*\bstatusCode\b)re"
                       R"re(|\bstatus\s*%1\s*[1-5]\d\d\b|\b[1-5]\d\d\s*%1\s*[\w.>-]*\bstatus\b)re"
                       R"re(|\bswitch\s*\(\s*[\w.>-]*\bstatusCode\s*\))re"
                       R"re(|\bcontains\s*\(\s*[\w.>-]*\bstatusCode\s*\))re")
            .arg(op));
    return kForms.match(code).hasMatch();
}

// True for code that judges an answer itself or holds it raw: a call of
// `endpoint::judge` or `judgeAny2xx`, the type `ApiResponse`, the members
// only a raw answer has, or a send of ApiService (whose result is raw).
bool holdsRawAnswer(const QString& code)
{
    static const QRegularExpression kForms(
        QStringLiteral(R"re(\bendpoint\s*::\s*judge(?:Any2xx)?\b)re"
                       R"re(|\bApiResponse\b)re"
                       R"re(|(?:\.|->)\s*(?:statusCode|transportError|transportFailure)\b)re"
                       R"re(|(?:\.|->)\s*(?:hasTransportError|toastText|serverMessage)\s*\()re"
                       R"re(|(?:\.|->)\s*(?:getRequest|getFileRequest|postRequest|putRequest|patchRequest)re"
                       R"re(|deleteRequest|multipartRequest|postWithSessionToken|postStreamRequest)re"
                       R"re(|publicMultipartRequest|getExternal|postRefreshToken)\s*\()re"));
    return kForms.match(code).hasMatch();
}

// The kit's image cache fetches pictures from any host with its own network
// access (the kit knows no service); its 2xx test is about images, not the API.
bool exempt(const QString& rel)
{
    return rel.startsWith(QLatin1String("service/"))
        || rel == QLatin1String("common_widgets/network_image/network_image_cache.cpp");
}

} // namespace

TEST(StatusJudgement, comparisonsOfAStatusAreToldApartFromOtherCode)
{
    const struct {
        const char* line;
        bool judges;
    } cases[] = {
        { "if (r.statusCode == 200) {", true },
        { "} else if (r.statusCode != 200) {", true },
        { "co_return r.statusCode == 200 || r.statusCode == 204;", true },
        { "if (r.statusCode >= 200 && r.statusCode < 300)", true },
        { "if (200 == response.statusCode)", true },
        { "if (reply->statusCode==404)", true },
        { "if (isSuccess2xx(r.statusCode))", true },
        { "if (!r.hasTransportError() && r.isOk()) {", true },
        { "linked = link.isOk ()", true },
        { "if (status == 200 || status == 204)", true },
        { "if (reply.status != 201)", true },
        { "switch (r.statusCode) {", true },
        { "if (QList<int> { 200, 201 }.contains(r.statusCode))", true },
        { R"x(qCDebug(lcApp) << "Login StatusCode =>" << response.statusCode;)x", false },
        { R"x(QStringLiteral("Failed to create lead (%1)").arg(r.statusCode))x", false },
        { "qCDebug(lcApp) << 2 << r.statusCode;", false },
        { "statusCodes << code;", false },
        { "if (task.status == TaskStatus::Completed)", false },
        { R"x(if (lead.status == QStringLiteral("New"))", false },
        { "if (status == 0 && rows.isEmpty())", false },
        { "if (leadStatus == 200)", false },
        { "switch (status) {", false },
        { "if (reply.ok() && !reply.notFound())", false },
        { "// if (r.statusCode == 200) was the old test", false },
        { R"x(QStringLiteral("r.statusCode == 200"))x",
            false },
        { "const EndpointReply reply = endpoint::judge(r, { 200, 201 }, {});", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgesStatus(codeOf(QString::fromUtf8(c.line))), c.judges) << c.line;
}

TEST(StatusJudgement, noStatusIsJudgedOutsideTheServices)
{
    QStringList wrong;
    const int files = app_source_lines::forEach(&exempt, [&wrong](const QString& rel, int n, const QString& line) {
        if (judgesStatus(codeOf(line)))
            wrong << QStringLiteral("app/%1:%2: %3").arg(rel).arg(n).arg(line.trimmed());
    });
    ASSERT_GT(files, 100) << "app/ was not found at " << app_source_lines::root().path().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " status codes judged outside service/ (use the endpoint:: calls and ask the "
                                    "reply, e.g. ok(), refused(), notFound()):\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(StatusJudgement, aJudgementOrARawAnswerIsToldApartFromAskingTheReply)
{
    const struct {
        const char* line;
        bool raw;
    } cases[] = {
        { "co_return endpoint::judge(r, { 200, 204 }, QStringLiteral(\"Failed\"));", true },
        { "const EndpointReply reply = endpoint::judge (r, { 200, 201 }, {});", true },
        { "if (endpoint::judgeAny2xx(r, {}).ok()) {", true },
        { "using endpoint::judge;", true },
        { "const ApiResponse r = co_await m_service.getLeadById(id);", true },
        { "QCoro::Task<ApiResponse> postCompaniesToList(qint64 listId, QList<qint64> ids);", true },
        { "QString refusal(const ApiResponse& r)", true },
        { "struct ApiResponse;", true },
        { "auto r = co_await m_api.postRequest(std::move(body), url, true);", true },
        { "co_await ApiService().deleteRequest(ApiPath::updateDeal(id));", true },
        { "const auto answer = co_await api->getExternal (url);", true },
        { "if (r.hasTransportError()) {", true },
        { "errorText = texts.errorPrefix + r.transportError;", true },
        { "customSnackBar(r.toastText(fallback), ToastType::failed);", true },
        { R"x(qCDebug(lcApp) << "status" << response->statusCode;)x", true },
        { "const EndpointReply r = co_await endpoint::get(url, {});", false },
        { "co_return co_await LeadService().deleteLead(id);", false },
        { "if (r.unanswered()) errorText = r.error;", false },
        { "errorText = texts.refused.arg(r.status);", false },
        { "bool judge(const Case& c) const;", false },
        { "const EndpointReply verdict = judged(reply);", false },
        { "locator.putPermanent(std::make_unique<ApiService>());", false },
        { "const QString url = reply.getRequestUrl();", false },
        { "const QString apiResponseText = r.error;", false },
        { "statusCodes << code;", false },
        { "// const ApiResponse r = co_await ApiService().getRequest(url);", false },
        { R"x(QStringLiteral("endpoint::judge(r) and ApiResponse"))x", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(holdsRawAnswer(codeOf(QString::fromUtf8(c.line))), c.raw) << c.line;
}

TEST(StatusJudgement, noAnswerIsJudgedOrHeldRawOutsideTheServices)
{
    QStringList wrong;
    const int files = app_source_lines::forEach(&exempt, [&wrong](const QString& rel, int n, const QString& line) {
        if (holdsRawAnswer(codeOf(line)))
            wrong << QStringLiteral("app/%1:%2: %3").arg(rel).arg(n).arg(line.trimmed());
    });
    ASSERT_GT(files, 100) << "app/ was not found at " << app_source_lines::root().path().toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size()
                                 << " answers judged or held raw outside service/ (call a service, which judges "
                                    "its calls, and ask the reply, e.g. ok(), refused(), notFound()):\n"
                                 << wrong.join(u'\n').toStdString();
}
