#pragma once

#include <QString>
#include <QWidget>

class QPainter;
class QRectF;

namespace outside {

// Shows a text as a Code 128 barcode with its text underneath (the claim's eClaims tracking
// number on the entry window), drawn through zint.
class BarCodeView : public QWidget {
    Q_OBJECT

  public:
    explicit BarCodeView(QWidget* parent = nullptr);

    // The text to encode; "" draws nothing.
    QString Value() const { return value_; }
    void setValue(const QString& value);
    bool Visible() const { return !isHidden(); }

    // Why the value could not be encoded ("" when it was, or when there is none).
    QString ErrorText() const { return errorText_; }

    // Draws the symbol of a value into a rectangle: white background, black bars in whole
    // device pixels per module where the rectangle is wide enough, the text below. Returns
    // false, with the reason in error, when zint cannot encode the value; "" draws nothing.
    static bool paint(QPainter& painter, const QRectF& rect, const QString& value,
                      QString* error = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString value_;
    QString errorText_;
};

}  // namespace outside
