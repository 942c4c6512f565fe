#pragma once

// A one-time-code input of six outlined cells. It takes digits only (other
// characters are dropped, pasted text included) and at most six of them;
// every edit reports the code typed so far, and the edit that fills the
// sixth cell reports completion as well. The first time it shows it takes
// the keyboard focus, so a code typed at once lands in its first cell.

#include <QColor>
#include <QWidget>
#include "utils/design_tokens.h"

class QLineEdit;

class OtpCodeField : public QWidget {
    Q_OBJECT
public:
    struct Style {
        QSize cellSize { 52, 56 };
        int spacing = 8;
        int radius = 8;
        double digitSize = 18;
        int digitWeight = 600;
        QColor border = QColor::fromRgba(tokens::kBorderGrey);
        QColor active = QColor::fromRgba(tokens::kBrandBlue); // the focused and the filled cells
        bool filledCellsActive = true;
    };
    static constexpr int kLength = 6;

    explicit OtpCodeField(Style style, QWidget* parent = nullptr);
    OtpCodeField()
        : OtpCodeField(Style {})
    {
    }

    QString code() const;
    void setCode(const QString& code);
    void clear() { setCode(QString()); }
    // The input that takes the keys (tests type into it).
    QLineEdit* editor() const { return m_input; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void changed(const QString& code);
    void completed(const QString& code);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Style m_style;
    QLineEdit* m_input;
    QString m_reported;
    bool m_shownOnce = false;
};
