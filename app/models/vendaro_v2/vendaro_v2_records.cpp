#include "models/vendaro_v2/vendaro_v2_records.h"

#include "utils/locale_format.h"

#include <cmath>
#include <type_traits>
#include <variant>

namespace vendaro_records {

// A strict reader plus the checks it cannot make itself (date-times, maps of
// numbers, lists of texts).
class StrictRead {
public:
    explicit StrictRead(const json::Object& o)
        : r(o, json::Rule::Strict)
    {
    }
    StrictRead(const json::Object& o, const json::KeyTable& keys)
        : r(o, keys, json::Rule::Strict)
    {
    }

    void fail(std::string_view key, const char* expected)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1: expected %2")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), QLatin1String(expected));
    }
    bool failed() const { return r.failed() || !m_error.isEmpty(); }
    QString error() const { return r.failed() ? r.error() : m_error; }

    template <class T> std::optional<T> done(T record, QString* error) const
    {
        if (failed()) {
            if (error)
                *error = this->error();
            return std::nullopt;
        }
        return record;
    }

    qint64 requiredInteger(std::string_view key)
    {
        const auto v = r.optInteger(key);
        if (!v && !r.failed())
            fail(key, "an integer");
        return v.value_or(0);
    }

    // Any JSON number, its fraction dropped.
    qint64 number(std::string_view key, qint64 fallback = 0)
    {
        const auto v = r.optNumber(key);
        return v ? truncated(key, *v) : fallback;
    }

    qint64 truncated(std::string_view key, double v)
    {
        constexpr double kLimit = 9223372036854775808.0;
        if (!std::isfinite(v) || v <= -kLimit || v >= kLimit) {
            fail(key, "a number");
            return 0;
        }
        return qint64(std::trunc(v));
    }

    std::optional<QDateTime> optDateTime(std::string_view key)
    {
        const json::Value* v = r.get(key);
        if (!v || !v->is_string())
            return std::nullopt;
        return locale_format::parseIso8601(json::toQString(v->get_string()));
    }

    QDateTime requiredDateTime(std::string_view key)
    {
        const json::Value* v = r.get(key);
        std::optional<QDateTime> t;
        if (v && v->is_string())
            t = locale_format::parseIso8601(json::toQString(v->get_string()));
        if (!t) {
            fail(key, "a date-time");
            return {};
        }
        return *t;
    }

    VendaroNumberMap numberMap(std::string_view key)
    {
        VendaroNumberMap out;
        const json::Reader child = r.child(key);
        if (!child.isObject())
            return out;
        for (const auto& member : *child.object()) {
            const json::Value& v = member.value();
            if (!v.is_number()) {
                fail(key, "an object of numbers");
                return {};
            }
            out.append({ json::toQString(member.key()), truncated(key, v.to_number<double>()) });
            if (v.is_int64())
                out.last().second = v.get_int64();
        }
        return out;
    }

    QStringList textList(std::string_view key)
    {
        QStringList out;
        const json::Array* a = r.array(key);
        if (!a)
            return out;
        for (const json::Value& item : *a) {
            if (!item.is_string()) {
                fail(key, "a list of texts");
                return {};
            }
            out << json::toQString(item.get_string());
        }
        return out;
    }

    json::Reader r;

private:
    QString m_error;
};

// How one key is read: into a member of the record, or read with its type and
// dropped (`skip*`, the keys the client does not keep), or by a step of the
// record's own (`step`).
enum class Kind {
    requiredInteger,
    integer,
    text,
    optText,
    optInteger,
    flag,
    optDateTime,
    requiredDateTime,
    numbers,
    texts,
    skipText,
    skipFlag,
    skipInteger,
    skipNumber,
    skipDateTime,
    step
};

template <class T> struct Field {
    using Member = std::variant<std::monostate, qint64 T::*, QString T::*, bool T::*, std::optional<QString> T::*,
        std::optional<qint64> T::*, std::optional<QDateTime> T::*, QDateTime T::*, VendaroNumberMap T::*,
        QStringList T::*>;

    Field(std::string_view key, qint64 T::*member, qint64 fallback = 0)
        : kind(Kind::integer)
        , key(key)
        , member(member)
        , fallback(fallback)
    {
    }
    template <class M>
    Field(std::string_view key, M T::*member)
        : kind(kindOf<M>())
        , key(key)
        , member(member)
    {
    }
    Field(std::string_view key, Kind kind)
        : kind(kind)
        , key(key)
    {
    }
    Field(void (*step)(StrictRead&, T&))
        : kind(Kind::step)
        , step(step)
    {
    }
    static Field required(std::string_view key, qint64 T::*member)
    {
        Field f(key, member);
        f.kind = Kind::requiredInteger;
        return f;
    }

    template <class M> static constexpr Kind kindOf()
    {
        if constexpr (std::is_same_v<M, QString>)
            return Kind::text;
        else if constexpr (std::is_same_v<M, bool>)
            return Kind::flag;
        else if constexpr (std::is_same_v<M, std::optional<QString>>)
            return Kind::optText;
        else if constexpr (std::is_same_v<M, std::optional<qint64>>)
            return Kind::optInteger;
        else if constexpr (std::is_same_v<M, std::optional<QDateTime>>)
            return Kind::optDateTime;
        else if constexpr (std::is_same_v<M, QDateTime>)
            return Kind::requiredDateTime;
        else if constexpr (std::is_same_v<M, VendaroNumberMap>)
            return Kind::numbers;
        else {
            static_assert(std::is_same_v<M, QStringList>);
            return Kind::texts;
        }
    }

    Kind kind;
    std::string_view key;
    Member member;
    qint64 fallback = 0;
    void (*step)(StrictRead&, T&) = nullptr;
};

template <class T> void readField(StrictRead& s, const Field<T>& f, T& m)
{
    const json::Reader& r = s.r;
    const auto& member = f.member;
    const auto to = [&m, &member]<class M>(std::in_place_type_t<M>) -> M& { return m.*std::get<M T::*>(member); };
    switch (f.kind) {
    case Kind::requiredInteger:
        to(std::in_place_type<qint64>) = s.requiredInteger(f.key);
        break;
    case Kind::integer: // a figure: of another kind it fails the record, never a false 0
        to(std::in_place_type<qint64>) = r.figureInteger(f.key).value_or(f.fallback);
        break;
    case Kind::text:
        to(std::in_place_type<QString>) = r.string(f.key);
        break;
    case Kind::optText:
        to(std::in_place_type<std::optional<QString>>) = r.optString(f.key);
        break;
    case Kind::optInteger:
        to(std::in_place_type<std::optional<qint64>>) = r.optInteger(f.key);
        break;
    case Kind::flag:
        to(std::in_place_type<bool>) = r.boolean(f.key);
        break;
    case Kind::optDateTime:
        to(std::in_place_type<std::optional<QDateTime>>) = s.optDateTime(f.key);
        break;
    case Kind::requiredDateTime:
        to(std::in_place_type<QDateTime>) = s.requiredDateTime(f.key);
        break;
    case Kind::numbers:
        to(std::in_place_type<VendaroNumberMap>) = s.numberMap(f.key);
        break;
    case Kind::texts:
        to(std::in_place_type<QStringList>) = s.textList(f.key);
        break;
    case Kind::skipText:
        r.optString(f.key);
        break;
    case Kind::skipFlag:
        r.boolean(f.key);
        break;
    case Kind::skipInteger:
        r.optInteger(f.key);
        break;
    case Kind::skipNumber:
        r.optNumber(f.key);
        break;
    case Kind::skipDateTime:
        s.requiredDateTime(f.key);
        break;
    case Kind::step:
        f.step(s, m);
        break;
    }
}

// Reads `fields` in their order (the first failure is the one named).
template <class T> std::optional<T> readRecord(StrictRead& s, std::initializer_list<Field<T>> fields, QString* error)
{
    T m;
    for (const Field<T>& f : fields)
        readField(s, f, m);
    return s.done(std::move(m), error);
}

template <class T>
std::optional<T> readRecord(const json::Object& o, std::initializer_list<Field<T>> fields, QString* error)
{
    StrictRead s(o);
    return readRecord(s, fields, error);
}

} // namespace vendaro_records

qint64 vendaroNumberOf(const VendaroNumberMap& map, const QString& key)
{
    for (const auto& [k, v] : map)
        if (k == key)
            return v;
    return 0;
}

QString vendaroDateFilterLabel(VendaroDateFilter filter)
{
    switch (filter) {
    case VendaroDateFilter::allTime:
        return QStringLiteral("All Time");
    case VendaroDateFilter::today:
        return QStringLiteral("Today");
    case VendaroDateFilter::yesterday:
        return QStringLiteral("Yesterday");
    case VendaroDateFilter::days7:
        return QStringLiteral("7 Days");
    case VendaroDateFilter::days30:
        return QStringLiteral("30 Days");
    case VendaroDateFilter::custom:
        return QStringLiteral("Custom");
    }
    return {};
}

QList<VendaroDateFilter> vendaroDateFilters()
{
    return { VendaroDateFilter::allTime, VendaroDateFilter::today, VendaroDateFilter::yesterday,
        VendaroDateFilter::days7, VendaroDateFilter::days30, VendaroDateFilter::custom };
}

std::optional<VendaroV2Sender> VendaroV2Sender::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2Sender;
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "sender_type", &M::senderType }, { "email", &M::email },
            { "is_active", &M::isActive }, { "daily_capacity", &M::dailyCapacity }, { "sent_today", &M::sentToday },
            { "last_send", &M::lastSend }, { "is_warming", &M::isWarming },
            { "warming_started_at", &M::warmingStartedAt }, { "smtp_host", &M::smtpHost },
            { "smtp_port", &M::smtpPort }, { "smtp_security", &M::smtpSecurity }, { "warming_rule", &M::warmingRule },
            { "cool_down_limit", &M::coolDownLimit, 100 }, { "cool_down_days", &M::coolDownDays, 6 },
            { "gmail_integration_id", &M::gmailIntegrationId }, { "resend_api_key_masked", Kind::skipText },
            { "smtp_password_set", Kind::skipFlag }, { "resend_api_key_set", Kind::skipFlag } },
        error);
}

std::optional<VendaroV2Config> VendaroV2Config::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2Config;
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "prompt", &M::prompt }, { "roles", &M::roles },
            { "timezone", &M::timezone }, { "enrich_time", &M::enrichTime }, { "window_start", &M::windowStart },
            { "window_end", &M::windowEnd }, { "max_companies", &M::maxCompanies }, { "max_emails", &M::maxEmails },
            { "max_people_per_company", &M::maxPeoplePerCompany }, { "discovery_mode", &M::discoveryMode },
            { "send_mode", &M::sendMode }, { "run_days", &M::runDays }, { "active", &M::active },
            { "override_email", &M::overrideEmail } },
        error);
}

std::optional<VendaroV2Email> VendaroV2Email::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2Email;
    static const json::KeyTable keys { "id", "subject", "body", "body_html", "html_body", "content", "to_email",
        "status", "sender_email", "person_name", "company_name", "scheduled_eta", "send_date", "opened", "open_count",
        "created_on", "sender_type" };
    // The first body key that is not null, whatever its text.
    const auto body = [](StrictRead& s, M& m) {
        for (const char* key : { "body", "body_html", "html_body", "content" }) {
            if (s.r.has(key)) {
                m.body = s.r.string(key);
                break;
            }
        }
    };
    StrictRead s(o, keys);
    return readRecord<M>(s,
        { Field<M>::required("id", &M::id), { "subject", &M::subject }, Field<M>(body), { "to_email", &M::toEmail },
            { "status", &M::status }, { "sender_email", &M::senderEmail }, { "person_name", &M::personName },
            { "company_name", &M::companyName }, { "scheduled_eta", &M::scheduledEta }, { "send_date", &M::sendDate },
            { "opened", &M::opened }, { "open_count", &M::openCount }, { "created_on", &M::createdOn },
            { "sender_type", Kind::skipText } },
        error);
}

std::optional<VendaroV2People> VendaroV2People::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2People;
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "name", &M::name }, { "role", &M::role }, { "email", &M::email },
            { "status", &M::status }, { "email_status", &M::emailStatus }, { "company_name", &M::companyName },
            { "created_on", &M::createdOn }, { "contact_linkedin", Kind::skipText } },
        error);
}

std::optional<VendaroV2Company> VendaroV2Company::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2Company;
    const auto extra = [](StrictRead& s, M& m) {
        const json::Reader extra = s.r.child("extra_info");
        m.city = extra.optString("city");
        m.country = extra.optString("country");
        extra.optString("source");
    };
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "company_name", &M::companyName }, { "website", &M::website },
            { "status", &M::status }, { "contact_found", &M::contactFound }, { "contact_count", &M::contactCount },
            Field<M>(extra), { "created_on", &M::createdOn } },
        error);
}

std::optional<VendaroV2Template> VendaroV2Template::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2Template;
    const auto blocks = [](StrictRead& s, M& m) {
        const json::Reader blocks = s.r.child("template_variables").child("ai_blocks");
        if (!blocks.isObject())
            return;
        for (const auto& member : *blocks.object()) {
            if (!member.value().is_string()) {
                s.fail("ai_blocks", "an object of texts");
                break;
            }
            m.aiBlocks.append({ json::toQString(member.key()), json::toQString(member.value().get_string()) });
        }
    };
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "template_name", &M::templateName },
            { "template_status", &M::templateStatus }, { "template_subject", &M::templateSubject },
            { "template_body", &M::templateBody }, Field<M>(blocks), { "is_active", &M::isActive },
            { "is_default", &M::isDefault }, { "created_on", &M::createdOn }, { "template_type", Kind::skipText } },
        error);
}

std::optional<VendaroV2GeneratedTemplate> VendaroV2GeneratedTemplate::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2GeneratedTemplate;
    return readRecord<M>(o,
        { Field<M>::required("id", &M::id), { "name", &M::name }, { "subject", &M::subject }, { "body", &M::body },
            { "is_default", &M::isDefault }, { "generation_batch", Kind::skipText }, { "style", Kind::skipText },
            { "template_index", Kind::skipInteger }, { "is_global", Kind::skipFlag } },
        error);
}

std::optional<VendaroV2GmailAccount> VendaroV2GmailAccount::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = VendaroV2GmailAccount;
    return readRecord<M>(
        o, { Field<M>::required("id", &M::id), { "email", &M::email }, { "already_used", Kind::skipFlag } }, error);
}

std::optional<ActivityLogEntry> ActivityLogEntry::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = ActivityLogEntry;
    return readRecord<M>(o,
        { { "id", &M::id }, { "level", &M::level }, { "message", &M::message }, { "contact_name", &M::contactName },
            { "run_id", Kind::skipText }, { "event", Kind::skipText }, { "company_name", Kind::skipText },
            { "email_id", Kind::skipNumber }, { "created_on", Kind::skipDateTime } },
        error);
}

std::optional<ActivityTimelineEntry> ActivityTimelineEntry::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = ActivityTimelineEntry;
    return readRecord<M>(o,
        { { "id", &M::id }, { "kind", &M::kind }, { "time", &M::time }, { "companies", &M::companies },
            { "contacts", &M::contacts }, { "drafted", &M::drafted }, { "scheduled", &M::scheduled },
            { "sent", &M::sent }, { "errors", &M::errors }, { "note", &M::note } },
        error);
}

std::optional<ActivitySummary> ActivitySummary::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = ActivitySummary;
    return readRecord<M>(
        o, { { "by_event", &M::byEvent }, { "by_level", &M::byLevel }, { "total", &M::total } }, error);
}

std::optional<ActivityRun> ActivityRun::fromJson(const json::Object& o, QString* error)
{
    using namespace vendaro_records;
    using M = ActivityRun;
    return readRecord<M>(o,
        { { "run_id", &M::runId }, { "first_time", &M::firstTime }, { "last_time", &M::lastTime },
            { "total", &M::total }, { "errors", &M::errors }, { "by_event", &M::byEvent } },
        error);
}
