#pragma once

// A typed reference to a vector asset of the application ("assets/svg/drag.svg").
// Assets are compiled into the library's resources under ":/assets/svg/".

#include <QColor>
#include <QPixmap>
#include <QString>

#include <optional>

class QWidget;

class SvgGenImage {
public:
    explicit SvgGenImage(QString path)
        : m_path(std::move(path))
    {
    }
    const QString& path() const { return m_path; }

    // The picture fitted inside `size` (proportions kept, centred); tinted
    // with `color` when given (each painted pixel takes the colour and keeps
    // its coverage). A missing asset gives a transparent pixmap.
    QPixmap render(const QSize& size, std::optional<QColor> color = std::nullopt, qreal dpr = 1.0) const;
    // How many pictures `render` has drawn from their files in this run
    // (the others came from the cache).
    static int drawnCount();
    // A fixed-size widget that draws the picture.
    QWidget* svg(
        std::optional<QColor> color = std::nullopt, int width = 24, int height = 24, QWidget* parent = nullptr) const;

private:
    QString m_path;
};
