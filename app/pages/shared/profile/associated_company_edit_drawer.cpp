// The company associated with the contact: added and linked, or edited.

#include "pages/shared/profile/contact_edit_drawers_desktop.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_profile_writes.h"
#include "controller/deals_controller.h"
#include "core/required_rule.h"
#include "core/service_locator.h"
#include "core/text_editing_controller.h"
#include "models/contact/contact_details.h"
#include "pages/shared/profile/contact_drawer_form.h"
#include "utils/toast.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using contact_drawers::DrawerFormBase;
using contact_drawers::openDrawer;
using contact_drawers::refusalText;

namespace {

// One form serves both adding and editing: whether m_company holds a value picks the title, the
// button label, the request and the messages. An edit is one request; an add is two, creating the
// company and then linking it to m_contactId.
class CompanyForm : public DrawerFormBase {
public:
    CompanyForm(qint64 contactId, std::optional<AssociatedCompanyInfo> company, DrawerSaved onSaved)
        : DrawerFormBase(company ? QStringLiteral("Edit Company") : QStringLiteral("Add Company"),
            company ? QStringLiteral("Update") : QStringLiteral("Save"), std::move(onSaved))
        , m_contactId(contactId)
        , m_company(std::move(company))
    {
        // An add starts from a default record, so one set of lines below fills the fields in both
        // cases. Values that are optional in the record fall back to an empty string.
        const AssociatedCompanyInfo c = m_company.value_or(AssociatedCompanyInfo {});
        m_name = text(c.companyName);
        m_industry = text(c.industry);
        m_hq = text(c.headquarters.value_or(QString()));
        m_type = text(c.companyType.value_or(QString()));
        m_employees = text(c.employees);
        m_founded = text(c.founded.value_or(QString()));
        m_country = text(c.companyCountry);
        m_state = text(c.companyState);
        m_city = text(c.companyCity);
        m_website = text(c.website);
        addSection(QStringLiteral("Basic Information"));
        // This is the one field given a rule here. The number type on Employees and Founded shapes
        // the input only; save() still sends both as strings.
        addField(QStringLiteral("Business Name"), true,
            field(m_name, QStringLiteral("eg: Harbor Pine Ltd"), TextInputType::text,
                requiredRule(QStringLiteral("Please enter business name"))));
        addField(QStringLiteral("Industry"), false, field(m_industry, QStringLiteral("eg: Automotive And Vehicles")));
        addField(QStringLiteral("Headquarters"), false, field(m_hq, QStringLiteral("eg: New York, NY")));
        addField(QStringLiteral("Company Type"), false, field(m_type, QStringLiteral("eg: Private, Public, Startup")));
        addField(
            QStringLiteral("Employees"), false, field(m_employees, QStringLiteral("eg: 1000"), TextInputType::number));
        addField(QStringLiteral("Founded"), false, field(m_founded, QStringLiteral("eg: 2010"), TextInputType::number));
        addSection(QStringLiteral("Location"));
        addField(QStringLiteral("Country"), false, field(m_country, QStringLiteral("Eg. US")));
        addField(QStringLiteral("State"), false, field(m_state, QStringLiteral("eg: PA")));
        addField(QStringLiteral("City"), false, field(m_city, QStringLiteral("eg: Exton")));
        addField(QStringLiteral("Website"), false,
            field(m_website, QStringLiteral("eg: www.example.com"), TextInputType::url));
    }

protected:
    QCoro::Task<> save() override
    {
        // Validation comes before beginSave(), so a rejected form returns without entering the
        // saving state and has no endSave() to owe.
        if (!form()->validate())
            co_return;
        beginSave();
        // The form can be destroyed while a reply is awaited. The pointer then turns null, so it
        // is tested after each co_await before any member is touched.
        QPointer<CompanyForm> self(this);
        // Every key is sent, blank or not, so a field the user cleared goes out as an empty string
        // instead of being left out.
        json::Object body { { "business_name", m_name->text().trimmed().toStdString() },
            { "industry", m_industry->text().trimmed().toStdString() },
            { "headquarters", m_hq->text().trimmed().toStdString() },
            { "company_type", m_type->text().trimmed().toStdString() },
            { "employees", m_employees->text().trimmed().toStdString() },
            { "founded", m_founded->text().trimmed().toStdString() },
            { "company_state", m_state->text().trimmed().toStdString() },
            { "company_city", m_city->text().trimmed().toStdString() },
            { "website", m_website->text().trimmed().toStdString() },
            { "company_country", m_country->text().trimmed().toStdString() } };
        // Held in a local because the choice is needed again after the reply. An add passes no id
        // to saveCompany; an edit passes the id of the company it was opened with.
        const bool add = !m_company;
        const EndpointReply r = co_await contact_profile_writes::saveCompany(
            add ? std::nullopt : std::optional<qint64>(m_company->id), body);
        if (!self)
            co_return;
        // Only a create that succeeded goes on to linking. A failed create falls through to the
        // reply handling at the end, which it shares with edits.
        if (r.ok() && add) {
            // The new company is linked through the assignment call; a failed
            // link is reported, not passed off as success.
            std::optional<qint64> companyId;
            // A body that does not parse, or one without an id, leaves companyId empty. The link
            // request is then skipped and the result is reported as a failed link.
            if (const auto created = json::parseObject(r.body)) {
                const json::Reader reader(*created);
                companyId = reader.optInteger("id");
            }
            bool linked = false;
            // An id of zero or below is treated like a missing one.
            if (companyId && *companyId > 0) {
                // This is a second suspension, so the earlier test of self no longer holds and is
                // repeated.
                const EndpointReply link = co_await contact_profile_writes::assignCompany(*companyId, m_contactId);
                if (!self)
                    co_return;
                // A successful status is not enough: a reply whose message contains "not found" in
                // any letter case also counts as failed, so "Company Not Found" leaves linked
                // false. A body that does not parse is read as an empty object.
                linked = link.ok()
                    && !json::Reader(json::parseObject(link.body).value_or(json::Object()))
                            .string("message")
                            .contains(QLatin1String("not found"), Qt::CaseInsensitive);
            }
            // The saving state covers both requests, so it ends here, once, whether or not the
            // link worked.
            endSave();
            if (!linked) {
                customSnackBar(
                    QStringLiteral("Company added, but linking it to the contact failed"), ToastType::failed);
                // The company exists by now even though it is not linked, so the caller is still
                // told about the save. The callback may be empty, hence the test.
                if (m_onSaved)
                    m_onSaved();
                co_return;
            }
            finish(QStringLiteral("Company added successfully"));
            co_return;
        }
        // Edits and failed creates end here. With no answer the reply's own error text is shown;
        // with a refusal the text is drawn from the body, with a fallback worded for an add or an
        // update.
        endSave();
        if (r.unanswered())
            customSnackBar(r.error, ToastType::failed);
        else if (r.ok())
            finish(QStringLiteral("Company updated successfully"));
        else
            customSnackBar(
                refusalText(
                    r.body, add ? QStringLiteral("Failed to add company") : QStringLiteral("Failed to update company")),
                ToastType::failed);
    }

private:
    qint64 m_contactId;
    // Empty for an add. For an edit it fills the fields once, and afterwards save() needs only its
    // id.
    std::optional<AssociatedCompanyInfo> m_company;
    TextEditingController *m_name, *m_industry, *m_hq, *m_type, *m_employees, *m_founded, *m_country, *m_state, *m_city,
        *m_website;
};

} // namespace

void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new CompanyForm(contactId, std::nullopt, std::move(onSaved)));
}

// The company is copied into the form, so the caller's reference need only last for this call.
void showAssociatedCompanyEditDrawer(
    qint64 contactId, const AssociatedCompanyInfo& company, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new CompanyForm(contactId, company, std::move(onSaved)));
}
