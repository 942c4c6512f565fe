#pragma once

// A white card with a 1 px outline in kBorderGrey and corners of 4r that
// frames one section of a form; as wide as its parent.

#include <QMargins>
#include <QWidget>

#include <optional>

class FormSectionCard : public QWidget {
    Q_OBJECT
public:
    // Default padding: 16w at the sides, 8h above and below.
    explicit FormSectionCard(QWidget* child, std::optional<QMargins> padding = std::nullopt,
        std::optional<int> height = std::nullopt, QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_child;
};
