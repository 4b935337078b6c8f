#pragma once

#include <optional>

namespace computation {

// A share at most what the bill holds of its line now (`amountNow`; nothing of a line the bill
// holds at no amount or below), to the cent.
double shareWithinLine(double share, double amountNow);

// The PhilHealth share a printed statement shows on a bill line: the share the claim stores of
// the line as it stands while the bill holds the line at no less than the claim stored of it
// (`amountStored`, an amount): where the hospital distributes the whole case rate a share stands
// above its line, as the computation, Claim Form 2 and the eClaims file carry it. A line billing
// lowered (returned, zeroed) since, or one stored without an amount, prints at most its amount now
// (shareWithinLine): until the computation is saved again no printed line shows a share above what
// billing left of it. The one rule of every statement that prints a line's share (the charges
// statement and the summarized statements).
double printedLineShare(double storedShare, std::optional<double> amountStored, double amountNow);

}  // namespace computation
