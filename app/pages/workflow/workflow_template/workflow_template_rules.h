#pragma once

// The gallery's five tabs and what each shows, shared by the desktop and
// compact galleries.

#include "models/workflow/workflow_template_model.h"

#include <QList>
#include <QString>

namespace workflow_templates {

struct GalleryTab {
    QString label;
    QString category; // "all" for every template
};
// "All", "Deals", "Contacts", "Leads", "Outreach".
const QList<GalleryTab>& galleryTabs();

// Whether a template belongs to tab `tab`. The Outreach tab takes the
// categories that reach people outside the CRM ("outreach", "linkedin",
// "meetings", in any case); the others compare the category exactly.
bool inTab(const WorkflowTemplateModel& t, int tab);
// The templates of tab `tab` whose name, description or category holds the
// query in any case (the query is not trimmed), in catalogue order; with
// `withTags` the tags are searched too (the compact gallery).
QList<WorkflowTemplateModel> filtered(int tab, const QString& query, bool withTags = false);
// 2 under 700, 3 under 1100, else 4.
int galleryColumns(int width);

} // namespace workflow_templates
