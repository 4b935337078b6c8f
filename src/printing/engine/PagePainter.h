#pragma once

#include "printing/engine/Layout.h"
#include "printing/engine/TextShapes.h"

class QPainter;

namespace engine {

// Draws laid-out pages. The painter's unit is the point: the caller scales it from the
// device's resolution (see PagePainter::begin).
class PagePainter {
  public:
    explicit PagePainter(const Session& session) : session_(session) {}

    // Scales the painter so that one unit is one point and returns the device resolution.
    static double begin(QPainter& painter);
    void paint(QPainter& painter, const Page& page, double deviceDpi) const;
    void paintBand(QPainter& painter, const BandInstance& band, double y, const PageInfo& page,
                   double deviceDpi) const;

  private:
    const Session& session_;
    Measurer measurer_;
    TextShapes shapes_;
};

}  // namespace engine
