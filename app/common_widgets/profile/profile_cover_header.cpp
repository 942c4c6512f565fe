/*
 * Places the banner and the avatar by hand on each resize, without a layout, passing over one that
 * is not set.
 */
#include "common_widgets/profile/profile_cover_header.h"

namespace profile {

CoverHeader::CoverHeader(int avatarTop, QWidget* parent)
    : QWidget(parent)
    , m_avatarTop(avatarTop)
{
    setFixedHeight(124);
}

void CoverHeader::resizeEvent(QResizeEvent*)
{
    if (banner)
        banner->setGeometry(0, 0, width(), 80);
    if (avatar)
        avatar->move((width() - avatar->width()) / 2, m_avatarTop);
}

} // namespace profile
