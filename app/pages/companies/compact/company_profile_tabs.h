#pragma once

// The three tabs of the phone-width company profile: Overview (recent
// activity and the record's sections), Associated Contacts (with the
// allocation of more contacts) and Activity Logs (the log as a
// conversation with the custom-log composer).

#include <QColor>
#include <QString>

class CompaniesController;
class QDate;
class QWidget;
struct CompanyDetailsModel;

namespace compact_company {

// The first entry of `emails` when it is a list with a non-empty first
// text, else the corporate phone when it holds an e-mail address, else "".
QString primaryEmail(const CompanyDetailsModel& company);
// The corporate phone, or "" when it holds an e-mail address.
QString corporatePhoneDisplay(const CompanyDetailsModel& company);
// "N/A" for a missing or empty date text, else "dd MMM yyyy".
QString overviewDate(const QString& isoText);
// The avatar colour of a log's performer: by the first UTF-16 unit mod 8.
QColor logAvatarColor(const QString& name);
// "3 contact(s) allocated successfully"
QString allocatedText(qsizetype count);

QWidget* overviewTab(
    const CompanyDetailsModel& company, qint64 companyId, CompaniesController* controller, QWidget* parent = nullptr);
QWidget* associatedContactsTab(
    const CompanyDetailsModel& company, qint64 companyId, CompaniesController* controller, QWidget* parent = nullptr);
QWidget* activityLogsTab(qint64 companyId, CompaniesController* controller, QWidget* parent = nullptr);

} // namespace compact_company
