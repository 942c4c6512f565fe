#pragma once

// Controls that edit an agent's settings in place: a switch row and the
// messaging-preferences block (tone, custom directions, languages). Each
// writes into the observable values it is given and sends nothing; the
// slider rows are the kit's `CommonSliderWidget`.

#include "core/observable.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class TextEditingController;
class LinkedinSwitch;

// The twelve agent languages and the six comment tones, in display order.
const QStringList& agentLanguages();
const QStringList& agentCommentTones();

class BehaviorToggleRow : public QWidget {
    Q_OBJECT
public:
    BehaviorToggleRow(const QString& title, const QString& subtitle, core::Rx<bool>& value, bool showDivider,
        std::optional<int> horizontalPadding = std::nullopt, QWidget* parent = nullptr);
    LinkedinSwitch* toggle() const { return m_switch; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LinkedinSwitch* m_switch;
    bool m_divider;
    core::Lifetime m_lifetime { this };
};

// Adds a switch row for each value, in this order: lead discovery, post
// comments, invites, message replies, the invite note, liking before the
// invite, accepting requests, replying to unknown contacts and withdrawing
// stale invites (as many as `values` holds, at most nine). The last row has
// a divider only with `lastDivider`.
void addBehaviorToggles(QBoxLayout* column, const QList<core::Rx<bool>*>& values, bool lastDivider, QWidget* parent);

// What the block edits, owned by a controller.
struct MessagingPreferences {
    core::Rx<QString>* selectedTone = nullptr;
    TextEditingController* customDirections = nullptr;
    core::RxList<QString>* selectedLanguages = nullptr;
    std::function<void(const QString&)> toggleLanguage; // only when not embedded
};

class MessagingPreferencesContent : public QWidget {
    Q_OBJECT
public:
    MessagingPreferencesContent(MessagingPreferences prefs, bool embedded, QWidget* parent = nullptr);
    // The tone sheet; a choice is stored as the list writes it.
    void showTonePicker();

private:
    MessagingPreferences m_prefs;
    core::Lifetime m_lifetime { this };
};
