/*
 * Builds the page's tab strip from one fixed list of labels and reports the chosen index back as a
 * WfTab.
 */
#include "pages/workflow_analysis/desktop/wf_top_tabs.h"

#include "common_widgets/desktop/dt_tab_strip.h"

namespace wf_top_tabs {

QStringList labels()
{
    // A label's position is its WfTab value, since create casts between them, so both must keep
    // one order.
    return { QStringLiteral("Dashboard"), QStringLiteral("Lead"), QStringLiteral("Inspector"), QStringLiteral("Canvas"),
        QStringLiteral("Settings"), QStringLiteral("Email") };
}

DtTabStrip* create(WfTab selected, std::function<void(WfTab)> onSelected, QWidget* parent)
{
    QList<DtTabItem> items;
    for (const QString& l : labels())
        items << DtTabItem { l, std::nullopt };
    auto* strip = new DtTabStrip(
        items, int(selected), [onSelected = std::move(onSelected)](int i) { onSelected(WfTab(i)); }, parent);
    strip->setObjectName(QStringLiteral("wfTopTabs"));
    return strip;
}

} // namespace wf_top_tabs
