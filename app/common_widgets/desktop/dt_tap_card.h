#pragma once

// A painted card that runs its tap on a left click released inside it, with
// the pointing hand while it has one. The tap runs on a copy of itself, so
// it may rebuild the list that holds the card.

#include "common_widgets/desktop_base/dt_painted_card.h"

#include <functional>

class DtTapCard : public DtPaintedCard {
public:
    DtTapCard(const DtCardLook& look, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};
