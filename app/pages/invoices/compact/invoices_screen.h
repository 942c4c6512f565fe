#pragma once

// The invoice list of the "/invoices" route: the key figures of the tab in
// view, the search, four tabs (All, Upcoming, Overdue, Paid) of invoice
// cards with pull-to-refresh and the next page at the end, and the floating
// button that starts a new invoice. A card opens "/invoice-detail".

#include <QWidget>

#include <memory>

class InvoiceController;
class QAbstractButton;
class TabController;

class InvoicesScreen : public QWidget {
    Q_OBJECT
public:
    explicit InvoicesScreen(InvoiceController* controller, QWidget* parent = nullptr);
    ~InvoicesScreen() override;

    TabController* tabController() const;
    QAbstractButton* addButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
