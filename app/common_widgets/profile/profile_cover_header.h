#pragma once

// The top of a profile's identity card: the banner, 80 high, across the
// card's width and the avatar centred across it, `avatarTop` from the top so
// that it overlaps the banner's lower edge. It follows the card's width.

#include <QWidget>

namespace profile {

class CoverHeader : public QWidget {
public:
    explicit CoverHeader(int avatarTop, QWidget* parent = nullptr);

    QWidget* banner = nullptr;
    QWidget* avatar = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_avatarTop;
};

} // namespace profile
