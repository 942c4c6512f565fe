#pragma once

// The phone-width card of a business-style record: the round avatar (a
// tick in selection mode), the title, the subtitle, a line with the counts
// and the follow-up status, the status pill, and the call and mail buttons.
// Taps on the card and long presses are reported to the list that holds it;
// the buttons run their own actions. The business and partner lists draw
// their rows with it.

#include "common_widgets/pressable_card/pressable_card.h"

#include <QString>

#include <functional>

class QAbstractButton;

class CommonBusinessList : public PressableCard {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString subtitle;
        QString countsText;
        QString status;
        QString pictureUrl;
        bool selectionMode = false;
        bool selected = false;
        QString followUpStatus;
        bool hideDot = false;
        std::function<void()> onCall; // none: no call button
        std::function<void()> onMail;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };
    explicit CommonBusinessList(Options options, QWidget* parent = nullptr);

    // The call button's action: dials `number` from `page` while the page
    // lives (nothing for an empty number).
    static std::function<void()> callAction(const QString& number, QWidget* page);
    // The mail button's action: writes to `email`, or says `name` has none.
    static std::function<void()> mailAction(const QString& email, const QString& name);

    const Options& options() const { return m_o; }
    QAbstractButton* callButton() const { return m_call; }
    QAbstractButton* mailButton() const { return m_mail; }

private:
    Options m_o;
    QAbstractButton* m_call = nullptr;
    QAbstractButton* m_mail = nullptr;
};
