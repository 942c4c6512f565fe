#pragma once

// The 44 px bar under every paged desktop table: the page-size menu on the
// left ("Rows per page:" 20, 50, 100 or 500), "Total Results: " and the
// record count, and the page navigation in a box 42 % of the window wide.
// It keeps no paging state: the screen gives the total, the page size and
// the current page and receives the user's choices through the callbacks,
// also when a choice repeats the value in force.

#include <QWidget>

#include <functional>
#include <memory>

class DtFooterPagination;
class QLabel;

namespace core {
template <class T> class Rx;
}

class DtTableFooter : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Followed while both live; without it, setTotal gives the number.
        const core::Rx<int>* total = nullptr;
        int pageSize = 20;
        int currentPage = 1;
        std::function<void(int)> onPageSizeChanged;
        std::function<void(int)> onPageChanged;
        int horizontalPadding = 20;
        // The page navigation's box is 42 % of the window wide, at most
        // this (0: no limit): a footer in a narrow column keeps to it.
        int paginationMaxWidth = 0;
    };

    explicit DtTableFooter(Options options, QWidget* parent = nullptr);
    ~DtTableFooter() override;

    void setTotal(qint64 total);
    // No total to tell (the load failed with no rows held): "—" and one page,
    // until the next setTotal.
    void setNoTotal();
    bool hasTotal() const;
    void setPageSize(int pageSize);
    void setCurrentPage(int page);
    qint64 total() const;
    int pageSize() const;
    int pageCount() const;
    // The current page as shown (clamped into 1..page count).
    int shownPage() const;

    DtFooterPagination* pagination() const;
    QWidget* sizeMenuButton() const;
    QLabel* totalValueLabel() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
