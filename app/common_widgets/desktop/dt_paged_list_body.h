#pragma once

// The body of every paged desktop list page: a stack of pages (first the
// loading page, then the page's notices and tables in the order added) over
// the table footer. The list page decides which page shows; the scaffold
// keeps the loading page's placeholder the size of the page being loaded.

#include "common_widgets/desktop/dt_table_footer.h"

#include <QWidget>

class DtListShimmer;
class QProgressBar;
class QStackedWidget;

class DtPagedListBody : public QWidget {
    Q_OBJECT
public:
    enum class Loading {
        Shimmer, // placeholder rows, as many as the page being loaded (up to kMaxShimmerRows)
        Spinner // an indeterminate bar in the middle
    };
    static constexpr int kLoadingPage = 0;
    // A shimmer shows at most this many rows (more than a 2160 px screen holds).
    static constexpr int kMaxShimmerRows = 40;

    DtPagedListBody(Loading loading, DtTableFooter::Options footer, QWidget* parent = nullptr);

    // Each returns the index of the page it added.
    int addNotice(const QString& message, const QString& icon = {});
    int addPage(QWidget* page);

    // The loading page, with `rows` placeholder rows for a shimmer (at most
    // kMaxShimmerRows), built once the loading page has been painted.
    void showLoading(int rows = 0);
    void showPage(int index);
    // A thin bar along the top of the page shown, which stays (rows being
    // replaced by a page on its way); off by default.
    void showBusyOverPage(bool on);
    bool isBusyOverPage() const;

    QStackedWidget* stack() const { return m_stack; }
    DtTableFooter* footer() const { return m_footer; }
    DtListShimmer* shimmer() const { return m_shimmer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildShimmer();

    Loading m_loading;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loadingPage = nullptr;
    DtListShimmer* m_shimmer = nullptr;
    int m_shimmerRows = 0;
    QProgressBar* m_busyBar = nullptr; // made when first shown
    DtTableFooter* m_footer = nullptr;
};
