// Business-card text to CardData, the contact-us form's fill rules, the
// phone as sent, and what the stand-in takes as a contact-us entry.

#include "../contacts/contacts_fixture.h"

#include "models/card_data/card_data.h"

namespace {

// Passed to every fromText() call here; in the first card it is the host of the line read as
// linkedin.
const QString kHost = QStringLiteral("linkedin.com");

TEST(CardDataText, aTypicalCardGivesItsFields)
{
    const QString text
        = QStringLiteral("Priya Raman\nProcurement Manager\nHarbor Pine Trading\n+91 98765 43210\n"
                         "priya@harborpine.example\nwww.harborpine.example\nlinkedin.com/in/priya-raman");
    const CardData c = CardData::fromText(text, kHost);
    EXPECT_EQ(c.firstName, QStringLiteral("Priya"));
    EXPECT_EQ(c.lastName, QStringLiteral("Raman"));
    EXPECT_EQ(c.fullName, QStringLiteral("Priya Raman"));
    EXPECT_EQ(c.title, QStringLiteral("Procurement Manager"));
    EXPECT_EQ(c.company, QStringLiteral("Harbor Pine Trading"));
    EXPECT_EQ(c.email, QStringLiteral("priya@harborpine.example"));
    EXPECT_EQ(c.linkedin, QStringLiteral("linkedin.com/in/priya-raman"));
    // The text is kept exactly as given, line breaks included; the form's otherInformation is
    // compared with the trimmed text.
    EXPECT_EQ(c.fullData, text);
    const ContactUsFill f = ContactUsFill::fromCard(c, QStringLiteral("+91"));
    EXPECT_EQ(f.fullName, QStringLiteral("Priya Raman"));
    // The "www." line wins over the first web-like match.
    EXPECT_EQ(f.companyUrl, QStringLiteral("www.harborpine.example"));
    EXPECT_EQ(f.email, QStringLiteral("priya@harborpine.example"));
    // "+91 98765 43210" holds twelve digits; the leading 91 is the default code passed in, so it
    // is taken off and ten remain.
    EXPECT_EQ(f.phone, QStringLiteral("9876543210"));
    EXPECT_EQ(f.dialCode, QStringLiteral("+91"));
    EXPECT_EQ(f.otherInformation, text.trimmed());
}

TEST(CardDataText, theEdgeCasesOfNamesJobsCompaniesAndPhones)
{
    // A case checks the card, the form fill made from it, or both, because some rules work only in
    // the second step: a website keeps its scheme in the card and loses it in the fill.
    struct Case {
        const char* name;
        QString text;
        std::function<void(const CardData&, const ContactUsFill&)> check;
    };
    // In the first company case "Omar Haddad" is the name and "2nd Floor Offices" has a digit, so
    // the third line, "a", is taken. In the next one six digit lines use up the range, and "Late
    // Company" on line seven is not reached. For phones, 00919876543210 loses 00 and 91 and keeps
    // ten digits, while "91 123456" has eight digits and would keep just six without the 91, so it
    // stays whole.
    const QList<Case> cases {
        { "three capitalised words are no name", QStringLiteral("Anna Maria Lopez\nSales"),
            [](const CardData& c, const ContactUsFill& f) {
                EXPECT_EQ(c.fullName, std::nullopt);
                // A card without a name gives the form an empty string, not an unset optional.
                EXPECT_EQ(f.fullName, QString());
            } },
        { "a lower-case second word is no name", QStringLiteral("Anna lopez"),
            [](const CardData& c, const ContactUsFill&) { EXPECT_EQ(c.fullName, std::nullopt); } },
        { "Leadership counts as a designation", QStringLiteral("Omar Haddad\nHead of Leadership Programs"),
            [](const CardData& c, const ContactUsFill&) {
                EXPECT_EQ(c.title, QStringLiteral("Head of Leadership Programs"));
            } },
        { "a company line has no digit and lies among the first six",
            QStringLiteral("Omar Haddad\n2nd Floor Offices\na\nb\nc\nd\nLate Company"),
            [](const CardData& c, const ContactUsFill&) { EXPECT_EQ(c.company, QStringLiteral("a")); } },
        { "no company beyond the sixth line", QStringLiteral("1\n2\n3\n4\n5\n6\nLate Company"),
            [](const CardData& c, const ContactUsFill&) { EXPECT_EQ(c.company, std::nullopt); } },
        { "00, the code and ten digits leave the ten", QStringLiteral("Tel 00919876543210"),
            [](const CardData&, const ContactUsFill& f) { EXPECT_EQ(f.phone, QStringLiteral("9876543210")); } },
        { "+1 and ten digits keep eleven and set +1", QStringLiteral("Mobile +1 4155550123"),
            [](const CardData&, const ContactUsFill& f) {
                // The code read from the card overrides the "+91" passed as default; the 1 stays
                // in the number too, which makes 1 + 10 = 11 digits.
                EXPECT_EQ(f.dialCode, QStringLiteral("+1"));
                EXPECT_EQ(f.phone.size(), 11);
            } },
        { "a number only six longer than the code keeps it", QStringLiteral("Call 91 123456"),
            [](const CardData&, const ContactUsFill& f) { EXPECT_TRUE(f.phone.startsWith(QStringLiteral("91"))); } },
        { "the scheme goes from the company URL", QStringLiteral("Visit https://harborpine.com"),
            [](const CardData& c, const ContactUsFill& f) {
                EXPECT_EQ(c.website, QStringLiteral("https://harborpine.com"));
                EXPECT_EQ(f.companyUrl, QStringLiteral("harborpine.com"));
            } },
        { "the first web-like text, an e-mail's domain too, when no line has www.", QStringLiteral("mail: a@b.example"),
            [](const CardData&, const ContactUsFill& f) { EXPECT_EQ(f.companyUrl, QStringLiteral("b.example")); } },
        { "nothing matches: only the text", QStringLiteral("  "),
            [](const CardData& c, const ContactUsFill&) {
                // Comparing whole cards shows that the other fields are unset; the two spaces are
                // kept, not trimmed.
                CardData only;
                only.fullData = QStringLiteral("  ");
                EXPECT_EQ(c, only);
            } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const CardData c = CardData::fromText(k.text, kHost);
        k.check(c, ContactUsFill::fromCard(c, QStringLiteral("+91")));
    }
}

TEST(CardDataText, thePhoneAsSentAndTheJsonKeys)
{
    EXPECT_EQ(
        ContactUsFill::fullPhone(QStringLiteral("+1"), QStringLiteral("415 555 0123")), QStringLiteral("+14155550123"));
    // Without a dial code the plus is set before the digits as they are; no code is guessed.
    EXPECT_EQ(ContactUsFill::fullPhone(QString(), QStringLiteral("9198765432")), QStringLiteral("+9198765432"));
    EXPECT_EQ(
        ContactUsFill::fullPhone(QStringLiteral("44"), QStringLiteral("7700900123")), QStringLiteral("+447700900123"));
    // A blank number gives an empty string rather than a lone "+91", so a phone left out is not
    // taken for one.
    EXPECT_EQ(ContactUsFill::fullPhone(QStringLiteral("+91"), QStringLiteral("  ")), QString());
    CardData c;
    c.email = QStringLiteral("a@b.example");
    // Unset fields are written as null, not left out, and the text comparison fixes the order of
    // the keys too.
    EXPECT_EQ(c.toString().toStdString(),
        R"({"firstName":null,"lastName":null,"fullName":null,"title":null,"company":null,"phone":null,)"
        R"("email":"a@b.example","website":null,"address":null,"linkedin":null,"fullData":null})");
}

class ContactUsStandInTest : public ContactsTest { };

TEST_F(ContactUsStandInTest, anEntryNeedsAnAddressAndAFormId)
{
    // Posts straight to the server, past the form and its own checks, so the answer shows the
    // server's rules alone. A request without an answer gives 0, which equals none of the expected
    // codes.
    const auto post = [this](const char* body) {
        httplib::Client client("127.0.0.1", server().port());
        const auto r = client.Post("/contacts/contact_us_data/",
            httplib::Headers { { "Authorization", "Bearer " + accessToken.toStdString() } }, body, "application/json");
        return r ? r->status : 0;
    };
    EXPECT_EQ(
        post(R"({"full_name":"A","email":"a@b.example","phone":"","company_url":"","message":"m","form_id":"F1"})"),
        201);
    EXPECT_EQ(post(R"({"full_name":"A","email":"not-an-address","message":"m","form_id":"F1"})"), 400);
    EXPECT_EQ(post(R"({"full_name":"A","email":"a@b.example","message":"m","form_id":""})"), 400);
    EXPECT_EQ(post(R"({"full_name":"A","email":"a@b.example","message":"m"})"), 400);
}

} // namespace
