#pragma once

// The pieces the compact creation and edit screens share, each bound to the
// one MeetingController: the day field, the slot area with its tiles, the
// chosen day-and-slot chip, the duration and zone fields, the attendee
// e-mail field with its chips, and the plain form field under a caption.

#include "core/lifetime.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppForm;
class AppTextField;
class CustomAppBar;
class CustomPickerField;
class MeetingController;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TextEditingController;

namespace compact_meeting {

// "15 Min", "30 Min" and "1 Hour" for 15m, 30m and 1h; any other code as it stands.
QString durationText(const QString& code);
const QStringList& durationCodes();

// A flat blue text button of the app bar ("Save", "Edit").
QPushButton* barTextButton(const QString& text, const QString& name);
// The app bar's action of a form: `save`, then the bar's spinner while it
// saves (after a blank page when `blankFirst`).
QStackedWidget* saveAction(QPushButton* save, bool blankFirst = false);
// The app bar of a compact meeting screen: the title centred, the back
// arrow doing `onBack`, `action` at the right.
CustomAppBar* screenBar(
    const QString& title, QWidget* action, std::function<void()> onBack, const QString& name, QWidget* parent);

// Names a compact meeting screen, gives it thin scroll bars and returns
// its column without margins.
QVBoxLayout* screenOuter(QWidget* screen, const QString& name);

struct TextFieldSpec {
    TextEditingController* controller = nullptr;
    QString hint;
    int lines = 1;
    bool email = false;
    std::function<std::optional<QString>(const QString&)> validator; // checked as the user types
    AppForm* form = nullptr;
};
AppTextField* textField(const TextFieldSpec& spec, QWidget* parent = nullptr);

// The day ("dd MMM yyyy", hint "Select Date"); a tap offers today up to a
// year ahead, opening on the chosen day (or today), then loads its slots.
CustomPickerField* dateField(MeetingController* c, QWidget* parent = nullptr);
// The duration; a tap opens "Time Duration" with 15m, 30m and 1h.
CustomPickerField* durationField(MeetingController* c, QWidget* parent = nullptr);
// The zone field of the kit on the controller's zone id and label.
QWidget* zoneField(MeetingController* c, const QString& sheetTitle, QWidget* parent = nullptr);

} // namespace compact_meeting

// The chosen day and slot in a blue chip; hidden until both are set.
class SelectedSlotAndDate : public QWidget {
    Q_OBJECT
public:
    explicit SelectedSlotAndDate(MeetingController* c, QWidget* parent = nullptr);
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void sync();
    QPointer<MeetingController> m_c;
    QString m_day;
    QString m_slot;
    core::Lifetime m_lifetime { this };
};

// One slot: a ring (with a dot when chosen) and its time span.
class CompactSlotTile : public QAbstractButton {
    Q_OBJECT
public:
    CompactSlotTile(const QString& text, bool enabled, bool chosen, QWidget* parent = nullptr);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_chosen;
};

// The slots of the chosen day: a spinner while they load, the "Slots" grid
// (two a row, in a box 30 % of the screen high), or the red zone notice.
class CompactSlotArea : public QWidget {
    Q_OBJECT
public:
    explicit CompactSlotArea(MeetingController* c, QWidget* parent = nullptr);
    QList<CompactSlotTile*> tiles() const;

private:
    void rebuild();
    QPointer<MeetingController> m_c;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_tiles = nullptr;
    bool m_queued = false;
    core::Lifetime m_lifetime { this };
};

// The attendee e-mail field (add icon, Enter) with the chips of the listed
// addresses under it; `boundedChips` keeps them in a box at most 90 high.
class CompactEmailField : public QWidget {
    Q_OBJECT
public:
    CompactEmailField(MeetingController* c, const QString& caption, bool boundedChips,
        std::function<std::optional<QString>(const QString&)> validator, AppForm* form, QWidget* parent = nullptr);
    AppTextField* field() const { return m_field; }
    void add();

private:
    void rebuildChips();
    QPointer<MeetingController> m_c;
    AppTextField* m_field = nullptr;
    QWidget* m_chipsBox = nullptr;
    QVBoxLayout* m_chipsHost = nullptr;
    bool m_bounded;
    core::Lifetime m_lifetime { this };
};
