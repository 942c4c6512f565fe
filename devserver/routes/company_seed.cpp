// The company area's seed: the companies the contact seed made get their
// creators, times, sources and contact persons; around them generated ones
// bring the businesses to 600 companies (540 of business 1, 60 of business 2),
// each with a creation log and some with edits and notes; 25 saved company
// lists; and the 300 companies of the master pool. A generator of its own
// keeps every contact seed row as it was.

#include "core/store.h"
#include "core/timefmt.h"
#include "routes/crm_data.h"
#include "routes/crm_seed.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <set>

namespace devserver {

class SeedFiles;

namespace {

// Steps a 64-bit linear congruential generator, so a fixed seed gives the same sequence of numbers
// on each run. Every draw moves the shared state, so adding, removing or moving one changes the
// values of all rows made after it.
struct CompanySeedRng {
    std::uint64_t state;
    explicit CompanySeedRng(std::uint64_t seed)
        : state(seed)
    {
    }
    std::uint32_t next()
    {
        // Unsigned overflow wraps modulo 2^64, which is the modulus the generator relies on. The
        // shift by 33 keeps the top 31 bits: the low bits of such a generator repeat quickly, and
        // 31 bits fit an int without going negative.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    // Gives 0 to n - 1. The caller must pass n above zero, since zero would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // True for `percent` of the 100 equally wide outcomes: chance(25) holds for draws 0 to 24,
    // chance(0) never and chance(100) always.
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& a) { return a[below(int(N))]; }
};

// Keeps city, state, country, dialling code and postal code in one row, so that one pick gives a
// company an address whose parts agree.
struct CompanyPlace {
    const char* city;
    const char* state;
    const char* country;
    const char* dial;
    const char* zip;
};

constexpr std::array<CompanyPlace, 12> kCompanyPlaces = { {
    { "Portland", "Oregon", "United States", "+1", "97201" },
    { "Austin", "Texas", "United States", "+1", "73301" },
    { "Denver", "Colorado", "United States", "+1", "80202" },
    { "Toronto", "Ontario", "Canada", "+1", "M5H 2N2" },
    { "Vancouver", "British Columbia", "Canada", "+1", "V6B 1A1" },
    { "London", "England", "United Kingdom", "+44", "EC1A 1BB" },
    { "Manchester", "England", "United Kingdom", "+44", "M1 1AE" },
    { "Berlin", "Berlin", "Germany", "+49", "10115" },
    { "Pune", "Maharashtra", "India", "+91", "411001" },
    { "Dubai", "Dubai", "United Arab Emirates", "+971", "00000" },
    { "Sydney", "New South Wales", "Australia", "+61", "2000" },
    { "Singapore", "Singapore", "Singapore", "+65", "018956" },
} };
// Places for the generated companies of business 2; business 1 and the master pool draw from the
// table above.
constexpr std::array<CompanyPlace, 4> kCompanyPlacesNordic = { {
    { "Stockholm", "Stockholm", "Sweden", "+46", "111 22" },
    { "Oslo", "Oslo", "Norway", "+47", "0150" },
    { "Helsinki", "Uusimaa", "Finland", "+358", "00100" },
    { "Gothenburg", "Västra Götaland", "Sweden", "+46", "411 01" },
} };

// With the 20 words below these give 30 x 20 = 600 plain names. Shortening either table brings the
// seeding loops closer to running out of names.
constexpr std::array<const char*, 30> kCompanyWordsA = { "Atlas", "Beacon", "Cedar", "Driftwood", "Ember", "Falcon",
    "Golden Gate", "Harvest", "Indigo", "Juniper", "Kingfisher", "Lighthouse", "Meridian", "Northstar", "Orchard",
    "Pinnacle", "Quarry", "Redwood", "Sterling", "Tidewater", "Upland", "Vantage", "Willow", "Yellowstone", "Zephyr",
    "Bluebird", "Copper Creek", "Ironbridge", "Silver Birch", "Stonegate" };
constexpr std::array<const char*, 20> kCompanyWordsB = { "Logistics", "Foods", "Builders", "Analytics", "Clinics",
    "Hotels", "Outfitters", "Engineering", "Textiles", "Robotics", "Media", "Pharmacies", "Energy", "Furniture",
    "Software", "Marine", "Bakeries", "Print Works", "Consulting", "Supply Co." };
constexpr std::array<const char*, 8> kCompanyIndustries = { "Retail", "Logistics", "Hospitality", "Construction",
    "Healthcare", "Manufacturing", "Food & Beverage", "Energy" };
constexpr std::array<const char*, 6> kCompanyEmployees
    = { "1-10", "11-50", "51-200", "201-500", "501-1000", "1001-5000" };
constexpr std::array<const char*, 5> kCompanyRevenue = { "Under $1M", "$1M-$5M", "$5M-$10M", "$10M-$50M", "$50M+" };
// The sources a company row names, as the company filter offers them.
constexpr std::array<const char*, 7> kCompanySources
    = { "Apollo", "KSA", "BuiltWith", "Mobile", "Gmail", "Form", "Manual" };
constexpr std::array<const char*, 8> kCompanyTechnologies = { "Shopify, Google Analytics", "WordPress, Mailchimp",
    "Salesforce, HubSpot", "AWS, React", "Microsoft 365", "Magento, Stripe", "Zendesk, Slack", "SAP, Oracle" };
constexpr std::array<const char*, 12> kCompanyNotes
    = { "Asked for a catalogue", "Visited the stand at the fair", "Prefers calls in the morning", "Budget review in Q3",
          "Referred by a partner", "Switching suppliers next year", "Needs a quote for 200 units", "Head office moved",
          "Interested in a pilot", "Renewal due in autumn", "Procurement is centralised", "Sent the price list" };

// Adds 0 to 910 whole days to the start, then 0 to 35999 seconds to 08:00, so the latest time of
// day is 17:59:59.
Micros companySeedTime(CompanySeedRng& rng)
{
    // Between 1 January 2023 and 30 June 2025, office hours.
    return *parseIsoTime("2023-01-01T08:00:00Z") + Micros(rng.below(911)) * 86400000000LL
        + Micros(rng.below(36000)) * 1000000LL;
}

// Keeps only ASCII letters and digits, lowercased and cut to 24 characters: "Golden Gate Supply
// Co." becomes "goldengatesupplyco.example". Long names that differ only after the cut share a
// domain. The .example ending is reserved, so no seeded address reaches a real host.
std::string companySeedDomain(const std::string& name)
{
    std::string d;
    // The unsigned type matters: isalnum is undefined for negative values, which the bytes of
    // UTF-8 letters can be in a plain char.
    for (unsigned char ch : name)
        if (std::isalnum(ch) && ch < 0x80)
            d += char(std::tolower(ch));
    return (d.empty() ? std::string("company") : d.substr(0, 24)) + ".example";
}

// Turns each run of other characters into one hyphen, with none at either end: "Willow Supply Co."
// becomes "willow-supply-co". A name without ASCII letters or digits gives an empty slug.
std::string companySeedSlug(const std::string& name)
{
    std::string out;
    for (unsigned char ch : name) {
        if (std::isalnum(ch) && ch < 0x80)
            out += char(std::tolower(ch));
        else if (!out.empty() && out.back() != '-')
            out += '-';
    }
    while (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

std::string companySeedPhone(const CompanyPlace& place, CompanySeedRng& rng)
{
    return seedPhone(place.city, place.dial, 1000 + rng.below(9000));
}

// Reads c.name for the domain, description and slug, so the name must be set first. Creator,
// times, source and technologies are left to the caller. The number of draws varies, because a
// phone number is drawn only when its chance holds.
void fillCompany(Company& c, const CompanyPlace& place, CompanySeedRng& rng)
{
    const std::string domain = companySeedDomain(c.name);
    c.email = rng.chance(90) ? "info@" + domain : std::string();
    c.phone = rng.chance(92) ? companySeedPhone(place, rng) : std::string();
    c.corporatePhone = rng.chance(50) ? companySeedPhone(place, rng) : std::string();
    c.industry = rng.pick(kCompanyIndustries);
    c.city = place.city;
    c.state = place.state;
    c.country = place.country;
    c.website = "https://www." + domain;
    c.employees = rng.pick(kCompanyEmployees);
    c.annualRevenue = rng.pick(kCompanyRevenue);
    c.headquarters = std::string(place.city) + ", " + place.country;
    c.description = c.name + " serves customers across " + place.state + ".";
    c.linkedinUrl = "https://www.linkedin.com/company/" + companySeedSlug(c.name);
    // Years run from 1965 to 2019.
    c.founded = std::to_string(1965 + rng.below(55));
    c.companyType = rng.chance(70) ? "Private" : "Partnership";
    c.address = std::to_string(1 + rng.below(400)) + " Market Street";
    c.zip = place.zip;
}

// Joins first and last name with a space only when both have text, so a contact with just a last
// name gets no leading blank. With neither, the result is empty.
std::string contactName(const Contact& c)
{
    std::string name = c.get("name").value_or("");
    if (const OptString last = c.get("last_name"); last && !last->empty())
        name += (name.empty() ? "" : " ") + *last;
    return name;
}

// Needs the creator, the editor and both times already set on the company. Entries are appended in
// the order made, not sorted by time: a note dated 10 days after creation still follows an update
// dated 60 days after it.
void seedCompanyLogs(CrmData& crm, const Company& c, CompanySeedRng& rng)
{
    const auto log = [&](int user, std::string action, Micros at, boost::json::object extra) {
        crm.companyLogs.push_back(
            { crm.nextCompanyLogId++, c.id, c.business, user, std::move(action), at, std::move(extra) });
    };
    log(c.createdBy, "Company Created", c.createdOn, {});
    // Equal times mean the company was never edited, so it gets no update entry.
    if (c.updatedAt > c.createdOn)
        log(c.updatedBy, "Company Updated", c.updatedAt,
            boost::json::object { { "updated_fields", boost::json::array { "employees", "annual_revenue" } } });
    if (rng.chance(25))
        log(c.createdBy, "Custom Log", c.createdOn + Micros(1 + rng.below(30)) * 86400000000LL,
            boost::json::object { { "message", rng.pick(kCompanyNotes) } });
}

} // namespace

// Must run after the contact seed, as it reads the contacts and companies already stored. The
// passes build on each other: companies are completed and added first, then get their edits and
// logs, and the saved lists draw on the full set of ids.
void seedCompanyArea(StoreData& data, const SeedFiles&)
{
    CrmData& crm = data.table<CrmData>();
    CompanySeedRng rng(20250611);
    const std::map<int, std::vector<int>> creators = { { 1, { 1, 2, 3, 4 } }, { 2, { 5 } } };
    const auto creatorOf = [&](int business) {
        // Any business other than 2 uses the users of business 1, so the lookup finds its key for
        // every value.
        const std::vector<int>& ids = creators.at(business == 2 ? 2 : 1);
        return ids[std::size_t(rng.below(int(ids.size())))];
    };

    // The companies of the contact seed: dated by their first contact.
    for (Company& c : crm.companies) {
        const Contact* first = nullptr;
        // Scans all contacts for each company and keeps the earliest one. On equal times the
        // strict comparison keeps the one met first, and a contact without a company never
        // matches.
        for (const auto& [id, contact] : data.contacts)
            if (contact.companyId == c.id && (!first || contact.createdOn < first->createdOn))
                first = &contact;
        c.createdBy = first ? first->createdBy : creatorOf(c.business);
        // Dates the company 1 to 20 days before its first contact, so that no contact is older
        // than its company. Without contacts a random time stands in.
        c.createdOn = first ? first->createdOn - Micros(1 + rng.below(20)) * 86400000000LL : companySeedTime(rng);
        c.contactPerson = first ? OptString(contactName(*first)) : std::nullopt;
        c.source = rng.pick(kCompanySources);
        c.technologies = rng.pick(kCompanyTechnologies);
        c.corporatePhone = rng.chance(50) ? c.phone : std::string();
        c.address = std::to_string(1 + rng.below(400)) + " Harbour Road";
        c.zip = std::to_string(10000 + rng.below(89999));
    }

    // Generated companies up to 540 of business 1 and 60 of business 2.
    for (int business : { 1, 2 }) {
        const int wanted = business == 1 ? 540 : 60;
        // Holds the names in use within this business, so names are unique per business but may
        // recur in the other. The count below starts from the distinct names.
        std::set<std::string> names;
        std::vector<int> contactIds;
        for (const Company& c : crm.companies)
            if (c.business == business)
                names.insert(c.name);
        for (const auto& [id, contact] : data.contacts)
            if (contact.business == business)
                contactIds.push_back(id);
        int count = int(names.size());
        // The attempt limit ends the loop even if free names run out. A rejected name uses up an
        // attempt but does not raise the count.
        for (int attempt = 0; count < wanted && attempt < 20000; ++attempt) {
            std::string name = std::string(rng.pick(kCompanyWordsA)) + " " + rng.pick(kCompanyWordsB);
            // A taken name gets one suffix: a second "Atlas Foods" becomes "Atlas Foods Group" or
            // "Atlas Foods International". If that is taken too, the insert fails and a new pair
            // is drawn.
            if (names.count(name))
                name += rng.chance(50) ? " Group" : " International";
            if (!names.insert(name).second)
                continue;
            Company c;
            // Both businesses share one run of ids. The new id is unique only while no stored
            // company has an id above the number of rows, so the earlier companies must be
            // numbered without gaps from 1.
            c.id = int(crm.companies.size()) + 1;
            c.business = business;
            c.name = name;
            fillCompany(c, business == 2 ? rng.pick(kCompanyPlacesNordic) : rng.pick(kCompanyPlaces), rng);
            c.createdBy = creatorOf(business);
            c.createdOn = companySeedTime(rng);
            c.source = rng.pick(kCompanySources);
            c.technologies = rng.chance(80) ? std::string(rng.pick(kCompanyTechnologies)) : std::string();
            // Draws 0 to 3 contacts of the same business. A repeated pick is dropped, so three
            // draws of one contact leave a single member. The contact's own company link stays
            // unchanged.
            const int members = rng.below(4);
            for (int i = 0; i < members && !contactIds.empty(); ++i) {
                const int id = contactIds[std::size_t(rng.below(int(contactIds.size())))];
                if (std::find(c.contactIds.begin(), c.contactIds.end(), id) == c.contactIds.end())
                    c.contactIds.push_back(id);
            }
            // The first contact picked becomes the contact person, so the name agrees with a
            // listed member.
            if (!c.contactIds.empty())
                c.contactPerson = contactName(data.contacts.at(c.contactIds.front()));
            crm.companies.push_back(std::move(c));
            ++count;
        }
    }
    // Runs over the contact seed's companies and the generated ones alike, once all have their
    // creator and creation time.
    for (Company& c : crm.companies) {
        c.updatedBy = rng.chance(50) ? c.createdBy : creatorOf(c.business);
        // Four in ten get an edit 1 to 120 days after creation. The others keep equal times, which
        // seedCompanyLogs reads as unedited.
        c.updatedAt = rng.chance(40) ? c.createdOn + Micros(1 + rng.below(120)) * 86400000000LL : c.createdOn;
        seedCompanyLogs(crm, c, rng);
    }

    // 25 saved company lists: 22 of business 1, 3 of business 2.
    const std::array<const char*, 22> listNames = { "Trade Show Exhibitors", "Key Accounts", "Q4 Targets",
        "Logistics Partners", "Hospitality Chains", "Renewal Candidates", "West Coast Retail", "New This Quarter",
        "Construction Firms", "Healthcare Groups", "Enterprise Prospects", "SMB Prospects", "Win Back",
        "Referral Sources", "Manufacturers", "Food & Beverage", "Energy Sector", "Canada Expansion", "UK Accounts",
        "Demo Booked", "Awaiting Quote", "Board Review" };
    const std::array<const char*, 3> nordicNames = { "Solar Installers", "Housing Cooperatives", "Municipal Buyers" };
    // Starts above the highest list id in use, so the new lists do not clash with those already
    // stored.
    int listId = 1;
    for (const SavedList& l : crm.lists)
        listId = std::max(listId, l.id + 1);
    for (int business : { 1, 2 }) {
        std::vector<int> companyIds;
        for (const Company& c : crm.companies)
            if (c.business == business)
                companyIds.push_back(c.id);
        const std::size_t count = business == 1 ? listNames.size() : nordicNames.size();
        for (std::size_t i = 0; i < count; ++i) {
            SavedList l;
            l.id = listId++;
            l.business = business;
            l.sourceModel = "lead.Company";
            l.name = business == 1 ? listNames[i] : nordicNames[i];
            if (rng.chance(70))
                l.description = "Companies gathered for " + l.name + ".";
            l.createdBy = creatorOf(business);
            l.createdOn = companySeedTime(rng);
            l.updatedAt = l.createdOn + Micros(rng.below(60)) * 86400000000LL;
            std::set<int> chosen;
            const int members = 3 + rng.below(28);
            // The target is 3 to 30 members, capped at the companies there are; without the cap a
            // small business would loop forever, as the set ignores repeats. With no companies the
            // cap is 0 and below(0) is never called.
            while (int(chosen.size()) < std::min<int>(members, int(companyIds.size())))
                chosen.insert(companyIds[std::size_t(rng.below(int(companyIds.size())))]);
            // The set yields ids in ascending order, so member ids rise with company ids. Each
            // member joins less than 50 minutes after the list is created.
            for (int id : chosen)
                l.members.push_back(
                    { crm.nextListMemberId++, id, rng.chance(15) ? OptString("Met at the fair") : std::nullopt,
                        l.createdOn + Micros(rng.below(3000)) * 1000000LL });
            crm.lists.push_back(std::move(l));
        }
    }

    // The master pool: ids of their own, from 1, so they overlap the
    // businesses' company ids.
    std::set<std::string> masterNames;
    // The header has no step: the id moves on only when a company is made, so a rejected name
    // leaves no gap in 1 to 300.
    for (int id = 1; id <= 300;) {
        std::string name = std::string(rng.pick(kCompanyWordsA)) + " " + rng.pick(kCompanyWordsB);
        // A repeated name gets a city, as in "Atlas Foods Berlin"; if that is taken as well, the
        // loop draws again.
        if (masterNames.count(name))
            name += " " + std::string(rng.pick(kCompanyPlaces).city);
        if (!masterNames.insert(name).second)
            continue;
        Company c;
        c.id = id++;
        // Business 0 marks a row as belonging to neither business. These rows go to a table of
        // their own and get no log entries.
        c.business = 0;
        c.name = name;
        fillCompany(c, rng.pick(kCompanyPlaces), rng);
        c.createdBy = 1;
        c.updatedBy = 1;
        c.createdOn = c.updatedAt = companySeedTime(rng);
        // Half the rows come from the first source and about a quarter from each of the others;
        // the second draw happens only when the first fails.
        c.source = rng.chance(50) ? "Apollo" : (rng.chance(50) ? "BuiltWith" : "KSA");
        c.technologies = rng.pick(kCompanyTechnologies);
        crm.masterCompanies.push_back(std::move(c));
    }
}

} // namespace devserver
