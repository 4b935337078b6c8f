#pragma once

#include <QString>

namespace engine {

class Report;

// The report as a rich-text document: the pages as laid out for printing, each text in a
// frame at its place, lines and boxes as drawing objects, images and barcodes as pictures.
// Written page by page. Throws ReportError when it cannot be written.
void exportRtf(Report& report, const QString& path);

// Rich-text form of a text: backslash and braces escaped, characters beyond ASCII as
// \uN?, line breaks as \line and tabs as \tab.
QString rtfEscape(const QString& text);

}  // namespace engine
