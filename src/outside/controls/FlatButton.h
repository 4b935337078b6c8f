#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QPalette;

namespace outside {

// A flat push button with settable colours. Colours are the values the windows write: &HBBGGRR,
// or a system colour &H800000nn that follows the desktop's palette.
class FlatButton : public QPushButton {
    Q_OBJECT

  public:
    explicit FlatButton(QWidget* parent = nullptr);
    explicit FlatButton(const QString& caption, QWidget* parent = nullptr);

    // "&" marks the access key.
    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    bool Enabled() const { return isEnabled(); }

    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);

    // The colour a window's colour value stands for.
    static QColor colorOf(quint32 color, const QPalette& palette);

  signals:
    // A click or the access key; never while disabled.
    void Click();
    // The pointer moves over the button; x, y in twips from its corner.
    void MouseMove(int button, int shift, double x, double y);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void applyColors();

    quint32 backColor_ = 0x8000000F;  // button face
    quint32 foreColor_ = 0x80000012;  // button text
};

}  // namespace outside
