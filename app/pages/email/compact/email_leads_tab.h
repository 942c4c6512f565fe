#pragma once

// The e-mail agent's Leads tab: the reached contacts or the companies with
// their tracked mails, searched, filtered by status and date, refreshed and
// paged through EmailMainController; its date filter sheet; and the add-lead
// sheet of the agent screen.

#include "controller/email/email_date_filter.h"

#include <QCoroTask>
#include <QMetaType>

#include <optional>

class EmailMainController;
class QWidget;

QWidget* createEmailLeadsTab(EmailMainController* controller, QWidget* parent);

// The date filter sheet; the result when "Apply Filter" is pressed.
QCoro::Task<std::optional<EmailDateFilterResult>> showEmailLeadsDateFilterSheet(
    std::optional<QDate> initialFrom, QString initialPreset, std::optional<QDate> initialTo);

enum class EmailAddLeadOption { viaList, allContacts, search, importCsv };
// The add-lead sheet; the picked option, or none when closed without one.
QCoro::Task<std::optional<EmailAddLeadOption>> showEmailAddLeadSheet();

Q_DECLARE_METATYPE(EmailDateFilterResult)
Q_DECLARE_METATYPE(EmailAddLeadOption)

// The company card's sender line: "", "Sent via Sales" or "Sent via Sales +1".
QString emailSenderText(const QStringList& names);
