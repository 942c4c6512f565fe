#pragma once

// The one-line search box above lists: a search icon, a clear cross while
// text is present and an optional square filter button. It reports every
// edit at once (never debounced: each list controller waits by its own
// timer) and "" when the cross is pressed. It never owns the controller.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class OutlineFrame;
class TextEditingController;

class InlineSearchBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        TextEditingController* controller = nullptr; // required
        std::function<void(const QString&)> onChanged;
        QString hintText = QStringLiteral("Search");
        bool showFilter = false;
        std::function<void()> onFilterTap;
        QString filterIconPath = QStringLiteral("assets/svg/filter.svg");
        double borderRadius = 8;
    };

    explicit InlineSearchBar(Options options, QWidget* parent = nullptr);

    // Moves the bar onto another controller.
    void setController(TextEditingController* controller);
    TextEditingController* controller() const { return m_controller; }
    bool hasText() const { return m_hasText; }

    QLineEdit* input() const { return m_input; }
    QToolButton* clearButton() const { return m_clear; }
    QToolButton* filterButton() const { return m_filter; }

private:
    void clearText();
    void updateHasText();

    Options m_options;
    QPointer<TextEditingController> m_controller;
    QMetaObject::Connection m_listener;
    QLineEdit* m_input;
    QToolButton* m_clear;
    QToolButton* m_filter = nullptr;
    bool m_hasText = false;
};
