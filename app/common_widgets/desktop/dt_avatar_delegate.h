#pragma once

// A name cell with its avatar: the DtAvatar drawing (ImageUrlRole for the
// picture), then the name (DisplayRole, in the model's ForegroundRole and
// FontRole when it gives them) and, when given, a second line
// (SubtitleRole). Pictures are asked for once and the view repaints when one
// arrives.

#include "common_widgets/desktop/dt_cell_delegate.h"
#include "common_widgets/desktop/dt_cell_picture.h"

class DtAvatarDelegate : public DtCellDelegate {
    Q_OBJECT
public:
    explicit DtAvatarDelegate(int avatarSize = 28, QObject* parent = nullptr);

protected:
    void paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_size;
    mutable DtCellPictures m_pictures;
};
