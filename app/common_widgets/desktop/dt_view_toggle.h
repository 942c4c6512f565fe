#pragma once

// The two-segment switch between the "List" and the "Grid" view. Each
// segment reports its own view when tapped, selected or not.

#include <QWidget>

#include <functional>

class DtViewToggle : public QWidget {
    Q_OBJECT
public:
    DtViewToggle(bool isGrid, std::function<void(bool isGrid)> onChanged, QWidget* parent = nullptr);

    void setGrid(bool isGrid);
    bool isGrid() const { return m_isGrid; }
    QWidget* listSegment() const { return m_list; }
    QWidget* gridSegment() const { return m_grid; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* seg(const QString& label, const QString& icon, bool grid);

    bool m_isGrid;
    std::function<void(bool)> m_onChanged;
    QWidget* m_list = nullptr;
    QWidget* m_grid = nullptr;
};
