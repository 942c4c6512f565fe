#pragma once

// Exports leads as the Excel workbook the server builds, with the All Leads
// list's current search and filters, and saves it where the user chooses
// (the contact export's save step). Every outcome is one toast.

#include <QCoroTask>
#include <QString>

class LeadExportHelper {
public:
    static constexpr qint64 kExportLimit = 10000;

    static QCoro::Task<> exportXlsxPageWise(int page);
    static QCoro::Task<> exportXlsxAllData();

    // The address of an export with the list controller's search and filters.
    static QString exportUrl(int page, bool pageWise);

private:
    static QCoro::Task<> downloadAndDeliver(QString prefix, int page, bool pageWise);
};
