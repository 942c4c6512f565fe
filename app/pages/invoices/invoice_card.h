#pragma once

// The pieces the invoice list and the invoice detail share: the status
// badge (its text in the status's strong colour on its light one), the
// invoice card (a strip of the status colour, number and amount, client,
// badge and due date; a click opens it) and the four key figures.

#include "models/invoices/invoice.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace invoice_widgets {

QLabel* statusBadge(const QString& text, InvoiceStatus status, QWidget* parent = nullptr);
// TOTAL INVOICES, OUTSTANDING, OVERDUE and PAID in two rows of two; "₹",
// 0 and 0.00 before any figures came.
QWidget* keyFigures(const std::optional<InvoiceStatsModel>& figures, QWidget* parent = nullptr);

// Two rows of two skeleton figure cards, and six skeleton invoice cards,
// under a shimmer.
QWidget* keyFiguresShimmer(QWidget* parent = nullptr);
QWidget* listShimmer(QWidget* parent = nullptr);

} // namespace invoice_widgets

class InvoiceCard : public QWidget {
    Q_OBJECT
public:
    InvoiceCard(InvoiceModel invoice, QDate today, std::function<void()> onTap, QWidget* parent = nullptr);

    const InvoiceModel& invoice() const { return m_invoice; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InvoiceModel m_invoice;
    std::function<void()> m_onTap;
};
