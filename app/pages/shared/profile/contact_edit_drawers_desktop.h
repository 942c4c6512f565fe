#pragma once

// The edit drawers of the desktop contact profile. Each opens in the 460 px
// edit drawer, sends only its own fields in one request, closes itself on
// success and then runs `onSaved` (the profile's refresh); a refused save
// keeps the drawer open with the input and says why.

#include "controller/contact_edit_dropdowns_controller.h"
#include "common_widgets/picker/picker_page.h"
#include "utils/json.h"

#include <QString>

#include <functional>

class ContactDetailController;
class QWidget;
struct ContactDetails;
struct AssociatedCompanyInfo;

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

// The partner picker of any record's profile: rows loaded page by page as
// the list is scrolled, ticked in order, handed to `assign` by "Assign". A
// saved assignment says how many, runs `onSaved` and closes the picker; a
// refused one says `failureText()` (or "Failed to assign partners") and stays.
struct PartnerPickerRow {
    qint64 id = 0;
    QString name;
    QString business;
};
struct PartnerPickerOptions {
    QString title;
    QString searchHint;
    std::function<QCoro::Task<PickerPage<PartnerPickerRow>>(int page, QString query)> fetch;
    std::function<QCoro::Task<bool>(QList<qint64> partnerIds)> assign;
    std::function<QString()> failureText;
};
void showPartnerPickerDrawer(PartnerPickerOptions options, QWidget* context, DrawerSaved onSaved);
// The picker's page of a loaded page of partners (`found`, a `Result`):
// each read by `rowOf`, those without an id left out; a failed load gives
// its failure.
template <class Answer, class RowOf> PickerPage<PartnerPickerRow> partnerPickerPage(const Answer& found, RowOf rowOf)
{
    if (!found.ok())
        return PickerPage<PartnerPickerRow>::failed(found.error);
    PickerPage<PartnerPickerRow> page;
    for (const json::Object& partner : *found.value)
        if (const PartnerPickerRow row = rowOf(partner); row.id > 0)
            page.rows.append(row);
    return page;
}

namespace contact_drawers {
// The text a refused save is reported with: the answer's short "detail" or
// "message", else a short JSON body as it came, else `fallback`.
QString refusalText(const QByteArray& body, const QString& fallback);
// Trimmed; "https://" in front of a bare host; empty stays empty.
QString normaliseLink(const QString& link);
// The shared e-mail pattern of the drawers.
bool isValidEmail(const QString& text);
} // namespace contact_drawers
