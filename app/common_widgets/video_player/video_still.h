#pragma once

// A video's still: the picture from the network (through
// `NetworkImageCache`), cover-fit in rounded corners; while it loads and
// when it cannot be loaded, a light grey box with a play icon (the academy's
// lists) or black (the player, under its ring).

#include <QImage>
#include <QUrl>
#include <QWidget>

class VideoStill : public QWidget {
    Q_OBJECT
public:
    enum class Waiting { PlayIcon, Black };

    // A still of a fixed size, or, with an empty size, of the size it is given.
    VideoStill(
        const QUrl& url, QSize size, double radius, QWidget* parent = nullptr, Waiting waiting = Waiting::PlayIcon);

    // Shows another video's still (the waiting look until it is in).
    void setUrl(const QUrl& url);
    QUrl url() const { return m_url; }
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QUrl m_url;
    QImage m_picture;
    double m_radius;
    Waiting m_waiting;
};
