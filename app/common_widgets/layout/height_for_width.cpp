/*
 * Sets the flag on a local policy before handing it over, since the widget keeps a copy.
 */
#include "common_widgets/layout/height_for_width.h"

HeightForWidthWidget::HeightForWidthWidget(
    const QString& name, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}
