#pragma once

// The page's six tabs, in this order.

#include <QStringList>

class DtTabStrip;
class QWidget;

#include <functional>

enum class WfTab { dashboard, lead, inspector, canvas, settings, email };

namespace wf_top_tabs {
QStringList labels();
DtTabStrip* create(WfTab selected, std::function<void(WfTab)> onSelected, QWidget* parent);
} // namespace wf_top_tabs
