// The second-version outreach agent of the bearer's business (/outreach/):
// the mails it drafted and sent, the people and companies it discovered, its
// one configuration, its senders with the linked Google accounts, the
// warm-up send, its activity log (lines, runs, summary, timeline), the
// drafting run, the contact import, and the template generation and preview
// it asks the AI side for. The OUTREACH templates themselves are served by
// the template routes.
//
// The seed, counted back from the moment the seed loads: for business 1, 150
// people (45 of them "Head of Procurement", some without an address, some
// whose search said "NOT_FOUND"), 60 companies (statuses include " Failed ",
// "Sent " and the empty text), 300 mails over six weeks (every status, one
// "Sent", some planned for next week, bodies under each of the four body
// keys, one with a tracking image), three senders (Resend warming, SMTP,
// a paused Gmail one), two linked Google accounts, a configuration, six runs
// of log lines at every level (one run with an event the client does not
// know, one with nothing but its sweep) and 24 timeline steps. Business 2
// has a little of each.
//
// Writes are typed as the main API's serializers type them; a wrong type, an
// unknown sender or configuration of another business is refused.

#include "core/context.h"
#include "core/features.h"
#include "core/http.h"
#include "core/router.h"
#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/kept_table.h"

#include <boost/describe.hpp>
#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace json = boost::json;

namespace devserver {

namespace outreach_agent {

// Times are counted in microseconds. An hour is 3,600,000,000, which does not fit a 32-bit int, so
// time arithmetic has to stay in Micros.
constexpr Micros kSecond = 1000000;
constexpr Micros kHour = 3600 * kSecond;
constexpr Micros kDay = 24 * kHour;

struct Person {
    int id = 0;
    int business = 0;
    std::string name, role, email, status, company, linkedin;
    // Absent goes out as null. The seed uses "verified", "not_found" and "NOT_FOUND", and
    // importContacts writes "imported", so a comparison has to allow for different case.
    std::optional<std::string> emailStatus;
    Micros createdOn = 0;
};

struct DiscoveredCompany {
    int id = 0;
    int business = 0;
    std::string name, website, status, city, country, source;
    bool contactFound = false;
    int contactCount = 0;
    Micros createdOn = 0;
};

struct Mail {
    int id = 0;
    int business = 0;
    // bodyKey names the JSON key under which mailJson sends the body, so the same field may reach
    // the client as "content" in one mail and "html_body" in another.
    std::string subject, bodyKey, body, toEmail, status, senderEmail, senderType, personName, companyName;
    bool bodyNullFirst = false; // "body": null before the key that holds it
    Micros eta = 0, sendDate = 0, createdOn = 0; // 0: none
    bool opened = false;
    int openCount = 0;
};

struct Sender {
    int id = 0;
    int business = 0;
    // The type may be in mixed case: the seeded Gmail sender holds "Gmail" until a PATCH passes it
    // through applySenderBody, which stores lower case.
    std::string type, email;
    bool active = true;
    int dailyCapacity = 50;
    int sentToday = 0;
    Micros lastSend = 0;
    bool warming = false;
    Micros warmingStartedAt = 0;
    std::optional<std::string> smtpHost, smtpSecurity;
    std::optional<int> smtpPort;
    // Maps a week number written as text to a number, as in "2": 10. A sender body replaces the
    // whole object.
    json::object warmingRule;
    int coolDownLimit = 100;
    int coolDownDays = 6;
    // Refers to a GmailAccount id. applySenderBody refuses an account that another sender holds,
    // and listGmailAccounts works out already_used from this field.
    std::optional<int> gmailIntegrationId;
    std::string resendKey; // kept, never sent back
    // Records that a password was given. The password text itself is not stored.
    bool smtpPasswordSet = false;
};

struct GmailAccount {
    int id = 0;
    int business = 0;
    std::string email;
};

struct AgentConfig {
    int id = 0;
    int business = 0;
    json::object fields; // every key but "id"
};

// Lines are appended in time order within a run, and listLogs relies on that when it is asked for
// one run, because it then skips sorting.
struct LogLine {
    int id = 0;
    int business = 0;
    std::string runId, event, level, message, contactName, companyName;
    std::optional<int> emailId;
    Micros createdOn = 0;
};

struct TimelineStep {
    int business = 0;
    std::string id, kind, note;
    Micros time = 0;
    int companies = 0, contacts = 0, drafted = 0, scheduled = 0, sent = 0, errors = 0;
};

// The rows of all businesses share these vectors, so a handler has to filter by the bearer's
// business itself. People, senders and log lines take their ids from counters that do not go back
// on deletion, while companies, mails, linked accounts and configurations have ids fixed by the
// seed.
struct OutreachTable {
    std::vector<Person> people;
    std::vector<DiscoveredCompany> companies;
    std::vector<Mail> mails;
    std::vector<Sender> senders;
    std::vector<GmailAccount> gmail;
    std::vector<AgentConfig> configs;
    std::vector<LogLine> logs;
    std::vector<TimelineStep> timeline;
    int nextPersonId = 1;
    int nextSenderId = 1;
    int nextLogId = 1;
    int draftRuns = 0;
    int generationBatch = 0;
    int nextCandidateId = 1;
};

// Boost.Describe knows just the members named in these lists. A field added to a struct has to be
// added to its list too, or code that walks the described members passes over it. The empty second
// argument says the struct has no bases.
BOOST_DESCRIBE_STRUCT(Person, (), (id, business, name, role, email, status, company, linkedin, emailStatus, createdOn))
BOOST_DESCRIBE_STRUCT(DiscoveredCompany, (),
    (id, business, name, website, status, city, country, source, contactFound, contactCount, createdOn))
BOOST_DESCRIBE_STRUCT(Mail, (),
    (id, business, subject, bodyKey, body, toEmail, status, senderEmail, senderType, personName, companyName,
        bodyNullFirst, eta, sendDate, createdOn, opened, openCount))
BOOST_DESCRIBE_STRUCT(Sender, (),
    (id, business, type, email, active, dailyCapacity, sentToday, lastSend, warming, warmingStartedAt, smtpHost,
        smtpSecurity, smtpPort, warmingRule, coolDownLimit, coolDownDays, gmailIntegrationId, resendKey,
        smtpPasswordSet))
BOOST_DESCRIBE_STRUCT(GmailAccount, (), (id, business, email))
BOOST_DESCRIBE_STRUCT(AgentConfig, (), (id, business, fields))
BOOST_DESCRIBE_STRUCT(
    LogLine, (), (id, business, runId, event, level, message, contactName, companyName, emailId, createdOn))
BOOST_DESCRIBE_STRUCT(
    TimelineStep, (), (business, id, kind, note, time, companies, contacts, drafted, scheduled, sent, errors))
BOOST_DESCRIBE_STRUCT(OutreachTable, (),
    (people, companies, mails, senders, gmail, configs, logs, timeline, nextPersonId, nextSenderId, nextLogId,
        draftRuns, generationBatch, nextCandidateId))

constexpr std::array<const char*, 20> kFirst { "Zoë", "Mateo", "Aylin", "Jonas", "Priyanka", "Søren", "Camila",
    "Tomasz", "Nadia", "Élodie", "Kenji", "Farah", "Lukas", "Ines", "Oluwaseun", "Greta", "Rafael", "Mei", "Björn",
    "Amara" };
constexpr std::array<const char*, 12> kLast { "Okonkwo", "Lindqvist", "García", "Novak", "Haddad", "Müller", "Sato",
    "Ferreira", "Kowalski", "Dubois", "Reyes", "Østergaard" };
constexpr std::array<const char*, 7> kRoles { "Head of Operations", "VP Sales", "COO", "Logistics Manager",
    "Supply Chain Director", "Founder", "" };
// seedBusinessOne indexes this array with 0 to 59 and no modulo, so it must keep at least 60
// names.
constexpr std::array<const char*, 60> kCompanyNames { "Brightwell Logistics", "Café Lumière", "Northgate Analytics",
    "Fjordline Maritime", "Quillon Health", "Ravenstone Mining", "Solvik Energi", "Tessaro Foods", "Umbra Security",
    "Veltrix Robotics", "Wexford Legal", "Yarrow Textiles", "Zephyr Aerospace", "Alderbank Capital", "Bramble & Co",
    "Corvid Software", "Dunmore Freight", "Emberly Studios", "Foxglove Pharma", "Grünwald Bau", "Halcyon Travel",
    "Ironleaf Forestry", "Juniper Telecom", "Kestrel Optics", "Lumen Dental", "Marlow Insurance", "Nimbus Cloudworks",
    "Orchard Retail", "Pinecrest Labs", "Quartzite Materials", "Riverside Clinics", "Saffron Kitchens",
    "Tidewater Ports", "Ursa Outdoor", "Vantage Realty", "Willowmere Schools", "Xylo Instruments", "Yellowfin Seafood",
    "Zenith Payments", "Açaí Natural", "Beacon Freightways", "Cobalt Ridge Mining", "Delta Verde Farms",
    "Eastwind Shipping", "Fennel & Thyme", "Glasshouse Media", "Harrowgate Steel", "Indigo Harbour Hotels",
    "Jasper Lane Bakery", "Kiln & Co Ceramics", "Lindenhof Kliniken", "Moraine Water", "Nordlys Fisk", "Oakhaven Homes",
    "Palisade Security", "Quayside Cold Chain", "Rowan Bikes", "Sable Creek Wines", "Thornbury Print", "Upland Dairy" };
// Stray spaces, capitals and the empty text are stored and sent as they stand, so whoever compares
// these statuses has to trim and lower them first.
constexpr std::array<const char*, 9> kCompanyStatuses { "discovered", "enriched", "drafted", "scheduled", "sent",
    "no_contact", " Failed ", "", "Sent " };
// Cities and countries are paired by position, as both are indexed with i % 6. Reordering one
// array alone would move Oslo out of Norway.
constexpr std::array<const char*, 6> kCities { "Hamburg", "Lyon", "Rotterdam", "Oslo", "Porto", "Gdańsk" };
constexpr std::array<const char*, 6> kCountries { "Germany", "France", "Netherlands", "Norway", "Portugal", "Poland" };
constexpr std::array<const char*, 4> kBodyKeys { "body", "body_html", "html_body", "content" };

// Keeps letters and digits and drops the rest. In the default C locale that includes the bytes of
// accented letters, so "Café Lumière" becomes "caflumire". A name with nothing left falls back to
// "example", which keeps the host from being empty.
std::string hostOf(const std::string& company)
{
    std::string host;
    for (unsigned char c : company)
        if (std::isalnum(c))
            host += char(std::tolower(c));
    return host.empty() ? std::string("example") : host;
}

// Drops digits and punctuation as well as lowering: "NOT_FOUND" and "not_found" both become
// "notfound", which the status pass in seedBusinessOne relies on.
std::string asciiLower(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if (std::isalpha(c))
            out += char(std::tolower(c));
    return out;
}

// Log lines are created here alone, so their ids rise in the order of appending, across runs and
// businesses. A contact or company left empty is sent as null by logJson.
void addLine(OutreachTable& t, int business, const std::string& run, const char* event, const char* level,
    std::string message, Micros at, std::string contact = {}, std::string company = {}, std::optional<int> mail = {})
{
    t.logs.push_back(LogLine { t.nextLogId++, business, run, event, level, std::move(message), std::move(contact),
        std::move(company), mail, at });
}

// The blocks build on each other: people pick a company, mails pick a person and a sender,
// statuses are read back from the mails, and log lines name people. The lookups take positions and
// sizes of whole vectors, so this has to run on an empty table and before seedBusinessTwo.
void seedBusinessOne(OutreachTable& t, Micros now)
{
    // Companies over six weeks, the newest last.
    for (int i = 0; i < 60; ++i) {
        DiscoveredCompany c;
        c.id = i + 1;
        c.business = 1;
        c.name = kCompanyNames[std::size_t(i)];
        // Leaves five companies without a website: i = 6, 19, 32, 45 and 58.
        c.website = i % 13 == 6 ? std::string() : "https://www." + hostOf(c.name) + ".example";
        c.status = kCompanyStatuses[std::size_t(i) % kCompanyStatuses.size()];
        // A company with status "no_contact" gets 0 and the others 1 to 4. contactFound is derived
        // from the count on the next line, so the two cannot disagree.
        c.contactCount = c.status == "no_contact" ? 0 : 1 + i % 4;
        c.contactFound = c.contactCount > 0;
        c.city = kCities[std::size_t(i) % kCities.size()];
        c.country = kCountries[std::size_t(i) % kCountries.size()];
        c.source = i % 2 ? "apollo" : "google_maps";
        // Companies come 16.8 hours apart (42 * 24 / 60). The first is 42 days old and the last, i
        // = 59, is 16.8 hours old.
        c.createdOn = now - 42 * kDay + Micros(i) * 42 * kDay / 60;
        t.companies.push_back(std::move(c));
    }
    // People: 45 of 150 are "Head of Procurement" (the one search that
    // matches them), every 17th has no address, every 23rd a "NOT_FOUND".
    for (int i = 0; i < 150; ++i) {
        Person p;
        p.id = t.nextPersonId++;
        p.business = 1;
        const std::string first = kFirst[std::size_t(i) % kFirst.size()];
        // Adding i / 20 shifts the last names by one on each pass through the 20 first names.
        // Without it a full name would return after 60 people; with it, after 80, so persons 1 and
        // 81 are namesakes.
        const std::string last = kLast[std::size_t(i + i / 20) % kLast.size()];
        p.name = first + " " + last;
        const bool procurement = i % 10 == 0 || i % 10 == 3 || i % 10 == 7;
        p.role = procurement ? "Head of Procurement" : kRoles[std::size_t(i) % kRoles.size()];
        // 7 and 60 share no factor, so the step of 7 reaches each of the 60 companies before one
        // repeats, at i = 60. A company thus has two or three people.
        const DiscoveredCompany& c = t.companies[std::size_t(i * 7) % t.companies.size()];
        p.company = c.name;
        const std::string local = asciiLower(first) + "." + asciiLower(last);
        // Two kinds of failed search are seeded. Here the address is empty and the status lower
        // case; further down some people keep an address with the status "NOT_FOUND". The status
        // pass after the mails treats both as "email_not_found".
        if (i % 17 == 5) {
            p.email.clear();
            p.emailStatus = "not_found";
        } else {
            p.email = local + "@" + hostOf(c.name) + ".example";
            // Some addresses come back with capitals from the finder.
            if (i % 9 == 2)
                p.email[0] = char(std::toupper(static_cast<unsigned char>(p.email[0])));
            // The order of the tests matters where both match: i = 96 has 96 % 23 = 4 and 96 % 5 =
            // 1, and becomes "NOT_FOUND". The second test alone leaves the status absent.
            p.emailStatus = i % 23 == 4 ? std::optional<std::string>("NOT_FOUND")
                : i % 5 == 1            ? std::optional<std::string>()
                                        : std::optional<std::string>("verified");
        }
        // The id at the end keeps the profile links of namesakes apart.
        p.linkedin = "https://www.linkedin.com/in/" + local + "-" + std::to_string(p.id);
        // Person 150 was found last year; the rest over the six weeks.
        p.createdOn = i == 149 ? now - 400 * kDay : now - 42 * kDay + Micros(i) * 42 * kDay / 150 - 3 * kHour;
        p.status = "discovered";
        t.people.push_back(std::move(p));
    }
    // Senders and the linked Google accounts.
    {
        // The order of insertion matters: the mails below alternate between the first two senders,
        // so the paused Gmail one has to stay third.
        Sender s;
        s.id = t.nextSenderId++;
        s.business = 1;
        s.type = "resend";
        s.email = "outreach@harborpine.example";
        s.dailyCapacity = 40;
        s.sentToday = 12;
        s.lastSend = now - 2 * kHour;
        s.warming = true;
        s.warmingStartedAt = now - 9 * kDay;
        s.warmingRule = json::object { { "1", 5 }, { "2", 10 }, { "3", 15 }, { "4", 20 }, { "5", 25 } };
        s.resendKey = "re_live_7Hq2kP9fQ";
        t.senders.push_back(s);
        Sender m;
        m.id = t.nextSenderId++;
        m.business = 1;
        m.type = "smtp";
        m.email = "sales@harborpine.example";
        m.dailyCapacity = 80;
        m.sentToday = 31;
        m.lastSend = now - 40 * 60 * kSecond;
        m.smtpHost = "smtp.harborpine.example";
        m.smtpPort = 587;
        m.smtpSecurity = "tls";
        m.smtpPasswordSet = true;
        m.coolDownLimit = 250;
        m.coolDownDays = 3;
        t.senders.push_back(m);
        Sender g;
        g.id = t.nextSenderId++;
        g.business = 1;
        g.type = "Gmail";
        g.email = "priya.raman@gmail.example";
        g.active = false;
        g.dailyCapacity = 30;
        g.gmailIntegrationId = 11;
        t.senders.push_back(g);
        // The Gmail sender above holds account 11 and no sender holds 12, so the list of linked
        // accounts starts with one used and one free.
        t.gmail.push_back({ 11, 1, "priya.raman@gmail.example" });
        t.gmail.push_back({ 12, 1, "growth.harborpine@gmail.example" });
    }
    // Mails: two per person over six weeks, the first in list order being
    // the newer. Statuses cycle; planned ones near the end fall next week.
    static const char* kSubjects[] = { "Quick idea for {company}", "Cutting freight costs at {company}",
        "{first}, a question about your suppliers", "Re: {company} and Harbor & Pine" };
    for (int j = 0; j < 300; ++j) {
        // Goes round the 150 people twice, so mails 1 and 151 both go to person 1.
        const Person& p = t.people[std::size_t(j) % t.people.size()];
        Mail m;
        m.id = j + 1;
        m.business = 1;
        const std::string first = p.name.substr(0, p.name.find(' '));
        std::string subject = kSubjects[j % 4];
        // A template holds a tag at most once, so replacing the first match is enough. Mail 1
        // becomes "Quick idea for Brightwell Logistics".
        for (const auto& [tag, value] : { std::pair<std::string, std::string>("{company}", p.company),
                 std::pair<std::string, std::string>("{first}", first) })
            if (auto at = subject.find(tag); at != std::string::npos)
                subject.replace(at, tag.size(), value);
        m.subject = subject;
        m.bodyKey = kBodyKeys[std::size_t(j) % kBodyKeys.size()];
        // True for j = 7, 15, 23 and so on. Their bodyKey is "content", as 7 % 4 = 3, so mailJson
        // sends a null "body" ahead of the key that holds the text.
        m.bodyNullFirst = j % 4 == 3 && j % 8 == 7;
        m.body = "<p>Hi " + first + ",</p><p>We help teams like " + p.company
            + " trim 12% off inbound freight without changing carriers.</p><p>Worth a short call?</p>"
              "<p>Priya Raman<br>Harbor &amp; Pine</p>";
        if (j == 4) // mail 5
            m.body += "<img src=\"https://track.harborpine.example/o/5.gif\" width=\"1\" height=\"1\">";
        // Addresses go out lower-cased; a person without one is matched by name.
        m.toEmail = asciiLower(p.email.substr(0, p.email.find('@'))).empty() ? std::string() : p.email;
        // The person's own address can keep a capital first letter, as person 3's does (i = 2).
        // Matching a mail to a person by address therefore has to ignore case.
        for (char& ch : m.toEmail)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        m.personName = p.name;
        m.companyName = p.company;
        const Sender& s = t.senders[std::size_t(j) % 2];
        m.senderEmail = s.email;
        m.senderType = s.type;
        // Mails come 3.36 hours apart (42 * 24 / 300), so a higher index is newer and a person's
        // second mail follows the first by 21 days. The status pass below depends on this order.
        m.createdOn = now - 42 * kDay + Micros(j) * 42 * kDay / 300;
        // Out of 20 mails in a row, 8 are sent, 4 scheduled, 5 pending and 3 failed. j = 77 would
        // be a failed one (77 % 20 = 17) and is taken out first to carry the capitalised "Sent".
        const int kind = j % 20;
        if (j == 77) {
            m.status = "Sent";
            m.sendDate = m.createdOn + kHour;
        } else if (kind < 8) {
            m.status = "sent";
            m.sendDate = m.createdOn + 2 * kHour;
            if (j % 3 == 0)
                m.eta = m.createdOn + kHour;
            // Two of five sent mails count as opened. The count then lies between 1 and 3, and an
            // unopened mail has 0, so the flag and the number agree.
            m.opened = j % 5 < 2;
            m.openCount = m.opened ? 1 + j % 3 : 0;
        } else if (kind < 12) {
            m.status = "scheduled";
            // From j = 260 on the send time lies 3 to 7 days ahead: j = 268 gives 3 + 268 % 5 = 6
            // days. The earlier ones are planned a day after creation, which is already past
            // although they still say "scheduled".
            m.eta = j >= 260 ? now + Micros(3 + j % 5) * kDay : m.createdOn + kDay;
        } else if (kind < 17) {
            m.status = "pending";
        } else {
            m.status = "failed";
            m.eta = m.createdOn + 6 * kHour;
        }
        t.mails.push_back(std::move(m));
    }
    // A person's status follows their newest mail.
    for (Person& p : t.people) {
        // This test comes before the mails are searched, because these people have mails too and
        // would otherwise take over a mail's status. asciiLower makes one spelling of "NOT_FOUND"
        // and "not_found".
        if (p.email.empty() || (p.emailStatus && asciiLower(*p.emailStatus) == "notfound")) {
            p.status = "email_not_found";
            continue;
        }
        // Walks from the end, where the newest mails are, and stops at the first with the same
        // name. The match is by name, so namesakes look at the same mail.
        for (auto it = t.mails.rbegin(); it != t.mails.rend(); ++it)
            if (it->personName == p.name) {
                p.status = it->status;
                break;
            }
        if (p.status == "discovered" && p.id % 3 == 0)
            p.status = "enriched";
    }
    // The status pass went by mail 300, which was this person's newest until then. Mail 150 is
    // moved to three hours ago below and becomes the newest, so the status is set by hand to agree
    // with it.
    t.people[150 - 1].status = "sent";
    // The mail to person 150 (found last year) went out this morning.
    for (Mail& m : t.mails)
        if (m.id == 150) {
            m.status = "sent";
            // Mail 150 was seeded as scheduled (149 % 20 = 9) and has a planned time, which has to
            // go now that it counts as sent.
            m.eta = 0;
            m.createdOn = now - 3 * kHour;
            m.sendDate = now - 2 * kHour;
        }
    // Gives one person the same capitalised status that mail 78 has, so a filter for "sent" finds
    // both only if it ignores case.
    t.people[1].status = "Sent";

    // The configuration ids are fixed, 4 here and 5 for business 2. No counter is needed, as the
    // routes below list and change configurations but do not add them.
    t.configs.push_back({ 4, 1,
        json::object { { "prompt", "Mid-sized logistics and food companies in Northern Europe that ship by sea." },
            { "roles", "Head of Procurement, COO, Logistics Manager" }, { "timezone", "Europe/Berlin" },
            { "enrich_time", "08:30:00" }, { "window_start", "09:00:00" }, { "window_end", "17:00:00" },
            { "max_companies", 25 }, { "max_emails", 60 }, { "max_people_per_company", 3 },
            { "discovery_mode", "scheduler" }, { "send_mode", "auto" },
            { "run_days", json::array { "mon", "tue", "wed", "thu", "fri" } }, { "active", true },
            { "override_email", "" } } });

    // Six runs over the last week, one line per step.
    const char* kRunEvents[] = { "discover", "people_found", "enrich", "draft", "schedule", "send" };
    for (int run = 0; run < 6; ++run) {
        // Run 0 starts 5 days and 16 hours ago and run 5 starts 16 hours ago. A full run takes 36
        // minutes, six times 90 + 120 + 150 seconds, plus the closing minute, so no line lies in
        // the future.
        const Micros start = now - Micros(6 - run) * kDay + 8 * kHour;
        // The first ten characters of the ISO time are the date. The number after it keeps the ids
        // apart even if two runs fell on one day.
        const std::string id = "run_" + isoTime(start).substr(0, 10) + "_" + std::to_string(run + 1);
        Micros at = start;
        addLine(t, 1, id, "sweep_start", "info", "Sweep started.", at);
        if (run == 4) {
            addLine(t, 1, id, "sweep_done", "info", "Nothing to do: the daily limits are reached.", at + 40 * kSecond);
            continue;
        }
        for (int e = 0; e < 6; ++e) {
            for (int k = 0; k < 3; ++k) {
                at += Micros(90 + k * 30) * kSecond;
                // A full run has 18 step lines, so run * 18 gives it its own stretch of people.
                // The highest index is 5 * 18 + 5 * 3 + 2 = 107. The mail id passed below is the
                // same index plus one, and that mail was written to this very person.
                const Person& p = t.people[std::size_t(run * 18 + e * 3 + k) % t.people.size()];
                const bool bad = (run + e + k) % 7 == 3;
                // A line has one level: bad rules out warn, and both come before "success". Run 0,
                // e = 1, k = 1 gives 2 % 7 = 2, not bad, and 2 % 5 = 2, so it is the warning "Only
                // one contact found".
                const bool warn = !bad && (run * 3 + e + k) % 5 == 2;
                const char* level = bad ? "error" : warn ? "warning" : e == 5 || e == 3 ? "success" : "info";
                std::string message;
                switch (e) {
                case 0:
                    message = bad ? "Search provider timed out." : "Found " + p.company + ".";
                    break;
                case 1:
                    message = warn ? "Only one contact found at " + p.company + "." : "Found " + p.name + ".";
                    break;
                case 2:
                    message = bad ? "No address found for " + p.name + "." : "Verified " + p.name + "'s address.";
                    break;
                case 3:
                    message = "Drafted a mail to " + p.name + ".";
                    break;
                case 4:
                    message = warn ? "Send window closed; planned for tomorrow." : "Scheduled for 10:15.";
                    break;
                default:
                    message = bad ? "SMTP refused the message (550)." : "Sent to " + p.name + ".";
                }
                // The discover step names a company and no contact, since no person is known yet.
                // From the draft step on the line also carries a mail id.
                addLine(t, 1, id, kRunEvents[e], level, std::move(message), at, e ? p.name : std::string(), p.company,
                    e >= 3 ? std::optional<int>(run * 18 + e * 3 + k + 1) : std::nullopt);
            }
        }
        // This event is not among kRunEvents. It comes 30 seconds after the last step and
        // "sweep_done" 60 seconds after it, so the lines stay in time order as appended.
        if (run == 2)
            addLine(
                t, 1, id, "reconcile_bounces", "warning", "Two bounces matched to earlier mails.", at + 30 * kSecond);
        addLine(t, 1, id, "sweep_done", "success", "Sweep finished.", at + 60 * kSecond);
    }
    for (int i = 0; i < 24; ++i) {
        TimelineStep s;
        s.business = 1;
        s.id = "tl-" + std::to_string(1000 + i);
        // The test for "discover" comes first, so i = 5 is a discover step although it is odd. Of
        // the rest, odd ones send and even ones enrich.
        s.kind = i % 3 == 2 ? "discover" : i % 2 ? "send" : "enrich";
        // The 24 steps lie 7 hours apart, the first 168 hours (seven days) ago and the last 7
        // hours ago.
        s.time = now - Micros(24 - i) * 7 * kHour;
        s.companies = s.kind == "send" ? 0 : 3 + i % 5;
        s.contacts = s.kind == "send" ? 0 : 5 + i % 7;
        s.drafted = s.kind == "enrich" ? 4 + i % 3 : 0;
        s.scheduled = s.kind == "send" ? 6 + i % 4 : 0;
        // One below the scheduled number of the same step: i = 1 gives 7 scheduled and 6 sent.
        s.sent = s.kind == "send" ? 5 + i % 4 : 0;
        s.errors = i % 5 == 3 ? 1 + i % 2 : 0;
        s.note = s.errors ? "Some addresses bounced." : s.kind == "send" ? "Morning window." : "Daily discovery.";
        t.timeline.push_back(std::move(s));
    }
}

// Continues after business 1, so it has to run second. Companies 61 to 64 and mails 301 to 304 are
// fixed numbers and would clash if business 1 were given more rows. People and senders use the
// counters, which gives persons 151 to 154 and sender 4.
void seedBusinessTwo(OutreachTable& t, Micros now)
{
    for (int i = 0; i < 4; ++i) {
        DiscoveredCompany c;
        c.id = 61 + i;
        c.business = 2;
        c.name = std::string("Meridian Partner ") + char('A' + i);
        c.website = "https://meridian" + std::to_string(i) + ".example";
        c.status = "discovered";
        c.createdOn = now - Micros(i + 1) * kDay;
        t.companies.push_back(c);
        Person p;
        p.id = t.nextPersonId++;
        p.business = 2;
        p.name = std::string("Solar Lead ") + char('A' + i);
        p.email = "lead" + std::to_string(i) + "@meridian" + std::to_string(i) + ".example";
        p.company = c.name;
        p.status = "discovered";
        p.createdOn = c.createdOn;
        t.people.push_back(p);
        Mail m;
        m.id = 301 + i;
        m.business = 2;
        m.subject = "Solar for " + c.name;
        m.bodyKey = "body";
        m.body = "<p>Hello from Meridian Solar.</p>";
        m.toEmail = p.email;
        m.personName = p.name;
        m.companyName = c.name;
        m.status = "pending";
        m.senderEmail = "hello@meridiansolar.example";
        m.senderType = "resend";
        m.createdOn = c.createdOn;
        t.mails.push_back(m);
    }
    Sender s;
    s.id = t.nextSenderId++;
    s.business = 2;
    s.type = "resend";
    s.email = "hello@meridiansolar.example";
    s.resendKey = "re_test_meridian";
    t.senders.push_back(s);
    t.configs.push_back({ 5, 2,
        json::object { { "prompt", "Farms with large barn roofs." }, { "roles", "Owner" },
            { "timezone", "Europe/Madrid" }, { "enrich_time", "07:00:00" }, { "window_start", "10:00:00" },
            { "window_end", "14:00:00" }, { "max_companies", 5 }, { "max_emails", 10 }, { "max_people_per_company", 1 },
            { "discovery_mode", "manual" }, { "send_mode", "hold" }, { "run_days", json::array { "daily" } },
            { "active", false }, { "override_email", "test@meridiansolar.example" } } });
    addLine(t, 2, "run_b2_1", "sweep_start", "info", "Sweep started.", now - kDay);
    addLine(t, 2, "run_b2_1", "sweep_done", "success", "Sweep finished.", now - kDay + kHour);
}

// An old contact list of business 1 whose contacts were all deleted since,
// which an import into the agent must cope with. Seeded after every other
// saved list, so no other id moves.
void seedOutreachLists(StoreData& data)
{
    CrmData& crm = data.table<CrmData>();
    // The new id is one above the highest in crm.lists, or 1 when there are none, so the other
    // lists have to be in place before this runs.
    int id = 1;
    for (const SavedList& l : crm.lists)
        id = std::max(id, l.id + 1);
    SavedList archived;
    archived.id = id++;
    archived.business = 1;
    archived.name = "Imported 2022 (archived)";
    archived.description = "Contacts of the 2022 trade fair, removed since.";
    archived.createdBy = 1;
    archived.createdOn = parseIsoTime("2022-11-03T10:00:00Z").value_or(0);
    archived.updatedAt = archived.createdOn;
    archived.keepsDeletedMembers = true;
    for (int gone : { 990001, 990002, 990003 })
        archived.members.push_back({ crm.nextListMemberId++, gone, std::nullopt, archived.createdOn });
    crm.lists.push_back(std::move(archived));
}

void seedOutreach(StoreData& data, const SeedFiles&)
{
    OutreachTable& t = data.table<OutreachTable>();
    // A fresh table also resets the id counters. seedBusinessOne needs that, because it treats
    // t.people[149] as person 150.
    t = OutreachTable();
    // Cuts off the fraction of a second. The spacings above are whole seconds too (42 days split
    // by 60, 150 or 300 give 60480, 24192 and 12096), so the seeded times are free of fractions.
    const Micros now = nowMicros() / kSecond * kSecond;
    seedBusinessOne(t, now);
    seedBusinessTwo(t, now);
    seedOutreachLists(data);
}

// In this table 0 stands for no time, so it goes out as null instead of a date.
json::value timeOrNull(Micros at)
{
    return at ? json::value(isoTime(at)) : json::value(nullptr);
}

// An absent emailStatus and an empty linkedin become null, while an empty role or address stays an
// empty string. Clients thus see two forms of "nothing" in one row.
json::object personJson(const Person& p)
{
    json::object o;
    o["id"] = p.id;
    o["name"] = p.name;
    o["role"] = p.role;
    o["email"] = p.email;
    o["status"] = p.status;
    o["email_status"] = p.emailStatus ? json::value(*p.emailStatus) : json::value(nullptr);
    o["company_name"] = p.company;
    o["contact_linkedin"] = p.linkedin.empty() ? json::value(nullptr) : json::value(p.linkedin);
    o["created_on"] = isoTime(p.createdOn);
    return o;
}

json::object companyJson(const DiscoveredCompany& c)
{
    json::object o;
    o["id"] = c.id;
    o["company_name"] = c.name;
    o["website"] = c.website;
    o["status"] = c.status;
    o["contact_found"] = c.contactFound;
    o["contact_count"] = c.contactCount;
    // Empty parts are left out instead of being sent as empty strings. extra_info itself is there
    // in either case, as an empty object for the companies of business 2.
    json::object extra;
    if (!c.city.empty())
        extra["city"] = c.city;
    if (!c.country.empty())
        extra["country"] = c.country;
    if (!c.source.empty())
        extra["source"] = c.source;
    o["extra_info"] = std::move(extra);
    o["created_on"] = isoTime(c.createdOn);
    return o;
}

json::object mailJson(const Mail& m)
{
    json::object o;
    o["id"] = m.id;
    o["subject"] = m.subject;
    // Has to come before the real body key, since Boost.JSON objects keep the order of insertion.
    // The test on bodyKey avoids a null that the next line would overwrite.
    if (m.bodyNullFirst && m.bodyKey != "body")
        o["body"] = nullptr;
    o[m.bodyKey] = m.body;
    o["to_email"] = m.toEmail;
    o["status"] = m.status;
    o["sender_email"] = m.senderEmail;
    o["sender_type"] = m.senderType;
    o["person_name"] = m.personName;
    o["company_name"] = m.companyName;
    o["scheduled_eta"] = timeOrNull(m.eta);
    o["send_date"] = timeOrNull(m.sendDate);
    o["opened"] = m.opened;
    o["open_count"] = m.openCount;
    o["created_on"] = isoTime(m.createdOn);
    return o;
}

// Three characters at each end stay visible, so a key of ten letters, "abcdefghij", becomes
// "abc****hij". Up to six characters nothing is shown, because the two ends would give the whole
// key away. The four stars do not reveal the length.
std::string masked(const std::string& key)
{
    return key.size() <= 6 ? std::string("****") : key.substr(0, 3) + "****" + key.substr(key.size() - 3);
}

json::object senderJson(const Sender& s)
{
    json::object o;
    o["id"] = s.id;
    o["sender_type"] = s.type;
    o["email"] = s.email;
    o["is_active"] = s.active;
    o["daily_capacity"] = s.dailyCapacity;
    o["sent_today"] = s.sentToday;
    o["last_send"] = timeOrNull(s.lastSend);
    o["is_warming"] = s.warming;
    o["warming_started_at"] = timeOrNull(s.warmingStartedAt);
    o["smtp_host"] = s.smtpHost ? json::value(*s.smtpHost) : json::value(nullptr);
    o["smtp_port"] = s.smtpPort ? json::value(*s.smtpPort) : json::value(nullptr);
    o["smtp_security"] = s.smtpSecurity ? json::value(*s.smtpSecurity) : json::value(nullptr);
    o["warming_rule"] = s.warmingRule;
    o["cool_down_limit"] = s.coolDownLimit;
    o["cool_down_days"] = s.coolDownDays;
    o["gmail_integration_id"] = s.gmailIntegrationId ? json::value(*s.gmailIntegrationId) : json::value(nullptr);
    // The key leaves the server in masked form, with a flag beside it. The client thus learns
    // whether a key is set without being able to send the real one back.
    o["resend_api_key_masked"] = s.resendKey.empty() ? json::value(nullptr) : json::value(masked(s.resendKey));
    o["resend_api_key_set"] = !s.resendKey.empty();
    o["smtp_password_set"] = s.smtpPasswordSet;
    return o;
}

json::object logJson(const LogLine& l)
{
    json::object o;
    o["id"] = l.id;
    o["run_id"] = l.runId;
    o["event"] = l.event;
    o["level"] = l.level;
    o["message"] = l.message;
    o["contact_name"] = l.contactName.empty() ? json::value(nullptr) : json::value(l.contactName);
    o["company_name"] = l.companyName.empty() ? json::value(nullptr) : json::value(l.companyName);
    o["email_id"] = l.emailId ? json::value(*l.emailId) : json::value(nullptr);
    o["created_on"] = isoTime(l.createdOn);
    return o;
}

// Newest first, as the main API orders these lists.
template <class Row, class ToJson>
json::array newestFirst(const std::vector<Row>& rows, int business, ToJson toJson, Micros Row::*at)
{
    // Sorts pointers, so the rows themselves are not copied. They stay valid because `rows` does
    // not change during the call. `at` points to the member that holds the time, which lets one
    // helper sort by createdOn or by time. The stable sort keeps the stored order for equal times.
    std::vector<const Row*> own;
    for (const Row& r : rows)
        if (r.business == business)
            own.push_back(&r);
    std::stable_sort(own.begin(), own.end(), [&](const Row* a, const Row* b) { return a->*at > b->*at; });
    json::array out;
    for (const Row* r : own)
        out.push_back(toJson(*r));
    return out;
}

// A missing parameter and an empty one look the same to the caller. listLogs takes both as no
// filter.
std::string param(const Exchange& ex, const char* key)
{
    return ex.req.has_param(key) ? ex.req.get_param_value(key) : std::string();
}

// Sends the message as a one-element array under the field's name, as in {"email": ["Enter a valid
// email address."]}. It does not end the handler, so the caller has to return straight afterwards
// or a later answer would replace this one.
void fieldError(httplib::Response& res, const std::string& field, const char* message)
{
    json::object err;
    err[field] = json::array { json::value(message) };
    sendJson(res, 400, err);
}

// Wants exactly one @, no white space, and a domain of two or more non-empty parts: a bare host
// name and two dots in a row both fail. So does an empty string, which is why checkConfigChanges
// tests for empty before it calls this.
bool validEmail(const std::string& text)
{
    static const std::regex email(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)");
    return std::regex_match(text, email);
}

// Accepts 00:00:00 to 23:59:59 with two digits in each place: "08:30:00" passes, "8:30:00" and
// "24:00:00" do not.
bool validClockWithSeconds(const std::string& text)
{
    static const std::regex clock(R"(^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$)");
    return std::regex_match(text, clock);
}

void listMails(Exchange& ex)
{
    // The JSON is built inside the read and paged after it, so nothing points into the store by
    // then. Without a table the answer is an empty page.
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        const OutreachTable* t = data.findTable<OutreachTable>();
        return t ? newestFirst(t->mails, ex.me().business, mailJson, &Mail::createdOn) : json::array();
    });
    paged(ex, rows);
}

void listPeople(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        const OutreachTable* t = data.findTable<OutreachTable>();
        return t ? newestFirst(t->people, ex.me().business, personJson, &Person::createdOn) : json::array();
    });
    paged(ex, rows);
}

void listCompanies(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        const OutreachTable* t = data.findTable<OutreachTable>();
        return t ? newestFirst(t->companies, ex.me().business, companyJson, &DiscoveredCompany::createdOn)
                 : json::array();
    });
    paged(ex, rows);
}

void listConfig(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const AgentConfig& c : t->configs)
                if (c.business == ex.me().business) {
                    json::object o;
                    // The id is kept outside `fields` and put in front here. patchConfig builds
                    // its answer the same way, so both routes return one shape.
                    o["id"] = c.id;
                    for (const auto& f : c.fields)
                        o[f.key()] = f.value();
                    out.push_back(std::move(o));
                }
        return out;
    });
    paged(ex, rows);
}

// The configuration's serializer: each key with its one type.
bool checkConfigChanges(Exchange& ex, const json::object& body)
{
    // Looks just at the keys that are present, so a PATCH may carry a single one. The first wrong
    // value sends its 400 and ends the check. Unknown keys pass here and are dropped by
    // patchConfig.
    static const std::set<std::string> texts { "prompt", "roles", "timezone", "discovery_mode", "send_mode" };
    static const std::set<std::string> clocks { "enrich_time", "window_start", "window_end" };
    static const std::set<std::string> counts { "max_companies", "max_emails", "max_people_per_company" };
    for (const auto& member : body) {
        const std::string key(member.key());
        const json::value& v = member.value();
        if (texts.count(key) && !v.is_string()) {
            fieldError(ex.res, key, "Not a valid string.");
            return false;
        }
        // An empty string passes and is stored, which clears the time. Text that is not empty
        // needs the full hh:mm:ss form.
        if (clocks.count(key)
            && (!v.is_string() || (!v.get_string().empty() && !validClockWithSeconds(std::string(v.get_string()))))) {
            fieldError(ex.res, key, "Time has wrong format. Use one of these formats instead: hh:mm:ss.");
            return false;
        }
        // 0 and 10000 are both allowed. A number written as 25.0 is a double in Boost.JSON and is
        // refused, as is null.
        if (counts.count(key) && (!v.is_int64() || v.get_int64() < 0 || v.get_int64() > 10000)) {
            fieldError(ex.res, key, "A valid integer is required.");
            return false;
        }
        if (key == "active" && !v.is_bool()) {
            fieldError(ex.res, key, "Must be a valid boolean.");
            return false;
        }
        // null: no override address.
        if (key == "override_email" && !v.is_null()
            && (!v.is_string() || (!v.get_string().empty() && !validEmail(std::string(v.get_string()))))) {
            fieldError(ex.res, key, "Enter a valid email address.");
            return false;
        }
        if (key == "run_days") {
            if (!v.is_array()) {
                fieldError(ex.res, key, "Expected a list of items.");
                return false;
            }
            // Kept as sent, unknown days included: the agent skips what it does not know.
            for (const json::value& d : v.get_array())
                if (!d.is_string()) {
                    fieldError(ex.res, key, "Not a valid string.");
                    return false;
                }
        }
    }
    return true;
}

void patchConfig(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    // The whole body is checked before the write starts, so a bad key cannot leave a configuration
    // half changed.
    if (!checkConfigChanges(ex, *body))
        return;
    // A new configuration key belongs here and in checkConfigChanges: missing here it is silently
    // ignored, missing there its type goes unchecked. "id" is not in the set, so a body cannot
    // change it.
    static const std::set<std::string> known { "prompt", "roles", "timezone", "enrich_time", "window_start",
        "window_end", "max_companies", "max_emails", "max_people_per_company", "discovery_mode", "send_mode",
        "run_days", "active", "override_email" };
    // A configuration of another business does not match and ends in the same 404 as an id that
    // does not exist.
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        for (AgentConfig& c : data.table<OutreachTable>().configs)
            if (id && c.id == *id && c.business == ex.me().business) {
                // Keys in the body overwrite single fields, and those left out keep their value.
                for (const auto& member : *body)
                    if (known.count(std::string(member.key())))
                        c.fields[member.key()] = member.value();
                json::object o;
                o["id"] = c.id;
                for (const auto& f : c.fields)
                    o[f.key()] = f.value();
                sendJson(ex.res, 200, o);
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void listSenders(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const Sender& s : t->senders)
                if (s.business == ex.me().business)
                    out.push_back(senderJson(s));
        return out;
    });
    paged(ex, rows);
}

void listGmailAccounts(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const GmailAccount& g : t->gmail)
                if (g.business == ex.me().business) {
                    // Looks at the senders of all businesses, as the check in applySenderBody
                    // does, so the flag agrees with what that check would refuse. A sender without
                    // an account compares unequal, because an empty optional does not equal a
                    // number.
                    const bool used = std::any_of(t->senders.begin(), t->senders.end(),
                        [&](const Sender& s) { return s.gmailIntegrationId == g.id; });
                    out.push_back(json::object { { "id", g.id }, { "email", g.email }, { "already_used", used } });
                }
        return out;
    });
    // This list is not paged: the answer is a bare object with "results".
    json::object o;
    o["results"] = rows;
    sendJson(ex.res, 200, o);
}

// Applies what a sender body sets; false (the 400 sent) when it is unusable.
// `creating` requires the type and its secrets.
bool applySenderBody(Exchange& ex, const json::object& body, Sender& s, bool creating, const OutreachTable& t)
{
    // These three readers share one rule. A missing key leaves the target as it is and counts as
    // success; a wrong type sends the 400 and returns false. That lets one function serve both
    // creation and PATCH. After a false the response is already written, so the chains below stop
    // at the first failure.
    auto text = [&](const char* key, std::string& into) {
        const json::value* v = body.if_contains(key);
        if (!v)
            return true;
        if (!v->is_string()) {
            fieldError(ex.res, key, "Not a valid string.");
            return false;
        }
        into = std::string(v->get_string());
        return true;
    };
    // The bounds are inclusive, from `min` to 100000, and are tested before the cast, so the value
    // fits an int.
    auto count = [&](const char* key, int& into, int min) {
        const json::value* v = body.if_contains(key);
        if (!v)
            return true;
        if (!v->is_int64() || v->get_int64() < min || v->get_int64() > 100000) {
            fieldError(ex.res, key, "A valid integer is required.");
            return false;
        }
        into = int(v->get_int64());
        return true;
    };
    auto flag = [&](const char* key, bool& into) {
        const json::value* v = body.if_contains(key);
        if (!v)
            return true;
        if (!v->is_bool()) {
            fieldError(ex.res, key, "Must be a valid boolean.");
            return false;
        }
        into = v->get_bool();
        return true;
    };
    // Starting from the stored type lets a PATCH leave it out. A true use_ flag wins over
    // sender_type, and among several the last in the order resend, smtp, gmail wins: use_resend
    // together with use_gmail gives "gmail".
    std::string type = s.type;
    if (!text("sender_type", type))
        return false;
    // The client names the kind by its use_ flags.
    for (const char* kind : { "resend", "smtp", "gmail" })
        if (const json::value* v = body.if_contains(std::string("use_") + kind); v && v->is_bool() && v->get_bool())
            type = kind;
    type = lower(type);
    if (type != "resend" && type != "smtp" && type != "gmail") {
        fieldError(ex.res, "sender_type", creating && type.empty() ? "This field is required." : "Not a valid choice.");
        return false;
    }
    // From here on `s` is changed step by step, and a later refusal leaves it half changed.
    // Callers therefore pass a copy and store it only after true.
    s.type = type;
    if (!text("email", s.email))
        return false;
    // The capacity and the cool-down limit have to be at least 1, while the cool-down days may be
    // 0.
    if (!flag("is_active", s.active) || !flag("is_warming", s.warming) || !count("daily_capacity", s.dailyCapacity, 1)
        || !count("cool_down_limit", s.coolDownLimit, 1) || !count("cool_down_days", s.coolDownDays, 0))
        return false;
    if (const json::value* v = body.if_contains("warming_rule")) {
        if (!v->is_object()) {
            fieldError(ex.res, "warming_rule", "Expected a dictionary of items.");
            return false;
        }
        for (const auto& member : v->get_object())
            if (!member.value().is_number()) {
                fieldError(ex.res, "warming_rule", "Every week needs a number.");
                return false;
            }
        // Replaces the stored rule instead of merging into it: a body with just week "2" drops the
        // other weeks.
        s.warmingRule = v->get_object();
    }
    if (s.type == "smtp") {
        // The locals start from the stored values, so a PATCH with one SMTP key keeps the others.
        // A sender without any gets port 587 and "tls".
        std::string host = s.smtpHost.value_or(""), security = s.smtpSecurity.value_or("tls"), password;
        int port = s.smtpPort.value_or(587);
        if (!text("smtp_host", host) || !count("smtp_port", port, 1) || !text("smtp_security", security)
            || !text("smtp_password", password))
            return false;
        if (host.empty()) {
            fieldError(ex.res, "smtp_host", "This field is required for SMTP senders.");
            return false;
        }
        if (security != "tls" && security != "ssl" && security != "none") {
            fieldError(ex.res, "smtp_security", "Not a valid choice.");
            return false;
        }
        // A password sent replaces the stored one (an empty one erases it);
        // none sent keeps it.
        if (body.contains("smtp_password"))
            s.smtpPasswordSet = !password.empty();
        // Tested after the flag was updated, so an SMTP body with an empty password ends in this
        // 400. The stored sender keeps its flag, as the caller throws the changed copy away.
        if (!s.smtpPasswordSet) {
            fieldError(ex.res, "smtp_password", "This field is required for SMTP senders.");
            return false;
        }
        s.smtpHost = host;
        s.smtpPort = port;
        s.smtpSecurity = security;
    } else if (s.type == "resend") {
        // An empty or missing key leaves the stored one in place.
        std::string key;
        if (!text("resend_api_key", key))
            return false;
        // Without a key of its own the sender uses the default account.
        if (!key.empty())
            s.resendKey = key;
    } else {
        if (const json::value* v = body.if_contains("gmail_integration_id")) {
            const auto id = jsonId(*v);
            // An account of another business gets the same answer as one that does not exist. Once
            // `own` is true the id is known to be present, so the code after it may read *id.
            const bool own = id && std::any_of(t.gmail.begin(), t.gmail.end(), [&](const GmailAccount& g) {
                return g.id == *id && g.business == ex.me().business;
            });
            if (!own) {
                fieldError(ex.res, "gmail_integration_id", "No linked Google account with this id.");
                return false;
            }
            // Leaving out the sender itself lets a PATCH repeat the account it already has. On
            // creation s.id is still 0, which no stored sender has, since the counter starts at 1.
            const bool taken = std::any_of(t.senders.begin(), t.senders.end(),
                [&](const Sender& o) { return o.id != s.id && o.gmailIntegrationId == *id; });
            if (taken) {
                fieldError(ex.res, "gmail_integration_id", "This Google account already sends for another sender.");
                return false;
            }
            s.gmailIntegrationId = *id;
            // Takes over the account's address if the sender has none, so one given in the body
            // stays. This has to happen before the address check at the end, which would refuse an
            // empty one.
            for (const GmailAccount& g : t.gmail)
                if (g.id == *id && s.email.empty())
                    s.email = g.email;
        }
        // Tests the result instead of the body, so a PATCH that does not mention the account
        // passes when one is already stored.
        if (!s.gmailIntegrationId) {
            fieldError(ex.res, "gmail_integration_id", "This field is required for Gmail senders.");
            return false;
        }
    }
    if (!validEmail(s.email)) {
        fieldError(ex.res, "email", "Enter a valid email address.");
        return false;
    }
    // Set only while it is still 0, so switching warming off and on again keeps the first start
    // date.
    if (s.warming && !s.warmingStartedAt)
        s.warmingStartedAt = nowMicros();
    return true;
}

void createSender(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    ex.ctx.store.write([&](StoreData& data) {
        OutreachTable& t = data.table<OutreachTable>();
        Sender s;
        s.business = ex.me().business;
        if (!applySenderBody(ex, *body, s, true, t))
            return false;
        // Case is ignored and the search stays within the business, so another business may use
        // the same address.
        const bool dup = std::any_of(t.senders.begin(), t.senders.end(),
            [&](const Sender& o) { return o.business == s.business && lower(o.email) == lower(s.email); });
        if (dup) {
            fieldError(ex.res, "email", "A sender with this email already exists.");
            return false;
        }
        // The id is taken after the last check, so a refused request does not use up a number.
        s.id = t.nextSenderId++;
        t.senders.push_back(s);
        sendJson(ex.res, 201, senderJson(s));
        return true;
    });
}

void updateSender(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        OutreachTable& t = data.table<OutreachTable>();
        for (Sender& s : t.senders)
            if (id && s.id == *id && s.business == ex.me().business) {
                // Working on a copy keeps the stored row untouched when a later field is refused
                // after earlier ones were applied.
                Sender changed = s;
                if (applySenderBody(ex, *body, changed, false, t)) {
                    s = changed;
                    sendJson(ex.res, 200, senderJson(s));
                }
                // True even when the body was refused: the sender was found and applySenderBody
                // has already sent the 400. Returning false here would let the 404 below replace
                // that answer.
                return true;
            }
        return false;
    });
    if (!found)
        sendDetail(ex.res, 404, "Not found.");
}

void deleteSender(Exchange& ex)
{
    const auto id = ex.intParam("id");
    const bool found = ex.ctx.store.write([&](StoreData& data) {
        auto& rows = data.table<OutreachTable>().senders;
        auto it = std::find_if(rows.begin(), rows.end(),
            [&](const Sender& s) { return id && s.id == *id && s.business == ex.me().business; });
        if (it == rows.end())
            return false;
        // Deleting a Gmail sender frees its account, because already_used is worked out from the
        // remaining senders. Mails hold the sender's address as text and stay as they are.
        rows.erase(it);
        return true;
    });
    if (found)
        sendNoContent(ex.res);
    else
        sendDetail(ex.res, 404, "Not found.");
}

// Works out the answer without storing anything: sentToday and lastSend do not move and no mail
// row is added. Recipients are checked first, then subject, body and sender, and the first mistake
// is the one reported.
void sendWarmup(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* senderId = body->if_contains("sender_id");
    const auto id = senderId ? jsonId(*senderId) : std::nullopt;
    const json::value* recipients = body->if_contains("recipients");
    if (!recipients || !recipients->is_array() || recipients->get_array().empty()) {
        fieldError(ex.res, "recipients", "Add at least one recipient.");
        return;
    }
    for (const char* key : { "subject", "body" }) {
        const json::value* v = body->if_contains(key);
        if (!v || !v->is_string() || v->get_string().empty()) {
            fieldError(ex.res, key, "This field may not be blank.");
            return;
        }
    }
    // Returns a copy, so the sender can be used after the read has ended. A missing or unusable
    // sender_id leaves `id` empty and ends as "Sender not found."
    const std::optional<Sender> sender = ex.ctx.store.read([&](const StoreData& data) -> std::optional<Sender> {
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const Sender& s : t->senders)
                if (id && s.id == *id && s.business == ex.me().business)
                    return s;
        return std::nullopt;
    });
    if (!sender) {
        fieldError(ex.res, "sender_id", "Sender not found.");
        return;
    }
    if (!sender->active) {
        sendDetail(ex.res, 400, "This sender is paused.");
        return;
    }
    json::array results;
    int sent = 0, failed = 0;
    for (const json::value& r : recipients->get_array()) {
        // An entry that is not a string becomes an empty address, fails the check and counts as
        // failed. It does not refuse the request: one good address and the number 7 give 200 with
        // 1 sent and 1 failed.
        const std::string to = r.is_string() ? std::string(r.get_string()) : std::string();
        // A "bounce" mailbox never accepts the mail.
        const bool ok = validEmail(to) && lower(to).find("bounce") == std::string::npos;
        ok ? ++sent : ++failed;
        results.push_back(json::object { { "to", to }, { "success", ok }, { "via", sender->type } });
    }
    json::object out;
    out["sent"] = sent;
    out["failed"] = failed;
    out["sender"] = sender->email;
    out["via"] = sender->type;
    out["results"] = std::move(results);
    sendJson(ex.res, 200, out);
}

void listLogs(Exchange& ex)
{
    const std::string level = param(ex, "level");
    const std::string run = param(ex, "run_id");
    const std::string event = param(ex, "event");
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        json::array out;
        const OutreachTable* t = data.findTable<OutreachTable>();
        if (!t)
            return out;
        std::vector<LogLine> own;
        // The filters combine, compare exactly, and are skipped when empty. An unknown level or
        // run therefore gives an empty page, not an error.
        for (const LogLine& l : t->logs)
            if (l.business == ex.me().business && (level.empty() || l.level == level) && (run.empty() || l.runId == run)
                && (event.empty() || l.event == event))
                own.push_back(l);
        // Newest first; a run's lines read in their order when asked for by run.
        if (run.empty())
            std::stable_sort(
                own.begin(), own.end(), [](const LogLine& a, const LogLine& b) { return a.createdOn > b.createdOn; });
        for (const LogLine& l : own)
            out.push_back(logJson(l));
        return out;
    });
    paged(ex, rows);
}

void logSummary(Exchange& ex)
{
    const json::object out = ex.ctx.store.read([&](const StoreData& data) {
        // The four levels start at 0, so they are in the answer even without any lines. Events
        // appear once a line carries them.
        json::object byEvent, byLevel { { "info", 0 }, { "success", 0 }, { "warning", 0 }, { "error", 0 } };
        int total = 0;
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const LogLine& l : t->logs)
                if (l.business == ex.me().business) {
                    ++total;
                    // Looking up a missing key with operator[] would insert a null, on which
                    // as_int64 throws, so contains() is asked first. Since C++17 the right side of
                    // an assignment is evaluated before the left, so a new event is still missing
                    // at that point and counts 0 + 1.
                    byEvent[l.event] = (byEvent.contains(l.event) ? byEvent[l.event].as_int64() : 0) + 1;
                    byLevel[l.level] = (byLevel.contains(l.level) ? byLevel[l.level].as_int64() : 0) + 1;
                }
        return json::object { { "by_event", byEvent }, { "by_level", byLevel }, { "total", total } };
    });
    sendJson(ex.res, 200, out);
}

void listRuns(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        // Gathers one run while the lines are walked once. `first` and `last` are its earliest and
        // latest line times, whatever the order of the lines.
        struct RunSum {
            Micros first = 0, last = 0;
            int total = 0, errors = 0;
            json::object byEvent;
        };
        std::vector<std::pair<std::string, RunSum>> runs;
        if (const OutreachTable* t = data.findTable<OutreachTable>())
            for (const LogLine& l : t->logs) {
                if (l.business != ex.me().business)
                    continue;
                auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.first == l.runId; });
                if (it == runs.end()) {
                    // The new entry starts with a total of 0, because the code below counts this
                    // line along with the later ones. Starting at 1 would count it twice.
                    runs.push_back({ l.runId, RunSum { l.createdOn, l.createdOn, 0, 0, {} } });
                    // push_back can move the vector's storage and make the old iterator invalid,
                    // so it is taken anew.
                    it = runs.end() - 1;
                }
                RunSum& s = it->second;
                s.first = std::min(s.first, l.createdOn);
                s.last = std::max(s.last, l.createdOn);
                ++s.total;
                // The comparison adds 1 for an error line and 0 for another level.
                s.errors += l.level == "error";
                s.byEvent[l.event] = (s.byEvent.contains(l.event) ? s.byEvent[l.event].as_int64() : 0) + 1;
            }
        // Orders by the first line of a run, newest run first. A run that started earlier but
        // ended later still comes after.
        std::stable_sort(
            runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
        json::array out;
        for (const auto& [id, s] : runs)
            out.push_back(
                json::object { { "run_id", id }, { "first_time", isoTime(s.first) }, { "last_time", isoTime(s.last) },
                    { "total", s.total }, { "errors", s.errors }, { "by_event", s.byEvent } });
        return out;
    });
    paged(ex, rows);
}

void listTimeline(Exchange& ex)
{
    const json::array rows = ex.ctx.store.read([&](const StoreData& data) {
        const OutreachTable* t = data.findTable<OutreachTable>();
        if (!t)
            return json::array();
        // A step has no createdOn, so the helper is given the `time` member to sort by.
        return newestFirst(
            t->timeline, ex.me().business,
            [](const TimelineStep& s) {
                return json::object { { "id", s.id }, { "kind", s.kind }, { "time", isoTime(s.time) },
                    { "companies", s.companies }, { "contacts", s.contacts }, { "drafted", s.drafted },
                    { "scheduled", s.scheduled }, { "sent", s.sent }, { "errors", s.errors }, { "note", s.note } };
            },
            &TimelineStep::time);
    });
    paged(ex, rows);
}

// Queues a drafting run; it needs an active sender and a configuration.
void runDraft(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    std::string refusal;
    int run = 0;
    int pending = 0;
    ex.ctx.store.write([&](StoreData& data) {
        OutreachTable& t = data.table<OutreachTable>();
        const int business = ex.me().business;
        // The configuration is tested before the senders, so a business lacking both is told to
        // set up the agent. `refusal` carries the outcome out of the write, and the answer is sent
        // after it.
        if (!std::any_of(
                t.configs.begin(), t.configs.end(), [&](const AgentConfig& c) { return c.business == business; }))
            refusal = "Set up the agent before drafting.";
        else if (!std::any_of(t.senders.begin(), t.senders.end(),
                     [&](const Sender& s) { return s.business == business && s.active; }))
            refusal = "Add an active sender before drafting.";
        if (!refusal.empty())
            return;
        // Moves only after both checks pass, so a refusal leaves no gap. The counter is shared by
        // the businesses, which keeps "run_manual_" ids from repeating among them.
        run = ++t.draftRuns;
        // Counts people still without a mail status. The comparison is exact, and contacts from
        // importContacts are included, as they are stored as "enriched".
        for (const Person& p : t.people)
            pending += p.business == business && (p.status == "discovered" || p.status == "enriched");
        const std::string id = "run_manual_" + std::to_string(run);
        // This one line is what the call stores besides the counter: no mail is drafted here.
        // listRuns will show the run with a total of 1.
        addLine(t, business, id, "sweep_start", "info", "Manual drafting run started.", nowMicros());
    });
    if (!refusal.empty()) {
        sendDetail(ex.res, 400, refusal);
        return;
    }
    json::object out;
    out["detail"] = "Drafting queued for " + std::to_string(pending) + " contacts.";
    out["run_id"] = "run_manual_" + std::to_string(run);
    sendJson(ex.res, 202, out);
}

void importContacts(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    const json::value* list = body->if_contains("contacts");
    if (!list || !list->is_array() || list->get_array().empty()) {
        sendDetail(ex.res, 400, "contacts must be a non-empty list.");
        return;
    }
    // A missing key and a value that is not a string both give an empty text. For the address that
    // leads to an error row below; the other fields are simply stored empty.
    auto field = [](const json::object& o, const char* key) {
        const json::value* v = o.if_contains(key);
        return v && v->is_string() ? std::string(v->get_string()) : std::string();
    };
    json::array errors;
    int imported = 0;
    int skipped = 0;
    // Both the CRM's imported people and the agent's people change in this one write, so a contact
    // is added to both or to neither.
    ex.ctx.store.write([&](StoreData& data) {
        auto& people = data.table<CrmData>().imported;
        OutreachTable& agent = data.table<OutreachTable>();
        std::size_t index = 0;
        for (const json::value& v : list->get_array()) {
            // Taken before any `continue`, so an error names the position in the request: a bad
            // second entry is reported with index 1.
            const std::size_t at = index++;
            if (!v.is_object()) {
                errors.push_back(json::object { { "index", at }, { "error", "Expected an object." } });
                continue;
            }
            const json::object& o = v.get_object();
            // The members are filled by position, so this order has to follow the declaration of
            // ImportedPerson. Lowering the address here is what makes the comparisons below
            // independent of case.
            ImportedPerson p { ex.me().business, lower(field(o, "email")), field(o, "name"), field(o, "title"),
                field(o, "company_name"), field(o, "linkedin_url"), field(o, "website") };
            if (!validEmail(p.email)) {
                errors.push_back(
                    json::object { { "index", at }, { "email", p.email }, { "error", "A valid email is required." } });
                continue;
            }
            // Searches the live tables, which already hold the rows added earlier in this loop. An
            // address sent twice is therefore imported once and then skipped: people 1, skipped 1.
            // The agent's side is lowered because seeded addresses may have capitals.
            const bool known = std::any_of(people.begin(), people.end(), [&](const ImportedPerson& q) {
                return q.business == p.business && q.email == p.email;
            }) || std::any_of(agent.people.begin(), agent.people.end(), [&](const Person& q) {
                return q.business == p.business && lower(q.email) == p.email;
            });
            if (known) {
                ++skipped;
                continue;
            }
            // The agent treats an imported contact as one it discovered itself.
            Person found;
            found.id = agent.nextPersonId++;
            found.business = p.business;
            found.name = p.name;
            found.role = p.title;
            found.email = p.email;
            found.company = p.company;
            found.linkedin = p.linkedinUrl;
            // With this status runDraft counts the contact among those waiting for a draft.
            found.status = "enriched";
            found.emailStatus = "imported";
            found.createdOn = nowMicros();
            // `found` has copied what it needs from `p`, so `p` can be moved into the other list
            // afterwards. The two lines after it must not come before those copies.
            agent.people.push_back(std::move(found));
            people.push_back(std::move(p));
            ++imported;
        }
    });
    // Bad entries do not undo the good ones, and the status is 200 even if none was imported.
    // people, skipped and the number of errors add up to the entries sent.
    json::object out;
    out["people"] = imported;
    out["skipped"] = skipped;
    out["errors"] = std::move(errors);
    sendJson(ex.res, 200, out);
}

void generateTemplates(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    auto text = [&](const char* key) {
        const json::value* v = body->if_contains(key);
        return v && v->is_string() ? std::string(v->get_string()) : std::string();
    };
    // Text made of spaces, tabs or line breaks counts as blank, as does a missing key. The company
    // name is checked first and is the one reported when both are blank.
    for (const char* key : { "your_company_name", "your_service" })
        if (text(key).find_first_not_of(" \t\r\n") == std::string::npos) {
            fieldError(ex.res, key, "This field may not be blank.");
            return;
        }
    // The marker stands for an input the model wrote nothing for.
    if (text("extra_instructions").find("[no-templates]") != std::string::npos) {
        // Returns before the write, so an empty result uses up no batch number and no ids.
        sendJson(ex.res, 201, json::object { { "templates", json::array() } });
        return;
    }
    const std::string company = text("your_company_name");
    const std::string service = text("your_service");
    // The optional inputs have fallbacks so the sentences below stay whole: "team lead", "manual
    // work", and the company itself as signer.
    const std::string persona = text("target_persona").empty() ? std::string("team lead") : text("target_persona");
    const std::string pain = text("pain_point").empty() ? std::string("manual work") : text("pain_point");
    const std::string signer = text("your_name").empty() ? company : text("your_name");
    int batch = 0;
    int firstId = 0;
    ex.ctx.store.write([&](StoreData& data) {
        OutreachTable& t = data.table<OutreachTable>();
        batch = ++t.generationBatch;
        firstId = t.nextCandidateId;
        // Reserves as many ids as the loop below hands out, so the two numbers have to change
        // together. The first call gets ids 1 to 3 in batch 1, the second 4 to 6 in batch 2.
        t.nextCandidateId += 3;
    });
    const char* styles[] = { "direct", "consultative", "short" };
    json::array out;
    for (int i = 0; i < 3; ++i) {
        json::object c;
        c["id"] = firstId + i;
        c["name"] = std::string(i == 0 ? "Direct intro" : i == 1 ? "Problem first" : "Two-line nudge");
        // The double-brace tags go out unfilled, and aiPreview has samples for these same names.
        // Without a pain_point the first subject reads "Less manual work at {{company_name}}".
        c["subject"] = i == 2 ? "{{first_name}}, quick one" : "Less " + pain + " at {{company_name}}";
        c["body"] = "Hi {{first_name}},<br><br>" + company + " helps every " + persona + " with " + service
            + ".<br><br>Open to a short call?<br><br>" + signer;
        // Exactly one candidate of a batch is the default, the first.
        c["is_default"] = i == 0;
        c["generation_batch"] = "batch-" + std::to_string(batch);
        c["style"] = styles[i];
        c["template_index"] = i;
        c["is_global"] = false;
        out.push_back(std::move(c));
    }
    sendJson(ex.res, 201, json::object { { "templates", std::move(out) } });
}

void aiPreview(Exchange& ex)
{
    const auto body = jsonObjectBody(ex);
    if (!body)
        return;
    // Three outcomes: a missing key or null gives an empty text, a string gives its text, and
    // another type gives no value, which the check below turns into a 400.
    auto text = [&](const char* key) -> std::optional<std::string> {
        const json::value* v = body->if_contains(key);
        if (!v || v->is_null())
            return std::string();
        if (!v->is_string())
            return std::nullopt;
        return std::string(v->get_string());
    };
    const auto subject = text("subject");
    const auto mailBody = text("body");
    if (!subject || !mailBody) {
        fieldError(ex.res, !subject ? "subject" : "body", "Not a valid string.");
        return;
    }
    // One of the two is enough; the other is then rendered as an empty string.
    if (subject->empty() && mailBody->empty()) {
        sendDetail(ex.res, 400, "Give a subject or a body to preview.");
        return;
    }
    // Allows spaces inside the braces and a colon in the name, so "{{ first_name }}" and
    // "{{ai:opening}}" both match. It is static, which also keeps it alive for the iterators in
    // `render`, as they hold a pointer to it.
    static const std::regex tag(R"(\{\{\s*([A-Za-z0-9_:]+)\s*\}\})");
    const std::map<std::string, std::string> samples { { "first_name", "Alex" }, { "last_name", "Morgan" },
        { "company_name", "Northwind Traders" }, { "title", "Head of Operations" },
        { "website", "northwind.example" } };
    // Copies the text between tags unchanged and replaces each tag: "Hi {{first_name}}!" becomes
    // "Hi Alex!". A name without a sample turns into a bracketed note that begins with the name.
    // Inserted text is not searched again.
    auto render = [&](const std::string& s) {
        std::string out;
        auto last = s.cbegin();
        for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator(); ++it) {
            // position() counts from the start of `s`, not from the previous match, so it is added
            // to cbegin(). `last` stands just behind the previous tag.
            out.append(last, s.cbegin() + it->position());
            const std::string key = (*it)[1].str();
            auto sample = samples.find(key);
            out += sample != samples.end() ? sample->second : "[" + key + ": a sentence written for Northwind Traders]";
            last = s.cbegin() + it->position() + it->length();
        }
        // Adds what follows the last tag, or the whole text if there was none.
        out.append(last, s.cend());
        return out;
    };
    sendJson(
        ex.res, 200, json::object { { "preview_subject", render(*subject) }, { "preview_body", render(*mailBody) } });
}

void installOutreachRoutes(Router& router, Context&)
{
    // The routes ask for Access::Bearer because the handlers filter by the business of ex.me().
    router.get("/outreach/emails/", Access::Bearer, listMails);
    router.post("/outreach/emails/draft/", Access::Bearer, runDraft);
    router.post("/outreach/emails/import-contacts/", Access::Bearer, importContacts);
    router.get("/outreach/discovered-peoples/", Access::Bearer, listPeople);
    router.get("/outreach/discovered-companies/", Access::Bearer, listCompanies);
    router.get("/outreach/config/", Access::Bearer, listConfig);
    router.patch("/outreach/config/{id:int}/", Access::Bearer, patchConfig);
    router.get("/outreach/senders/", Access::Bearer, listSenders);
    router.post("/outreach/senders/", Access::Bearer, createSender);
    router.get("/outreach/senders/available-gmail/", Access::Bearer, listGmailAccounts);
    router.patch("/outreach/senders/{id:int}/", Access::Bearer, updateSender);
    router.del("/outreach/senders/{id:int}/", Access::Bearer, deleteSender);
    router.post("/outreach/warmup/", Access::Bearer, sendWarmup);
    router.get("/outreach/logs/", Access::Bearer, listLogs);
    router.get("/outreach/logs/summary/", Access::Bearer, logSummary);
    router.get("/outreach/logs/runs/", Access::Bearer, listRuns);
    router.get("/outreach/activity/", Access::Bearer, listTimeline);
    router.post("/outreach/templates/ai-preview/", Access::Bearer, aiPreview);
    // The one path here outside /outreach/.
    router.post("/email-ai-templates/generate/", Access::Bearer, generateTemplates);
}

} // namespace outreach_agent

Feature outreachFeature()
{
    return { "outreach", &outreach_agent::seedOutreach, &outreach_agent::installOutreachRoutes,
        keptTable<outreach_agent::OutreachTable>() };
}

} // namespace devserver
