#pragma once

// The white search row above a desktop table: the search bar taking the free
// width, then the refresh and the "Filter" buttons, 36 px high.

#include <QWidget>

#include <functional>

class DtFilterButton;
class DtRefreshButton;
class DtSearchBar;
class TextEditingController;

class DtSearchToolbar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr;
        std::function<void(const QString&)> onChanged;
        QString hint;
        std::function<void()> onFilter;
        std::function<void()> onRefresh;
    };

    explicit DtSearchToolbar(Options options, QWidget* parent = nullptr);

    DtSearchBar* searchBar() const { return m_search; }
    DtRefreshButton* refreshButton() const { return m_refresh; }
    DtFilterButton* filterButton() const { return m_filter; }
    // A control after the search box and the ones added before it, ahead of
    // Refresh; with a stretch, it shares the free width with the search box.
    void addControl(QWidget* control, int stretch = 0);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DtSearchBar* m_search = nullptr;
    DtRefreshButton* m_refresh = nullptr;
    DtFilterButton* m_filter = nullptr;
    int m_added = 0;
};
