// The first-version e-mail outreach agent of the bearer's business: its
// results (/hiring-outreach-results/: funnel figures, the reached contacts
// and the companies with their tracked mails, the scheduler), its AI e-mail
// templates (/email-ai-templates/) and its one automation settings record
// (/hiring-outreach-settings/) with the integrations status, partial
// updates, the replacement of the search filters and the run-now trigger.
//
// The seed, counted back from the day the seed loads: 60 reached contacts and
// 40 companies of business 1 over two months (6 contacts and 3 companies of
// business 2), opened and not, mails sent from three mailboxes whose local
// parts differ only in letter case, companies with more reached contacts than
// found ones, five AI templates of business 1 (one default, {{...}} tokens, a
// tracking image in one body) and a settings record per business (business
// 1 sends until 21:30). Names carry non-ASCII letters; like every route of
// the stand-in the answers say "application/json" without a charset.
//
// Writes are typed as the main API's serializers type them: a flag must be
// a JSON boolean, a count a JSON integer (10.0 is refused), a time "HH:mm"
// text; anything else answers 400 with the field's error.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace email_agent {

// Times in this feature are whole microseconds. The LL keeps the product in 64 bits, since
// 86,400,000,000 does not fit in 32.
constexpr std::int64_t kMicrosPerDay = 86400LL * 1000000;

// One reached person. companyId holds the id of an AgentCompany in the same table, or 0 when the
// contact is tied to none, as with the seeded contacts of business 2.
struct AgentContact {
    int id = 0;
    int business = 0;
    std::string name, email, title, company, website, sender;
    // The fixed-width text sorts in date order, which inRange and the per-day map of funnelStats
    // depend on.
    std::string runDate; // "YYYY-MM-DD"
    std::int64_t sentAt = 0; // 0: not sent
    bool opened = false;
    int openCount = 0;
    int companyId = 0;
};

struct AgentMail {
    int id = 0;
    bool sent = false;
    bool opened = false;
    std::string sender, toEmail, toName, subject;
    std::int64_t sentAt = 0;
};

// contactCount is stored apart from foundContacts, and the two may differ: the seed has companies
// with a count of 7 and only two names.
struct AgentCompany {
    int id = 0;
    int business = 0;
    std::string name, website, status, runDate, leadName;
    bool emailSent = false;
    bool opened = false;
    int openCount = 0;
    std::int64_t sentAt = 0;
    int contactCount = 0;
    std::vector<std::string> foundContacts;
    std::vector<AgentMail> mails;
};

// A business has at most one template with isDefault set. The seed starts that way and
// updateAiTemplate keeps it so.
struct AiTemplate {
    int id = 0;
    int business = 0;
    std::string name, subject, body, style;
    bool isDefault = false;
    bool isGlobal = false;
    std::int64_t createdOn = 0;
    std::int64_t updatedAt = 0;
};

// A JSON object instead of typed members means that keys settingsError does not know are still
// stored and returned by the next read.
struct AgentSettings {
    int id = 0;
    int business = 0;
    json::object fields; // every key but "id", as the server keeps them
};

// The whole state of this feature, for all businesses together. Handlers must therefore compare
// the business of a row with that of the bearer before they show or change it.
struct EmailAgentTable {
    std::vector<AgentContact> contacts;
    std::vector<AgentCompany> companies;
    std::vector<AiTemplate> templates;
    std::vector<AgentSettings> settings;
    // Raised by each run_now that finds its record, before the id is built, so the first task uses
    // 1.
    int taskSerial = 0;
};

// Boost.Describe sees only the members named in these lists. A member added to a struct must be
// added here too, or code that walks the description will pass over it.
BOOST_DESCRIBE_STRUCT(AgentContact, (),
    (id, business, name, email, title, company, website, sender, runDate, sentAt, opened, openCount, companyId))
BOOST_DESCRIBE_STRUCT(AgentMail, (), (id, sent, opened, sender, toEmail, toName, subject, sentAt))
BOOST_DESCRIBE_STRUCT(AgentCompany, (),
    (id, business, name, website, status, runDate, leadName, emailSent, opened, openCount, sentAt, contactCount,
        foundContacts, mails))
BOOST_DESCRIBE_STRUCT(
    AiTemplate, (), (id, business, name, subject, body, style, isDefault, isGlobal, createdOn, updatedAt))
BOOST_DESCRIBE_STRUCT(AgentSettings, (), (id, business, fields))
BOOST_DESCRIBE_STRUCT(EmailAgentTable, (), (contacts, companies, templates, settings, taskSerial))

std::string agentDay(std::int64_t micros)
{
    // Takes the date part, the first ten characters of the ISO text, so 2024-03-05T10:00:00Z would
    // give 2024-03-05.
    return isoTime(micros).substr(0, 10);
}

json::value agentTime(std::int64_t micros)
{
    // Zero is the mark for "never happened" and turns into JSON null, so clients don't see a date
    // in 1970.
    return micros ? json::value(isoTime(micros)) : json::value(nullptr);
}

// With 20 first names and 12 last names, stepping through both lists together repeats a pair only
// after 60 rows, so the 40 company leads all have different names.
constexpr std::array<const char*, 20> kFirstNames { "Zoë", "Mateo", "Aylin", "Jonas", "Priyanka", "Søren", "Camila",
    "Tomasz", "Nadia", "Élodie", "Kenji", "Farah", "Lukas", "Ines", "Oluwaseun", "Greta", "Rafael", "Mei", "Björn",
    "Amara" };
constexpr std::array<const char*, 12> kLastNames { "Okonkwo", "Lindqvist", "García", "Novak", "Haddad", "Müller",
    "Sato", "Ferreira", "Kowalski", "Dubois", "Reyes", "Østergaard" };
// The last title is empty on purpose of the list's use: contacts 8, 16, 24 and so on are seeded
// without a title.
constexpr std::array<const char*, 8> kTitles { "Head of Growth", "VP Sales", "Operations Manager", "CTO",
    "Procurement Lead", "Marketing Director", "Founder", "" };
// The company loop in seedEmailAgent indexes this list directly up to 39, so the list and the loop
// bound must change together.
constexpr std::array<const char*, 40> kCompanies { "Brightwell Logistics", "Café Lumière", "Northgate Analytics",
    "Fjordline Maritime", "Quillon Health", "Ravenstone Mining", "Solvik Energi", "Tessaro Foods", "Umbra Security",
    "Veltrix Robotics", "Wexford Legal", "Yarrow Textiles", "Zephyr Aerospace", "Alderbank Capital", "Bramble & Co",
    "Corvid Software", "Dunmore Freight", "Emberly Studios", "Foxglove Pharma", "Grünwald Bau", "Halcyon Travel",
    "Ironleaf Forestry", "Juniper Telecom", "Kestrel Optics", "Lumen Dental", "Marlow Insurance", "Nimbus Cloudworks",
    "Orchard Retail", "Pinecrest Labs", "Quartzite Materials", "Riverside Clinics", "Saffron Kitchens",
    "Tidewater Ports", "Ursa Outdoor", "Vantage Realty", "Willowmere Schools", "Xylo Instruments", "Yellowfin Seafood",
    "Zenith Payments", "Açaí Natural" };
// Three mailboxes; the first two share a local part in other letter case.
constexpr std::array<const char*, 3> kMailboxes { "sales@harborpine.example", "SALES@mail.harborpine.example",
    "growth@harborpine.example" };

std::string websiteOf(const std::string& company)
{
    std::string host;
    // The unsigned type is required: std::isalnum is undefined for negative values, which the
    // bytes of UTF-8 letters would be in a signed char.
    for (unsigned char c : company)
        if (std::isalnum(c))
            host += char(std::tolower(c));
    return "https://www." + host + ".example";
}

void seedEmailAgent(StoreData& data, const SeedFiles&)
{
    EmailAgentTable& t = data.table<EmailAgentTable>();
    // Starting from an empty table makes seeding repeatable: a second run replaces the rows and
    // the task serial instead of adding to them.
    t = EmailAgentTable();
    // Today at 00:00 UTC, so the seed always reads as recent.
    const std::int64_t today = nowMicros() / kMicrosPerDay * kMicrosPerDay;
    constexpr std::int64_t hour = 3600LL * 1000000;
    // Mixed letter case and a blank are there for the client to cope with. The status filter does
    // not read this text, it goes by emailSent and opened.
    const char* statuses[] = { "SENT", "opened", "", "scheduled", "queued", "Sent" };
    int mailId = 1;
    // Everything below derives from i by remainders, so each seeding gives the same rows and only
    // the dates move.
    for (int i = 0; i < 40; ++i) {
        AgentCompany c;
        c.id = i + 1;
        c.business = 1;
        c.name = kCompanies[std::size_t(i)];
        // Companies 13, 26 and 39 have no website, which the mail addresses further down must
        // allow for.
        c.website = i % 13 == 12 ? std::string() : websiteOf(c.name);
        // Integer division spaces the run days unevenly by one or two: 0, 1, 3, 4, 6 and so on, up
        // to 58 days back for the last company.
        const std::int64_t day = today - std::int64_t(i * 3 / 2) * kMicrosPerDay;
        c.runDate = agentDay(day);
        // Companies 6, 14, 22, 30 and 38 have had no mail. For them opened, openCount, status and
        // sentAt stay empty as well, so no company is opened without being sent.
        c.emailSent = i % 8 != 5;
        c.opened = c.emailSent && i % 3 == 0;
        c.openCount = c.opened ? 1 + i % 4 : 0;
        c.status = c.emailSent ? statuses[i % 6] : "";
        c.sentAt = c.emailSent ? day + (8 + i % 11) * hour : 0;
        c.leadName = std::string(kFirstNames[std::size_t(i) % kFirstNames.size()]) + " "
            + kLastNames[std::size_t(i) % kLastNames.size()];
        // The count cycles through 7, 1, 3, 3, 0. A count of 7 lists only two names, the others
        // list as many as they count.
        c.contactCount = i % 5 == 0 ? 7 : i % 5 == 1 ? 1 : i % 5 == 4 ? 0 : 3;
        const int found = c.contactCount == 7 ? 2 : std::min(c.contactCount, 3);
        // First names step by 7 and last names by 1, so the names within a company differ. For f =
        // 0 the result equals leadName: company 1 lists "Zoë Okonkwo", then "Tomasz Lindqvist".
        for (int f = 0; f < found; ++f)
            c.foundContacts.push_back(std::string(kFirstNames[std::size_t(i + f * 7) % kFirstNames.size()]) + " "
                + kLastNames[std::size_t(i + f) % kLastNames.size()]);
        if (c.emailSent) {
            const int mails = 1 + i % 3;
            for (int m = 0; m < mails; ++m) {
                AgentMail mail;
                // The number runs on across companies, which keeps the ids and the tracking ids
                // built from them unique.
                mail.id = mailId++;
                // The third mail of a company with odd i is left unsent, so a company that counts
                // as sent can still hold a mail without a date. Company 12 (i = 11) is the first
                // such case.
                mail.sent = !(m == 2 && i % 2);
                mail.opened = c.opened && m == 0;
                mail.sender = kMailboxes[std::size_t(i + m) % kMailboxes.size()];
                // Mails can outnumber the found contacts, and the rest then go to the lead.
                // Company 5 (i = 4) has no found contacts and two mails, both addressed to its
                // lead.
                mail.toName = m < int(c.foundContacts.size()) ? c.foundContacts[std::size_t(m)] : c.leadName;
                mail.toEmail = "contact" + std::to_string(mail.id) + "@"
                    + (c.website.empty() ? std::string("example.org") : c.website.substr(12));
                mail.subject = "A quick idea for " + c.name;
                // Mails of one company follow each other a day apart, starting at the company's
                // own sending time.
                mail.sentAt = mail.sent ? c.sentAt + m * 24 * hour : 0;
                c.mails.push_back(std::move(mail));
            }
        }
        t.companies.push_back(std::move(c));
    }
    for (int i = 0; i < 60; ++i) {
        AgentContact p;
        p.id = i + 1;
        p.business = 1;
        // Contacts 17, 34 and 51 have no name. The factor 5 pairs the last names differently from
        // the company leads, still without a repeated pair in 60 rows.
        p.name = i % 17 == 16 ? std::string()
                              : std::string(kFirstNames[std::size_t(i) % kFirstNames.size()]) + " "
                + kLastNames[std::size_t(i * 5) % kLastNames.size()];
        // Needs the companies loop to have run first, as an empty list would mean a division by
        // zero. Contacts 41 to 60 wrap round to companies 1 to 20, which thus have two contacts
        // each.
        const AgentCompany& c = t.companies[std::size_t(i) % t.companies.size()];
        p.companyId = c.id;
        p.company = c.name;
        p.website = c.website;
        p.title = kTitles[std::size_t(i) % kTitles.size()];
        p.email = "person" + std::to_string(p.id) + "@" + (c.website.empty() ? "example.org" : c.website.substr(12));
        // Contacts lie exactly one day apart, so their run date usually differs from that of their
        // company, and a date range can hold one without the other.
        const std::int64_t day = today - std::int64_t(i) * kMicrosPerDay;
        p.runDate = agentDay(day);
        const bool sent = i % 7 != 3;
        // Hours run from 6 to 22 and minutes in quarters. For contact 2 (i = 1) that is 6 + 5
        // hours and 15 minutes, so 11:15 UTC yesterday.
        p.sentAt = sent ? day + (6 + (i * 5) % 17) * hour + (i % 4) * 15 * 60 * 1000000LL : 0;
        p.opened = sent && i % 3 != 1;
        p.openCount = p.opened ? 1 + i % 3 : 0;
        p.sender = sent ? kMailboxes[std::size_t(i) % kMailboxes.size()] : "";
        t.contacts.push_back(std::move(p));
    }
    for (int i = 0; i < 6; ++i) {
        AgentContact p;
        p.id = 1000 + i;
        // Ids from 1000 stay clear of those of business 1, so a row can be told by its id alone
        // and a leak between businesses shows at once.
        p.business = 2;
        p.name = std::string("Meridian Prospect ") + std::to_string(i + 1);
        p.company = "Solar Prospect " + std::to_string(i + 1);
        p.email = "prospect" + std::to_string(i) + "@solarprospect.example";
        p.runDate = agentDay(today - i * kMicrosPerDay);
        p.sentAt = today - i * kMicrosPerDay + 10 * hour;
        t.contacts.push_back(std::move(p));
    }
    // These companies keep the defaults: no website, no mails and nothing sent, although the
    // contacts of the same names above do count as sent.
    for (int i = 0; i < 3; ++i) {
        AgentCompany c;
        c.id = 1000 + i;
        c.business = 2;
        c.name = "Solar Prospect " + std::to_string(i + 1);
        c.runDate = agentDay(today - i * kMicrosPerDay);
        t.companies.push_back(std::move(c));
    }
    const std::int64_t created = today - 50 * kMicrosPerDay;
    auto addTemplate
        = [&](int business, const char* name, const char* subject, const char* body, bool isDefault, bool isGlobal) {
              AiTemplate a;
              // Ids follow the order of the calls below and run across businesses, from 1 to 6.
              // Inserting a call in the middle renumbers the templates after it.
              a.id = int(t.templates.size()) + 1;
              a.business = business;
              a.name = name;
              a.subject = subject;
              a.body = body;
              a.style = "professional";
              a.isDefault = isDefault;
              a.isGlobal = isGlobal;
              // Template 1 is created 47 days back and template 6 32 days back, each updated two
              // days later, so the dates rise with the id and none lies in the future.
              a.createdOn = created + a.id * 3 * kMicrosPerDay;
              a.updatedAt = a.createdOn + 2 * kMicrosPerDay;
              t.templates.push_back(std::move(a));
          };
    addTemplate(1, "Warm Introduction", "Quick question for {{company}}",
        "Hi {{first_name}},\n\nI noticed {{company}} is growing its team — congratulations! As {{job_title}} you "
        "may find our catalogue useful.\n\nBest regards,\n{{your_name}}\n{{your_title}}, {{your_company}}",
        true, false);
    addTemplate(1, "Follow-up After Silence", "Following up, {{first_name}}",
        "Hello {{first_name}},<br>Just bringing my last note back to the top of your inbox. Would a 15-minute call "
        "next week work?<br><br>{{your_name}} · {{your_phone}}<img src=\"https://track.example/open.gif?id=42\" "
        "width=\"1\" height=\"1\">",
        false, true);
    // This subject carries markup, which is returned as stored. The client has to decide how to
    // show it.
    addTemplate(1, "Partnership Pitch", "<b>{{your_company}}</b> × {{company}}",
        "Dear {{first_name}},\n\nWe help teams like yours at {{company}} cut sourcing costs. Grüße aus Lissabon — "
        "see {{your_website}} or book here: {{meeting_link}}.\n\n{{your_name}}",
        false, false);
    // An empty subject, plus tokens written with spaces and a hyphen where the other templates use
    // underscores, for clients that parse the {{...}} form.
    addTemplate(1, "Short Nudge", "",
        "Hi {{first_name}}, any thoughts on my earlier note? {{ first name }} {{job-title}}", false, false);
    addTemplate(1, "Event Invitation", "See you at the Lisbon fair?",
        "Hi {{first_name}},\n\nWe will be at stand B14 on the 12th. Drop by and meet "
        "{{your_name}}.\n\n{{your_company}}",
        false, true);
    addTemplate(
        2, "Solar Intro", "Solar savings for {{company}}", "Hello {{first_name}}, Meridian Solar here.", true, false);

    // Both records share these values except the end of the sending window and the LinkedIn flag.
    // Their ids, 3 and 8, differ from the business numbers, so mixing up the two fails visibly.
    auto settings = [](int id, int business, const char* windowEnd, bool linkedin) {
        AgentSettings s;
        s.id = id;
        s.business = business;
        json::object& f = s.fields;
        f["discovery_enabled"] = true;
        f["discovery_time"] = "07:45";
        f["outreach_enabled"] = true;
        f["send_linkedin"] = linkedin;
        f["max_emails_per_day"] = 15;
        f["email_send_window_start"] = "08:30";
        f["email_send_window_end"] = windowEnd;
        f["timezone"] = "Europe/Lisbon";
        f["sender_name"] = "Priya Raman";
        f["sender_title"] = "Head of Sales";
        f["sender_company"] = "Harbor & Pine Trading Co.";
        f["sender_phone"] = "+351 21 000 0000";
        f["sender_website"] = "harborpine.example";
        f["cta_link"] = "https://harborpine.example/meet";
        f["send_emails"] = true;
        f["max_people_per_company"] = 3;
        f["discovery_limit"] = 25;
        f["outreach_pool_limit"] = 200;
        json::object filters;
        filters["company_domains"] = json::array { "brightwell.example", "northgate.example" };
        filters["company_name"] = "";
        filters["keyword_tags"] = json::array { "Logistics", "Mining" };
        filters["employee_range"] = "51-200";
        // Seeding does not pass through settingsError, so this text can be read. A client that
        // sends the filters back unchanged gets a 400, because filtersError wants a list here.
        filters["hq_locations"] = "Lisbon"; // an older client wrote one text here
        filters["exclude_hq_locations"] = json::array { "New York" };
        filters["revenue_min"] = "$5M";
        filters["revenue_max"] = "";
        filters["technologies"] = "Salesforce";
        filters["job_titles"] = json::array { "Sales Manager" };
        filters["job_date_from"] = "01/02/2024";
        f["advanced_search_settings"] = std::move(filters);
        return s;
    };
    t.settings.push_back(settings(3, 1, "21:30", false));
    t.settings.push_back(settings(8, 2, "18:00", true));
}

// A missing parameter and an empty one give the same empty text, which the filters take as "not
// set".
std::string param(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

bool validDay(const std::string& s)
{
    // Checks the shape only, not the calendar: 2024-13-45 passes. Static, so the expression is
    // compiled once.
    static const std::regex day(R"(^\d{4}-\d{2}-\d{2}$)");
    return std::regex_match(s, day);
}

// The shared filters of both lists; false (and the 400 sent) when unusable.
struct ResultFilters {
    std::string status, search, after, before;
};

// Handlers call this before they touch the store and return at once on false, since the answer is
// then complete.
bool readResultFilters(Exchange& ex, ResultFilters& f)
{
    f.status = param(ex, "status_filter");
    // Lowered once here because textHas lowers only the text it searches in.
    f.search = lower(param(ex, "search"));
    f.after = param(ex, "run_date_after");
    f.before = param(ex, "run_date_before");
    if (!f.status.empty() && f.status != "pending" && f.status != "sent" && f.status != "opened") {
        sendDetail(ex.res, 400, "status_filter must be one of pending, sent, opened.");
        return false;
    }
    if ((!f.after.empty() && !validDay(f.after)) || (!f.before.empty() && !validDay(f.before))) {
        sendDetail(ex.res, 400, "Dates must be written YYYY-MM-DD.");
        return false;
    }
    return true;
}

// Plain text comparison orders these dates correctly, given YYYY-MM-DD on both sides. Both ends
// are included, and an empty bound leaves that side open.
bool inRange(const ResultFilters& f, const std::string& day)
{
    return (f.after.empty() || day >= f.after) && (f.before.empty() || day <= f.before);
}

// The three filters don't overlap: an opened mail is listed under "opened" and no longer under
// "sent". The last return can assume "opened" because readResultFilters has refused unknown words.
bool statusMatches(const std::string& status, bool sent, bool opened)
{
    if (status.empty())
        return true;
    if (status == "pending")
        return !sent;
    if (status == "sent")
        return sent && !opened;
    return opened;
}

// The needle must already be in lower case, otherwise a capital letter in it would never match.
bool textHas(const std::string& haystack, const std::string& needle)
{
    return needle.empty() || lower(haystack).find(needle) != std::string::npos;
}

json::object contactJson(const AgentContact& p)
{
    json::object o;
    o["id"] = p.id;
    o["name"] = p.name;
    o["email"] = p.email;
    o["title"] = p.title;
    o["company_name"] = p.company;
    o["_emailSent"] = p.sentAt != 0;
    o["opened"] = p.opened;
    o["open_count"] = p.openCount;
    o["sent_at"] = agentTime(p.sentAt);
    // The opening time is not stored but set two hours after sending: contact 1, sent at 06:00,
    // shows 08:00.
    o["opened_at"] = p.opened ? agentTime(p.sentAt + 2 * 3600LL * 1000000) : json::value(nullptr);
    o["_website"] = p.website;
    o["run_date"] = p.runDate;
    o["sender_email"] = p.sender;
    o["subject"] = "A quick idea for " + p.company;
    o["tracking_id"] = "trk-" + std::to_string(p.id);
    // Matches "id" in the companies list, not "company_id", which companyJson shifts by 500.
    o["_companyId"] = p.companyId;
    o["_crmCompanyId"] = nullptr;
    o["crm_contact_id"] = nullptr;
    return o;
}

json::object companyJson(const AgentCompany& c)
{
    json::object o;
    o["id"] = c.id;
    // Kept different from the row id, so company 1 answers 501 here and a client that confuses the
    // two finds nothing that fits.
    o["company_id"] = c.id + 500;
    o["company_name"] = c.name;
    o["website"] = c.website;
    o["email_sent"] = c.emailSent;
    o["run_date"] = c.runDate;
    o["status"] = c.status;
    o["opened"] = c.opened;
    o["open_count"] = c.openCount;
    o["sent_at"] = agentTime(c.sentAt);
    // As with contacts the time is derived, but one hour after sending instead of two.
    o["opened_at"] = c.opened ? agentTime(c.sentAt + 3600LL * 1000000) : json::value(nullptr);
    o["name"] = c.leadName;
    o["email"] = "";
    o["title"] = "";
    o["source"] = "agent";
    o["created_on"] = c.runDate + "T06:00:00Z";
    o["updated_at"] = c.runDate + "T06:00:00Z";
    o["crm_contact_id"] = nullptr;
    o["crm_company_id"] = nullptr;
    o["contact_count"] = c.contactCount;
    json::array found;
    // Only names are stored, so the other keys are filled with blanks to give each entry its full
    // shape.
    for (const std::string& n : c.foundContacts)
        found.push_back(json::object {
            { "name", n }, { "email", "" }, { "title", "" }, { "linkedin_url", "" }, { "crm_contact_id", nullptr } });
    o["found_contacts"] = std::move(found);
    json::array mails;
    // A mail's opening shows in its flag and in an open_count of 1. Its opened_at is null even
    // then.
    for (const AgentMail& m : c.mails)
        mails.push_back(json::object { { "id", m.id }, { "sent", m.sent }, { "opened", m.opened },
            { "open_count", m.opened ? 1 : 0 }, { "sender_email", m.sender }, { "to_email", m.toEmail },
            { "to_name", m.toName }, { "to_title", "" }, { "subject", m.subject }, { "sent_at", agentTime(m.sentAt) },
            { "opened_at", nullptr }, { "tracking_id", "mail-" + std::to_string(m.id) } });
    o["tracked_emails"] = std::move(mails);
    return o;
}

void listContacts(Exchange& ex)
{
    ResultFilters f;
    if (!readResultFilters(ex, f))
        return;
    // The rows are copied out as JSON inside the read and paged after it, so no reference into the
    // store outlives the callback. A table that does not exist yet gives an empty list.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* t = data.findTable<EmailAgentTable>())
            for (const AgentContact& p : t->contacts)
                if (p.business == ex.me().business && inRange(f, p.runDate)
                    && statusMatches(f.status, p.sentAt != 0, p.opened)
                    && (textHas(p.name, f.search) || textHas(p.company, f.search) || textHas(p.email, f.search)))
                    out.push_back(contactJson(p));
        return out;
    });
    paged(ex, rows);
}

// Works like listContacts, but sent means the company's emailSent flag, and the search covers name
// and website only, not the found contacts or the mail addresses.
void listCompanies(Exchange& ex)
{
    ResultFilters f;
    if (!readResultFilters(ex, f))
        return;
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* t = data.findTable<EmailAgentTable>())
            for (const AgentCompany& c : t->companies)
                if (c.business == ex.me().business && inRange(f, c.runDate)
                    && statusMatches(f.status, c.emailSent, c.opened)
                    && (textHas(c.name, f.search) || textHas(c.website, f.search)))
                    out.push_back(companyJson(c));
        return out;
    });
    paged(ex, rows);
}

// Counts contacts and companies of the bearer's business in one read, so the totals and the daily
// series agree. Only the date range narrows the figures: status_filter and search are still
// validated, and can answer 400, but don't change the counts.
void funnelStats(Exchange& ex)
{
    ResultFilters f;
    if (!readResultFilters(ex, f))
        return;
    const json::object out = ex.ctx.store.read([&](const StoreData& data) {
        int emails = 0, sent = 0, opened = 0, companies = 0, sentCompanies = 0, openedCompanies = 0, mails = 0;
        // Keyed by day text, so the series comes out in date order. A day's first use creates its
        // array with zeros; slot 0 counts companies, 1 contacts, 2 sent and 3 opened.
        std::map<std::string, std::array<int, 5>> days;
        if (const auto* t = data.findTable<EmailAgentTable>()) {
            for (const AgentContact& p : t->contacts) {
                if (p.business != ex.me().business || !inRange(f, p.runDate))
                    continue;
                ++emails;
                sent += p.sentAt ? 1 : 0;
                opened += p.opened ? 1 : 0;
                auto& d = days[p.runDate];
                d[1] += 1;
                d[2] += p.sentAt ? 1 : 0;
                d[3] += p.opened ? 1 : 0;
            }
            for (const AgentCompany& c : t->companies) {
                if (c.business != ex.me().business || !inRange(f, c.runDate))
                    continue;
                ++companies;
                sentCompanies += c.emailSent ? 1 : 0;
                openedCompanies += c.opened ? 1 : 0;
                // Counts stored mails whether sent or not. The seed gives business 1 68 of them,
                // which with its 60 contacts makes an emails_total of 128.
                mails += int(c.mails.size());
                days[c.runDate][0] += 1;
            }
        }
        json::object o;
        o["emails"] = emails;
        o["emails_sent"] = sent;
        o["emails_opened"] = opened;
        o["companies"] = companies;
        o["enriched_companies"] = companies;
        o["sent_companies"] = sentCompanies;
        o["opened_companies"] = openedCompanies;
        o["leads"] = opened;
        // Later funnel stages are fixed shares of the opened contacts, rounded down. The seed's 34
        // opened give 17 created leads, 8 responses and 5 qualified.
        o["leads_created"] = opened / 2;
        o["opened_contacts"] = opened;
        o["responded"] = opened / 4;
        o["qualified"] = opened / 6;
        // Only the whole history knows its mail total; a range falls back.
        o["emails_total"] = f.after.empty() && f.before.empty() ? emails + mails : 0;
        o["updated_at"] = isoTime(nowMicros());
        json::array series;
        // Days without a contact or company are left out, not filled with zeros. The daily leads
        // are halved and rounded down, so a day with one opened contact shows 0.
        for (const auto& [day, n] : days)
            series.push_back(json::object { { "run_date", day }, { "companies", n[0] }, { "emails", n[1] },
                { "emails_sent", n[2] }, { "emails_opened", n[3] }, { "leads", n[3] / 2 } });
        o["series"] = std::move(series);
        return o;
    });
    sendJson(ex.res, 200, out);
}

json::object templateJson(const AiTemplate& a)
{
    json::object o;
    o["id"] = a.id;
    o["name"] = a.name;
    o["subject"] = a.subject;
    o["body"] = a.body;
    o["style"] = a.style;
    // Counts from zero while ids start at 1, so template 1 has index 0.
    o["template_index"] = a.id - 1;
    o["is_default"] = a.isDefault;
    o["is_global"] = a.isGlobal;
    o["created_on"] = isoTime(a.createdOn);
    o["updated_at"] = isoTime(a.updatedAt);
    return o;
}

void listAiTemplates(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* t = data.findTable<EmailAgentTable>())
            for (const AiTemplate& a : t->templates)
                if (a.business == ex.me().business)
                    out.push_back(templateJson(a));
        return out;
    });
    // Has the outer form of a paged answer, but holds all the rows at once, so next and previous
    // are null. listSettings answers the same way.
    json::object o;
    o["count"] = rows.size();
    o["next"] = nullptr;
    o["previous"] = nullptr;
    o["results"] = rows;
    sendJson(ex.res, 200, o);
}

// Puts the message in a list under the field's name, as in {"name": ["This field may not be
// blank."]}.
void sendFieldError(httplib::Response& res, const std::string& field, const char* message)
{
    json::object err;
    err[field] = json::array { json::value(message) };
    sendJson(res, 400, err);
}

// The body is checked in full before the write starts, so a refused update changes nothing. It
// also means that a bad field answers 400 even when the id does not exist.
void updateAiTemplate(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    for (const char* key : { "name", "subject", "body" })
        if (const json::value* v = body->if_contains(key); v && !v->is_string()) {
            sendFieldError(ex.res, key, "Not a valid string.");
            return;
        }
    if (const json::value* v = body->if_contains("is_default"); v && !v->is_bool()) {
        sendFieldError(ex.res, "is_default", "Must be a valid boolean.");
        return;
    }
    // Relies on the type check above, since get_string may only be used on a string. Subject and
    // body may be empty, only the name may not.
    if (const json::value* v = body->if_contains("name"); v && v->get_string().empty()) {
        sendFieldError(ex.res, "name", "This field may not be blank.");
        return;
    }
    const auto id = ex.intParam("id");
    std::optional<json::object> saved;
    ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<EmailAgentTable>().templates;
        // Comparing the business as well makes another business's template look like a missing
        // one, with the same 404.
        auto it = std::find_if(rows.begin(), rows.end(),
            [&](const AiTemplate& a) { return id && a.id == *id && a.business == ex.me().business; });
        if (it == rows.end())
            return false;
        if (const json::value* v = body->if_contains("name"))
            it->name = std::string(v->get_string());
        if (const json::value* v = body->if_contains("subject"))
            it->subject = std::string(v->get_string());
        if (const json::value* v = body->if_contains("body"))
            it->body = std::string(v->get_string());
        if (const json::value* v = body->if_contains("is_default")) {
            // One default per business.
            if (v->get_bool())
                for (AiTemplate& other : rows)
                    if (other.business == it->business)
                        other.isDefault = false;
            // Must come after the loop, which also clears the flag of this very row. Sending false
            // skips the loop and can leave the business without a default.
            it->isDefault = v->get_bool();
        }
        // The time moves even if the body was {} and no field changed.
        it->updatedAt = nowMicros();
        // Copied inside the write, so the answer shows the row exactly as this update left it.
        saved = templateJson(*it);
        return true;
    });
    if (!saved) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    sendJson(ex.res, 200, *saved);
}

json::object settingsJson(const AgentSettings& s)
{
    json::object o;
    // The id lives in the struct and not in fields. writeSettings drops an "id" from the body, so
    // the loop below cannot overwrite it.
    o["id"] = s.id;
    for (const auto& m : s.fields)
        o[m.key()] = m.value();
    return o;
}

void listSettings(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const auto* t = data.findTable<EmailAgentTable>())
            for (const AgentSettings& s : t->settings)
                if (s.business == ex.me().business)
                    out.push_back(settingsJson(s));
        return out;
    });
    json::object o;
    o["count"] = rows.size();
    o["next"] = nullptr;
    o["previous"] = nullptr;
    o["results"] = rows;
    sendJson(ex.res, 200, o);
}

void integrationsStatus(Exchange& ex)
{
    // The seeded LinkedIn agents: users 1 and 5 have one connected.
    const bool linkedin = ex.me().id == 1 || ex.me().id == 5;
    json::object o;
    // Reported as connected for everyone, with the bearer's own address. Neither entry looks at
    // the settings record, so send_linkedin may differ from the LinkedIn status.
    o["gmail"] = json::object { { "connected", true }, { "email", ex.me().email } };
    o["linkedin"] = json::object { { "connected", linkedin } };
    sendJson(ex.res, 200, o);
}

// These lists drive the checks in settingsError. A key in none of them is stored with whatever
// type it arrives in, so a new setting needs an entry here to be checked.
constexpr std::array<const char*, 4> kFlagKeys { "discovery_enabled", "outreach_enabled", "send_linkedin",
    "send_emails" };
constexpr std::array<const char*, 4> kCountKeys { "max_emails_per_day", "max_people_per_company", "discovery_limit",
    "outreach_pool_limit" };
constexpr std::array<const char*, 3> kTimeKeys { "discovery_time", "email_send_window_start", "email_send_window_end" };
constexpr std::array<const char*, 7> kTextKeys { "timezone", "sender_name", "sender_title", "sender_company",
    "sender_phone", "sender_website", "cta_link" };
constexpr std::array<const char*, 6> kFilterLists { "company_domains", "keyword_tags", "hq_locations",
    "exclude_hq_locations", "job_titles", "job_locations" };
// The job counts and the dates among these are texts as well: "5" passes where the number 5 is
// refused, and no date format is enforced.
constexpr std::array<const char*, 15> kFilterTexts { "company_name", "employee_range", "revenue_min", "revenue_max",
    "technologies", "latest_funding_min", "latest_funding_max", "total_funding_min", "total_funding_max",
    "funding_date_from", "funding_date_to", "job_count_min", "job_count_max", "job_date_from", "job_date_to" };

template <std::size_t N> bool among(const std::array<const char*, N>& keys, std::string_view key)
{
    // The string_view on the left makes this compare characters, not pointers.
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// The filters as the serializer takes them; the error's field, or empty.
std::string filtersError(const json::value& v, const char** message)
{
    if (!v.is_object()) {
        *message = "Expected a dictionary of items.";
        return "advanced_search_settings";
    }
    for (const auto& m : v.get_object()) {
        const std::string key(m.key());
        if (among(kFilterLists, key)) {
            // An empty list passes, because all_of is true when there is nothing to test.
            const bool ok = m.value().is_array()
                && std::all_of(m.value().get_array().begin(), m.value().get_array().end(),
                    [](const json::value& item) { return item.is_string(); });
            if (!ok) {
                *message = "Expected a list of strings.";
                // The dotted name tells which filter failed, such as
                // advanced_search_settings.job_titles.
                return "advanced_search_settings." + key;
            }
        } else if (among(kFilterTexts, key) && !m.value().is_string()) {
            *message = "Not a valid string.";
            return "advanced_search_settings." + key;
        }
    }
    return {};
}

// Checks every key of a PATCH or PUT body; the error's field, or empty.
std::string settingsError(const json::object& body, const char** message)
{
    // Two-digit 24-hour time: "07:45" and "23:59" pass, "7:45" and "24:00" don't. An empty text is
    // accepted separately below.
    static const std::regex time(R"(^([01]\d|2[0-3]):[0-5]\d$)");
    // Stops at the first bad key in the order of the body, so an answer names one field even if
    // several are wrong.
    for (const auto& m : body) {
        const std::string key(m.key());
        const json::value& v = m.value();
        if (among(kFlagKeys, key) && !v.is_bool()) {
            *message = "Must be a valid boolean.";
            return key;
        }
        // The parser stores 10.0 as a double, so is_int64 refuses it. Negative counts and those
        // above 100000 get the same message.
        if (among(kCountKeys, key) && !(v.is_int64() && v.get_int64() >= 0 && v.get_int64() <= 100000)) {
            *message = "A valid integer is required.";
            return key;
        }
        if (among(kTimeKeys, key)
            && !(v.is_string() && (v.get_string().empty() || std::regex_match(std::string(v.get_string()), time)))) {
            *message = "Time has wrong format. Use one of these formats instead: hh:mm.";
            return key;
        }
        if (among(kTextKeys, key) && !v.is_string()) {
            *message = "Not a valid string.";
            return key;
        }
        if (key == "advanced_search_settings") {
            // filtersError has set the message by the time it returns a field, so only the name is
            // passed up.
            const std::string field = filtersError(v, message);
            if (!field.empty())
                return field;
        }
    }
    return {};
}

// Serves PATCH and PUT, and both merge by top-level key, so PUT also keeps the settings it is not
// sent. The filters count as one value: sending {"advanced_search_settings": {"company_name":
// "A"}} drops the stored job_titles and the rest, with either method.
void writeSettings(Exchange& ex, bool replaceFilters)
{
    const auto body = bodyOfFoundRow(
        ex, &EmailAgentTable::settings, [&](const AgentSettings& s) { return s.business == ex.me().business; });
    // No answer is sent from here: an empty result means bodyOfFoundRow has dealt with the
    // request.
    if (!body)
        return;
    const char* message = "";
    if (const std::string field = settingsError(*body, &message); !field.empty()) {
        sendFieldError(ex.res, field, message);
        return;
    }
    if (replaceFilters && !body->contains("advanced_search_settings")) {
        sendFieldError(ex.res, "advanced_search_settings", "This field is required.");
        return;
    }
    const auto id = ex.intParam("id");
    std::optional<json::object> saved;
    // The row is looked up again inside the write, so the change never rests on a row found
    // earlier, and saved stays empty if it is no longer there.
    ex.ctx.store.write([&](StoreData& data) {
        for (AgentSettings& s : data.table<EmailAgentTable>().settings)
            if (id && s.id == *id && s.business == ex.me().business) {
                // Keys unknown to settingsError are stored too. Only "id" is skipped, which keeps
                // the record's identity out of reach of the body.
                for (const auto& m : *body)
                    if (m.key() != "id")
                        s.fields[m.key()] = m.value();
                saved = settingsJson(s);
                return true;
            }
        return false;
    });
    if (!saved) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    sendJson(ex.res, 200, *saved);
}

// Starts no work: it raises the serial and answers with a made-up task id. The record's flags are
// not consulted, so the task is "queued" even with outreach switched off.
void runNow(Exchange& ex)
{
    const auto id = ex.intParam("id");
    std::string task;
    ex.ctx.store.write([&](StoreData& data) {
        EmailAgentTable& t = data.table<EmailAgentTable>();
        for (const AgentSettings& s : t.settings)
            if (id && s.id == *id && s.business == ex.me().business) {
                char buf[48];
                const int n = ++t.taskSerial;
                // Fills the 36 characters of a UUID, which fit the buffer with the closing null.
                // The first run for record 3 of business 1 gives
                // 5eed0001-0003-4001-a001-000000c0ffef. The remainder by 4096 holds the serial to
                // three hex digits in the third group.
                std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-a%03x-%012x", 0x5eed0000u + unsigned(n), unsigned(s.id),
                    unsigned(n % 4096), unsigned(s.business), 0xc0ffeeu + unsigned(n));
                task = buf;
                return true;
            }
        return false;
    });
    // A found record always yields a text, so an empty one means that the id is unknown or belongs
    // to another business.
    if (task.empty()) {
        sendDetail(ex.res, 404, "Not found.");
        return;
    }
    json::object o;
    o["task_id"] = task;
    o["status"] = "queued";
    sendJson(ex.res, 200, o);
}

void installEmailAgentRoutes(Router& router, Context&)
{
    // Each route of this feature asks for a bearer, which the handlers count on when they read
    // ex.me().
    router.get("/hiring-outreach-results/funnel_stats/", Access::Bearer, funnelStats);
    router.get("/hiring-outreach-results/combined_contacts/", Access::Bearer, listContacts);
    router.get("/hiring-outreach-results/combined_leads/", Access::Bearer, listCompanies);
    router.get("/hiring-outreach-results/automation/scheduler/status/", Access::Bearer, [](Exchange& ex) {
        json::object o;
        o["is_running"] = true;
        o["status"] = "running";
        o["active_sources"] = 3;
        sendJson(ex.res, 200, o);
    });
    // Fixed values that match the seeded record of business 1. They don't follow later changes to
    // the settings, and business 2 also reads 21:30 here while its own record says 18:00.
    router.get("/hiring-outreach-results/automation/scheduler/config/", Access::Bearer, [](Exchange& ex) {
        json::object config;
        config["discovery_enabled"] = true;
        config["outreach_enabled"] = true;
        config["send_emails"] = true;
        config["discovery_limit"] = 25;
        config["max_email_companies"] = 15;
        config["max_people_per_company"] = 3;
        config["outreach_pool_limit"] = 200;
        config["timezone"] = "Europe/Lisbon";
        config["discovery_time"] = "07:45";
        config["email_send_window_start"] = "08:30";
        config["email_send_window_end"] = "21:30";
        config["outreach_trigger_time"] = "09:00";
        json::object o;
        o["config"] = std::move(config);
        o["business"] = ex.me().business;
        sendJson(ex.res, 200, o);
    });
    router.get("/email-ai-templates/", Access::Bearer, listAiTemplates);
    router.patch("/email-ai-templates/{id:int}/", Access::Bearer, updateAiTemplate);
    router.get("/hiring-outreach-settings/", Access::Bearer, listSettings);
    router.get("/hiring-outreach-settings/integrations_status/", Access::Bearer, integrationsStatus);
    router.patch("/hiring-outreach-settings/{id:int}/", Access::Bearer, [](Exchange& ex) { writeSettings(ex, false); });
    // The true only makes advanced_search_settings compulsory. The merge is the same as for PATCH.
    router.put("/hiring-outreach-settings/{id:int}/", Access::Bearer, [](Exchange& ex) { writeSettings(ex, true); });
    router.post("/hiring-outreach-settings/{id:int}/run_now/", Access::Bearer, runNow);
}

} // namespace email_agent

Feature emailAgentFeature()
{
    // The seed, the handlers and the last member must all name EmailAgentTable, since the store
    // finds a table by its type.
    return { "email-agent", &email_agent::seedEmailAgent, &email_agent::installEmailAgentRoutes,
        keptTable<email_agent::EmailAgentTable>() };
}

} // namespace devserver
