/*
 * Builds a scroll area and, separately, the widget and column layout meant to go inside it. Both
 * public functions share one builder and differ only in whether the thin bars are applied. The
 * content is resized with the area, so it follows the available width.
 */
#include "common_widgets/scroll_bars/scroll_column.h"

#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/scroll_bars/thin_scroll_bars.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

ScrollColumn makeScrollColumn(const QString& scrollName, const QString& innerName, const QString& background,
    const QMargins& margins, int spacing, QWidget* parent, bool thinBars)
{
    ScrollColumn s;
    s.scroll = new QScrollArea(parent);
    if (!scrollName.isEmpty())
        s.scroll->setObjectName(scrollName);
    s.scroll->setFrameShape(QFrame::NoFrame);
    s.scroll->setWidgetResizable(true);
    s.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (thinBars)
        useThinScrollBars(s.scroll);
    // Has no parent yet: the caller owns it until setWidget passes it to the scroll area, and it
    // stays out of view until then.
    s.inner = new QWidget;
    s.inner->setObjectName(innerName);
    // The name selector keeps the background off the child widgets, so innerName must be a
    // non-empty, valid style-sheet id. For example, "body" and "white" give
    // "#body{background:white;}".
    s.inner->setStyleSheet(QStringLiteral("#%1{background:%2;}").arg(innerName, background));
    s.column = box::column(s.inner, margins, spacing);
    return s;
}

} // namespace

ScrollColumn scrollColumn(const QString& scrollName, const QString& innerName, const QString& background,
    const QMargins& margins, int spacing, QWidget* parent)
{
    return makeScrollColumn(scrollName, innerName, background, margins, spacing, parent, false);
}

ScrollColumn thinScrollColumn(const QString& scrollName, const QString& innerName, const QString& background,
    const QMargins& margins, int spacing, QWidget* parent)
{
    return makeScrollColumn(scrollName, innerName, background, margins, spacing, parent, true);
}
