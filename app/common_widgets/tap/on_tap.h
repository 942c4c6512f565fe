#pragma once

// A widget of type `Base` that runs its tap when the left button is released
// over it (a press that slides off does nothing): the tappable rows, cards
// and links that are nothing more than a widget with a tap.
//
//     class Link : public OnTap<QLabel> {
//     public:
//         Link(const QString& text, std::function<void()> onTap, QWidget* parent)
//             : OnTap(std::move(onTap), text, parent) { ... }
//     };

#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

template <class Base> class OnTap : public Base {
public:
    template <class... Args>
    explicit OnTap(std::function<void()> onTap, Args&&... args)
        : Base(std::forward<Args>(args)...)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && this->rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};
