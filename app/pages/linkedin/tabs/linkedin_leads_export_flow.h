#pragma once

// Saving chosen LinkedIn leads as CSV from the desktop Leads tab: "No leads
// to export." for none; otherwise the question with the full target path
// in Downloads ("Download" saves, anything else saves nothing), the write,
// and a toast naming the file and the count. Without a Downloads folder,
// or when the file system refuses the write, the save dialog takes over.
// Every step after a wait checks that `context` is still shown.

#include "models/linkedin/linkedin_leads_model.h"

#include <QCoroTask>
#include <QList>

class QWidget;

namespace linkedin_leads_export {

QCoro::Task<> exportLeads(QList<LinkedinLeadModel> leads, QWidget* context);

} // namespace linkedin_leads_export
