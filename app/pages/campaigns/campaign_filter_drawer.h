#pragma once

// The filter drawer of the desktop Campaigns page, bound to the registered
// CampaignController: name, end-date range, types, statuses, business and
// partner. "Apply" closes the drawer, then loads; "Clear All" empties the
// form and loads, and the drawer stays open.

#include "utils/fixed_options_page.h"

#include <QCoroTask>
#include <QStringList>

class FilterDrawerBody;
class QWidget;

FilterDrawerBody* createCampaignFilterBody();
QCoro::Task<> showCampaignFilterDrawerDesktop(QWidget* context);

namespace campaign_filter {

// The options of a multi-select row's picker page: all on page 1 (those
// containing the search, letter case ignored), none after.
inline QStringList staticOptions(const QStringList& options, int page, const QString& search)
{
    return fixedOptionsPage(options, page, search);
}

// The same, matching the search against each option's label as shown.
inline QStringList staticOptions(
    const QStringList& options, int page, const QString& search, QString (*labelOf)(const QString&))
{
    const QString needle = search.trimmed();
    QStringList matching;
    for (const QString& option : options)
        if (needle.isEmpty() || labelOf(option).contains(needle, Qt::CaseInsensitive)
            || option.contains(needle, Qt::CaseInsensitive))
            matching << option;
    return fixedOptionsPage(matching, page, QString());
}

} // namespace campaign_filter
