#pragma once

// A text view with the line rules the kit's screens use: wrap at word
// boundaries (long words break anywhere), an optional limit of lines, and at
// the limit either a clean cut or an ellipsis. Its height follows its width.

#include "utils/app_text_style.h"

#include <QWidget>

#include <memory>

enum class TextOverflow { clip, ellipsis };

class AppText : public QWidget {
    Q_OBJECT
public:
    explicit AppText(const QString& text = {}, QWidget* parent = nullptr);
    AppText(const QString& text, const TextStyle& style, QWidget* parent = nullptr);
    ~AppText() override;

    QString text() const;
    void setText(const QString& text);
    // Font and colour of the style.
    void setTextStyle(const TextStyle& style);
    QColor color() const;
    void setColor(const QColor& color);
    void setUnderline(bool underline);
    // 0 (the default): as many lines as the text needs.
    void setMaxLines(int lines);
    int maxLines() const;
    void setOverflow(TextOverflow overflow);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const;
    // Line box as a multiple of the font size; 0 keeps the font's own spacing.
    void setLineHeight(double factor);

    // Whether the text needs more lines than the limit at `width` (the
    // current width when -1).
    bool didExceedMaxLines(int width = -1) const;
    // The lines as shown at the current width (for tests and painting checks).
    QStringList visibleLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
