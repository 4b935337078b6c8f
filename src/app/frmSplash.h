#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QProgressBar;
class QPushButton;

namespace app {

// The splash window. Its start-up face shows the progress of the component check and, after a
// failed check, EXIT; its lock face ("StandBy") blocks the program until a user logs in again
// with UNLOCK.
class frmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);

    void setFormType(const QString& type) { formType_ = type; }
    const QString& FormType() const { return formType_; }
    bool isLockFace() const { return formType_ == QLatin1String("StandBy"); }

    QProgressBar* pb() const { return pb_; }
    QLabel* lblLoad() const { return lblLoad_; }
    QPushButton* cmdExit() const { return cmdExit_; }
    const QPixmap& background() const { return background_; }

    // Runs once, before the window is first shown.
    void Form_Load();

  public slots:
    void cmdExit_Click();
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    static QPixmap builtInPicture();

    QString formType_;
    bool loaded_ = false;
    QPixmap background_;
    QProgressBar* pb_;
    QLabel* lblLoad_;
    QPushButton* cmdExit_;
};

}  // namespace app
