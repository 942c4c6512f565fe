#pragma once

// The personal-details drawer form of a member (a team member or a
// partner): name, e-mail, phone with its dial code, country and the two
// agreement flags, filled from the member's record. What a save sends and
// where is the subclass's.

#include "pages/shared/profile/contact_drawer_form.h"

#include <QPointer>

#include <optional>

class CountryController;
struct TeamDetails;

class MemberDetailsForm : public contact_drawers::DrawerFormBase {
public:
    struct Texts {
        QString objectName;
        QString nameLabel; // "Name", "Contact Person"
        QString nameHint;
        QString nameRequired; // the name field's message when blank
        // A record without a country starts on the detected one.
        bool detectedCountry = true;
    };

    MemberDetailsForm(const TeamDetails& details, Texts texts, std::function<void()> onSaved);

protected:
    // A save begins when every field is valid; else the form tells so and
    // false.
    bool beginValidSave();

    qint64 m_id;
    QString m_storedContact; // the contact the record had
    QString m_shownNumber; // what the phone field started with
    std::optional<QString> m_initialDial;
    QPointer<CountryController> m_countries;
    TextEditingController *m_name, *m_email, *m_phone;
    std::optional<QString> m_dialCode;
    std::optional<QString> m_country;
    bool m_nda = false;
    bool m_partnership = false;

private:
    QWidget* toggleRow(const QString& label, bool* flag, const QString& name);
    void rebuildCountry();

    QWidget* m_countryHolder = nullptr;
    core::Lifetime m_lifetime { this };
};
