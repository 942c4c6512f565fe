#pragma once

// The brain's ideal customer profiles and the two small AI-service answers
// it reads.
//
// A user ICP of /leads/user-icps/ carries `id`, `name`, `description`,
// `is_default` and `data`; everything else lives inside `data` (camelCase
// keys, but `additional_requirements`). The readers are lenient: an integer
// written as text is read, a fraction is 0; a number may be text; a flag is
// the boolean, the text "true" in any case or the integer 1; a text list is
// trimmed with empty entries dropped. Two shapes fail the record: a
// `data.personas` and a question's `options` that are present but no list.
//
// The agent-embedded ICP (an entry of the agent's `icps`) stays a plain map:
// `id`, `name`, `description`, `headcount_range`, `revenue_range_usd_m`,
// `additional_requirements` and `buying_committee`.

#include "utils/json.h"
#include "utils/json_shared.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

struct IcpFirmographic {
    QStringList hq;
    QStringList industries;
    double revenueMin = 0; // millions of US dollars
    double revenueMax = 0; // 0: none
    qint64 employeesMin = 0;
    qint64 employeesMax = 0; // 0: none
    bool revenueUnlimited = false;
    bool employeesUnlimited = false;
    // A head count was given that is none (1e308, 2.5): the counts read 0
    // and the label shows no figure.
    bool employeesUnreadable = false;

    static IcpFirmographic fromJson(const json::Object& object);

    // "50–200 employees", else "50+ employees".
    QString employeesLabel() const;
    // "$10M–$50M", else "$10M+".
    QString revenueLabel() const;
    // The two, joined by " · ".
    QString statLabel() const;
};

struct IcpPersona {
    QString id;
    QString name;
    QString titles; // comma-separated job titles
    QString valueProp;
    QString description;
    QStringList roles;

    static IcpPersona fromJson(const json::Object& object);
    // The name, else the titles.
    QString displayLabel() const { return name.isEmpty() ? titles : name; }
};

struct BuyingCommitteeMember {
    QString role;
    QStringList tags;
    QString description;
    QString valueProposition;
};

struct UserIcpModel {
    qint64 id = 0; // 0: a draft the server does not know yet
    QString name;
    QString description;
    bool isDefault = false;
    IcpFirmographic firmographic;
    QList<IcpPersona> personas;
    QStringList techStack;
    QStringList exclusions;
    QStringList painPoints;
    QStringList fundingStage;
    QStringList growthSignals;
    QString additionalRequirements;
    // The whole `data` as received, shared by copies; a save sends a
    // `copy()` with the edits.
    json::SharedObject data;

    // None, with `error`, when `data.personas` is present but no list.
    static std::optional<UserIcpModel> fromJson(const json::Object& object, QString* error = nullptr);
    // The ICPs of a list answer: a bare list, or the `results` of a page (a
    // null there holds none). An element that is no object or no readable ICP
    // (without its id or name) is left out and counted in `unreadable`. None
    // when the body is no JSON or of another shape (neither a list nor a
    // page, `results` no list): `error` says why.
    static std::optional<QList<UserIcpModel>> listFromBytes(
        QByteArrayView body, QString* error = nullptr, qint64* unreadable = nullptr);

    QList<BuyingCommitteeMember> buyingCommittee() const;
    QList<qint64> headcountRange() const;
    QList<double> revenueRangeUsdM() const;
};

Q_DECLARE_METATYPE(UserIcpModel)

struct IcpQuestionnaireQuestion {
    QString id;
    QString question;
    QString hint;
    QString type = QStringLiteral("text");
    QStringList options;

    // None, with `error`, when `options` is present but no list.
    static std::optional<IcpQuestionnaireQuestion> fromJson(const json::Object& object, QString* error = nullptr);
    bool isMultiselect() const { return type.toLower() == QLatin1String("multiselect"); }
};

// The AI service's default prompts of the three conversation stages.
struct StagePromptsModel {
    QString opening;
    QString pitch;
    QString followUp;

    static StagePromptsModel fromJson(const json::Object& object);
};

namespace icp_read {
// The rules above, for one value (null or absent: the empty value); a text
// from `pool` where one is given (for texts that repeat down a list).
QString text(const json::Value* v, json::TextPool* pool = nullptr);
qint64 integer(const json::Value* v);
double number(const json::Value* v);
bool flag(const json::Value* v);
QStringList textList(const json::Value* v, json::TextPool* pool = nullptr);
json::Object map(const json::Value* v);
// A number without decimals when it is whole (5 and 2.5).
QString plainNumber(double n);
} // namespace icp_read
