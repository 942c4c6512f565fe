// The contact's other information: call status and remark, remarks, education and business.

#include "pages/shared/profile/contact_edit_drawers_desktop.h"

#include "common_widgets/desktop/desktop_edit_drawer.h"
#include "common_widgets/desktop/drawer_fields.h"
#include "common_widgets/desktop/dt_search_bar.h"
#include "common_widgets/phone_number_field/country_code_picker_field.h"
#include "controller/contact_detail_controller.h"
#include "controller/contact_home_hooks.h"
#include "controller/contact_profile_writes.h"
#include "controller/deals_controller.h"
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

namespace {

// The form copies the contact, builds one controller per field from it, and compares the edits
// with that copy when saving. Call status, call remark and remarks each go out through their own
// write, and only when changed, while the rest travels in one record update at the end.
class OtherInfoForm : public DrawerFormBase {
public:
    OtherInfoForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Other Information"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_contact(c)
    {
        // The controllers have to exist before the addField calls below, which hand them to the
        // fields.
        m_status = text(c.callStatus);
        m_remark = text(c.callRemark);
        m_remarks = text(c.remarks);
        // Ten characters keep just the date of an ISO timestamp, so "2024-03-05T09:30:00" becomes
        // "2024-03-05", the form the validator below accepts.
        m_lastContacted = text(c.lastContacted.left(10));
        m_qual = text(c.highestQualification);
        m_age = text(c.age);
        m_career = text(c.interestedCareer);
        m_start = text(c.timeToStart);
        m_feedback = text(c.leadFeedback);
        addField(QStringLiteral("Call remark"), false, field(m_remark, QStringLiteral("eg: Follow up next week")));
        addField(QStringLiteral("Call status"), false, field(m_status, QStringLiteral("Not Started")));
        addField(QStringLiteral("Remarks"), false, field(m_remarks, QStringLiteral("eg: Needs more time")));
        addField(QStringLiteral("Last contacted"), false,
            field(m_lastContacted, QStringLiteral("Pick a date (yyyy-MM-dd)"), TextInputType::text,
                [](const QString& v) -> std::optional<QString> {
                    // Blank input passes because the date is optional. Other text must be a real
                    // ISO date: "2024-02-30" is rejected.
                    if (!v.trimmed().isEmpty() && !QDate::fromString(v.trimmed(), Qt::ISODate).isValid())
                        return QStringLiteral("Pick a date");
                    return std::nullopt;
                }));
        addField(QStringLiteral("Highest qualification"), false, field(m_qual, QStringLiteral("eg: Master's Degree")));
        addField(QStringLiteral("Age"), false, field(m_age, QStringLiteral("eg: 30"), TextInputType::number));
        addField(
            QStringLiteral("Interested career"), false, field(m_career, QStringLiteral("eg: Software Engineering")));
        addField(QStringLiteral("Time to start"), false, field(m_start, QStringLiteral("eg: 1 Month")));
        addField(QStringLiteral("Lead feedback"), false, field(m_feedback, QStringLiteral("eg: Positive")));
    }

protected:
    QCoro::Task<> save() override
    {
        // An invalid field ends the save before beginSave(), with nothing sent.
        if (!form()->validate())
            co_return;
        beginSave();
        // Everything the save sends is read now: the drawer may be closed
        // during any of the awaits below, and its members with it.
        QPointer<OtherInfoForm> self(this);
        const qint64 id = m_contact.id;
        const QString status = m_status->text().trimmed();
        const QString remark = m_remark->text().trimmed();
        const QString remarks = m_remarks->text().trimmed();
        // An emptied status or call remark does not count as a change, so neither is ever sent
        // blank.
        const bool statusChanged = !status.isEmpty() && status != m_contact.callStatus;
        const bool remarkChanged = !remark.isEmpty() && remark != m_contact.callRemark;
        // Unlike the two above, remarks may be cleared: going from "Call back" to "" is a change
        // and is sent. The stored text is trimmed too, so outer spaces alone cause no write.
        const bool remarksChanged = remarks != m_contact.remarks.trimmed();
        json::Object body;
        // The record write needs the name; the stored one is sent back unchanged.
        body["name"] = m_contact.name.toStdString();
        // These five fields are sent on every save, edited or not, and an empty one goes out as an
        // empty string.
        body["highest_qualification"] = m_qual->text().trimmed().toStdString();
        body["age"] = m_age->text().trimmed().toStdString();
        body["interested_career"] = m_career->text().trimmed().toStdString();
        body["time_to_start"] = m_start->text().trimmed().toStdString();
        body["lead_feedback"] = m_feedback->text().trimmed().toStdString();
        // An empty date is left out of the body instead of being sent as "".
        if (!m_lastContacted->text().trimmed().isEmpty())
            body["last_contacted"] = m_lastContacted->text().trimmed().toStdString();

        // The last argument tells the two uses of this call apart: true sends the status, false
        // the call remark.
        if (statusChanged)
            co_await ContactHomeHooks::updateContactStatus(id, status, true);
        // The locals live in the coroutine and survive the drawer, but the form may not. Once it
        // is gone the save stops here, and the writes below are not started.
        if (!self)
            co_return;
        if (remarkChanged)
            co_await ContactHomeHooks::updateContactStatus(id, remark, false);
        if (!self)
            co_return;
        if (remarksChanged) {
            const EndpointReply rr = co_await contact_profile_writes::updateRemark(id, remarks);
            // A failure here is reported by a toast but does not stop the save: the record update
            // below still runs.
            if (!rr.ok())
                customSnackBar(QStringLiteral("Failed to update remark"), ToastType::failed);
        }
        if (!self)
            co_return;
        // This is a member call, so it needs the check just above. The body is moved away and must
        // not be read afterwards.
        co_await sendContactUpdate(id, std::move(body), QStringLiteral("Contact updated successfully"),
            QStringLiteral("Failed to update contact"));
    }

private:
    // Held by value, as the stored state that save() compares against, so it does not depend on
    // the caller's contact staying alive.
    ContactDetails m_contact;
    TextEditingController *m_status, *m_remark, *m_remarks, *m_lastContacted, *m_qual, *m_age, *m_career, *m_start,
        *m_feedback;
};

} // namespace

void showContactOtherInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new OtherInfoForm(contact, std::move(onSaved)));
}
