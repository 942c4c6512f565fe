#pragma once

// Long free texts: `ClampedTextReadMore` shows a text cut to a few lines and
// adds "Read more" only when the text really overflows at its present width;
// the link opens `TextContentDialog`, a layer of the overlay host that shows
// the whole text, selectable and scrollable.

#include "utils/app_text_style.h"

#include <QCoroTask>
#include <QWidget>

class AppText;
class QTextBrowser;

class TextContentDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBarrierOpacity = 0.45;
    static inline const QString kEmptyText = QStringLiteral("No content to display");

    TextContentDialog(const QString& title, const QString& content, QWidget* parent = nullptr);

    // Opens the dialog over a 45 % barrier; completes when it closes. Without
    // an overlay host it completes at once.
    static QCoro::Task<> show(const QString& title, const QString& content);

    QTextBrowser* body() const { return m_body; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTextBrowser* m_body;
    QWidget* m_header;
    QWidget* m_footer;
};

class ClampedTextReadMore : public QWidget {
    Q_OBJECT
public:
    ClampedTextReadMore(const QString& text, const QString& dialogTitle, int maxLines, const TextStyle& style,
        const QString& linkLabel = QStringLiteral("Read more"), QWidget* parent = nullptr);

    bool isLinkShown() const;
    AppText* textView() const { return m_text; }
    QWidget* link() const { return m_link; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout(int width);
    QString m_fullText;
    QString m_title;
    AppText* m_text = nullptr;
    QWidget* m_link = nullptr;
    bool m_blank = false;
};
