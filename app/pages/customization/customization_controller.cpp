/*
 * Keeps the fixed catalogue of modules and the two lists the customization screens draw from: the
 * sections that pass the search and the titles of the open ones. A search starts from
 * allSections() and not from the last result, so deleting letters brings modules back. The card
 * arithmetic is static, which lets the desktop grid use it without a controller.
 */
#include "pages/customization/customization_controller.h"

#include <algorithm>

namespace {

using Sub = CustomizationSubCategory;
using Cat = CustomizationCategory;

} // namespace

// Built on the first call and shared from then on. Section titles serve as keys in
// expandedSections and in the screens' object names, so they have to be unique.
const QList<CustomizationSectionData>& CustomizationController::allSections()
{
    static const QList<CustomizationSectionData> all {
        { QStringLiteral("Contacts"), QStringLiteral("contacts"),
            {
                { QStringLiteral("Call Remark"), Sub::callRemark, Cat::contacts, QStringLiteral("comment") },
                { QStringLiteral("Call Status"), Sub::callStatus, Cat::contacts, QStringLiteral("phone_in_talk") },
                { QStringLiteral("Bulk Import Mappings"), Sub::bulkImportMappings, Cat::contacts,
                    QStringLiteral("upload_file") },
            } },
        { QStringLiteral("Leads"), QStringLiteral("person"),
            {
                { QStringLiteral("Call Remark"), Sub::leadCallRemark, Cat::leads, QStringLiteral("comment") },
                { QStringLiteral("Lead Stage"), Sub::leadStage, Cat::leads, QStringLiteral("account_tree") },
                { QStringLiteral("Bulk Import Mappings"), Sub::leadBulkImportMappings, Cat::leads,
                    QStringLiteral("upload_file") },
            } },
        { QStringLiteral("Deals"), QStringLiteral("payments"),
            {
                { QStringLiteral("Deal Stage"), Sub::dealStage, Cat::deals, QStringLiteral("account_tree") },
                { QStringLiteral("Referral Source"), Sub::referralSource, Cat::deals, QStringLiteral("share") },
                { QStringLiteral("Deal Type"), Sub::dealType, Cat::deals, QStringLiteral("category") },
                { QStringLiteral("Deal Pipeline"), Sub::dealPipeline, Cat::deals, QStringLiteral("view_kanban") },
                { QStringLiteral("Deal Priority"), Sub::dealPriority, Cat::deals, QStringLiteral("flag") },
            } },
        { QStringLiteral("Tasks"), QStringLiteral("task_alt"),
            {
                { QStringLiteral("Task Type"), Sub::taskType, Cat::tasks, QStringLiteral("checklist") },
                { QStringLiteral("Priority"), Sub::priority, Cat::tasks, QStringLiteral("flag") },
                { QStringLiteral("Status"), Sub::status, Cat::tasks, QStringLiteral("check_circle") },
            } },
    };
    return all;
}

void CustomizationController::onInit()
{
    sections.assign(allSections());
}

void CustomizationController::onSearchChanged(const QString& text)
{
    const QString query = text.trimmed().toLower();
    if (query.isEmpty()) {
        sections.assign(allSections());
        // An emptied search closes all sections, those opened by hand as well.
        expandedSections.clear();
        return;
    }
    QList<CustomizationSectionData> shown;
    QList<QString> titles;
    for (const CustomizationSectionData& s : allSections()) {
        CustomizationSectionData kept { s.title, s.icon, {} };
        // A match on the title keeps the whole section: "lead" shows all three Leads modules, Call
        // Remark included, while "stage" keeps just Lead Stage and Deal Stage under their
        // sections.
        if (s.title.toLower().contains(query))
            kept.items = s.items;
        else
            for (const CustomizationItem& item : s.items)
                if (item.label.toLower().contains(query))
                    kept.items.append(item);
        if (kept.items.isEmpty())
            continue;
        // The title is copied out before kept is moved from.
        titles.append(kept.title);
        shown.append(std::move(kept));
    }
    sections.assign(shown);
    expandedSections.assign(titles);
}

void CustomizationController::toggleSection(const QString& title)
{
    QList<QString> open = expandedSections.peek();
    if (!open.removeOne(title))
        open.append(title);
    expandedSections.assign(open);
}

// The lower bound of 1 keeps cardWidth() from dividing by zero: a width of 100 gives 100 / 232 =
// 0, which is raised to 1.
int CustomizationController::cardsPerRow(int width)
{
    return std::clamp(width / 232, 1, 6);
}

// A width of 700 gives 3 cards of (700 - 24) / 3 = 225. The count leaves the gaps of 12 out, so
// cards can come out narrower than 232.
int CustomizationController::cardWidth(int width)
{
    const int n = cardsPerRow(width);
    return (width - (n - 1) * 12) / n;
}
