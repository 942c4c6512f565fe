#pragma once

// A round picture of a person or record: the image at its address when
// there is one (cropped to cover the circle, through the shared network
// image cache), otherwise, and while it loads or when it fails, the initials
// of the name on a tint picked from the name by a hash that is the same in
// every run.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;

class DtAvatar : public QWidget {
    Q_OBJECT
public:
    DtAvatar(QString name, std::optional<QString> imageUrl = std::nullopt, int size = 28, QWidget* parent = nullptr);

    QString name() const { return m_name; }
    bool showsImage() const { return !m_image.isNull(); }

    // Up to two initials of the trimmed name, upper-cased; "?" when blank.
    static QString initials(const QString& name);
    // The palette entry of the untrimmed name (of its first
    // shown_text::budget(0) characters, what a label shows at most).
    static QColor colorFor(const QString& name);
    static int paletteIndex(const QString& name);
    // Draws either content clipped to the circle in `rect`.
    static void paint(QPainter& p, const QRectF& rect, const QString& name, const QImage& image = {});

    QSize sizeHint() const override { return { m_size, m_size }; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_name;
    int m_size;
    QImage m_image;
};
