/*
 * Turns a lead record into the fields a section edits, and turns the edited fields back into the
 * body of a save. A form takes its rows from `leadFieldSpecs`, and `leadFieldRule` makes a check
 * from each row. The same record keys then come back in `BodyField` entries, from which
 * `composeBody` builds the JSON. `textsOf` and `saveErrorText` supply the wording around the save.
 * Nothing here keeps state between calls apart from one constant table of texts.
 */
#include "pages/leads/profile/lead_section_fields.h"

#include "utils/text_patterns.h"

namespace lead_drawers {

// Rows are found by position, so they must stand in the order of the `Section` enumerators:
// `Section::Social` is 2 and picks the third row. A new section needs its row at the same place,
// since the index is not checked against the table's length.
const SectionTexts& textsOf(Section section)
{
    // Static, because callers receive a reference into the table that must stay valid after the
    // return.
    static const SectionTexts texts[] = {
        { QStringLiteral("Edit Basic Information"), QStringLiteral("Lead basic information updated successfully"),
            QStringLiteral("Failed to update lead"), QStringLiteral("Error updating lead: ") },
        { QStringLiteral("Edit Professional Details"), QStringLiteral("Professional details updated successfully"),
            QStringLiteral("Failed to update professional details"),
            QStringLiteral("Error updating professional details: ") },
        { QStringLiteral("Edit Social Media Links"), QStringLiteral("Social media links updated successfully"),
            QStringLiteral("Failed to update social media links"),
            QStringLiteral("Error updating social media links: ") },
        { QStringLiteral("Edit Technologies"), QStringLiteral("Technologies updated successfully"),
            QStringLiteral("Failed to update technologies"), QStringLiteral("Error updating technologies: ") },
        { QStringLiteral("Edit Lead Engagement"), QStringLiteral("Lead engagement updated successfully"),
            QStringLiteral("Failed to update lead engagement"), QStringLiteral("Error updating lead engagement: ") },
        { QStringLiteral("Edit Financial Information"), QStringLiteral("Financial information updated successfully"),
            QStringLiteral("Failed to update financial information"),
            QStringLiteral("Error updating financial information: ") },
        { QStringLiteral("Edit Retail Information"), QStringLiteral("Retail information updated successfully"),
            QStringLiteral("Failed to update retail information"),
            QStringLiteral("Error updating retail information: ") },
    };
    return texts[int(section)];
}

namespace {

// Tells which fields the second loop of `composeBody` leaves to the first. The four names must
// match its `identity` table: a key listed here but not there would never be sent. Comparing as
// `string_view` matches the characters, not the pointers of two literals.
bool isLeadIdentityKey(std::string_view key)
{
    return key == "name" || key == "last_name" || key == "email" || key == "mobile_phone";
}

} // namespace

// Fields outside the identity four are sent when they hold text or held some at the start, whether
// or not they changed. In a Social save, a website emptied from "a.com" goes out as "", while a
// Facebook link blank before and after is left out.
json::Object composeBody(Section section, const LeadDetails& lead, const QList<BodyField>& fields)
{
    json::Object body;
    // The identity keys come first and always: Personal Information sends
    // what its fields hold, the other sections the record's.
    const std::pair<const char*, QString> identity[]
        = { { "name", lead.name }, { "last_name", lead.lastName.value_or(QString()) }, { "email", lead.email },
              { "mobile_phone", lead.mobilePhone } };
    for (const auto& [key, recordValue] : identity) {
        // For Personal the record's value is deliberately not the default: a key absent from
        // `fields` is sent empty instead of with the old value. If a key appears twice, the last
        // entry wins.
        QString value = section == Section::Personal ? QString() : recordValue;
        if (section == Section::Personal)
            for (const BodyField& f : fields)
                if (std::string_view(f.key) == key)
                    value = f.current;
        body[key] = json::toJsonString(value);
    }
    for (const BodyField& f : fields) {
        // A value the user emptied is sent as "", so the server clears it.
        if (!isLeadIdentityKey(f.key) && (!f.current.isEmpty() || !f.initial.trimmed().isEmpty()))
            body[f.key] = json::toJsonString(f.current);
    }
    // Professional is skipped because its own `company` field was written in the loop above, and
    // the record's old name would overwrite what the user typed.
    if (section != Section::Professional && !lead.company.trimmed().isEmpty())
        body["company"] = json::toJsonString(lead.company.trimmed());
    return body;
}

// With `{"detail":"Email taken"}` the user sees the detail; with `{"error":"x"}`, which has no
// detail, the raw JSON text is shown as it came.
QString saveErrorText(const QByteArray& body, const QString& fallback)
{
    const auto object = json::parseObject(body);
    if (!object)
        return fallback;
    // `detail` points into `object`, so its text has to be made before this function returns.
    if (const json::Value* detail = object->if_contains("detail"); detail && !detail->is_null())
        return json::displayText(*detail);
    return QString::fromUtf8(body);
}

// Each row is an aggregate filled in member order: key, label, kind, initial, hint, required,
// message, lines. Values left off the end take the struct's defaults, so a short row is optional
// and one line high. A row that sets only `lines` still has to fill the two places before it, as
// in `false, {}, 3` for the company address.
QList<LeadFieldSpec> leadFieldSpecs(Section section, const LeadDetails& l)
{
    using K = LeadFieldKind;
    switch (section) {
    // The four identity keys must stay in this list, because `composeBody` reads them from the
    // fields when this section is saved. All four are required; the two further e-mails may stay
    // blank.
    case Section::Personal:
        return {
            { "name", QStringLiteral("First Name"), K::Text, l.name, QStringLiteral("eg: John"), true,
                QStringLiteral("Please enter first name") },
            { "last_name", QStringLiteral("Last Name"), K::Text, l.lastName.value_or(QString()),
                QStringLiteral("eg: Doe"), true, QStringLiteral("Please enter last name") },
            { "email", QStringLiteral("Email ID"), K::Email, l.email, QStringLiteral("eg: john@example.com"), true,
                QStringLiteral("Please enter email") },
            { "secondary_email", QStringLiteral("Secondary Email"), K::Email, l.secondaryEmail,
                QStringLiteral("eg: john.doe@example.com") },
            { "tertiary_email", QStringLiteral("Tertiary Email"), K::Email, l.tertiaryEmail,
                QStringLiteral("eg: jdoe@example.com") },
            { "mobile_phone", QStringLiteral("Mobile Phone"), K::Phone, l.mobilePhone, QStringLiteral("9876543210"),
                true, QStringLiteral("Please enter mobile phone") },
            { "seniority", QStringLiteral("Seniority"), K::Text, l.seniority, QStringLiteral("eg: Senior") },
            { "department", QStringLiteral("Department"), K::Text, l.department, QStringLiteral("eg: Sales") },
            { "title", QStringLiteral("Title"), K::Text, l.title, QStringLiteral("eg: Sales Manager") },
            { "country", QStringLiteral("Country"), K::Country, l.country, QStringLiteral("India") },
            { "state", QStringLiteral("State"), K::Text, l.state, QStringLiteral("eg: California") },
            { "city", QStringLiteral("City"), K::Text, l.city, QStringLiteral("eg: Los Angeles") },
        };
    // `company` must stay among these fields, as this is the one section for which `composeBody`
    // does not add the record's company by itself.
    case Section::Professional:
        return {
            { "company", QStringLiteral("Company Name"), K::Text, l.company, QStringLiteral("eg: Acme Corp"), true,
                QStringLiteral("Please enter company name") },
            { "industry", QStringLiteral("Industry"), K::Industry, l.industry, QStringLiteral("eg: Technology") },
            { "employees", QStringLiteral("Employees"), K::Number, l.employees, QStringLiteral("eg: 1000") },
            { "company_phone", QStringLiteral("Company Phone"), K::Phone, l.companyPhone,
                QStringLiteral("1234567890") },
            { "company_country", QStringLiteral("Company Country"), K::Country, l.companyCountry,
                QStringLiteral("India") },
            { "company_state", QStringLiteral("Company State"), K::Text, l.companyState,
                QStringLiteral("eg: California") },
            { "company_city", QStringLiteral("Company City"), K::Text, l.companyCity,
                QStringLiteral("eg: Los Angeles") },
            { "company_address", QStringLiteral("Company Address"), K::Text, l.companyAddress,
                QStringLiteral("eg: 123 Main St, Suite 100"), false, {}, 3 },
        };
    case Section::Social:
        return {
            { "person_linkedin_url", QStringLiteral("Personal LinkedIn"), K::Url, l.personLinkedinUrl,
                QStringLiteral("www.linkedin.com/in/johndoe") },
            { "company_linkedin_url", QStringLiteral("Company LinkedIn"), K::Url, l.companyLinkedinUrl,
                QStringLiteral("www.linkedin.com/company/acme") },
            { "facebook_url", QStringLiteral("Facebook"), K::Url, l.facebookUrl,
                QStringLiteral("www.facebook.com/johndoe") },
            { "twitter_url", QStringLiteral("Twitter"), K::Url, l.twitterUrl,
                QStringLiteral("www.twitter.com/johndoe") },
            { "website", QStringLiteral("Website"), K::Url, l.website, QStringLiteral("www.example.com") },
        };
    case Section::Technologies:
        return { { "technologies", QStringLiteral("Technologies"), K::Text, l.technologies,
            QStringLiteral("eg: Salesforce, HubSpot, AWS"), false, {}, 4 } };
    case Section::Engagement:
        return {
            { "stage", QStringLiteral("Stage"), K::Text, l.stage, QStringLiteral("eg: Qualified") },
            { "lists", QStringLiteral("Lists"), K::Text, l.lists, QStringLiteral("eg: Hot Leads, Q4 Prospects") },
            { "keywords", QStringLiteral("Keywords"), K::Text, l.keywords, QStringLiteral("eg: enterprise, saas, b2b"),
                false, {}, 2 },
            { "seo_description", QStringLiteral("SEO Description"), K::Text, l.seoDescription,
                QStringLiteral("Enter SEO description"), false, {}, 4 },
        };
    // Latest Funding is plain text because it names a round, such as "Series A"; the three amounts
    // beside it are numbers.
    case Section::Financial:
        return {
            { "annual_revenue", QStringLiteral("Annual Revenue"), K::Number, l.annualRevenue,
                QStringLiteral("eg: 1000000") },
            { "total_funding", QStringLiteral("Total Funding"), K::Number, l.totalFunding,
                QStringLiteral("eg: 5000000") },
            { "latest_funding", QStringLiteral("Latest Funding"), K::Text, l.latestFunding,
                QStringLiteral("eg: Series A") },
            { "latest_funding_amount", QStringLiteral("Latest Funding Amount"), K::Number, l.latestFundingAmount,
                QStringLiteral("eg: 2000000") },
        };
    case Section::Retail:
        return { { "number_of_retail_locations", QStringLiteral("Retail Locations"), K::Number, l.retailLocations,
            QStringLiteral("eg: 50") } };
    }
    // Reached only by a value that matches no case, which gives a form without fields.
    return {};
}

// Builds a check that returns the message to show, or `nullopt` when the text is accepted. Among
// the kinds, only `Email` adds a check of format; the others are tested just for being blank when
// required.
Validator leadFieldRule(const LeadFieldSpec& spec)
{
    // The lambda gets copies of what it needs, so it can be kept and run after `spec` is gone.
    const bool required = spec.required;
    const QString message = spec.requiredMessage;
    const bool email = spec.kind == LeadFieldKind::Email;
    return [required, message, email](const QString& value) -> std::optional<QString> {
        const QString t = value.trimmed();
        // Blank text is settled before the address check. An empty Secondary Email therefore
        // passes, while "   " in the required Email ID gives "Please enter email".
        if (t.isEmpty())
            return required ? std::optional<QString>(message) : std::nullopt;
        if (email && !patterns::isValidEmailAddress(t))
            return QStringLiteral("Please enter a valid email");
        return std::nullopt;
    };
}

} // namespace lead_drawers
