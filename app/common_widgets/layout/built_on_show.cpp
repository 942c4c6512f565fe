/*
 * Lays an empty column, then fills it from the builder on the first show event.
 */
#include "common_widgets/layout/built_on_show.h"

#include "common_widgets/layout/box_layouts.h"

#include <QVBoxLayout>

BuiltOnShow::BuiltOnShow(Build build, QWidget* parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    box::column(this, QMargins(0, 0, 0, 0), 0);
}

void BuiltOnShow::showEvent(QShowEvent* event)
{
    if (m_build) {
        // Emptied before the call, so a show event during the build can't start a second one.
        const Build build = std::exchange(m_build, {});
        m_content = build(this);
        layout()->addWidget(m_content);
        // Shown with the holder, not a turn later.
        m_content->show();
    }
    QWidget::showEvent(event);
}
