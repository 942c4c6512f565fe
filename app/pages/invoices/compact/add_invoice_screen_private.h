#pragma once

// What the add-invoice screen's files share: the screen's state and the
// tap box of the pickers' fields and the client sheet's tiles; nothing else
// includes it.

#include "pages/invoices/compact/add_invoice_screen.h"

#include "common_widgets/desktop_base/dt_painted_card.h"
#include "controller/add_invoice_controller.h"
#include "core/lifetime.h"
#include "utils/design_tokens.h"

#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <optional>

class PrimaryButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// A box that runs `onTap` when clicked (the pickers' fields, the sheet's tiles).
class AddInvoiceTapBox : public DtPaintedCard {
public:
    AddInvoiceTapBox(std::function<void()> onTap, QWidget* parent)
        : DtPaintedCard(DtCardLook { Qt::white, tokens::color(tokens::kBorderGrey), 8 }, parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(44);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

struct AddInvoiceScreen::Private {
    QPointer<AddInvoiceController> c;
    int step = 0;
    bool submitting = false;
    bool actionLoading = false;
    std::optional<InvoiceModel> created;
    QWidget* form = nullptr;
    QWidget* indicator = nullptr;
    QVBoxLayout* indicatorBox = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* stepView = nullptr;
    QPushButton* back = nullptr;
    PrimaryButton* primary = nullptr;
    QWidget* success = nullptr;
    QVBoxLayout* root = nullptr;
    // The line items step: the lines it drew and their total labels.
    QList<InvoiceLineItemInput*> drawnLines;
    QList<QPair<InvoiceLineItemInput*, QLabel*>> lineTotals;
    QLabel* totalItems = nullptr;
    QLabel* subtotal = nullptr;
    core::Lifetime lifetime;
};
