/*
 * Converts between the server's values and what the screen shows and edits: stored senders and
 * schedules become forms, forms become request objects, and types, modes and statuses become
 * labels and colours. Numbers travel through the forms as text, and the payload functions parse
 * them back, putting a fallback where the text is no whole number. Some labels are also keys: run
 * days, modes and encryption are turned back into server values from the very words shown, so a
 * changed label has to be changed on both sides. The functions keep no state beyond constant
 * tables, and validation is separate: building a payload does not check the form first.
 */
#include "pages/vendaro_v2/vendaro_v2_form_rules.h"

#include "common_widgets/time_zone_picker/time_zones.h"
#include "utils/locale_format.h"
#include "utils/design_tokens.h"
#include "utils/text_table.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vendaro_v2_rules {

namespace rules_detail {

// The whole text must be one integer, though spaces around it are allowed: "25" gives 25, while an
// empty text, "2.5" or a number beyond 64 bits gives the fallback. A negative number parses and is
// passed on as it is.
qint64 intOr(const QString& text, qint64 fallback)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : fallback;
}

json::Value jsonText(const QString& s)
{
    return json::fromQString(s);
}

// The server's key and the label shown, in the order of the chips. Each label in lower case must
// equal its key, since runDaysToApi() gets the key back that way.
const QList<QPair<QString, QString>>& dayLabels()
{
    static const QList<QPair<QString, QString>> days { { QStringLiteral("mon"), QStringLiteral("Mon") },
        { QStringLiteral("tue"), QStringLiteral("Tue") }, { QStringLiteral("wed"), QStringLiteral("Wed") },
        { QStringLiteral("thu"), QStringLiteral("Thu") }, { QStringLiteral("fri"), QStringLiteral("Fri") },
        { QStringLiteral("sat"), QStringLiteral("Sat") }, { QStringLiteral("sun"), QStringLiteral("Sun") } };
    return days;
}

// Both a label and a marker: the form's day list holds this very text to mean the whole week, and
// the run-day functions below compare against it.
const QString& everyDay()
{
    static const QString label = QStringLiteral("Every day");
    return label;
}

// How each kind of sender is named, described and coloured.
struct SenderKindLook {
    const char* label;
    const char* description;
    tokens::Colour colour;
};

// The entries are static, so the returned reference stays valid. A value outside the enum leaves
// the switch and gets the Resend entry.
const SenderKindLook& lookOf(SenderKind kind)
{
    static const SenderKindLook resend { "Resend", "API-based, fastest setup", tokens::kAccentIndigo };
    static const SenderKindLook smtp { "SMTP", "Any mailbox via SMTP", tokens::kEmerald };
    static const SenderKindLook gmail { "Gmail", "Connected Google account", tokens::kEmailActionRed };
    switch (kind) {
    case SenderKind::smtp:
        return smtp;
    case SenderKind::gmail:
        return gmail;
    case SenderKind::resend:
        break;
    }
    return resend;
}

// The kind a sender's type names; any other type is sent through Resend.
SenderKind kindOf(const QString& senderType)
{
    const QString t = senderType.toLower();
    return t == u"smtp" ? SenderKind::smtp : t == u"gmail" ? SenderKind::gmail : SenderKind::resend;
}

} // namespace rules_detail

// ---- Sender cards

double usedFraction(qint64 sentToday, qint64 dailyCapacity)
{
    // A capacity of 0 or less would make the division meaningless, so it counts as nothing used.
    if (dailyCapacity < 1)
        return 0.0;
    // A sender over its capacity reads as full: 60 of 50 gives 1.0 and not 1.2.
    return std::clamp(double(sentToday) / double(dailyCapacity), 0.0, 1.0);
}

QString usedPercent(double fraction)
{
    return QString::number(locale_format::roundHalfAwayFromZero(fraction * 100.0)) + QLatin1Char('%');
}

// Weeks count from 1: whole days 0 to 6 are week 1, and day 7 begins week 2. Without warming, or
// without a start time, there is no week to tell.
std::optional<qint64> warmingWeek(const VendaroV2Sender& sender, const QDateTime& now)
{
    if (!sender.isWarming || !sender.warmingStartedAt)
        return std::nullopt;
    // Integer division truncates towards zero, as the whole days do.
    const qint64 days = sender.warmingStartedAt->msecsTo(now) / (24LL * 3600 * 1000);
    // Day 13 gives floor(1.86) + 1 = 2. The floor matters for a start that lies ahead: -3 days
    // gives -1 + 1 = 0, where integer division would give week 1.
    return qint64(std::floor(double(days) / 7.0)) + 1;
}

QString lastSendText(const QDateTime& local)
{
    return locale_format::formatShort(local, u"d MMM, HH:mm");
}

// A type that is not known gets Resend's colour through kindOf(), although senderDisplay() shows
// it under its own name.
QColor senderTypeColor(const QString& senderType)
{
    return senderKindColor(rules_detail::kindOf(senderType));
}

// ---- Sender form

QString senderKindLabel(SenderKind kind)
{
    // The table's names are plain ASCII; one with characters outside Latin-1 would need another
    // conversion here.
    return QLatin1String(rules_detail::lookOf(kind).label);
}

QString senderKindDescription(SenderKind kind)
{
    return QLatin1String(rules_detail::lookOf(kind).description);
}

QColor senderKindColor(SenderKind kind)
{
    return tokens::color(rules_detail::lookOf(kind).colour);
}

// In lower case this label is also the smtp_security value that senderPayload() sends and
// prefilledForm() reads back, so new wording here changes the request.
QString encryptionLabel(SenderEncryption encryption)
{
    switch (encryption) {
    case SenderEncryption::ssl:
        return QStringLiteral("SSL");
    case SenderEncryption::none:
        return QStringLiteral("None");
    case SenderEncryption::tls:
        break;
    }
    return QStringLiteral("TLS");
}

// Fills the address of the sender's own kind and leaves the other kinds' fields at their defaults.
// The password, the Resend key and the Gmail account are not set either; the account is looked up
// by matchingAccount().
SenderForm prefilledForm(const VendaroV2Sender& sender)
{
    SenderForm f;
    f.kind = rules_detail::kindOf(sender.senderType);
    if (f.kind == SenderKind::resend)
        f.resendFrom = sender.email;
    if (f.kind == SenderKind::smtp) {
        f.smtpUser = sender.email;
        f.smtpHost = sender.smtpHost.value_or(QString());
        f.smtpPort = QString::number(sender.smtpPort.value_or(587));
        // An unset value and any word but "ssl" and "none" are taken as TLS, whatever their case.
        const QString security = sender.smtpSecurity.value_or(QStringLiteral("tls")).toLower();
        f.encryption = security == u"ssl" ? SenderEncryption::ssl
            : security == u"none"         ? SenderEncryption::none
                                          : SenderEncryption::tls;
    }
    f.dailyCap = QString::number(sender.dailyCapacity);
    f.warming = sender.isWarming;
    // The caps for weeks 1 to 5 where the rule names none: a rule with just week 2 at 12 gives 5,
    // 12, 15, 20, 25. senderPayload() holds the same numbers, and the two lists have to agree, or
    // a cleared field would be saved with another cap than the form starts with.
    static const std::array<qint64, 5> defaults { 5, 10, 15, 20, 25 };
    for (int week = 0; week < 5; ++week) {
        // The rule's keys are text counted from 1, the array's places are counted from 0. If a key
        // occurs twice, the first one is taken.
        const QString key = QString::number(week + 1);
        qint64 cap = defaults[std::size_t(week)];
        for (const auto& [k, v] : sender.warmingRule)
            if (k == key) {
                cap = v;
                break;
            }
        f.weekCaps[std::size_t(week)] = QString::number(cap);
    }
    f.coolDownLimit = QString::number(sender.coolDownLimit);
    f.coolDownDays = QString::number(sender.coolDownDays);
    return f;
}

// An account fits by the sender's integration id or by its address, ignoring case. Both are tested
// on one account before the next is looked at, so the order of the list decides between several
// that fit.
std::optional<VendaroV2GmailAccount> matchingAccount(
    const QList<VendaroV2GmailAccount>& accounts, const VendaroV2Sender& sender)
{
    for (const VendaroV2GmailAccount& a : accounts)
        if ((sender.gmailIntegrationId && a.id == *sender.gmailIntegrationId)
            || a.email.compare(sender.email, Qt::CaseInsensitive) == 0)
            return a;
    return std::nullopt;
}

// While editing, an empty SMTP password is accepted, because senderPayload() then leaves the
// password out of the request.
bool senderFormValid(const SenderForm& form, bool editing)
{
    switch (form.kind) {
    case SenderKind::resend:
        return !form.resendFrom.trimmed().isEmpty();
    case SenderKind::smtp:
        return !form.smtpHost.trimmed().isEmpty() && !form.smtpUser.trimmed().isEmpty()
            && (editing || !form.smtpPassword.isEmpty());
    case SenderKind::gmail:
        return form.account.has_value();
    }
    // Reached with a value outside the enum, which is refused.
    return false;
}

QString senderFormWarning(const SenderForm& form)
{
    return form.kind == SenderKind::gmail ? QStringLiteral("Please select a Gmail account")
                                          : QStringLiteral("Please fill in all required fields");
}

// Builds the request from whatever the form holds, so senderFormValid() belongs before it. Exactly
// one of the three use_ flags is true for a known kind, and a number that does not parse is
// replaced by its fallback and does not stop the request.
json::Object senderPayload(const SenderForm& form, bool editing)
{
    using rules_detail::intOr;
    json::Object o { { "use_resend", form.kind == SenderKind::resend }, { "use_smtp", form.kind == SenderKind::smtp },
        { "use_gmail", form.kind == SenderKind::gmail } };
    // Sent for a new sender and left out of an edit, so saving a paused sender's form does not ask
    // to activate it.
    if (!editing)
        o["is_active"] = true;
    o["daily_capacity"] = intOr(form.dailyCap, 50);
    o["is_warming"] = form.warming;
    // With warming off the rule goes out as an empty object, not as a missing key, and the caps
    // still standing in the form are not sent.
    json::Object rule;
    if (form.warming) {
        static const std::array<qint64, 5> defaults { 5, 10, 15, 20, 25 };
        // Each week falls back by itself: "8", "", "x", "20", "25" are sent as 8, 10, 15, 20, 25.
        for (int week = 0; week < 5; ++week)
            rule[std::to_string(week + 1)] = intOr(form.weekCaps[std::size_t(week)], defaults[std::size_t(week)]);
    }
    o["warming_rule"] = std::move(rule);
    o["cool_down_limit"] = intOr(form.coolDownLimit, 100);
    o["cool_down_days"] = intOr(form.coolDownDays, 6);
    switch (form.kind) {
    case SenderKind::gmail:
        if (form.account) {
            o["email"] = rules_detail::jsonText(form.account->email);
            o["gmail_integration_id"] = form.account->id;
        }
        break;
    case SenderKind::smtp:
        o["email"] = rules_detail::jsonText(form.smtpUser.trimmed());
        o["smtp_host"] = rules_detail::jsonText(form.smtpHost.trimmed());
        o["smtp_port"] = intOr(form.smtpPort, 587);
        o["smtp_security"] = rules_detail::jsonText(encryptionLabel(form.encryption).toLower());
        // As typed: a password may begin or end with a space.
        if (!editing || !form.smtpPassword.isEmpty())
            o["smtp_password"] = rules_detail::jsonText(form.smtpPassword);
        break;
    case SenderKind::resend:
        o["email"] = rules_detail::jsonText(form.resendFrom.trimmed());
        // Left out when blank, so an edit in which the key was not typed again does not send an
        // empty one.
        if (!form.resendKey.trimmed().isEmpty())
            o["resend_api_key"] = rules_detail::jsonText(form.resendKey.trimmed());
        break;
    }
    return o;
}

// ---- Warm-up

QStringList validRecipients(const QString& text)
{
    // \w spelled out: ASCII letters, digits and underscore only.
    static const QRegularExpression address(QStringLiteral("^[A-Za-z0-9_.+-]+@[A-Za-z0-9_-]+\\.[A-Za-z0-9_.-]+$"),
        QRegularExpression::CaseInsensitiveOption);
    // Pieces between commas and line breaks are judged one by one, so a malformed one is dropped
    // without losing the rest. Order and duplicates are kept. Trimming also takes off the carriage
    // return of a Windows line end, which the pattern would refuse.
    QStringList out;
    static const QRegularExpression separators(QStringLiteral("[,\\n]"));
    for (const QString& piece : text.split(separators)) {
        const QString t = piece.trimmed();
        if (!t.isEmpty() && address.match(t).hasMatch())
            out.append(t);
    }
    return out;
}

// A type outside the three known ones is shown just as it was received, unlike in kindOf(), which
// would make it Resend.
QString senderDisplay(const VendaroV2Sender& sender)
{
    const QString t = sender.senderType.toLower();
    const QString type = t == u"smtp" ? QStringLiteral("SMTP")
        : t == u"gmail"               ? QStringLiteral("Gmail")
        : t == u"resend"              ? QStringLiteral("Resend")
                                      : sender.senderType;
    QString out = sender.email + QStringLiteral(" · ") + type;
    if (!sender.isActive)
        out += QStringLiteral(" (paused)");
    return out;
}

// The first active sender, or the first of the list when all are paused; an empty list alone gives
// none.
std::optional<VendaroV2Sender> initialWarmupSender(const QList<VendaroV2Sender>& senders)
{
    for (const VendaroV2Sender& s : senders)
        if (s.isActive)
            return s;
    if (senders.isEmpty())
        return std::nullopt;
    return senders.first();
}

// Reads a count in whichever number type the JSON parser chose, as 3 and 3.0 arrive as different
// types. A missing key, a null or a text counts as 0.
qint64 replyCount(const json::Object& reply, const char* key)
{
    const json::Value* v = reply.if_contains(key);
    if (!v)
        return 0;
    if (v->is_int64())
        return v->get_int64();
    // Held at the largest signed value, as a plain cast could turn a huge count negative.
    if (v->is_uint64())
        return qint64(std::min<std::uint64_t>(v->get_uint64(), std::uint64_t(INT64_MAX)));
    // Casting a double outside the 64-bit range is undefined, so the bound sits just below 2^63,
    // about 9.223e18, and larger or infinite values fall through to 0. Fractions are cut off: 2.9
    // gives 2.
    if (v->is_double() && std::isfinite(v->get_double()) && std::abs(v->get_double()) < 9.2e18)
        return qint64(std::trunc(v->get_double()));
    return 0;
}

// A single failure is enough for the warning with both counts; success needs the failed count to
// be 0 or absent.
QPair<QString, ToastType> warmupToast(const json::Object& reply)
{
    const qint64 sent = replyCount(reply, "sent");
    const qint64 failed = replyCount(reply, "failed");
    if (failed != 0)
        return { QStringLiteral("Sent %1, failed %2").arg(sent).arg(failed), ToastType::warning };
    // The ending follows the count: "1 inbox", but "0 inboxes" and "3 inboxes".
    return { QStringLiteral("Warmup sent to %1 inbox").arg(sent) + (sent == 1 ? QString() : QStringLiteral("es")),
        ToastType::success };
}

// ---- Schedule

QString discoveryLabel(const QString& mode)
{
    // Any mode but "manual", an empty one included, reads as Scheduler. schedulePayload() compares
    // with this exact "Manual" to get the mode back, so both have to carry the same word.
    return mode.toLower() == u"manual" ? QStringLiteral("Manual") : QStringLiteral("Scheduler");
}

// Here "hold" is the one mode told apart, and its label is the text schedulePayload() looks for.
QString sendLabel(const QString& mode)
{
    return mode.toLower() == u"hold" ? QStringLiteral("Hold for me") : QStringLiteral("Auto-send");
}

QStringList uiRunDays(const QStringList& serverDays)
{
    // "daily" outranks the days named beside it: the whole list becomes the one marker.
    if (serverDays.contains(QStringLiteral("daily")))
        return { rules_detail::everyDay() };
    QStringList out;
    for (const QString& day : serverDays) {
        // A day missing from the table keeps its own text and is not lost. Duplicates are dropped
        // after labelling, so "mon", "MON", "fri" gives Mon, Fri.
        QString label = day;
        const QString lower = day.toLower();
        for (const auto& [key, shown] : rules_detail::dayLabels())
            if (key == lower) {
                label = shown;
                break;
            }
        if (!out.contains(label))
            out.append(label);
    }
    return out;
}

// Without a config the form keeps its defaults. A zone that has no label is shown by its id.
ScheduleForm scheduleFormFrom(const std::optional<VendaroV2Config>& config)
{
    ScheduleForm f;
    if (!config)
        return f;
    f.enrichTime = config->enrichTime;
    f.windowStart = config->windowStart;
    f.windowEnd = config->windowEnd;
    f.zoneId = config->timezone;
    f.zoneLabel = timeZoneLabelFor(config->timezone).value_or(config->timezone);
    // A limit below 1 is shown as an empty field, which schedulePayload() turns back into 0, so a
    // limit of 0 survives being loaded and saved.
    const auto count = [](qint64 n) { return n >= 1 ? QString::number(n) : QString(); };
    f.maxCompanies = count(config->maxCompanies);
    f.maxEmails = count(config->maxEmails);
    f.maxPeople = count(config->maxPeoplePerCompany);
    f.discoveryMode = discoveryLabel(config->discoveryMode);
    f.sendMode = sendLabel(config->sendMode);
    f.runDays = uiRunDays(config->runDays);
    return f;
}

QStringList runDayChips()
{
    QStringList out { rules_detail::everyDay() };
    for (const auto& [key, label] : rules_detail::dayLabels())
        out.append(label);
    return out;
}

// Works on its own copy of the list. The whole-week chip and the single days exclude each other:
// from "Every day", Tue gives Tue alone, Tue again gives an empty list, and "Every day" replaces
// whatever was chosen.
QStringList toggledRunDays(QStringList days, const QString& chip)
{
    if (chip == rules_detail::everyDay())
        return days.contains(chip) ? QStringList() : QStringList { chip };
    days.removeAll(rules_detail::everyDay());
    if (days.contains(chip))
        days.removeAll(chip);
    else
        days.append(chip);
    return days;
}

// The reverse of uiRunDays(): Mon, Fri gives "mon", "fri", and the whole-week marker gives "daily"
// alone. An empty choice stays empty.
QStringList runDaysToApi(const QStringList& days)
{
    if (days.contains(rules_detail::everyDay()))
        return { QStringLiteral("daily") };
    QStringList out;
    for (const QString& d : days)
        out.append(d.toLower());
    return out;
}

// Adds the seconds to a text of exactly two parts: "09:30" becomes "09:30:00", while "09:30:15"
// and an empty text pass unchanged. The digits themselves are not checked.
QString toApiTime(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.split(QLatin1Char(':')).size() == 2 ? text + QStringLiteral(":00") : text;
}

// Gives the picker a valid time for any text: "14:30:00" starts at 14:30, "14" at 14:00 and "x:15"
// at 00:15. Hour and minute fall back separately, but a pair out of range, such as "25:10", starts
// at midnight.
QTime pickerStart(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool ok = false;
    int hour = parts.value(0).toInt(&ok);
    if (!ok)
        hour = 0;
    // Without a minutes part, ok still holds the hour's result; the minute is 0 in either case.
    int minute = parts.size() > 1 ? parts.at(1).toInt(&ok) : 0;
    if (!ok)
        minute = 0;
    const QTime t(hour, minute);
    return t.isValid() ? t : QTime(0, 0);
}

// Sends the whole form, unset fields included: an empty limit goes out as 0 and an empty time as
// empty text.
json::Object schedulePayload(const ScheduleForm& form)
{
    using rules_detail::intOr;
    json::Object o { { "timezone", rules_detail::jsonText(form.zoneId) },
        { "enrich_time", rules_detail::jsonText(toApiTime(form.enrichTime)) },
        { "window_start", rules_detail::jsonText(toApiTime(form.windowStart)) },
        { "window_end", rules_detail::jsonText(toApiTime(form.windowEnd)) },
        { "max_companies", intOr(form.maxCompanies, 0) }, { "max_emails", intOr(form.maxEmails, 0) },
        { "max_people_per_company", intOr(form.maxPeople, 0) },
        { "discovery_mode", form.discoveryMode == u"Manual" ? "manual" : "auto" },
        { "send_mode", form.sendMode == u"Hold for me" ? "hold" : "auto" },
        { "run_days", json::fromStringList(runDaysToApi(form.runDays)) } };
    return o;
}

// ---- Targeting and test mode

QStringList parseRoles(const QString& roles)
{
    // Stray commas leave no empty role: "CTO, , Buyer," gives CTO and Buyer.
    QStringList out;
    for (const QString& piece : roles.split(QLatin1Char(','))) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

// The roles go out as the one text that was typed, not as the list parseRoles() makes of it.
json::Object targetingPayload(const QString& prompt, const QString& roles)
{
    json::Object o;
    o["prompt"] = rules_detail::jsonText(prompt.trimmed());
    o["roles"] = rules_detail::jsonText(roles.trimmed());
    return o;
}

json::Object testModePayload(const QString& overrideEmail)
{
    json::Object o;
    const QString t = overrideEmail.trimmed();
    // A blank field is sent as an explicit null, neither as empty text nor by leaving the key out,
    // so the request states that there is no override.
    if (t.isEmpty())
        o["override_email"] = nullptr;
    else
        o["override_email"] = rules_detail::jsonText(t);
    return o;
}

// ---- Templates

QString templateStatusLabel(const QString& status)
{
    // A status with no entry is shown as received, so a new one is still readable.
    return valueFor(
        status, { { u"APPROVED", QStringLiteral("Approved") }, { u"IN_REVIEW", QStringLiteral("In Review") } }, status);
}

// Statuses are compared in exact capitals, unlike the schedule's modes; anything else gets the
// neutral grey.
QColor templateStatusColor(const QString& status)
{
    if (status == u"APPROVED")
        return tokens::color(tokens::kPositiveGreen);
    if (status == u"IN_REVIEW")
        return tokens::color(tokens::kAccentAmber);
    return tokens::color(tokens::kSecondaryGrey);
}

// The cases have to mirror templateStatusColor(), or a label would stand on a background of
// another status.
QColor templateStatusBackground(const QString& status)
{
    if (status == u"APPROVED")
        return tokens::color(tokens::kApprovedTint);
    if (status == u"IN_REVIEW")
        return tokens::color(tokens::kChipAmberFill);
    return tokens::color(tokens::kBadgeGrey);
}

bool previewApproved(const QString& status)
{
    return status == u"APPROVED";
}

// Gives each placeholder once, in order of first appearance and with its braces: "{{name}}
// {{city}} {{name}}" gives {{name}}, {{city}}. Names are ASCII letters, digits and underscores, so
// a space inside the braces makes it no match.
QStringList extractVariables(const QString& text)
{
    static const QRegularExpression variable(QStringLiteral("\\{\\{([A-Za-z0-9_]+)\\}\\}"));
    QStringList out;
    auto it = variable.globalMatch(text);
    while (it.hasNext()) {
        const QString v = QStringLiteral("{{") + it.next().captured(1) + QStringLiteral("}}");
        if (!out.contains(v))
            out.append(v);
    }
    return out;
}

// ---- AI generation and custom builder

QStringList generateFieldLabels()
{
    // The order is a contract: generateRequest() finds the answers by their position in this list.
    return { QStringLiteral("Your company"), QStringLiteral("Service / product"), QStringLiteral("Target industry"),
        QStringLiteral("Target persona"), QStringLiteral("Your name"), QStringLiteral("Phone"),
        QStringLiteral("Website"), QStringLiteral("Key pain point"), QStringLiteral("Extra instructions") };
}

json::Object generateRequest(const QStringList& f)
{
    // value() gives an empty text past the end, so a short list leaves the later fields empty. The
    // positions follow generateFieldLabels() and not the request's own order: the pain point is 7
    // and the name 4.
    const auto at = [&f](int i) { return rules_detail::jsonText(f.value(i).trimmed()); };
    json::Object o { { "your_company_name", at(0) }, { "your_service", at(1) }, { "target_industry", at(2) },
        { "target_persona", at(3) }, { "pain_point", at(7) }, { "extra_instructions", at(8) }, { "your_name", at(4) },
        { "your_phone", at(5) }, { "your_website", at(6) } };
    return o;
}

// Keys that are blank after trimming are skipped. Keys that become equal by trimming share one
// entry, in which the last prompt stands.
json::Object aiBlocksMap(const QList<QPair<QString, QString>>& blocks)
{
    json::Object o;
    for (const auto& [key, prompt] : blocks) {
        const QString k = key.trimmed();
        if (k.isEmpty())
            continue;
        // operator[] keeps an existing key where it stands.
        o[json::toJsonString(k)] = rules_detail::jsonText(prompt.trimmed());
    }
    return o;
}

// The sample is trimmed, while subject and body go out as typed, spaces and line breaks included.
json::Object previewRequest(
    const QString& sample, const json::Object& blocks, const QString& subject, const QString& body)
{
    json::Object o { { "website", rules_detail::jsonText(sample.trimmed()) }, { "blocks", blocks },
        { "subject", rules_detail::jsonText(subject) }, { "body", rules_detail::jsonText(body) },
        { "company_name", "" } };
    return o;
}

// The fallback stands in for a missing key or a null; an empty string counts as an answer and is
// returned as it is. Numbers and other values are turned into text.
QString previewText(const json::Object& reply, const char* key, const QString& fallback)
{
    const json::Value* v = reply.if_contains(key);
    if (!v || v->is_null())
        return fallback;
    if (v->is_string())
        return json::toQString(v->get_string());
    return json::displayText(*v);
}

} // namespace vendaro_v2_rules
