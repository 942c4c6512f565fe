#include "service/account_service.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/shared_pref.h"

namespace {

QString errorFrom(const ApiResponse& r, const char* fallback)
{
    if (r.hasTransportError())
        return QStringLiteral("Exception: ") + r.transportError;
    if (auto obj = json::parseObject(r.body)) {
        json::Reader reader(*obj, json::Rule::Convert);
        if (auto m = reader.optString("message"))
            return QStringLiteral("Exception: ") + *m;
        if (auto d = reader.optString("detail"))
            return QStringLiteral("Exception: ") + *d;
    }
    return QStringLiteral("Exception: ") + QLatin1String(fallback);
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

} // namespace

QCoro::Task<Result<AccountModel>> AccountService::fetchAccountDetails(std::optional<qint64> id) const
{
    if (SharedPref::readString(QString::fromLatin1(prefkeys::userAccessTokenKey)).isEmpty())
        co_return Result<AccountModel> { AccountModel {}, {} };
    const QString url = id ? ApiPath::getAccountById(*id) : ApiPath::accountDetails();
    const ApiResponse r = co_await ApiService().getRequest(url, true);
    if (r.hasTransportError() || !isSuccess(r.statusCode))
        co_return Result<AccountModel> { std::nullopt, errorFrom(r, "Failed to fetch account details") };
    QString error;
    auto parsed = json::parse(r.body, &error);
    if (!parsed)
        co_return Result<AccountModel> { std::nullopt, QStringLiteral("Exception: ") + error };
    const json::Object* record = nullptr;
    if (parsed->is_array() && !parsed->get_array().empty() && parsed->get_array().front().is_object())
        record = &parsed->get_array().front().get_object();
    else if (parsed->is_object()) {
        // The collection answers in the paged envelope: the first result is the account.
        const auto& o = parsed->get_object();
        auto results = o.find("results");
        if (!id && results != o.end() && results->value().is_array()) {
            const auto& list = results->value().get_array();
            if (!list.empty() && list.front().is_object())
                record = &list.front().get_object();
        } else {
            record = &o;
        }
    }
    if (!record)
        co_return Result<AccountModel> { std::nullopt, QStringLiteral("Exception: Failed to fetch account details") };
    auto model = AccountModel::fromJson(*record, &error);
    if (!model)
        co_return Result<AccountModel> { std::nullopt, QStringLiteral("Exception: ") + error };
    co_return Result<AccountModel> { std::move(model), {} };
}

QCoro::Task<Result<bool>> AccountService::deleteAccount() const
{
    const ApiResponse r = co_await ApiService().deleteRequest(ApiPath::userDeleteAccount());
    if (r.hasTransportError() || !isSuccess(r.statusCode))
        co_return Result<bool> { std::nullopt, errorFrom(r, "Failed to delete account") };
    co_return Result<bool> { true, {} };
}
