#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "printing/engine/Layout.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

namespace engine {

class Report;

// The report viewer control: shows a report page by page with navigation and zoom, and prints
// it. Pages are drawn when they are shown; the viewer keeps only where each page starts.
class ReportViewer : public QWidget {
    Q_OBJECT
  public:
    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setReportSource(std::shared_ptr<Report> report);
    const std::shared_ptr<Report>& ReportSource() const { return report_; }

    // Display switches: the toolbar, the border around the page; the group tree (the viewer
    // has none) is accepted.
    void setDisplayToolbar(bool on);
    // A button of the window around the viewer, placed at the right end of the toolbar.
    void addToolbarButton(QWidget* button);
    // The toolbar's height (0 while hidden): what lies below it is the page.
    int toolbarHeight() const;
    void setDisplayBorder(bool on);
    void setDisplayGroupTree(bool on) { groupTree_ = on; }
    bool DisplayGroupTree() const { return groupTree_; }
    bool DisplayToolbar() const;

    // Lays the report out and shows its first page. Throws ReportError.
    void ViewReport();
    // Prints the report through the printer dialog; false when the user cancelled it.
    // Throws ReportError.
    bool PrintReport();
    // Prints the report on the default printer without asking. Throws ReportError.
    void PrintOut();
    // Releases the report and its pages.
    void clear();

    int pageCount() const { return static_cast<int>(starts_.size()); }
    int currentPage() const { return current_; }
    void showPage(int page);
    // Zoom in percent of the printed size; 0 fits the page width.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    const QImage& pageImage() const { return image_; }

  signals:
    // The toolbar's print button was pressed. A handler that sets useDefault to false keeps
    // the viewer from printing (it may print itself).
    void PrintButtonClicked(bool& useDefault);

  public slots:
    void cmdViewerPrint_Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void renderCurrent();
    void updateControls();

    std::shared_ptr<Report> report_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Paginator> paginator_;
    std::vector<Paginator::State> starts_;
    int current_ = 0;
    int zoom_ = 100;
    bool groupTree_ = false;
    QImage image_;

    QWidget* toolbar_;
    QToolButton* cmdFirstPage_;
    QToolButton* cmdPreviousPage_;
    QToolButton* cmdNextPage_;
    QToolButton* cmdLastPage_;
    QLabel* lblPage_;
    QComboBox* cboZoom_;
    QToolButton* cmdViewerPrint_;
    QScrollArea* scroll_;
    QLabel* lblPageImage_;
};

}  // namespace engine
