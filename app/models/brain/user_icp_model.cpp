#include "models/brain/user_icp_model.h"

#include "models/linkedin/linkedin_agent_model.h"
#include "models/record_rows.h"
#include "utils/conversions.h"
#include "utils/log.h"
#include "utils/value_formatters.h"

#include <cmath>

namespace icp_read {

QString text(const json::Value* v, json::TextPool* pool)
{
    if (!v || v->is_null())
        return {};
    if (v->is_string())
        return pool ? pool->text(v->get_string()) : json::toQString(v->get_string());
    // A map or a list where a text belongs is a missing text: shown as
    // nothing, never as its JSON (an ICP titled "{"x":1}").
    if (v->is_object() || v->is_array())
        return {};
    return json::displayText(*v);
}

qint64 integer(const json::Value* v)
{
    return v ? json::wholeInteger(*v) : 0;
}

double number(const json::Value* v)
{
    if (!v || v->is_null())
        return 0;
    if (v->is_int64())
        return double(v->get_int64());
    if (v->is_uint64())
        return double(v->get_uint64());
    if (v->is_double())
        return v->get_double();
    bool ok = false;
    const double n = text(v).trimmed().toDouble(&ok);
    return ok ? n : 0;
}

bool flag(const json::Value* v)
{
    return linkedin_rules::toBool(v);
}

QStringList textList(const json::Value* v, json::TextPool* pool)
{
    QStringList out;
    if (!v || !v->is_array())
        return out;
    out.reserve(qsizetype(v->get_array().size()));
    for (const json::Value& item : v->get_array()) {
        QString t = text(&item, pool).trimmed();
        if (!t.isEmpty())
            out.append(std::move(t));
    }
    return out;
}

json::Object map(const json::Value* v)
{
    // Made in the default storage: the answer may have been parsed into an
    // arena that goes when its reading ends.
    return v && v->is_object() ? json::Object(v->get_object(), boost::json::storage_ptr()) : json::Object();
}

QString plainNumber(double n)
{
    return WholeNumberX::plainText(n);
}

} // namespace icp_read

namespace {

const json::Value* icpMember(const json::Object& o, std::string_view key)
{
    return o.if_contains(key);
}

} // namespace

namespace {

// The keys of each part of an ICP, read in one pass over its members.
const json::KeyTable& icpKeys()
{
    static const json::KeyTable keys { "id", "name", "description", "is_default", "data" };
    return keys;
}

const json::KeyTable& dataKeys()
{
    static const json::KeyTable keys { "firmographic", "personas", "techStack", "exclusions", "painPoints",
        "fundingStage", "growthSignals", "additional_requirements" };
    return keys;
}

const json::KeyTable& firmographicKeys()
{
    // In the order the server writes them: each key is then found at the
    // position after the one before.
    static const json::KeyTable keys { "hq", "industries", "employeesMin", "employeesMax", "revenueMin", "revenueMax",
        "employeesUnlimited", "revenueUnlimited" };
    return keys;
}

const json::KeyTable& personaKeys()
{
    static const json::KeyTable keys { "id", "name", "titles", "valueProp", "description", "roles" };
    return keys;
}

// A company's head count: no company has more people than the earth.
constexpr double kMaxEmployees = 1e10;

// Whether `v` is a head count or none: missing, null, a JSON integer, or a
// number or its text that is a whole count of people. A value given that is
// no head count (1e308, 2.5, "many", a list) reads as 0 but shows no figure.
bool headCountOrNone(const json::Value* v)
{
    if (!v || v->is_null() || v->is_int64() || v->is_uint64())
        return true;
    bool ok = v->is_double();
    const double n = ok  ? v->get_double()
        : v->is_string() ? json::toQString(v->get_string()).trimmed().toDouble(&ok)
                         : 0;
    return ok && figure::isCount(n, kMaxEmployees);
}

// `pool` holds the texts that repeat from ICP to ICP (places, industries,
// roles); null decodes each.
IcpFirmographic readFirmographic(const json::Reader& r, json::TextPool* pool)
{
    IcpFirmographic f;
    f.hq = icp_read::textList(r.get("hq"), pool);
    f.industries = icp_read::textList(r.get("industries"), pool);
    f.employeesMin = icp_read::integer(r.get("employeesMin"));
    f.employeesMax = icp_read::integer(r.get("employeesMax"));
    f.employeesUnreadable = !headCountOrNone(r.get("employeesMin")) || !headCountOrNone(r.get("employeesMax"));
    f.revenueMin = icp_read::number(r.get("revenueMin"));
    f.revenueMax = icp_read::number(r.get("revenueMax"));
    f.employeesUnlimited = icp_read::flag(r.get("employeesUnlimited"));
    f.revenueUnlimited = icp_read::flag(r.get("revenueUnlimited"));
    return f;
}

IcpPersona readPersona(const json::Reader& r, json::TextPool* pool)
{
    IcpPersona p;
    p.id = icp_read::text(r.get("id"));
    p.name = icp_read::text(r.get("name"));
    p.titles = icp_read::text(r.get("titles"));
    p.valueProp = icp_read::text(r.get("valueProp"));
    p.description = icp_read::text(r.get("description"));
    p.roles = icp_read::textList(r.get("roles"), pool);
    return p;
}

} // namespace

IcpFirmographic IcpFirmographic::fromJson(const json::Object& o)
{
    return readFirmographic(json::Reader(o, firmographicKeys()), nullptr);
}

namespace {

bool employeesInRange(qint64 n)
{
    return figure::isCount(double(n), kMaxEmployees);
}

// Revenue in millions of dollars.
bool revenueInRange(double millions)
{
    return figure::isMoney(millions * 1e6) && millions >= 0;
}

} // namespace

QString IcpFirmographic::employeesLabel() const
{
    const bool range = !employeesUnlimited && employeesMax != 0;
    if (employeesUnreadable || !employeesInRange(employeesMin) || (range && !employeesInRange(employeesMax)))
        return QString(figure::kNoFigure) + QStringLiteral(" employees");
    if (range)
        return QStringLiteral("%1\u2013%2 employees").arg(employeesMin).arg(employeesMax);
    return QStringLiteral("%1+ employees").arg(employeesMin);
}

QString IcpFirmographic::revenueLabel() const
{
    const bool range = !revenueUnlimited && revenueMax != 0;
    if (!revenueInRange(revenueMin) || (range && !revenueInRange(revenueMax)))
        return QString(figure::kNoFigure);
    const QString low = QStringLiteral("$") + icp_read::plainNumber(revenueMin) + QStringLiteral("M");
    if (range)
        return low + QStringLiteral("\u2013$") + icp_read::plainNumber(revenueMax) + QStringLiteral("M");
    return low + QStringLiteral("+");
}

QString IcpFirmographic::statLabel() const
{
    return employeesLabel() + QStringLiteral(" \u00B7 ") + revenueLabel();
}

IcpPersona IcpPersona::fromJson(const json::Object& o)
{
    return readPersona(json::Reader(o, personaKeys()), nullptr);
}

namespace {

// The ICP of `r` (over icpKeys()), whose `data` `m` holds already.
std::optional<UserIcpModel> icpWithData(const json::Reader& r, UserIcpModel m, json::TextPool* pool, QString* error)
{
    m.id = icp_read::integer(r.get("id"));
    m.name = icp_read::text(r.get("name"));
    m.description = icp_read::text(r.get("description"));
    m.isDefault = icp_read::flag(r.get("is_default"));
    const json::Reader d(m.data.get(), dataKeys());
    if (const json::Value* f = d.get("firmographic"); f && f->is_object())
        m.firmographic = readFirmographic(json::Reader(f->get_object(), firmographicKeys()), pool);
    const json::Array* personas = nullptr;
    if (!record_rows::nestedList(d.get("personas"), "data.personas", &personas, error))
        return std::nullopt;
    if (personas) {
        m.personas.reserve(qsizetype(personas->size()));
        for (const json::Value& item : *personas)
            if (item.is_object())
                m.personas.append(readPersona(json::Reader(item.get_object(), personaKeys()), pool));
    }
    m.techStack = icp_read::textList(d.get("techStack"), pool);
    m.exclusions = icp_read::textList(d.get("exclusions"), pool);
    m.painPoints = icp_read::textList(d.get("painPoints"), pool);
    m.fundingStage = icp_read::textList(d.get("fundingStage"), pool);
    m.growthSignals = icp_read::textList(d.get("growthSignals"), pool);
    m.additionalRequirements = icp_read::text(d.get("additional_requirements"));
    return m;
}

} // namespace

std::optional<UserIcpModel> UserIcpModel::fromJson(const json::Object& o, QString* error)
{
    const json::Reader r(o, icpKeys());
    UserIcpModel m;
    m.data = json::SharedObject(icp_read::map(r.get("data")));
    return icpWithData(r, std::move(m), nullptr, error);
}

std::optional<QList<UserIcpModel>> UserIcpModel::listFromBytes(QByteArrayView body, QString* error, qint64* unreadable)
{
    if (unreadable)
        *unreadable = 0;
    // An ICP keeps its `data` where it was parsed: the ICPs of the answer
    // share its arena, which goes with the last of them.
    std::optional<QList<UserIcpModel>> icps;
    json::readSharedValue(
        body,
        [&](const json::Value& parsed, const json::Keeper& keeper) {
            const json::Array* rows = nullptr;
            if (parsed.is_array()) {
                rows = &parsed.get_array();
            } else if (parsed.is_object()) {
                const json::Value* results = parsed.get_object().if_contains("results");
                if (results && !results->is_null() && !results->is_array()) {
                    if (error)
                        *error = QStringLiteral("results: expected a list");
                    return;
                }
                if (!results) {
                    if (error)
                        *error = QStringLiteral("expected a list or a page");
                    return;
                }
                rows = results->is_array() ? &results->get_array() : nullptr;
            } else {
                if (error)
                    *error = QStringLiteral("expected a list");
                return;
            }
            QList<UserIcpModel> read;
            json::TextPool pool;
            if (rows) {
                read.reserve(qsizetype(rows->size()));
                for (const json::Value& row : *rows) {
                    QString rowError;
                    std::optional<UserIcpModel> icp;
                    if (row.is_object()) {
                        const json::Reader r(row.get_object(), icpKeys());
                        UserIcpModel m;
                        if (const json::Value* d = r.get("data"); d && d->is_object())
                            m.data = json::SharedObject(keeper, d->get_object());
                        icp = icpWithData(r, std::move(m), &pool, &rowError);
                        // An ICP of the list is opened by its id and titled
                        // by its name, a text (blank for one the AI drafted
                        // without a name, shown "Untitled ICP"): one without
                        // either cannot be read. Asked of the same pass over
                        // the row's members.
                        if (icp) {
                            r.requiredId("id");
                            const json::Value* name = r.get("name");
                            if (r.failed() || !name || !name->is_string()) {
                                rowError = r.failed() ? r.error() : QStringLiteral("name: expected a text");
                                icp.reset();
                            }
                        }
                    }
                    if (!icp) {
                        qCDebug(lcApp).noquote() << "an ICP left out, unreadable:" << rowError;
                        if (unreadable)
                            ++*unreadable;
                        continue;
                    }
                    read.append(std::move(*icp));
                }
            }
            icps = std::move(read);
        },
        error);
    return icps;
}

QList<BuyingCommitteeMember> UserIcpModel::buyingCommittee() const
{
    QList<BuyingCommitteeMember> out;
    for (const IcpPersona& p : personas)
        out.append({ p.name, p.roles, p.description, p.valueProp });
    return out;
}

QList<qint64> UserIcpModel::headcountRange() const
{
    if (firmographic.employeesMin == 0 && firmographic.employeesMax == 0)
        return {};
    return { firmographic.employeesMin, firmographic.employeesMax };
}

QList<double> UserIcpModel::revenueRangeUsdM() const
{
    if (firmographic.revenueMin == 0 && firmographic.revenueMax == 0)
        return {};
    return { firmographic.revenueMin, firmographic.revenueMax };
}

std::optional<IcpQuestionnaireQuestion> IcpQuestionnaireQuestion::fromJson(const json::Object& o, QString* error)
{
    IcpQuestionnaireQuestion q;
    q.id = icp_read::text(icpMember(o, "id"));
    q.question = icp_read::text(icpMember(o, "question"));
    q.hint = icp_read::text(icpMember(o, "hint"));
    if (const json::Value* type = icpMember(o, "type"); type && !type->is_null())
        q.type = icp_read::text(type);
    const json::Array* options = nullptr;
    if (!record_rows::nestedList(icpMember(o, "options"), "options", &options, error))
        return std::nullopt;
    if (options)
        for (const json::Value& item : *options) {
            const QString t = icp_read::text(&item);
            if (!t.isEmpty())
                q.options.append(t);
        }
    return q;
}

StagePromptsModel StagePromptsModel::fromJson(const json::Object& o)
{
    return { icp_read::text(icpMember(o, "OPENING")), icp_read::text(icpMember(o, "PITCH")),
        icp_read::text(icpMember(o, "FOLLOW_UP")) };
}
