#pragma once

// A titled section of a form or detail page that the user can fold; it
// starts unfolded every time it is created.

#include <QWidget>

#include <optional>

class MaterialIcon;

class SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(const QString& title, QWidget* child, const std::optional<QString>& stepLabel = std::nullopt,
        QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget* header() const { return m_header; }
    QWidget* content() const { return m_child; }
    MaterialIcon* chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_header;
    QWidget* m_child;
    MaterialIcon* m_chevron;
    bool m_expanded = true;
};
