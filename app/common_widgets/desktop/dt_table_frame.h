#pragma once

// The white box around a kit table: in flush mode nothing else, otherwise a
// 1 px light grey border with corner radius 8. Children are clipped to the
// rounded corners and the border is drawn above them.

#include <QWidget>

class DtTableFrame : public QWidget {
    Q_OBJECT
public:
    explicit DtTableFrame(QWidget* parent = nullptr);

    void setFlush(bool flush);
    bool isFlush() const { return m_flush; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void childEvent(QChildEvent* event) override;

private:
    void updateShape();

    bool m_flush = true;
    QWidget* m_border = nullptr;
};
