/*
 * Decides which built-in templates a gallery shows. filtered walks the sample templates in order,
 * keeps those that inTab accepts and then matches the query. A tab is known only by its index in
 * galleryTabs, so reordering that list changes what the index means in both galleries.
 */
#include "pages/workflow/workflow_template/workflow_template_rules.h"

namespace workflow_templates {

const QList<GalleryTab>& galleryTabs()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<GalleryTab> tabs { { QStringLiteral("All"), QStringLiteral("all") },
        { QStringLiteral("Deals"), QStringLiteral("Deals") },
        { QStringLiteral("Contacts"), QStringLiteral("Contacts") },
        { QStringLiteral("Leads"), QStringLiteral("Leads") },
        { QStringLiteral("Outreach"), QStringLiteral("Outreach") } };
    return tabs;
}

bool inTab(const WorkflowTemplateModel& t, int tab)
{
    const QList<GalleryTab>& tabs = galleryTabs();
    // An index outside the list acts like "All": both -1 and 5 accept every template.
    if (tab < 0 || tab >= tabs.size() || tabs[tab].category == u"all")
        return true;
    if (tabs[tab].category == u"Outreach") {
        const QString c = t.category.toLower();
        return c == u"outreach" || c == u"linkedin" || c == u"meetings";
    }
    return t.category == tabs[tab].category;
}

QList<WorkflowTemplateModel> filtered(int tab, const QString& query, bool withTags)
{
    QList<WorkflowTemplateModel> out;
    const QString needle = query.toLower();
    for (const WorkflowTemplateModel& t : WorkflowTemplateModel::sampleTemplates()) {
        if (!inTab(t, tab))
            continue;
        bool match = needle.isEmpty() || t.name.toLower().contains(needle) || t.description.toLower().contains(needle)
            || t.category.toLower().contains(needle);
        // Tags are tried only when the other fields failed.
        if (!match && withTags)
            for (const QString& tag : t.tags)
                match = match || tag.toLower().contains(needle);
        if (match)
            out.append(t);
    }
    return out;
}

int galleryColumns(int width)
{
    return width < 700 ? 2 : width < 1100 ? 3 : 4;
}

} // namespace workflow_templates
