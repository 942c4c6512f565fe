#include "common_widgets/desktop/edit_drawer_header.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_button_base.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/progress/circular_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

class SaveButton : public DtButtonBase {
public:
    SaveButton(const QString& label, QWidget* parent)
        : DtButtonBase({}, parent)
    {
        setObjectName(QStringLiteral("editDrawerSave"));
        setText(label);
        setFont(dt::font(13, 700));
        setFixedSize(std::max(72, 18 + QFontMetrics(font()).horizontalAdvance(label) + 18), 36);
        m_ring = new CircularProgress(16, Qt::white, this);
        m_ring->setStrokeWidth(2);
        m_ring->move((width() - 16) / 2, (height() - 16) / 2);
        m_ring->hide();
    }

    void setBusy(bool busy)
    {
        m_ring->setVisible(busy);
        update();
    }
    bool isBusy() const { return m_ring->isVisible(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The gradient stays when disabled; only the text turns grey.
        dt::paintPrimaryGradient(p, rect(), tokens::kFieldRadius);
        const QColor overlay = stateOverlay(Qt::white);
        if (overlay.alpha() > 0)
            dt::paintBox(p, rect(), tokens::kFieldRadius, overlay, Qt::transparent);
        if (m_ring->isVisible())
            return;
        p.setFont(font());
        p.setPen(isEnabled() ? QColor(Qt::white) : dt::c(tokens::kDisabledText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    CircularProgress* m_ring;
};

} // namespace

EditDrawerHeader::EditDrawerHeader(const QString& title, const QString& saveLabel, bool isSaving,
    std::function<void()> onClose, std::function<void()> onSave, QWidget* parent)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
    , m_onSave(std::move(onSave))
{
    setObjectName(QStringLiteral("editDrawerHeader"));
    auto* row = box::row(this, { 20, 12, 16, 13 }, 8);
    QLabel* titleLabel = dt::label(title, 17, 700, tokens::kTextOnSurface, this);
    titleLabel->setMinimumWidth(0);
    row->addWidget(titleLabel, 1);
    m_close = new CustomTextButton(QStringLiteral("Close"), {}, this);
    row->addWidget(m_close);
    m_save = new SaveButton(saveLabel, this);
    row->addWidget(m_save);
    setSaving(isSaving);
}

void EditDrawerHeader::setSaving(bool saving)
{
    m_saving = saving;
    // No action while saving: both buttons are disabled.
    m_close->setAction(saving || !m_onClose ? std::function<void()>() : m_onClose);
    static_cast<SaveButton*>(m_save)->setAction(saving || !m_onSave ? std::function<void()>() : m_onSave);
    static_cast<SaveButton*>(m_save)->setBusy(saving);
}

void EditDrawerHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), dt::c(tokens::kBorderGrey));
}
