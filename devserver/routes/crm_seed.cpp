// Seed of the contact area: the hand-written contacts of contacts.json, and
// around them a few hundred generated ones with their companies, tags,
// partners, activity logs, saved lists, deals, the master pool and the
// LinkedIn agents. The generator is deterministic: every start of the
// stand-in serves the same records. Every name, address and number is
// invented.

#include "routes/crm_seed.h"

#include "core/http.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace json = boost::json;

namespace devserver {

namespace {

// A small deterministic generator (64-bit LCG).
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed)
        : state(seed)
    {
    }
    // Keeps the high 31 bits of the state, because the low bits of a generator with a power-of-two
    // modulus repeat after short cycles. The result fits an int. Each call moves the state, so one
    // draw added, dropped or moved changes the later values drawn from the same generator.
    std::uint32_t next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // n must be above zero, since the remainder by zero is undefined. The result runs from 0 to n
    // - 1, so n = 5 gives 0 to 4. A caller that draws from a list which may be empty has to test
    // it first, as relate does.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // Draws by position: reordering a table below, or changing its length, gives other records for
    // the same seed. The result is a reference into the array, which the callers rely on when they
    // keep a const Place& to it.
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& a) { return a[below(int(N))]; }
};

// The declared size must equal the number of names. A shorter list still compiles and leaves null
// pointers at its end, and building a std::string from one is undefined. This goes for the other
// tables as well.
constexpr std::array<const char*, 48> kFirstNames = { "Amara", "Benjamin", "Camila", "Dmitri", "Elena", "Farid",
    "Grace", "Hiro", "Isabel", "Jamal", "Keiko", "Liam", "Maya", "Nikhil", "Olga", "Pedro", "Quinn", "Rosa", "Samir",
    "Tara", "Umar", "Valeria", "Wei", "Ximena", "Yusuf", "Zara", "Aaron", "Bianca", "Conor", "Daria", "Emeka", "Fiona",
    "Gustavo", "Hana", "Ivan", "Julia", "Kofi", "Lucia", "Mateo", "Noor", "Oscar", "Priyanka", "Rafael", "Sienna",
    "Tobias", "Uma", "Vikram", "Willa" };
constexpr std::array<const char*, 48> kLastNames = { "Adeyemi", "Brooks", "Castillo", "Dimitrov", "Eklund", "Farouk",
    "Gallagher", "Hayashi", "Iglesias", "Jensen", "Kaur", "Lindqvist", "Mwangi", "Novak", "Okonkwo", "Park", "Quintero",
    "Rossi", "Sato", "Thompson", "Urbina", "Varga", "Whitaker", "Xu", "Yilmaz", "Zimmerman", "Abbott", "Bauer",
    "Chaudhry", "Delacroix", "Esposito", "Fitzgerald", "Gonzaga", "Holloway", "Ishikawa", "Jovanovic", "Kowalski",
    "Lambert", "Moreno", "Nakashima", "Oduya", "Petrakis", "Ramos", "Sandoval", "Tanaka", "Valdez", "Walsh", "Young" };

// Plain pointers that own nothing. In the tables below they point at string literals.
// seedHandWritten fills a Place with pointers into local strings, which works because companyFor
// copies what it needs before they go away.
struct Place {
    const char* city;
    const char* state;
    const char* country;
    const char* code;
    const char* dial;
};
// Business 1 draws its generated places from here and, in seedLargeBook, from kPlacesWorld as
// well; business 2 draws from kPlacesNordic. A city in these tables needs an entry in kPhoneAreas
// with the same spelling and dial code, or seedPhone falls back to another city's area code.
constexpr std::array<Place, 16> kPlacesAmericas = { {
    { "Oakland", "California", "United States", "US", "+1" },
    { "San Jose", "California", "United States", "US", "+1" },
    { "Sacramento", "California", "United States", "US", "+1" },
    { "Los Angeles", "California", "United States", "US", "+1" },
    { "Portland", "Oregon", "United States", "US", "+1" },
    { "Seattle", "Washington", "United States", "US", "+1" },
    { "Spokane", "Washington", "United States", "US", "+1" },
    { "Reno", "Nevada", "United States", "US", "+1" },
    { "Phoenix", "Arizona", "United States", "US", "+1" },
    { "Denver", "Colorado", "United States", "US", "+1" },
    { "Austin", "Texas", "United States", "US", "+1" },
    { "Chicago", "Illinois", "United States", "US", "+1" },
    { "Vancouver", "British Columbia", "Canada", "CA", "+1" },
    { "Calgary", "Alberta", "Canada", "CA", "+1" },
    { "Toronto", "Ontario", "Canada", "CA", "+1" },
    { "Boise", "Idaho", "United States", "US", "+1" },
} };
constexpr std::array<Place, 8> kPlacesNordic = { {
    { "Gothenburg", "Västra Götaland", "Sweden", "SE", "+46" },
    { "Stockholm", "Stockholm", "Sweden", "SE", "+46" },
    { "Malmö", "Skåne", "Sweden", "SE", "+46" },
    { "Bergen", "Vestland", "Norway", "NO", "+47" },
    { "Oslo", "Oslo", "Norway", "NO", "+47" },
    { "Helsinki", "Uusimaa", "Finland", "FI", "+358" },
    { "Aarhus", "Central Jutland", "Denmark", "DK", "+45" },
    { "Copenhagen", "Capital Region", "Denmark", "DK", "+45" },
} };
constexpr std::array<Place, 10> kPlacesWorld = { {
    { "London", "England", "United Kingdom", "GB", "+44" },
    { "Manchester", "England", "United Kingdom", "GB", "+44" },
    { "Berlin", "Berlin", "Germany", "DE", "+49" },
    { "Munich", "Bavaria", "Germany", "DE", "+49" },
    { "Bengaluru", "Karnataka", "India", "IN", "+91" },
    { "Pune", "Maharashtra", "India", "IN", "+91" },
    { "Dubai", "Dubai", "United Arab Emirates", "AE", "+971" },
    { "Sydney", "New South Wales", "Australia", "AU", "+61" },
    { "Amsterdam", "North Holland", "Netherlands", "NL", "+31" },
    { "Dublin", "Leinster", "Ireland", "IE", "+353" },
} };

// The digits between a city's dial code and a line's four: the area code
// and an exchange (555 in North America, a drama range in the UK), so that
// each number is as long as its country's.
struct PhoneArea {
    const char* city;
    const char* dial;
    const char* area;
};
// The order matters: the first entry of a dial code is the fallback for its unlisted cities, so
// for "+1" that is Oakland and for "+46" Stockholm.
constexpr std::array<PhoneArea, 55> kPhoneAreas = { {
    { "Oakland", "+1", "510 555" },
    { "Berkeley", "+1", "510 555" },
    { "San Jose", "+1", "408 555" },
    { "Palo Alto", "+1", "650 555" },
    { "San Mateo", "+1", "650 555" },
    { "San Francisco", "+1", "415 555" },
    { "Sausalito", "+1", "415 555" },
    { "Sacramento", "+1", "916 555" },
    { "Stockton", "+1", "209 555" },
    { "Modesto", "+1", "209 555" },
    { "Fresno", "+1", "559 555" },
    { "Santa Cruz", "+1", "831 555" },
    { "San Diego", "+1", "619 555" },
    { "Los Angeles", "+1", "213 555" },
    { "Arcata", "+1", "707 555" },
    { "Eureka", "+1", "707 555" },
    { "Portland", "+1", "503 555" },
    { "Salem", "+1", "503 555" },
    { "Medford", "+1", "541 555" },
    { "Seattle", "+1", "206 555" },
    { "Tacoma", "+1", "253 555" },
    { "Spokane", "+1", "509 555" },
    { "Reno", "+1", "775 555" },
    { "Phoenix", "+1", "602 555" },
    { "Denver", "+1", "303 555" },
    { "Austin", "+1", "512 555" },
    { "Chicago", "+1", "312 555" },
    { "Boise", "+1", "208 555" },
    { "Vancouver", "+1", "604 555" },
    { "Burnaby", "+1", "604 555" },
    { "Calgary", "+1", "403 555" },
    { "Toronto", "+1", "416 555" },
    { "London", "+44", "20 7946" },
    { "Manchester", "+44", "161 496" },
    { "Berlin", "+49", "30 2589" },
    { "Munich", "+49", "89 2180" },
    { "Bengaluru", "+91", "80 4128" },
    { "Pune", "+91", "20 6721" },
    { "Dubai", "+971", "4 331" },
    { "Sydney", "+61", "2 9374" },
    { "Amsterdam", "+31", "20 624" },
    { "Dublin", "+353", "1 677" },
    { "Singapore", "+65", "6221" },
    { "Stockholm", "+46", "8 545" },
    { "Uppsala", "+46", "18 471" },
    { "Gothenburg", "+46", "31 711" },
    { "Malmö", "+46", "40 611" },
    { "Lund", "+46", "46 222" },
    { "Oslo", "+47", "22 41" },
    { "Bergen", "+47", "55 30" },
    { "Helsinki", "+358", "9 612" },
    { "Espoo", "+358", "9 855" },
    { "Copenhagen", "+45", "33 12" },
    { "Aarhus", "+45", "86 12" },
    { "Odense", "+45", "66 13" },
} };

struct Role {
    const char* title;
    const char* seniority;
    const char* department;
};
constexpr std::array<Role, 18> kRoles = { {
    { "Procurement Manager", "Manager", "Purchasing" },
    { "Purchasing Lead", "Senior", "Purchasing" },
    { "Buyer", "Entry", "Purchasing" },
    { "Operations Director", "Director", "Operations" },
    { "Head of Supply Chain", "Head", "Operations" },
    { "Facilities Manager", "Manager", "Operations" },
    { "Chief Financial Officer", "C-Suite", "Finance" },
    { "Finance Manager", "Manager", "Finance" },
    { "Marketing Director", "Director", "Marketing" },
    { "E-commerce Lead", "Senior", "Marketing" },
    { "Sales Manager", "Manager", "Sales" },
    { "Account Executive", "Entry", "Sales" },
    { "Founder", "Founder", "Executive" },
    { "Managing Director", "C-Suite", "Executive" },
    { "IT Manager", "Manager", "Engineering" },
    { "Project Engineer", "Senior", "Engineering" },
    { "Store Manager", "Manager", "Retail" },
    { "Category Manager", "Manager", "Merchandising" },
} };

constexpr std::array<const char*, 24> kCompaniesAmericas = { "Granite Peak Outfitters", "Harborview Dental Group",
    "Sunline Solar Supply", "Cascade Coffee Roasters", "Ironwood Furniture Co.", "Bright Harbor Logistics",
    "Summit Ridge Hotels", "Copperleaf Organics", "Northwind Packaging", "Silverline Print Works",
    "Desert Bloom Nurseries", "Lakeside Auto Parts", "Prairie Grain Mills", "Foxglove Florists", "Blue Mesa Brewing",
    "Riverbend Clinics", "Tall Pines Builders", "Evergreen Pet Supply", "Meadowlark Bakeries", "Oak & Anchor Marine",
    "Starlight Event Rentals", "Keystone Office Interiors", "Wildflower Spa & Wellness", "Maple Ridge Hardware" };
constexpr std::array<const char*, 8> kCompaniesNordic = { "Nordvik Fastigheter", "Fjordline Housing", "Kallio Homes",
    "Solberga Farms", "Havn Cooperative", "Lund & Dahl Bygg", "Östergård Energi", "Björkvik Skolor" };
constexpr std::array<const char*, 20> kCompaniesWorld = { "Thamesbridge Analytics", "Rheinwerk Maschinenbau",
    "Lotus Infotech", "Gulf Horizon Trading", "Harbour City Pharmacies", "Canal Street Media", "Emerald Isle Foods",
    "Deccan Textiles", "Alpine Optics", "Southern Cross Mining", "Brightwater Capital", "Kestrel Aerospace Parts",
    "Orchid Hospitality Group", "Polder Logistics", "Saffron Spice Exports", "Celtic Data Centres",
    "Baltic Amber Designs", "Marina Bay Robotics", "Cotswold Stoneworks", "Sahara Clean Energy" };
constexpr std::array<const char*, 8> kIndustries = { "Retail", "Logistics", "Hospitality", "Construction", "Healthcare",
    "Manufacturing", "Food & Beverage", "Energy" };
constexpr std::array<const char*, 5> kEmployees = { "1-10", "11-50", "51-200", "201-500", "501-1000" };
constexpr std::array<const char*, 5> kRevenue = { "Under $1M", "$1M-$5M", "$5M-$10M", "$10M-$50M", "$50M+" };
constexpr std::array<const char*, 7> kSources
    = { "Website", "Referral", "Trade Show", "Cold Call", "LinkedIn", "Email Campaign", "Partner" };
// "Not Called" has a meaning in the code: generated and logCreation compare with it to decide
// whether a remark and a status log entry are made, so renaming it here needs the same change
// there.
constexpr std::array<const char*, 6> kCallStatuses
    = { "Not Called", "Connected", "No Answer", "Call Back", "Wrong Number", "Busy" };
constexpr std::array<const char*, 8> kCallRemarks
    = { "Interested in quarterly contract", "Wants a demo next week", "Asked for a price list", "Left voicemail",
          "Call after 3 pm", "Decision maker is on leave", "Requested references", "Not interested this year" };
constexpr std::array<const char*, 7> kStages
    = { "New", "Contacted", "Qualified", "Proposal Sent", "Negotiation", "Won", "Lost" };

std::string slug(const std::string& text)
{
    std::string out;
    for (unsigned char ch : text) {
        // Each run of ASCII blanks or punctuation becomes one dash, with none at the start or end:
        // "Wildflower Spa & Wellness" gives "wildflower-spa-wellness". In the default C locale the
        // bytes of non-ASCII letters are dropped without a dash, so "Björkvik Skolor" gives
        // "bjrkvik-skolor"; generated passes personal names through asciiFold first, which keeps
        // such letters.
        if (std::isalnum(ch))
            out += char(std::tolower(ch));
        else if (ch < 0x80 && !out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

// "granite-peak-outfitters" -> "granitepeak"
std::string domainOf(const std::string& company)
{
    std::string d;
    int words = 0;
    // Stops after the second space, so at most two words are used: "Granite Peak Outfitters" gives
    // "granitepeak.example". In "Oak & Anchor Marine" the ampersand counts as a word but adds
    // nothing, which leaves "oak.example".
    for (const char* p = company.c_str(); *p && words < 2; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch))
            d += char(std::tolower(ch));
        else if (ch == ' ')
            ++words;
    }
    return (d.empty() ? std::string("company") : d) + ".example";
}

std::string asciiFold(const std::string& name)
{
    static const std::pair<const char*, const char*> folds[]
        = { { "á", "a" }, { "é", "e" }, { "í", "i" }, { "ó", "o" }, { "ú", "u" }, { "ñ", "n" }, { "ö", "o" },
              { "ä", "a" }, { "å", "a" }, { "ø", "o" }, { "Ö", "o" }, { "Ø", "o" } };
    std::string out = name;
    for (const auto& [from, to] : folds) {
        // Works on UTF-8 bytes: an accented letter in the table takes two bytes and its
        // replacement one, which is why the length is taken from the string and not assumed to be
        // 1. The loop ends because no replacement contains the text searched for. Letters outside
        // the table are not folded.
        for (std::size_t pos = out.find(from); pos != std::string::npos; pos = out.find(from))
            out.replace(pos, std::string(from).size(), to);
    }
    return lower(out);
}

Micros at(int year, int month, int day, int hour = 9, int minute = 0)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:00Z", year, month, day, hour, minute);
    // The parse result is dereferenced without a test, so the arguments must form a real date and
    // time; the callers pass fixed values.
    return *parseIsoTime(buf);
}

// A time between 1 January 2023 and 30 June 2025.
Micros someTime(Rng& rng)
{
    // at(2023, 1, 1) is 09:00 UTC by its default hour. Eight hours more make 17:00, and up to
    // 35999 seconds carry it to 02:59:59 the next day. The last start day, 910 days on, is 29 June
    // 2025, so the latest possible time is early on 30 June.
    return at(2023, 1, 1) + Micros(rng.below(911)) * 86400000000LL + Micros(rng.below(36000)) * 1000000LL
        + 8LL * 3600 * 1000000;
}

int companyFor(CrmData& crm, int business, const std::string& name, const Place& place, Rng& rng)
{
    // An existing company is returned as it is, without a single draw: its city and phone stay
    // those of the contact that first brought it in. The number of draws thus depends on which
    // companies exist already, so the order in which contacts are made affects what follows.
    for (const Company& c : crm.companies)
        if (c.business == business && c.name == name)
            return c.id;
    Company c;
    // The id is the position plus one, in one sequence over both businesses, so the first company
    // is 1. This holds as long as the seed only appends and nothing else has put companies with
    // other ids into the table.
    c.id = int(crm.companies.size()) + 1;
    c.business = business;
    c.name = name;
    const std::string domain = domainOf(name);
    c.email = "info@" + domain;
    c.phone = seedPhone(place.city, place.dial, 1000 + rng.below(9000));
    c.industry = rng.pick(kIndustries);
    c.city = place.city;
    c.state = place.state;
    c.country = place.country;
    c.website = "https://www." + domain;
    c.employees = rng.pick(kEmployees);
    c.annualRevenue = rng.pick(kRevenue);
    c.headquarters = std::string(place.city) + ", " + place.country;
    c.description = name + " serves customers across " + place.state + ".";
    c.linkedinUrl = "https://www.linkedin.com/company/" + slug(name);
    c.founded = std::to_string(1965 + rng.below(55));
    c.companyType = rng.chance(70) ? "Private" : "Partnership";
    c.contactPerson = std::nullopt;
    crm.companies.push_back(c);
    return c.id;
}

void setText(Contact& c, const char* key, const OptString& value)
{
    if (value)
        c.text[key] = *value;
    else
        c.text.erase(key);
}

Contact generated(Rng& rng, int id, int business, const std::vector<int>& creators, CrmData& crm,
    const std::string& company, const Place& place)
{
    // Builds the contact from a run of draws and finds or creates its company in crm on the way.
    // It neither stores the contact nor adds partners, tags or log entries; the caller does this
    // where needed, with relate and logCreation. creators must not be empty, since one is drawn by
    // index.
    Contact c;
    c.id = id;
    c.business = business;
    const std::string first = rng.pick(kFirstNames);
    const std::string last = rng.pick(kLastNames);
    const Role& role = rng.pick(kRoles);
    c.text["name"] = first;
    c.text["last_name"] = last;
    c.text["title"] = role.title;
    c.text["seniority"] = role.seniority;
    c.text["departments"] = role.department;
    const std::string domain = domainOf(company);
    if (!rng.chance(6))
        c.text["email"] = asciiFold(first) + "." + asciiFold(last) + "@" + domain;
    if (rng.chance(15))
        c.text["secondary_email"] = asciiFold(first) + "@" + "mail.example";
    if (!rng.chance(8))
        c.text["mobile_phone"] = std::string(place.dial) + " 555 " + std::to_string(1000 + rng.below(9000));
    if (rng.chance(35))
        c.text["corporate_phone"] = std::string(place.dial) + " 555 " + std::to_string(1000 + rng.below(9000));
    c.text["city"] = place.city;
    c.text["state"] = place.state;
    c.text["country"] = place.country;
    c.text["country_code"] = place.code;
    c.text["source"] = rng.pick(kSources);
    c.text["call_status"] = rng.pick(kCallStatuses);
    // A remark needs a call, so a contact marked "Not Called" gets none; its draw is skipped as
    // well, because && stops first.
    if (c.text["call_status"] != "Not Called" && rng.chance(55))
        c.text["call_remark"] = rng.pick(kCallRemarks);
    c.text["stage"] = rng.pick(kStages);
    if (rng.chance(60))
        c.text["person_linkedin_url"] = "https://www.linkedin.com/in/" + slug(asciiFold(first) + " " + asciiFold(last))
            + "-" + std::to_string(100 + rng.below(900));
    if (rng.chance(75))
        c.text["website_url"] = "https://www." + domain;
    if (rng.chance(20))
        c.text["remarks"] = "Met at the " + std::string(rng.pick(kSources)) + " follow-up.";
    if (rng.chance(25))
        c.text["lead_from"] = rng.chance(50) ? "Inbound" : "Outbound";
    if (rng.chance(10))
        c.text["keywords"] = std::string(role.department) + ", " + place.state;
    c.companyId = companyFor(crm, business, company, place, rng);
    c.createdBy = creators[std::size_t(rng.below(int(creators.size())))];
    c.createdOn = someTime(rng);
    // About four in ten contacts keep updatedAt equal to createdOn, and logCreation then writes no
    // update entry for them. The others were changed 1 to 120 days later.
    c.updatedAt = rng.chance(60) ? c.createdOn + Micros(1 + rng.below(120)) * 86400000000LL : c.createdOn;
    c.updatedBy = rng.chance(50) ? c.createdBy : creators[std::size_t(rng.below(int(creators.size())))];
    c.verified = rng.chance(40);
    c.whatsappStarted = rng.chance(20);
    return c;
}

void seedPartners(StoreData& data, CrmData& crm, Rng& rng)
{
    // Partner 7 is Luis Fernández (user 4), who signs in.
    const std::array<const char*, 22> firms = { "Bayfront Partners", "Coastal Referral Network", "Redline Sales Agency",
        "Pinnacle Channel Group", "Harvest Moon Advisors", "Bluewater Brokers", "Golden Gate Resellers",
        "Sierra Trade Associates", "Mission Street Agency", "Lighthouse Growth Co.", "Trailhead Consulting",
        "Cobalt Reps", "Evening Star Ventures", "Juniper Sales Partners", "Crossroads Distribution", "Hilltop Agency",
        "Brightside Referrals", "Westgate Partners", "Marigold Advisors", "Falcon Field Sales", "Seabright Agency",
        "Quarry Lane Partners" };
    // Partner 7 is written by hand without any draw, so its values do not depend on the generator.
    // The other firms of business 1 are numbered on from it, 8 to 28.
    Partner luis;
    luis.id = 7;
    luis.business = 1;
    luis.userId = 4;
    if (const User* u = data.user(4)) {
        luis.name = u->fullName();
        luis.email = u->email;
    }
    luis.phone = "+1 510 555 0166";
    luis.businessName = firms[0];
    luis.status = "Active";
    luis.createdOn = at(2023, 3, 2);
    crm.partners.push_back(luis);
    for (int i = 1; i < int(firms.size()); ++i) {
        Partner p;
        p.id = 7 + i;
        p.business = 1;
        const std::string first = rng.pick(kFirstNames);
        const std::string last = rng.pick(kLastNames);
        p.name = first + " " + last;
        p.email = asciiFold(first) + "@" + domainOf(firms[std::size_t(i)]);
        // The step of 37 keeps the lines distinct and four digits long: i = 1 gives 2037 and i =
        // 21, the last, gives 2777.
        p.phone = "+1 415 555 " + std::to_string(2000 + i * 37);
        p.businessName = firms[std::size_t(i)];
        // One firm goes by its long name, as some write it.
        if (p.id == 14)
            p.businessName = "Sierra Trade Associates for Independent Hardware and Building Supply Stores";
        p.status = rng.chance(85) ? "Active" : "Invited";
        p.createdOn = someTime(rng);
        crm.partners.push_back(p);
    }
    const std::array<const char*, 3> nordic = { "Skärgård Partners", "Fjell Agentur", "Sundet Sales" };
    for (int i = 0; i < int(nordic.size()); ++i) {
        Partner p;
        // Starting at 40 stays clear of the ids of business 1, which end at 28. Partner ids share
        // one space over both businesses, because CrmData::partner looks up by id alone.
        p.id = 40 + i;
        p.business = 2;
        p.name = std::string(rng.pick(kFirstNames)) + " " + rng.pick(kLastNames);
        p.email = "hello@" + domainOf(nordic[std::size_t(i)]);
        p.phone = "+46 8 555 01" + std::to_string(10 + i);
        p.businessName = nordic[std::size_t(i)];
        p.status = "Active";
        p.createdOn = someTime(rng);
        crm.partners.push_back(p);
    }
}

void seedTags(CrmData& crm)
{
    // One running id serves both businesses: business 1 gets 1 to 12 and business 2 gets 13 to 17.
    // The ids follow the order of the names, so a name added to the first list renumbers the tags
    // of business 2.
    int id = 1;
    for (const char* name : { "VIP", "Wholesale", "Retail", "Newsletter", "Event 2024", "Event 2025", "Hot Lead",
             "Renewal", "Enterprise", "SMB", "Referral Program", "Do Not Call" })
        crm.tags.push_back({ id++, 1, name });
    for (const char* name : { "Solar Roof", "Heat Pump", "Battery Storage", "Municipal", "Follow Up" })
        crm.tags.push_back({ id++, 2, name });
}

std::vector<int> partnersOf(const CrmData& crm, int business)
{
    std::vector<int> out;
    for (const Partner& p : crm.partners)
        if (p.business == business)
            out.push_back(p.id);
    return out;
}

std::vector<int> tagsOf(const CrmData& crm, int business)
{
    std::vector<int> out;
    for (const Tag& t : crm.tags)
        if (t.business == business)
            out.push_back(t.id);
    return out;
}

void relate(Contact& c, const CrmData& crm, Rng& rng, const std::vector<int>& staff)
{
    // Partner 7 (who signs in) gets exactly every ninth contact, nothing at random.
    std::vector<int> partners = partnersOf(crm, c.business);
    // remove only shifts the kept ids forward, and erase cuts off the rest. With 7 out of the
    // draw, the contacts of this partner are known exactly: ids 9, 18, 27 and so on, where they
    // belong to business 1.
    partners.erase(std::remove(partners.begin(), partners.end(), 7), partners.end());
    const std::vector<int> tags = tagsOf(crm, c.business);
    // Every ninth contact of business 1 belongs to Luis's partner record.
    if (c.business == 1 && c.id % 9 == 0)
        c.partners.push_back({ 7, c.createdOn + 3600000000LL, "active", std::nullopt });
    if (!partners.empty() && rng.chance(22)) {
        const int p = partners[std::size_t(rng.below(int(partners.size())))];
        if (std::none_of(
                c.partners.begin(), c.partners.end(), [p](const PartnerAssignment& a) { return a.partnerId == p; }))
            c.partners.push_back({ p, c.createdOn + 7200000000LL, "active",
                rng.chance(30) ? OptString("Shared at the spring review") : std::nullopt });
    }
    if (!staff.empty() && rng.chance(30))
        c.assignees.push_back(staff[std::size_t(rng.below(int(staff.size())))]);
    // Up to two tries, not two tags: a tag drawn twice is skipped, so one call adds zero, one or
    // two distinct tags.
    for (int i = rng.below(3); i > 0 && !tags.empty(); --i) {
        const int t = tags[std::size_t(rng.below(int(tags.size())))];
        if (std::find(c.tags.begin(), c.tags.end(), t) == c.tags.end())
            c.tags.push_back(t);
    }
}

void logCreation(StoreData& data, CrmData& crm, const Contact& c)
{
    // Entries are written directly and not through addLog, which would stamp them with the present
    // time; here they take the contact's own dates. The action texts are given as finished keys,
    // because nothing converts them on this path.
    auto push = [&](const char* action, Micros when, int user, json::object extra) {
        ContactLogEntry e;
        e.id = crm.nextLogId++;
        e.contactId = c.id;
        e.business = c.business;
        e.userId = user;
        e.action = action;
        e.at = when;
        e.extra = std::move(extra);
        crm.logs.push_back(std::move(e));
    };
    json::object created;
    created["source"] = c.get("source") ? json::value(*c.get("source")) : json::value(nullptr);
    push("contact_created", c.createdOn, c.createdBy, created);
    if (c.updatedAt > c.createdOn) {
        json::object changed;
        changed["fields"] = json::array { "stage" };
        push("contact_updated", c.updatedAt, c.updatedBy, changed);
    }
    if (const OptString status = c.get("call_status"); status && *status != "Not Called") {
        json::object extra;
        extra["from"] = "Not Called";
        extra["to"] = *status;
        push("call_status_updated", c.updatedAt, c.updatedBy, extra);
    }
    (void)data;
}

void seedHandWritten(StoreData& data, CrmData& crm, const SeedFiles& files, Rng& rng)
{
    // Must run after the users and businesses are stored, since each contact is checked against
    // them, and before any generated contact, since those are numbered from nextContactId.
    const json::value root = files.load("contacts.json");
    if (!root.is_array())
        throw std::runtime_error("contacts.json: expected an array of contacts");
    for (const json::value& v : root.get_array()) {
        const json::object& o = seed::object(v, "contacts[]");
        Contact c;
        c.id = seed::integer(o, "id");
        for (const std::string& key : kContactTextKeys)
            if (o.contains(key))
                setText(c, key.c_str(), seed::optString(o, key.c_str()));
        c.createdOn = seed::time(o, "created_on");
        c.updatedAt = o.contains("updated_at") ? seed::time(o, "updated_at") : c.createdOn;
        c.createdBy = seed::integer(o, "created_by");
        c.updatedBy = c.createdBy;
        c.business = seed::integer(o, "business");
        if (!data.business(c.business) || !data.user(c.createdBy))
            throw std::runtime_error(
                "contacts.json: contact " + std::to_string(c.id) + " refers to an unknown business or user");
        if (const OptString company = seed::optString(o, "company")) {
            static const std::map<std::string, std::string> dial = { { "US", "+1" }, { "CA", "+1" }, { "SE", "+46" },
                { "NO", "+47" }, { "FI", "+358" }, { "DK", "+45" } };
            const std::string city = c.get("city").value_or(""), state = c.get("state").value_or(""),
                              country = c.get("country").value_or(""), code = c.get("country_code").value_or("");
            const auto d = dial.find(code);
            const Place here { city.c_str(), state.c_str(), country.c_str(), code.c_str(),
                d == dial.end() ? "+1" : d->second.c_str() };
            c.companyId = companyFor(crm, c.business, *company, here, rng);
        }
        // Fixed by id and not drawn: contact 9 is verified, 7 has a started conversation and 21
        // has both. A contact keeps these flags whatever comes before it in the file.
        c.verified = c.id % 3 == 0;
        c.whatsappStarted = c.id % 7 == 0;
        // emplace leaves an existing entry alone and reports false, so a repeated id is an error
        // instead of a silent loss.
        if (!data.contacts.emplace(c.id, c).second)
            throw std::runtime_error("contacts.json: duplicate contact id " + std::to_string(c.id));
        // Keeps the next id above the highest seen, in whatever order the file lists them: if it
        // started lower, ids 12 and then 5 leave it at 13.
        data.nextContactId = std::max(data.nextContactId, c.id + 1);
    }
}

void seedDeals(StoreData& data, CrmData& crm, Rng& rng)
{
    const std::array<const char*, 6> stages
        = { "Qualification", "Needs Analysis", "Proposal", "Negotiation", "Closed Won", "Closed Lost" };
    const std::array<const char*, 3> priorities = { "Low", "Medium", "High" };
    const std::array<const char*, 3> types = { "New Business", "Upsell", "Renewal" };
    int id = 1;
    for (int business : { 1, 2 }) {
        std::vector<int> ids;
        for (const auto& [cid, c] : data.contacts)
            if (c.business == business)
                ids.push_back(cid);
        const int count = business == 1 ? 30 : 6;
        for (int i = 0; i < count && !ids.empty(); ++i) {
            Deal d;
            d.id = id++;
            d.business = business;
            // The contact is drawn for every deal, since its company names the deal, but about one
            // deal in five then does not record it. Such a deal gets no partner here either, so
            // canSeeDeal shows it to staff only.
            const Contact& c = data.contacts.at(ids[std::size_t(rng.below(int(ids.size())))]);
            const Company* co = c.companyId ? crm.company(*c.companyId) : nullptr;
            d.name = (co ? co->name : std::string("Direct")) + " - " + rng.pick(types);
            d.stage = rng.pick(stages);
            d.pipeline = business == 1 ? "Wholesale" : "Residential Solar";
            d.priority = rng.pick(priorities);
            d.type = rng.pick(types);
            d.referralSource = rng.pick(kSources);
            // Whole steps of 500, from 500 * (2 + 0) = 1000 to 500 * (2 + 199) = 100500. About 15
            // in 100 deals have no amount, which dealList sends as null.
            d.amount = rng.chance(85) ? std::optional<long long>(500LL * (2 + rng.below(200))) : std::nullopt;
            d.contactId = rng.chance(80) ? std::optional<int>(c.id) : std::nullopt;
            if (d.stage.rfind("Closed", 0) == 0)
                d.closedDate = isoTime(c.createdOn + Micros(30 + rng.below(90)) * 86400000000LL).substr(0, 10);
            crm.deals.push_back(d);
        }
    }
}

void seedLists(StoreData& data, CrmData& crm, Rng& rng)
{
    const std::array<const char*, 24> names
        = { "Spring Trade Show 2024", "Bay Area Grocers", "Q3 Follow-ups", "Newsletter Subscribers", "Wholesale Buyers",
              "Hot Leads - West Coast", "Event 2025 Invitees", "Renewals Due", "Partner Referrals", "Cold Call Batch A",
              "Cold Call Batch B", "Decision Makers", "Demo Requested", "Price List Sent", "Pacific Northwest Retail",
              "Canada Expansion", "Enterprise Accounts", "SMB Accounts", "Lost - Win Back", "LinkedIn Connections",
              "Hospitality Prospects", "Construction Suppliers", "Holiday Campaign", "Board Contacts" };
    const std::array<const char*, 4> nordic
        = { "Solar Roof Prospects", "Municipal Buyers", "Heat Pump Leads", "Autumn Fair 2024" };
    int id = 1;
    for (int business : { 1, 2 }) {
        std::vector<int> contactIds;
        std::vector<int> creators;
        for (const auto& [cid, c] : data.contacts)
            if (c.business == business)
                contactIds.push_back(cid);
        // isStaff keeps partner users out of the creators. Each business needs at least one active
        // staff user in the store by now, because a creator is drawn by index below.
        for (const User& u : data.users)
            if (u.business == business && u.active && isStaff(data, u))
                creators.push_back(u.id);
        const int count = business == 1 ? int(names.size()) : int(nordic.size());
        for (int i = 0; i < count; ++i) {
            SavedList l;
            l.id = id++;
            l.business = business;
            l.name = business == 1 ? names[std::size_t(i)] : nordic[std::size_t(i)];
            if (rng.chance(70))
                l.description = "Contacts gathered for " + l.name + ".";
            l.createdBy = creators[std::size_t(rng.below(int(creators.size())))];
            l.createdOn = someTime(rng);
            l.updatedAt = l.createdOn + Micros(rng.below(60)) * 86400000000LL;
            // A set, so a contact drawn twice counts once and the loop runs until enough distinct
            // ones are found. The wanted number, 3 to 25, is capped at the number of contacts;
            // without the cap a small business would keep the loop going forever. The members come
            // out in id order, not in the order drawn.
            std::set<int> chosen;
            const int members = 3 + rng.below(23);
            while (int(chosen.size()) < std::min<int>(members, int(contactIds.size())))
                chosen.insert(contactIds[std::size_t(rng.below(int(contactIds.size())))]);
            for (int cid : chosen)
                l.members.push_back(
                    { crm.nextListMemberId++, cid, rng.chance(15) ? OptString("Met in person") : std::nullopt,
                        l.createdOn + Micros(rng.below(3000)) * 1000000LL });
            crm.lists.push_back(std::move(l));
        }
    }
}

void seedMasterPool(CrmData& crm, Rng& rng)
{
    // The shared pool of researched contacts, outside every business.
    for (int id = 1; id <= 320; ++id) {
        // The remainder picks the region, and the same remainder picks the company list below, so
        // place and company fit: 33 uses the world tables, 34 the Americas and 35 the Nordic ones.
        const Place& place = id % 3 == 0 ? rng.pick(kPlacesWorld)
            : id % 3 == 1                ? rng.pick(kPlacesAmericas)
                                         : rng.pick(kPlacesNordic);
        const std::string company = id % 3 == 0 ? rng.pick(kCompaniesWorld)
            : id % 3 == 1                       ? rng.pick(kCompaniesAmericas)
                                                : rng.pick(kCompaniesNordic);
        // generated puts a company into the table it is given. A scratch table takes it, so the
        // businesses' own companies and their ids are left untouched, and the link is cleared
        // afterwards because it would refer to the discarded table. The company stays on the
        // contact as its business_name text.
        CrmData scratch;
        Contact c = generated(rng, id, 0, { 1 }, scratch, company, place);
        c.companyId.reset();
        c.text["business_name"] = company;
        if (id % 11 == 0)
            c.text.erase("email");
        c.text["source"] = "Research";
        c.text.erase("call_status");
        c.text.erase("call_remark");
        c.verified = rng.chance(70);
        crm.masterContacts.emplace(id, std::move(c));
    }
}

// A long tail of business 1 contacts, so its tables run to several pages
// at 500 rows a page. A generator of its own keeps every seed row above
// exactly as it was.
void seedLargeBook(StoreData& data, CrmData& crm)
{
    Rng rng(20261215);
    const std::vector<int> creators = { 1, 2, 3, 4 };
    const std::vector<int> staff = { 1, 2, 3 };
    // Has to run after the deals and lists, which draw from the contacts present, so that these
    // 900 do not change them. relate and logCreation are called here because the pass in
    // seedContactArea is already over.
    int id = data.nextContactId;
    for (int i = 0; i < 900; ++i, ++id) {
        const Place& place = i % 2 == 0 ? rng.pick(kPlacesAmericas) : rng.pick(kPlacesWorld);
        const std::string company = i % 2 == 0 ? rng.pick(kCompaniesAmericas) : rng.pick(kCompaniesWorld);
        Contact c = generated(rng, id, 1, creators, crm, company, place);
        relate(c, crm, rng, staff);
        logCreation(data, crm, c);
        data.contacts.emplace(c.id, std::move(c));
    }
    data.nextContactId = id;
}

} // namespace

std::string seedPhone(std::string_view city, std::string_view dial, int line)
{
    const PhoneArea* area = nullptr;
    // Looks for the exact city under the dial code, and otherwise takes the first area listed for
    // that code: an unlisted city with "+1" gets Oakland's 510 555. The same city name under
    // another dial code does not count. With no area for the code, as for "+33", the number is
    // just "555" and the line.
    for (const PhoneArea& a : kPhoneAreas) {
        if (a.dial != dial)
            continue;
        if (a.city == city) {
            area = &a;
            break;
        }
        if (!area)
            area = &a;
    }
    char digits[8];
    // The remainder keeps the line to four digits and the padding fills short ones: 42 gives 0042
    // and 12345 gives 2345.
    std::snprintf(digits, sizeof digits, "%04d", line % 10000);
    return std::string(dial) + " " + (area ? area->area : "555") + " " + digits;
}

void seedContactArea(StoreData& data, const SeedFiles& files)
{
    CrmData& crm = data.table<CrmData>();
    // One generator feeds the steps below except seedLargeBook, which has its own, so their order
    // is part of the seed. The order also follows from what they need: relate reads the partners
    // and tags, generated contacts are numbered after the hand-written ones, and deals and lists
    // draw from the contacts that exist by then.
    Rng rng(20240521);
    seedTags(crm);
    seedPartners(data, crm, rng);
    seedHandWritten(data, crm, files, rng);

    // Generated contacts after the hand-written ones: 360 of business 1, 60 of business 2.
    const std::vector<int> creators1 = { 1, 2, 3, 4 };
    const std::vector<int> creators2 = { 5 };
    int id = data.nextContactId;
    for (int i = 0; i < 420; ++i, ++id) {
        const bool first = i < 360;
        const Place& place = first ? rng.pick(kPlacesAmericas) : rng.pick(kPlacesNordic);
        const std::string company = first ? rng.pick(kCompaniesAmericas) : rng.pick(kCompaniesNordic);
        Contact c = generated(rng, id, first ? 1 : 2, first ? creators1 : creators2, crm, company, place);
        data.contacts.emplace(c.id, std::move(c));
    }
    // id is now one past the last contact made. It has to be stored before seedLargeBook, which
    // takes its first id from here.
    data.nextContactId = id;

    const std::vector<int> staff1 = { 1, 2, 3 };
    const std::vector<int> staff2 = { 5 };
    // A separate pass over the whole table, so the hand-written contacts get partners, tags and
    // log entries like the generated ones. It must run only once, as a second pass would log each
    // creation again.
    for (auto& [cid, c] : data.contacts) {
        relate(c, crm, rng, c.business == 1 ? staff1 : staff2);
        logCreation(data, crm, c);
    }
    seedDeals(data, crm, rng);
    seedLists(data, crm, rng);
    seedMasterPool(crm, rng);
    seedLargeBook(data, crm);
    // The LinkedIn agents are seeded by routes/linkedin_agent_routes.cpp.
}

} // namespace devserver
