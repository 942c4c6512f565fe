/*
 * Puts a table view into a bordered frame and keeps its columns at least as wide in total as the
 * content should be. Changes of the window width, a new model and model resets all lead to
 * applyWidths, which starts from the model's own column widths each time.
 */
#include "common_widgets/desktop/dt_table_shell.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/dt_table_frame.h"
#include "common_widgets/desktop/dt_table_view.h"
#include "common_widgets/layout/box_layouts.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>

DtTableShell::DtTableShell(int contentWidth, QWidget* parent)
    : QWidget(parent)
    , m_contentWidth(contentWidth)
{
    auto* outer = box::row(this, { 24, 0, 24, 0 });
    m_frame = new DtTableFrame(this);
    outer->addWidget(m_frame);
    auto* inner = new QHBoxLayout(m_frame);
    m_view = new DtTableView(m_frame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dt::styleScrollBars(m_view);
    inner->addWidget(m_view);
    // Called once the inner layout exists, because setFlush adjusts the margins only of a layout
    // already there.
    m_frame->setFlush(false);
    dt::watchWindowWidth(this, [this](int width) {
        m_windowWidth = width;
        applyWidths();
    });
}

void DtTableShell::setModel(QAbstractItemModel* model)
{
    m_view->setModel(model);
    // A reset may bring other columns, as DtTableModel::setColumns does.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
    applyWidths();
}

int DtTableShell::effectiveContentWidth() const
{
    // With the default 1426, a 1920 px window gives 1652, while a 1440 px one would give 1172 and
    // so stays at 1426.
    return std::max(m_contentWidth, m_windowWidth - kWindowAllowance);
}

void DtTableShell::applyWidths()
{
    QAbstractItemModel* model = m_view->model();
    if (!model || model->columnCount() == 0)
        return;
    const int n = model->columnCount();
    int sum = 0;
    for (int c = 0; c < n; ++c) {
        const int w = dt::columnWidth(*model, c);
        // Every column is set afresh, so an earlier widening of the last one does not add up.
        m_view->setColumnWidth(c, w);
        sum += w;
    }
    const int target = effectiveContentWidth();
    // The last column takes the rest: a sum of 1400 against 1652 turns its 120 into 372. A larger
    // sum is left alone and the table scrolls.
    if (sum < target)
        m_view->setColumnWidth(n - 1, dt::columnWidth(*model, n - 1) + target - sum);
}
