#pragma once

// The compact choice of a new campaign's kind: "Select Campaign Type" with
// a WhatsApp and an e-mail card; a tap on a card closes the sheet with its
// value ("whatsapp" or "email"), a dismissed sheet with nothing.

#include <QString>

#include <QCoroTask>

#include <optional>

class CampaignTypeBottomSheet {
public:
    static QCoro::Task<std::optional<QString>> show();
};
