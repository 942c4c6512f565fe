// The contact's social media links.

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
#include "utils/social_links.h"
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
using contact_drawers::normaliseLink;
using contact_drawers::openDrawer;

namespace {

// Keeps its own copy of the contact, because save() needs the stored links again to tell an
// untouched field from an edited one, long after the constructor's reference may have gone.
class SocialForm : public DrawerFormBase {
public:
    SocialForm(const ContactDetails& c, DrawerSaved onSaved)
        : DrawerFormBase(QStringLiteral("Social Media"), QStringLiteral("SAVE"), std::move(onSaved))
        , m_contact(c)
    {
        // The three controllers start with the stored links and must exist before the fields below
        // are built on them; sent() later compares their text with the same stored values.
        m_linkedin = text(c.personLinkedinUrl);
        m_facebook = text(c.facebookUrl);
        m_twitter = text(c.twitterUrl);
        // Builds one validator per network. `kind` and `stored` are captured by value because the
        // validator runs after this constructor has returned.
        const auto rule = [](social_links::Kind kind, QString stored) {
            return [kind, stored](const QString& v) { return social_links::messageUnlessStored(kind, v, stored); };
        };
        addField(QStringLiteral("LinkedIn"), false,
            field(m_linkedin, QStringLiteral("https://linkedin.com/in/..."), TextInputType::url,
                rule(social_links::Kind::LinkedIn, c.personLinkedinUrl)));
        addField(QStringLiteral("Facebook"), false,
            field(m_facebook, QStringLiteral("https://facebook.com/yourpage"), TextInputType::url,
                rule(social_links::Kind::Facebook, c.facebookUrl)));
        addField(QStringLiteral("Twitter (x.com)"), false,
            field(m_twitter, QStringLiteral("https://x.com/handle"), TextInputType::url,
                rule(social_links::Kind::Twitter, c.twitterUrl)));
    }

protected:
    // An invalid form returns before beginSave(), so nothing is marked as saving or sent. The body
    // carries name and email from the contact copy, with a null email when there is none; the
    // three links alone come from the fields.
    QCoro::Task<> save() override
    {
        if (!form()->validate())
            co_return;
        beginSave();
        // `name` is the stored first name alone: the full name joined with
        // `last_name` would be stored as the first name and double the last name.
        json::Object body { { "name", m_contact.name.toStdString() },
            { "email", m_contact.email ? json::Value(m_contact.email->toStdString()) : json::Value(nullptr) },
            { "person_linkedin_url", sent(m_linkedin, m_contact.personLinkedinUrl).toStdString() },
            { "facebook_url", sent(m_facebook, m_contact.facebookUrl).toStdString() },
            { "twitter_url", sent(m_twitter, m_contact.twitterUrl).toStdString() } };
        co_await sendContactUpdate(m_contact.id, std::move(body),
            QStringLiteral("Social media links updated successfully"), QStringLiteral("Failed to update"));
    }

private:
    // A link left as stored goes back as it came; a typed one normalised.
    static QString sent(const TextEditingController* field, const QString& stored)
    {
        // The match is exact: a stored "x.com/ann" left alone is returned character for character,
        // while the same text with a space added goes through normaliseLink. A stored value of
        // blanks does not count as a link and is normalised too.
        if (!stored.trimmed().isEmpty() && field->text() == stored)
            return stored;
        return normaliseLink(field->text());
    }

    ContactDetails m_contact;
    TextEditingController *m_linkedin, *m_facebook, *m_twitter;
};

} // namespace

// The form copies `contact`, so the caller's reference has to last only for this call.
void showContactSocialMediaEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved)
{
    openDrawer(context, new SocialForm(contact, std::move(onSaved)));
}
