#pragma once

// The row of main tabs under a desktop page header: pills in a sideways
// scrolling row, the selected one filled blue, each with an optional count
// badge. The screen keeps the selected index; every tap is reported, also
// on the selected tab.

#include <QWidget>

#include <functional>
#include <optional>

class DtHorizontalScrollArea;

struct DtTabItem {
    QString label;
    std::optional<int> count; // a badge only when at least 1
};

class DtTabStrip : public QWidget {
    Q_OBJECT
public:
    DtTabStrip(QList<DtTabItem> tabs, int selectedIndex, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    void setTabs(QList<DtTabItem> tabs, int selectedIndex);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    // The pill of tab i (for tests and screenshots).
    QWidget* pill(int i) const;
    int count() const { return int(m_pills.size()); }
    // The width that shows every pill without scrolling.
    int fullWidth() const;
    DtHorizontalScrollArea* scrollArea() const { return m_area; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();

    QList<DtTabItem> m_tabs;
    int m_selected = 0;
    std::function<void(int)> m_onChanged;
    DtHorizontalScrollArea* m_area = nullptr;
    QList<QWidget*> m_pills;
};
