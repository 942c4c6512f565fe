#pragma once

// The colours of an invoice's status (the strip and badge text, and the
// badge's fill), of its timing badge and of the key-figure accents; the
// shared ones come from the design tokens.

#include "models/invoices/invoice.h"
#include "utils/design_tokens.h"

namespace invoice_colours {

inline constexpr tokens::Colour kPendingFill { 0xFFFEF9C3 };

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
        return { tokens::kChipAmberText, kPendingFill };
    case InvoiceStatus::paid:
        return { tokens::kSuccessGreen, tokens::kApprovedTint };
    case InvoiceStatus::unknown:
        break;
    }
    return { tokens::kSecondaryGrey, tokens::kBorderGrey };
}

} // namespace invoice_colours
