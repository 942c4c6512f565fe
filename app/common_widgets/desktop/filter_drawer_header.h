#pragma once

// The header row of every filter body: the title on the left, "Clear All"
// and "Apply" on the right, a divider below. It runs the body's actions and
// nothing else (it never closes the drawer itself).

#include <QWidget>

#include <functional>

class CustomTextButton;

class FilterDrawerHeader : public QWidget {
    Q_OBJECT
public:
    FilterDrawerHeader(const QString& title, std::function<void()> onClearAll, std::function<void()> onApply,
        QWidget* parent = nullptr);

    CustomTextButton* clearAllButton() const { return m_clearAll; }
    CustomTextButton* applyButton() const { return m_apply; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CustomTextButton* m_clearAll = nullptr;
    CustomTextButton* m_apply = nullptr;
};
