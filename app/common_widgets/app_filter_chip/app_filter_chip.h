#pragma once

// One applied filter as a blue pill with a small round remove button; only
// the button removes, the rest of the pill does nothing.

#include <QWidget>

#include <functional>

class AppText;
class QAbstractButton;

class AppFilterChip : public QWidget {
    Q_OBJECT
public:
    AppFilterChip(const QString& label, std::function<void()> onRemove, QWidget* parent = nullptr);

    AppText* labelView() const { return m_label; }
    QAbstractButton* removeButton() const { return m_remove; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppText* m_label;
    QAbstractButton* m_remove;
};
