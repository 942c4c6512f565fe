#pragma once

// The colours of an invoice's status (the strip and badge text, and the
// badge's fill); the colours themselves are the design tokens'.

#include "models/invoices/invoice.h"
#include "utils/design_tokens.h"

namespace invoice_colours {

struct StatusLook {
    tokens::Colour strong;
    tokens::Colour light;
};

inline StatusLook look(InvoiceStatus status)
{
    switch (status) {
    case InvoiceStatus::overdue:
        return { tokens::kDangerRed, tokens::kErrorTint };
    case InvoiceStatus::pending:
        return { tokens::kChipAmberText, tokens::kInvoicePendingFill };
    case InvoiceStatus::paid:
        return { tokens::kSuccessGreen, tokens::kApprovedTint };
    case InvoiceStatus::unknown:
        break;
    }
    return { tokens::kSecondaryGrey, tokens::kBorderGrey };
}

} // namespace invoice_colours
