/*
 * Stacks a row's label and controls in one column spaced by the shared filter style. The label
 * goes in first, so what a subclass adds lands beneath it in the order of its calls.
 */
#include "common_widgets/desktop/filter_row_base.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/desktop/filter_field_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FilterRowBase::FilterRowBase(const QString& label, QWidget* parent)
    : QWidget(parent)
{
    m_column = box::column(this, { 0, 0, 0, filter_style::kRowGap }, filter_style::kLabelGap);
    m_label = filterFieldLabel(label, this);
    m_column->addWidget(m_label);
}

void FilterRowBase::addControl(QWidget* control)
{
    // Makes the row the owner, so a control created without a parent is deleted with it.
    control->setParent(this);
    m_column->addWidget(control);
}

void FilterRowBase::addControlLayout(QLayout* layout)
{
    m_column->addLayout(layout);
}

void FilterRowBase::addRange(QWidget* start, QWidget* end)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(start, 1);
    line->addWidget(dt::label(QStringLiteral("to"), 12, 400, tokens::kSecondaryGrey, this));
    line->addWidget(end, 1);
    addControlLayout(line);
}
