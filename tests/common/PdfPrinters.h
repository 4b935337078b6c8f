#pragma once

#include <QFile>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

#include "printing/engine/Output.h"

namespace testing_support {

// Printers that write each print job to a PDF file of the folder, so that a print can be read
// back; for the object's lifetime.
class PdfPrinters {
  public:
    explicit PdfPrinters(const QString& folder) {
        engine::Printing::setPrinterFactory([this, folder] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            files.append(QStringLiteral("%1/print%2.pdf").arg(folder).arg(files.size() + 1));
            p->setOutputFileName(files.last());
            return p;
        });
    }
    ~PdfPrinters() { engine::Printing::setPrinterFactory({}); }
    PdfPrinters(const PdfPrinters&) = delete;
    PdfPrinters& operator=(const PdfPrinters&) = delete;

    // The jobs whose file was written.
    int printed() const {
        int n = 0;
        for (const QString& f : files) {
            n += QFile::exists(f) ? 1 : 0;
        }
        return n;
    }
    QStringList files;
};

}  // namespace testing_support
