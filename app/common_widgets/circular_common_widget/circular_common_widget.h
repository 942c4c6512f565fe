#pragma once

// The round avatar of a person or company: in selection mode a tick; else
// the profile picture (through the image cache), shown over the letter
// avatar while it loads and replaced by it when it fails; the letter avatar
// holds the SVG icon, the name's initial or a person icon.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class CircularCommonWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool selectionMode = false;
        bool selected = false;
        double radius = 20; // scaled by r
        QString name;
        QString svgIconPath;
        QString profilePictureUrl;
        std::optional<QColor> tintColor;
        std::optional<QColor> textColor;
        std::optional<QColor> svgColor;
        std::optional<double> svgSize;
    };

    explicit CircularCommonWidget(Options options, QWidget* parent = nullptr);

    enum class Shows { tick, picture, svgIcon, initial, personIcon };
    Shows shows() const;
    QString initial() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options m_o;
    int m_radius;
    QImage m_picture;
};
