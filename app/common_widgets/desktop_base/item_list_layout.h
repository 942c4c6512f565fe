#pragma once

// The item list under the kit's own layouts (FlowLayout, TileGridLayout):
// it keeps the items in the order added and owns them. A layout of its own
// places them.

#include <QLayout>
#include <QList>

class ItemListLayout : public QLayout {
public:
    explicit ItemListLayout(QWidget* parent)
        : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~ItemListLayout() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }

protected:
    QList<QLayoutItem*> m_items;
};
