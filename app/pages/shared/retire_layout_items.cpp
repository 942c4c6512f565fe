#include "pages/shared/retire_layout_items.h"

#include <QLayout>
#include <QWidget>

void retireLayoutItems(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
            for (QWidget* inner : w->findChildren<QWidget*>())
                inner->setObjectName(QString());
        }
        delete item;
    }
}
