#pragma once

// A holder whose content is built the first time it is shown: the page of
// a stack nobody has picked yet (a tab's lists and their cards) costs
// nothing until it is. The content fills the holder.

#include <QWidget>

#include <functional>

class BuiltOnShow : public QWidget {
public:
    using Build = std::function<QWidget*(QWidget* parent)>;
    explicit BuiltOnShow(Build build, QWidget* parent = nullptr);

    // The content, once built (none before).
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Build m_build;
    QWidget* m_content = nullptr;
};
