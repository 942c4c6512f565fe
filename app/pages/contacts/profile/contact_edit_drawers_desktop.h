#pragma once

// The edit drawers of the desktop contact profile. Each opens in the 460 px
// edit drawer, sends only its own fields in one request, closes itself on
// success and then runs `onSaved` (the profile's refresh); a refused save
// keeps the drawer open with the input and says why.

#include "core/controller.h"
#include "core/observable.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QMap>
#include <QStringList>

#include <functional>

class ContactDetailController;
class QWidget;
struct ContactDetails;
struct AssociatedCompanyInfo;

struct CountryOption {
    QString name;
    QString dialcode;
    bool enabled = false;
    bool operator==(const CountryOption&) const = default;
};

// The country and option lists of the drawers, loaded once per run.
class ContactEditDropdownsController : public core::Controller {
    Q_OBJECT
public:
    core::RxList<CountryOption> countries;
    core::Rx<bool> countriesLoading { false };
    core::Rx<QMap<QString, QStringList>> options;
    core::Rx<bool> optionsLoading { false };

    QCoro::Task<> ensureCountries();
    QCoro::Task<> ensureDropdowns();
    QStringList optionsFor(const QStringList& keys) const;

    // The registered instance, else a new permanent one.
    static ContactEditDropdownsController* instance();
};

using DrawerSaved = std::function<void()>;

void showContactBasicInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved);
void showContactOtherInfoEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved);
void showContactSocialMediaEditDrawer(const ContactDetails& contact, QWidget* context, DrawerSaved onSaved);
void showAssociatedCompanyAddDrawer(qint64 contactId, QWidget* context, DrawerSaved onSaved);
void showAssociatedCompanyEditDrawer(
    qint64 contactId, const AssociatedCompanyInfo& company, QWidget* context, DrawerSaved onSaved);
// The pickers act through the profile page's own detail controller.
void showAllocateContactToPartnersDrawer(
    ContactDetailController* controller, qint64 contactId, QWidget* context, DrawerSaved onSaved);
void showAssociateDealDrawer(
    ContactDetailController* controller, qint64 contactId, QWidget* context, DrawerSaved onSaved);

namespace contact_drawers {
// The text a refused save is reported with: the answer's short "detail" or
// "message", else a short JSON body as it came, else `fallback`.
QString refusalText(const QByteArray& body, const QString& fallback);
// Trimmed; "https://" in front of a bare host; empty stays empty.
QString normaliseLink(const QString& link);
// The shared e-mail pattern of the drawers.
bool isValidEmail(const QString& text);
} // namespace contact_drawers
