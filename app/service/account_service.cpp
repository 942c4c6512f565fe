/*
 * Sends the account requests for loading, saving, changing the password and deleting. Loading,
 * saving and deleting share one order: a transport error or a status outside 200 to 299 ends the
 * call through errorFrom, and only after that is a body read, a step deleting skips.
 * changePassword goes its own way, since it takes the server's message from refusals too. Nothing
 * is kept between calls; each request makes its own ApiService.
 */
#include "service/account_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "service/endpoint.h"
#include "service/failure_text.h"
#include "models/paged_read.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/shared_pref.h"

namespace {

// What a failed call says: the program's words, else the server's own
// reason for a refusal, else the call's fixed text.
QString errorFrom(const ApiResponse& r, const char* fallback)
{
    // Called only once a request is known to have failed, since it takes the error text and drops
    // the rest of the reply.
    return endpoint::judgeAny2xx(r, QLatin1String(fallback)).error;
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

QCoro::Task<Result<AccountModel>> AccountService::fetchAccountDetails(std::optional<qint64> id) const
{
    // Without a token the result is a success holding an empty account, not a failure, so a caller
    // that must know whether someone is signed in has to check that elsewhere.
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return Result<AccountModel> { AccountModel {}, {} };
    const QString url = id ? ApiPath::getAccountById(*id) : ApiPath::accountDetails();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError() || !isSuccess(r.statusCode))
        co_return Result<AccountModel> { std::nullopt, errorFrom(r, "Failed to fetch account details") };
    // An answer that holds no readable account is a failure told in the
    // program's words (the reader's detail goes to the log): never an
    // account of empty fields to edit.
    const auto unreadable = [](const QString& detail) {
        return Result<AccountModel>::failure(
            failure_text::unreadable(detail, u"fetchAccountDetails: the answer holds no readable account:"));
    };
    // A long answer (the collection's page of every account) is read off
    // the window's thread.
    const auto readAccount
        = [byId = id.has_value()](const QByteArray& body, QString* error) -> std::optional<AccountModel> {
        auto parsed = json::parse(body, error);
        if (!parsed)
            return std::nullopt;
        // Points into parsed and owns nothing, so the account has to be built before the lambda
        // returns. It stays null for an empty list or a first entry that is no object.
        const json::Object* record = nullptr;
        if (parsed->is_array() && !parsed->get_array().empty() && parsed->get_array().front().is_object())
            record = &parsed->get_array().front().get_object();
        else if (parsed->is_object()) {
            // The collection answers in the paged envelope: the first result is the account.
            const auto& o = parsed->get_object();
            auto results = o.find("results");
            // results counts as the envelope only when no id was asked for: {"results":[{"id":7}]}
            // then gives the inner record. For a load by id the same key is left alone and the
            // whole object is the account.
            if (!byId && results != o.end()) {
                const auto* list = results->value().if_array();
                if (list && !list->empty() && list->front().is_object())
                    record = &list->front().get_object();
            } else {
                record = &o;
            }
        }
        if (!record) {
            *error = QStringLiteral("no account record in the answer");
            return std::nullopt;
        }
        return AccountModel::fromJson(*record, error);
    };
    paged::BodyRead<AccountModel> read = co_await paged::readBody<AccountModel>(r.body, readAccount);
    if (!read.page)
        co_return unreadable(read.error);
    auto model = std::move(read.page);
    co_return Result<AccountModel> { std::move(model), {} };
}

QCoro::Task<Result<AccountModel>> AccountService::updateAccount(boost::json::object body, qint64 id) const
{
    const ApiResponse r
        = co_await ApiService().putRequest(boost::json::value(std::move(body)), ApiPath::getAccountById(id));
    if (r.hasTransportError() || !isSuccess(r.statusCode))
        co_return Result<AccountModel> { std::nullopt, errorFrom(r, "Failed to update account") };
    // The reader's words go to the log, as for the account's load; the
    // toast says what happened.
    QString error;
    // The saved account has to be the answer's outer object; no list or envelope is opened here as
    // it is in the load.
    const auto object = json::parseObject(r.body, &error);
    if (!object)
        co_return Result<AccountModel>::failure(failure_text::unreadable(error, u"updateAccount: no object:"));
    auto model = AccountModel::fromJson(*object, &error);
    if (!model)
        co_return Result<AccountModel>::failure(failure_text::unreadable(error, u"updateAccount: no account:"));
    co_return Result<AccountModel> { std::move(model), {} };
}

QCoro::Task<AccountService::PasswordChange> AccountService::changePassword(
    QString oldPassword, QString newPassword) const
{
    boost::json::object body;
    body["old_password"] = json::fromQString(oldPassword);
    body["new_password"] = json::fromQString(newPassword);
    const ApiResponse r
        = co_await ApiService().postRequest(boost::json::value(std::move(body)), ApiPath::resetOldPassword(), true);
    if (r.hasTransportError())
        co_return PasswordChange { false, r.transportError };
    QString error;
    // The answer is parsed before the status is looked at, so that the server's message is at hand
    // for a refusal as well.
    const auto parsed = json::parse(r.body, &error);
    if (!parsed)
        co_return PasswordChange { false, failure_text::unreadable(error, u"changePassword: answer unreadable:") };
    const bool ok = r.statusCode == 200 || r.statusCode == 201;
    QString message = ok ? QStringLiteral("Your password has been updated successfully")
                         : QStringLiteral("Failed to update password");
    // JSON that is no object keeps the fixed text.
    if (const auto* object = parsed->if_object()) {
        // message wins over detail, and a null one is passed over: with message null and detail
        // "Wrong password" the second is shown. A value that is no text ends the call as
        // unreadable, with ok false even after a 200.
        for (const char* key : { "message", "detail" }) {
            const auto it = object->find(key);
            if (it == object->end() || it->value().is_null())
                continue;
            if (!it->value().is_string())
                co_return PasswordChange { false,
                    failure_text::unreadable(
                        QStringLiteral("%1: expected a text").arg(QLatin1String(key)), u"changePassword:") };
            message = json::toQString(it->value().get_string());
            break;
        }
    }
    co_return PasswordChange { ok, message };
}

QCoro::Task<Result<bool>> AccountService::deleteAccount(QString password) const
{
    boost::json::object body;
    body["password"] = json::fromQString(password);
    const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::userDeleteAccount(), std::move(body));
    if (r.hasTransportError() || !isSuccess(r.statusCode))
        co_return Result<bool> { std::nullopt, errorFrom(r, "Failed to delete account") };
    // The body is not read; the status alone decides.
    co_return Result<bool> { true, {} };
}
