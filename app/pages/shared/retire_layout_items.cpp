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
        } else if (QLayout* nested = item->layout()) {
            // A row's widgets belong to the layout's widget, not to the row:
            // deleting the row alone would leave them shown where they were.
            retireLayoutItems(nested);
        }
        delete item;
    }
}
