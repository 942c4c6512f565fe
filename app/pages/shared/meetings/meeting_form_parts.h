#pragma once

// The parts the meeting pages share: the month calendar, the slot grid, the
// attendee chips, the duration and zone drop-downs. Each is bound to the one
// MeetingController and follows its state.

#include "common_widgets/searchable_dropdown/searchable_dropdown_field.h"
#include "core/lifetime.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <utility>

class MeetingController;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class FlowLayout;

class MeetingCalendar : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        SixWeeksFromToday, // 42 cells with the neighbouring months' days; past days cannot be picked
        MonthAnyDay // the month's days only; every day can be picked
    };
    struct Options {
        Mode mode = Mode::SixWeeksFromToday;
        bool clearSlotOnPick = false;
    };
    MeetingCalendar(MeetingController* controller, Options options, QWidget* parent = nullptr);

    QDate shownMonth() const { return m_month; }
    void showMonth(QDate firstOfMonth);

private:
    void rebuild();
    void pick(QDate day);

    QPointer<MeetingController> m_c;
    Options m_o;
    QDate m_month;
    QLabel* m_title = nullptr;
    QGridLayout* m_grid = nullptr;
    core::Lifetime m_lifetime { this };
};

class MeetingSlotGrid : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int columns = 3;
        bool startTimeOnly = false; // the tile shows the text before " - "
        bool needsDateNotice = true; // "Pick a date first" while no day is chosen
        bool showZoneNotice = true; // "Select Different Time Zone!" when the day had no free window
    };
    MeetingSlotGrid(MeetingController* controller, Options options, QWidget* parent = nullptr);
    // The columns the tiles are laid in now: at most the options' count,
    // fewer when the pane is too narrow for them, so no tile is cut.
    int shownColumns() const { return m_shownColumns; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void placeTiles();

    QPointer<MeetingController> m_c;
    Options m_o;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_notice = nullptr;
    QWidget* m_tiles = nullptr;
    QWidget* m_viewport = nullptr;
    QList<QWidget*> m_tileList;
    int m_shownColumns = 0;
    core::Lifetime m_lifetime { this };
};

class MeetingEmailField : public QWidget {
    Q_OBJECT
public:
    enum class Rule {
        ControllerToasts, // the controller's check with its toasts
        ErrorFlag // a red "Invalid email" under the box, the input kept
    };
    MeetingEmailField(MeetingController* controller, Rule rule, const QString& hint, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    void add();

private:
    void rebuild();

    QPointer<MeetingController> m_c;
    Rule m_rule;
    FlowLayout* m_flow = nullptr;
    QLineEdit* m_input = nullptr;
    QLabel* m_error = nullptr;
    QList<QWidget*> m_chips;
    core::Lifetime m_lifetime { this };
};

// A drop-down over duration codes; the held code shows by its length and is
// offered when no code has it.
class MeetingDurationBox : public QWidget {
    Q_OBJECT
public:
    MeetingDurationBox(MeetingController* controller, QStringList codes, QWidget* parent = nullptr);
    SearchableDropdownField<QString>* field() const { return m_field; }

private:
    void rebuild();

    QPointer<MeetingController> m_c;
    QStringList m_codes;
    SearchableDropdownField<QString>* m_field = nullptr;
    core::Lifetime m_lifetime { this };
};

// The scheduler panel's zones: five labels, each storing a short label and
// its IANA id; the held zone is shown (the first entry when none matches).
class MeetingZoneBox : public QWidget {
    Q_OBJECT
public:
    explicit MeetingZoneBox(MeetingController* controller, QWidget* parent = nullptr);
    SearchableDropdownField<QString>* field() const { return m_field; }

    struct Zone {
        const char* label;
        const char* shortName;
        const char* id;
    };
    static const QList<Zone>& zones();

private:
    void rebuild();

    QPointer<MeetingController> m_c;
    SearchableDropdownField<QString>* m_field = nullptr;
    bool m_filling = false;
    core::Lifetime m_lifetime { this };
};

namespace meeting_parts {
// A white card with a thin grey border and 10 px corners, named `name` (its
// style sheet is keyed on that name, so the cards inside it keep their own).
QFrame* card(const QString& name, QWidget* parent = nullptr);
// A card's plain-text line of `px` pixels in the page's font, bold or not.
QLabel* label(const QString& text, int px, bool bold, QWidget* parent);
// The day and slot cards side by side, `height` tall and named `cardName`:
// the month calendar, and "Select Slot" over the slot grid, their widths in
// the ratio of `stretch`.
struct DayAndSlot {
    QString cardName;
    MeetingCalendar::Options calendar;
    MeetingSlotGrid::Options slots;
    int height = 300;
    std::pair<int, int> stretch { 1, 1 };
};
QHBoxLayout* dayAndSlotCards(MeetingController* c, const DayAndSlot& look, QWidget* parent);
// A white bordered card with a title row.
QWidget* section(const QString& title, QWidget* body, QWidget* parent = nullptr);
// The outlined and filled buttons of the meeting forms.
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr);
QPushButton* filledButton(const QString& text, QWidget* parent = nullptr);
QLineEdit* lineEdit(const QString& hint, QWidget* parent = nullptr);
// A caption (the meeting label, "*" a red mark) above a field.
QWidget* captioned(const QString& caption, QWidget* field, QWidget* parent = nullptr);
} // namespace meeting_parts
