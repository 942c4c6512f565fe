// What the senders, warm-up, settings and template pages compute, as
// tables: the sender cards' figures under a pinned clock, the sender form's
// prefill, check and request bodies, the warm-up recipients and toasts, the
// schedule's labels both ways, and the template and builder requests.

#include "pages/vendaro_v2/vendaro_v2_form_rules.h"

#include "common_widgets/time_zone_picker/time_zones.h"
#include "utils/json.h"

#include "../support/time_zone.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace rules = vendaro_v2_rules;

namespace {

// The keys are joined in the object's own order, so comparing the text pins their order as well as
// their names.
std::string keys(const json::Object& o)
{
    std::string out;
    for (const auto& m : o)
        out += (out.empty() ? "" : ",") + std::string(m.key());
    return out;
}

// The object is compared as its whole text. That catches a missing key, an extra one, a changed
// order, and a number that has turned into a quoted text.
std::string text(const json::Object& o)
{
    return json::serialize(o).toStdString();
}

// Fields not set here keep their defaults, and tests below lean on that: such a sender is paused,
// is not warming and has no start date until a test says otherwise.
VendaroV2Sender sender(const QString& type, const QString& email = QStringLiteral("a@b.io"))
{
    VendaroV2Sender s;
    s.id = 7;
    s.senderType = type;
    s.email = email;
    return s;
}

} // namespace

TEST(VendaroSenderCard, usedFractionIsClampedAndThePercentRoundsHalvesAwayFromZero)
{
    struct Case {
        qint64 sent, cap;
        double fraction;
        const char* percent;
    };
    // 3 of 8 is 37.5 percent and shows as 38%; 1 of 200 is half a percent and shows as 1%. A cap
    // of 0 gives 0 instead of a division by zero, 60 of 50 stops at the full bar, and a negative
    // count stops at the empty one.
    const Case cases[] = {
        { 0, 0, 0.0, "0%" },
        { 5, 0, 0.0, "0%" },
        { 60, 50, 1.0, "100%" },
        { 25, 50, 0.5, "50%" },
        { 3, 8, 0.375, "38%" },
        { 1, 200, 0.005, "1%" },
        { -4, 10, 0.0, "0%" },
    };
    for (const Case& c : cases) {
        const double f = rules::usedFraction(c.sent, c.cap);
        EXPECT_DOUBLE_EQ(f, c.fraction) << c.sent << "/" << c.cap;
        EXPECT_EQ(rules::usedPercent(f), QString::fromLatin1(c.percent)) << c.sent << "/" << c.cap;
    }
}

TEST(VendaroSenderCard, warmupWeekCountsWholeDaysFromTheStartUnderAPinnedClock)
{
    // The clock is in UTC, where no clock change can make a day longer or shorter than the 86400
    // seconds the cases count with.
    const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), QTimeZone::utc());
    struct Case {
        qint64 secondsFromStart; // now minus start
        std::optional<qint64> week;
    };
    const qint64 day = 24 * 3600;
    // The week is the whole days since the start, divided by seven and rounded down, plus one. A
    // second short of 7 days is 6 whole days, so week 1; 70 days are ten full weeks, so week 11. A
    // start half a day ahead is 0 whole days away and still week 1, while a full day ahead rounds
    // down to week 0.
    const Case cases[] = {
        { 0, 1 },
        { 3 * day, 1 },
        { 7 * day - 1, 1 },
        { 7 * day, 2 },
        { 13 * day + 23 * 3600, 2 },
        { 70 * day, 11 },
        { -day / 2, 1 }, // less than a whole day ahead
        { -day, 0 },
        { -7 * day, 0 },
    };
    for (const Case& c : cases) {
        VendaroV2Sender s = sender(QStringLiteral("smtp"));
        s.isWarming = true;
        // The seconds are taken off the pinned time, so a negative number puts the start in the
        // future.
        s.warmingStartedAt = now.addSecs(-c.secondsFromStart);
        EXPECT_EQ(rules::warmingWeek(s, now), c.week) << c.secondsFromStart;
    }
    // A week needs both the warming flag and a start. This sender has the flag without a start,
    // the next one has a start three days back without the flag, and neither has a week.
    VendaroV2Sender noStart = sender(QStringLiteral("smtp"));
    noStart.isWarming = true;
    EXPECT_EQ(rules::warmingWeek(noStart, now), std::nullopt);
    VendaroV2Sender off = sender(QStringLiteral("smtp"));
    off.warmingStartedAt = now.addDays(-3);
    EXPECT_EQ(rules::warmingWeek(off, now), std::nullopt);
}

TEST(VendaroSenderCard, lastSendAndTypeColours)
{
    {
        // The clock stays pinned until the end of the block, so it is released before the second
        // one is pinned below.
        const testing_support::ScopedNow sameYear(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        // The day has no leading zero while the hour and the minute do. The year is left out when
        // it is the pinned one, even for a December date that lies ahead of the pinned June.
        EXPECT_EQ(rules::lastSendText(QDateTime(QDate(2026, 3, 5), QTime(9, 7))), QStringLiteral("5 Mar, 09:07"));
        EXPECT_EQ(rules::lastSendText(QDateTime(QDate(2026, 12, 25), QTime(23, 59))), QStringLiteral("25 Dec, 23:59"));
    }
    // On 1 January a send of last year carries its year.
    const testing_support::ScopedNow newYear(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    EXPECT_EQ(rules::lastSendText(QDateTime(QDate(2026, 12, 25), QTime(23, 59))), QStringLiteral("25 Dec 2026, 23:59"));
    EXPECT_EQ(rules::lastSendText(QDateTime(QDate(2027, 1, 1), QTime(8, 0))), QStringLiteral("1 Jan, 08:00"));
    // The type is matched whatever its case, and one that is not known, such as postmark, takes
    // the colour of resend.
    EXPECT_EQ(rules::senderTypeColor(QStringLiteral("GMail")), QColor::fromRgb(0xEA4335));
    EXPECT_EQ(rules::senderTypeColor(QStringLiteral("SMTP")), QColor::fromRgb(0x10B981));
    EXPECT_EQ(rules::senderTypeColor(QStringLiteral("resend")), QColor::fromRgb(0x6366F1));
    EXPECT_EQ(rules::senderTypeColor(QStringLiteral("postmark")), QColor::fromRgb(0x6366F1));
}

TEST(VendaroSenderForm, payloadsOfEachKindAddedAndEditedWithTheirFallbacks)
{
    // Each case changes a fresh default form, so the body also shows the default of every field
    // that fill leaves alone. The body is the exact text of the request.
    struct Case {
        const char* name;
        std::function<void(rules::SenderForm&)> fill;
        bool editing;
        const char* body;
    };
    // The address loses the spaces around it. A key of blanks counts as not given, so the body has
    // no resend_api_key at all instead of an empty one.
    const auto resend = [](rules::SenderForm& f) {
        f.resendFrom = QStringLiteral("  hi@acme.io ");
        f.resendKey = QStringLiteral("   ");
    };
    const Case cases[] = {
        { "resend defaults, blank key", resend, false,
            R"({"use_resend":true,"use_smtp":false,"use_gmail":false,"is_active":true,"daily_capacity":50,)"
            R"("is_warming":true,"warming_rule":{"1":5,"2":10,"3":15,"4":20,"5":25},"cool_down_limit":100,)"
            R"("cool_down_days":6,"email":"hi@acme.io"})" },
        { "resend edited with a key",
            [](rules::SenderForm& f) {
                // An edit sends no is_active, so saving a paused sender does not switch it on.
                // With warming off the rule goes out as an empty object, and the emptied daily cap
                // falls back to 50.
                f.resendFrom = QStringLiteral("hi@acme.io");
                f.resendKey = QStringLiteral(" re_123 ");
                f.warming = false;
                f.dailyCap = QString();
            },
            true,
            R"({"use_resend":true,"use_smtp":false,"use_gmail":false,"daily_capacity":50,"is_warming":false,)"
            R"("warming_rule":{},"cool_down_limit":100,"cool_down_days":6,"email":"hi@acme.io","resend_api_key":"re_123"})" },
        { "smtp added, fallbacks",
            [](rules::SenderForm& f) {
                // Empty or unreadable numbers fall back one by one: the port to 587, the third
                // week to 15, the cool-down limit to 100 and the "x" days to 6, while the 80
                // stands. Host and user are trimmed and the user goes out as the email, but the
                // password keeps its spaces because they can be part of it.
                f.kind = rules::SenderKind::smtp;
                f.encryption = rules::SenderEncryption::none;
                f.smtpHost = QStringLiteral(" smtp.acme.io ");
                f.smtpPort = QString();
                f.smtpUser = QStringLiteral(" ops@acme.io");
                f.smtpPassword = QStringLiteral(" pa ss ");
                f.weekCaps[2] = QString();
                f.coolDownLimit = QString();
                f.coolDownDays = QStringLiteral("x");
                f.dailyCap = QStringLiteral("80");
            },
            false,
            R"({"use_resend":false,"use_smtp":true,"use_gmail":false,"is_active":true,"daily_capacity":80,)"
            R"("is_warming":true,"warming_rule":{"1":5,"2":10,"3":15,"4":20,"5":25},"cool_down_limit":100,)"
            R"("cool_down_days":6,"email":"ops@acme.io","smtp_host":"smtp.acme.io","smtp_port":587,)"
            R"("smtp_security":"none","smtp_password":" pa ss "})" },
        { "smtp edited, blank password left out",
            [](rules::SenderForm& f) {
                // No password is typed, so the body has no smtp_password key. An empty one in its
                // place would ask for the stored password to be replaced.
                f.kind = rules::SenderKind::smtp;
                f.encryption = rules::SenderEncryption::ssl;
                f.smtpHost = QStringLiteral("smtp.acme.io");
                f.smtpPort = QStringLiteral("465");
                f.smtpUser = QStringLiteral("ops@acme.io");
                f.weekCaps = { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                    QStringLiteral("5") };
            },
            true,
            R"({"use_resend":false,"use_smtp":true,"use_gmail":false,"daily_capacity":50,"is_warming":true,)"
            R"("warming_rule":{"1":1,"2":2,"3":3,"4":4,"5":5},"cool_down_limit":100,"cool_down_days":6,)"
            R"("email":"ops@acme.io","smtp_host":"smtp.acme.io","smtp_port":465,"smtp_security":"ssl"})" },
        { "gmail added",
            [](rules::SenderForm& f) {
                // The address typed for resend stays in the form when the kind changes, and it
                // must not reach the body. The email is that of the chosen account, with its
                // capitals kept, and the account's id goes along with it.
                f.kind = rules::SenderKind::gmail;
                f.account = VendaroV2GmailAccount { 42, QStringLiteral("Me@Gmail.com") };
                f.resendFrom = QStringLiteral("hidden@acme.io");
            },
            false,
            R"({"use_resend":false,"use_smtp":false,"use_gmail":true,"is_active":true,"daily_capacity":50,)"
            R"("is_warming":true,"warming_rule":{"1":5,"2":10,"3":15,"4":20,"5":25},"cool_down_limit":100,)"
            R"("cool_down_days":6,"email":"Me@Gmail.com","gmail_integration_id":42})" },
    };
    for (const Case& c : cases) {
        // A new form for each case keeps the fields filled by one from leaking into the next.
        rules::SenderForm f;
        c.fill(f);
        EXPECT_EQ(text(rules::senderPayload(f, c.editing)), c.body) << c.name;
    }
}

TEST(VendaroSenderForm, checkAndWarningsByKind)
{
    // One form is carried through the whole test, so each check builds on the fields set above it.
    rules::SenderForm f;
    EXPECT_FALSE(rules::senderFormValid(f, false));
    f.resendFrom = QStringLiteral("   ");
    EXPECT_FALSE(rules::senderFormValid(f, false));
    f.resendFrom = QStringLiteral("a@b.io");
    EXPECT_TRUE(rules::senderFormValid(f, false));
    // The warning is asked for while the form is valid and the text still comes, so a caller has
    // to check the form first.
    EXPECT_EQ(rules::senderFormWarning(f), QStringLiteral("Please fill in all required fields"));

    f.kind = rules::SenderKind::smtp;
    f.smtpHost = QStringLiteral("smtp.x.io");
    f.smtpUser = QStringLiteral("u@x.io");
    EXPECT_FALSE(rules::senderFormValid(f, false)) << "adding needs a password";
    EXPECT_TRUE(rules::senderFormValid(f, true)) << "editing keeps the stored one";
    f.smtpPassword = QStringLiteral(" ");
    EXPECT_TRUE(rules::senderFormValid(f, false)) << "a password is not trimmed";
    // Editing excuses a missing password but not a host made of blanks.
    f.smtpHost = QStringLiteral("  ");
    EXPECT_FALSE(rules::senderFormValid(f, true));

    // The fields of the other two kinds are still filled in, yet they do not help: this kind needs
    // an account, in an edit as well.
    f.kind = rules::SenderKind::gmail;
    EXPECT_FALSE(rules::senderFormValid(f, true));
    EXPECT_EQ(rules::senderFormWarning(f), QStringLiteral("Please select a Gmail account"));
    f.account = VendaroV2GmailAccount { 1, QStringLiteral("x@gmail.com") };
    EXPECT_TRUE(rules::senderFormValid(f, false));
}

TEST(VendaroSenderForm, prefillCases)
{
    VendaroV2Sender g = sender(QStringLiteral("GMAIL"));
    EXPECT_EQ(rules::prefilledForm(g).kind, rules::SenderKind::gmail);

    // A sender of an unknown type opens as resend with its address in place. The key field starts
    // empty, which an edit takes as no new key.
    VendaroV2Sender other = sender(QStringLiteral("postmark"), QStringLiteral("p@acme.io"));
    const rules::SenderForm o = rules::prefilledForm(other);
    EXPECT_EQ(o.kind, rules::SenderKind::resend);
    EXPECT_EQ(o.resendFrom, QStringLiteral("p@acme.io"));
    EXPECT_TRUE(o.resendKey.isEmpty());

    struct Security {
        std::optional<QString> stored;
        rules::SenderEncryption shown;
    };
    // The stored text is matched whatever its case. STARTTLS and a missing value both end at tls.
    const Security securities[] = { { QStringLiteral("SSL"), rules::SenderEncryption::ssl },
        { QStringLiteral("None"), rules::SenderEncryption::none },
        { QStringLiteral("STARTTLS"), rules::SenderEncryption::tls }, { std::nullopt, rules::SenderEncryption::tls } };
    for (const Security& c : securities) {
        VendaroV2Sender s = sender(QStringLiteral("Smtp"), QStringLiteral("ops@acme.io"));
        s.smtpSecurity = c.stored;
        s.smtpHost = QStringLiteral("smtp.acme.io");
        const rules::SenderForm f = rules::prefilledForm(s);
        EXPECT_EQ(f.kind, rules::SenderKind::smtp);
        EXPECT_EQ(f.encryption, c.shown) << c.stored.value_or(QStringLiteral("(none)")).toStdString();
        // The sender has no port, so the form shows the default, which is the same 587 the request
        // falls back to.
        EXPECT_EQ(f.smtpPort, QStringLiteral("587"));
        EXPECT_EQ(f.smtpUser, QStringLiteral("ops@acme.io"));
        EXPECT_EQ(f.smtpHost, QStringLiteral("smtp.acme.io"));
        // The password starts empty, and an edit that leaves it so sends none. The address went to
        // the SMTP user above, and the resend field stays empty.
        EXPECT_TRUE(f.smtpPassword.isEmpty());
        EXPECT_TRUE(f.resendFrom.isEmpty());
    }

    VendaroV2Sender warm = sender(QStringLiteral("resend"));
    warm.isWarming = false;
    warm.dailyCapacity = 70;
    warm.smtpPort = 2525;
    warm.warmingRule = { { QStringLiteral("1"), 3 }, { QStringLiteral("2"), 6 }, { QStringLiteral("4"), 12 },
        { QStringLiteral("5"), 40 } };
    warm.coolDownLimit = 250;
    warm.coolDownDays = 2;
    const rules::SenderForm w = rules::prefilledForm(warm);
    EXPECT_FALSE(w.warming);
    EXPECT_EQ(w.dailyCap, QStringLiteral("70"));
    // The caps count from 0 while the rule's keys count from "1", so key "1" is weekCaps[0] and
    // key "5" is weekCaps[4].
    EXPECT_EQ(w.weekCaps[0], QStringLiteral("3"));
    EXPECT_EQ(w.weekCaps[2], QStringLiteral("15")) << "no entry \"3\": its default";
    EXPECT_EQ(w.weekCaps[4], QStringLiteral("40"));
    EXPECT_EQ(w.coolDownLimit, QStringLiteral("250"));
    EXPECT_EQ(w.coolDownDays, QStringLiteral("2"));

    VendaroV2Sender otherKeys = sender(QStringLiteral("smtp"));
    otherKeys.smtpPort = 465;
    // A rule whose keys are not the plain week numbers is not read at all: the 9 appears nowhere,
    // and the weeks show their defaults of 5 to 25.
    otherKeys.warmingRule = { { QStringLiteral("week1"), 9 } };
    const rules::SenderForm k = rules::prefilledForm(otherKeys);
    EXPECT_EQ(k.smtpPort, QStringLiteral("465"));
    EXPECT_EQ(k.weekCaps[0], QStringLiteral("5"));
    EXPECT_EQ(k.weekCaps[4], QStringLiteral("25"));
}

TEST(VendaroSenderForm, anEditedGmailSenderFindsItsAccountByIdOrByAddressIgnoringCase)
{
    const QList<VendaroV2GmailAccount> accounts { { 3, QStringLiteral("first@gmail.com") },
        { 4, QStringLiteral("Team@Acme.io") }, { 9, QStringLiteral("last@gmail.com") } };
    VendaroV2Sender s = sender(QStringLiteral("gmail"), QStringLiteral("team@acme.IO"));
    // No account has the id 99, so the address has to find it, although its capitals differ from
    // the account's.
    s.gmailIntegrationId = 99;
    EXPECT_EQ(rules::matchingAccount(accounts, s)->id, 4);
    s.gmailIntegrationId = 9;
    // Id 9 belongs to the third account, but the second one matches by address and is met first.
    // An id does not outrank an address.
    EXPECT_EQ(rules::matchingAccount(accounts, s)->id, 4) << "the first in list order that matches either way";
    s.email = QStringLiteral("nobody@acme.io");
    EXPECT_EQ(rules::matchingAccount(accounts, s)->id, 9);
    // With no id and an address that no account has, nothing is chosen, and no account is taken as
    // a substitute.
    s.gmailIntegrationId.reset();
    EXPECT_EQ(rules::matchingAccount(accounts, s), std::nullopt);
}

TEST(VendaroWarmup, recipientsAreSplitTrimmedAndCheckedAgainstTheAsciiPattern)
{
    struct Case {
        const char* input;
        QStringList valid;
    };
    const Case cases[] = {
        { "a@x.io, b@y.io\n\nc@z.co.uk", { "a@x.io", "b@y.io", "c@z.co.uk" } },
        { "has space@x.io, nodot@host, two@@x.io, a@x.io;b@y.io", {} },
        { "UPPER@CASE.COM", { "UPPER@CASE.COM" } },
        { "same@x.io,same@x.io", { "same@x.io", "same@x.io" } },
        { "first.last+tag@my-host.mail.example.org", { "first.last+tag@my-host.mail.example.org" } },
        { "jos\xc3\xa9@x.io, ok_1@x-y.io", { "ok_1@x-y.io" } },
        { "  ,\n , ", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::validRecipients(QString::fromUtf8(c.input)), c.valid) << c.input;
}

TEST(VendaroWarmup, senderChoiceDisplayAndToasts)
{
    VendaroV2Sender paused = sender(QStringLiteral("smtp"), QStringLiteral("p@x.io"));
    VendaroV2Sender active = sender(QStringLiteral("gmail"), QStringLiteral("g@x.io"));
    active.id = 8;
    active.isActive = true;
    // An active sender is taken before a paused one that stands earlier in the list. With none
    // active the first is taken, and with no senders there is no choice.
    EXPECT_EQ(rules::initialWarmupSender({ paused, active })->id, 8);
    EXPECT_EQ(rules::initialWarmupSender({ paused })->email, QStringLiteral("p@x.io"));
    EXPECT_EQ(rules::initialWarmupSender({}), std::nullopt);

    // The three known types are shown in one fixed spelling whatever their stored case, while an
    // unknown one such as PostMark is shown as stored. The paused mark comes from the active flag.
    EXPECT_EQ(rules::senderDisplay(paused), QStringLiteral("p@x.io · SMTP (paused)"));
    EXPECT_EQ(rules::senderDisplay(active), QStringLiteral("g@x.io · Gmail"));
    VendaroV2Sender odd = sender(QStringLiteral("PostMark"), QStringLiteral("o@x.io"));
    odd.isActive = true;
    EXPECT_EQ(rules::senderDisplay(odd), QStringLiteral("o@x.io · PostMark"));
    EXPECT_EQ(rules::senderDisplay(sender(QStringLiteral("RESEND"))), QStringLiteral("a@b.io · Resend (paused)"));

    struct Case {
        const char* reply;
        const char* message;
        ToastType type;
    };
    // A failed count that is missing or null reads as 0, and 2.9 is cut down to 2. One failure is
    // enough for the warning with both numbers; without it the toast is a success, even for 0
    // sent. The singular is used for exactly 1.
    const Case cases[] = {
        { R"({"sent":1,"failed":0})", "Warmup sent to 1 inbox", ToastType::success },
        { R"({"sent":3})", "Warmup sent to 3 inboxes", ToastType::success },
        { R"({"sent":0,"failed":0})", "Warmup sent to 0 inboxes", ToastType::success },
        { R"({"sent":2,"failed":1})", "Sent 2, failed 1", ToastType::warning },
        { R"({"sent":2.9,"failed":null})", "Warmup sent to 2 inboxes", ToastType::success },
    };
    for (const Case& c : cases) {
        // The parsed reply is used without a check because the table holds valid objects.
        const auto [message, type] = rules::warmupToast(*json::parseObject(c.reply));
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.reply;
        EXPECT_EQ(type, c.type) << c.reply;
    }
}

TEST(VendaroSchedule, initialisationFromTheConfiguration)
{
    // With no configuration the form starts from its own defaults: the scheduler, automatic
    // sending, no days and no zone.
    const rules::ScheduleForm empty = rules::scheduleFormFrom(std::nullopt);
    EXPECT_EQ(empty.discoveryMode, QStringLiteral("Scheduler"));
    EXPECT_EQ(empty.sendMode, QStringLiteral("Auto-send"));
    EXPECT_TRUE(empty.runDays.isEmpty());
    EXPECT_TRUE(empty.zoneLabel.isEmpty());

    VendaroV2Config c;
    c.id = 3;
    c.enrichTime = QStringLiteral("06:00:00");
    c.timezone = QStringLiteral("Asia/Kolkata");
    // Limits of 0 and -1 show as empty fields, and 25 shows as its text. On saving, an empty limit
    // goes out as 0 again.
    c.maxCompanies = 0;
    c.maxEmails = 25;
    c.maxPeoplePerCompany = -1;
    c.discoveryMode = QStringLiteral("MANUAL");
    c.sendMode = QStringLiteral("Hold");
    // The known days are matched whatever their case and shown in their short form, in the stored
    // order. The unknown Holiday is kept as it is, and the second mon is dropped.
    c.runDays = { QStringLiteral("mon"), QStringLiteral("WED"), QStringLiteral("fri"), QStringLiteral("Holiday"),
        QStringLiteral("mon") };
    const rules::ScheduleForm f = rules::scheduleFormFrom(c);
    EXPECT_EQ(f.enrichTime, QStringLiteral("06:00:00"));
    EXPECT_EQ(f.zoneId, QStringLiteral("Asia/Kolkata"));
    // The whole label is checked against the picker's own text, and its ending is pinned
    // separately so that the zone's name stays readable in it.
    EXPECT_EQ(f.zoneLabel, timeZoneLabelFor(QStringLiteral("Asia/Kolkata")).value());
    EXPECT_TRUE(f.zoneLabel.endsWith(QStringLiteral(") Asia/Kolkata")));
    EXPECT_EQ(f.maxCompanies, QString());
    EXPECT_EQ(f.maxEmails, QStringLiteral("25"));
    EXPECT_EQ(f.maxPeople, QString());
    EXPECT_EQ(f.discoveryMode, QStringLiteral("Manual"));
    EXPECT_EQ(f.sendMode, QStringLiteral("Hold for me"));
    EXPECT_EQ(f.runDays, (QStringList { "Mon", "Wed", "Fri", "Holiday" }));

    // A zone that the picker does not know is shown by its id, so the stored value is not lost
    // from view.
    c.timezone = QStringLiteral("Mars/Olympus");
    c.discoveryMode = QStringLiteral("scheduled");
    c.sendMode = QString();
    // The word daily takes over the whole list, so the mon beside it disappears.
    c.runDays = { QStringLiteral("daily"), QStringLiteral("mon") };
    const rules::ScheduleForm g = rules::scheduleFormFrom(c);
    EXPECT_EQ(g.zoneLabel, QStringLiteral("Mars/Olympus"));
    EXPECT_EQ(g.discoveryMode, QStringLiteral("Scheduler"));
    EXPECT_EQ(g.sendMode, QStringLiteral("Auto-send"));
    EXPECT_EQ(g.runDays, (QStringList { "Every day" }));
    c.runDays = { QStringLiteral("DAILY") };
    EXPECT_EQ(rules::scheduleFormFrom(c).runDays, (QStringList { "DAILY" }))
        << "only the exact text daily means every day";
}

TEST(VendaroSchedule, dayChipsAndTheSavedRequest)
{
    QStringList days;
    // Days are kept in the order they were chosen and not in that of the week, so Wed stays ahead
    // of Mon in the request.
    days = rules::toggledRunDays(days, QStringLiteral("Wed"));
    days = rules::toggledRunDays(days, QStringLiteral("Mon"));
    EXPECT_EQ(rules::runDaysToApi(days), (QStringList { "wed", "mon" }));
    // The chip for every day and the single days exclude each other: choosing it clears them, and
    // choosing a day clears it. A second tap on a chosen day takes it out, which can leave the
    // list empty.
    days = rules::toggledRunDays(days, QStringLiteral("Every day"));
    EXPECT_EQ(days, (QStringList { "Every day" }));
    EXPECT_EQ(rules::runDaysToApi(days), (QStringList { "daily" }));
    days = rules::toggledRunDays(days, QStringLiteral("Tue"));
    EXPECT_EQ(days, (QStringList { "Tue" }));
    days = rules::toggledRunDays(days, QStringLiteral("Tue"));
    EXPECT_TRUE(days.isEmpty());
    // A day the form does not know outlives a tap on another chip and goes back to the server in
    // small letters.
    days = rules::toggledRunDays({ QStringLiteral("Holiday"), QStringLiteral("Mon") }, QStringLiteral("Fri"));
    EXPECT_EQ(rules::runDaysToApi(days), (QStringList { "holiday", "mon", "fri" }));
    EXPECT_EQ(rules::toggledRunDays(days, QStringLiteral("Every day")), (QStringList { "Every day" }));

    struct Time {
        const char* in;
        const char* out;
    };
    // Seconds are added to a text of hours and minutes. An empty text, one that has its seconds
    // already, and a bare "7" pass through unchanged.
    for (const Time& t :
        { Time { "", "" }, Time { "09:00", "09:00:00" }, Time { "06:00:00", "06:00:00" }, Time { "7", "7" } })
        EXPECT_EQ(rules::toApiTime(QString::fromLatin1(t.in)), QString::fromLatin1(t.out)) << t.in;
    // The picker needs a valid time to open with, so a text that is empty or unreadable becomes
    // midnight.
    EXPECT_EQ(rules::pickerStart(QStringLiteral("07:05:00")), QTime(7, 5));
    EXPECT_EQ(rules::pickerStart(QStringLiteral("x:y")), QTime(0, 0));
    EXPECT_EQ(rules::pickerStart(QString()), QTime(0, 0));

    rules::ScheduleForm f;
    // The end of the window and the limit on emails are left unset, and the body below shows what
    // becomes of them: an empty text and a 0.
    f.zoneId = QStringLiteral("Europe/Berlin");
    f.enrichTime = QStringLiteral("06:30");
    f.windowStart = QStringLiteral("09:00:00");
    f.maxCompanies = QStringLiteral("25");
    f.maxPeople = QStringLiteral("2");
    f.discoveryMode = QStringLiteral("Manual");
    f.sendMode = QStringLiteral("Hold for me");
    f.runDays = { QStringLiteral("Mon"), QStringLiteral("Fri") };
    // The labels turn back into the server's words: Manual into manual, Hold for me into hold, and
    // Mon into mon. Seconds are added to 06:30, and the start of the window keeps those it has.
    EXPECT_EQ(text(rules::schedulePayload(f)),
        R"({"timezone":"Europe/Berlin","enrich_time":"06:30:00","window_start":"09:00:00","window_end":"",)"
        R"("max_companies":25,"max_emails":0,"max_people_per_company":2,"discovery_mode":"manual",)"
        R"("send_mode":"hold","run_days":["mon","fri"]})");
    f.discoveryMode = QStringLiteral("Scheduler");
    f.sendMode = QStringLiteral("Auto-send");
    f.runDays.clear();
    const json::Object auto_ = rules::schedulePayload(f);
    // The full set of keys goes out even where nothing is chosen. The cleared days are sent as an
    // empty list, not left out.
    EXPECT_EQ(keys(auto_),
        "timezone,enrich_time,window_start,window_end,max_companies,max_emails,max_people_per_company,"
        "discovery_mode,send_mode,run_days");
    // Two different labels, Scheduler and Auto-send, both become auto, each under its own key.
    EXPECT_EQ(json::serialize(auto_.at("discovery_mode")).toStdString(), "\"auto\"");
    EXPECT_EQ(json::serialize(auto_.at("send_mode")).toStdString(), "\"auto\"");
    EXPECT_EQ(json::serialize(auto_.at("run_days")).toStdString(), "[]");
}

TEST(VendaroTargeting, rolesAndTheTwoRequests)
{
    // Splitting drops the empty pieces and the spaces around each role. The request below takes
    // the text as typed instead and trims its two ends, so the double comma is still in it.
    EXPECT_EQ(rules::parseRoles(QStringLiteral(" CTO ,, VP Engineering,  ,Head of Platform,")),
        (QStringList { "CTO", "VP Engineering", "Head of Platform" }));
    EXPECT_TRUE(rules::parseRoles(QString()).isEmpty());
    EXPECT_EQ(text(rules::targetingPayload(QStringLiteral("  SaaS in NA \n"), QStringLiteral(" CTO ,, VP  "))),
        R"({"prompt":"SaaS in NA","roles":"CTO ,, VP"})");
    // A blank address is sent as null and not as an empty text. Whether the text is an address at
    // all is not checked here, as the next case shows.
    EXPECT_EQ(text(rules::testModePayload(QStringLiteral("   "))), R"({"override_email":null})");
    EXPECT_EQ(
        text(rules::testModePayload(QStringLiteral(" not an address "))), R"({"override_email":"not an address"})");
}

TEST(VendaroTemplates, statusChipsAndVariables)
{
    // The status is matched by its exact capitals. Any other text, approved in small letters
    // included, is shown as it came, takes the fallback colour and does not count as approved.
    EXPECT_EQ(rules::templateStatusLabel(QStringLiteral("APPROVED")), QStringLiteral("Approved"));
    EXPECT_EQ(rules::templateStatusLabel(QStringLiteral("IN_REVIEW")), QStringLiteral("In Review"));
    EXPECT_EQ(rules::templateStatusLabel(QStringLiteral("REJECTED")), QStringLiteral("REJECTED"));
    EXPECT_EQ(rules::templateStatusLabel(QStringLiteral("approved")), QStringLiteral("approved"));
    EXPECT_EQ(rules::templateStatusColor(QStringLiteral("approved")), QColor::fromRgb(0x677489));
    EXPECT_EQ(rules::templateStatusBackground(QStringLiteral("IN_REVIEW")), QColor::fromRgb(0xFEF3C7));
    EXPECT_TRUE(rules::previewApproved(QStringLiteral("APPROVED")));
    EXPECT_FALSE(rules::previewApproved(QStringLiteral("approved")));
    EXPECT_FALSE(rules::previewApproved(QStringLiteral("REJECTED")));

    // A variable keeps its double braces and is listed once, at the place where it first appears.
    EXPECT_EQ(rules::extractVariables(QStringLiteral("Hi {{first_name}} {{first_name}}, at {{company}}!")),
        (QStringList { "{{first_name}}", "{{company}}" }));
    // Single braces, spaces inside the braces and a hyphen in the name each keep a piece of text
    // from being a variable.
    EXPECT_TRUE(rules::extractVariables(QStringLiteral("{single} {{ spaced }} {{a-b}}")).isEmpty());
}

TEST(VendaroBuilders, generationRequestKeysInOrderTrimmed)
{
    // The fields are told apart by their position, which differs from the order of the keys. Jo
    // stands fifth here but goes out seventh as your_name, and egress stands eighth but goes out
    // fifth as pain_point. A field moved in this list would land under the wrong key without any
    // error.
    const QStringList fields { QStringLiteral(" Acme "), QStringLiteral("infra "), QString(), QString(),
        QStringLiteral("Jo"), QString(), QString(), QStringLiteral(" egress "), QString() };
    EXPECT_EQ(text(rules::generateRequest(fields)),
        R"({"your_company_name":"Acme","your_service":"infra","target_industry":"","target_persona":"",)"
        R"("pain_point":"egress","extra_instructions":"","your_name":"Jo","your_phone":"","your_website":""})");
}

TEST(VendaroBuilders, aiBlocksMapTrimsKeysSkipsBlankOnesAndALaterDuplicateWinsInPlace)
{
    struct Case {
        QList<QPair<QString, QString>> blocks;
        const char* map;
    };
    // Keys are trimmed before they are compared, so " a" is the same as "a": its prompt replaces
    // the first one, and the entry stays ahead of b. A blank key drops its whole entry, while a
    // blank prompt is kept as an empty text.
    const Case cases[] = {
        { {}, "{}" },
        { { { QStringLiteral(" opener "), QStringLiteral(" Say hi ") } }, R"({"opener":"Say hi"})" },
        { { { QStringLiteral("  "), QStringLiteral("ignored prompt") } }, "{}" },
        { { { QStringLiteral("a"), QStringLiteral("first") }, { QStringLiteral("b"), QStringLiteral("") },
              { QStringLiteral(" a"), QStringLiteral("second") } },
            R"({"a":"second","b":""})" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(rules::aiBlocksMap(c.blocks)), c.map);

    // The website is trimmed, but the subject and the body keep their spaces and line breaks, so
    // the preview is made of exactly what was typed.
    EXPECT_EQ(text(rules::previewRequest(QStringLiteral(" acme.com "), *json::parseObject(R"({"a":"x"})"),
                  QStringLiteral(" Subj "), QStringLiteral("\n body "))),
        R"({"website":"acme.com","blocks":{"a":"x"},"subject":" Subj ","body":"\n body ","company_name":""})");
    // A null in the reply counts as no preview, and the typed text is shown in its place; a real
    // text in the reply wins over it.
    const json::Object reply = *json::parseObject(R"({"preview_subject":null,"preview_body":"Hi Ana"})");
    EXPECT_EQ(rules::previewText(reply, "preview_subject", QStringLiteral("typed")), QStringLiteral("typed"));
    EXPECT_EQ(rules::previewText(reply, "preview_body", QStringLiteral("typed")), QStringLiteral("Hi Ana"));
}
