#pragma once

// The modal picker of the multi-select filter rows: a searchable list with
// check boxes whose choices come page by page from the using screen's
// loader. The chosen items stay at the top of the list whatever the search,
// unless the results hold them. "Done" closes it with the new choice (in the
// order of choosing); the close button, "Cancel" and a tap outside close it
// without one.
//
// Loading: at most one load runs at a time and pages after the first load
// only when the list is scrolled to within 60 px of its end. A change of the
// search text while a load runs is not lost: when that load ends its answer
// is dropped (it belongs to an older text) and the first page is asked anew
// for the current text, so the list always ends up showing the text in the
// field. An answer that arrives after the dialog closed changes nothing. A
// page that failed shows its reason with a Refresh (in the list's place, or
// under the rows kept), never "No options"; Refresh asks for it again.

#include "common_widgets/picker/picker_page.h"

#include <QWidget>

#include <QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class DtOverlayRoute;
class QLabel;
class QLineEdit;
class QScrollArea;

// One choice, with its identity and label computed by the using row; the
// row's own item travels in `value`.
struct PickItem {
    QString id;
    QString label;
    std::any value;
};

class MultiSelectPickerDialog : public QWidget {
    Q_OBJECT
public:
    using FetchPage = std::function<QCoro::Task<PickerPage<PickItem>>(int page, QString search)>;
    struct Options {
        QString title;
        QList<PickItem> initialSelected;
        FetchPage fetchPage;
    };

    static constexpr int kWidth = 460;
    static constexpr int kHeight = 540;

    // Opens the dialog; the result is the new choice, or nullopt when it was
    // closed without choosing (also when there is no overlay host).
    static QCoro::Task<std::optional<QList<PickItem>>> show(Options options);
    // Opens it and hands back the route (tests watch the dialog's state).
    static DtOverlayRoute* open(Options options);
    // The dialog a route holds, or nullptr.
    static MultiSelectPickerDialog* of(DtOverlayRoute* route);

    ~MultiSelectPickerDialog() override;

    const QList<PickItem>& items() const;
    const QList<PickItem>& selected() const;
    int page() const;
    bool isLoading() const;
    bool hasMore() const;
    QString search() const;
    bool isSelected(const PickItem& item) const;

    QLineEdit* searchField() const;
    QScrollArea* listArea() const;
    // The row widget of items()[i] (clickable), or nullptr.
    QWidget* row(int i) const;
    QLabel* countLabel() const;
    QLabel* emptyLabel() const;
    // The reason of the last failed page ("workspaceErrorText"), or empty.
    QString failure() const;
    QWidget* doneButton() const;
    QWidget* cancelButton() const;
    QWidget* closeButton() const;
    QSize sizeHint() const override { return { kWidth, kHeight }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    explicit MultiSelectPickerDialog(Options options);
    void fetch(bool reset);
    void toggle(const PickItem& item);
    void onScroll();
    void showState();
    void rebuildRows();
    void appendRows(int from);
    void refreshChecks();

    struct Private;
    std::unique_ptr<Private> d;
};
