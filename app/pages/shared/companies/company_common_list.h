#pragma once

// The phone-width company card of the company lists: the round avatar (a
// tick in selection mode), the name, the industry, a detail line and a
// "Visit" button. Taps on the card and long presses are reported to the
// list that holds it.

#include "common_widgets/pressable_card/pressable_card.h"

#include <functional>

class CompanyCommonList : public PressableCard {
    Q_OBJECT
public:
    struct Options {
        QString name;
        QString subtitle;
        QString firstDetail;
        QString secondDetail;
        QString logoUrl;
        bool selectionMode = false;
        bool selected = false;
        std::function<void()> onVisit;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };
    explicit CompanyCommonList(Options options, QWidget* parent = nullptr);

    const Options& options() const { return m_o; }
    QWidget* visitButton() const { return m_visit; }

private:
    Options m_o;
    QWidget* m_visit = nullptr;
};
