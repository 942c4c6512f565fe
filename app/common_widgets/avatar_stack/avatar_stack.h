#pragma once

// A row of overlapping round avatars: the first entries (at most `max`),
// each 32 high and shifted 14 from the one before, showing its picture or
// the initial of its name at the same position (no name past the end of the
// names); when there are more pictures than `max`, a grey circle reads "+"
// and the number not drawn.

#include <QStringList>
#include <QWidget>

class AvatarStack : public QWidget {
    Q_OBJECT
public:
    AvatarStack(QStringList pictures, QStringList names, int max, QWidget* parent = nullptr);

    int drawnCount() const;
    // "+2", or empty when every entry is drawn.
    QString overflowText() const;
    // The letter a drawn slot shows ("" for a slot without a name).
    QString initialAt(int index) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_pictures;
    QStringList m_names;
    int m_max;
};
