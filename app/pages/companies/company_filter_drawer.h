#pragma once

// The filter drawer of the desktop Companies page. Its rows edit the
// filter the companies controller holds (the drawer keeps nothing of its
// own, so a reopened drawer shows what was chosen); "Apply" turns it into
// chips and reloads All Companies through the filtered request, "Clear All"
// empties it, reloads the first unfiltered page and leaves the drawer open.
// Every row it shows is sent: it offers no name, website or revenue row, as
// the list's request has no parameter for them.

#include "common_widgets/picker/picker_page.h"
#include "utils/fixed_options_page.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class CompaniesController;
class FilterDrawerBody;
class QWidget;

// Opens the drawer; completes when it has closed.
QCoro::Task<> showCompanyFilterDrawerDesktop(QWidget* context);
// The drawer's body alone.
FilterDrawerBody* createCompanyFilterBody();

namespace company_filter {
// A user of the Created By and Updated By rows: its `user` map when it has
// one, else the record; the name, then " • " and the e-mail when there is one.
QString partnerDisplay(const json::Object& record);
// A page of choices from a fixed list: page 1 only, the entries containing
// the lower-cased search (all of them for no search).
inline QStringList staticOptions(const QStringList& all, int page, const QString& search)
{
    return fixedOptionsPage(all, page, search);
}
// The pickers' loaders: a page of a fixed list, a page of the partners (the
// Created By and Updated By rows; nothing once the controller is gone), and
// a partner's id as the filter sends it.
QCoro::Task<QList<QString>> staticPage(QStringList all, int page, QString search);
QCoro::Task<PickerPage<json::Object>> partnersPage(QPointer<CompaniesController> c, int page, QString search);
QString partnerId(const json::Object& record);
// The fixed sources.
QStringList sources();
// The end labels of the ranges: 12,500,000 "12.5M", 250,000 "250K", 900 "900";
// revenue with "$" in front.
QString employeesLabel(double value);
QString revenueLabel(double value);
} // namespace company_filter
