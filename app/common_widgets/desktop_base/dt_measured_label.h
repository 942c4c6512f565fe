#pragma once

// A label that measures each text once. Its size hints follow from its text
// and how it is set (font, wrapping, alignment, margins, indent, whether its
// text can be selected), and the same texts come back on every page of a
// kind opened: captions, titles, a record's values. The hints are kept by
// those and reused by every label showing the same, so laying a page out
// shapes a text once, not again for every hint and every opening.

#include <QLabel>

class DtMeasuredLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
};
