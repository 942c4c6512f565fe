#pragma once

// A video's still for the academy lists: the picture from the network,
// cover-fit in rounded corners, or a light grey box with a play icon while
// it loads and when it cannot be loaded.

#include <QImage>
#include <QUrl>
#include <QWidget>

class AcademyVideoStill : public QWidget {
    Q_OBJECT
public:
    AcademyVideoStill(const QUrl& url, QSize size, double radius, QWidget* parent = nullptr);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
    double m_radius;
};
