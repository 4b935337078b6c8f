#pragma once

namespace computation {

// The PhilHealth share a printed statement shows on a bill line: the share the claim stores of
// the line, at most what the bill holds of the line now (nothing of a line the bill holds at no
// amount or below), to the cent. Billing may return or zero a line after the claim was computed;
// until the computation is saved again no printed line shows a share above its amount or a
// negative balance. The one rule of every statement that prints a line's share (the charges
// statement and the summarized statements).
double printedLineShare(double storedShare, double amountNow);

}  // namespace computation
